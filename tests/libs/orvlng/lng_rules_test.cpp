// Lookup rules on a library built from the tests' own text list
// (lng_fixture_texts.txt): continuations, limits, slots and corrections.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/libs/orvlng/lng_fixture.h"

namespace {

class LngRules : public ::testing::Test {
protected:
    void SetUp() override {
        lib = LngFixture();
        ASSERT_NE(lib, nullptr) << "lngfixture/liborvlng.so was not built beside the test";
    }
    std::string Str(int32_t id, const char* deflt = "<none>") {
        return LngTake(lib->GetStr(id, deflt)).value_or("<null>");
    }
    const LngFixtureLib* lib = nullptr;
};

TEST_F(LngRules, ReplacementLibraryAnswersFromItsOwnTable) {
    EXPECT_EQ(Str(210), "Error %s.");
    EXPECT_EQ(Str(12311, "default"), "default");  // no English text in it
}

TEST_F(LngRules, Continuations) {
    struct Case {
        int32_t id;
        const char* text;
    } cases[] = {
        {100, "Joined text"},        // next text appended without the "_"
        {110, "One char"},           // next text of one character: "_" dropped only
        {120, "Kept_"},              // no next text: "_" stays
        {130, "Firstsecondthird"},   // an appended "_" goes on joining
        {140, "_"},                  // a text shorter than two characters is not joined
        {131, "secondthird"},        // joining starts from the id asked for
    };
    for (const Case& c : cases) EXPECT_EQ(Str(c.id), c.text) << "id " << c.id;
}

TEST_F(LngRules, TextsAreCutAt2047Bytes) {
    EXPECT_EQ(Str(160), std::string(2047, 'L'));
    const std::string joined = Str(150);
    ASSERT_EQ(joined.size(), 2047u);
    EXPECT_EQ(joined.substr(0, 449), std::string(449, 'a'));
    EXPECT_EQ(joined.substr(4 * 449, 2047 - 4 * 449), std::string(2047 - 4 * 449, 'e'));
}

TEST_F(LngRules, FormattedTextsAreCutAt1023Bytes) {
    const std::string a(600, 'a'), b(600, 'b');
    const std::string out = LngTake(lib->GetStr3Arg(200, "", a.c_str(), b.c_str(), "c")).value();
    EXPECT_EQ(out, a + std::string(1023 - 600, 'b'));
    EXPECT_EQ(LngTake(lib->GetStr1Arg(160, "", "x"))->size(), 1023u);
}

TEST_F(LngRules, SlotsAreFilledAsTextOnly) {
    EXPECT_EQ(LngTake(lib->GetStr1Arg(210, "", "5")), "Error 5.");
    EXPECT_EQ(LngTake(lib->GetStr1Arg(220, "", "yes")), "100% sure: yes");
    // Other conversions are not printf conversions here: they stay as written
    // and take no argument.
    EXPECT_EQ(LngTake(lib->GetStr1Arg(230, "", "A")), "%d A %x D%+ 50%");
    // Slots beyond the arguments given stay; a null argument fills nothing.
    EXPECT_EQ(LngTake(lib->GetStr1Arg(240, "", "A")), "Slots A %s %s");
    EXPECT_EQ(LngTake(lib->GetStr2Arg(240, "", nullptr, "B")), "Slots  B %s");
    EXPECT_EQ(LngTake(lib->GetStrArgs(250, "", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10")),
              "1,2,3,4,5,6,7,8,9,10");
    // Continuations are joined before the slots are filled.
    EXPECT_EQ(LngTake(lib->GetStr2Arg(300, "", "1", "2")), "Value 1 and 2");
}

TEST_F(LngRules, TextsComeOutInWindows1252) {
    EXPECT_EQ(Str(400), "25 \xB0" "C");
    EXPECT_EQ(Str(401), "\x80 5");
    EXPECT_EQ(Str(410), " Two\nlines\tand a tab ");
    EXPECT_EQ(Str(411), "Save && E&xit");
}

TEST_F(LngRules, Corrections) {
    struct Case {
        int32_t id;
        int16_t count;
        int32_t v[4];  // expected outputs, 77 where untouched
    } cases[] = {
        {10100, 4, {5, -3, 10, 0}},                  // blanks around the commas, signs
        {10110, 2, {7, 8, 77, 77}},                  // two numbers: the rest untouched
        {10120, 1, {1, 77, 77, 77}},                 // a blank is no separator
        {10130, 0, {77, 77, 77, 77}},                // starts with a comma
        {10140, 0, {77, 77, 77, 77}},                // starts with a letter
        {10150, 4, {1, 2, 3, 4}},                    // a fifth number is ignored
        {10160, 2, {-1, 2, 77, 77}},                 // tabs count as blanks
        {10170, 2, {INT32_MAX, INT32_MIN, 77, 77}},  // out of range: saturated
        {10180, 1, {3, 77, 77, 77}},                 // separator without a number
        {10190, 0, {77, 77, 77, 77}},                // no text at all
    };
    for (const Case& c : cases) {
        int32_t v[4] = {77, 77, 77, 77};
        EXPECT_EQ(lib->GetCtrlSize(c.id, &v[0], &v[1], &v[2], &v[3]), c.count) << "id " << c.id;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(v[k], c.v[k]) << "id " << c.id << " output " << k;
    }
    // Null outputs are skipped, the count still says what was read.
    EXPECT_EQ(lib->GetCtrlSize(10100, nullptr, nullptr, nullptr, nullptr), 4);
}

}  // namespace
