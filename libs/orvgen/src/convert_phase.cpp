// Folding of phases into (-180, 180] degrees and unwrapping against a
// neighbour, on counts (2^23 per 360 degrees) and on degrees.
#include <cmath>

#include "convert_util.h"

void DetectorDataWrap(const int32_t* in, int32_t* out) {
    if (!in || !out) return;
    // 180 degrees is exactly kCounts180 counts, so the degree tests of the
    // folding are integer comparisons.
    int64_t v = *in;
    while (v <= -kCounts180) v += kCounts360;
    while (v > kCounts180) v -= kCounts360;
    *out = static_cast<int32_t>(v);
}

void DetectorDataUnwrap(const int32_t* previous, const int32_t* sample, int32_t* out) {
    if (!previous || !sample || !out) return;
    // 64-bit: the difference of two samples far apart overflows 32 bits.
    const int64_t prev = *previous;
    int64_t v = *sample;
    if (v - prev > kCounts180) v -= ((v - prev - kCounts180 - 1) / kCounts360 + 1) * kCounts360;
    if (v - prev < -kCounts180) v += ((prev - v - kCounts180 - 1) / kCounts360 + 1) * kCounts360;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    *out = static_cast<int32_t>(v);
}

void PhaseDegreeWrap(const double* in, double* out) {
    if (!in || !out) return;
    double v = *in;
    if (!std::isfinite(v)) {
        *out = v;
        return;
    }
    // Far-off values are reduced first: stepping by 360 would never reach
    // the range once 360 is below the value's resolution.
    if (std::fabs(v) > 3600.0) v = std::fmod(v, 360.0);
    while (v <= -180.0) v += 360.0;
    while (v > 180.0) v -= 360.0;
    *out = v;
}
