// Marker and delta-marker readings as the instrument prints them, and the
// impedance or admittance of a reflection for Smith-chart markers.
#include <cmath>

#include "convert_util.h"

namespace {

// The answer of every reading function when a needed sample is invalid or the mode does not apply.
constexpr double kNone = GEN_NO_VALUE;
constexpr double kRadPerDegree = 0.017453292519943295;
// Both parts of a reflection whose denominator vanishes.
constexpr double kInfiniteOhm = 1e16;

enum class MarkClass { None, Level, Percent, Vswr, Rho, Delay };

// Groups the same scale codes as the kScales table of display.cpp, so a code added there needs its
// class here too. The volts and phase codes fall to None, as those data units never come through
// this function.
MarkClass MarkerClass(uint8_t code) {
    switch (code) {
    case 0: case 1: case 2: case 7: case 22: case 33: case 34:
        return MarkClass::Level;
    case 3:
        return MarkClass::Percent;
    case 5: case 6: case 8: case 9: case 23: case 24:
        return MarkClass::Vswr;
    default:
        break;
    }
    if ((code >= 14 && code <= 21) || (code >= 35 && code <= 40)) return MarkClass::Rho;
    if (code >= 26 && code <= 32) return MarkClass::Delay;
    return MarkClass::None;
}

inline bool Valid(int32_t s) { return s != DETECTOR_DATA_INVALID; }

// The settings of one call, kept together so that the reading functions pass only samples and
// modes. None of the conversions checks for the invalid sample; callers test with Valid first.
struct Reader {
    uint8_t dataUnit;
    double base;
    double ref;
    uint8_t unit;
    uint8_t impedance;
    uint8_t wrap;

    double Conv(int32_t x) const { return ConvertDetectorDataToUnit(x, dataUnit, ref, unit, impedance); }
    double Conv(int32_t x, uint8_t u) const { return ConvertDetectorDataToUnit(x, dataUnit, ref, u, impedance); }
    // Uses seconds for both data and result, whatever units the reader holds.
    double Time(int32_t x) const { return ConvertDetectorDataToUnit(x, kUnitS, ref, kUnitS, impedance); }
    double Deg(int32_t x) const {
        double g = GenDegreesOfCounts(x);
        // Wrapping in place works because PhaseDegreeWrap copies its input before it writes; 270
        // degrees becomes -90.
        if (wrap != 0) PhaseDegreeWrap(&g, &g);
        return g;
    }
    double Pct(int32_t x) const { return ConvertUnitToPercentage(x / kCountsPerDb, base, kUnitDb); }

    // The relative-dB reading of one position in the scale's class.
    double Relative(MarkClass cls, int32_t x) const {
        switch (cls) {
        case MarkClass::Level: return Conv(x, kUnitDb);
        case MarkClass::Percent: return Pct(x);
        case MarkClass::Vswr: return Conv(x, kUnitVswr);
        case MarkClass::Rho: return Conv(x, kUnitRho);
        case MarkClass::Delay: return Time(x);
        default: return kNone;
        }
    }
};

// Mode 0 reads a alone; any other mode is a difference and needs both samples. The sign depends on
// the unit: with x1 = 5, x2 = 3 and base 10, percent gives (5 - 3) x 100 / 10 = 20, other units
// give 3 - 5 = -2.
double VoltsReading(const Reader& rd, uint8_t mode, int32_t a, int32_t d) {
    if (mode == 0) return Valid(a) ? rd.Conv(a) : kNone;
    if (!Valid(a) || !Valid(d)) return kNone;
    const double x1 = rd.Conv(a), x2 = rd.Conv(d);
    return rd.unit == kUnitPercent ? (x1 - x2) * 100.0 / rd.base : x2 - x1;
}

double TimeReading(const Reader& rd, uint8_t mode, int32_t a, int32_t d) {
    if (mode == 0) return Valid(a) ? rd.Conv(a) : kNone;
    if (mode == 4 && Valid(a) && Valid(d)) return rd.Conv(d) - rd.Conv(a);
    return kNone;
}

// The phases are c and f; a and d only have to be valid. Each phase is wrapped before the
// subtraction and the difference is not wrapped again, so 170 and -170 degrees read as -340.
double PhaseReading(const Reader& rd, uint8_t mode, int32_t a, int32_t c, int32_t d, int32_t f) {
    if (mode == 0) return Valid(c) ? rd.Deg(c) : kNone;
    // Both phases must be valid too: an invalid phase would read as a
    // difference of tens of thousands of degrees.
    if (mode == 4 && Valid(d) && Valid(a) && Valid(c) && Valid(f)) return rd.Deg(f) - rd.Deg(c);
    return kNone;
}

// The scale's class decides the quantity, since the unit is plain dB here. Mode 4 converts both
// positions before subtracting, so on a VSWR scale the result is a difference of two VSWR values,
// not the VSWR of a dB difference.
double RelativeReading(const Reader& rd, uint8_t mode, uint8_t scaleCode, int32_t a, int32_t d) {
    const MarkClass cls = MarkerClass(scaleCode);
    if (cls == MarkClass::None) return kNone;
    switch (mode) {
    case 0:
        return Valid(a) ? rd.Relative(cls, a) : kNone;
    case 3:
        // Modes 3 and 6 read a single position, a or d, and have no reading on delay scales.
        return Valid(a) && cls != MarkClass::Delay ? rd.Relative(cls, a) : kNone;
    case 4:
        return Valid(a) && Valid(d) ? rd.Relative(cls, d) - rd.Relative(cls, a) : kNone;
    case 6:
        return Valid(d) && cls != MarkClass::Delay ? rd.Relative(cls, d) : kNone;
    default:
        return kNone;
    }
}

// Modes 0, 2 and 7 read a and mode 1 reads b; modes 4 and 5 are differences, taken after
// conversion to the unit.
double LevelReading(const Reader& rd, uint8_t mode, int32_t a, int32_t b, int32_t d, int32_t e) {
    switch (mode) {
    case 0: case 2: case 7:
        return Valid(a) ? rd.Conv(a) : kNone;
    case 1:
        return Valid(b) ? rd.Conv(b) : kNone;
    case 4:
        return Valid(a) && Valid(d) ? rd.Conv(d) - rd.Conv(a) : kNone;
    case 5:
        // For these linear units the starting point is b; for the others it is a, while e is the
        // end point in both cases.
        if (rd.unit == kUnitV || rd.unit == kUnitW || rd.unit == kUnitVm)
            return Valid(b) && Valid(e) ? rd.Conv(e) - rd.Conv(b) : kNone;
        return Valid(a) && Valid(e) ? rd.Conv(e) - rd.Conv(a) : kNone;
    default:
        return kNone;
    }
}

// Reflection coefficient of a magnitude (dB counts, at most 1) and a phase.
struct Gamma {
    double re;
    double im;
};

// Magnitude counts are logarithmic: 0 gives r = 1 and one kCountsPerDecade below gives 0.1.
Gamma GammaOf(int32_t magnitude, int32_t phase) {
    const double theta = GenDegreesOfCounts(phase) * kRadPerDegree;
    double r = std::pow(10.0, magnitude / kCountsPerDecade);
    // Keeps 1 - r x r from going below zero by more than rounding, so a level slightly above 0 dB
    // does not turn into a negative resistance or conductance.
    if (r > 1.0) r = 1.0;
    return {r * std::cos(theta), r * std::sin(theta)};
}

}  // namespace

// The data unit is tested before the display unit, so voltage, time and phase data never reach the
// relative or level readings even when unit is dB.
double ConvertDetectorDataToMarkerReading(uint8_t mode, int32_t a, int32_t b, int32_t c, int32_t d,
                                          int32_t e, int32_t f, uint8_t dataUnit, double base,
                                          double ref, uint8_t unit, uint8_t scaleCode,
                                          uint8_t impedance, double* out1, double* out2,
                                          uint8_t wrap) {
    const Reader rd{dataUnit, base, ref, unit, impedance, wrap};
    double reading;
    if (dataUnit == kUnitV)
        reading = VoltsReading(rd, mode, a, d);
    else if (dataUnit == kUnitS)
        reading = TimeReading(rd, mode, a, d);
    else if (dataUnit == kUnitDeg)
        reading = PhaseReading(rd, mode, a, c, d, f);
    else if (unit == kUnitDb)
        reading = RelativeReading(rd, mode, scaleCode, a, d);
    else
        reading = LevelReading(rd, mode, a, b, d, e);

    // Both outputs are cleared together; if either pointer is null, the other is left unwritten.
    if (out1 && out2) {
        *out1 = kNone;
        *out2 = kNone;
    }
    return reading;
}

// Computes z0 x (1 + gamma) / (1 - gamma), with den the squared length of 1 - gamma. A gamma of
// 0.5 at 0 degrees on 50 ohm gives 50 x 0.75 / 0.25 = 150 ohm and no reactance. With flag 1 or a
// null pointer the outputs stay untouched.
void ConvertDetectorDataToImpedance(int32_t magnitude, uint8_t flag, int32_t phase, double* r,
                                    double* x, const double* z0) {
    if (flag == 1 || !r || !x || !z0) return;
    const Gamma g = GammaOf(magnitude, phase);
    const double den = (1.0 - g.re) * (1.0 - g.re) + g.im * g.im;
    // Reached by an open circuit: magnitude 0 and phase 0 make gamma exactly 1.
    if (den == 0.0) {
        *r = *x = kInfiniteOhm;
        return;
    }
    *r = *z0 * (1.0 - g.re * g.re - g.im * g.im) / den;
    *x = 2.0 * g.im / den * *z0;
}

void ConvertDetectorDataToAdmittance(int32_t magnitude, uint8_t flag, int32_t phase, double* g,
                                     double* b, const double* z0) {
    if (flag == 1 || !g || !b || !z0) return;
    const Gamma gm = GammaOf(magnitude, phase);
    const double den = (1.0 + gm.re) * (1.0 + gm.re) + gm.im * gm.im;
    // A reference impedance of zero is caught here as well, because this function divides by it.
    if (den == 0.0 || *z0 == 0.0) {
        *g = *b = kInfiniteOhm;
        return;
    }
    *g = (1.0 / *z0) * (1.0 - gm.re * gm.re - gm.im * gm.im) / den;
    *b = (1.0 / *z0) * (-2.0 * gm.im) / den;
}
