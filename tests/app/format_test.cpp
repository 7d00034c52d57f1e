/*
 * Checks number, unit and duration formatting against tables of expected texts. The parameterised
 * tests run once with a decimal point and once with a decimal comma, set through a locale override
 * that lasts for one test. Tables are written with a point, and Num converts them to the separator
 * in force. Most formatting calls return the number and hand the unit back through a reference, so
 * both are compared. The FormatPrefix tests at the end need no locale and cover prefixes and digit
 * exponents.
 */
#include "frame/format.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/gnl.h"
#include "platform/locale.h"

namespace {

// The byte is given by number so that the expected unit does not depend on the encoding of the
// source text.
const std::string kRoot = std::string(1, char(251)) + "|";

// Every table runs under a "." and a "," locale; expected number texts are
// written with "." and get the locale's separator.
class Format : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        LocSettingsRec rec;
        rec.decimalSep = GetParam();
        // The thousands separator is always the other character, so the two never coincide.
        rec.thousandSep = rec.decimalSep == "," ? "." : ",";
        rec.timeSep = ":";
        LocSetOverride(rec);
    }
    void TearDown() override { LocClearOverride(); }

    // The fixed texts ("--.-", "--.--") are the same in every locale.
    std::string Num(std::string s) const {
        // Only texts that begin with two dashes are left alone: "-12.35" becomes "-12,35" under a
        // comma, while "--.-" stays as it is.
        if (std::string(GetParam()) == "," && s.rfind("--", 0) != 0)
            for (char& c : s)
                if (c == '.') c = ',';
        return s;
    }
};

// Both t and o are powers of ten: t is the place of the last digit kept and o the place the prefix
// stands for.
struct Case {
    double value;
    int t, o;
    const char* unit;
    const char* number;
    const char* outUnit;
};

// The decimals shown are o - t. For 1234567.8 with t 3 and o 6 the value is rounded to 1235000 and
// divided by a million, giving three decimals, "1.235". Where a unit takes no prefix, o counts as
// 0: 2.5 s with t -2 gives "2.50". A value that rounds to zero loses its minus sign.
TEST_P(Format, FixedResolution) {
    const Case cases[] = {
        {1234567.8, 3, 6, "Hz", "1.235", "MHz"},
        {-12.346, -2, 6, "dBm", "-12.35", "dBm"},  // no prefix for dBm
        {2.5, -2, 3, "s", "2.50", "s"},            // seconds above one: no prefix
        {0.5, -4, -3, "s", "500.0", "ms"},
        {0.5, 0, 0, "V", "1", "V"},                // halves away from zero
        {-0.5, 0, 0, "V", "-1", "V"},
        {2.5, 0, 0, "V", "3", "V"},
        {-0.001, -2, 0, "V", "0.00", "V"},
        {12.5, -1, 0, " dB ", "12.5", " dB "},     // trimmed for the set, kept as given
        {12, 0, 3, "", "12", ""},                  // empty unit: no prefix
    };
    for (const Case& c : cases) {
        std::string unit;
        EXPECT_EQ(StrValText(c.value, int16_t(c.t), int16_t(c.o), c.unit, unit), Num(c.number)) << c.value;
        EXPECT_EQ(unit, c.outUnit) << c.value;
    }
    std::string unit;
    // A resolution of -40 would ask for 40 decimals; the text stops at 32.
    EXPECT_EQ(StrValText(1, -40, 0, "V", unit), Num("1." + std::string(32, '0')));
}

// Works as the fixed form but drops trailing zeros, and the separator too when nothing follows it:
// 1500 Hz gives 1.50 and then "1.5", 1000 Hz gives 1.00 and then "1".
TEST_P(Format, TrimmedResolution) {
    const Case cases[] = {
        {1000, 1, 3, "Hz", "1", "kHz"},
        {1500, 1, 3, "Hz", "1.5", "kHz"},
        {1.0, -3, 0, "V", "1", "V"},
        {0.0125, -4, -3, "V", "12.5", "mV"},
    };
    for (const Case& c : cases) {
        std::string unit;
        EXPECT_EQ(StrValTextTrim(c.value, int16_t(c.t), int16_t(c.o), c.unit, unit), Num(c.number)) << c.value;
        EXPECT_EQ(unit, c.outUnit) << c.value;
    }
}

// The prefix is chosen before rounding, so 0.99996 V becomes 999.96 mV and then "1000" mV, not 1
// V. The digit count does not cut whole digits: 123456 dBuV/m stays complete with 4 digits. Beyond
// the known prefixes the unit gets "?", as 1e22 Hz shows.
TEST_P(Format, SignificantDigits) {
    const struct {
        double value;
        int digits;
        const char* unit;
        const char* number;
        const char* outUnit;
    } cases[] = {
        {0.99996, 4, "V", "1000", "mV"},  // prefix from the unrounded value
        {0.00123456, 4, "V", "1.235", "mV"},
        {1500, 4, "W", "1.5", "kW"},
        {-1500, 4, "W", "-1.5", "kW"},
        {2000, 4, "W", "2", "kW"},
        {0, 4, "W", "0", "W"},
        {1e-30, 4, "V", "0", "V"},
        {12.5, 4, "dBm", "12.5", "dBm"},
        {1e22, 4, "Hz", "10", "?Hz"},
        {123456, 4, "dBuV/m", "123456", "dBuV/m"},
    };
    for (const auto& c : cases) {
        std::string unit;
        EXPECT_EQ(StrValTextAuto(c.value, int16_t(c.digits), c.unit, unit), Num(c.number)) << c.value;
        EXPECT_EQ(unit, c.outUnit) << c.value;
    }
}

// The resolution depends on the unit here. 999.6 Hz is below 1000 when the prefix is chosen, so it
// reads "1000" Hz, while 12340 Hz becomes "12.34" kHz. Seconds get a prefix only below one, and
// dBm is rounded to whole numbers.
TEST_P(Format, PerUnitRules) {
    const struct {
        double value;
        const char* unit;
        const char* number;
        const char* outUnit;
    } cases[] = {
        {999, "Hz", "999", "Hz"},       {999.6, "Hz", "1000", "Hz"},
        {12340, "Hz", "12.34", "kHz"},  {1234567, "Hz", "1.23457", "MHz"},
        {1500, "s", "1500", "s"},       {-3, "s", "-3", "s"},
        {0.0021, "s", "2.1", "ms"},     {-47.6, "dBm", "-48", "dBm"},
        {0.25, "W", "250", "mW"},       {3.7, "Ohm", "4", "Ohm"},
    };
    for (const auto& c : cases) {
        // The unit is input and output at once, so each case starts with a fresh copy.
        std::string unit = c.unit;
        EXPECT_EQ(StrValTextByUnit(c.value, unit), Num(c.number)) << c.value << c.unit;
        EXPECT_EQ(unit, c.outUnit) << c.value << c.unit;
    }
}

// The huge value 1e33 and a unit that is not handled, Ohm, give different dashes, and both clear
// the unit.
TEST_P(Format, LevelText) {
    const struct {
        double value;
        const char* unit;
        const char* number;
        const char* outUnit;
    } cases[] = {
        {1e33, "dBm", "--.-", ""},         {-47.126, "dBm", "-47.13", "dBm"},
        {3, "Ohm", "--.--", ""},           {0.002, "V", "2", "mV"},
        {1.456, "(VSWR)", "1.46", "(VSWR)"},
    };
    for (const auto& c : cases) {
        std::string unit = c.unit;
        EXPECT_EQ(StrLvlText(c.value, unit), Num(c.number)) << c.value << c.unit;
        EXPECT_EQ(unit, c.outUnit) << c.value << c.unit;
    }
}

// Unlike StrLvlText, a dashed reading keeps its unit here; only an unhandled unit, or rho with an
// unhandled scale such as 41, clears both texts. Limits depend on the unit: 25 is dashed for
// (VSWR), as is 1.5 for rho.
TEST_P(Format, MeasurementReadout) {
    const struct {
        double value;
        const char* unit;
        // mode adds a density suffix only when flag is set: 1 appends "/Hz" and 2 puts a "c"
        // before it. scale makes a difference in the rho rows, where 18 gives "500.000" mrho and
        // 14 gives "0.500000" rho.
        int mode, flag, scale;
        const char* number;
        // A std::string, unlike the other text columns, because some rows are joined from kRoot at
        // run time.
        std::string outUnit;
    } cases[] = {
        {1e33, "dBm", 0, 0, 41, "--.-", "dBm"},
        {1e33, "dBm", 1, 1, 41, "--.-", "dBm"},
        {1500000, "Hz", 0, 0, 41, "1.5", "MHz"},
        {0.5, "Hz", 0, 0, 41, "0.5", "Hz"},
        {0.000012, "s", 0, 0, 41, "12", "us"},
        {0.0000000123456, "s", 0, 0, 41, "12.3", "ns"},
        {2000000, "s", 0, 0, 41, "2000000", "s"},
        {1.5, "(VSWR)", 0, 0, 41, "1.5000", "(VSWR)"},
        {25, "(VSWR)", 0, 0, 41, "--.-", "(VSWR)"},
        {12345.6, "%", 0, 0, 41, "--.-", "%"},
        {45.25, "%", 0, 0, 41, "45.3", "%"},
        {0.5, "rho", 0, 0, 18, "500.000", "mrho"},
        {0.5, "rho", 0, 0, 14, "0.500000", "rho"},
        {1.5, "rho", 0, 0, 16, "--.-", "rho"},
        {0.5, "rho", 0, 0, 41, "", ""},
        {3.14159, "m", 0, 0, 41, "3.14", "m"},
        {3.14159, "ft", 0, 0, 41, "3.1", "ft"},
        {47e-12, "F", 0, 0, 41, "47", "pF"},
        {0.0022, "H", 0, 0, 41, "2.2", "mH"},
        {123.4, "\xB0", 0, 0, 41, "123", "\xB0"},  // the degree sign in Windows-1252
        {5, "Ohm", 0, 0, 41, "", ""},
        {-95.2, "dBm", 1, 1, 41, "-95.20", "dBm/Hz"},
        {-95.2, "dBm", 2, 1, 41, "-95.20", "dBmc/Hz"},
        {-95.2, "dBm", 1, 0, 41, "-95.20", "dBm"},  // flag off: no density
        {-95.2, "dBm", 3, 1, 41, "-95.20", "dBm"},  // unknown mode: none
        {0.000001, "V", 1, 1, 41, "1", "uV/" + kRoot + "Hz"},
        {0.000001, "V", 2, 1, 41, "1", "uVc/" + kRoot + "Hz"},
        {10, "dBuV/m", 2, 1, 41, "10.00", "dBuVc/Hz"},
        {10, "dBuA/m", 1, 1, 41, "10.00", "dBuA/Hz"},
    };
    for (const auto& c : cases) {
        std::string unit = c.unit;
        EXPECT_EQ(StrMeasText(c.value, unit, c.mode, uint8_t(c.flag), uint8_t(c.scale)), Num(c.number))
            << c.value << c.unit;
        EXPECT_EQ(unit, c.outUnit) << c.value << c.unit;
    }
}

// Mode 0 gives clock text: 3725 s is 1 h, 2 min and 5 s. Hours may go past two digits, but
// 359996401 s is one second more than 99999 hours and gives question marks. Mode 1 takes the
// largest unit that divides the time evenly, so 120 is "2" m but 90 stays in seconds, and 0 comes
// out in weeks.
TEST_P(Format, Durations) {
    const struct {
        double secs;
        int unitMode, t;
        const char* text;
        const char* unit;
    } cases[] = {
        {3725, 0, 0, "01:02:05", ""},
        {3725.26, 0, -1, "01:02:05.3", ""},
        {-30, 0, 0, "-00:00:30", ""},
        {360000, 0, 0, "100:00:00", ""},
        {359996401, 0, 0, "??:??:??", ""},
        {-359996401, 1, 0, "-??", ""},
        {90, 1, 0, "90", "s"},
        {1.5, 1, -1, "1.5", "s"},
        {120, 1, 0, "2", "m"},
        {7200, 1, 0, "2", "h"},
        {172800, 1, 0, "2", "d"},
        {604800, 1, 0, "1", "w"},
        {0, 1, 0, "0", "w"},
        {-120, 1, 0, "-2", "m"},
    };
    for (const auto& c : cases) {
        // The old content shows that the call clears the unit for clock texts and does not merely
        // leave it alone.
        std::string unit = "stale";
        EXPECT_EQ(StrSecsToText(c.secs, int16_t(c.unitMode), int16_t(c.t), unit), Num(c.text)) << c.secs;
        EXPECT_EQ(unit, c.unit) << c.secs;
    }
}

TEST_P(Format, TimeSeparatorOfTheLocale) {
    // Starts from the record in force, so the decimal separator of the parameter is kept and only
    // the time separator changes.
    LocSettingsRec rec = LocCurrent();
    rec.timeSep = ".";
    LocSetOverride(rec);
    std::string unit;
    EXPECT_EQ(StrSecsToText(3725, 0, 0, unit), "01.02.05");
    EXPECT_EQ(StrSecsToText(4e8, 0, 0, unit), "??.??.??");
}

// In "00000E-0" the five zeros ask for five whole digits: 12345678 is 12345.678E3, which rounds to
// "12346E3".
TEST_P(Format, PatternsAndGeneralText) {
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1e9, "0.00000E+000", "1.00000E+009"},
        {-0.00035, "0.00000E+000", "-3.50000E-004"},
        {0, "0.00000E+000", "0.00000E+000"},
        {9.999996, "0.00000E+000", "1.00000E+001"},  // rounding carries into the exponent
        {12345678, "00000E-0", "12346E3"},
        {0.5, "#.##", ".5"},
        {1, "0.###", "1."},  // the point stays; callers trim it
        {7, "00", "07"},
        {1e20, "0", "100000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(StrFormatNum(c.value, c.pattern), Num(c.text)) << c.pattern;

    // General text keeps up to 15 significant digits. 0.0001 and a 15-digit integer stay plain,
    // while 1.5e-6 and 1.5e20 switch to a three-digit exponent.
    const struct {
        double value;
        const char* text;
    } general[] = {
        {100000000, "100000000"}, {-0.25, "-0.25"},       {1.0 / 3, "0.333333333333333"},
        {1.5e20, "1.5E+020"},     {1.5e-6, "1.5E-006"},   {0.0001, "0.0001"},
        {0, "0"},                 {123456789012345, "123456789012345"},
    };
    for (const auto& g : general) EXPECT_EQ(StrGeneralNum(g.value), Num(g.text)) << g.value;
}

TEST_P(Format, PrefixInPlaceOfThePoint) {
    // The point is found under the locale's separator, not only ".".
    EXPECT_EQ(GnlPrefixPointText(1500, 1), "1k5");
    // The second argument is the number of decimals: 2.00 M becomes "2M00". Without a prefix, as
    // for 470, no decimals are shown, and 4700 with none rounds to "5k".
    EXPECT_EQ(GnlPrefixPointText(2000000, 2), "2M00");
    EXPECT_EQ(GnlPrefixPointText(470, 1), "470");
    EXPECT_EQ(GnlPrefixPointText(4700, 0), "5k");
}

// GoogleTest allows no punctuation in test names, so the separators are given names of their own.
INSTANTIATE_TEST_SUITE_P(Locales, Format, ::testing::Values(".", ","),
                         [](const auto& info) { return std::string(info.param) == "." ? "Point" : "Comma"; });

TEST(FormatPrefix, TableAndDigitExponents) {
    const char* expected[] = {"y", "z", "a", "f", "p", "n", "u", "m", "", "k", "M", "G", "T", "P", "E"};
    // Steps of three from -24 to 18; index 8 is exponent 0, which has no prefix. An exponent
    // outside that range or between two steps gives "?".
    for (int i = 0; i < 15; ++i) EXPECT_EQ(StrPrefixText(int16_t(-24 + 3 * i)), expected[i]);
    EXPECT_EQ(StrPrefixText(21), "?");
    EXPECT_EQ(StrPrefixText(-27), "?");
    EXPECT_EQ(StrPrefixText(2), "?");

    // Mode 0 gives the power of ten of the first significant digit and mode 2 that of the last
    // non-zero one: "12.34" gives 1 and -2. A text of zeros alone yields the place of its last
    // digit, so "0.000" gives -3.
    const struct {
        const char* text;
        int mode, exp;
    } cases[] = {
        {"12.34", 0, 1}, {"12.34", 2, -2}, {"12.34", 1, -1}, {"0.05", 0, -2}, {"1E0", 0, 0},
        {"12345E-3", 2, -3}, {"12345E-3", 0, 1}, {"1.5e-30", 0, -30}, {"-120", 2, 1}, {"120", 1, 1},
        {"0", 0, 0}, {"0.000", 0, -3},
    };
    for (const auto& c : cases) EXPECT_EQ(StrDigitExp(c.text, int16_t(c.mode)), c.exp) << c.text << " " << c.mode;
}

// Exponents beyond the 16-bit result give its nearest end, never a wrapped
// value, however many digits the exponent has.
TEST(FormatPrefix, DigitExponentsSaturate) {
    // The limit applies to the sum of written exponent and digit position: "12e32767" would give
    // 32768 in mode 0 and is held at 32767. "10e9223372036854775807" adds one to the largest
    // 64-bit number, so the sum must not wrap either. With 40000 ones the first digit saturates,
    // while the last still gives exactly 0.
    const struct {
        std::string text;
        int mode, exp;
    } cases[] = {
        {"1e40000", 0, 32767},
        {"1e-40000", 0, -32768},
        {"1e32767", 0, 32767},
        {"12e32767", 0, 32767},
        {"12e32767", 2, 32767},
        {"1.5e-32768", 2, -32768},
        {"1.5e-32768", 0, -32768},
        {"99e99999999999999999999", 0, 32767},
        {"99e99999999999999999999", 1, 32767},
        {"9e99999999999999999999", 2, 32767},
        {"0e99999999999999999999", 0, 32767},  // no significant digit: the exponent
        {"1.5e-99999999999999999999", 1, -32768},
        {"0.5e-9223372036854775808", 0, -32768},
        {"10e9223372036854775807", 0, 32767},
        {std::string(40000, '1'), 0, 32767},
        {std::string(40000, '1'), 2, 0},
        {"0." + std::string(40000, '0') + "1", 0, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrDigitExp(c.text, int16_t(c.mode)), c.exp) << c.text.substr(0, 30) << " " << c.mode;
}

}  // namespace
