// The program's number reader: commas as points, blanks anywhere, whatever
// the locale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "comma_locale.h"
#include "frame/edval.h"

namespace {

const struct {
    const char* text;
    double value;
} kCases[] = {
    {"1,5", 1.5},   {"1.5", 1.5},   {"1,000", 1},    {"12 3", 123},  {"abc", 0},     {"2.5E3", 2500},
    {" .5", 0.5},   {"0,5", 0.5},   {"-.25", -0.25}, {"+5", 5},      {"- 5", -5},    {"\t7\n", 7},
    {"1.2.3", 1.2}, {"", 0},        {"1E", 1},       {"1E+", 1},     {"2e-2", 0.02}, {"3D2", 300},
    {"&H1F", 31},   {"&hff", 255},  {"&O17", 15},    {"&O8", 0},     {"&", 0},       {"12abc", 12},
    {"1 E 3", 1000}, {"-", 0},      {".", 0},        {"1e-999", 0},  {" 198000000", 198000000},
    // What the settings and results decoders read with it.
    {"119999,6", 119999.6}, {" 12.5 dB", 12.5}, {"-0,25x", -0.25}, {"0x10", 0}, {"inf", 0}, {"+-5", 0},
};

TEST(EdValTest, Table) {
    for (const auto& c : kCases) EXPECT_EQ(EdVal(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(EdVal("1E999")));
    EXPECT_LT(EdVal("-1E999"), 0);
    // Texts longer than any number usually written read the same.
    EXPECT_EQ(EdVal(std::string(120, ' ') + "-2,5" + std::string(100, ' ')), -2.5);
    EXPECT_EQ(EdVal("1" + std::string(149, '0') + "D-149"), 1);
    EXPECT_TRUE(std::isinf(EdVal(std::string(150, '9') + "E999")));
    EXPECT_EQ(EdVal("&H" + std::string(100, ' ') + "10"), 16);
}

TEST(EdValTest, LocaleDoesNotMatter) {
    std::string dir;
    if (!CommaLocaleBegin(dir)) GTEST_SKIP() << "no decimal-comma locale";
    for (const auto& c : kCases) EXPECT_EQ(EdVal(c.text), c.value) << '"' << c.text << '"';
    CommaLocaleEnd(dir);
}

}  // namespace
