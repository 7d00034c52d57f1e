// Result state texts, their colours, and the parsers that read them back.
#include "decode/metstate.h"

#include <gtest/gtest.h>

#include <functional>

#include "decode/mettext.h"

namespace {

// Marker put into gMetTextColor before a formatter runs. It differs from the green and red below,
// so finding it afterwards shows that the formatter left the colour alone.
constexpr uint32_t kUnset = 0xABCDEF;
constexpr uint32_t kGreen = 65280;
constexpr uint32_t kRed = 255;

// One formatter call and both of its effects: the returned text and the colour left in the global
// gMetTextColor. The std::function member lets plain one-argument formatters share a table with
// lambdas that fix the validity argument of the mode formatters.
struct State {
    const char* name;
    std::function<std::string(uint8_t)> text;
    uint8_t code;
    const char* expected;
    uint32_t colour;
};

TEST(MetState, FormattersAndColours) {
    const State cases[] = {
        {"vision det", MetVisionDetText, 0, "- - -", kUnset},
        {"vision det", MetVisionDetText, 1, "LOCKED", kGreen},
        {"vision det", MetVisionDetText, 2, "UNLOCKED", kRed},
        {"vision det", MetVisionDetText, 3, "", kUnset},
        {"sync sep", MetSyncSepText, 1, "H+V SYNC", kGreen},
        {"sync sep", MetSyncSepText, 3, "NO H SYNC", kRed},
        {"sync sep", MetSyncSepText, 4, "", kRed},
        {"sync sep", MetSyncSepText, 0, "- - -", kUnset},
        {"carrier", MetCarrierText, 1, "PRESENT", kGreen},
        {"carrier", MetCarrierText, 2, "MISSING", kRed},
        {"carrier", MetCarrierText, 9, "", kUnset},
        {"btsc", [](uint8_t m) { return MetBtscModeText(m, 1); }, 0, "MONO", kUnset},
        {"btsc", [](uint8_t m) { return MetBtscModeText(m, 1); }, 2, "SAP", kUnset},
        {"btsc", [](uint8_t m) { return MetBtscModeText(m, 1); }, 3, "STEREO + SAP", kUnset},
        {"btsc", [](uint8_t m) { return MetBtscModeText(m, 1); }, 4, "", kUnset},
        {"btsc", [](uint8_t m) { return MetBtscModeText(m, 0); }, 1, "- - -", kUnset},
        {"nicam", [](uint8_t m) { return MetNicamModeText(m, 1); }, 2, "DUAL", kUnset},
        {"nicam", [](uint8_t m) { return MetNicamModeText(m, 1); }, 3, "MONO + DATA", kUnset},
        {"nicam", [](uint8_t m) { return MetNicamModeText(m, 1); }, 4, "DATA ONLY", kUnset},
        {"fm", [](uint8_t m) { return MetFmModeText(m, 1); }, 2, "DUAL", kUnset},
        {"fm", [](uint8_t m) { return MetFmModeText(m, 1); }, 3, "", kUnset},
        {"fm", [](uint8_t m) { return MetFmModeText(m, 7); }, 1, "STEREO", kUnset},
    };
    for (const State& c : cases) {
        // The global keeps its value between calls, so it is reset for each row; a red left by one
        // row would otherwise hide that the next one sets nothing. The text must be requested
        // before the colour is compared, since that call is what sets it.
        gMetTextColor = kUnset;
        EXPECT_EQ(c.text(c.code), c.expected) << c.name << " " << int(c.code);
        EXPECT_EQ(gMetTextColor, c.colour) << c.name << " " << int(c.code);
    }
}

// State 1 prints the level rounded to whole dB, with a plus sign only if the rounded value is
// above zero: 2.6 gives "+3", but 0.4 gives "0". States 2 and 3 print fixed words and ignore the
// level; the other codes tested give dashes. The -1e20 row rules out rounding through a 64-bit
// integer, which ends near 9.2e18.
TEST(MetState, LevelState) {
    const struct {
        double level;
        uint8_t state;
        const char* text;
    } cases[] = {
        {2.6, 1, "(+3 dB)"}, {-2, 1, "(-2 dB)"}, {0, 1, "(0 dB)"}, {0.4, 1, "(0 dB)"},
        {5, 2, "TOO LOW"},   {5, 3, "TOO HIGH"}, {5, 0, "- - -"},  {5, 4, "- - -"},
        {-1e20, 1, "(-100000000000000000000 dB)"},  // beyond any integer type
    };
    for (const auto& c : cases) EXPECT_EQ(MetLevelStateText(c.level, c.state), c.text);

    // The parser accepts a comma as decimal separator and reads a missing number as 0, so "( dB)"
    // is still state 1. The blank before dB is required and the words are case-sensitive: "(3dB)"
    // and "too low" both return -1.
    const struct {
        const char* text;
        int16_t code;
        double level;
    } parse[] = {
        {"(+3 dB)", 1, 3}, {"(-2,5 dB)", 1, -2.5}, {"(3dB)", -1, 0}, {"TOO LOW", 2, 0},
        {"TOO HIGH", 3, 0}, {"- - -", 0, 0},       {"too low", -1, 0}, {"( dB)", 1, 0},
    };
    for (const auto& c : parse) {
        // Starting from 99 shows that the parser writes the level in every row, storing 0 even
        // when it rejects the text or the state carries no number.
        double level = 99;
        EXPECT_EQ(MetLevelStateFromText(c.text, level), c.code) << c.text;
        EXPECT_EQ(level, c.level) << c.text;
    }
}

// The fallback differs by parser. Vision and sync return 0 for dashes and -1 for unknown text, the
// BTSC and NICAM parsers return -1 even for dashes, and the carrier and antenna parsers answer 0
// for text they do not know. Carrier texts match with or without the leading "CARRIER".
TEST(MetState, Parsers) {
    const struct {
        const char* name;
        std::function<int(const std::string&)> parse;
        const char* text;
        int code;
    } cases[] = {
        {"vision", MetVisionDetFromText, "LOCKED", 1},
        {"vision", MetVisionDetFromText, "UNLOCKED", 2},
        {"vision", MetVisionDetFromText, "- - -", 0},
        {"vision", MetVisionDetFromText, "Locked", -1},
        {"sync", MetSyncSepFromText, "NO V SYNC", 2},
        {"sync", MetSyncSepFromText, "- - -", 0},
        {"sync", MetSyncSepFromText, "", -1},
        {"carrier", MetCarrierFromText, "CARRIER MISSING", 2},
        {"carrier", MetCarrierFromText, "MISSING", 2},
        {"carrier", MetCarrierFromText, "CARRIER PRESENT", 1},
        {"carrier", MetCarrierFromText, "PRESENT", 1},
        {"carrier", MetCarrierFromText, "anything", 0},
        {"btsc", MetBtscModeFromText, "STEREO + SAP", 3},
        {"btsc", MetBtscModeFromText, "- - -", -1},
        {"nicam", MetNicamModeFromText, "DUAL SOUND", 2},
        {"nicam", MetNicamModeFromText, "DATA ONLY", 4},
        {"nicam", MetNicamModeFromText, "- - -", -1},
        {"fm", MetFmModeFromText, "DUAL SOUND", 2},
        {"fm", MetFmModeFromText, "MONO + DATA", -1},
        {"antdiv", MetAntDivFromText, "No. 2", 2},
        {"antdiv", MetAntDivFromText, "something", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.parse(c.text), c.code) << c.name << " " << c.text;
}

// The sync result is a flag plus a code. Dashes appear when the flag is 0 or the code is outside
// the known range, as with 6, and neither case touches the colour; nor does code 2, although it
// has a text.
TEST(MetState, ThreeGpp) {
    WvResultRec r;
    const struct {
        uint8_t valid;
        int32_t code;
        const char* text;
        uint32_t colour;
    } cases[] = {
        {1, 0, "SYNC OK", kGreen},          {1, 1, "SYNC NOT FOUND", kRed}, {1, 2, "INCORR ANT DIV", kUnset},
        {1, 5, "INCORR SCR CODE", kRed},    {1, 6, "- - -", kUnset},        {0, 0, "- - -", kUnset},
    };
    for (const auto& c : cases) {
        r.G3SyncValid = c.valid;
        r.G3SyncCode = c.code;
        gMetTextColor = kUnset;
        EXPECT_EQ(Met3gSyncText(r), c.text);
        EXPECT_EQ(gMetTextColor, c.colour) << c.text;
    }
    // The loop's last row left flag and code at 0, so the 1 and 4 checked here must have been
    // written by the parser.
    EXPECT_EQ(Met3gSyncFromText("INCORR CENT FREQ", r), 4);
    EXPECT_EQ(r.G3SyncValid, 1);
    EXPECT_EQ(r.G3SyncCode, 4);
    // Unknown text returns code 1, the code of "SYNC NOT FOUND", but clears the flag that the
    // previous call set. The flag therefore has to be read along with the code.
    EXPECT_EQ(Met3gSyncFromText("no such", r), 1);
    EXPECT_EQ(r.G3SyncValid, 0);
    EXPECT_EQ(r.G3SyncCode, 1);

    WvSettingsRec s{};
    s.G3PrimScr = 312;
    // A negative secondary code is printed as it stands, with its sign.
    s.G3SecScr = -5;
    EXPECT_EQ(MetScrCodeText(s), "312 / -5");
    // Code 0 is a real setting here and reads "Off"; dashes are kept for a code beyond the two
    // antennas, such as 3.
    const std::pair<uint8_t, const char*> div[] = {{0, "Off"}, {1, "No. 1"}, {2, "No. 2"}, {3, "- - -"}};
    for (const auto& [code, text] : div) {
        s.G3AntDiv = code;
        EXPECT_EQ(MetAntDivText(s), text);
    }
}

}  // namespace
