#include "windows/scale/sclcurve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/gnl.h"
#include "orvgen.h"
#include "windows/scale/sclladder.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"

namespace {

double Pow10(int e) { return std::pow(10.0, e); }

// Point ratios: the nearest integer inside 32 bits.
int32_t RoundToLong(double v) {
    if (!(v > -2147483647.0)) return std::isnan(v) ? 0 : -2147483647;
    if (v > 2147483647.0) return 2147483647;
    return int32_t(std::lround(v));
}

// Doubled resolution of an axis with an odd division count: its centre lies
// between two grid lines, half a step must still be a step.
double OddFactor(int16_t divs) { return divs % 2 != 0 ? 2 : 1; }

// Ladder steps taken upwards until a view covers a curve; the ladder passes
// the largest double within some hundred steps.
constexpr int kCoverStepsMax = 4000;

}  // namespace

double SclRoundLvl(double value, const WvCurveRec& c) { return GenMultiple(value, Pow10(c.YResExp)); }

double SclGetYDivMin(const WvCurveRec& c) {
    return GenMultiple(c.YRes, Pow10(c.YResExp) * OddFactor(c.YDivs));
}

double SclRoundRange(double value, const WvCurveRec& c) {
    return GenMultiple(GnlMaxDbl(value, SclGetYDivMin(c)), Pow10(c.YResExp) * OddFactor(c.YDivs));
}

double SclGetYDivMax(const WvCurveRec& c) {
    int16_t ladder = c.YLadder, exp = c.YResExp, dbl = c.YDivs % 2 != 0 ? -1 : 0;
    const double v = (double(c.YRangeSteps) + 1) * c.YRes / c.YDivs;
    return GnlMaxDbl(SclNiceDiv(v, c.YDiv, ladder, exp, dbl), c.YDiv);
}

double SclCvXStepRounded(const WvCurveRec& c) { return GenMultiple(c.XStep, Pow10(c.XResExp)); }

double SclCvRoundXDiv(double value, const WvCurveRec& c) {
    return GenMultiple(GnlMaxDbl(value, SclCvXStepRounded(c)), Pow10(c.XResExp));
}

int32_t SclCvPtsPerDiv(const WvCurveRec& c) { return RoundToLong(c.XDiv / c.XStep); }

int32_t SclCvPtsPerDivMax(const WvCurveRec& c) {
    const int64_t n = c.Points, d = c.XDivs, p = SclCvPtsPerDiv(c);
    if (d < 1) return 1;
    int64_t k = n;
    // Points per division that a power-of-two point count rounds to.
    if (d * p > 0 && d * p < n) {
        const int64_t pow2 = GenPower2GE(int32_t(n));
        k = std::min<int64_t>(n, pow2 - pow2 % (d * p));
    }
    const int64_t r = (k + d - 2) / d;
    return r == 0 ? 1 : int32_t(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}

double SclCvXDivMax(const WvCurveRec& c) {
    int16_t ladder = c.XLadder, exp = c.XResExp, dbl = 0;
    double v = GnlMaxDbl(SclCvPtsPerDivMax(c) * c.XStep, c.XDiv);
    v = SclNiceDiv(v, c.XDiv, ladder, exp, dbl);
    const double start = WvRegCvXStart(c), end = WvRegCvXEnd(c);
    if (start < c.X0) {
        // A view that starts left of the first point must still reach the last.
        for (int i = 0; i < kCoverStepsMax && c.XDivs * v < end - start; ++i) {
            const double next = SclNextStep(v, c.XDiv, ladder, exp, dbl);
            if (!(next > v)) break;
            v = next;
        }
    }
    return v;
}

double WvRegCvXStart(const WvCurveRec& c) { return GnlMinDbl(c.XStart, WvPntXval(0, c)); }

double WvRegCvXEnd(const WvCurveRec& c) { return GnlMaxDbl(c.XStart, WvPntXval(c.Points - 1, c)); }
