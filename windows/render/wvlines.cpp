/*
 * Draws the data lines of a trace window into its picture box, from the curves to the pass/fail
 * text. Most functions look up the active sweep's current record with WvGetCvIdx, return when
 * there is none, turn values into pixels with the coordinate helpers and draw under a Pen that
 * puts the box's state back. WvDrawCvs draws the curves of all sweeps together with their limits
 * and thresholds, inside a clip rectangle and between WvCvCacheBegin and WvCvCacheEnd.
 * WvDrawMeasLines picks the result points for the window's mode and hands them to WvDrawSmpLines.
 */
#include "windows/render/wvlines.h"

#include <cmath>
#include <vector>

#include "decode/wvregstg.h"
#include "frame/captions.h"
#include "frame/pbdraw.h"
#include "frame/proj.h"
#include "platform/dynlib.h"
#include "platform/picturebox.h"
#include "windows/markers/wvmrkrdraw.h"
#include "windows/render/wvcvcache.h"
#include "windows/render/wvgrid.h"
#include "windows/render/wvrlib.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

namespace {

constexpr int16_t kCheckOn = 2;
constexpr int32_t kLastPoint = 300;

int32_t Round(double v) { return int32_t(std::lround(v)); }

// Draw mode, style and fore colour of the box for one drawing, put back
// when it ends.
class Pen {
public:
    // The old values are read in the initialiser list, before the body changes them. With withMode
    // false the box's draw mode is neither set nor put back.
    Pen(PictureBox* box, int style, uint32_t colour, bool withMode = true)
        : box_(box), mode_(box->DrawMode()), style_(box->DrawStyle()), fore_(box->ForeColor()), withMode_(withMode) {
        if (withMode_) box_->SetDrawMode(ORVDC_R2_COPYPEN);
        box_->SetDrawStyle(style);
        box_->SetForeColor(colour);
    }
    ~Pen() {
        if (withMode_) box_->SetDrawMode(mode_);
        box_->SetDrawStyle(style_);
        box_->SetForeColor(fore_);
    }
    // A copy would put the saved state back a second time when it ends, perhaps in the middle of
    // another drawing.
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

private:
    PictureBox* box_;
    int mode_, style_;
    uint32_t fore_;
    bool withMode_;
};

// The chain's sweeps but the active one in chain order, then the active
// one. stopAtNoData: a sweep without a current record ends the first part.
std::vector<int16_t> DrawOrder(const WvWindowRec& w, bool stopAtNoData) {
    std::vector<int16_t> out;
    // The step count limits the walk, so a chain that runs back into itself still ends after
    // kWvSweepsPerWin sweeps.
    for (int16_t s = w.FirstWv, n = 0; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++n) {
        if (s == w.ActWv) continue;
        if (WvGetCvIdx(s) < 0) {
            if (stopAtNoData) break;
            continue;
        }
        out.push_back(s);
    }
    // The active sweep is added without a look at its record, which is why the callers test the
    // index again.
    if (w.ActWv > 0) out.push_back(w.ActWv);
    return out;
}

bool IsSmith(int16_t wv) { return WvWvGetTgSub(wv) == kWvTgSmith; }

bool Inside(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void HLine(PictureBox* box, const WvWindowRec& w, int16_t wv, int16_t idx, double y) {
    const int32_t py = WvYvalYcoor(y, gWvSweepRecs[wv], w.RcCurves, gWvCurveRecs[idx].YDivs);
    PbDrawHLine(box, w.RcCurves, py);
}

}  // namespace

bool WvNdbShown(const WvWindowRec& w) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0) return false;
    const WvSettingsRec& s = gWvSettingsRecs[idx];
    // The settings count markers from 0 and the window from 1, so this entry and w.Markers[1] both
    // concern marker 1.
    const uint8_t function = s.Markers[0].Bytes[2];
    return (function == 0 || function == 8) && w.NdbOn && WvRegSpan(s) > 0 && w.Markers[1].Type == 1;
}

void WvDrawCvs(PictureBox* box, WvWindowRec& w) {
    WvMrkrsDraw(box, w, false);
    // Such a window gets its diagram in place of the curves, and only if the library check passes;
    // the curve drawing below is skipped either way.
    if (WvIsConstWin(w.ActWv)) {
        if (LibCheck(LibFileName(LibImg))) WvDrawConstDiagram(box, w);
        return;
    }
    OrvDc* dc = box->Dc();
    // The clip ends one past the last pixel while RcCurves includes its edges: a right edge of 299
    // needs a clip to 300, or the last column would be lost.
    const OrvDcRect clip = {w.RcCurves.left, w.RcCurves.top, w.RcCurves.right + 1, w.RcCurves.bottom + 1};
    dc->SetClipRect(dc, &clip);
    const int16_t nx = WvGetDivs(w.WinNo, true), ny = WvGetDivs(w.WinNo, false);
    const std::vector<int16_t> order = DrawOrder(w, true);
    WvCvCacheBegin(w);
    for (int16_t s : order) {
        const int16_t idx = WvGetCvIdx(s);
        if (idx < 0) continue;
        const WvCurveRec& c = gWvCurveRecs[idx];
        const WvSettingsRec& st = gWvSettingsRecs[idx];
        // The fifth argument chooses the curve: 1 is the memory curve, 0 the trace, and
        // WvDrawLimitCvs passes 2 for the lower and 3 for the upper limit line.
        if (WvRegMemCvShown(c, st)) WvCvsDrawKept(dc, c, st, gWvSweepRecs[s], 1, w, nx, ny, w.ColGrid);
    }
    for (int16_t s : order) {
        const int16_t idx = WvGetCvIdx(s);
        if (idx < 0) continue;
        const WvSweepRec& sw = gWvSweepRecs[s];
        WvCvsDrawKept(dc, gWvCurveRecs[idx], gWvSettingsRecs[idx], sw, 0, w, nx, ny, sw.Color);
        // A Smith chart has no y axis for limit lines or threshold levels, so it can only get the
        // VSWR circle, in the upper limit's colour.
        if (WvGetTgSub(gWvSettingsRecs[idx]) == kWvTgSmith) {
            if (sw.VswrCheck == kCheckOn) WvVSWRLimitDraw(dc, sw, w, w.ColUppLL);
        } else {
            WvDrawLimitCvs(box, w, s, idx, nx, ny);
            WvDrawThresholds(box, w, s, idx);
        }
    }
    WvCvCacheEnd(w);
    // The clip must go before other drawings follow, since the x marks, for one, lie below the
    // curve area.
    dc->SetClipRect(dc, nullptr);
    box->update();
}

void WvDrawLimitCvs(PictureBox* box, WvWindowRec& w, int16_t wv, int16_t idx, int16_t xdivs, int16_t ydivs) {
    const WvSweepRec& sw = gWvSweepRecs[wv];
    OrvDc* dc = box->Dc();
    // Only the value 2 counts as on; any other value leaves the line out.
    if (sw.LowLLCheck == kCheckOn)
        WvCvsDrawKept(dc, gWvCurveRecs[idx], gWvSettingsRecs[idx], sw, 2, w, xdivs, ydivs, w.ColLowLL);
    if (sw.UppLLCheck == kCheckOn)
        WvCvsDrawKept(dc, gWvCurveRecs[idx], gWvSettingsRecs[idx], sw, 3, w, xdivs, ydivs, w.ColUppLL);
}

void WvDrawThresholds(PictureBox* box, WvWindowRec& w, int16_t wv, int16_t idx) {
    const WvSweepRec& sw = gWvSweepRecs[wv];
    if (sw.LowThrCheck == kCheckOn) WvDrawLowThreshold(box, w, wv, idx, w.ColLowLL);
    if (sw.UppThrCheck == kCheckOn) WvDrawUppThreshold(box, w, wv, idx, w.ColUppLL);
}

void WvDrawLowThreshold(PictureBox* box, WvWindowRec& w, int16_t wv, int16_t idx, uint32_t colour) {
    const WvSweepRec& sw = gWvSweepRecs[wv];
    // The check is made here as well as in WvDrawThresholds, because this function can also be
    // called directly.
    if (IsSmith(wv) || sw.LowThrCheck != kCheckOn) return;
    Pen pen(box, ORVDC_PEN_SOLID, colour);
    HLine(box, w, wv, idx, sw.LowThrY);
}

void WvDrawUppThreshold(PictureBox* box, WvWindowRec& w, int16_t wv, int16_t idx, uint32_t colour) {
    const WvSweepRec& sw = gWvSweepRecs[wv];
    if (IsSmith(wv) || sw.UppThrCheck != kCheckOn) return;
    Pen pen(box, ORVDC_PEN_SOLID, colour);
    HLine(box, w, wv, idx, sw.UppThrY);
}

void WvDrawXLines(PictureBox* box, WvWindowRec& w) {
    if (!WvIsTraceMode(w.Mode, w.Sub, WvWinGetTgSub(w.WinNo)) || w.ActWv <= 0 || IsSmith(w.ActWv)) return;
    const int16_t nx = WvGetDivs(w.WinNo, true);
    const int32_t size = WvScaleY(w, 6);
    OrvDc* dc = box->Dc();
    // Unlike in WvDrawCvs, a sweep without a record is passed over and does not end the list, so
    // later sweeps still get their marks.
    for (int16_t s : DrawOrder(w, false)) {
        const int16_t idx = WvGetCvIdx(s);
        if (idx < 0) continue;
        const WvCurveRec& c = gWvCurveRecs[idx];
        const WvSweepRec& sw = gWvSweepRecs[s];
        int32_t x = WvXvalXcoor(WvPntXval(c.Hdr.SweepPos, c), sw, w.RcGrid, nx);
        // A position outside the curve area keeps its mark, held at the nearer edge.
        x = std::min(std::max(x, w.RcCurves.left), w.RcCurves.right);
        Pen pen(box, ORVDC_PEN_SOLID, sw.Color, false);
        // Builds a filled triangle with its tip up against the grid: row k is 2k + 1 pixels wide,
        // so a size of 6 grows from 1 to 11 pixels.
        for (int32_t k = 0; k < size; ++k) {
            const int32_t y = w.RcGrid.bottom + 1 + k;
            dc->MoveTo(dc, x - k, y);
            dc->LineTo(dc, x + k + 1, y);  // both ends: the mark is symmetric
        }
    }
    box->update();
}

void WvDrawDispLineY(PictureBox* box, WvWindowRec& w) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0 || IsSmith(w.ActWv) || !WinGetViewDisplay(w.WinNo)) return;
    const WvSweepRec& sw = gWvSweepRecs[w.ActWv];
    const int32_t y = WvYvalYcoor(sw.DispLevel, sw, w.RcCurves, gWvCurveRecs[idx].YDivs);
    Pen pen(box, ORVDC_PEN_SOLID, w.ColDispLine);
    PbDrawHLineMark(box, w.RcCurves, y, int16_t(WvScaleY(w, 3)));
}

void WvDrawRefLines(PictureBox* box, WvWindowRec& w) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (w.Mode != -2 || w.Sub != 1 || idx < 0) return;
    const uint8_t code = gWvCurveRecs[idx].Hdr.ScaleCode;
    static const double kVolts[] = {-0.3, 0, 0.7}, kIre[] = {-40, 0, 100};
    // The levels follow the record's y scale: code 11 takes the volt values and code 13 the IRE
    // values. Any other scale gets no lines.
    const double* levels = code == 11 ? kVolts : code == 13 ? kIre : nullptr;
    if (!levels) return;
    Pen pen(box, ORVDC_PEN_DASH, w.ColDispLine);
    for (int i = 0; i < 3; ++i) HLine(box, w, w.ActWv, idx, levels[i]);
}

void WvDrawMeasLines(PictureBox* box, WvWindowRec& w) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0) return;
    const WvSettingsRec& s = gWvSettingsRecs[idx];
    const WvResultRec& r = gWvResultRecs[idx];
    // The mode decides which pair of result points bounds the band. Modes 1 and 2 go through
    // WvDrawNdbLines for its extra conditions, and mode -5 has two pairs and so up to four lines.
    // A mode not listed draws nothing.
    switch (w.Mode) {
    case 1: WvDrawNdbLines(box, w); break;
    case 2:
        if (WvGetTgSub(s) == 0) WvDrawNdbLines(box, w);
        break;
    case 4:
    case 5:
    case 7: WvDrawSmpLines(box, w, r.PointLeft, r.PointRight); break;
    case 10:
        if (WvRegSpan(s) != 0) WvDrawSmpLines(box, w, r.PointLeft, r.PointRight);
        break;
    case 11:
        if (s.IsoChanMeas) WvDrawSmpLines(box, w, r.PointLeft, r.PointRight);
        break;
    case -5:
        WvDrawSmpLines(box, w, r.ShPoint1, r.ShPoint2);
        WvDrawSmpLines(box, w, r.ShPoint3, r.ShPoint4);
        break;
    case -7: WvDrawSmpLines(box, w, r.CsoPoint1, r.CsoPoint2); break;
    case -8: WvDrawSmpLines(box, w, r.CtbPoint1, r.CtbPoint2); break;
    default: break;
    }
}

void WvDrawNdbLines(PictureBox* box, WvWindowRec& w) {
    // WvNdbShown is false without a current record, so the index below needs no test of its own.
    if (!WvNdbShown(w)) return;
    WvMrkrNdbDown(w);
    const WvResultRec& r = gWvResultRecs[WvGetCvIdx(w.ActWv)];
    WvDrawSmpLines(box, w, r.PointLeft, r.PointRight);
}

void WvDrawSmpLines(PictureBox* box, WvWindowRec& w, int32_t p1, int32_t p2) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0) return;
    const WvCurveRec& c = gWvCurveRecs[idx];
    Pen pen(box, ORVDC_PEN_SOLID, w.ColDispLine);
    for (int32_t p : {p1, p2}) {
        if (!Inside(p, 0, kLastPoint)) continue;
        const int32_t x = WvSmpXcoor(p, gWvSweepRecs[w.ActWv], c, 0, w.RcCurves, c.XDivs);
        // A valid point can still lie outside the part of the axis on show. Its line is left out
        // and not moved to the edge, where it would mark a wrong position.
        if (Inside(x, w.RcCurves.left, w.RcCurves.right)) PbDrawVLine(box, w.RcCurves, x);
    }
}

void WvDrawSearchLines(PictureBox* box, WvWindowRec& w) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0 || IsSmith(w.ActWv) || WvIsConstWin(w.ActWv) || !w.SearchLimOn) return;
    const WvSweepRec& sw = gWvSweepRecs[w.ActWv];
    Pen pen(box, ORVDC_PEN_DASHDOT, w.ColSearchLim);
    // Each limit is tested by itself, so one that is out of view does not hide the other.
    for (double x : {w.SearchStart, w.SearchStop}) {
        const int32_t px = WvXvalXcoor(x, sw, w.RcCurves, gWvCurveRecs[idx].XDivs);
        if (Inside(px, w.RcCurves.left, w.RcCurves.right)) PbDrawVLine(box, w.RcCurves, px);
    }
}

void WvDrawPassFail(PictureBox* box, WvWindowRec& w) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0 || !WvHasVerdict(w.WinNo) || !WinGetViewPassFail(w.WinNo)) return;
    std::string text;
    uint32_t colour;
    // The colours tell the codes apart: 1 is a fail, 2 a pass, and every other value means that
    // there is no verdict.
    switch (gWvCurveRecs[idx].Verdict) {
    case 1:
        text = LangStr(17080);
        colour = w.ColFail;
        break;
    case 2:
        text = LangStr(17081);
        colour = w.ColPass;
        break;
    default:
        text = LangStr(17082);
        colour = w.ColNoVerdict;
        break;
    }
    const int16_t nx = WvGetDivs(w.WinNo, true), ny = WvGetDivs(w.WinNo, false);
    // The divisions are divisors below, so zero must not get past this line.
    if (nx <= 0 || ny <= 0 || text.empty()) return;
    const GnlRect& g = w.RcGrid;
    // The size of one grid cell: a grid of 500 by 400 pixels with 10 by 8 divisions gives 50 by
    // 50.
    const int32_t cw = Round(double(g.right - g.left) / nx), ch = Round(double(g.bottom - g.top) / ny);
    const float size = box->FontSize();
    const uint32_t fore = box->ForeColor();
    const double numWidth = PbNumWidth(box, text), th0 = box->TextHeight(text);
    // Scales the font so that the text just fits one cell. For a cell of 50 by 50 and a text of 80
    // by 20 the factor is min(0.625, 2.5), so size 12 becomes 7.5.
    if (numWidth > 0 && th0 > 0) box->SetFontSize(float(size * std::min(cw / numWidth, ch / th0)));
    // Measured again, because the font size has just changed and the centring needs the new
    // extent.
    const double tw = box->TextWidth(text), th = box->TextHeight(text);
    const int32_t x = Round(cw * nx / 2.0 + g.left - tw / 2);
    const bool smith = IsSmith(w.ActWv) && g.bottom - g.top > 0;
    // The text is centred one division below the top. On a Smith chart the division is scaled to
    // the height of the square; the test for a grid height above 0 keeps that quotient defined.
    const int32_t y = smith ? Round(double(ch) * (w.RcSquare.bottom - w.RcSquare.top) / (g.bottom - g.top) +
                                    w.RcSquare.top - th / 2)
                            : Round(ch + g.top - th / 2);
    // Clears the ground first, so that curves and grid lines do not show through the text.
    PbFillRect(box, {x, y, x + Round(tw) - 1, y + Round(th) - 1}, w.ColBg);
    PbTextOutColor(box, x, y, text, colour);
    // No Pen is used here, so the font size and colour are put back by hand.
    box->SetFontSize(size);
    box->SetForeColor(fore);
}

void WvDrawClock(PictureBox* box, WvWindowRec& w, int32_t x, int32_t y, int16_t size) {
    Pen pen(box, ORVDC_PEN_SOLID, w.ColText);
    PbDrawClock(box, x, y, size);
}
