/*
 * Checks the readers that turn text into numbers, quantities with units, durations and dates,
 * along with small string helpers and text width measurement. Many results depend on the decimal,
 * thousand and time separators, so the fixture pins them before each test and clears the override
 * afterwards; a test that needs others calls SetSeparators again in its body. Most cases stand in
 * tables walked by a loop with non-fatal checks, so a failing row names its text and the remaining
 * rows still run.
 */
#include "frame/parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/picturebox.h"
#include "qtapp_fixture.h"

namespace {

// Overrides all three separators at once. The override stays in force until it is replaced or
// LocClearOverride is called, so use it only under the Parse fixture, whose TearDown does that.
void SetSeparators(const std::string& dec, const std::string& thou, const std::string& time = ":") {
    LocSettingsRec rec;
    rec.decimalSep = dec;
    rec.thousandSep = thou;
    rec.timeSep = time;
    LocSetOverride(rec);
}

class Parse : public ::testing::Test {
protected:
    void SetUp() override { SetSeparators(".", ","); }
    void TearDown() override { LocClearOverride(); }
};

struct ValueCase {
    std::string text;
    const char* unit;
    int timeFlag;
    bool ok;
    double value;
};

// A value is compared only where success was both expected and reported, so the 0 in a refused row
// is just a filler. The tolerance is relative to the expected value, which means that an expected
// 0 must be met exactly.
void ExpectValues(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        double v = -1;
        const bool ok = StrParseValue(c.text, v, c.unit, int16_t(c.timeFlag));
        EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
        if (ok && c.ok) {
            EXPECT_NEAR(v, c.value, std::fabs(c.value) * 1e-12) << "'" << c.text << "'";
        }
    }
}

TEST_F(Parse, ValuesWithPrefixAndUnit) {
    // A prefix may stand without its unit, so "10 m" is 10 × 0.001 = 0.01. Blanks may stand
    // between number and prefix but not between prefix and unit, and the unit's letter case
    // counts. Digits may be missing before the decimal separator but not after it: ".5 GHz" is
    // read, "12. Hz" is refused.
    ExpectValues({
        {"10 kHz", "Hz", 0, true, 10000},
        {"10kHz", "Hz", 0, true, 10000},
        {"  +10 kHz  ", "Hz", 0, true, 10000},
        {"1,000 Hz", "Hz", 0, true, 1000},
        {"10 MHz", "Hz", 0, true, 1e7},
        {"10 uHz", "Hz", 0, true, 1e-5},
        {"10 \xB5Hz", "Hz", 0, true, 1e-5},
        {"10", "Hz", 0, true, 10},
        {"10 m", "Hz", 0, true, 0.01},
        {".5 GHz", "Hz", 0, true, 5e8},
        {"- 2.5 dBm", "dBm", 0, true, -2.5},
        {"3 KHz", "", 0, true, 3000},
        {"10 k Hz", "Hz", 0, false, 0},
        {"12. Hz", "Hz", 0, false, 0},
        {"10 hz", "Hz", 0, false, 0},
        {"10 PHz", "Hz", 0, false, 0},
        {"1 000 Hz", "Hz", 0, false, 0},
        {"10 Hz x", "Hz", 0, false, 0},
        {"abc", "Hz", 0, false, 0},
        {"", "Hz", 0, false, 0},
        {"1e3 Hz", "Hz", 0, false, 0},  // no exponent: "e3" is read as the unit word
    });
}

TEST_F(Parse, DurationsWithTheTimeRules) {
    // With the time flag set, "m" means minutes, so "90 m" is 90 × 60 = 5400, where the table
    // above reads the letter as milli; "ms" is still milliseconds. Clock notation adds up its
    // fields, 1 × 3600 + 30 × 60 = 5400, and works only with the unit "s".
    ExpectValues({
        {"1:30:00", "s", 1, true, 5400},
        {"-0:00:30.5", "s", 1, true, -30.5},
        {"90 m", "s", 1, true, 5400},
        {"2 h", "s", 1, true, 7200},
        {"1 d", "s", 1, true, 86400},
        {"1 w", "s", 1, true, 604800},
        {"2 ms", "s", 1, true, 0.002},
        {"2 mh", "s", 1, false, 0},
        {"1:60:00", "s", 1, false, 0},
        {"2 h", "s", 0, false, 0},      // time flag off: "h" is just another unit
        {"1:30:00", "Hz", 1, false, 0},
    });
}

TEST_F(Parse, CommaLocale) {
    // The roles of the two characters are swapped: in "1.234,5 kHz" the dot is dropped and the
    // comma is the decimal separator, giving 1234.5 × 1000 = 1234500.
    SetSeparators(",", ".");
    ExpectValues({
        {"1.234,5 kHz", "Hz", 0, true, 1234500},
        {"0,5", "Hz", 0, true, 0.5},
        {"-0:00:30,5", "s", 1, true, -30.5},
        {"12, Hz", "Hz", 0, false, 0},
    });
    double v = 0;
    EXPECT_TRUE(StrToDouble("1.234,5", v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    EXPECT_TRUE(StrTextToSecs("0:00:30,5", v));
    EXPECT_DOUBLE_EQ(v, 30.5);
    EXPECT_EQ(StrLeftOfSep("12,345", ""), "12");
}

TEST_F(Parse, LeadingNumberConversion) {
    // The longest leading number counts and the rest is ignored. Text without a number gives true
    // and 0, so true does not prove that a number was there. Only overflow is refused.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5e3xyz", true, 1500}, {"-12.25", true, -12.25}, {"abc", true, 0}, {"", true, 0},
        {"1e", true, 1},          {"1e999", false, 0},      {"1e-999", true, 0}, {"2,000.5", true, 2000.5},
    };
    for (const auto& c : cases) {
        // Unlike in ExpectValues, the value is checked on failure too: starting from -1 shows that
        // a refused text still sets it to 0.
        double v = -1;
        EXPECT_EQ(StrToDouble(c.text, v), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    // Both separators ".": nothing is removed.
    SetSeparators(".", ".");
    double v = 0;
    // Dropping the thousand separator here would turn "1.5" into 15.
    EXPECT_TRUE(StrToDouble("1.5", v));
    EXPECT_DOUBLE_EQ(v, 1.5);
}

// However long the exponent, a number too large for a double is refused and
// one too small reads 0: whether it is too large is decided by where its first
// significant digit stands, not by the exponent alone.
TEST_F(Parse, HugeExponents) {
    const std::string zeros400(400, '0');
    // Digits and exponent have to be weighed together: "100000e304" is 1e5 × 1e304 = 1e309 and too
    // large, while "0.001e311" is 1e-3 × 1e311 = 1e308 and fits. The exponents around
    // 9223372036854775807 lie at the limit of a signed 64-bit integer, where adding the digit
    // position could overflow.
    const struct {
        std::string text;
        bool ok;
        double value;
    } cases[] = {
        {"99e99999999999999999999", false, 0},
        {"9e99999999999999999999", false, 0},
        {"-99e99999999999999999999", false, 0},
        {"0.09e99999999999999999999", false, 0},
        {"10e9223372036854775807", false, 0},
        {"1e9223372036854775808", false, 0},
        {"99e-99999999999999999999", true, 0},
        {"9e-99999999999999999999", true, 0},
        {"-0.1e-9223372036854775808", true, 0},
        {"1000e-99999999999999999999", true, 0},
        {"100000e304", false, 0},  // the exponent alone is in range, the value is not
        {"0.001e311", true, 1e308},
        {"1" + zeros400, false, 0},
        {"0." + zeros400 + "1", true, 0},
        {"1e308", true, 1e308},
        {"1e309", false, 0},
    };
    for (const auto& c : cases) {
        double v = -1;
        EXPECT_EQ(StrToDouble(c.text, v), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }

    // The value reader takes no exponent but the same rule for its digits,
    // also once the prefix or time unit is applied.
    const std::string e308 = "1" + std::string(308, '0');
    // 1e308 fits a double, whose largest value is about 1.8e308, but the factor 1000 of "k" takes
    // it past the limit. A week is 604800 s, so 1e300 weeks give 6.048e305, while 1e303 weeks
    // would give 6.048e308 and are refused.
    ExpectValues({
        {e308 + " Hz", "Hz", 0, true, 1e308},
        {e308 + " kHz", "Hz", 0, false, 0},
        {"-" + e308 + " kHz", "Hz", 0, false, 0},
        {"1" + zeros400 + " Hz", "Hz", 0, false, 0},
        {"0." + zeros400 + "1 MHz", "Hz", 0, true, 0},
        {"1" + std::string(300, '0') + " w", "s", 1, true, 6.048e305},
        {"1" + std::string(303, '0') + " w", "s", 1, false, 0},
        {"99e99999999999999999999", "Hz", 0, false, 0},  // "e..." is the unit word
    });

    double secs = 0;
    EXPECT_FALSE(StrTextToSecs(std::string(400, '9') + ":00:00", secs));
    // 1e300 hours times 3600 is 3.6e303, still within range.
    EXPECT_TRUE(StrTextToSecs("1" + std::string(300, '0') + ":00:00", secs));
    EXPECT_NEAR(secs, 3.6e303, 3.6e303 * 1e-12);
}

TEST_F(Parse, TimeOfDayReader) {
    // Two time separators are required. An empty hour or minute field counts as zero, so "1::05"
    // is 3600 + 5 = 3605, but the seconds need at least one digit. Hours have no upper limit of
    // 24, whereas minutes and seconds must stay below 60.
    const struct {
        const char* text;
        bool ok;
        double secs;
    } cases[] = {
        {":30:00", true, 1800}, {"1::05", true, 3605}, {" +2:00:00 ", true, 7200}, {"100:00:00", true, 360000},
        {"1:30", false, 0},     {"1:30:1.2.3", false, 0}, {"1:30:", false, 0},     {"1:60:00", false, 0},
        {"1:00:60", false, 0},  {"a:00:00", false, 0},   {"", false, 0},          {"1:00:.", false, 0},
    };
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(StrTextToSecs(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.secs) << c.text;
        }
    }
}

TEST_F(Parse, PrefixLetters) {
    // The result is a power of ten. Only kilo is accepted in both letter cases, since "m" and "M"
    // differ in meaning. Letters that are not known as prefixes give 0, so 0 does not tell them
    // apart from a missing prefix.
    const struct {
        const char* text;
        int exp;
    } cases[] = {{"a", -18}, {"f", -15}, {"p", -12}, {"n", -9}, {"u", -6}, {"\xB5", -6}, {"m", -3},
                 {"k", 3},   {"K", 3},   {"M", 6},   {"G", 9},  {"T", 12}, {"y", 0},    {"P", 0},
                 {"E", 0},   {"Hz", 0},  {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(StrPrefixExp(c.text), c.exp) << c.text;
}

TEST_F(Parse, SeparatorCuts) {
    EXPECT_EQ(StrLeftOfSep("12.345", ""), "12");
    // The cut falls at the last separator. StrLeftOfSep leaves the separator out and
    // StrRightFromSep keeps it, so "12:34" and ":56" join up to the whole text again.
    EXPECT_EQ(StrLeftOfSep("12:34:56", ""), "12:34");
    EXPECT_EQ(StrLeftOfSep("abc", ""), "abc");
    EXPECT_EQ(StrLeftOfSep(".5", ""), "");
    EXPECT_EQ(StrLeftOfSep("", ""), "");
    EXPECT_EQ(StrRightFromSep("12.345", ""), ".345");
    EXPECT_EQ(StrRightFromSep("abc", ""), "");
    EXPECT_EQ(StrRightFromSep("12:34:56", ""), ":56");
    EXPECT_EQ(StrRightAfterSep("12.345", "."), "345");
    EXPECT_EQ(StrRightAfterSep("12.345", ""), ".345");
    EXPECT_EQ(StrRightAfterSep("abc", "."), "");
    // Zero-padded instrument texts are cut at their first zero byte.
    const std::string padded = std::string("NAME") + '\0' + '\0' + "junk";
    // The separator is built with an explicit length because the literal "\0" would convert to a
    // string of length zero.
    EXPECT_EQ(StrLeftOfSep(padded, std::string(1, '\0')), "NAME");
}

TEST_F(Parse, TextRoutines) {
    // The scan runs from the left, so the first two letters are replaced and the third is left
    // over.
    EXPECT_EQ(StrReplace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(StrReplace("a.b.c", ".", ".."), "a..b..c");  // replacements are not scanned again
    EXPECT_EQ(StrReplace("abc", "", "x"), "abc");
    EXPECT_EQ(StrReplace("", "a", "x"), "");
    EXPECT_EQ(StrAddBackslash("C:\\data"), "C:\\data\\");
    EXPECT_EQ(StrAddBackslash("C:\\data\\"), "C:\\data\\");
    EXPECT_EQ(StrAddBackslash(""), "\\");
    // Only one backslash is removed, even if several stand at the end.
    EXPECT_EQ(StrCutBackslash("C:\\data\\\\"), "C:\\data\\");
    EXPECT_EQ(StrCutBackslash("C:\\data"), "C:\\data");
    EXPECT_TRUE(StrEqualNoCase("  Hello ", "hELLO"));
    EXPECT_TRUE(StrEqualNoCase("\xC4rger", "\xE4RGER"));  // Windows-1252 letters too
    EXPECT_FALSE(StrEqualNoCase("Hello", "Hell o"));
    EXPECT_FALSE(StrEqualNoCase("Hello", "Hellos"));
    EXPECT_FALSE(StrEqualNoCase("[Hello]", "{hello}"));  // only letters fold
    EXPECT_TRUE(StrEqualNoCase("", "  "));
    EXPECT_FALSE(StrEqualNoCase("Ärger", "Arger"));
    // ASCII before and after other letters folds alike.
    EXPECT_TRUE(StrEqualNoCase("GR\xD6\xDF" "E x", "gr\xF6\xDF" "e X"));
    // The literals are split after \xDF because a hex escape takes in all hex digits that follow,
    // and the "E" or "e" would become part of it.
    EXPECT_FALSE(StrEqualNoCase("GR\xD6\xDF" "E x", "gr\xF6\xDF" "e Y"));
    EXPECT_FALSE(StrEqualNoCase("ab\xC4", "ac\xE4"));
    EXPECT_FALSE(StrEqualNoCase("\xC4", "\xE4\xE4"));
}

TEST_F(Parse, TimeStamps) {
    // 31 December 2007, 23:59:59 as a day serial.
    const double expected = 39447.0 + (23 * 3600 + 59 * 60 + 59) / 86400.0;
    // The tolerance of 1e-6 day is about 0.09 s, so an error of one second, about 1.2e-5 day,
    // would show.
    EXPECT_NEAR(StrStampToDate("20071231235959"), expected, 1e-6);
    EXPECT_NEAR(StrStampToDate("20071231"), 39447.0, 1e-6);
}

TEST_F(Parse, WidestTextOfAList) {
    // Measuring text needs a running Qt application, so this comes before the box is made.
    NeedQtApp();
    PictureBox box;
    // Element 0 is a placeholder: the widths are taken over elements 1 to the given count, so a
    // count of 2 sees "1.5" and the empty text.
    const std::vector<std::string> list = {"unused", "1.5", "", "123.25", "-7"};
    const auto w = [&](const std::string& s) { return int16_t(std::lround(box.TextWidth(s))); };
    EXPECT_EQ(StrMaxWidth(&box, list, 4), w("123.25"));
    EXPECT_EQ(StrMaxWidth(&box, list, 2), w("1.5"));
    EXPECT_EQ(StrMaxWidth(&box, list, 0), 0);
    EXPECT_EQ(StrMaxWidth(&box, list, 9), w("123.25"));  // only the elements that exist
    EXPECT_EQ(StrMaxWidthLeft(&box, list, 4, ""), w("123"));
    EXPECT_EQ(StrMaxWidthRight(&box, list, 4, ""), std::max(w(".5"), w(".25")));
    EXPECT_EQ(StrMaxWidthRange(&box, list, 2, 3), std::max(w("123.25"), w("-7")));
    EXPECT_EQ(StrMaxWidthRange(&box, list, 3, 3), 0);  // one past the last index
    // A text wider than the 16-bit result gives its end, not a wrapped width.
    const std::vector<std::string> wide = {"unused", std::string(20000, 'W')};
    // Without a text that really exceeds the 16-bit range the next check would prove nothing, so
    // this is a fatal assertion.
    ASSERT_GT(box.TextWidth(wide[1]), 32767.0);
    EXPECT_EQ(StrMaxWidth(&box, wide, 1), 32767);
}

}  // namespace
