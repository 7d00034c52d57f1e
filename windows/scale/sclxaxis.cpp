/*
 * Folds the curves of a window's chain into limits common to all of them, and maps a sweep's view
 * back to point numbers. The limits for XDiv come from the curves, but the greatest start also
 * depends on each sweep's XDiv and Fitted, so a caller has to set the division before it clamps
 * the start. Nothing here writes a record or keeps a result between calls.
 */
#include "windows/scale/sclxaxis.h"

#include <cmath>

#include "frame/gnl.h"
#include "orvgen.h"
#include "windows/registry.h"
#include "windows/scale/sclcurve.h"
#include "windows/scale/sclladder.h"
#include "windows/scale/sclwalk.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvmodes.h"

namespace {

constexpr uint8_t kTgSmith = 3;
// Ladder steps taken upwards until the grid covers the window's span.
constexpr int kCoverStepsMax = 4000;

double Pow10(int e) { return std::pow(10.0, e); }

// min (or max) over the window's curves of a value, the first as it is;
// 0 without data.
template <class F>
double Extreme(int16_t win, bool largest, F value) {
    const WvWindowRec* w = WvWinRecOf(win);
    double r = 0;
    bool first = true;
    if (!w) return 0;
    SclForChainData(*w, [&](int16_t, const WvCurveRec& c) {
        const double v = value(c);
        r = first ? v : largest ? GnlMaxDbl(r, v) : GnlMinDbl(r, v);
        first = false;
    });
    return r;
}

}  // namespace

double WvRegWinXStart(int16_t win) {
    return Extreme(win, false, [](const WvCurveRec& c) { return WvRegCvXStart(c); });
}

double WvRegWinXEnd(int16_t win) {
    return Extreme(win, true, [](const WvCurveRec& c) { return WvRegCvXEnd(c); });
}

double WvRegWinXSpan(int16_t win) { return WvRegWinXEnd(win) - WvRegWinXStart(win); }

int16_t SclGetXExp(int16_t win, bool fine) {
    return int16_t(Extreme(win, false, [fine](const WvCurveRec& c) { return fine ? c.XResExp : c.XFmtExp; }));
}

double SclGetXDivMin(int16_t win) {
    return Extreme(win, false, [](const WvCurveRec& c) { return SclCvXStepRounded(c); });
}

double SclGetXDivMax(int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return 0;
    double r = 0, span = 0;
    bool first = true;
    SclForChainData(*w, [&](int16_t, const WvCurveRec& c) {
        const double v = SclCvXDivMax(c), s = WvRegCvXEnd(c) - WvRegCvXStart(c);
        // On equal steps the longer curve supplies span, so the grid is widened below only when
        // none of the coarsest curves spans the window alone.
        if (first || v > r || (v == r && s > span)) {
            r = v;
            span = s;
        }
        first = false;
    });
    const double winSpan = WvRegWinXSpan(win);
    if (winSpan > span) {
        // The curves together reach further than the one with the coarsest
        // step: the grid must cover them all.
        int16_t e = SclGetXExp(win, true), dbl = 0;
        const WvCurveRec* act = SclCurveOf(w->ActWv);
        const int16_t ladder = act ? act->XLadder : 1;
        const int16_t divs = WvGetDivs(win, true);
        // With 10 divisions and r = 1, a window span of 20 needs a step of at least 2. The loop
        // also ends when the ladder yields nothing larger, and r then stays at the last step
        // reached.
        for (int i = 0; i < kCoverStepsMax && divs * r < winSpan; ++i) {
            const double next = SclNextStep(r, 0, ladder, e, dbl);
            if (!(next > r)) break;
            r = next;
        }
    }
    return r;
}

double SclRoundXDiv(double value, int16_t win) {
    // The lower limit is applied before the rounding and no upper limit at all, so SclZoomRect
    // clamps the result again.
    return GenMultiple(GnlMaxDbl(value, SclGetXDivMin(win)), Pow10(SclGetXExp(win, true)));
}

double SclRoundXStart(double value, int16_t win) { return GenMultiple(value, Pow10(SclGetXExp(win, true))); }

void SclGetXLimits(int16_t win, double& lo, double& hi) {
    lo = WvRegWinXStart(win);
    // Keeps hi at or above lo, so the clamp never gets an inverted range.
    hi = GnlMaxDbl(lo, SclWinXStartMax(win));
}

double SclClampXStart(double value, int16_t win) {
    double lo = 0, hi = 0;
    SclGetXLimits(win, lo, hi);
    return GnlClampDbl(value, lo, hi);
}

double SclWinXStartMax(int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return 0;
    double r = 0;
    bool first = true;
    SclForChainData(*w, [&](int16_t s, const WvCurveRec& c) {
        const WvSweepRec& sw = gWvSweepRecs[s];
        // A curve from 0 to 100 at XDiv 3 with 10 divisions has a span of 30: 70 / 3 truncates to
        // 23, plus 1 gives a start of 72 and a view up to 102. A fitted sweep, or one whose view
        // already reaches the end, keeps its curve's start.
        double x = WvRegCvXStart(c);
        const double end = WvRegCvXEnd(c), span = SclGetXSpan(s);
        // The first start, in whole divisions from the curve's start, whose
        // view passes the curve's end.
        if (!sw.Fitted && end - span > x && sw.XDiv > 0)
            x += (std::trunc((end - span - x) / sw.XDiv) + 1) * sw.XDiv;
        r = first ? x : GnlMaxDbl(r, x);
        first = false;
    });
    // With a fitted active sweep the window's first x is the only start left, and SclGetXLimits
    // gives lo equal to hi.
    if (const WvSweepRec* act = WvSweepOf(w->ActWv))
        r = act->Fitted ? WvRegWinXStart(win) : GnlMaxDbl(r, WvRegWinXStart(win));
    return r;
}

double SclGetXStartWv(int16_t wv) {
    const WvSweepRec* s = WvSweepOf(wv);
    return s ? s->XStart : 0;
}

double SclGetXSpan(int16_t wv) {
    const WvCurveRec* c = SclCurveOf(wv);
    // The curve supplies the number of divisions and the sweep their width; without data the span
    // is 0 and SclGetXEnd equals the start.
    return c ? c->XDivs * gWvSweepRecs[wv].XDiv : 0;
}

double SclGetXEnd(int16_t wv) { return SclGetXStartWv(wv) + SclGetXSpan(wv); }

int32_t SclFirstVisPnt(int16_t wv) {
    const WvCurveRec* c = SclCurveOf(wv);
    if (!c) return 0;
    return GnlClampLng(WvXvalPnt(gWvSweepRecs[wv].XStart, *c), 0, c->Points - 1);
}

int32_t SclLastVisPnt(int16_t wv) {
    const WvCurveRec* c = SclCurveOf(wv);
    if (!c) return 0;
    // A fitted sweep shows its curve to the last point, whatever XDiv would give.
    if (gWvSweepRecs[wv].Fitted) return c->Points - 1;
    return GnlClampLng(WvXvalPnt(SclGetXEnd(wv), *c), 0, c->Points - 1);
}

int32_t SclVisPntCount(int16_t wv) {
    const WvCurveRec* c = SclCurveOf(wv);
    if (wv <= 0 || !c) return 0;
    // Both ends count: points 10 to 19 are 10 points.
    return GnlMinLng(SclLastVisPnt(wv) - SclFirstVisPnt(wv) + 1, c->Points);
}

bool SclIsFullX(int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return true;
    if (WvWinGetTgSub(win) == kTgSmith) return w->SmithZoomed != 2;
    // Starts as true, so a window without data counts as full, and one sweep with hidden points is
    // enough to make it false.
    bool full = true;
    SclForChainData(*w, [&](int16_t s, const WvCurveRec& c) { full = full && SclVisPntCount(s) >= c.Points; });
    return full;
}
