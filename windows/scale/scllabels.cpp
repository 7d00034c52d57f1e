/*
 * Lays out, measures and paints the y-axis text of a trace window. SclLayoutYLabels gives the
 * shown sweeps their label columns from left to right and stores them in RcYLabel, which the
 * drawing functions then use for clearing and for aligning text, so the layout has to run before
 * them. SclDrawYLabels then paints scale and title sweep by sweep, and a Smith sweep is passed on
 * to SclDrawSmithLabels. Measuring and drawing share the font selected in the picture box, so a
 * helper that needs a certain font selects it first and leaves it selected.
 */
#include "windows/scale/scllabels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/gnl.h"
#include "frame/parse.h"
#include "frame/pbdraw.h"
#include "orvwav.h"
#include "platform/picturebox.h"
#include "windows/render/wvini.h"
#include "windows/scale/sclaxistexts.h"
#include "windows/scale/sclset.h"
#include "windows/scale/scltexts.h"
#include "windows/scale/sclwalk.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvmodes.h"

namespace {

constexpr int16_t kFontTitle = 1, kFontLabels = 3;
constexpr uint8_t kUnitSecs = 7, kUnitRho = 35, kUnitVswr = 26;

int32_t Round(double v) { return int32_t(std::lround(v)); }

bool IsSmithWin(const WvWindowRec& w) { return WvWinGetTgSub(w.WinNo) == kWvTgSmith; }

// A sweep without settings gets 41, a code outside the ranges of MrhoScale and NsScale, so FmtOf
// gives it the plain format.
uint8_t ScaleOf(int16_t wv) {
    const WvSettingsRec* s = SclSettingsOf(wv);
    return s ? s->ScaleCode : 41;
}

bool MrhoScale(uint8_t c) { return (c >= 18 && c <= 21) || (c >= 38 && c <= 40); }
bool NsScale(uint8_t c) { return c >= 26 && c <= 32; }

// The sweeps whose labels are shown, in chain order.
std::vector<int16_t> Shown(const WvWindowRec& w) {
    std::vector<int16_t> out;
    SclForChain(w, [&](int16_t s) {
        if (w.ViewAllYscales || s == w.ActWv) out.push_back(s);
    });
    return out;
}

// The text colour while the window holds fewer than two sweeps, else the
// sweep's own colour.
uint32_t LabelColor(const WvWindowRec& w, const WvSweepRec& s) {
    return WvCount(w.WinNo) < 2 ? w.ColText : s.Color;
}

void UseFont(PictureBox* box, const WvWindowRec& w, int16_t n) { PbSetFontRec(box, w.Fonts[n]); }

// A label's number: millirho and nanoseconds on their scales.
struct LabelFmt {
    // A power of ten: the value is divided by 10^prefix for the range test, so 0.25 with prefix -3
    // counts as 250. Zero means no prefix.
    int16_t prefix = 0;
    std::string unit;
};

LabelFmt FmtOf(uint8_t scale) {
    if (MrhoScale(scale)) return {-3, StgUnitText(kUnitRho)};
    if (NsScale(scale)) return {-9, StgUnitText(kUnitSecs)};
    return {};
}

std::string LabelText(double v, const WvCurveRec& c, const LabelFmt& f) {
    std::string out;
    return StrValText(v, c.YFmtExp, f.prefix, f.unit, out);
}

// Labels outside the range of their unit are not drawn; shown is the
// label's number (millirho and nanoseconds on their scales), compared at the
// resolution it is written with.
bool Passes(double shown, uint8_t yUnit, bool prefixed, int16_t exp) {
    // The upper limits are the same physical bound in both notations: 1000 with prefix -3 equals 1
    // without one, and 1e9 with prefix -9 equals 1 as well. Units not listed here have no limits.
    switch (yUnit) {
    case kUnitVswr: return GnlDblGE(shown, 1, exp);
    case kUnitRho: return GnlDblInRange(shown, 0, prefixed ? 1000 : 1, exp);
    case kUnitSecs: return GnlDblInRange(shown, 0, prefixed ? 1e9 : 1, exp);
    default: return true;
    }
}

// Decides by unit and mode whether a sweep's column stays blank. SclDrawYScale asks this after it
// has cleared the column, so switching to such a mode also removes the earlier labels.
bool HasNoLabels(const WvWindowRec& w, const WvSweepRec& s) {
    const int8_t m = w.Mode;
    if (s.YUnit == 4 || s.YUnit == 31 || s.YUnit == 36) return true;
    if (s.YUnit == 1 && m != -2) return true;
    if (m == 3 || m == 8 || m == 12 || m == -1 || m == -4) return true;
    if (m == 2 && WvWvGetTgSub(s.WvNo) == kWvTgVvm) return true;
    return m == -2 && !WvIsTraceMode(m, w.Sub, WvWinGetTgSub(w.WinNo));
}

// Draws the text with its box inside the grid only.
void TextInGrid(PictureBox* box, const WvWindowRec& w, int32_t x, int32_t y, const std::string& t) {
    const int32_t tw = Round(box->TextWidth(t)), th = Round(box->TextHeight(t));
    const GnlRect& g = w.RcGrid;
    // A text that would cross the border is dropped whole rather than clipped, since a cut number
    // could be misread. One that ends exactly on the right or bottom edge is still drawn.
    if (x < g.left || y < g.top || x + tw > g.right || y + th > g.bottom) return;
    PbTextOut(box, x, y, t);
}

}  // namespace

void SclLayoutYLabels(PictureBox* box, WvWindowRec& w) {
    const int32_t gap = WvScaleX(w, 5);
    int32_t x = w.RcPict.left + WvScaleX(w, 3);
    for (int16_t s : Shown(w)) {
        WvSweepRec& sw = gWvSweepRecs[s];
        sw.RcYLabel.left = x;
        if (IsSmithWin(w)) {
            // A Smith chart writes its values inside the grid, so its column has no width and just
            // the gap is used up. No label width is measured in this branch, so the label font has
            // to be selected here for the TextHeight call below.
            sw.RcYLabel.right = x;
            x += gap;
            UseFont(box, w, kFontLabels);
        } else {
            const int32_t width = std::max(SclYLabelWidth(box, w, sw), SclYUnitWidth(box, w, sw));
            sw.RcYLabel.right = x + width;
            x += width + gap + 1;
        }
        const double h = box->TextHeight("");
        // Labels are centred on their grid lines, so the column extends half a text height beyond
        // the curves at both ends to hold the outermost ones.
        sw.RcYLabel.top = Round(w.RcCurves.top - h / 2);
        sw.RcYLabel.bottom = Round(w.RcCurves.bottom + h / 2);
    }
    w.RcYScales.right = x;
}

int32_t SclYTitleHeightMax(PictureBox* box, WvWindowRec& w) {
    int32_t h = 0;
    for (int16_t s : Shown(w)) h = std::max(h, SclYTitleSize(box, w, gWvSweepRecs[s], false));
    return h;
}

void SclDrawYLabels(PictureBox* box, WvWindowRec& w) {
    for (int16_t s : Shown(w)) {
        WvSweepRec& sw = gWvSweepRecs[s];
        // SclDrawYScale takes the centre by reference; the copy keeps the sweep's own YRef out of
        // its reach.
        double ref = sw.YRef;
        SclDrawYScale(box, w, sw, ref);
        SclDrawYTitle(box, w, sw);
    }
}

void SclDrawYScale(PictureBox* box, WvWindowRec& w, WvSweepRec& s, double& ref) {
    if (!box) return;
    if (WvWvGetTgSub(s.WvNo) == kWvTgSmith) {
        SclDrawSmithLabels(box, w, s);
        return;
    }
    const WvCurveRec* c = SclCurveOf(s.WvNo);
    // Clearing comes before the tests, so a sweep that no longer has labels does not keep its old
    // ones on the screen.
    PbFillRect(box, s.RcYLabel, w.ColBg);
    if (!c || HasNoLabels(w, s)) return;
    box->SetForeColor(LabelColor(w, s));
    UseFont(box, w, kFontLabels);
    const int32_t height = w.RcGrid.bottom - w.RcGrid.top;
    const int16_t divs = WvGetDivs(w.WinNo, false);
    // The loop divides by divs to place the lines, so a window without divisions has to leave
    // here.
    if (divs <= 0) return;
    const uint8_t scale = ScaleOf(s.WvNo);
    const LabelFmt f = FmtOf(scale);
    const double th = box->TextHeight("");
    // Both borders carry a label, hence divs + 1 passes. With 8 divisions, a centre of 0 and a
    // step of 10, k = 0 gives 40, k = 4 gives 0 and k = 8 gives -40. With 5 divisions the two
    // middle lines are at 5 and -5.
    for (int16_t k = 0; k <= divs; ++k) {
        // Line k from the top: an odd count has no line at the centre.
        const double v = ref + (divs / 2.0 - k) * s.YDiv;
        // Dividing by the prefix shifts the decimal resolution too: a format exponent of -4 with
        // prefix -3 is compared at -1.
        if (!Passes(v / std::pow(10.0, f.prefix), s.YUnit, f.prefix != 0, int16_t(c->YFmtExp - f.prefix)))
            continue;
        const std::string t = LabelText(v, *c, f);
        // The position is computed from k each time and rounded last, so rounding errors do not
        // add up down the column.
        const double y = w.RcGrid.top + double(k) * height / divs;
        PbTextOut(box, s.RcYLabel.right - Round(box->TextWidth(t)), Round(y - th / 2), t);
    }
}

void SclDrawSmithLabels(PictureBox* box, WvWindowRec& w, WvSweepRec& s) {
    // SclDrawYLabels may come here once per shown sweep; the chart's values are the same for all
    // of them, so the active sweep alone writes them.
    if (!box || s.WvNo != w.ActWv) return;
    box->SetForeColor(LabelColor(w, s));
    UseFont(box, w, kFontLabels);
    WvWindowImg img;
    WvWindowToImg(w, img);
    auto at = [&img](double re, double im, int32_t& x, int32_t& y) {
        const int64_t p = WvLvlsSmithChartCoords(re, im, &img);
        // The point comes packed in 64 bits, x in the low half and y in the high half. Going
        // through uint32_t keeps the bit pattern, so a negative coordinate of a panned chart
        // survives.
        x = int32_t(uint32_t(uint64_t(p) & 0xFFFFFFFFu));
        y = int32_t(uint32_t(uint64_t(p) >> 32));
    };
    // The circles cross the real axis, and the arc of 1 meets the rim,
    // running straight up and down: a label centred there would have its
    // decimal point under the line, so it stands just left of it.
    constexpr int32_t kGap = 2;
    for (double r : gWvSmithR) {
        int32_t x = 0, y = 0;
        // Where the circle of r cuts the real axis: r = 0 gives -1, the left end, r = 1 gives 0,
        // the centre, and r = 3 gives 0.5.
        at((r - 1) / (r + 1), 0, x, y);
        const std::string t = StrFormatNum(r, "0.0");
        const int32_t tw = Round(box->TextWidth(t));
        // The circle of 0 is the rim itself, so its label goes to the right, inside the chart.
        TextInGrid(box, w, r == 0 ? x : x - kGap - tw, y, t);
    }
    int32_t cx = 0, cy = 0, ex = 0, ey = 0, tx = 0, ty = 0;
    at(0, 0, cx, cy);
    at(1, 0, ex, ey);
    at(0, 1, tx, ty);
    // Half width and half height are kept apart, so the rim may be an ellipse on the screen.
    const double hw = ex - cx, hh = cy - ty;
    for (double v : gWvSmithX) {
        // Negative values come from the mirrored pass of the inner loop, and zero would be the
        // real axis, which has no arc.
        if (v <= 0) continue;
        const double d = v * v + 1;
        for (int side : {1, -1}) {
            int32_t x = 0, y = 0;
            // The end of the arc on the rim: v = 1 gives (0, 1), the top, v = 2 gives (0.6, 0.8)
            // and v = 0.5 gives (-0.6, 0.8). A side of -1 mirrors the point below the axis.
            at(1 - 2 / d, side * 2 * v / d, x, y);
            const std::string t = (side > 0 ? "" : "-") + StrFormatNum(v, "0.0");
            const int32_t tw = Round(box->TextWidth(t)), th = Round(box->TextHeight(t));
            // Left of the point near the right end of the chart, right of it
            // near the left end; between, left of the arc, and as far off
            // the rim as the rim falls away over the label's width.
            int32_t left = v <= 0.75 ? x : x - tw, drop = 0;
            if (v > 0.75 && v <= 1.333) {
                left -= kGap;
                const double d = (kGap + tw) / hw;
                // With hw and hh at 200 and tw at 38, d is 0.2 and the rim has fallen by 4.04
                // pixels, so drop is 5. The test keeps a negative number out of the square root.
                if (hw > 0 && d < 1) drop = int32_t(std::ceil(hh * (1 - std::sqrt(1 - d * d))));
            }
            TextInGrid(box, w, left, side > 0 ? y + drop : y - th - drop, t);
        }
    }
}

void SclDrawYTitle(PictureBox* box, WvWindowRec& w, WvSweepRec& s) {
    if (!box) return;
    const uint8_t tg = WvWinGetTgSub(w.WinNo);
    const int8_t m = w.Mode;
    if (tg == kWvTgSmith || tg == kWvTgVvm) return;
    if (m == 3 || m == 8 || m == 12 || m == -4 || m == -1) return;
    if (m == -2 && !WvIsTraceMode(m, w.Sub, tg)) return;
    const int32_t h = SclYTitleSize(box, w, s, false);
    const int32_t width = SclYTitleSize(box, w, s, true);
    GnlRect r;
    // The title stands between the picture's upper margin and the top of the label column. It is
    // aligned to the column's right edge, so a title wider than the column extends to the left.
    r.top = Round(w.RcPict.top + 1.5 * h);
    r.bottom = s.RcYLabel.top;
    r.right = s.RcYLabel.right;
    r.left = r.right - width;
    PbDrawTextBox(box, r, SclGetYTitle(s.WvNo), r.left, w.ColBg, LabelColor(w, s), w.Fonts[kFontTitle], false);
}

int32_t SclYLabelWidth(PictureBox* box, WvWindowRec& w, WvSweepRec& s) {
    const WvCurveRec* c = SclCurveOf(s.WvNo);
    if (!box || !c) return 0;
    UseFont(box, w, kFontLabels);
    const LabelFmt f = FmtOf(ScaleOf(s.WvNo));
    // Measured at the extremes that scrolling can reach, not at the present edges, so the column
    // also has room for the labels that appear while scrolling.
    const float hi = PbNumWidth(box, LabelText(SclGetYMax(s.WvNo), *c, f));
    const float lo = PbNumWidth(box, LabelText(SclGetYMin(s.WvNo), *c, f));
    return Round(std::max(hi, lo));
}

// The width of the widest unit text that the sweep's reference unit and the window's mode allow,
// so the column need not follow the unit in use. A sweep without settings takes the general list.
int32_t SclYUnitWidth(PictureBox* box, WvWindowRec& w, WvSweepRec& s) {
    if (!box) return 0;
    const WvSettingsRec* st = SclSettingsOf(s.WvNo);
    const uint8_t ref = st ? st->RefUnit : 0;
    std::vector<std::string> units;
    if (ref == 29) {
        units = {StgUnitText(29), LangStr(16773)};
    } else if (ref == 28) {
        units = {StgUnitText(28)};
    } else {
        units = {LangStr(16744), LangStr(16724), LangStr(16762), LangStr(16761), LangStr(16739), LangStr(16723)};
        const int8_t m = w.Mode;
        if (m == 2 || m == 6 || (m == 1 && w.Sub >= 101 && w.Sub <= 103)) units.push_back(LangStr(16763));
        else if (m == 11) units.push_back(LangStr(16778));
    }
    return StrMaxWidth(box, units, int16_t(units.size()));
}

int32_t SclYTitleSize(PictureBox* box, WvWindowRec& w, WvSweepRec& s, bool width) {
    if (!box) return 0;
    UseFont(box, w, kFontTitle);
    const std::string t = SclGetYTitle(s.WvNo);
    // An empty title takes no space, so it adds nothing to SclYTitleHeightMax.
    if (t.empty()) return 0;
    return int32_t(width ? box->TextWidth(t) : box->TextHeight(t));
}
