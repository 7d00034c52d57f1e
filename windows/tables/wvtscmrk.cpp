// The marker table under the trace and status tables: one line per marker
// shown (two for an "M" marker of a Smith chart), or in a 3GPP window one
// line per scrambling code found, in the columns the other tables gave each
// sweep. The marker readings themselves are written by the marker code.
#include <algorithm>
#include <array>

#include "frame/captions.h"
#include "frame/format.h"
#include "frame/parse.h"
#include "frame/pbdraw.h"
#include "frame/settings.h"
#include "platform/picturebox.h"
#include "windows/markers/wvmarkers.h"
#include "windows/markers/wvmrkr.h"
#include "windows/markers/wvmrkrread.h"
#include "windows/scale/sclaxistexts.h"
#include "windows/tables/wvhdft.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

namespace {

constexpr int32_t kIdMrkSep = 17016, kIdSep = 17003;
constexpr int32_t kIdMarkersTitle = 17017, kIdCodesTitle = 17230, kId3gLabel = 17231, kIdDbm = 16724;
constexpr uint8_t kUnitOhm = 3;
constexpr int32_t kTypeMarker = 1, kTypeC = 5;

int32_t X(const WvWindowRec& w, int32_t n) { return WvScaleX(w, n); }
int32_t Y(const WvWindowRec& w, int32_t n) { return WvScaleY(w, n); }

bool Others(const WvWindowRec& w) { return WvTscTraceOn(w) || WvTscStatusOn(w); }

// The x-value template of the first sweep and its unit. A "C" marker reads
// any unit with the general template; a frequency unit reserves its room.
std::string XTemplate(const WvWindowRec& w, const std::vector<int16_t>& chain, std::string& xUnit) {
    // Without a sweep there is no chain[0] to read, so the unit stays empty.
    const std::string unit = chain.empty() ? "" : gWvSweepRecs[chain[0]].XUnit;
    if (w.Mode != 12 && WvMrkrGetType(w, 1) == kTypeC) return Scl3gValText(w, "Hz", xUnit);
    return Scl3gValText(w, unit, xUnit);
}

}  // namespace

// Primary 12 and secondary 3 give "12/3 : " and the power. The unit that StrValText returns is
// dropped, as WvTscMarkerDraw prints it in a column of its own.
std::string WvTsc3gEntryText(int16_t primary, int16_t secondary, double power) {
    std::string none;
    // The power is shown as it was measured, rounded once to a tenth.
    return std::to_string(primary) + "/" + std::to_string(secondary) + " : " + StrValText(power, -1, 0, "", none);
}

// In Mode 12 the sweeps' codes stand side by side, so the longest list counts and smith has no
// effect. Otherwise smith adds the second line of each "M" marker on a Smith chart: three markers,
// two of them "M", make 5 lines with it and 3 without.
int16_t WvTscMarkerLines(const WvWindowRec& w, bool smith) {
    if (w.Mode == 12) {
        int16_t lines = 0;
        for (int16_t s : WvTscChain(w)) lines = std::max(lines, Wv3gEntryCount(s));
        return lines;
    }
    int16_t lines = WvMrkrCount(w);
    if (smith && WvWinGetTgSub(w.WinNo) == kWvTgSmith)
        for (int16_t m = 1; m <= kWvMarkers; ++m) lines += WvMrkrGetType(w, m) == kTypeMarker ? 1 : 0;
    return lines;
}

// Fits the marker columns into Rc3g. When trace or status is shown this must run after their
// measuring, because it then only widens the columns and widths they stored; alone it sets both
// afresh. Templates are measured instead of readings, so the columns hold still while the markers
// move.
void WvTscMarkerMeasure(const WvTscMetrics& m, WvWindowRec& w) {
    const std::vector<int16_t> chain = WvTscChain(w);
    const int32_t spaceW = m.RW(" "), sepW = m.RW(LangStr(kIdMrkSep));
    const std::string dec = IniDecimalSep();
    // The empty first entry is there because MaxWidth counts from 1.
    const std::vector<std::string> marks{"", LangStr(17024), LangStr(17025), LangStr(17026)};
    const int32_t markW = m.MaxWidth(marks, 3);
    const bool others = Others(w);
    std::string xUnit;
    const std::string xTpl = XTemplate(w, chain, xUnit);

    WvTscWidths xPart{}, lead{}, left{}, right{}, val{}, unit{};
    std::array<bool, kWvSweepsPerWin + 1> ohm{};
    for (size_t i = 1; i <= chain.size(); ++i) {
        WvSweepRec& s = gWvSweepRecs[chain[i - 1]];
        // The label, separator, x value and x unit stand once, ahead of the first sweep; WvTscPair
        // passes their width to sweep 3 in the second band.
        if (i == 1)
            xPart[i] = WvTscRound(m.W(WvMrkrLabelTmpl()) + spaceW + sepW + spaceW + m.W(xTpl) + spaceW +
                                  m.W(xUnit));
        std::string yUnit;
        const std::string yTpl = SclResultValText(w, s.YFmtUnit, w.MrkFormat, yUnit);
        ohm[i] = s.YFmtUnit == kUnitOhm;
        // An ohm reading is not split at the decimal separator. Its left and right widths stay 0
        // and the whole text is measured instead.
        if (ohm[i]) {
            val[i] = m.RW(yTpl);
        } else {
            left[i] = m.RW(StrLeftOfSep(yTpl, dec));
            right[i] = m.RW(StrRightFromSep(yTpl, dec));
            // The sum lets WvTscPair compare a split reading with an ohm reading in the other
            // band: 30 + 20 against 45 gives both sweeps 50.
            val[i] = left[i] + right[i];
        }
        unit[i] = m.RW(yUnit);
        lead[i] = markW;
        s.TblUnitW = others ? std::max(s.TblUnitW, unit[i]) : unit[i];
        s.TblValW = others ? std::max(s.TblValW, markW) : markW;
    }

    int32_t x = 0;
    if (!others) {
        // Each sweep of the upper band shares its widths with the one below it, so the columns of
        // both bands agree.
        for (WvTscWidths* a : {&xPart, &lead, &left, &right, &val, &unit}) WvTscPair(*a);
        for (size_t i = 1; i <= chain.size(); ++i) {
            int32_t* col = gWvSweepRecs[chain[i - 1]].Rc3g;
            const bool odd = i % 2 == 1;
            col[0] = (odd ? 0 : x) + X(w, 4);
            col[1] = col[0] + (xPart[i] != 0 ? xPart[i] + spaceW : 0);
            col[2] = col[1] + left[i] + (odd ? sepW : 0);
            // The unit follows the whole ohm reading, counted from col[1], or else the part right
            // of the decimal separator, counted from col[2].
            col[3] = ohm[i] ? col[1] + val[i] + spaceW + (odd ? sepW : 0) : col[2] + right[i] + spaceW;
            x = std::max(col[3] + unit[i], col[1] + lead[i]) + X(w, 4);
            w.TblWidth = std::max(w.TblWidth, x);
        }
    } else {
        for (size_t i = 1; i <= chain.size(); ++i) {
            const WvSweepRec& s = gWvSweepRecs[chain[i - 1]];
            int32_t* col = gWvSweepRecs[chain[i - 1]].Rc3g;
            const int32_t sep = i == 1 ? sepW : 0;
            // All sweeps share one band here. A column moves right if the markers need more room
            // and otherwise keeps the place the other tables gave it.
            col[0] = std::max(x + X(w, 4), col[0]);
            WvTscAtLeast(col[0] + (xPart[i] != 0 ? xPart[i] + spaceW : 0), col + 1, 3);
            WvTscAtLeast(col[1] + left[i] + sep, col + 2, 2);
            WvTscAtLeast(ohm[i] ? col[1] + val[i] + spaceW + sep : col[2] + right[i] + spaceW, col + 3, 1);
            // The stored widths cover all the tables measured so far, so the next sweep starts
            // clear of the widest unit and lead text.
            x = std::max(col[3] + s.TblUnitW, col[1] + s.TblValW) + X(w, 4);
            w.TblWidth = std::max(w.TblWidth, x);
        }
    }
    // Splits the first sweep's label part into label, separator, x value and x unit, relative to
    // the table's left edge. With col[0] = 4, "M5" 16, space 4, separator 6 and x value 50 wide,
    // the four positions are 4, 24, 30 and 84. Without sweeps the old positions stay.
    if (!chain.empty()) {
        w.Tbl3gX1 = gWvSweepRecs[chain[0]].Rc3g[0];
        w.Tbl3gX2 = WvTscRound(w.Tbl3gX1 + m.W("M5") + spaceW);
        w.Tbl3gX3 = w.Tbl3gX2 + sepW;
        w.Tbl3gX4 = WvTscRound(w.Tbl3gX3 + m.W(xTpl) + spaceW);
    }
    // The title may be wider than the columns, so it sets a least width for the table.
    w.TblWidth = std::max(w.TblWidth, WvTscRound(m.W(LangStr(kIdMarkersTitle)) + 2 * spaceW));
}

// Paints the frame, labels, separators and dividing lines, and in Mode 12 the code entries too. It
// relies on the rectangle and columns of the last layout; with show false it just clears that
// rectangle.
void WvTscMarkerDraw(PictureBox* box, WvWindowRec& w, bool show) {
    if (!box || w.Mode == 0) return;
    const GnlRect& r = w.RcMrkTable;
    if (!show) {
        PbFillRect(box, r, w.ColBg);
        return;
    }
    // The count without the Smith lines is enough to tell whether there is anything to show. An
    // empty rectangle means the layout left the table out.
    const int16_t shownLines = WvTscMarkerLines(w, false);
    if (!WinGetViewCursors(w.WinNo) || shownLines == 0 || r.bottom <= r.top) return;
    // The font has to be set before the metrics are taken, or the line heights would be those of
    // another font.
    PbSetFontRec(box, w.Fonts[2]);
    const WvTscMetrics m = WvTscMetrics::Of(box);
    PbDrawLabelLine(box, r, w.ColBg, w.ColText, WvGetResColor(w),
                    LangStr(w.Mode == 12 ? kIdCodesTitle : kIdMarkersTitle));
    // Counts the second Smith lines as the layout did, so the band below starts where its room was
    // reserved.
    const int16_t lines = WvTscMarkerLines(w, true);
    const int32_t th = WvTscRound(m.TextHeight);
    const bool others = Others(w);
    const bool smith = WvWinGetTgSub(w.WinNo) == kWvTgSmith;
    const std::vector<int16_t> chain = WvTscChain(w);
    const int32_t left = r.left, top = r.top;
    for (size_t i = 1; i <= chain.size(); ++i) {
        const int16_t wv = chain[i - 1];
        const WvSweepRec& s = gWvSweepRecs[wv];
        const int32_t x0 = left + s.Rc3g[0];
        int32_t v = top;
        const int32_t band = top + m.TableLineY(w, lines);
        if (!others && i == 3) WvTscLine(box, w.ColText, x0, band, left + r.right - x0, band);
        // Starts half a line higher to make up for the half line above a table's first line. With
        // text height 13, five lines and Y(w, 2) = 2, the rule is at top + 74 and the second band
        // counts from top + 69.
        if (!others && i > 2) v = band + Y(w, 2) - m.HalfHeight();
        if (w.Mode == 12) {
            for (int16_t k = 1; k <= lines; ++k) {
                const int32_t y = v + WvMrkrLineY(box, w, k, false);
                // The labels run over all lines of the longest list, even where the first sweep
                // itself has fewer codes.
                if (i == 1) {
                    PbTextOutColor(box, x0, y, LangStr(kId3gLabel), w.ColText);
                    PbTextOutColor(box, left + s.Rc3g[1], y, LangStr(kIdSep), w.ColText);
                }
                // An unused entry leaves its row blank in this sweep without moving the later ones
                // up.
                if (!Wv3gEntryUsed(wv, k)) continue;
                int16_t a = 0, b = 0;
                double power = 0;
                Wv3gEntryGet(wv, k, a, b, power);
                box->SetForeColor(w.ColText);
                PbTextOutDec(box, left + s.Rc3g[2], y, WvTsc3gEntryText(a, b, power));
                PbTextOutColor(box, left + s.Rc3g[3], y, LangStr(kIdDbm), w.ColText);
            }
            // Here a sweep draws the line to its right, placed by the next sweep's first column;
            // the last sweep of the chain draws none.
            if (s.NextWv > 0) {
                const int32_t xl = left + gWvSweepRecs[s.NextWv].Rc3g[0] - X(w, 4);
                WvTscLine(box, w.ColText, xl, top + WvMrkrLineY(box, w, 1, false), xl,
                     v + WvMrkrLineY(box, w, lines, false) + th);
            }
            continue;
        }
        // Labels go to the first sweep of each band. In a single band sweep 3 is just another
        // column and gets a dividing line instead.
        if (i % 2 == 1 && !(i == 3 && others)) {
            for (int16_t mk = 1; mk <= kWvMarkers; ++mk) {
                const int32_t type = WvMrkrGetType(w, mk);
                if (type == 0) continue;
                const int32_t y = v + WvMrkrLineY(box, w, mk, false);
                uint32_t colour = 0;
                // A marker without a colour of its own is labelled in black.
                if (!WvMrkrColor(w, mk, colour)) colour = 0;
                PbTextOutColor(box, x0, y, WvMrkrLabel(mk, w), colour);
                // Tbl3gX2 was taken from sweep 1 but also fits sweep 3, since both bands start at
                // the same x.
                PbTextOutColor(box, left + w.Tbl3gX2, y, LangStr(kIdSep), w.ColText);
                PbTextOutColor(box, left + s.Rc3g[1], y, LangStr(kIdSep), w.ColText);
                // The second line of an "M" marker on a Smith chart has no label, only the
                // separator ahead of its reading.
                if (type == kTypeMarker && smith)
                    PbTextOutColor(box, left + s.Rc3g[1], v + WvMrkrLineY(box, w, mk, true), LangStr(kIdSep),
                                   w.ColText);
            }
        } else {
            // Starts at the table's first line even for sweep 4, so its line runs through both
            // bands.
            WvTscLine(box, w.ColText, x0 - X(w, 4), top + WvMrkrLineY(box, w, 1, false), x0 - X(w, 4),
                 v + WvMrkrLineY(box, w, lines, false) + th);
        }
    }
}
