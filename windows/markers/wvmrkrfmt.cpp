/*
 * Turns one Smith chart reading, a magnitude level and a phase level, into a pair of numbers and
 * then into text. WvMrkrVecValues computes the pair for a format and WvFmtByFormat writes it, so
 * both must be given the same format code. The formatters return the value text and hand the unit
 * back separately through their last parameter. The small functions at the end derive inductance
 * or capacitance from a reactance and translate the trace-math codes to and from their names.
 */
#include "windows/markers/wvmrkrfmt.h"

#include <algorithm>
#include <cmath>

#include "frame/captions.h"
#include "frame/format.h"
#include "orvgen.h"

namespace {

constexpr double kLvlPerDb = 58054.90123374351;
// Twenty times kLvlPerDb, as 20 dB is a factor of ten in amplitude.
constexpr double kLvlPerDecade = 1161098.02467487;
constexpr double kPi = 3.14159265358979323846;
constexpr uint8_t kUnitDegree = 11;

std::string Fixed(double v, int16_t r) {
    std::string unit;
    return StrValText(v, r, 0, "", unit);
}

// Callers print the magnitude after this sign, so a minus never appears twice. Zero takes the
// minus form.
std::string Sign(double im) { return im > 0 ? "+ j" : "- j"; }

// Three significant digits from 1 on, two decimals below.
int16_t ResOf(double v) {
    const double a = std::fabs(v);
    // The result is the power of ten of the last digit shown: 4.73 gives -2, 47.3 gives -1 and 473
    // gives 0.
    return a >= 1 ? int16_t(std::max(-2.0, std::floor(std::log10(a))) - 2) : int16_t(-2);
}

// Impedance-like pair; scale: values below 1 in magnitude are shown in
// thousandths with "m" before the unit.
std::string Pair(double a, double b, const std::string& unitText, bool scale, std::string& unit) {
    // If either part exceeds 999, a fixed text replaces both numbers.
    if (std::fabs(a) > 999 || std::fabs(b) > 999) {
        unit = unitText;
        return LangStr(17084);
    }
    unit = unitText;
    // Both parts must be below 1, since they share one unit: 0.02 and -0.5 become 20 and -500 with
    // the prefixed unit, but 0.02 and 5 stay as they are.
    if (scale && std::fabs(a) < 1 && std::fabs(b) < 1) {
        a *= 1000;
        b *= 1000;
        unit = LangStr(16707) + unitText;
    }
    const int16_t ra = a >= 1 ? int16_t(std::floor(std::log10(a)) - 2) : int16_t(-2);
    return Fixed(a, ra) + " " + Sign(b) + Fixed(std::fabs(b), ResOf(b));
}

// Level 0 gives 1 and a level of -kLvlPerDecade, or -20 dB, gives 0.1. Positive levels are held at
// 1.
double Reflection(int32_t m) { return std::min(1.0, std::pow(10.0, m / kLvlPerDecade)); }

double PhaseDeg(int32_t p) {
    const double raw = ConvertDetectorDataToUnit(p, kUnitDegree, 0, kUnitDegree, 0);
    double out = raw;
    PhaseDegreeWrap(&raw, &out);
    return out;
}

}  // namespace

void WvMrkrVecValues(double refOffset, uint8_t, uint8_t format, double z0, int32_t m, int32_t p,
                     double (&out)[12]) {
    std::fill(std::begin(out), std::end(out), 0.0);
    // R and X are filled for each format, not only for impedance, which simply copies them into
    // the pair below.
    ConvertDetectorDataToImpedance(m, 0, p, &out[2], &out[3], &z0);
    const double one = 1;
    switch (format) {
    case kWvFmtMagDb:
        out[0] = m / kLvlPerDb + refOffset;
        out[1] = PhaseDeg(p);
        break;
    case kWvFmtMagPct:
        out[0] = 100 * Reflection(m);
        out[1] = PhaseDeg(p);
        break;
    case kWvFmtRho: {
        // Polar to rectangular, with the phase turned into radians: magnitude 0.5 at 90 degrees
        // gives about 0 and 0.5.
        const double r = Reflection(m), ph = PhaseDeg(p) * 2 * kPi / 360;
        out[0] = r * std::cos(ph);
        out[1] = r * std::sin(ph);
        break;
    }
    case kWvFmtImpedance: out[0] = out[2], out[1] = out[3]; break;
    case kWvFmtAdmittance:
        // With a z0 of 0 the pair stays at the zeros set above.
        if (z0 != 0) ConvertDetectorDataToAdmittance(m, 0, p, &out[0], &out[1], &z0);
        break;
    // A reference of 1 instead of z0 makes the result normalized.
    case kWvFmtNormZ: ConvertDetectorDataToImpedance(m, 0, p, &out[0], &out[1], &one); break;
    case kWvFmtNormY: ConvertDetectorDataToAdmittance(m, 0, p, &out[0], &out[1], &one); break;
    default: break;
    }
}

std::string WvFmtMagDbPhase(double a, double b, std::string& unit) {
    unit = LangStr(16731);
    return Fixed(a, -1) + " " + LangStr(16744) + "  " + Fixed(b, -1);
}

std::string WvFmtMagPctPhase(double a, double b, std::string& unit) {
    unit = LangStr(16731);
    // The percentage is shown only strictly between -999.9 and 999.9; otherwise a fixed text takes
    // its place and the phase still follows.
    const std::string mag = a > -999.9 && a < 999.9 ? Fixed(a, -1) : LangStr(17024);
    return mag + " " + LangStr(16741) + " " + Fixed(b, -1);
}

std::string WvFmtRho(double re, double im, std::string& unit) {
    unit = LangStr(16777);
    return Fixed(re, -2) + " " + Sign(im) + Fixed(std::fabs(im), -2);
}

std::string WvFmtImpedance(double r, double x, std::string& unit) { return Pair(r, x, LangStr(16736), true, unit); }
std::string WvFmtAdmittance(double g, double b, std::string& unit) { return Pair(g, b, LangStr(16790), true, unit); }
// Normalized values have no unit to prefix, so they are not scaled: 0.5 is shown with two decimals
// rather than as 500.
std::string WvFmtNormImpedance(double r, double x, std::string& unit) { return Pair(r, x, " ", false, unit); }
std::string WvFmtNormAdmittance(double g, double b, std::string& unit) { return Pair(g, b, " ", false, unit); }

std::string WvFmtByFormat(uint8_t format, double a, double b, std::string& unit) {
    switch (format) {
    case kWvFmtMagDb: return WvFmtMagDbPhase(a, b, unit);
    case kWvFmtMagPct: return WvFmtMagPctPhase(a, b, unit);
    case kWvFmtRho: return WvFmtRho(a, b, unit);
    case kWvFmtAdmittance: return WvFmtAdmittance(a, b, unit);
    case kWvFmtNormZ: return WvFmtNormImpedance(a, b, unit);
    case kWvFmtNormY: return WvFmtNormAdmittance(a, b, unit);
    default: return WvFmtImpedance(a, b, unit);
    }
}

// L = X / (2 pi f), so 50 ohm at 1 MHz gives about 7.96 uH. f must not be 0.
double WvIndFromX(double f, double x) { return x / (2 * kPi * f); }
// A capacitive reactance is negative, and the minus makes C positive: -50 ohm at 1 MHz gives about
// 3.18 nF. Neither f nor x may be 0.
double WvCapFromX(double f, double x) { return -1 / (2 * kPi * f * x); }

std::string WvTraceMathText(int16_t code) {
    // The text numbers run against the codes: 2 is 17218 and 3 is 17217. WvTraceMathFromText must
    // mirror this.
    return LangStr(code == 2 ? 17218 : code == 3 ? 17217 : 17216);
}

int16_t WvTraceMathFromText(const std::string& text) {
    if (text == LangStr(17217)) return 3;
    if (text == LangStr(17218)) return 2;
    // Unknown text also counts as code 1, just as unknown codes get the name of code 1 above.
    return 1;
}
