// The simplest forms of the curve, axis and zoom operations the windows
// call, until the curve records and the axis scaling arrive: values are
// taken as they are (no ladder, no limits), nothing zooms. Weak, so that
// the real definitions take their place.
#include <algorithm>
#include <cfloat>

#include "windows/registry.h"
#include "windows/scale/scl.h"
#include "windows/trace/wvpools.h"

// GCC and Clang syntax. The linker prefers an ordinary definition to a weak one, but C++ puts the
// parameter types into the symbol, so only a definition with the same parameters takes over.
#define ORV_SCL_DEFAULT __attribute__((weak))

namespace {

// Applies f to every sweep of the chain of the window that owns sweep wv.
template <class F>
bool ForChainOf(int16_t wv, F f) {
    if (wv < 1 || wv > kWvSweepMax) return false;
    bool changed = false;
    const int16_t p = WinGetPoolIndex(gWvSweepRecs[wv].WinNo);
    if (p <= 0) return false;
    // The |= calls f for every sweep even after one has reported a change; a short-circuiting ||
    // would leave the rest of the chain unset.
    for (int16_t s = gWvWinRecs[p].FirstWv; s > 0; s = gWvSweepRecs[s].NextWv) changed |= f(gWvSweepRecs[s]);
    return changed;
}

// Turns a change into the setters' answer, 0 for changed and 1 for not. The range is tested again
// because wv indexes the sweep records here.
int16_t Result(bool changed, int16_t wv, bool redraw) {
    if (changed && redraw && wv >= 1 && wv <= kWvSweepMax) WinRedraw(gWvSweepRecs[wv].WinNo, true);
    return changed ? 0 : 1;
}

}  // namespace

ORV_SCL_DEFAULT void WvCvToImg(const WvCvRec& cv, WvCurveRec& img) {
    // Clears the image first, so fields not assigned below do not keep values from an earlier
    // curve.
    img = WvCurveRec{};
    img.Points = cv.Points;
    img.XStart = cv.X0;
    img.XStep = cv.XStep;
    img.Date = cv.Date;
    img.XDivs = cv.XDivs;
    img.YDivs = cv.YDivs;
}

ORV_SCL_DEFAULT int16_t WvRegCvCopy(const WvCvRec& src, const WvSettingsRec& srcStg, WvCvRec& dst,
                                    WvSettingsRec& dstStg) {
    // Plain assignment of both records; it cannot be refused, so the answer is always 0.
    dst = src;
    dstStg = srcStg;
    return 0;
}

ORV_SCL_DEFAULT void WvRegCvFree(WvCvRec&) {}

ORV_SCL_DEFAULT double WvRegWinXStart(int16_t win) {
    const int16_t p = WinGetPoolIndex(win);
    if (p <= 0) return 0;
    // The flag lets the first curve set x, so the initial 0 never competes: starts of 5 and 8 give
    // 5. Sweeps without data are skipped.
    bool first = true;
    double x = 0;
    for (int16_t s = gWvWinRecs[p].FirstWv; s > 0; s = gWvSweepRecs[s].NextWv) {
        const int16_t i = WvGetCvIdx(s);
        if (i < 0) continue;
        x = first ? gWvCurveRecs[i].X0 : std::min(x, gWvCurveRecs[i].X0);
        first = false;
    }
    return x;
}

ORV_SCL_DEFAULT double WvRegWinXEnd(int16_t win) {
    const int16_t p = WinGetPoolIndex(win);
    if (p <= 0) return 0;
    bool first = true;
    double x = 0;
    for (int16_t s = gWvWinRecs[p].FirstWv; s > 0; s = gWvSweepRecs[s].NextWv) {
        const int16_t i = WvGetCvIdx(s);
        if (i < 0) continue;
        const WvCvRec& c = gWvCurveRecs[i];
        // The x of the last point, not one step past it: 101 points of 0.5 from 10 end at 60. An
        // empty curve ends at its own start.
        const double end = c.X0 + (c.Points > 0 ? c.Points - 1 : 0) * c.XStep;
        x = first ? end : std::max(x, end);
        first = false;
    }
    return x;
}

// The flag is ignored: the fine and the display exponent are both the smallest XResExp, so -3 and
// -1 give -3.
ORV_SCL_DEFAULT int16_t SclGetXExp(int16_t win, bool) {
    const int16_t p = WinGetPoolIndex(win);
    if (p <= 0) return 0;
    bool first = true;
    int16_t e = 0;
    for (int16_t s = gWvWinRecs[p].FirstWv; s > 0; s = gWvSweepRecs[s].NextWv) {
        const int16_t i = WvGetCvIdx(s);
        if (i < 0) continue;
        e = first ? gWvCurveRecs[i].XResExp : std::min(e, gWvCurveRecs[i].XResExp);
        first = false;
    }
    return e;
}

// With these limits a clamp lets every finite division from 0 upwards through unchanged.
ORV_SCL_DEFAULT double SclGetXDivMin(int16_t) { return 0; }
ORV_SCL_DEFAULT double SclGetXDivMax(int16_t) { return DBL_MAX; }

// The x axis is common, so the whole chain takes the value, and the answer is 0 if even one sweep
// differed, be it the named one or another.
ORV_SCL_DEFAULT int16_t SclSetXDiv(double value, int16_t wv, bool redraw) {
    const bool changed = ForChainOf(wv, [value](WvSweepRec& s) {
        const bool c = s.XDiv != value;
        s.XDiv = value;
        return c;
    });
    return Result(changed, wv, redraw);
}

ORV_SCL_DEFAULT double SclClampXStart(double value, int16_t) { return value; }

// Both references are only read, so the caller's value and redraw flag come back as they were.
ORV_SCL_DEFAULT int16_t SclSetXStart(double& value, int16_t wv, bool& redraw) {
    const double v = value;
    const bool changed = ForChainOf(wv, [v](WvSweepRec& s) {
        const bool c = s.XStart != v;
        s.XStart = v;
        return c;
    });
    return Result(changed, wv, redraw);
}

// Answers as if the full span were already shown, so callers see no change.
ORV_SCL_DEFAULT int16_t SclFitX(int16_t, bool) { return 1; }
ORV_SCL_DEFAULT double SclGetYDivMin(const WvCvRec&) { return 0; }
ORV_SCL_DEFAULT double SclGetYDivMax(const WvCvRec&) { return DBL_MAX; }

// The y division belongs to one sweep, so the chain is not walked. A number out of range changes
// nothing and answers 1.
ORV_SCL_DEFAULT int16_t SclSetYDiv(double value, int16_t wv, bool redraw) {
    if (wv < 1 || wv > kWvSweepMax) return 1;
    WvSweepRec& s = gWvSweepRecs[wv];
    const bool changed = s.YDiv != value;
    s.YDiv = value;
    return Result(changed, wv, redraw);
}

ORV_SCL_DEFAULT double SclGetCentreMin(int16_t) { return -DBL_MAX; }
ORV_SCL_DEFAULT double SclGetCentreMax(int16_t) { return DBL_MAX; }

ORV_SCL_DEFAULT int16_t SclSetRef(double value, int16_t wv, bool redraw, bool allSweeps) {
    if (wv < 1 || wv > kWvSweepMax) return 1;
    WvSweepRec& s = gWvSweepRecs[wv];
    const bool changed = s.YRef != value;
    if (allSweeps && s.YDiv != 0) {
        // Must run before YRef is overwritten, as it measures the move from the old value. From 0
        // to 4 at YDiv 2 is 2 divisions, so a sweep with YDiv 5 moves by 10. With YDiv 0 there is
        // no such measure, and the others stay put.
        const double divs = (value - s.YRef) / s.YDiv;
        ForChainOf(wv, [divs, wv](WvSweepRec& o) {
            // The named sweep is left out because it receives the exact value below; moving it
            // here as well could add a rounding error.
            if (o.WvNo != wv) o.YRef += divs * o.YDiv;
            return true;
        });
    }
    s.YRef = value;
    // The answer depends on the named sweep alone, since the others move only when it does.
    return Result(changed, wv, redraw);
}

ORV_SCL_DEFAULT double SclRoundLvl(double value, const WvCvRec&) { return value; }
ORV_SCL_DEFAULT void SclDrawYScale(PictureBox*, WvWindowRec&, WvSweepRec&, double&) {}
// The three tests answer false to match the two zoom calls below, which do nothing.
ORV_SCL_DEFAULT bool SclCanZoomIn(int16_t) { return false; }
ORV_SCL_DEFAULT bool SclCanZoomOut(int16_t) { return false; }
ORV_SCL_DEFAULT bool SclIsZoomed(int16_t) { return false; }
ORV_SCL_DEFAULT void SclZoomIn(int16_t, bool) {}
ORV_SCL_DEFAULT void SclZoomOut(int16_t, bool) {}

ORV_SCL_DEFAULT bool SclGetAllYscales(int16_t win) {
    const int16_t p = WinGetPoolIndex(win);
    // The index is tested before the record is read, so a window without a pool entry answers
    // false.
    return WinGetKind(win) == kWinTrace && p > 0 && gWvWinRecs[p].ViewAllYscales != 0;
}

// Leaves ViewAllYscales alone, so SclGetAllYscales answers the same before and after the command.
ORV_SCL_DEFAULT void SclCmdAllYscales() {}
