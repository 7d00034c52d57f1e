/*
 * Formats a double as a number text plus a unit with its decimal prefix. The public functions pick
 * a rule by comparing the unit text with language strings, then scale by a power of ten and print
 * through Fixed or Optional, which alone produce the digits. Two exponents steer this: o is that
 * of the prefix and t that of the last digit shown, so the number gets o - t decimals. A unit
 * string passed by reference goes in bare and comes back with its prefix. The value 1e33 stands
 * for "no value" in the level and measurement functions.
 */
#include "decode/metfmt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "app/captions.h"
#include "app/gnl.h"
#include "platform/locale.h"

namespace {

constexpr int32_t kIdNoValue = 17024;  // "--.-"
constexpr double kNoValue = 1e33;

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Units are recognised by their text in the current language, so a caller must pass a string taken
// from the same language table.
bool IsUnit(const std::string& unit, std::initializer_list<int32_t> ids) {
    for (int32_t id : ids)
        if (unit == LangStr(id)) return true;
    return false;
}

// Fixed-prefix units, compared trimmed.
bool NoPrefixUnit(const std::string& unit) {
    const std::string u = Trim(unit);
    return u.empty() || IsUnit(u, {16724, 16725, 16726, 16727, 16728, 16729, 16731, 16732, 16733, 16741,
                                   16744, 16746, 16752, 16753, 16761, 16762, 16763});
}
// Three units more than in NoPrefixUnit: these accept a prefix the caller fixes, but never get one
// picked from the value.
bool NoAutoPrefixUnit(const std::string& unit) {
    const std::string u = Trim(unit);
    return u.empty() || IsUnit(u, {16724, 16725, 16726, 16727, 16728, 16729, 16731, 16732, 16733, 16741,
                                   16744, 16746, 16752, 16753, 16761, 16762, 16763, 16769, 16768, 16775});
}

// Maps exponents in steps of three to consecutive ids with zero left out: -24 gives 16700, -3
// gives 16707, 3 gives 16708 and 18 gives 16713. Other exponents give "?".
std::string Prefix(int32_t e) {
    if (e == 0) return "";
    if (e < -24 || e > 18 || e % 3 != 0) return "?";
    return LangStr(e < 0 ? 16700 + (e + 24) / 3 : 16707 + e / 3);
}

// x with d decimals, rounded; the locale's decimal separator, no grouping,
// and no sign on a value that rounds to zero.
std::string Fixed(double x, int32_t d) {
    if (d < 0) d = 0;
    if (d > 32) d = 32;
    // Large enough for the longest result: sign, 309 integer digits of the greatest double, point,
    // 32 decimals and terminator make 344 characters. The clamp on d above is part of that bound.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(d), x);
    std::string s = buf;
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    const size_t dot = s.find('.');
    if (dot != std::string::npos) s.replace(dot, 1, LocDecimalSep());
    return s;
}

// At most d decimals, trailing zero decimals and a bare separator dropped.
std::string Optional(double x, int32_t d) {
    std::string s = Fixed(x, d);
    const std::string sep = LocDecimalSep();
    const size_t at = s.rfind(sep);
    // Only zeros after the separator may go; without this test "100" would lose digits of its
    // integer part. "2.500" becomes "2.5" and "3.000" becomes "3".
    if (d > 0 && at != std::string::npos) {
        while (s.size() > at + sep.size() && s.back() == '0') s.pop_back();
        if (s.size() == at + sep.size()) s.erase(at);
    }
    return s;
}

// Decimal exponent of the most (mode 0) or least (mode 2) significant
// non-zero digit of a number text with "." and an optional exponent.
int32_t DigitExp(std::string text, int32_t mode) {
    int32_t a = 0;
    const size_t e = text.find_first_of("Ee");
    if (e != std::string::npos) {
        // The exponent is taken off first, because the steps below count positions by the length
        // of the mantissa alone.
        a = std::atoi(text.c_str() + e + 1);
        text.erase(e);
    }
    const size_t dot = text.find('.');
    if (dot != std::string::npos) {
        // Counts the decimals as a negative exponent of the last digit. "12.5" gives a = -1 and
        // the digits "125": the 1 then has exponent -1 + 3 - 1 = 1 and the 5 has -1.
        a += static_cast<int32_t>(dot + 1) - static_cast<int32_t>(text.size());
        text.erase(dot, 1);
    }
    const int32_t len = static_cast<int32_t>(text.size());
    bool found = false;
    int32_t r = a;
    for (int32_t i = 1; i <= len; ++i) {
        const char c = text[i - 1];
        if (c < '1' || c > '9') continue;
        const int32_t exp = a + len - i;
        if (mode == 0) return exp;
        r = exp;
        found = true;
    }
    // A text without a non-zero digit yields the exponent of its last position, so "0" gives 0.
    return found ? r : a;
}

// Same scaling as MetFmtValText, but trailing zero decimals are dropped.
std::string Trimmed(double value, int16_t t, int16_t o, const std::string& unit, std::string& outUnit) {
    if (NoPrefixUnit(unit)) o = 0;
    if (unit == LangStr(16764) && value > 1) o = 0;
    outUnit = Prefix(o) + unit;
    return Optional(value * std::pow(10.0, -o), o - t);
}

bool InRange(double x, double low, double high, int16_t e) {
    return GnlDblInRange(x, low, high, e);
}

}  // namespace

// With t = 3 and o = 6, 1234567 becomes 1.235 with the prefix for 6. If the unit forces o to 0
// while t stays 3, the decimal count is negative and Fixed prints a whole number. unit and outUnit
// may be the same string, since unit is not read after outUnit is written.
std::string MetFmtValText(double value, int16_t t, int16_t o, const std::string& unit,
                          std::string& outUnit) {
    if (NoPrefixUnit(unit)) o = 0;
    if (unit == LangStr(16764) && value > 1) o = 0;
    outUnit = Prefix(o) + unit;
    return Fixed(value * std::pow(10.0, -o), o - t);
}

std::string MetFmtValTextAuto(double value, int16_t n, const std::string& unit, std::string& outUnit) {
    const int32_t p = NoAutoPrefixUnit(unit) ? 0 : GnlEngExponent(value);
    const double v = value * std::pow(10.0, -p);
    char buf[64];
    // Fifteen significant digits hide the binary tail of the double, so eLo reflects the decimal
    // digits: 0.1 + 0.2 counts as 0.3.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    const int32_t eHi = DigitExp(buf, 0);
    const int32_t eLo = DigitExp(buf, 2);
    // Decimals left once the integer digits have used their share of n. For v = 12.3456 and n = 4,
    // eHi is 1, d is 2 and the text is "12.35".
    const int32_t d = n - (eHi + 1);
    int32_t decimals = 0;
    if (d > 0 && eLo < 0)
        decimals = d > 36 ? 36 : d;
    else if (eLo < -24)
        decimals = 1;
    outUnit = Prefix(p) + unit;
    return Optional(v, decimals);
}

std::string MetFmtValTextByUnit(double value, std::string& unit) {
    // A copy, because unit is overwritten with the prefixed form while the comparisons still need
    // the bare one.
    const std::string in = unit;
    if (IsUnit(in, {16744, 16724, 16762, 16761})) return MetFmtValText(value, 0, 0, in, unit);
    if (IsUnit(in, {16723, 16739, 16773, 16778})) return MetFmtValTextAuto(value, 4, in, unit);
    if (in == LangStr(16764)) {
        if (value < 1000) return MetFmtValTextAuto(value, 4, in, unit);
        return MetFmtValText(value, 0, 0, in, unit);
    }
    if (in == LangStr(16722)) {
        const int16_t e = GnlEngExponent(value);
        // For exponents 3, 6 and 9 the last digit stands for tens: 2412345678 at exponent 9 gets 8
        // decimals, 2.41234568. At exponent 0, t = 3 makes the count negative, which prints whole
        // numbers.
        const int16_t t = e == 0 ? 3 : (e == 3 || e == 6 || e == 9) ? 1 : 0;
        return Trimmed(value, t, e, in, unit);
    }
    return MetFmtValText(value, 0, 0, in, unit);
}

std::string MetFmtLvlText(double value, std::string& unit) {
    const std::string in = unit;
    if (value == kNoValue) {
        unit.clear();
        return LangStr(kIdNoValue);
    }
    if (IsUnit(in, {16744, 16724})) return MetFmtValText(value, -2, 0, in, unit);
    if (IsUnit(in, {16723, 16739, 16773})) return MetFmtValTextAuto(value, 4, in, unit);
    // The unit stays as passed, as this one takes no prefix.
    if (in == LangStr(16763)) return Fixed(value, 2);
    unit.clear();
    return "--.--";
}

std::string MetFmtMeasText(double value, std::string& unit, uint8_t scaleCode) {
    const std::string in = unit;
    const int16_t e = GnlEngExponent(value);
    std::string out;
    std::string text;
    bool rangeOk = true;
    if (IsUnit(in, {16744, 16724, 16776, 16762, 16761, 16769, 16768})) {
        text = MetFmtValText(value, -2, 0, in, out);
    } else if (IsUnit(in, {16723, 16739, 16773, 16778, 16775})) {
        text = MetFmtValTextAuto(value, 4, in, out);
    } else if (in == LangStr(16764)) {
        if (e > 3)
            text = MetFmtValText(value, 0, 0, in, out);
        else
            text = Trimmed(value, e <= -9 ? -10 : -7, e, in, out);
    } else if (in == LangStr(16731)) {
        text = MetFmtValText(value, 0, 0, in, out);
    } else if (in == LangStr(16722)) {
        // Resolves to a tenth of the base unit whatever the prefix: 1234567.8 at exponent 6 gets 7
        // decimals, 1.2345678. Negative exponents are held at 0, so small values get no prefix.
        text = Trimmed(value, -1, e < 0 ? 0 : e, in, out);
    } else if (in == LangStr(16763)) {
        text = MetFmtValText(value, -4, 0, in, out);
        rangeOk = InRange(value, -19.9999, 19.9999, -4);
    } else if (in == LangStr(16777)) {
        int16_t t = 0, o = 0;
        // The scale code sets resolution and prefix. Code 18 has t = -6 and o = -3, hence 3
        // decimals: 0.0123456 becomes 12.346 with the prefix for -3.
        switch (scaleCode) {
        case 14: case 35: t = -6; break;
        case 15: case 36: t = -5; break;
        case 16: case 17: case 37: t = -4; break;
        case 18: case 38: t = -6; o = -3; break;
        case 19: case 39: t = -5; o = -3; break;
        case 20: case 21: case 40: t = -4; o = -3; break;
        default:
            if (value == kNoValue) return LangStr(kIdNoValue);
            unit.clear();
            return "";
        }
        text = MetFmtValText(value, t, o, in, out);
        rangeOk = InRange(value, -1, 1, -4);
    } else if (in == LangStr(16748)) {
        text = MetFmtValText(value, -2, 0, in, out);
    } else if (in == LangStr(16770)) {
        text = MetFmtValText(value, -1, 0, in, out);
    } else if (in == LangStr(16741)) {
        text = MetFmtValText(value, -1, 0, in, out);
        rangeOk = InRange(value, -9999.9, 9999.9, -1);
    } else if (in == LangStr(16749)) {
        // Three decimals until the last digit would fall below 1e-15: exponent -12 still has
        // three, -15 has none. The next branch does the same with a floor of 1e-12.
        text = Trimmed(value, static_cast<int16_t>(std::max(e - 3, -15)), e, in, out);
    } else if (in == LangStr(16791)) {
        text = Trimmed(value, static_cast<int16_t>(std::max(e - 3, -12)), e, in, out);
    } else {
        out.clear();
        text.clear();
    }
    if (!rangeOk) text = LangStr(kIdNoValue);
    unit = out;
    // Comes last so that it overrides the formatted result: the caller gets its bare unit back,
    // without a prefix derived from 1e33. A value merely out of range keeps the formatted unit.
    if (value == kNoValue) {
        unit = in;
        return LangStr(kIdNoValue);
    }
    return text;
}
