// The English table: texts as the program quotes them, looked up through the
// exports, and the lookup rules that the English texts exercise.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "orvlng.h"
#include "tests/libs/orvlng/lng_fixture.h"

namespace {

std::string Str(int32_t id, const char* deflt = "<none>") {
    return LngTake(LngGetStr(id, deflt)).value_or("<null>");
}

struct Quoted {
    int32_t id;
    const char* text;  // Windows-1252 bytes
};

// A sample across every part of the program: captions, menus, messages,
// dialog labels, unit texts, export field labels, setting values.
const Quoted kQuoted[] = {
    {8000, "ENU"},
    {12300, "Orvista"},
    {12311, "Spectrum Analyzer"},
    // main menu
    {12400, "&File"},
    {12401, "&Open..."},
    {12403, "&Save As..."},
    {12451, "&Disconnect..."},
    {12498, "&About Orvista..."},
    {12499, "Marker &Editor..."},
    // messages, with line breaks, placeholders and slots
    {12500, "Insufficient Memory."},
    {12640, "Communication error:\nTime out waiting for response from @3."},
    {12830, "Communication error:\n Framing error detected."},
    {12890, "Com Port not available or in use by another application.\nTry another communication port."},
    {12930, "Orvista running as Server.\nDo you want exit?"},
    {12950, "%s  library not found."},
    {13100, "No default printer.\n\nUse the system's printer settings to install and select a default printer."},
    {13200, "You have reached the maximum number of open windows.\nClose a window and try again."},
    {13230, "All available windows are in use.\nOverwrite oldest window?"},
    {13210, "Not all windows have been saved.\nDo you want to save the changes?"},
    {13240, "Do you want to save the changes\n you made to %s"},
    {13410, "The dataset name in %s does not correspond with the file name\nShould the dataset name be corrected?"},
    {13560, "The %s name in %s does not correspond with the file name\nShould the %s name be corrected?"},
    {13700, "%s Exists\n\nOverwrite?"},
    {14110, "Error saving CSV file."},
    {14200, "Comma, single quote and/or double quote not allowed in description"},
    // status bar and dialogs
    {10016, "Version: %s"},
    {10110, "Connecting to @2."},
    {10117, "Printing page %s of %s. Please wait ..."},
    {10711, "Trying to connect at %s Baud ..."},
    {10812, "Com Port"},
    {10824, "9600"},
    {10828, "115200"},
    {10900, "Description Options"},
    {10912, "The default for this type of window is "},
    {10424, " "},
    {11701, "Close dialog box."},
    {14711, "&Print"},
    {14736, "Position of left border."},
    {16604, "Connect"},
    {16605, "Disconnect"},
    {18600, "Select Markers"},
    {18634, "All Markers To Peak"},
    {19000, "Dataset Control"},
    {19612, "Marker 1 (M1)"},
    {19636, "Distance 6 (D6)"},
    {19800, "Operator"},
    // units and prefixes, the degree sign in Windows-1252
    {16700, "y"},
    {16706, "u"},
    {16713, "E"},
    {16724, "dBm"},
    {16731, "\xB0"},
    {16746, "\xB0K"},
    {16768, "dBuA/m"},
    {16759, "\""},
    {16861, "  "},
    {16862, "%w"},
    // field labels of exported files
    {11001, "Trace Name"},
    {11146, "Freq."},
    {11076, "Reference Level Status"},
    {11197, "% Power Bandwidth"},
    {11047, " (Inrush)"},
    {11833, "ZQL Files (*.ZQL)"},
    // settings, results and panels
    {15901, "Center Frequency"},
    {15942, "RMS"},
    {15983, "- - -"},
    {16149, "M/NTSC"},
    {16266, "    Power"},
    {16951, "INSTRUMENT STATUS"},
    {16465, "Shows that the @3 is connected."},
    {16466, "Shows that the @2 is not connected."},
    {17003, ": "},
    {17024, "--.-"},
    {16096, "Reference Level"},
    {17213, "Ref Level"},
    // editors and instrument file control
    {19228, " (optional)"},
    {19275, "Cable Model Editor"},
    {19285, "Cable Model Files (*.ZQC)"},
    {19440, "Transfer selected cable model(s) from instrument to PC"},
    {19455, "Cable Model Control"},
    {19462, "transducer factor"},
};

TEST(LngTexts, QuotedTextsComeBackByteForByte) {
    for (const Quoted& q : kQuoted) EXPECT_EQ(Str(q.id), q.text) << "id " << q.id;
}

TEST(LngTexts, MissingIdGivesTheDefault) {
    EXPECT_EQ(Str(12311, "ignored"), "Spectrum Analyzer");
    EXPECT_EQ(Str(12312, "Fallback %s"), "Fallback %s");
    EXPECT_EQ(Str(12312, nullptr), "");
    EXPECT_EQ(Str(-1, "neg"), "neg");
    EXPECT_EQ(Str(INT32_MAX, "max"), "max");
    // The English table has no text for these codes.
    EXPECT_EQ(Str(16720, "x"), "x");
    EXPECT_EQ(Str(15941, "x"), "x");
}

TEST(LngTexts, ArgumentsFillTheSlotsInOrder) {
    EXPECT_EQ(LngTake(LngGetStr1Arg(12510, "", "5")), "Error 5.");
    EXPECT_EQ(LngTake(LngGetStr2Arg(10117, "", "2", "7")), "Printing page 2 of 7. Please wait ...");
    EXPECT_EQ(LngTake(LngGetStr3Arg(13560, "", "limit line", "a.zql", "limit line")),
              "The limit line name in a.zql does not correspond with the file name\n"
              "Should the limit line name be corrected?");
    EXPECT_EQ(LngTake(LngGetStr1Arg(12950, "", "liborvwav.so")), "liborvwav.so  library not found.");
    // Texts whose "%" is not a slot are not touched by formatting.
    EXPECT_EQ(LngTake(LngGetStr1Arg(11197, "", "x")), "% Power Bandwidth");
    EXPECT_EQ(LngTake(LngGetStr1Arg(16863, "", "x")), "%d");
    // An argument that itself holds "%s" is copied, not formatted again.
    EXPECT_EQ(LngTake(LngGetStr1Arg(10016, "", "%s%s")), "Version: %s%s");
}

TEST(LngTexts, MissingIdGivesTheDefaultUnformatted) {
    EXPECT_EQ(LngTake(LngGetStr1Arg(12312, "Error %s.", "5")), "Error %s.");
    EXPECT_EQ(LngTake(LngGetStr2Arg(12312, nullptr, "a", "b")), "");
    EXPECT_EQ(LngTake(LngGetStrArgs(12312, "%s", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10")), "%s");
}

TEST(LngTexts, EnglishTableHasNoCorrections) {
    int checked = 0;
    for (int32_t id = 8000; id <= 19804; ++id) {
        if (Str(id, "\x01") == "\x01") continue;
        int32_t v[4] = {11, 22, 33, 44};
        ASSERT_EQ(LngGetCtrlSize(id + 10000, &v[0], &v[1], &v[2], &v[3]), 0) << "id " << id;
        EXPECT_EQ(v[0], 11);
        EXPECT_EQ(v[3], 44);
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
