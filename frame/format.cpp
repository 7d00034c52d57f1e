/*
 * Turns doubles into display text in two layers. The lower one takes 15 significant decimal digits
 * from a value and rounds, pads and trims them as strings, so that StrFormatNum shows no binary
 * noise. The upper one picks resolution, prefix and unit text by comparing the unit with language
 * library entries, scales the value and builds a pattern for the lower layer. The level,
 * measurement and per-unit texts end in StrValText, StrValTextTrim or StrValTextAuto, which return
 * the number and write the prefixed unit through outUnit. Separators and unit texts are looked up
 * during the call, so nothing is cached between calls.
 */
#include "frame/format.h"

#include "frame/parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "frame/captions.h"
#include "frame/gnl.h"
#include "frame/settings.h"

namespace {

constexpr int32_t kIdNoValue = 17024;  // "--.-"
constexpr int32_t kIdTimeSecs = 16721, kIdHz = 16722, kIdV = 16723, kIdDbm = 16724;
constexpr int32_t kIdDegree = 16731, kIdW = 16739, kIdPercent = 16741, kIdDb = 16744;
constexpr int32_t kIdMetre = 16748, kIdFarad = 16749, kIdMinutes = 16754, kIdHours = 16755;
constexpr int32_t kIdDays = 16756, kIdWeeks = 16757, kIdDbmv = 16761, kIdDbuv = 16762;
constexpr int32_t kIdVswr = 16763, kIdSecs = 16764, kIdDbuam = 16768, kIdDbuvm = 16769;
constexpr int32_t kIdFeet = 16770, kIdVm = 16773, kIdIre = 16775, kIdDbc = 16776;
constexpr int32_t kIdRho = 16777, kIdWm2 = 16778, kIdHenry = 16791;

// Units shown without a prefix by the fixed-resolution formatters; "" is
// tested apart.
constexpr int32_t kFixedPrefixUnits[] = {16724, 16725, 16726, 16727, 16728, 16729,
                                         16731, 16732, 16733, 16741, 16744, 16746,
                                         16752, 16753, 16761, 16762, 16763};
// Only StrValTextAuto keeps these free of a prefix as well; StrValText and StrValTextTrim apply
// the exponent they are given.
constexpr int32_t kAutoPrefixExtra[] = {16769, 16768, 16775};

// 99999 hours: longer durations are not shown.
constexpr double kMaxDurationSecs = 359996400.0;
// The marker table draws this pair as a root sign.
const std::string kRootSign = std::string(1, char(251)) + "|";

// Exact comparison, blanks included, while the two set tests below trim the unit first. A unit
// with a stray blank can be kept free of a prefix there and still match none of the per-unit
// branches.
bool Is(const std::string& unit, int32_t id) { return unit == LangStr(id); }
bool IsAny(const std::string& unit, std::initializer_list<int32_t> ids) {
    for (int32_t id : ids)
        if (Is(unit, id)) return true;
    return false;
}

bool InFixedPrefixSet(const std::string& unit) {
    const std::string u = StrTrimBlanks(unit);
    for (int32_t id : kFixedPrefixUnits)
        if (Is(u, id)) return true;
    // An empty or blank unit counts as a member, so a bare number is neither scaled nor given a
    // prefix.
    return u.empty();
}

bool InAutoPrefixSet(const std::string& unit) {
    const std::string u = StrTrimBlanks(unit);
    for (int32_t id : kFixedPrefixUnits)
        if (Is(u, id)) return true;
    for (int32_t id : kAutoPrefixExtra)
        if (Is(u, id)) return true;
    return u.empty();
}

double Pow10(int n) {
    // Repeated multiplication is exact up to 10^22, the last power of ten a double holds exactly.
    // The sign of n is dropped; ScaleByPrefix chooses between dividing and multiplying.
    double p = 1;
    for (int i = 0; i < (n < 0 ? -n : n); ++i) p *= 10;
    return p;
}

// value / 10^o, exact powers of ten on both sides.
double ScaleByPrefix(double value, int o) {
    if (o > 0) return value / Pow10(o);
    // Multiplies by 10^-o instead of dividing by 10^o, because negative powers of ten have no
    // exact double: 0.0047 with o = -3 becomes 0.0047 * 1000 = 4.7.
    if (o < 0) return value * Pow10(-o);
    return value;
}

// Exponents read from a text can be of any size: their arithmetic saturates,
// and a result beyond the 16-bit range is given as its nearest end, so a
// huge exponent keeps its sign.
int64_t SaturatedSum(int64_t a, int64_t b) {
    constexpr int64_t hi = std::numeric_limits<int64_t>::max(), lo = std::numeric_limits<int64_t>::min();
    // The limit is tested before the addition because signed overflow is undefined; hi - b cannot
    // overflow while b is positive.
    if (b > 0 && a > hi - b) return hi;
    if (b < 0 && a < lo - b) return lo;
    return a + b;
}

int16_t Saturated16(int64_t v) {
    constexpr int64_t hi = std::numeric_limits<int16_t>::max(), lo = std::numeric_limits<int16_t>::min();
    // Clamping has to come before the cast: 40000 cast directly would wrap to -25536 and lose its
    // sign.
    return int16_t(std::clamp(v, lo, hi));
}

// ---- decimal digits of a double ------------------------------------------

// The 15 significant digits of |value| and the decimal exponent of the
// first: |value| ~ 0.D x 10^(exp + 1). Zero gives "0" and 0.
struct Digits {
    std::string d;
    int exp = 0;
};

Digits SignificantDigits(double value) {
    Digits r;
    const double a = std::fabs(value);
    // Zero and non-finite values share this answer; StrFormatNum and StrGeneralNum turn non-finite
    // ones away before they get here.
    if (a == 0 || !std::isfinite(a)) {
        r.d = "0";
        return r;
    }
    char buf[64];
    // Precision 14 gives one digit before the point and 14 after it. 1.005, stored slightly below
    // that value, reads 1.00500000000000e+00 here, so its 5 still rounds up later. A carry such as
    // 9.99... to 10 is already counted in the exponent.
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);
    const size_t e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') r.d += s[i];
    r.exp = std::atoi(s.c_str() + e + 1);
    return r;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    // Runs from the last digit and carries through nines: "199" becomes "200". All nines make the
    // string one digit longer, "999" to "1000", which callers with a fixed digit count must
    // handle.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool AllZero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// |value| x 10^decimals rounded half away from zero on its 15 significant
// digits, as a digit string.
std::string ScaledRounded(double value, int decimals) {
    const Digits g = SignificantDigits(value);
    // For 1.005 with 2 decimals exp is 0, so n = 3: "100" stays, the next digit is 5, and the
    // result "101" stands for 1.01. A carry that lengthens the string needs no care, since the
    // caller counts the decimals from the right.
    const int n = g.exp + 1 + decimals;  // digits that stay
    const int len = static_cast<int>(g.d.size());
    if (n < 0) return "0";
    // The first significant digit lies just after the last place kept, so it alone decides: 0.5
    // with no decimals gives "1", 0.4 gives "0". With n below 0 the value is under a tenth of that
    // place and vanishes.
    if (n == 0) return g.d[0] >= '5' ? "1" : "0";
    std::string s = g.d.substr(0, std::min(n, len));
    if (n > len) s.append(size_t(n - len), '0');
    if (n < len && g.d[size_t(n)] >= '5') Increment(s);
    return s;
}

struct Pattern {
    int intZeros = 0, intHashes = 0;
    bool point = false;
    int fracZeros = 0, fracHashes = 0;
    bool exponent = false, expPlus = false;
    char expLetter = 'E';
    int expDigits = 0;
};

Pattern ParsePattern(const std::string& p) {
    Pattern r;
    size_t i = 0;
    // Only the counts of "0" and "#" are kept, not their order. Parsing stops at the first
    // character that does not fit, and what follows is ignored.
    for (; i < p.size() && (p[i] == '#' || p[i] == '0'); ++i) (p[i] == '0' ? r.intZeros : r.intHashes)++;
    if (i < p.size() && p[i] == '.') {
        r.point = true;
        for (++i; i < p.size() && (p[i] == '#' || p[i] == '0'); ++i) (p[i] == '0' ? r.fracZeros : r.fracHashes)++;
    }
    // An E without a sign after it is not taken as an exponent part.
    if (i + 1 < p.size() && (p[i] == 'E' || p[i] == 'e') && (p[i + 1] == '+' || p[i + 1] == '-')) {
        r.exponent = true;
        r.expLetter = p[i];
        r.expPlus = p[i + 1] == '+';
        for (i += 2; i < p.size() && p[i] == '0'; ++i) ++r.expDigits;
    }
    return r;
}

// Integer and fraction digits with the pattern's optional digits applied.
std::string Compose(std::string intPart, std::string frac, const Pattern& pt) {
    // Leading zeros go first and are then put back up to intZeros: "0" with pattern "00" becomes
    // "00", and with no "0" before the point it becomes empty.
    const size_t lead = intPart.find_first_not_of('0');
    intPart = lead == std::string::npos ? "" : intPart.substr(lead);
    if (int(intPart.size()) < pt.intZeros) intPart.insert(0, size_t(pt.intZeros) - intPart.size(), '0');
    while (int(frac.size()) > pt.fracZeros && frac.back() == '0') frac.pop_back();
    std::string out = intPart;
    // The separator is written even when frac has become empty, so 2 with "0.##" gives a bare
    // separator after the 2.
    if (pt.point) out += IniDecimalSep() + frac;
    return out;
}

}  // namespace

// ---- numeric patterns ---------------------------------------------------------

std::string StrFormatNum(double value, const std::string& pattern) {
    if (!std::isfinite(value)) return LangStr(kIdNoValue);
    const Pattern pt = ParsePattern(pattern);
    const int decimals = pt.fracZeros + pt.fracHashes;
    std::string body;
    bool zero = false;
    if (!pt.exponent) {
        std::string s = ScaledRounded(value, decimals);
        zero = AllZero(s);
        // Pads so that at least one digit is left for the integer part: 0.05 with two decimals
        // arrives as "5", becomes "005" and splits into "0" and "05".
        if (int(s.size()) < decimals + 1) s.insert(0, size_t(decimals + 1) - s.size(), '0');
        body = Compose(s.substr(0, s.size() - size_t(decimals)), s.substr(s.size() - size_t(decimals)), pt);
    } else {
        const int k = std::max(pt.intZeros, 1);  // integer digits of the mantissa
        // p counts all mantissa digits. 9.996 with "0.00E+00" has p = 3: "999" is followed by a 6
        // and grows to "1000"; dropping the last zero and raising the exponent gives 1.00E+01.
        const int p = k + decimals;
        Digits g = SignificantDigits(value);
        std::string s = g.d.substr(0, std::min<size_t>(size_t(p), g.d.size()));
        if (int(s.size()) < p) s.append(size_t(p) - s.size(), '0');
        if (p < int(g.d.size()) && g.d[size_t(p)] >= '5') {
            Increment(s);
            if (int(s.size()) > p) {
                s.pop_back();
                ++g.exp;
            }
        }
        zero = AllZero(s);
        // The exponent refers to the last integer digit of the mantissa, so each integer digit
        // beyond the first lowers it by one.
        const int e = zero ? 0 : g.exp - (k - 1);
        body = Compose(s.substr(0, size_t(k)), s.substr(size_t(k)), pt);
        std::string ed = std::to_string(std::abs(e));
        if (int(ed.size()) < pt.expDigits) ed.insert(0, size_t(pt.expDigits) - ed.size(), '0');
        body += pt.expLetter;
        if (e < 0) body += '-';
        else if (pt.expPlus) body += '+';
        body += ed;
    }
    // A negative value that rounds to zero loses its sign: -0.004 with "0.00" gives "0.00" after
    // the separator is set, not "-0.00".
    return (value < 0 && !zero ? "-" : "") + body;
}

std::string StrGeneralNum(double value) {
    if (!std::isfinite(value)) return LangStr(kIdNoValue);
    if (value == 0) return "0";
    Digits g = SignificantDigits(value);
    while (g.d.size() > 1 && g.d.back() == '0') g.d.pop_back();
    const std::string sep = IniDecimalSep();
    std::string out = value < 0 ? "-" : "";
    // Fixed notation is used for exponents -4 to 14. Below, 0.00012 has digits "12" and exp -4, so
    // three zeros follow the separator; 1200 has "12" and exp 3, so two zeros are appended.
    if (g.exp < -4 || g.exp >= 15) {
        out += g.d.substr(0, 1);
        if (g.d.size() > 1) out += sep + g.d.substr(1);
        std::string ed = std::to_string(std::abs(g.exp));
        if (ed.size() < 3) ed.insert(0, 3 - ed.size(), '0');
        return out + "E" + (g.exp < 0 ? "-" : "+") + ed;
    }
    if (g.exp < 0) return out + "0" + sep + std::string(size_t(-g.exp - 1), '0') + g.d;
    const size_t intLen = size_t(g.exp) + 1;
    if (g.d.size() <= intLen) return out + g.d + std::string(intLen - g.d.size(), '0');
    return out + g.d.substr(0, intLen) + sep + g.d.substr(intLen);
}

// ---- prefixes and digit exponents -------------------------------------------

std::string StrPrefixText(int16_t exponent) {
    if (exponent == 0) return "";
    if (exponent % 3 != 0 || exponent < -24 || exponent > 18) return "?";
    // -24 .. -3 are ids 16700 .. 16707, 3 .. 18 are 16708 .. 16713.
    const int step = exponent / 3;
    // Exponent 0 has no id, so negative steps count down from 16708 and positive ones up from
    // 16707: -6 gives 16706, 6 gives 16709.
    return LangStr(step < 0 ? 16708 + step : 16707 + step);
}

int16_t StrDigitExp(const std::string& text, int16_t mode) {
    std::string t = text;
    int64_t a = 0;
    const size_t q = t.find_first_of("Ee");
    if (q != std::string::npos) {
        // The exponent is cut off before the point is looked for, because the size of the
        // remaining text is used to count the decimals.
        a = std::strtoll(t.c_str() + q + 1, nullptr, 10);  // saturates on its own
        t.erase(q);
    }
    const size_t p = t.find('.');
    if (p != std::string::npos) {
        // After the point is removed, a is the exponent of the last digit: "12.34" gives a = 3 - 5
        // = -2 and the digits "1234".
        a = SaturatedSum(a, int64_t(p + 1) - int64_t(t.size()));
        t.erase(p, 1);
    }
    const int64_t len = int64_t(t.size());
    bool found = false;
    int64_t r = a;
    for (int64_t i = 1; i <= len; ++i) {
        const char c = t[size_t(i - 1)];
        if (c < '1' || c > '9') continue;
        // Positions count from the right, so a leading minus does not matter. For "12.34" the
        // exponents run 1, 0, -1, -2: mode 0 returns 1, mode 1 returns -1 and mode 2 returns -2.
        const int64_t ri = SaturatedSum(a, len - i);
        if (mode == 0) return Saturated16(ri);
        if (mode == 1 && ri < 0) return Saturated16(ri);
        r = ri;
        found = true;
    }
    // Without a non-zero digit the exponent of the last place is returned, so "0" gives 0 and
    // "0.00" gives -2.
    return Saturated16(found ? r : a);
}

// ---- value formatters ---------------------------------------------------------

std::string StrValText(double value, int16_t t, int16_t o, const std::string& unit, std::string& outUnit) {
    if (InFixedPrefixSet(unit)) o = 0;
    // Seconds above 1 are shown without a prefix whatever o the caller chose. This must precede
    // the scaling and the count of decimals, which both use o.
    if (Is(unit, kIdSecs) && value > 1) o = 0;
    const double v = ScaleByPrefix(value, o);
    // The decimals are the distance from the shown unit to the resolution: 1234567 with t = 3 and
    // o = 6 is scaled to 1.234567 and gets three, giving 1.235. A resolution of one shown unit or
    // coarser gives whole numbers.
    const int d = std::min(o - t, 32);
    outUnit = StrPrefixText(o) + unit;
    return StrFormatNum(v, d <= 0 ? "0" : "0." + std::string(size_t(d), '0'));
}

std::string StrValTextTrim(double value, int16_t t, int16_t o, const std::string& unit,
                           std::string& outUnit) {
    if (InFixedPrefixSet(unit)) o = 0;
    if (Is(unit, kIdSecs) && value > 1) o = 0;
    const double v = ScaleByPrefix(value, o);
    const int d = std::min(o - t, 36);
    outUnit = StrPrefixText(o) + unit;
    std::string s = StrFormatNum(v, d <= 0 ? "0" : "0." + std::string(size_t(d), '#'));
    // Removes the separator that StrFormatNum leaves behind when the optional decimals were all
    // zero.
    if (!s.empty() && (s.back() < '0' || s.back() > '9')) s.pop_back();
    return s;
}

std::string StrValTextAuto(double value, int16_t digits, const std::string& unit, std::string& outUnit) {
    const int16_t p = InAutoPrefixSet(unit) ? 0 : GnlEngExponent(value);
    const double v = ScaleByPrefix(value, p);
    // The plain text of the scaled value decides how many decimals remain
    // for the significant digits.
    char buf[64];
    // to_chars writes "." in any locale, which StrDigitExp relies on.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    const std::string plain(buf, res.ptr);
    const int eHi = StrDigitExp(plain, 0);
    const int eLo = StrDigitExp(plain, 2);
    // 1234.5 with 4 digits scales to 1.2345: eHi is 0, so d = 3 and the text is 1.235. Integer
    // digits are never cut, even when there are more than asked for.
    const int d = digits - (eHi + 1);
    std::string pattern = "####################0";
    // A point is added only when the value has decimals at all; d alone would also allow it for
    // whole numbers.
    if (d > 0 && eLo < 0) pattern += eLo < -24 ? ".#" : "." + std::string(size_t(std::min(d, 36)), '#');
    std::string s = StrFormatNum(v, pattern);
    if (!s.empty() && (s.back() < '0' || s.back() > '9')) s.pop_back();
    outUnit = StrPrefixText(p) + unit;
    return s;
}

std::string StrValTextByUnit(double value, std::string& unit) {
    std::string out;
    std::string num;
    if (IsAny(unit, {kIdDb, kIdDbm, kIdDbuv, kIdDbmv})) {
        num = StrValText(value, 0, 0, unit, out);
    } else if (IsAny(unit, {kIdV, kIdW, kIdVm, kIdWm2})) {
        num = StrValTextAuto(value, 4, unit, out);
    } else if (Is(unit, kIdSecs)) {
        // From 1000 s on whole seconds are shown; below that, four significant digits.
        num = value < 1000 ? StrValTextAuto(value, 4, unit, out) : StrValText(value, 0, 0, unit, out);
    } else if (Is(unit, kIdHz)) {
        const int16_t e = GnlEngExponent(value);
        // In the kilo, mega and giga ranges the text resolves 10 Hz: 12345 scales to 12.345 with
        // two decimals and gives 12.35. With e = 0 no decimals remain.
        const int16_t t = e == 0 ? 3 : (e == 3 || e == 6 || e == 9) ? 1 : 0;
        num = StrValTextTrim(value, t, e, unit, out);
    } else {
        num = StrValText(value, 0, 0, unit, out);
    }
    unit = out;
    return num;
}

std::string StrLvlText(double value, std::string& unit) {
    std::string out;
    std::string num;
    if (value == kNoValue) {
        num = LangStr(kIdNoValue);
    } else if (IsAny(unit, {kIdDb, kIdDbm})) {
        num = StrValText(value, -2, 0, unit, out);
    } else if (IsAny(unit, {kIdV, kIdW, kIdVm})) {
        num = StrValTextAuto(value, 4, unit, out);
    } else if (Is(unit, kIdVswr)) {
        num = StrValText(value, -2, 0, unit, out);
    } else {
        // out stays empty here and in the first branch, so the caller's unit is cleared below.
        num = "--.--";
    }
    unit = out;
    return num;
}

std::string StrMeasText(double value, std::string& unit, int32_t densityMode, uint8_t densityFlag,
                        uint8_t scaleCode) {
    // Kept because the density rules and the no-value answer need the unit without a prefix.
    const std::string passed = unit;
    const int16_t e = GnlEngExponent(value);
    std::string out;
    std::string num;
    bool checked = false;
    double low = 0, high = 0;
    int16_t res = 0;
    if (IsAny(unit, {kIdDb, kIdDbm, kIdDbc, kIdDbuv, kIdDbmv, kIdDbuvm, kIdDbuam})) {
        num = StrValText(value, -2, 0, unit, out);
    } else if (IsAny(unit, {kIdV, kIdW, kIdVm, kIdWm2, kIdIre})) {
        num = StrValTextAuto(value, 4, unit, out);
    } else if (Is(unit, kIdSecs)) {
        // Values from 1 us up to 1 ms have t = -7 and e = -6, hence one decimal: 2.5E-6 gives 2.5.
        // From 1E6 s on whole seconds are shown.
        num = e > 3 ? StrValText(value, 0, 0, unit, out)
                    : StrValTextTrim(value, e <= -9 ? -10 : -7, e, unit, out);
    } else if (Is(unit, kIdDegree)) {
        num = StrValText(value, 0, 0, unit, out);
    } else if (Is(unit, kIdHz)) {
        num = StrValTextTrim(value, -1, e < 0 ? 0 : e, unit, out);
    } else if (Is(unit, kIdVswr)) {
        num = StrValText(value, -4, 0, unit, out);
        checked = true, low = -19.9999, high = 19.9999, res = -4;
    } else if (Is(unit, kIdRho)) {
        int16_t t = 0, o = 0;
        bool known = true;
        // The code sets the decimals, and o = -3 shows thousandths: 0.0123 with code 18 gives
        // 12.300. A code not listed leaves number and unit empty.
        switch (scaleCode) {
        case 14: case 35: t = -6; break;
        case 15: case 36: t = -5; break;
        case 16: case 17: case 37: t = -4; break;
        case 18: case 38: t = -6, o = -3; break;
        case 19: case 39: t = -5, o = -3; break;
        case 20: case 21: case 40: t = -4, o = -3; break;
        default: known = false;
        }
        if (known) {
            num = StrValText(value, t, o, unit, out);
            checked = true, low = -1, high = 1, res = -4;
        }
    } else if (Is(unit, kIdMetre)) {
        num = StrValText(value, -2, 0, unit, out);
    } else if (Is(unit, kIdFeet)) {
        num = StrValText(value, -1, 0, unit, out);
    } else if (Is(unit, kIdPercent)) {
        num = StrValText(value, -1, 0, unit, out);
        checked = true, low = -9999.9, high = 9999.9, res = -1;
    } else if (Is(unit, kIdFarad)) {
        // Three decimals in the chosen prefix, but none finer than 1E-15; at e = -15 that leaves
        // whole numbers.
        num = StrValTextTrim(value, std::max<int16_t>(e - 3, -15), e, unit, out);
    } else if (Is(unit, kIdHenry)) {
        num = StrValTextTrim(value, std::max<int16_t>(e - 3, -12), e, unit, out);
    }
    // Only the number is replaced; the unit from the formatter stays. The limits are compared at
    // resolution 10^res.
    if (checked && !GnlDblInRange(value, low, high, res)) num = LangStr(kIdNoValue);
    unit = out;

    if (densityFlag != 0 && (densityMode == 1 || densityMode == 2)) {
        const bool c = densityMode == 2;
        // Tests the passed unit, since out may carry a prefix and would no longer equal the plain
        // unit.
        if (Is(passed, kIdV))
            unit = out + (c ? "c/" : "/") + kRootSign + "Hz";
        else if (Is(passed, kIdDbuam))
            unit = c ? "dBuAc/Hz" : "dBuA/Hz";
        else if (Is(passed, kIdDbuvm))
            unit = c ? "dBuVc/Hz" : "dBuV/Hz";
        else
            unit = out + (c ? "c/Hz" : "/Hz");
    }

    // Comes last so that it overrides everything above, including the "?" prefix that an exponent
    // near 33 produces and the density suffix.
    if (value == kNoValue) {
        unit = passed;
        return LangStr(kIdNoValue);
    }
    return num;
}

// ---- durations ------------------------------------------------------------------

std::string StrSecsToText(double seconds, int16_t unitMode, int16_t t, std::string& outUnit) {
    // Compared at resolution 10^t, so a negative value equal to zero at that resolution gets no
    // minus.
    const std::string sign = GnlDblLT(seconds, 0, t) ? "-" : "";
    const double a = std::fabs(seconds);
    outUnit.clear();
    const std::string sep = IniTimeSep();
    // Written as a negated comparison so that NaN also ends here.
    if (!(a <= kMaxDurationSecs)) return unitMode ? sign + "??" : sign + "??" + sep + "??" + sep + "??";
    // 3725 s splits into h = 1, r = 125, m = 2 and s = 5.
    const double h = std::trunc(a / 3600);
    const double r = a - 3600 * h;
    const double m = std::trunc(r / 60);
    const double s = r - 60 * m;
    const std::string frac = t >= 0 ? "" : "." + std::string(size_t(std::min<int>(-t, 32)), '0');
    if (unitMode) {
        double v;
        // The smallest part that is not zero picks the unit: 5400 s has m = 30 and gives 90
        // minutes, 172800 s gives 2 days and 1209600 s gives 2 weeks.
        if (s != 0) {
            v = a;
            outUnit = LangStr(kIdTimeSecs);
        } else if (m != 0) {
            v = 60 * h + m;
            outUnit = LangStr(kIdMinutes);
        } else if (std::fmod(h, 24) != 0) {
            v = h;
            outUnit = LangStr(kIdHours);
        } else {
            const double days = std::trunc(h / 24);
            if (std::fmod(days, 7) != 0) {
                v = days;
                outUnit = LangStr(kIdDays);
            } else {
                v = days / 7;
                outUnit = LangStr(kIdWeeks);
            }
        }
        return sign + StrFormatNum(v, "0" + frac);
    }
    return sign + StrFormatNum(h, "00") + sep + StrFormatNum(m, "00") + sep + StrFormatNum(s, "00" + frac);
}

// ---- prefix in place of the decimal point ------------------------------------

std::string GnlPrefixPointText(int32_t value, int16_t digits) {
    const int16_t p = GnlEngExponent(value);
    const std::string prefix = StrPrefixText(p);
    std::string unused;
    // 4700 with one digit becomes "4.7" here, and the prefix then takes the separator's place: 4,
    // prefix, 7.
    const std::string s = StrValText(value / Pow10(p), int16_t(-digits), 0, "", unused);
    // The formatter writes the locale's decimal separator, not always ".".
    const std::string sep = IniDecimalSep();
    const size_t k = s.find(sep);
    if (k == std::string::npos) return s + prefix;
    std::string out = s.substr(0, k) + prefix;
    // Without a prefix the value is a whole number below 1000, so its decimals are only zeros and
    // are dropped.
    if (p > 0) out += s.substr(k + sep.size(), size_t(std::max<int16_t>(digits, 0)));
    return out;
}
