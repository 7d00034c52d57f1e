// Levels between DetectorData samples, units, reference levels and percent.
#include <cmath>

#include "convert_util.h"

namespace {

// Converts signal values between raw integer samples, physical units, reference levels and
// percentages. Level conversions go through dBm: GenUnitOffset supplies the dB distance from dBm
// to the target unit, and a power of ten or a logarithm joins the linear units to the dB scale.
// Samples hold dB relative to a reference, so absolute units need that reference added on the way
// out and subtracted on the way in. Conversions come in opposing pairs, so a changed offset, floor
// or scale has to stay matched in both directions. The functions keep no state. The constant here
// is the offset reported for units that have none.
constexpr double kNoOffset = 1e33;
// Floors that keep logarithms of non-positive linear values finite.
constexpr double kLinearFloor = 1e-10;
// A VSWR of exactly 1 means no reflection and would take the logarithm of zero. This floor gives
// (v - 1) / (v + 1) = 5e-11, about -206 dB.
constexpr double kVswrSampleFloor = 1.0000000001;
// Ten times further from 1 than the sample floor, so a perfect match becomes about -186 dB as a
// reference level.
constexpr double kVswrRefFloor = 1.000000001;
// 1e-15 W is -120 dBm, the lowest level CalcPWRSAbsValue yields before its offset is added.
constexpr double kSensorFloorW = 1e-15;

// Volts samples count millivolts; IRE values are samples / 7.143.
constexpr double kCountsPerIre = 7.143;

// These units follow the amplitude rule of 20 dB per decade; watts take 10 dB per decade and are
// handled apart from them.
inline bool IsVoltsLike(uint8_t u) { return u == kUnitV || u == kUnitVm; }
inline bool IsDbOffsetUnit(uint8_t u) {
    return u == kUnitDbmV || u == kUnitDbuV || u == kUnitDbuAm || u == kUnitDbuVm;
}

}  // namespace

// The result is added to a dBm level to reach the unit's own dB scale. 0 dBm is 0.2236 V across 50
// ohms, and 20 * log10(0.2236) = -13.01; across 75 ohms it is 0.2739 V, hence -11.25. Impedance
// codes 1 and 2 select 75 ohms and any other code 50.
double GenUnitOffset(uint8_t unit, uint8_t impedance) {
    const bool ohm75 = impedance == 1 || impedance == 2;
    switch (unit) {
    case kUnitV:
    case kUnitVm:
    case kUnitWm2:
        return ohm75 ? -11.249387366083 : -13.010299956639813;
    case kUnitW:
        // Used with 10 * log10, unlike the volt offsets: 0 dBm is 0.001 W, which is -30 dB
        // relative to 1 W.
        return -30.0;
    case kUnitDbm:
    case kUnitDb:
    case kUnitDbc:
        return 0.0;
    // The volt offset plus 60 dB, as 1 V is 1000 mV; the microvolt group below adds 120 dB
    // instead.
    case kUnitDbmV:
        return ohm75 ? 48.750612633917 : 46.98970004336019;
    case kUnitDbuV:
    case kUnitDbuAm:
    case kUnitDbuVm:
        return ohm75 ? 108.750612633917 : 106.98970004336019;
    default:
        // A finite number rather than an error, so callers may fetch the offset before they look
        // at the unit, provided they use it only in branches whose unit has one.
        return kNoOffset;
    }
}

// The sample's own unit decides first: volt, time and angle samples are scaled directly and ignore
// the reference. Anything else is taken as dB counts.
double ConvertDetectorDataToUnit(int32_t s, uint8_t dataUnit, double ref, uint8_t unit,
                                 uint8_t impedance) {
    if (s == DETECTOR_DATA_INVALID) return GEN_NO_VALUE;
    if (dataUnit == kUnitV) {
        if (unit == kUnitIre) return s / kCountsPerIre;
        if (unit == kUnitV) return s * 0.001;
        return GEN_NO_VALUE;
    }
    // Full scale, 2147483647 counts, is 0.001 s. The requested unit is not consulted here or for
    // degrees.
    if (dataUnit == kUnitS) return s / 1000.0 / 2147483647.0;
    if (dataUnit == kUnitDeg) return GenDegreesOfCounts(s);

    const double d = s / kCountsPerDb;
    // d is relative and level is absolute. With d = -10 and ref = 10 the level is 0 dBm, or 0.2236
    // V at 50 ohms. The dB, VSWR and rho cases use d alone, because a ratio does not depend on the
    // reference.
    const double level = d + ref;
    const double off = GenUnitOffset(unit, impedance);
    switch (unit) {
    case kUnitV:
    case kUnitVm:
        return std::pow(10.0, (level + off) / 20.0);
    case kUnitW:
        return std::pow(10.0, (level + off) / 10.0);
    case kUnitDbm:
    case kUnitDbmV:
    case kUnitDbuV:
    case kUnitDbuAm:
    case kUnitDbuVm:
    case kUnitDbc:
        return level + off;
    case kUnitDb:
        return d + off;
    case kUnitVswr: {
        // d is read as a return loss: -20 dB gives r = 0.1 and a VSWR of 1.1 / 0.9 = 1.22. At 0 dB
        // or above the denominator would be zero or negative, so no value is returned.
        const double r = std::pow(10.0, d / 20.0);
        if (r < 0.0 || r >= 1.0) return GEN_NO_VALUE;
        return (1.0 + r) / (1.0 - r);
    }
    case kUnitRho: {
        const double r = std::pow(10.0, d / 20.0);
        if (r < 0.0) return 0.0;
        if (r > 1.0) return 1.0;
        return r;
    }
    case kUnitWm2: {
        // The offset gives a field strength first; its square over the free-space impedance is the
        // power density.
        const double v = std::pow(10.0, (level + off) / 20.0);
        return v * v / kFreeSpaceOhm;
    }
    default:
        return 0.0;
    }
}

// The inverse of ConvertDetectorDataToUnit. For volt samples, each unit other than IRE is read as
// volts.
int32_t ConvertUnitToDetectorData(double value, uint8_t dataUnit, double ref, uint8_t unit,
                                  uint8_t impedance) {
    if (value == GEN_NO_VALUE) return DETECTOR_DATA_INVALID;
    if (dataUnit == kUnitV)
        return GenSampleFromDouble(unit == kUnitIre ? value * kCountsPerIre : value / 0.001);
    if (dataUnit == kUnitS) return GenSampleFromDouble(value * 2147483647.0 * 1000.0);

    const double off = GenUnitOffset(unit, impedance);
    double x;
    switch (unit) {
    case kUnitV:
    case kUnitVm:
        // Values without a logarithm end as sample 0 here, as they do for W and W/m2, while VSWR
        // and rho substitute a floor and carry on.
        if (value <= 0.0) return 0;
        x = 20.0 * std::log10(value) - off - ref;
        break;
    case kUnitW:
        if (value <= 0.0) return 0;
        x = 10.0 * std::log10(value) - off - ref;
        break;
    case kUnitS:
        x = value * 1000.0 * 2147483647.0 + 0.5;
        break;
    case kUnitDeg:
        x = value / kDegreesPerCount;
        break;
    case kUnitDbm:
    case kUnitDbmV:
    case kUnitDbuV:
    case kUnitDbuAm:
    case kUnitDbuVm:
    case kUnitDbc:
        x = value - off - ref;
        break;
    case kUnitDb:
        x = value - off;
        break;
    case kUnitVswr: {
        const double v = value <= 1.0 ? kVswrSampleFloor : value;
        x = 20.0 * std::log10((v - 1.0) / (v + 1.0));
        break;
    }
    case kUnitRho: {
        // The reference is not subtracted: rho is a ratio.
        const double v = value <= 0.0 ? kLinearFloor : value;
        x = 20.0 * std::log10(v);
        break;
    }
    case kUnitWm2:
        if (value <= 0.0) return 0;
        x = 20.0 * std::log10(std::sqrt(kFreeSpaceOhm * value)) - off - ref;
        break;
    default:
        x = value;
        break;
    }
    if (x == GEN_NO_VALUE) return DETECTOR_DATA_INVALID;
    // For these two units x is already in counts; for the rest it is in dB and still needs the
    // scale.
    if (unit == kUnitS || unit == kUnitDeg) return GenSampleFromDouble(x);
    return GenSampleFromDouble(x * kCountsPerDb);
}

double ConvertToUnit(double value, uint8_t fromUnit, uint8_t fromImpedance, double oldRef,
                     uint8_t toUnit, uint8_t toImpedance, double newRef) {
    double level;
    if (IsVoltsLike(fromUnit))
        level = 20.0 * std::log10(value) - GenUnitOffset(fromUnit, fromImpedance);
    else if (fromUnit == kUnitW)
        level = 10.0 * std::log10(value) + 30.0;
    else if (fromUnit == kUnitDbm || fromUnit == kUnitDb || fromUnit == kUnitVswr)
        level = value;
    else if (IsDbOffsetUnit(fromUnit))
        level = value - GenUnitOffset(fromUnit, fromImpedance);
    else
        level = 0.0;

    // Keeps the distance to the reference while the reference moves: -30 measured against -20
    // becomes -10 against 0.
    const double x = level - oldRef + newRef;
    const double off = GenUnitOffset(toUnit, toImpedance);
    if (IsVoltsLike(toUnit)) return std::pow(10.0, (x + off) / 20.0);
    if (toUnit == kUnitW) return std::pow(10.0, (x - 30.0) / 10.0);
    if (IsDbOffsetUnit(toUnit)) return x + off;
    if (toUnit == kUnitWm2) {
        const double v = std::pow(10.0, (x + off) / 20.0);
        return v * v / kFreeSpaceOhm;
    }
    return x;
}

double ConvertRefLevelUnitToUnit(double value, uint8_t fromUnit, uint8_t fromImpedance,
                                 uint8_t toUnit, uint8_t toImpedance) {
    // The same unit with another impedance still has to be converted: 0.2236 V at 50 ohms is 0 dBm
    // and comes back as 0.2739 V at 75 ohms. An exact match returns early, so it picks up no
    // rounding error.
    if (value == GEN_NO_VALUE || (fromUnit == toUnit && fromImpedance == toImpedance))
        return value;

    // Non-positive linear levels take the intermediate 1e-10 dBm (not the
    // logarithm of 1e-10): stored reference levels depend on this.
    const double offFrom = GenUnitOffset(fromUnit, fromImpedance);
    double x;
    if (IsVoltsLike(fromUnit)) {
        x = value > 0.0 ? 20.0 * std::log10(value) - offFrom : kLinearFloor;
    } else if (fromUnit == kUnitW) {
        x = value > 0.0 ? 10.0 * std::log10(value) - offFrom : kLinearFloor;
    } else if (fromUnit == kUnitWm2) {
        x = value > 0.0 ? 20.0 * std::log10(std::sqrt(kFreeSpaceOhm * value)) - offFrom
                        : kLinearFloor;
    } else if (IsDbOffsetUnit(fromUnit)) {
        x = value - offFrom;
    } else if (fromUnit == kUnitVswr) {
        const double v = value <= 1.0 ? kVswrRefFloor : value;
        x = 20.0 * std::log10((v - 1.0) / (v + 1.0));
    } else if (fromUnit == kUnitRho) {
        const double v = value <= 0.0 ? kLinearFloor : value;
        x = 20.0 * std::log10(v);
    } else {
        x = value;
    }

    const double offTo = GenUnitOffset(toUnit, toImpedance);
    if (IsVoltsLike(toUnit)) return std::pow(10.0, (x + offTo) / 20.0);
    if (toUnit == kUnitW) return std::pow(10.0, (x + offTo) / 10.0);
    if (IsDbOffsetUnit(toUnit)) return x + offTo;
    if (toUnit == kUnitVswr) {
        // A return loss of 0 dB or more has no VSWR.
        const double r = std::pow(10.0, x / 20.0);
        if (r >= 1.0) return GEN_NO_VALUE;
        return (1.0 + r) / (1.0 - r);
    }
    if (toUnit == kUnitRho) {
        const double r = std::pow(10.0, x / 20.0);
        if (r < 0.0) return 0.0;
        // A positive return loss would mean more reflected than sent, so rho stops at 1.
        if (r > 1.0) return 1.0;
        return r;
    }
    if (toUnit == kUnitWm2) {
        const double v = std::pow(10.0, (x + offTo) / 20.0);
        return v * v / kFreeSpaceOhm;
    }
    return x;
}

double RoundRefLevel(double level, uint8_t unit) {
    switch (unit) {
    case kUnitDbm:
    case kUnitDbmV:
    case kUnitDbuV:
    case kUnitDb:
    case kUnitVswr:
    case kUnitDbuAm:
    case kUnitDbuVm:
    case kUnitRho:
        return std::ceil(level);
    case kUnitV:
    case kUnitW:
    case kUnitVm:
    case kUnitWm2:
        // Positive linear levels are kept as they are: the callers store the
        // result as the curve's reference and expect it close to the input.
        return level <= 0.0 ? kLinearFloor : level;
    default:
        return level;
    }
}

// The base counts as 100 percent. Units in absolute dB use the amplitude rule, so 6.02 dB below
// the base is 50 percent.
double ConvertUnitToPercentage(double value, double base, uint8_t unit) {
    switch (unit) {
    case kUnitV:
    case kUnitW:
    case kUnitVm:
    case kUnitWm2:
        return value / (base / 100.0);
    case kUnitDbm:
    case kUnitDbmV:
    case kUnitDbuV:
    case kUnitDbuAm:
    case kUnitDbuVm:
        return 100.0 * std::pow(10.0, (value - base) / 20.0);
    case kUnitDb:
        // A dB value is already relative, so the base is ignored, and the power rule applies:
        // -3.01 dB is 50 percent.
        return 100.0 * std::pow(10.0, value / 10.0);
    default:
        return 0.0;
    }
}

double ConvertPercentageToUnit(double percent, double base, uint8_t unit) {
    switch (unit) {
    case kUnitV:
    case kUnitW:
    case kUnitVm:
    case kUnitWm2:
        return percent * base / 100.0;
    case kUnitDbm:
    case kUnitDbmV:
    case kUnitDbuV:
    case kUnitDbuAm:
    case kUnitDbuVm:
        // Zero percent has no logarithm; -1000 dB stands in for it as a finite, extremely low
        // level.
        if (percent <= 0.0) return -1000.0;
        return 20.0 * std::log10(percent / 100.0) + base;
    case kUnitDb:
        if (percent <= 0.0) return -1000.0;
        return 10.0 * std::log10(percent / 100.0);
    default:
        return GEN_NO_VALUE;
    }
}

double ConvertDetectorDataToPercentage(int32_t s, double base, double ref, uint8_t unit,
                                       uint8_t impedance) {
    // The dBm argument only steers the call past the volt, time and angle branches, so the sample
    // is read as dB counts. For dB the counts are scaled here and the reference plays no part.
    const double v = unit == kUnitDb ? s / kCountsPerDb
                                     : ConvertDetectorDataToUnit(s, kUnitDbm, ref, unit, impedance);
    return ConvertUnitToPercentage(v, base, unit);
}

int32_t ConvertPercentageToDetectorData(double percent, double base, double ref, uint8_t unit,
                                        uint8_t impedance) {
    const double v = ConvertPercentageToUnit(percent, base, unit);
    if (unit == kUnitDb) return GenSampleFromDouble(v * kCountsPerDb);
    return ConvertUnitToDetectorData(v, kUnitDb, ref, unit, impedance);
}

// Watts are scaled and keep their sign. The dB forms take the magnitude, so a slightly negative
// reading still gives a level: 0.001 W with a 10 dB offset is 10 dBm.
double CalcPWRSAbsValue(double watts, double offsetDb, double referenceDb, uint8_t unit) {
    if (unit == kUnitW) return watts * std::pow(10.0, offsetDb / 10.0);
    const double dbm = 10.0 * std::log10(std::fmax(std::fabs(watts), kSensorFloorW)) + 30.0 + offsetDb;
    return unit == kUnitDb ? dbm - referenceDb : dbm;
}

// Undoes CalcPWRSAbsValue in reverse order, reference first and then offset: 10 dBm with a 10 dB
// offset returns 0.001 W. From the dB forms the result is positive, as the sign was dropped on the
// way there.
double CalcPWRSAbsValueDob(double reading, double offsetDb, double referenceDb, uint8_t unit) {
    if (unit == kUnitW) return reading / std::pow(10.0, offsetDb / 10.0);
    const double dbm = unit == kUnitDb ? reading + referenceDb : reading;
    return std::pow(10.0, (dbm - offsetDb - 30.0) / 10.0);
}
