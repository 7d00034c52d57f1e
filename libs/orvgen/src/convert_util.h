// Common ground of the level conversions: sample encoding constants, the unit
// offset table and the saturating double-to-sample step.
#pragma once

#include <cmath>
#include <cstdint>

#include "orvgen.h"

// dB relative to the reference level x this = DetectorData counts.
constexpr double kCountsPerDb = 58054.90123374351;
// 20 x kCountsPerDb: counts for a factor of 10 in amplitude.
constexpr double kCountsPerDecade = 1161098.0246748703;
// Degrees per phase count: 2^23 counts make 360 degrees.
constexpr double kDegreesPerCount = 4.291534423828125e-05;
constexpr int32_t kCounts180 = 4194304;
constexpr int32_t kCounts360 = 8388608;
// Free-space impedance (120 pi ohm) for field strengths in W/m2.
constexpr double kFreeSpaceOhm = 376.99111843077515;

enum : uint8_t {
    kUnitV = 1,
    kUnitW = 4,
    kUnitS = 7,
    kUnitDeg = 11,
    kUnitPercent = 14,
    kUnitDbm = 22,
    kUnitDbmV = 23,
    kUnitDbuV = 24,
    kUnitDb = 25,
    kUnitVswr = 26,
    kUnitDbuAm = 28,
    kUnitDbuVm = 29,
    kUnitVm = 31,
    kUnitIre = 33,
    kUnitDbc = 34,
    kUnitRho = 35,
    kUnitWm2 = 36,
};

// Value added to a level in dBm to get the unit's logarithmic form (dBV for
// V, V/m and W/m2; dBW for W). 1e33 for units without an offset. Impedance
// codes 1 and 2 are 75 ohm; every other code reads the 50 ohm column.
double GenUnitOffset(uint8_t unit, uint8_t impedance);

// A double as a sample: truncated toward zero and saturated to the range of
// valid samples, so an overflowing level never wraps around and never turns
// into one of the reserved values (0x7FFFFFFF invalid, 0x80000001 no value,
// 0x80000002 beyond); NaN (no meaningful level) gives the invalid sample.
inline int32_t GenSampleFromDouble(double x) {
    if (std::isnan(x)) return DETECTOR_DATA_INVALID;
    if (x >= 2147483646.0) return DETECTOR_DATA_INVALID - 1;
    if (x <= -2147483646.0) return INT32_MIN;
    return static_cast<int32_t>(x);
}

inline double GenDegreesOfCounts(int32_t s) { return s * kDegreesPerCount; }
