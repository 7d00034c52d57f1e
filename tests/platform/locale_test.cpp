/*
 * Checks how day serials become date and time texts and which separators are in force. A serial
 * counts days from 30 December 1899, with the time of day as its fraction. The formatting tests
 * install an override first, so that the machine's own settings cannot change the expected texts.
 * The override is shared by the whole process, so they clear it again at the end.
 */
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

TEST(Locale, OverrideGivesSeparatorsAndFormatsDaySerials) {
    LocSettingsRec r;
    r.decimalSep = ",";
    r.thousandSep = ".";
    r.listSep = ";";
    r.timeSep = ":";
    r.shortDateFormat = "dd.MM.yyyy";
    r.longTimeFormat = "HH:mm:ss";
    LocSetOverride(r);
    EXPECT_EQ(LocDecimalSep(), ",");
    EXPECT_EQ(LocThousandSep(), ".");
    // Day 45658 is 1 January 2025, and 0.75 of 24 hours is 18:00.
    EXPECT_EQ(LocShortDate(45658.75), "01.01.2025");
    EXPECT_EQ(LocLongTime(45658.75), "18:00:00");
    // Before the epoch the fraction still counts forward from midnight.
    EXPECT_EQ(LocShortDate(-1.25), "29.12.1899");
    // The whole part -1 gives 29 December and the 0.25 is added to its midnight, giving 06:00 and
    // not 18:00 of the day before.
    EXPECT_EQ(LocLongTime(-1.25), "06:00:00");
    LocClearOverride();
}

TEST(Locale, DaySerialsAreWallClockTimesOnTheDaysTheClocksChange) {
    LocSettingsRec r;
    r.shortDateFormat = "dd.MM.yyyy";
    r.longTimeFormat = "HH:mm:ss";
    LocSetOverride(r);
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "Europe/Berlin", 1);
    // The C library takes up a changed TZ on tzset, so it is called here and again after the old
    // value is back.
    tzset();
    // 29 March 2026 (clocks forward at 02:00) and 25 October 2026 (back at
    // 03:00), at noon; and the last second of a day.
    EXPECT_EQ(LocLongTime(46110.5), "12:00:00");
    EXPECT_EQ(LocShortDate(46110.5), "29.03.2026");
    EXPECT_EQ(LocLongTime(46320.5), "12:00:00");
    EXPECT_EQ(LocLongTime(46110.0 + 86399.0 / 86400.0), "23:59:59");
    EXPECT_EQ(LocShortDate(46110.0 + 86399.6 / 86400.0), "30.03.2026") << "rounded up to the next midnight";
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    LocClearOverride();
}

TEST(Locale, DaySerialsOutsideTheYears100To9999ShowNoDate) {
    LocSettingsRec r;
    r.shortDateFormat = "yyyy-MM-dd";
    r.longTimeFormat = "HH:mm:ss";
    LocSetOverride(r);
    struct Case {
        double serial;
        const char* date;
        const char* time;
    } cases[] = {
        {-657434.0, "0100-01-01", "00:00:00"},                // first day shown
        {-657434.5, "0100-01-01", "12:00:00"},                // its noon, counted forward
        {2958465.5, "9999-12-31", "12:00:00"},                // last day shown
        {2958465.0 + 86399.4 / 86400.0, "9999-12-31", "23:59:59"},
        {2958465.0 + 86399.6 / 86400.0, "", ""},             // rounds to year 10000
        {-657435.0, "", ""},                                  // 0099-12-31
        {2958466.0, "", ""},
        {-2.46e260, "", ""},                                  // a window file's broken date
        {1e300, "", ""},
        {-std::numeric_limits<double>::infinity(), "", ""},
        {std::numeric_limits<double>::infinity(), "", ""},
        {std::numeric_limits<double>::quiet_NaN(), "", ""},
    };
    // Date and time must go blank together. At 86399.6 seconds the last day rounds up to a
    // midnight outside the range, while 86399.4 still rounds down to 23:59:59.
    for (const Case& c : cases) {
        EXPECT_EQ(LocShortDate(c.serial), c.date) << c.serial;
        EXPECT_EQ(LocLongTime(c.serial), c.time) << c.serial;
    }
    LocClearOverride();
}

TEST(Locale, SystemSeparatorsAreSingleCharacters) {
    // Without an override LocCurrent answers from the system, whose values differ between
    // machines, so just their form is checked.
    LocClearOverride();
    LocSettingsRec r = LocCurrent();
    EXPECT_EQ(r.decimalSep.size(), 1u);
    EXPECT_EQ(r.thousandSep.size(), 1u);
    EXPECT_EQ(r.timeSep.size(), 1u);
    // If both were a comma, a list such as "1,5,2,5" could not be split again.
    EXPECT_NE(r.listSep, r.decimalSep);
}
