// Samples placed on the rows of the instrument's own display scales.
#include <cmath>

#include "convert_util.h"

namespace {

// Returned when there is no row to draw, and also the floor that ClampRow applies, so a caller
// cannot tell a missing row from one limited at the bottom.
constexpr double kNoRow = -32767.0;
constexpr double kMaxRow = 32767.0;

// Selects the formula in DbRow, which handles Level, Percent, Vswr and Rho. Volts is checked for
// voltage data only; the time and phase paths do not look at the class.
enum class ScaleClass { None, Level, Percent, Vswr, Rho, Phase, Delay, Volts };

struct ScaleInfo {
    // For Level scales the distance from row 0 to the reference. For Volts scales it is the offset
    // added to the sample: with code 11 row 0 lies at -400 and row 176 at 1200, since (1200 + 400)
    // / 9.09 = 176.
    double range;        // span of the scale in its unit
    double rowsPerUnit;  // volts codes: millivolts per row (divides)
    // Read by the Vswr and Rho formulas only; Level and Percent rows may run past it.
    double topRow;       // row for values beyond the top
    ScaleClass cls;
};

// Indexed by ScaleCode; the floor row is 0 for every code.
constexpr ScaleInfo kScales[] = {
    {100, 1.8, 180, ScaleClass::Level},                      // 0 10 dB/div
    {50, 3.6, 180, ScaleClass::Level},                       // 1 5 dB/div
    {20, 9, 180, ScaleClass::Level},                         // 2 2 dB/div
    {0, 180, 180, ScaleClass::Percent},                      // 3 lin 0 - 100%
    {0, 180, 180, ScaleClass::None},                         // 4 linear2
    {5, 36, 180, ScaleClass::Vswr},                          // 5 VSWR 1-6
    {1, 180, 180, ScaleClass::Vswr},                         // 6 VSWR 1-2
    {10, 18, 180, ScaleClass::Level},                        // 7 1 dB/div
    {0.5, 360, 180, ScaleClass::Vswr},                       // 8 VSWR 1-1.5
    {0.1, 1799.9999999999984, 180, ScaleClass::Vswr},        // 9 VSWR 1-1.1
    {0, 0, 0, ScaleClass::None},                             // 10 Smith chart
    {400, 9.090909090909092, 176, ScaleClass::Volts},        // 11 200 mV/div (8 divs)
    {1000, 11.11111111111111, 180, ScaleClass::Volts},       // 12 200 mV/div (10 divs)
    {428.58, 7.9366666666666665, 180, ScaleClass::Volts},    // 13 20 IRE/div
    {0.001, 180000, 180, ScaleClass::Rho},                   // 14 0-0.001 rho
    {0.01, 18000, 180, ScaleClass::Rho},                     // 15
    {0.1, 1800, 180, ScaleClass::Rho},                       // 16
    {1, 180, 180, ScaleClass::Rho},                          // 17 0-1 rho
    {0.001, 180000, 180, ScaleClass::Rho},                   // 18 0-1 mrho
    {0.01, 18000, 180, ScaleClass::Rho},                     // 19
    {0.1, 1800, 180, ScaleClass::Rho},                       // 20
    {1, 180, 180, ScaleClass::Rho},                          // 21 0-1000 mrho
    {1, 180, 180, ScaleClass::Level},                        // 22 0.1 dB/div
    {19, 9.473684210526315, 180, ScaleClass::Vswr},          // 23 VSWR 1-20
    {9, 20, 180, ScaleClass::Vswr},                          // 24 VSWR 1-10
    {180, 0.4888888888888889, 176, ScaleClass::Phase},       // 25 deg/div
    {10, 18, 180, ScaleClass::Delay},                        // 26 1 ns/div
    {20, 9, 180, ScaleClass::Delay},                         // 27
    {50, 3.6, 180, ScaleClass::Delay},                       // 28
    {100, 1.8, 180, ScaleClass::Delay},                      // 29
    {200, 0.9, 180, ScaleClass::Delay},                      // 30
    {500, 0.36, 180, ScaleClass::Delay},                     // 31
    {1000, 0.18, 180, ScaleClass::Delay},                    // 32 100 ns/div
    {2, 90, 180, ScaleClass::Level},                         // 33 0.2 dB/div
    {5, 36, 180, ScaleClass::Level},                         // 34 0.5 dB/div
    {0.003, 60000, 180, ScaleClass::Rho},                    // 35 0-0.003 rho
    {0.03, 6000, 180, ScaleClass::Rho},                      // 36
    {0.3, 600, 180, ScaleClass::Rho},                        // 37
    {0.003, 60000, 180, ScaleClass::Rho},                    // 38 0-3 mrho
    {0.03, 6000, 180, ScaleClass::Rho},                      // 39
    {0.3, 600, 180, ScaleClass::Rho},                        // 40 0-300 mrho
};
constexpr unsigned kScaleCount = sizeof(kScales) / sizeof(kScales[0]);
// Scale indexes the table by the code itself, so a new entry must go at the position of its code,
// not just keep the count right.
static_assert(kScaleCount == 41, "one entry per ScaleCode");

const ScaleInfo kNoScale = {0, 0, 0, ScaleClass::None};

// Codes past the table get a scale of class None, for which DbRow returns kNoRow.
const ScaleInfo& Scale(uint8_t code) { return code < kScaleCount ? kScales[code] : kNoScale; }

// x + 0.5 truncated toward zero, as the instrument rounds rows.
double HalfUp(double x) { return std::trunc(x + 0.5); }

double ClampRow(double row) {
    // NaN fails every comparison, so without its own test it would pass through as a row.
    if (std::isnan(row) || row < kNoRow) return kNoRow;
    if (row > kMaxRow) return kMaxRow;
    return row;
}

// Puts a level equal to the reference at range x rowsPerUnit and lower levels below it. With code
// 0, r = -15 and d = -25 the row is (100 + 15 - 25) x 1.8 = 162.
double LevelRow(double d, double r, double s, uint8_t unit, const ScaleInfo& sc) {
    double l;
    switch (unit) {
    case kUnitV: case kUnitW: case kUnitDbm: case kUnitDbmV: case kUnitDbuV:
    case kUnitDbuAm: case kUnitDbuVm: case kUnitVm: case kUnitDbc: case kUnitWm2:
        l = sc.range - r + d;
        break;
    case kUnitDb:
        // For data not in dB the caller has already taken sampleRef out of r; adding s gives the
        // display reference back, because a relative reading is not shifted by the sample's
        // reference.
        l = sc.range - (r + s) + d;
        break;
    default:
        l = d;
        break;
    }
    return HalfUp(l * sc.rowsPerUnit);
}

// The ratio to the reference as a fraction of 180 rows: d = r gives 180. At 10 dB below, amplitude
// units divide by 20 and give 0.316, row 57, while the power units W and W/m2 divide by 10 and
// give 0.1, row 18.
double PercentRow(double d, double r, uint8_t unit, const ScaleInfo& sc) {
    double v;
    switch (unit) {
    case kUnitV: case kUnitDbm: case kUnitDbmV: case kUnitDbuV: case kUnitDbuAm:
    case kUnitDbuVm: case kUnitVm: case kUnitDbc:
        v = std::pow(10.0, (d - r) / 20.0);
        break;
    case kUnitW: case kUnitWm2:
        v = std::pow(10.0, (d - r) / 10.0);
        break;
    case kUnitDb:
        // A dB sample is already a ratio, so r takes no part.
        v = std::pow(10.0, d / 10.0);
        break;
    default:
        v = d;
        break;
    }
    return HalfUp(v * sc.rowsPerUnit);
}

double DbRow(int32_t s, double r, double sRef, uint8_t unit, const ScaleInfo& sc) {
    const double d = s / kCountsPerDb;
    switch (sc.cls) {
    case ScaleClass::Level:
        return LevelRow(d, r, sRef, unit, sc);
    case ScaleClass::Percent:
        return PercentRow(d, r, unit, sc);
    case ScaleClass::Vswr: {
        const double rr = std::pow(10.0, d / 20.0);
        // From full reflection on, 1 - rr is zero or negative and the VSWR formula has no usable
        // result.
        if (rr < 0.0 || rr >= 1.0) return std::trunc(sc.topRow);
        // VSWR 1 lies on row 0, hence the - 1. At d = -20, rr is 0.1 and the VSWR 1.222, which is
        // row 40 on code 6 with its 180 rows per unit.
        return HalfUp(((1.0 + rr) / (1.0 - rr) - 1.0) * sc.rowsPerUnit);
    }
    case ScaleClass::Rho: {
        const double rr = std::pow(10.0, d / 20.0);
        if (rr > 1.0) return sc.topRow;
        if (rr < 0.0) return 0.0;
        // At d = -10 on code 17 this is 0.316 x 180 = 56.9, so row 56, where HalfUp would give 57.
        return std::trunc(rr * sc.rowsPerUnit);  // no half added
    }
    default:
        return kNoRow;
    }
}

}  // namespace

// The data unit picks the path: voltage, time and phase have formulas of their own, everything
// else is taken as dB counts and goes through DbRow. The result is a whole row held in a double,
// limited to -32767 to 32767.
double ConvertDetectorDataToPixel(int32_t s, uint8_t dataUnit, double displayRef, double sampleRef,
                                  uint8_t unit, uint8_t scaleCode, double phasePerDiv) {
    double r = displayRef;
    // Samples are relative to sampleRef, so the display reference is moved to the same origin.
    // Only the dB path uses r.
    if (dataUnit != kUnitDb) r -= sampleRef;
    if (s == DETECTOR_DATA_INVALID) return kNoRow;
    const ScaleInfo& sc = Scale(scaleCode);

    double row;
    if (dataUnit == kUnitV) {
        if (sc.cls != ScaleClass::Volts) return kNoRow;
        row = HalfUp((s + sc.range) / sc.rowsPerUnit);
    } else if (dataUnit == kUnitS) {
        const double t = ConvertDetectorDataToUnit(s, kUnitS, sampleRef, unit, 3);
        // The factor 1e9 turns seconds into the nanoseconds that the delay scales count in.
        row = HalfUp((t - sampleRef) * 1e9 * sc.rowsPerUnit);
    } else if (dataUnit == kUnitDeg) {
        // Eight divisions of phasePerDiv span the 176 rows of the phase scale;
        // without a span there is no row.
        const double h = 8.0 * phasePerDiv;
        if (h == 0.0) return kNoRow;
        // A phase equal to sampleRef lands on row 176 and one lower by h on row 0. With 45 degrees
        // per division h is 360, so -180 degrees against a reference of 0 gives row 88.
        row = HalfUp((h - sampleRef + GenDegreesOfCounts(s)) * (176.0 / h));
    } else {
        row = DbRow(s, r, sampleRef, unit, sc);
    }
    return ClampRow(row);
}

// Unlike ConvertDetectorDataToPixel this neither tests for an invalid sample nor rounds or clamps,
// so the caller gets fractional rows. The reference counts only for kinds 2 and 3, the offset only
// for the VSWR kinds.
double ConvertDetectorDataToPixelOldFuction(int32_t level, int32_t reference, int32_t offset,
                                            int32_t scale, uint8_t kind) {
    // Differences and sums in double: two 32-bit samples may not fit 32 bits.
    const double lr = static_cast<double>(level) - reference;
    switch (kind) {
    case 2:
        return scale * lr / 16777216.0;
    case 3:
        return std::pow(10.0, scale * lr / kCountsPerDecade);
    case 8:
    case 9:
        // Integer division, so an odd scale loses its half: 181 becomes 90. Kinds 8 and 9 then
        // share the formula below.
        scale /= 2;
        [[fallthrough]];
    case 6:
    case 7:
    case 23:
    case 24: {
        const double r = std::pow(10.0, (static_cast<double>(level) + offset) / kCountsPerDecade);
        // Must come before the division below, whose denominator is zero at r = 1. An r of 0.5
        // gives 3 - 1 = 2 times scale.
        if (r >= 1.0) return 180.0;
        return ((1.0 + r) / (1.0 - r) - 1.0) * scale;
    }
    default:
        return kNoRow;
    }
}
