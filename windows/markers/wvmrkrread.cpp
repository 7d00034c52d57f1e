/*
 * Builds the marker readouts of a trace window and writes them into its marker table.
 * WvMrkrReadouts walks the sweep chain, Gather collects the texts through the kept copies, and
 * Paint draws them with WvMrkrTableText, which asks WvMrkrLineY for the row. The texts themselves
 * come from WvMrkrReadoutTexts, which reads the marker's levels and forms differences for the
 * delta types. ReadoutsKey hashes what the drawing depends on, so anything new that affects a cell
 * has to go into that key as well.
 */
#include "windows/markers/wvmrkrread.h"

#include <cmath>
#include <vector>

#include "decode/stgrec.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/dblk.h"
#include "frame/format.h"
#include "frame/pbdraw.h"
#include "orvwav.h"
#include "platform/picturebox.h"
#include "windows/markers/wvmarkers.h"
#include "windows/markers/wvmrkr.h"
#include "windows/markers/wvmrkrfmt.h"
#include "windows/markers/wvmrkrlvl.h"
#include "windows/markers/wvmrkrtexts.h"
#include "windows/registry.h"
#include "windows/render/wvkeyhash.h"
#include "windows/render/wvpanels.h"
#include "windows/scale/scltexts.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

namespace {

constexpr uint8_t kUnitHz = 10, kUnitHenry = 37, kUnitFarad = 5;
constexpr uint8_t kRhoScale = 41;
constexpr int16_t kTableFont = 2;

// Doubles as a flag: WvMrkrReadoutTexts compares its finished texts with this one to decide that
// the unit is blank.
std::string NoValue() { return LangStr(17024); }

bool Valid(int32_t l) { return WvLvlValid(l) != 0; }

bool BothHidden(int16_t win) {
    return WinInUse(win) && gWinReg[win].ViewStatus == 0 && gWinReg[win].ViewTrace == 0;
}

bool SmithLvls(int16_t wv, double x, int32_t& mag, int32_t& ph) {
    const int16_t idx = WvGetCvIdx(wv);
    if (idx < 0) return false;
    WvCurveImg c;
    WvRegCvToImg(gWvCurveRecs[idx], c);
    mag = WvXvalLvl(x, 0, &c, 0);
    ph = WvXvalLvl(x, 1, &c, 0);
    return Valid(mag) && Valid(ph);
}

}  // namespace

// The marker type decides what x means: type 2 is shown relative to marker 1, type 3 relative to
// the marker from WvMrkrFindRef, or absolute if there is none, and type 5 shows ReadoutX. Each
// return of false comes before the first text is written, so the caller's strings are then
// untouched.
bool WvMrkrReadoutTexts(WvWindowRec& w, int16_t wv, int16_t m, std::string& xText, std::string& xUnit,
                        std::string& value, std::string& unit, std::string& next, std::string& nextUnit) {
    const int32_t type = WvMrkrGetType(w, m);
    const WvMarkerRec& mk = w.Markers[m];
    const int16_t idx = WvGetCvIdx(wv);
    if (type == 0 || !WinGetViewCursors(w.WinNo) || mk.Xval == kWvXUnset || idx < 0) return false;
    const WvSweepRec& s = gWvSweepRecs[wv];
    double x = mk.Xval;
    std::string xu = s.XUnit;
    if (type == 2) {
        if (w.Markers[1].Xval == kWvXUnset) return false;
        x -= w.Markers[1].Xval;
    } else if (type == 3) {
        const int16_t ref = WvMrkrFindRef(w);
        if (ref > 0 && w.Markers[ref].Xval == kWvXUnset) return false;
        if (ref > 0) x -= w.Markers[ref].Xval;
    } else if (type == 5) {
        x = mk.ReadoutX;
        xu = StgUnitText(kUnitHz);
    }
    // Subtracting positions can leave a rounding residue such as 3e-17, which is shown as a plain
    // 0.
    if (std::fabs(x) < 1e-15) x = 0;
    xText = SclValUnitText(x, xu, xUnit);
    next.clear();
    nextUnit.clear();
    const WvSettingsRec& st = gWvSettingsRecs[idx];
    const WvCurveRec& c = gWvCurveRecs[idx];
    if (WvGetTgSub(st) == kWvTgSmith) {
        int32_t mag = 0, ph = 0;
        double v[12];
        // For these two types the value cell of a Smith chart sweep repeats the x text; no level
        // is read.
        if (type == 3 || type == 4) {
            value = xText;
            unit = xUnit;
        } else if (!SmithLvls(wv, mk.Xval, mag, ph)) {
            value = NoValue();
        } else {
            WvMrkrVecValues(st.RefOffset, st.Impedance, w.MrkFormat, w.Z0, mag, ph, v);
            // The delta is taken component by component after both readings were converted to the
            // chosen format: 50 and 20 minus 30 and 5 gives 20 and 15.
            if (type == 2) {
                int32_t m1 = 0, p1 = 0;
                double r[12];
                if (SmithLvls(wv, w.Markers[1].Xval, m1, p1)) {
                    WvMrkrVecValues(st.RefOffset, st.Impedance, w.MrkFormat, w.Z0, m1, p1, r);
                    value = WvFmtByFormat(w.MrkFormat, v[0] - r[0], v[1] - r[1], unit);
                } else {
                    value = NoValue();
                }
            } else {
                value = WvFmtByFormat(w.MrkFormat, v[0], v[1], unit);
                // The sign of the reactance picks the equivalent element: positive reads as an
                // inductance, negative as a capacitance. At zero reactance or x = 0 there is none,
                // and the line still appears with the no-value text; an empty next would make
                // Paint leave it out.
                const double react = v[3];
                std::string u;
                if (react > 0 && x != 0) {
                    next = SclValText(WvIndFromX(x, react), kUnitHenry, nextUnit, kRhoScale);
                } else if (react < 0 && x != 0) {
                    next = SclValText(WvCapFromX(x, react), kUnitFarad, nextUnit, kRhoScale);
                } else {
                    next = NoValue();
                }
            }
        }
    } else {
        int32_t lvl[3];
        const int16_t n = WvMrkrSweepLvls(wv, mk.Xval, lvl);
        if (c.Points <= 0 || n <= 0) {
            value.clear();
            unit.clear();
        } else if (!Valid(lvl[n - 1])) {
            value = NoValue();
        } else if (type == 2) {
            WvCurveImg ci;
            WvRegCvToImg(c, ci);
            // Marker 1 on the slot the marker's level came from: in a phase
            // display that is the phase curve, one slot further on.
            const int16_t slot = int16_t(WvGetTgSub(st) == 2 ? n : n - 1);
            const int32_t ref = WvXvalLvl(w.Markers[1].Xval, slot, &ci, 0);
            if (Valid(ref)) {
                WvSettingsImg si;
                StgRecToImg(st, si);
                // u is handed over by address and read again below, so the unit text has to be
                // made after the difference.
                uint8_t u = s.YFmtUnit;
                // The marker's reading minus marker 1's: a marker below
                // marker 1 reads negative.
                const double d = WvDeltaLvlYval(ref, lvl[n - 1], &u, &ci, &si, gWvResultRecs[idx].TvLumUnit);
                unit = StgUnitText(u);
                value = StrMeasText(d, unit, 0, 0, st.ScaleCode);
            } else {
                value = NoValue();
            }
        } else {
            value = SclValText(WvCLvlYval(lvl[n - 1], c, st, gWvResultRecs[idx]), s.YFmtUnit, unit, st.ScaleCode);
        }
    }
    if (value == NoValue()) unit = " ";
    if (next == NoValue()) nextUnit = " ";
    return true;
}

// Rows above marker m are counted from the types of the lower-numbered markers. On a Smith chart a
// type 1 marker takes two rows, its value and the next line: with markers 1, 2, 3 of types 1, 2,
// 2, marker 3 starts 3 rows down. Types other than 1 to 3 stay on the first row unless the mode is
// 12.
int32_t WvMrkrLineY(PictureBox* box, const WvWindowRec& w, int16_t m, bool nextLine) {
    const int32_t h = box ? int32_t(box->TextHeight("0")) : 0;
    int32_t lines = 0;
    const int32_t type = WvMrkrGetType(w, m);
    if (w.Mode == 12) {
        lines = std::max(0, m - 1);
    } else if (type == 1 || type == 2 || type == 3) {
        const bool smith = WvWinGetTgSub(w.WinNo) == kWvTgSmith;
        for (int16_t i = 1; i < m; ++i) {
            const int32_t t = WvMrkrGetType(w, i);
            lines += t != 0 ? 1 : 0;
            if (type != 3 && smith && t == 1) ++lines;
        }
        // Type 3 markers stand below the type 4 ones, so type 4 markers with a higher number are
        // added here; those with a lower number were counted above.
        if (type == 3)
            for (int16_t i = int16_t(m + 1); i <= kWvMarkers; ++i) lines += WvMrkrGetType(w, i) == 4 ? 1 : 0;
    }
    if (nextLine) ++lines;
    return (box ? DblkHalfHeight(*box) : 0) + lines * h;
}

void WvMrkrTableText(PictureBox* box, WvWindowRec& w, const std::string& text, const std::string& unit,
                     const GnlRect& b, int16_t m, bool isXCell, int16_t wv, int16_t counter, bool nextLine) {
    if (!box) return;
    const int32_t h = int32_t(box->TextHeight("0"));
    const bool hidden = BothHidden(w.WinNo);
    int32_t y = b.top + WvMrkrLineY(box, w, m, nextLine);
    // With both views hidden, sweeps from the third on form a second block, moved down by the rows
    // of the counted markers and two scaled gaps.
    if (hidden && counter >= 3) y += WvMrkrCount(w) * h + 2 * WvScaleY(w, 2);
    const WvSweepRec& s = gWvSweepRecs[wv];
    GnlRect cell;
    int32_t unitX;
    uint32_t colour = w.ColText;
    // The sweep's columns as the tables lay them out: Rc3g holds the label,
    // lead, value and unit columns; the reading stands in the lead to unit
    // columns, after the ": " the table writes at the lead column.
    const int32_t leadX = s.Rc3g[1], unitPos = s.Rc3g[3];
    if (isXCell) {
        // One x cell serves a whole block: the calls for its other sweeps return before painting
        // anything.
        if (counter != 1 && !(counter == 3 && hidden)) return;
        cell.left = b.left + w.Tbl3gX3;
        cell.right = b.left + leadX - 1;
        unitX = b.left + w.Tbl3gX4;
    } else {
        cell.left = b.left + leadX + PbTextWidth(box, LangStr(17016));
        cell.right = b.left + unitPos + s.TblUnitW - 1;
        unitX = b.left + unitPos;
        if (!nextLine && WvMrkrLineY(box, w, m, false) == DblkHalfHeight(*box) && WvCount(w.WinNo) > 1)
            colour = s.Color;
    }
    cell.top = y;
    cell.bottom = y + h;
    // The old reading is cleared first; a shorter new text would otherwise leave digits standing.
    PbFillRect(box, cell, w.ColBg);
    const int32_t sp = PbTextWidth(box, " ");
    // Right-aligned: the text ends one space before the unit column. With unitX 200, a space of 4
    // and a text of 30 pixels it starts at 166.
    PbTextOutColor(box, unitX - sp - PbTextWidth(box, text), y, text, colour);
    // Character 251 is drawn as a v with a slash two pixels further on. The character after it is
    // left out: with the 251 at index 3, the tail starts at index 5.
    const size_t root = unit.find(char(251));
    if (root == std::string::npos) {
        PbTextOutColor(box, unitX, y, unit, colour);
        return;
    }
    const std::string head = unit.substr(0, root);
    PbTextOutColor(box, unitX, y, head, colour);
    const int32_t vx = unitX + PbTextWidth(box, head);
    PbTextOutColor(box, vx, y, "v", colour);
    PbTextOutColor(box, vx + 2, y, "/", colour);
    PbTextOutColor(box, vx + PbTextWidth(box, "v") + 2, y, root + 2 <= unit.size() ? unit.substr(root + 2) : "",
                   colour);
}

namespace {

// One readout of the marker table: marker m on sweep wv, the sweep's place
// in the window and its texts.
struct Readout {
    int16_t wv, m, counter;
    std::string xt, xu, v, u, n, nu;
};

bool HasTable(const WvWindowRec& w) {
    return w.RcMrkTable.bottom > w.RcMrkTable.top && w.RcMrkTable.right > w.RcMrkTable.left;
}

void Gather(WvWindowRec& w, int16_t wv, int16_t m, int16_t counter, std::vector<Readout>& out) {
    Readout r{wv, m, counter, {}, {}, {}, {}, {}, {}};
    if (WvMrkrReadoutTextsKept(w, wv, m, r.xt, r.xu, r.v, r.u, r.n, r.nu)) out.push_back(std::move(r));
}

// The table font is set before the cells are drawn because they take row heights and text widths
// from the box; the former font is put back at the end.
void Paint(PictureBox* box, WvWindowRec& w, const Readout& r) {
    PbFontRec font;
    PbGetFont(box, font);
    PbSetFontRec(box, w.Fonts[kTableFont]);
    WvMrkrTableText(box, w, r.xt, r.xu, w.RcMrkTable, r.m, true, r.wv, r.counter, false);
    WvMrkrTableText(box, w, r.v, r.u, w.RcMrkTable, r.m, false, r.wv, r.counter, false);
    if (!r.n.empty()) WvMrkrTableText(box, w, r.n, r.nu, w.RcMrkTable, r.m, false, r.wv, r.counter, true);
    PbSetFontRec(box, font);
}

// Everything the cells of these readouts are drawn from, and no more: the
// window's back and text colours, table font, mode, marker table rectangle
// and columns, picture size (the scaled gaps), the types of all markers
// (they give the lines), the views and design size, the sweeps' count,
// colours and columns, and the texts.
uint64_t ReadoutsKey(PictureBox* box, WvWindowRec& w, const std::vector<Readout>& readouts) {
    WvKeyHash k;
    const PbFontRec& font = w.Fonts[kTableFont];
    k.Str(font.FontName);
    k.Double(font.FontSize);
    k.Word(uint64_t(w.ColBg) << 32 | w.ColText);
    // The casts through unsigned types matter: a plain int32 of -1 would sign-extend to 64 one
    // bits and blot out the field above it.
    k.Word(uint64_t(uint32_t(w.RcPict.right)) << 32 | uint32_t(w.RcPict.bottom));
    k.Raw(w.RcMrkTable);
    k.Word(uint64_t(uint32_t(w.Tbl3gX3)) << 32 | uint32_t(w.Tbl3gX4));
    k.Word(uint64_t(uint16_t(w.Mode)) << 16 | uint16_t(w.WinNo));
    for (int16_t i = 1; i <= kWvMarkers; ++i) k.Word(uint64_t(uint32_t(WvMrkrGetType(w, i))));
    if (WinValidNo(w.WinNo)) {
        const WinEntryRec& e = gWinReg[w.WinNo];
        k.Word(uint64_t(uint16_t(e.ViewStatus)) << 32 | uint64_t(uint16_t(e.ViewTrace)) << 16 |
               uint16_t(e.ViewCursors));
        k.Word(uint64_t(uint32_t(e.GraphWidth)) << 32 | uint32_t(e.GraphHeight));
    }
    k.Word(uint64_t(uint16_t(WvCount(w.WinNo))) << 16 | uint16_t(WvWinGetTgSub(w.WinNo)));
    k.Str(LangStr(17016));
    for (const Readout& r : readouts) {
        const WvSweepRec& s = gWvSweepRecs[r.wv];
        k.Word(uint64_t(uint16_t(r.wv)) << 32 | uint64_t(uint16_t(r.m)) << 16 | uint16_t(r.counter));
        // The sweep's colour only where the cell shows it: the value on the
        // table's first line of several sweeps.
        const bool own = WvMrkrLineY(box, w, r.m, false) == DblkHalfHeight(*box) && WvCount(w.WinNo) > 1;
        k.Word(uint64_t(own ? s.Color : w.ColText) << 32 | uint32_t(s.TblUnitW));
        k.Raw(s.Rc3g);
        for (const std::string* t : {&r.xt, &r.xu, &r.v, &r.u, &r.n, &r.nu}) k.Str(*t);
    }
    return k.h;
}

}  // namespace

void WvMrkrReadout(PictureBox* box, WvWindowRec& w, int16_t wv, int16_t m, int16_t counter) {
    // No marker table laid out (the window panels leave it empty): nothing
    // to write into, and a cell at the picture's corner would cover the graph.
    if (!box || !HasTable(w)) return;
    std::vector<Readout> one;
    Gather(w, wv, m, counter, one);
    for (const Readout& r : one) Paint(box, w, r);
}

void WvMrkrReadouts(PictureBox* box, WvWindowRec& w, int16_t m) {
    if (!box || !HasTable(w)) return;
    // Has to stay a named local: the batch then lasts to the end of the function, and a sweep key
    // worked out by the first Gather serves the later ones.
    const WvMrkrTextsBatch batch;
    const int32_t type = WvMrkrGetType(w, m);
    std::vector<Readout> readouts;
    // counter is the sweep's place in the chain and advances even when Gather adds nothing, so a
    // sweep without a readout does not shift the layout of the next.
    int16_t counter = 1;
    for (int16_t s = w.FirstWv; s > 0 && counter <= kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++counter) {
        Gather(w, s, m, counter, readouts);
        for (int16_t i = 1; i <= kWvMarkers; ++i) {
            const int32_t t = WvMrkrGetType(w, i);
            // Deltas are measured from this marker, so their readouts change when it moves: type 2
            // goes with marker 1, type 3 with a type 4 marker.
            if ((m == 1 && type == 1 && t == 2) || (type == 4 && t == 3)) Gather(w, s, i, counter, readouts);
        }
    }
    if (readouts.empty()) return;
    // Each marker's readouts are a panel of the window's layer: a repaint
    // after another marker moved puts them back as they were.
    WvPanelDraw(
        box, w, kWvPanelReadouts + uint32_t(m), [&] { return ReadoutsKey(box, w, readouts); }, w.RcMrkTable,
        [&] {
            for (const Readout& r : readouts) Paint(box, w, r);
        });
}
