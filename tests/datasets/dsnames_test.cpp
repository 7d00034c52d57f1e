// Dataset names, their file names and the reverse mapping.
#include <gtest/gtest.h>

#include "datasets/dsnames.h"

// Checks which dataset names are valid, how a name turns into a file name and back, and how two
// names compare without regard to ASCII case. The way back can return a name that is not valid, so
// the second test ends by passing such a result on to the validity check.
TEST(DsNames, Validity) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"A.000", true},
        {"MY DATA.001", true},
        {"_-_.999", true},
        {"   .001", true},                 // blanks only
        {"ABCDEFGHIJKLMNO.001", true},     // 15 characters before the dot
        {".123", false},                   // 4 characters
        {"ABCDEFGHIJKLMNOP.001", false},   // 16 characters
        {"NAME.12A", false},
        {"NAME_001", false},
        {"NA,ME.001", false},
        {"NA.ME.001", false},
        {"CAF\xC9.001", false},            // an accented letter (Windows-1252)
        {"A/B.001", false},
        {"...001", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DsNameValid(c.name), c.valid) << c.name;
}

TEST(DsNames, FileNamesBothWays) {
    struct Case {
        const char* name;
        const char* file;
    } toFile[] = {{"AB.001", "AB001.zqd"}, {"SCAN A.120", "SCAN A120.zqd"}, {"TEST.001", "TEST001.zqd"}};
    for (const auto& c : toFile) EXPECT_EQ(DsNameToFile(c.name), c.file);
    // The last three characters of the stem become the extension, so SCAN A120 splits into SCAN A
    // and 120. A stem shorter than that, such as B1, gives an empty name, and a stem of exactly
    // three leaves nothing before the dot.
    struct Back {
        const char* file;
        const char* name;
    } toName[] = {{"AB001.ZQD", "AB.001"}, {"AB001.zqd", "AB.001"}, {"SCAN A120.zqd", "SCAN A.120"},
                  {"B001.zQd", "B.001"},   {"B1.zqd", ""},           {"001.zqd", ".001"}};
    for (const auto& c : toName) EXPECT_EQ(DsFileToName(c.file), c.name) << c.file;
    EXPECT_FALSE(DsNameValid(DsFileToName("001.zqd")));  // seven characters: no dataset
}

TEST(DsNames, CaseBlindComparison) {
    EXPECT_TRUE(DsSameNoCase("TEST001.ZQD", "test001.zqd"));
    EXPECT_FALSE(DsSameNoCase("TEST001.ZQD", "TEST002.ZQD"));
    EXPECT_FALSE(DsSameNoCase("TEST001.ZQD", "TEST001.ZQ"));
    EXPECT_FALSE(DsSameNoCase("\xC9.zqd", "\xE9.zqd"));  // only ASCII letters fold
}
