#include "windows/scale/sclladder.h"

#include <algorithm>
#include <cmath>

#include "frame/gnl.h"
#include "orvgen.h"

namespace {

constexpr double kWeek = 604800;  // s
const double kTimeSteps[] = {2,    5,    10,    20,    30,    60,    120,    300,    600,
                             1200, 1800, 3600, 7200, 14400, 28800, 86400, 172800, 345600};

// A tolerance exponent of a normalised value, kept inside 16 bits.
int16_t TolExp(int exp, int n) {
    const int e = exp - n;
    return int16_t(e < -32767 ? -32767 : e > 32767 ? 32767 : e);
}

double Pow10(int e) { return std::pow(10.0, e); }

// v x 10^k, in steps that stay inside the doubles.
double ScaleDecades(double v, int k) {
    while (k > 300) {
        v *= 1e300;
        k -= 300;
    }
    while (k < -300) {
        v *= 1e-300;
        k += 300;
    }
    return v * std::pow(10.0, k);
}

// A resolution that a double can hold: outside it no step is representable.
bool UsableRes(double res) { return res > 0 && std::isfinite(res); }

// The walk from 0.3 v up to v takes a few steps on every ladder; this only
// bounds it when rounding cannot make progress.
constexpr int kPrevStepWalkMax = 1000;

}  // namespace

double SclTimeStepNext(double v) {
    if (!std::isfinite(v)) return v;
    for (double s : kTimeSteps)
        if (GnlDblGT(s, v, 0)) return s;
    double w = std::ceil(v / kWeek) * kWeek;
    if (!GnlDblGT(w, v, 0)) w += kWeek;
    return w;
}

double SclLadderNext(double v, int16_t ladder, int16_t exp, int16_t dbl) {
    if (!std::isfinite(v) || !(v > 0) || !UsableRes(Pow10(exp))) return v;
    int n = 0;
    // The normalising loops step a decade at a time. Far from 1..10, where
    // no tolerant comparison can stop them yet, they are begun a decade or
    // two short of their end: above 100 always, below 0.01 while the
    // resolution stays finer than 0.01.
    const int decade = int(std::floor(std::log10(v)));
    if (decade >= 2) {
        n = decade - 1;
    } else if (decade <= -3) {
        n = std::max(decade + 2, exp + 2);
        if (n > 0) n = 0;
    }
    v = ScaleDecades(v, -n);
    while (GnlDblLT(v, 1, TolExp(exp, n))) {
        v *= 10;
        n -= 1;
    }
    while (GnlDblGE(v, 10, TolExp(exp, n))) {
        v *= 0.1;
        n += 1;
    }
    const double c5 = ladder == 2 ? 4 : 5;
    double s = 10;
    if (GnlDblLT(v, 2, TolExp(exp, n))) s = 2;
    else if (GnlDblLT(v, c5, TolExp(exp, n))) s = c5;
    // With a doubled resolution 5 x 10^Exp is no step of its own.
    if (s == 5 && dbl && n == exp) s = 10;
    return GenMultiple(s * Pow10(n), Pow10(exp));
}

double SclNextStep(double v, double limit, int16_t ladder, int16_t exp, int16_t& dbl) {
    v = std::fabs(v);
    if (!std::isfinite(v) || !UsableRes(Pow10(exp))) return v;
    const double m = Pow10(exp) * (dbl ? 2 : 1);
    if (GnlDblLT(v, m, exp)) return m;
    double r = ladder == 3 && exp >= 0 ? SclTimeStepNext(v) : SclLadderNext(v, ladder, exp, dbl);
    // A limit between two steps is itself a stop on the way up.
    if (GnlDblGT(r, limit, exp) && GnlDblGT(limit, v, exp)) r = limit;
    return r;
}

namespace {

// The last stop of the ladder walk from c that lies below v; first tells
// whether the walk's first step already reached v.
double WalkBelow(double v, double c, double limit, int16_t ladder, int16_t exp, int16_t& dbl, bool& first) {
    const bool time = ladder == 3 && exp >= 0;
    double p = c;
    first = true;
    for (int walk = 0; walk < kPrevStepWalkMax; ++walk, first = false) {
        // Beyond its table the time ladder steps by weeks: every multiple of
        // a week below v is visited, so the walk may start at the last one.
        if (time && c > kTimeSteps[17]) {
            const double w = (std::ceil(v / kWeek) - 1) * kWeek;
            if (w > c) c = w;
        }
        p = c;
        c = SclNextStep(c, limit, ladder, exp, dbl);
        if (!std::isfinite(c) || GnlDblLE(v, c, exp)) break;
    }
    return p;
}

}  // namespace

double SclPrevStep(double v, double limit, int16_t ladder, int16_t exp, int16_t& dbl) {
    const double res = Pow10(exp);
    if (!std::isfinite(v) || !UsableRes(res)) return v;
    v = GenMultiple(std::fabs(v), res);
    const double c = GnlMaxDbl(GenMultiple(0.3 * v, res), res);
    bool first = false;
    const double p = WalkBelow(v, c, limit, ladder, exp, dbl, first);
    // A walk whose first step jumps past v started above the step below it
    // (the doubled ladder goes from 2 to 10 x 10^Exp): the start is no stop
    // of the ladder, so the walk is made again from the bottom.
    if (first && c > res) return WalkBelow(v, res, limit, ladder, exp, dbl, first);
    return p;
}

double SclNiceDiv(double v, double limit, int16_t& ladder, int16_t& exp, int16_t& dbl) {
    if (!std::isfinite(v)) return v;
    const double u = SclNextStep(v, limit, ladder, exp, dbl);
    const double d = SclPrevStep(u, limit, ladder, exp, dbl);
    return GnlDblEq(v, d, exp) && !GnlDblEq(d, 0, exp) ? d : u;
}
