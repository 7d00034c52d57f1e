/*
 * Places, draws and erases the markers of a trace window. Drawing is XOR, so the same figure drawn
 * twice vanishes, and the marker records must keep the pixels and Drawn flag of what is on screen.
 * WvMrkrsDraw walks the markers in a fixed order and calls WvMrkrValues, which finds the new
 * position, takes the old figure off, stores the new pixels and levels, draws again and updates
 * the readouts. Since a figure depends on which markers are already drawn at its x, changing one
 * marker means lifting the later ones first and putting them back afterwards.
 */
#include "windows/markers/wvmrkr.h"

#include <cmath>

#include "platform/picturebox.h"
#include "windows/markers/wvmarkers.h"
#include "windows/markers/wvmrkrdraw.h"
#include "windows/markers/wvmrkrlvl.h"
#include "windows/markers/wvmrkrread.h"
#include "windows/markers/wvmrkrtexts.h"
#include "windows/registry.h"
#include "windows/render/wvrlib.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

// Types 1, 3 and 5 are drawn before types 2 and 4. Drawing, erasing and lifting all rely on this
// split.
bool FirstGroup(int32_t t) { return t == 1 || t == 3 || t == 5; }
bool SecondGroup(int32_t t) { return t == 2 || t == 4; }
bool InCurves(const WvWindowRec& w, int32_t x) { return x >= w.RcCurves.left && x <= w.RcCurves.right; }

// Another drawn marker at the same x pixel (Smith: the same point).
bool SameSpot(const WvWindowRec& w, int16_t m, bool smith) {
    const WvMarkerRec& a = w.Markers[m];
    for (int16_t i = 1; i <= kWvMarkers; ++i) {
        if (i == m || !w.Markers[i].Drawn) continue;
        const WvMarkerRec& b = w.Markers[i];
        if (b.Xpix == a.Xpix && (!smith || b.Ypix[0] == a.Ypix[0])) return true;
    }
    return false;
}

// The tick is left out where another figure already drew it.
bool TickShared(const WvWindowRec& w, int16_t m, int16_t k) {
    const WvMarkerRec& a = w.Markers[m];
    // First the marker's own lower slots, then the slots of other drawn markers at the same x. A
    // line XORed twice at one height would cancel itself.
    for (int16_t j = 0; j < k; ++j)
        if (a.Ypix[j] == a.Ypix[k]) return true;
    for (int16_t i = 1; i <= kWvMarkers; ++i) {
        if (i == m || !w.Markers[i].Drawn || w.Markers[i].Xpix != a.Xpix) continue;
        for (int16_t j = 0; j < 3; ++j)
            if (w.Markers[i].Ypix[j] == a.Ypix[k]) return true;
    }
    return false;
}

}  // namespace

// A number outside 1 to kWvMarkers reads as type 0, the same as a marker that is not set, so
// callers need no range check of their own.
int32_t WvMrkrGetType(const WvWindowRec& win, int16_t m) {
    return m >= 1 && m <= kWvMarkers ? int16_t(win.Markers[m].Type) : 0;
}

int16_t WvMrkrCount(const WvWindowRec& win) {
    int16_t n = 0;
    for (int16_t m = 1; m <= kWvMarkers; ++m) n += WvMrkrGetType(win, m) != 0 ? 1 : 0;
    return n;
}

// Returns the lowest numbered marker of type 4. 0 can mean none because markers count from 1.
int16_t WvMrkrFindRef(const WvWindowRec& win) {
    for (int16_t m = 1; m <= kWvMarkers; ++m)
        if (WvMrkrGetType(win, m) == 4) return m;
    return 0;
}

// Types 2 and 3 share the letter D: marker 3 reads "M3" as type 1 and "D3" as type 2 or 3. Types 4
// and 5 carry no number.
std::string WvMrkrLabel(int16_t m, const WvWindowRec& win) {
    switch (WvMrkrGetType(win, m)) {
    case 1: return "M" + std::to_string(m);
    case 2:
    case 3: return "D" + std::to_string(m);
    case 4: return "0";
    case 5: return "C";
    default: return "";
    }
}

std::string WvMrkrLabelTmpl() { return "M5"; }

// Types 1, 2 and 5 have a colour only when WvIsMode6Plain is not 1, types 3 and 4 only when it is.
// On false the colour is 0, which WvMrkrDraw uses without looking at the result.
bool WvMrkrColor(const WvWindowRec& win, int16_t m, uint32_t& colour) {
    const bool dtf = WvIsMode6Plain(win) == 1;
    colour = 0;
    switch (WvMrkrGetType(win, m)) {
    case 1:
    case 5:
        if (dtf) return false;
        colour = win.ColC1;
        return true;
    case 2:
        if (dtf) return false;
        colour = win.ColC2;
        return true;
    case 3:
        if (!dtf) return false;
        colour = win.ColC1;
        return true;
    case 4:
        if (!dtf) return false;
        colour = win.ColC2;
        return true;
    default: return false;
    }
}

void WvMrkrsClearDrawn(WvWindowRec& win) {
    for (int16_t m = 1; m <= kWvMarkers; ++m) win.Markers[m].Drawn = 0;
}

void WvMrkrDraw(PictureBox* box, WvWindowRec& w, int16_t m, bool draw) {
    const int32_t type = WvMrkrGetType(w, m);
    if (!box || type == 0) return;
    WvMarkerRec& mk = w.Markers[m];
    // Drawing a marker that is already drawn would erase it, so nothing happens when the flag
    // already matches the request.
    if ((mk.Drawn != 0) == draw) return;
    mk.Drawn = draw ? kWvTrue : 0;
    const bool smith = WvWvGetTgSub(w.ActWv) == kWvTgSmith;
    const int mode = box->DrawMode(), style = box->DrawStyle();
    const uint32_t fore = box->ForeColor();
    const bool solid = smith || !SecondGroup(type);
    box->SetDrawStyle(solid ? ORVDC_PEN_SOLID : ORVDC_PEN_DASH);
    box->SetDrawMode(ORVDC_R2_XORPEN);
    uint32_t colour = 0;
    WvMrkrColor(w, m, colour);
    // XOR with the background gives the wanted colour on empty ground: background FFFFFF and
    // colour 0000FF make the pen FFFF00, which turns FFFFFF into 0000FF, and a second pass turns
    // it back.
    box->SetForeColor(box->BackColor() ^ colour);
    // The other drawn markers: with the drawn flag of this one set, SameSpot
    // must not count it, which the index check does.
    if (smith) {
        PbDrawMrkrPt(box, w.RcGrid, mk.Xpix, mk.Ypix[0], int16_t(WvScaleFactor(w, 50, 50)), m,
                     SameSpot(w, m, true), int16_t(type));
    } else if (mk.Xpix >= w.RcCurves.left - 2 && mk.Xpix <= w.RcCurves.right + 2) {
        // The marker itself may stand up to two pixels outside the curves, while the level tick
        // below needs x inside them.
        const bool same = SameSpot(w, m, false);
        PbDrawMrkr(box, w.RcCurves, mk.Xpix, int16_t(WvScaleY(w, 3)), m, same, WvIsMode6Plain(w), int16_t(type),
                   solid);
        // Only the last slot in use gets a tick: three slots give k = 2, none gives -1 and no
        // tick.
        const int16_t k = int16_t(WvMrkrSlots(w) - 1);
        if (k >= 0 && mk.Ypix[k] >= w.RcCurves.top && mk.Ypix[k] <= w.RcCurves.bottom && InCurves(w, mk.Xpix) &&
            !(same && TickShared(w, m, k))) {
            const int32_t h = WvScaleFactor(w, 60, 40);
            GnlRect r = w.RcCurves;
            r.left = std::max(mk.Xpix - h, w.RcCurves.left);
            r.right = std::min(mk.Xpix + h + 1, w.RcCurves.right);
            // The tick is solid even for the dashed types 2 and 4.
            box->SetDrawStyle(ORVDC_PEN_SOLID);
            PbDrawHLine(box, r, mk.Ypix[k]);
        }
    }
    box->SetDrawMode(mode);
    box->SetDrawStyle(style);
    box->SetForeColor(fore);
    box->update();
}

// Takes off the markers at m's x that come after m in the drawing order, last drawn first, and
// notes them in flags (index 0 is unused). The order matters because SameSpot must answer as it
// did when each figure was drawn. With markers 1 and 2 both of type 1 at x 100, marker 2 was drawn
// as sharing the spot and marker 1 was not; erasing marker 1 first would XOR a different figure.
void WvMrkrsEraseOver(PictureBox* box, WvWindowRec& w, int16_t m, int16_t (&flags)[7]) {
    for (int16_t& f : flags) f = 0;
    const int32_t t = WvMrkrGetType(w, m);
    if (t == 0) return;
    auto take = [&](bool wanted(int32_t), int16_t above) {
        for (int16_t i = kWvMarkers; i > above; --i) {
            if (i == m || !w.Markers[i].Drawn || w.Markers[i].Xpix != w.Markers[m].Xpix) continue;
            if (!wanted(WvMrkrGetType(w, i))) continue;
            WvMrkrDraw(box, w, i, false);
            flags[i] = kWvTrue;
        }
    };
    if (FirstGroup(t)) {
        take(SecondGroup, 0);
        take(FirstGroup, m);
    } else {
        take(SecondGroup, m);
    }
}

// Puts back what WvMrkrsEraseOver lifted, in the exact reverse of its order, so the drawing order
// is restored. Each flag is cleared once its marker is back.
void WvMrkrsRedrawOver(PictureBox* box, WvWindowRec& w, int16_t m, int16_t (&flags)[7]) {
    const int32_t t = WvMrkrGetType(w, m);
    auto put = [&](bool wanted(int32_t), int16_t from) {
        for (int16_t i = from; i <= kWvMarkers; ++i) {
            if (!flags[i] || !wanted(WvMrkrGetType(w, i))) continue;
            WvMrkrDraw(box, w, i, true);
            flags[i] = 0;
        }
    };
    if (FirstGroup(t)) {
        put(FirstGroup, int16_t(m + 1));
        put(SecondGroup, 1);
    } else if (SecondGroup(t)) {
        put(SecondGroup, int16_t(m + 1));
    }
}

namespace {

// If marker m is already in the wanted state, only the lifted markers go off and on again and the
// picture ends unchanged.
void Redraw(PictureBox* box, WvWindowRec& w, int16_t m, bool draw) {
    int16_t flags[7];
    WvMrkrsEraseOver(box, w, m, flags);
    WvMrkrDraw(box, w, m, draw);
    WvMrkrsRedrawOver(box, w, m, flags);
}

}  // namespace

void WvMrkrValues(PictureBox* box, WvWindowRec& w, int16_t m, bool show) {
    if (m < 1 || m > kWvMarkers) return;
    if (!show) {
        Redraw(box, w, m, false);
        return;
    }
    if (WvMrkrCount(w) <= 0 || !WinGetViewCursors(w.WinNo) || w.ActWv <= 0 || WvGetCvIdx(w.ActWv) < 0) return;
    WvMarkerRec& mk = w.Markers[m];
    WvMrkrPos pos;
    // When no position is found, the marker is left as it is, pixels and Drawn flag included.
    if (!WvMrkrPlace(w, m, gWinReg[w.WinNo].ViewCursors == 2, pos)) return;
    bool moved = pos.xpix != mk.Xpix;
    for (int16_t k = 0; k < pos.count; ++k) moved = moved || pos.ypix[k] != mk.Ypix[k];
    // Must come before the new pixels are stored, since the old figure can only be XORed away at
    // its old place.
    if (mk.Drawn && moved) Redraw(box, w, m, false);
    mk.Xpix = pos.xpix;
    for (int16_t k = 0; k < pos.count; ++k) {
        mk.Ypix[k] = pos.ypix[k];
        mk.Lvl[k] = pos.lvl[k];
    }
    // Does not change a marker that is drawn and has not moved; its levels and readouts are still
    // refreshed.
    Redraw(box, w, m, true);
    WvMrkrReadouts(box, w, m);
}

void WvMrkrsDraw(PictureBox* box, WvWindowRec& w, bool draw) {
    if (draw) {
        // Placing and drawing markers changes no sweep's data.
        const WvMrkrTextsBatch batch;
        for (int16_t m = 1; m <= kWvMarkers; ++m)
            if (FirstGroup(WvMrkrGetType(w, m))) WvMrkrValues(box, w, m, true);
        for (int16_t m = 1; m <= kWvMarkers; ++m)
            if (SecondGroup(WvMrkrGetType(w, m))) WvMrkrValues(box, w, m, true);
        // Reset only after both passes, because WvMrkrValues tests for 2 at each marker and they
        // must all see the same value.
        if (WinInUse(w.WinNo) && gWinReg[w.WinNo].ViewCursors == 2) gWinReg[w.WinNo].ViewCursors = kWvTrue;
        return;
    }
    // Erases in the reverse of the drawing order, for the reason given at WvMrkrsEraseOver.
    for (int16_t m = kWvMarkers; m >= 1; --m)
        if (SecondGroup(WvMrkrGetType(w, m))) WvMrkrValues(box, w, m, false);
    for (int16_t m = kWvMarkers; m >= 1; --m)
        if (FirstGroup(WvMrkrGetType(w, m))) WvMrkrValues(box, w, m, false);
}
