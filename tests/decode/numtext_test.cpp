/*
 * Checks that StgLeadingNumber reads the number at the front of a text alike, with point or comma
 * as decimal sign, under the C locale and a decimal-comma one.
 */
#include "decode/numtext.h"

#include <gtest/gtest.h>

#include <string>

#include "comma_locale.h"

namespace {

void CheckReader(const char* where) {
    SCOPED_TRACE(where);
    struct {
        const char* text;
        double value;
    } const cases[] = {
        {"119999,6", 119999.6}, {" 12.5 dB", 12.5}, {"-0,25x", -0.25}, {"+3", 3}, {"1e3", 1000},
        {"", 0},                {"abc", 0},         {"0x10", 0},       {"inf", 0}, {"+-5", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(StgLeadingNumber(c.text), c.value) << c.text;
}

TEST(StgLeadingNumber, ReadsTheSameUnderEveryLocale) {
    CheckReader("C locale");
    std::string dir;
    const bool comma = CommaLocaleBegin(dir);
    if (comma) CheckReader("decimal-comma locale");
    CommaLocaleEnd(dir);
    // Must stay last: GTEST_SKIP returns at once, and the locale has to be restored first.
    if (!comma) GTEST_SKIP() << "no decimal-comma locale on this system";
}

}  // namespace
