#include "platform/locale.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(LocShortDate(45658.75), "01.01.2025");
    EXPECT_EQ(LocLongTime(45658.75), "18:00:00");
    // Before the epoch the fraction still counts forward from midnight.
    EXPECT_EQ(LocShortDate(-1.25), "29.12.1899");
    EXPECT_EQ(LocLongTime(-1.25), "06:00:00");
    LocClearOverride();
}

TEST(Locale, SystemSeparatorsAreSingleCharacters) {
    LocClearOverride();
    LocSettingsRec r = LocCurrent();
    EXPECT_EQ(r.decimalSep.size(), 1u);
    EXPECT_EQ(r.thousandSep.size(), 1u);
    EXPECT_EQ(r.timeSep.size(), 1u);
    EXPECT_NE(r.listSep, r.decimalSep);
}
