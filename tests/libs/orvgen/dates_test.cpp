/*
 * Checks the conversion between calendar dates and day serials, whose whole part counts days from
 * 30 December 1899 and whose fraction is the time of day. CDTTD is first pinned to literal serials
 * and then supplies the expected values for the text parsers and the round trip through the
 * formatters, so an error in it can show up in several tests. Formatting is checked through two
 * small helpers that also compare the returned length with the text. The locale test sets LC_TIME
 * for the whole process, and the setting stays in place for tests that run after it.
 */
#include <gtest/gtest.h>

#include <locale.h>
#include <math.h>
#include <string.h>

#include <string>

#include "orvgen.h"

namespace {

// The X fill ensures that the terminator comes from the call itself. A rejected serial must return
// 0 and leave an empty string, which passes the length check as well.
std::string Ymd(double d) {
    char buf[16];
    memset(buf, 'X', sizeof buf);
    int32_t n = GenDate_YYYYMMDD(d, buf);
    EXPECT_EQ(n, int32_t(strlen(buf)));
    return buf;
}

std::string Hms(double d) {
    char buf[16];
    memset(buf, 'X', sizeof buf);
    int32_t n = GenDate_HHMMSS(d, buf);
    EXPECT_EQ(n, int32_t(strlen(buf)));
    return buf;
}

// Time always counts forward from midnight, also before day 0: 29 December 1899 at 06:00 is -1 +
// 0.25 = -0.75. 1900 is not a leap year, so 1 March is 2 + 31 + 28 = 61.
TEST(CDTTD, KnownDays) {
    struct { int32_t d, m, y, h, mi, s; double serial; } cases[] = {
        {30, 12, 1899, 0, 0, 0, 0},       {1, 1, 2000, 12, 0, 0, 36526.5},
        {29, 2, 2000, 0, 0, 0, 36585},    {1, 1, 1900, 0, 0, 0, 2},
        {1, 3, 1900, 0, 0, 0, 61},        {31, 12, 9999, 0, 0, 0, 2958465},
        {1, 1, 100, 0, 0, 0, -657434},    {29, 12, 1899, 6, 0, 0, -0.75},
        {21, 12, 2026, 18, 30, 45, 46377 + (18 * 3600 + 30 * 60 + 45) / 86400.0},
    };
    for (auto& c : cases)
        EXPECT_DOUBLE_EQ(CDTTD(c.d, c.m, c.y, c.h, c.mi, c.s), c.serial) << c.y << "-" << c.m << "-" << c.d;
}

// Seconds are truncated, but a serial within microseconds of the next second is taken as that
// second, because fractions such as 1 / 86400 are not exact in a double. Date and time have to
// agree on this: 000000 with the old date would be a day off.
TEST(GenDateFormat, DigitsOfDateAndTime) {
    struct { double serial; const char* ymd; const char* hms; } cases[] = {
        {36526.5, "20000101", "120000"},
        {36526.99999, "20000101", "235959"},      // 0.86 s before midnight
        {36526.9999999999, "20000102", "000000"}, // rounds onto midnight: the next day
        {0, "18991230", "000000"},
        {-0.75, "18991229", "060000"},
        {2958465.5, "99991231", "120000"},
        {-657434, "01000101", "000000"},
        {46377 + 1 / 86400.0, "20261221", "000001"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Ymd(c.serial), c.ymd) << c.serial;
        EXPECT_EQ(Hms(c.serial), c.hms) << c.serial;
    }
}

// The accepted days run from -657434 to 2958465, and the list includes the first day outside on
// either side.
TEST(GenDateFormat, SerialsOutsideTheCalendarWriteNothing) {
    for (double d : {1e9, -1e9, 2958466.0, -657435.0, double(NAN), double(INFINITY), -double(INFINITY), 1e300}) {
        EXPECT_EQ(Ymd(d), "") << d;
        EXPECT_EQ(Hms(d), "") << d;
        // Starting with text in the buffer shows that the failing call stores an empty string.
        char buf[64] = "x";
        EXPECT_EQ(GenDateShortDate(d, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, "");
    }
    EXPECT_EQ(GenDate_YYYYMMDD(0, nullptr), 0);
}

TEST(GenDateFormat, SplitIsTheInverseOfCDTTDOverTheWholeCalendar) {
    // Includes dates before 1900 and after 2099, where a Julian-style year
    // estimate goes wrong.
    struct { int32_t d, m, y; } cases[] = {
        {26, 2, 1601, }, {28, 2, 1700}, {1, 3, 1700}, {15, 10, 1582}, {28, 2, 1900},
        {1, 3, 1900},    {29, 2, 2000}, {28, 2, 2100}, {1, 3, 2100},  {29, 2, 2400},
        {31, 12, 9999},  {1, 1, 100},   {29, 2, 1996}, {31, 12, 2026}};
    for (auto& c : cases) {
        char want[16];
        snprintf(want, sizeof want, "%04d%02d%02d", c.y, c.m, c.d);
        // One second before midnight is the sensitive time: rounding the fraction up too eagerly
        // would print the next day.
        EXPECT_EQ(Ymd(CDTTD(c.d, c.m, c.y, 23, 59, 59)), want);
        EXPECT_EQ(Hms(CDTTD(c.d, c.m, c.y, 23, 59, 59)), "235959") << want;
    }
    // The step of 997 days shifts the month and the day of the month from sample to sample,
    // covering the calendar in about 3600 checks.
    for (int32_t day = -657434; day < 2958466; day += 997) {
        std::string s = Ymd(day);
        // Has to stop the test here, since substr and stoi below throw on an empty text.
        ASSERT_EQ(s.size(), 8u) << day;
        int32_t y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(4, 2)), d = std::stoi(s.substr(6, 2));
        ASSERT_EQ(CDTTD(d, m, y, 0, 0, 0), day) << s;
    }
}

TEST(GenDateFormat, LocaleFormatsInTheCLocale) {
    setlocale(LC_TIME, "C");
    char buf[64];
    EXPECT_EQ(GenDateShortDate(36526.5, buf, sizeof buf), 8);
    EXPECT_STREQ(buf, "01/01/00");
    EXPECT_EQ(GenDateLongTime(36526.5 + 61 / 86400.0, buf, sizeof buf), 8);
    EXPECT_STREQ(buf, "12:01:01");
    // Four bytes cannot hold eight characters and the terminator, so the result is an empty string
    // and not a cut-off time.
    EXPECT_EQ(GenDateLongTime(36526.5, buf, 4), 0) << "does not fit";
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(GenDateLongTime(36526.5, buf, 0), 0);
}

// Fields come in the order year, month, day. Two-digit years from 80 fall in the 1900s and lower
// ones in the 2000s, as the 80 and 79 rows show; four-digit years stay as they are. An empty run
// reads as 0, which is passed on to CDTTD unchanged.
TEST(GenStrToDateC, ReadsDigitRunsSkippingOneCharacterEach) {
    struct { const char* date; const char* time; double serial; } cases[] = {
        {"05-03-07", "8:09:30", CDTTD(7, 3, 2005, 8, 9, 30)},
        {"80 1 1", "0 0 0", CDTTD(1, 1, 1980, 0, 0, 0)},
        {"79 1 1", "", CDTTD(1, 1, 2079, 0, 0, 0)},
        {"2026 12 21", "13 45 07", CDTTD(21, 12, 2026, 13, 45, 7)},
        {"1999/12/31", "23:59:59", CDTTD(31, 12, 1999, 23, 59, 59)},
        {"05--03", "", CDTTD(3, 0, 2005, 0, 0, 0)},  // one skip each: the month run is empty
        {"", "", CDTTD(0, 0, 2000, 0, 0, 0)},
    };
    for (auto& c : cases) {
        EXPECT_DOUBLE_EQ(GenStrToDateC(c.date, c.time), c.serial) << c.date << " " << c.time;
        EXPECT_DOUBLE_EQ(GenStrToDate(c.date, c.time), c.serial);
    }
    // Hostile texts: long runs and missing texts do not overflow or crash.
    EXPECT_TRUE(isfinite(GenStrToDateC("99999999999999999999999 99999999999 9999999999", "9999999999999")));
    EXPECT_DOUBLE_EQ(GenStrToDateC(nullptr, nullptr), CDTTD(0, 0, 2000, 0, 0, 0));
}

// Here the day comes first and the year third, with the same split of two-digit years: 85 is 1985
// and 26 is 2026. Missing seconds count as 0.
TEST(GenPngStrToDateC, SecondsAreOptional) {
    struct { const char* text; double serial; } cases[] = {
        {"21.12.2026 13:45", CDTTD(21, 12, 2026, 13, 45, 0)},
        {"21.12.26 13:45:07", CDTTD(21, 12, 2026, 13, 45, 7)},
        {"07.03.05 08:09", CDTTD(7, 3, 2005, 8, 9, 0)},
        {"01.01.85 00:00 ", CDTTD(1, 1, 1985, 0, 0, 0)},
        {"", CDTTD(0, 0, 2000, 0, 0, 0)},
    };
    for (auto& c : cases) EXPECT_DOUBLE_EQ(GenPngStrToDateC(c.text), c.serial) << c.text;
    EXPECT_DOUBLE_EQ(GenPngStrToDateC(nullptr), CDTTD(0, 0, 2000, 0, 0, 0));
}

}  // namespace
