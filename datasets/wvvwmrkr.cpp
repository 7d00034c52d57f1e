/*
 * Lays out and draws the marker table of the viewer window. The layout hook has WvVwMrkrLayout
 * reserve the table's height and call WvDraw3gTable, which measures the texts and leaves the
 * column positions in the window and in the sweep record of ActWv. WvDraw3gCodes later draws from
 * these positions and leaves the marker values to WvVwMrkrValuesDraw, so layout has to run before
 * drawing. Counting and drawing markers both walk TableOrder, which keeps the rows and the
 * reserved height in step. In mode kMode3gpp the table shows up to eight entries from Wv3gEntryGet
 * instead of markers.
 */
#include "datasets/wvvwmrkr.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datasets/dsviewer.h"
#include "datasets/dsvwmrk.h"
#include "datasets/dsvwwin.h"
#include "frame/captions.h"
#include "frame/dblk.h"
#include "frame/format.h"
#include "frame/pbdraw.h"
#include "frame/settings.h"
#include "platform/picturebox.h"
#include "windows/markers/wvmrkr.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvlayout.h"
#include "windows/tables/wvhdft.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

namespace {

constexpr int32_t kIdMrkSep = 17016, kIdMarkersTitle = 17017, kIdMarkersFrame = 17075;
constexpr int32_t kIdCodesTitle = 17230, kId3gLabel = 17231, kIdDbm = 16724;
constexpr int32_t kTypeRef = 6;
constexpr int8_t kMode3gpp = 12;

int32_t X(const WvWindowRec& w, int32_t n) { return WvScaleX(w, n); }

bool SmithWin(const WvWindowRec& w) { return WvWinGetTgSub(w.WinNo) == kWvTgSmith; }

// Markers in table order: the reference markers first, then the others, each
// pass in number order; only those with a label.
std::vector<int16_t> TableOrder() {
    std::vector<int16_t> order;
    for (int pass = 0; pass < 2; ++pass)
        for (int16_t m = 1; m <= kDsMarkerCount; ++m) {
            // Pass 0 keeps only reference markers, pass 1 only the others: with labelled markers
            // 1, 2 and 3 and only 2 a reference, the order is 2, 1, 3.
            if ((gDsVwMarkers[m].MkType == kTypeRef) != (pass == 0)) continue;
            int32_t kind = 0;
            if (!DsVwMarkerLabel(m, kind).empty()) order.push_back(m);
        }
    return order;
}

bool SecondLine(const WvWindowRec& w, int16_t m) { return SmithWin(w) && WvMrkrGetType(w, m) == 1; }

bool VectorReadout(const WvWindowRec& w, int16_t m) {
    return SmithWin(w) && gDsVwMarkers[m].MkType != kTypeRef;
}

std::string EntryText(int16_t wv, int16_t k) {
    int16_t a = 0, b = 0;
    double power = 0;
    Wv3gEntryGet(wv, k, a, b, power);
    std::string none;
    return std::to_string(a) + "/" + std::to_string(b) + " : " + StrValText(power, -1, 0, "", none);
}

// A text right-aligned before x and its unit from x, over a cleared cell.
void Cell(PictureBox* box, const WvWindowRec& w, int32_t left, int32_t x, int32_t right, int32_t y,
          const std::string& text, const std::string& unit) {
    const int32_t h = int32_t(box->TextHeight(""));
    // The whole cell is cleared first, so a shorter text leaves nothing of a longer one behind.
    PbFillRect(box, GnlRect{left, y, right, y + h}, w.ColBg);
    const int32_t sp = PbTextWidth(box, " ");
    // The text ends one blank before x: with x = 100, a blank of 4 and a text of 30 it starts at
    // 66.
    PbTextOutColor(box, x - sp - PbTextWidth(box, text), y, text, w.ColText);
    PbTextOutColor(box, x, y, unit, w.ColText);
}

}  // namespace

int16_t WvVwMrkrLines(const WvWindowRec& w) {
    if (w.Mode == kMode3gpp) return w.FirstWv > 0 ? Wv3gEntryCount(w.FirstWv) : 0;
    if (gDsVwMarkerCount < 1) return 0;
    int16_t lines = 0;
    // Three labelled markers of which one takes a second line give 4.
    for (int16_t m : TableOrder()) lines += SecondLine(w, m) ? 2 : 1;
    return lines;
}

// line counts from 0. The row height comes from the font now set in the box, so the table's font
// has to be selected before.
int32_t WvVwLineY(PictureBox* box, const WvWindowRec& w, int16_t line) {
    return w.RcMrkTable.top + line * int32_t(box->TextHeight("")) + DblkHalfHeight(*box);
}

void WvVwMrkrLayout(PictureBox* box, WvWindowRec& w, GnlRect& running) {
    if (!box || !DsVwIsViewerWin(w)) return;
    const int16_t lines = WvVwMrkrLines(w);
    // Collapsed before the early return, so that a table that is not shown keeps no old height.
    w.RcMrkTable.top = w.RcMrkTable.bottom = 0;
    if (gDsVwMarkerCount <= 0 || !WinGetViewCursors(w.WinNo)) return;
    WvDraw3gTable(box, w);
    // The gap is added only below something already laid out. With running from 10 to 50, a gap of
    // 4 and a table height of 60, the table lies from 54 to 114 and running ends at 114.
    if (running.bottom != running.top) running.bottom += WvTableLeft(box, w);
    w.RcMrkTable.top = running.bottom;
    w.RcMrkTable.bottom = w.RcMrkTable.top + WvTableLineY(box, w, lines);
    running.bottom = w.RcMrkTable.bottom;
}

// Initialising this constant installs the hook; the bool itself carries no information. The hook
// returns false for other windows and leaves them untouched.
const bool kWvVwLayoutHooks = [] {
    gWvViewerMarkerLayoutHook = [](PictureBox* box, WvWindowRec& w, GnlRect& running) {
        if (!DsVwIsViewerWin(w)) return false;
        WvVwMrkrLayout(box, w, running);
        return true;
    };
    return true;
}();

// Only measures and paints nothing; its results are the column positions and widths that the
// drawing functions read.
void WvDraw3gTable(PictureBox* box, WvWindowRec& w) {
    if (!box || !DsVwIsViewerWin(w) || w.ActWv <= 0) return;
    PbSetFontRec(box, w.Fonts[2]);
    const WvTscMetrics m = WvTscMetrics::Of(box);
    const int32_t sp = m.RW(" "), sep = m.RW(LangStr(kIdMrkSep));
    const std::string dec = IniDecimalSep();
    WvSweepRec& s = gWvSweepRecs[w.ActWv];
    int32_t* col = s.Rc3g;
    if (w.Mode == kMode3gpp) {
        w.Tbl3gX1 = col[0];
        col[1] = std::max(col[1], w.Tbl3gX1 + m.RW(LangStr(kId3gLabel)));
        std::vector<std::string> texts{""};
        for (int16_t k = 1; k <= 8; ++k)
            if (Wv3gEntryUsed(w.ActWv, k)) texts.push_back(EntryText(w.ActWv, k));
        const int16_t n = int16_t(texts.size() - 1);
        WvTscAtLeast(col[1] + m.MaxWidthLeft(texts, n, dec) + sep, col + 2, 2);
        WvTscAtLeast(col[2] + m.MaxWidthRight(texts, n, dec) + sp, col + 3, 1);
    } else {
        col[0] = std::max(col[0], X(w, 4));
        w.Tbl3gX1 = col[0];
        const bool smith = SmithWin(w);
        std::vector<std::string> labels{""}, xs{""}, xUnits{""}, values{""}, units{""};
        for (int16_t k = 1; k <= kDsMarkerCount; ++k) {
            int32_t kind = 0;
            labels.push_back(DsVwMarkerLabel(k, kind));
            std::string xu;
            xs.push_back(DsVwMarkerXText(k, xu));
            xUnits.push_back(xu);
            std::string level, unit, lc, lcUnit;
            // The texts are fetched with the same arguments as in WvVwMrkrValuesDraw, so the
            // measured widths fit what is drawn.
            DsVwMarkerYTexts(w, k, VectorReadout(w, k), level, unit, lc, lcUnit);
            values.push_back(level);
            units.push_back(unit);
            if (SecondLine(w, k)) {
                values.push_back(lc);
                units.push_back(lcUnit);
            }
        }
        const int16_t six = kDsMarkerCount, nv = int16_t(values.size() - 1);
        w.Tbl3gX2 = w.Tbl3gX1 + m.MaxWidth(labels, six) + sp;
        w.Tbl3gX3 = w.Tbl3gX2 + sep;
        w.Tbl3gX4 = w.Tbl3gX3 + m.MaxWidth(xs, six) + sp;
        const int32_t xEnd = w.Tbl3gX4 + m.MaxWidth(xUnits, six) + sp;
        // When the X part outgrows its room, columns 1 to 3 move by the same amount, which keeps
        // the distances between them: xEnd = 85 against col[1] = 70 adds 15 to each.
        if (xEnd > col[1]) {
            const int32_t d = xEnd - col[1];
            for (int i = 1; i <= 3; ++i) col[i] += d;
        }
        int32_t lw = 0, rw = 0, whole = 0;
        // Smith values are measured whole; lw and rw stay 0 then, and the extra call below
        // accounts for their width in column 3.
        if (smith) {
            whole = m.MaxWidth(values, nv);
        } else {
            lw = m.MaxWidthLeft(values, nv, dec);
            rw = m.MaxWidthRight(values, nv, dec);
        }
        const bool others = WvTscTraceOn(w) || WvTscStatusOn(w);
        const int32_t unitW = m.MaxWidth(units, nv);
        // With the trace or status block on, the unit width can only grow; otherwise the table
        // sets it afresh. An old width of 30 and a new one of 20 give 30 in the first case and 20
        // in the second.
        s.TblUnitW = others ? std::max(s.TblUnitW, unitW) : unitW;
        if (!others) s.TblValW = 0;
        WvTscAtLeast(col[1] + lw + sep, col + 2, 2);
        WvTscAtLeast(col[2] + rw + sp, col + 3, 1);
        if (smith) WvTscAtLeast(col[1] + whole + sp + sep, col + 3, 1);
        w.TblWidth = std::max(w.TblWidth, X(w, 4) + std::max(col[3] + s.TblUnitW, col[1] + s.TblValW));
    }
    w.TblWidth = std::max(w.TblWidth, m.RW(LangStr(kIdMarkersTitle)) + 2 * sp);
}

void WvDraw3gCodes(PictureBox* box, WvWindowRec& w, bool show) {
    if (!box || !DsVwIsViewerWin(w)) return;
    const GnlRect& r = w.RcMrkTable;
    if (!show) {
        PbFillRect(box, r, w.ColBg);
        return;
    }
    if (!WinGetViewCursors(w.WinNo) || gDsVwMarkerCount == 0 || w.ActWv <= 0) return;
    PbSetFontRec(box, w.Fonts[2]);
    PbDrawLabelLine(box, r, w.ColBg, w.ColText, WvGetResColor(w),
                    LangStr(w.Mode == kMode3gpp ? kIdCodesTitle : kIdMarkersFrame));
    const WvSweepRec& s = gWvSweepRecs[w.ActWv];
    if (w.Mode == kMode3gpp) {
        int16_t line = 0;
        for (int16_t k = 1; k <= 8; ++k) {
            // Unused entries take no row: with only 2 and 5 in use they stand in rows 0 and 1.
            if (!Wv3gEntryUsed(w.ActWv, k)) continue;
            const int32_t y = WvVwLineY(box, w, line++);
            PbTextOutColor(box, r.left + w.Tbl3gX1, y, LangStr(kId3gLabel), w.ColText);
            PbTextOutColor(box, r.left + s.Rc3g[1], y, LangStr(kIdMrkSep), w.ColText);
            // PbTextOutDec is given no colour, so it is set in the box beforehand.
            box->SetForeColor(w.ColText);
            PbTextOutDec(box, w.RcTable.left + s.Rc3g[2], y, EntryText(w.ActWv, k));
            PbTextOutColor(box, w.RcTable.left + s.Rc3g[3], y, LangStr(kIdDbm), w.ColText);
        }
        return;
    }
    int16_t line = 0;
    for (int16_t m : TableOrder()) {
        int32_t kind = 0;
        const std::string label = DsVwMarkerLabel(m, kind);
        const uint32_t colour = kind == kDsVwLabelDelta || kind == kDsVwLabelRef ? w.ColC2 : w.ColC1;
        const int32_t y = WvVwLineY(box, w, line++);
        PbTextOutColor(box, r.left + w.Tbl3gX1, y, label, colour);
        PbTextOutColor(box, r.left + w.Tbl3gX2, y, LangStr(kIdMrkSep), w.ColText);
        PbTextOutColor(box, r.left + s.Rc3g[1], y, LangStr(kIdMrkSep), w.ColText);
        // Leaves the second row free for WvVwMrkrValuesDraw, which skips ahead the same way.
        if (SecondLine(w, m)) ++line;
    }
    WvVwMrkrValuesDraw(box, w);
}

// Sets no font itself: the caller must have selected Fonts[2], as WvDraw3gCodes does, for rows and
// widths to fit.
void WvVwMrkrValuesDraw(PictureBox* box, WvWindowRec& w) {
    if (!box || !DsVwIsViewerWin(w) || !WinGetViewCursors(w.WinNo) || w.ActWv <= 0) return;
    if (w.Mode == kMode3gpp) return;
    const WvSweepRec& s = gWvSweepRecs[w.ActWv];
    const GnlRect& r = w.RcMrkTable;
    const int32_t sepW = PbTextWidth(box, LangStr(kIdMrkSep));
    int16_t line = 0;
    for (int16_t m : TableOrder()) {
        const int16_t at = line;
        // line moves on before the check for an empty text, so a marker without an X text still
        // takes its rows and the ones after it stay beside their labels.
        line += SecondLine(w, m) ? 2 : 1;
        std::string xUnit;
        const std::string x = DsVwMarkerXText(m, xUnit);
        if (x.empty()) continue;
        const int32_t y = WvVwLineY(box, w, at);
        // The cell ends one pixel before the separator at Rc3g[1], and the value cell starts
        // behind it, so clearing either leaves the separator standing.
        Cell(box, w, r.left + w.Tbl3gX3, r.left + w.Tbl3gX4, r.left + s.Rc3g[1] - 1, y, x, xUnit);
        std::string level, unit, lc, lcUnit;
        DsVwMarkerYTexts(w, m, VectorReadout(w, m), level, unit, lc, lcUnit);
        const int32_t vl = r.left + s.Rc3g[1] + sepW, ux = r.left + s.Rc3g[3];
        const int32_t vr = ux + s.TblUnitW - 1;
        if (!level.empty()) Cell(box, w, vl, ux, vr, y, level, unit);
        if (SecondLine(w, m) && !lc.empty()) Cell(box, w, vl, ux, vr, WvVwLineY(box, w, int16_t(at + 1)), lc, lcUnit);
    }
}
