/*
 * Sets up the two scroll bars of a trace window and turns their offsets into moves of the view.
 * SclGetScrollRange serves both directions: the setup functions take the range from it, and
 * StepDivs takes its scale to convert a bar value back into divisions, so the view must not change
 * between reading the bar and that conversion. The moves end in SclSetXStart or SclSetRef, or in
 * the pan fields of a Smith chart. Setting up a bar changes its value as well, so gSclScrollSetup
 * makes the scroll functions ignore calls during that time.
 */
#include "windows/scale/sclscroll.h"

#include <QScrollBar>
#include <cmath>

#include "frame/gnl.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/render/wvsweep.h"
#include "windows/scale/scllabels.h"
#include "windows/scale/sclset.h"
#include "windows/scale/sclwalk.h"
#include "windows/scale/sclxaxis.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"

namespace {

constexpr int32_t kRangeMax = 32767;
constexpr int16_t kLarge = 10;  // tenths: one division

// Set while a bar is being set up: its own change events are not moves.
bool gSclScrollSetup = false;

// The destructor clears the flag on the early return through Hide as well as at the end. The flag
// does not count, so guards must not be nested: the inner one would clear it too soon.
struct SetupGuard {
    SetupGuard() { gSclScrollSetup = true; }
    ~SetupGuard() { gSclScrollSetup = false; }
};

bool IsSmith(const WvWindowRec& w) { return WvWinGetTgSub(w.WinNo) == kWvTgSmith; }

double Sgn(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The thumb's place: the value once it is let go of, the dragged position
// while it is held.
int BarValue(const QScrollBar* bar) { return bar->isSliderDown() ? bar->sliderPosition() : bar->value(); }

void Hide(QScrollBar* bar) {
    bar->hide();
}

// The step of a bar value in divisions: a click on an arrow a tenth, on the
// trough one division, a drag its distance.
double StepDivs(const WvWindowRec& w, const QScrollBar* bar, int v, bool isX) {
    // Tested before the scale is applied: an arrow click stays a tenth of a division even when one
    // unit of the bar stands for more.
    if (std::abs(v) == bar->singleStep()) return 0.1;
    if (std::abs(v) == bar->pageStep()) return 1;
    int16_t mn = 0, mx = 0, lg = 0;
    // With a scale of 4, a drag to 50 means 50 / 10 * 4 = 20 divisions.
    return std::abs(v) / 10.0 * SclGetScrollRange(w, mn, mx, lg, isX);
}

}  // namespace

double SclXScrollDivs(int16_t win, bool left) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return 0;
    // The pan runs from 0 to 1 over ten divisions: at 0.3 there are 3 to the left and 7 to the
    // right.
    if (IsSmith(*w)) return left ? 10 * w->SmithPanX : 10 - 10 * w->SmithPanX;
    const WvSweepRec* s = WvSweepOf(w->ActWv);
    if (!s || s->XDiv == 0) return 0;
    double lo = 0, hi = 0;
    SclGetXLimits(win, lo, hi);
    return left ? (s->XStart - lo) / s->XDiv : (hi - s->XStart) / s->XDiv;
}

double SclGetScrollRange(const WvWindowRec& w, int16_t& min, int16_t& max, int16_t& large, bool isX) {
    double a = isX ? -10 * SclXScrollDivs(w.WinNo, true) : -10 * SclYScrollDivs(w.WinNo, false);
    double b = isX ? 10 * SclXScrollDivs(w.WinNo, false) : 10 * SclYScrollDivs(w.WinNo, true);
    // Halving never brings an infinite value below the limit, so the loop below would not end.
    if (!std::isfinite(a)) a = 0;
    if (!std::isfinite(b)) b = 0;
    double scale = 1;
    // Both ends are halved together, so one scale holds for the whole bar: -100000 becomes -25000
    // with a scale of 4.
    while (std::fabs(a) >= kRangeMax || std::fabs(b) >= kRangeMax) {
        a /= 2;
        b /= 2;
        scale *= 2;
    }
    // Rounded outwards so that the last fraction of a division can be reached; the scroll
    // functions clamp the overshoot. Both ends are below 32767 in size here, so the rounded values
    // fit 16 bits.
    min = int16_t(std::floor(a));
    max = int16_t(std::ceil(b));
    large = kLarge;
    return scale;
}

void SclSetupHsX(QScrollBar* bar, WvWindowRec& w) {
    if (!bar) return;
    SetupGuard guard;
    if (SclIsFullX(w.WinNo) || WvWinIsEmpty(w.WinNo)) return Hide(bar);
    int16_t mn = 0, mx = 0, lg = 0;
    SclGetScrollRange(w, mn, mx, lg, true);
    // Without tracking, Qt holds back the value change until the thumb is released, so a drag does
    // not move the view at every step.
    bar->setTracking(false);
    bar->setRange(mn, mx);
    bar->setValue(GnlClampLng(0, mn, mx));
    bar->setSingleStep(1);
    bar->setPageStep(lg);
    bar->setGeometry(w.RcGrid.left, SclGetHsXTop(w), GnlRectWidth(w.RcGrid), SclGetHsXHeight(w));
    bar->show();
}

void SclSetupVsY(QScrollBar* bar, WvWindowRec& w) {
    if (!bar) return;
    SetupGuard guard;
    // The x test hides this bar too: both show only while x is zoomed or scrolled.
    if (SclIsFullX(w.WinNo) || WvWinIsEmpty(w.WinNo)) return Hide(bar);
    int16_t mn = 0, mx = 0, lg = 0;
    SclGetScrollRange(w, mn, mx, lg, false);
    // y grows upwards, the bar's value downwards.
    bar->setTracking(false);
    // Negating swaps the ends: a range of -30 to 50 becomes -50 to 30, with the room upwards at
    // the top of the bar.
    bar->setRange(-mx, -mn);
    bar->setValue(GnlClampLng(0, -mx, -mn));
    bar->setSingleStep(1);
    bar->setPageStep(lg);
    bar->setGeometry(SclGetVsYLeft(w), w.RcCurves.top, SclGetYLabelWidth(w), w.RcCurves.bottom - w.RcCurves.top + 1);
    bar->show();
}

void SclScrollX(WvWindowRec& w, QScrollBar* bar, bool apply) {
    if (gSclScrollSetup || !bar) return;
    const int16_t act = w.ActWv;
    const WvCurveRec* c = SclCurveOf(act);
    if (!c) return;
    const WvSweepRec& s = gWvSweepRecs[act];
    const int v = BarValue(bar);
    double k = StepDivs(w, bar, v, true);
    // An arrow click moves at least one display step.
    const double shown = std::pow(10.0, c->XFmtExp);
    // With a display step of 0.1 and 0.5 per division, a tenth of a division would be 0.05 and
    // leave the shown number as it was; k becomes 0.2, which moves by 0.1.
    if (std::abs(v) == bar->singleStep() && s.XDiv > 0 && shown > 0.1 * s.XDiv) k = shown / s.XDiv;
    double x = SclClampXStart(Sgn(v) * k * s.XDiv + s.XStart, w.WinNo);
    // The horizontal bar has no preview, so a drag in progress changes nothing.
    if (!apply) return;
    if (IsSmith(w)) {
        // One division is a tenth of the pan range, matching the ten divisions of SclXScrollDivs.
        w.SmithPanX = GnlClampDbl(Sgn(v) * k * 10 / 100 + w.SmithPanX, 0, 1);
        WinRedraw(w.WinNo, false);
        return;
    }
    bool redraw = true;
    SclSetXStart(x, act, redraw);
}

void SclScrollY(WvWindowRec& w, QScrollBar* bar, bool apply) {
    if (gSclScrollSetup || !bar) return;
    const int16_t act = w.ActWv;
    if (!SclCurveOf(act)) return;
    const int v = BarValue(bar);
    double k = StepDivs(w, bar, v, false);
    if (std::abs(v) == bar->singleStep()) {
        // At least one display step of every sweep.
        SclForChainData(w, [&](int16_t s, const WvCurveRec& c) {
            const double ydiv = gWvSweepRecs[s].YDiv, shown = std::pow(10.0, c.YFmtExp);
            // k can only grow, so the sweep that needs the most divisions decides, and the sweeps
            // keep moving by the same number of divisions.
            if (ydiv > 0 && shown > k * ydiv) k = shown / ydiv;
        });
    }
    // A bar value above zero means downwards, which lowers the centre, hence the minus sign.
    const double e = -Sgn(v) * k;
    const WvSweepRec& a = gWvSweepRecs[act];
    if (apply) {
        if (IsSmith(w)) {
            // The same measure as in SclYScrollDivs: with a YDiv of 10, one division is 0.1 of the
            // pan range.
            w.SmithPanY = GnlClampDbl(e * a.YDiv / 100 + w.SmithPanY, 0, 1);
            WinRedraw(w.WinNo, false);
        } else {
            const double y = GnlClampDbl(e * a.YDiv + a.YRef, SclGetCentreMin(act), SclGetCentreMax(act));
            SclSetRef(y, act, true, true);
        }
    } else if (!IsSmith(w)) {
        // The labels at the tentative centres; the sweeps stay as they are.
        MfWv* form = WvWinForm(w.WinNo);
        // Without a form the box is null, and SclDrawYScale then returns without drawing.
        PictureBox* box = form ? form->PbGraph : nullptr;
        SclForChain(w, [&](int16_t s) {
            if (!w.ViewAllYscales && s != act) return;
            WvSweepRec& sw = gWvSweepRecs[s];
            // Limits and step belong to the sweep, so the shared shift in divisions is converted
            // and clamped for each one separately.
            double ref = GnlClampDbl(e * sw.YDiv + sw.YRef, SclGetCentreMin(s), SclGetCentreMax(s));
            SclDrawYScale(box, w, sw, ref);
        });
    }
    // Set for a preview as well as for an applied move.
    w.ScrolledY = kWvTrue;
}

int32_t SclGetHsXTop(const WvWindowRec& w) { return w.RcGrid.bottom + WvScaleY(w, 7); }
int32_t SclGetHsXHeight(const WvWindowRec& w) { return WvScaleY(w, 16); }
// The offsets add up from the grid downwards: 7 above the bar, 16 for the bar and 3 below it, each
// scaled separately.
int32_t SclGetXAxisBottom(const WvWindowRec& w) { return SclGetHsXTop(w) + SclGetHsXHeight(w) + WvScaleY(w, 3); }
int32_t SclGetYLabelWidth(const WvWindowRec& w) { return WvScaleX(w, 16); }
int32_t SclGetVsYLeft(const WvWindowRec& w) { return w.RcCurves.right + WvScaleX(w, 5) + WvScaleY(w, 3) + 8; }
