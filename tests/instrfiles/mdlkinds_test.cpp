// The kinds, the code-to-text pairs, the column tables and the per-kind folders.
#include <filesystem>

#include "frame/settings.h"
#include "instrfiles/mdl_fixture.h"

namespace {

using MdlKindsTest = MdlTest;

// Kinds 0 to 4 are taken as given. A number outside them, such as 7 or -1, ends as kind 5 with an
// empty extension.
TEST_F(MdlKindsTest, SetKind) {
    const struct {
        int16_t in, kind;
        const char* ext;
    } cases[] = {{0, 0, ".zqc"}, {1, 1, ".zql"}, {2, 2, ".zqt"}, {3, 3, ".zqf"}, {4, 4, ".zqu"},
                 {5, 5, ""},     {7, 5, ""},     {-1, 5, ""}};
    for (const auto& c : cases) {
        MdlSetKind(c.in);
        EXPECT_EQ(gFileKind, c.kind) << c.in;
        EXPECT_EQ(gFileExt, c.ext) << c.in;
    }
}

TEST_F(MdlKindsTest, CodeTextPairs) {
    EXPECT_EQ(MdlOnOffText(0), "Off");
    EXPECT_EQ(MdlOnOffText(1), "On");
    // Code 2 also reads as On, so going to text and back turns 2 into 1.
    EXPECT_EQ(MdlOnOffText(2), "On");
    EXPECT_EQ(MdlOnOffFromText("On"), 1);
    EXPECT_EQ(MdlOnOffFromText("Off"), 0);
    EXPECT_EQ(MdlOnOffFromText("on"), -1);
    EXPECT_EQ(MdlXScaleText(0), "Absolute");
    EXPECT_EQ(MdlXScaleText(1), "Relative");
    EXPECT_EQ(MdlXScaleText(2), "");
    // The scaling words match in any case, unlike On and Off, but blanks are not trimmed: one
    // leading blank gives -1.
    EXPECT_EQ(MdlXScaleFromText("RELATIVE"), 1);
    EXPECT_EQ(MdlXScaleFromText("absolute"), 0);
    EXPECT_EQ(MdlXScaleFromText(" Relative"), -1);
    EXPECT_EQ(MdlMeasTypeText(249), "CSO");
    EXPECT_EQ(MdlMeasTypeText(12), "");
    // Each code must survive the way to text and back, so a text changed on one side only is
    // caught here.
    for (uint8_t t : {4, 5, 7, 10, 249}) EXPECT_EQ(MdlMeasTypeFromText(MdlMeasTypeText(t)), t);
    EXPECT_EQ(MdlMeasTypeFromText("cso"), -1);
    EXPECT_EQ(MdlFreqModeText(2), "8 VSB Pilot Carrier Freq.");
    EXPECT_EQ(MdlFreqModeText(4), "");
    for (uint8_t m = 0; m < 4; ++m) EXPECT_EQ(MdlFreqModeFromText(MdlFreqModeText(m)), m);
    EXPECT_EQ(MdlFreqModeFromText("Channel "), -1);
    EXPECT_EQ(MdlRefModeText(1), "Channel Power Measurement");
    EXPECT_EQ(MdlRefModeText(3), "");
    for (uint8_t m = 0; m < 3; ++m) EXPECT_EQ(MdlRefModeFromText(MdlRefModeText(m)), m);
    EXPECT_EQ(MdlRefModeFromText(""), -1);
}

TEST_F(MdlKindsTest, ColumnTablesOfTheKinds) {
    MdlSetKind(kFileCable);
    ASSERT_EQ(gEdXCols.size(), 1u);
    EXPECT_EQ(gEdXCols[0].Name, "f");
    EXPECT_EQ(gEdXCols[0].UnitText, "MHz");
    EXPECT_EQ(gEdYCols[0].UnitText, "dB/m");
    // Both bounds belong to the range: 0 and 6000 pass, while 6000.5 and -1 do not.
    for (double x : {0.0, 6000.0}) EXPECT_TRUE(EdColInRange(gEdXCols, 10, x)) << x;
    for (double x : {6000.5, -1.0}) EXPECT_FALSE(EdColInRange(gEdXCols, 10, x)) << x;

    MdlSetKind(kFileLimit);
    ASSERT_EQ(gEdXCols.size(), 3u);
    EXPECT_EQ(gEdXCols[2].Name, "l");
    EXPECT_EQ(gEdXCols[2].UnitCode, 27);
    ASSERT_EQ(gEdYCols.size(), 14u);
    EXPECT_EQ(EdColIndexOfUnit(gEdYCols, 22), 1);
    EXPECT_EQ(EdColIndexOfUnit(gEdYCols, 22 + 256), 1);  // the low byte counts
    // An unknown unit gives index 0, the same answer as the first entry. EdColHasUnit is the call
    // that tells the two apart.
    EXPECT_EQ(EdColIndexOfUnit(gEdYCols, 99), 0);
    EXPECT_EQ(EdColUnitText(gEdYCols, 4), "dBuV/m");
    EXPECT_EQ(EdColUnitCode(gEdYCols, 40), 25);  // no such index: entry 0
    double v = 0;
    EdColClamp(gEdYCols, 6, v);  // V
    EXPECT_EQ(v, 1e-12);
    v = -1e20;
    EdColClamp(gEdYCols, 0, v);  // the no-bound value clamps like any bound
    EXPECT_EQ(v, -1e15);
    // Checking and clamping differ for an open bound: -1e20 is in range for unit 25, although
    // clamping entry 0, which has that unit, pulls it up to -1e15.
    EXPECT_TRUE(EdColInRange(gEdYCols, 25, -1e20));
    EXPECT_FALSE(EdColInRange(gEdYCols, 26, 21));
    EXPECT_TRUE(EdColHasUnit(gEdYCols, 11));
    EXPECT_FALSE(EdColHasUnit(gEdYCols, 10));

    MdlSetKind(kFileTransducer);
    ASSERT_EQ(gEdYCols.size(), 3u);
    EXPECT_EQ(gEdYCols[1].Name, "TRD");
    v = 150;
    EdColClamp(gEdYCols, 0, v);
    EXPECT_EQ(v, 100);
    v = -150;
    EdColClamp(gEdYCols, 2, v);
    EXPECT_EQ(v, -100);

    // Channel tables and any kind leave the tables as they were.
    MdlSetKind(kFileChannels);
    EXPECT_EQ(gEdYCols.size(), 3u);
    MdlSetKind(kFileAny);
    EXPECT_EQ(gEdYCols.size(), 3u);
    // An empty table has no entry 0 to fall back on, so the lookup must simply answer false.
    EXPECT_FALSE(EdColHasUnit({}, 10));
}

TEST_F(MdlKindsTest, StandardChoiceLists) {
    MdlSetKind(kFileStandard);
    ASSERT_EQ(gEdStdTypes.size(), 5u);
    EXPECT_EQ(gEdStdTypes[1].UnitCode, 7);
    EXPECT_EQ(gEdStdTypes[1].UnitText, "Occupied Bandwidth");
    ASSERT_EQ(gEdStdRbws.size(), 10u);
    // The record stores UnitCode and not the place in the list. 100 Hz comes first here but has
    // code 7, while the read tests find 1 kHz as code 0 and 1 MHz as code 6.
    EXPECT_EQ(gEdStdRbws[0].UnitCode, 7);
    EXPECT_EQ(gEdStdRbws[0].UnitText, "100 Hz");
    EXPECT_EQ(gEdStdRbws[2].UnitText, "1 kHz");
    EXPECT_EQ(gEdStdRbws[9].UnitText, "1 MHz");
    ASSERT_EQ(gEdStdVbws.size(), 12u);
    EXPECT_EQ(gEdStdVbws[11].UnitText, "3 MHz");
    EXPECT_EQ(gEdStdVbws[11].Index, 11);
    ASSERT_EQ(gEdStdDetectors.size(), 5u);
    EXPECT_EQ(gEdStdDetectors[0].UnitText, "Auto Peak");
    EXPECT_EQ(gEdStdDetectors[4].UnitCode, 1);
    ASSERT_EQ(gEdStdUnits.size(), 3u);
    EXPECT_EQ(gEdStdUnits[2].UnitText, "dBuV");
    ASSERT_EQ(gEdStdFreqModes.size(), 4u);
    // The list order is not the code order here either: the second choice has code 3.
    EXPECT_EQ(gEdStdFreqModes[1].UnitCode, 3);
    EXPECT_EQ(gEdStdFreqModes[1].UnitText, "Vision Carrier Freq.");
    ASSERT_EQ(gEdStdRefModes.size(), 3u);
    EXPECT_EQ(gEdStdRefModes[2].UnitText, "Manual Reference");
}

TEST_F(MdlKindsTest, FoldersThroughTheSettingsFile) {
    const std::string ini = dir + "/Orvista.ini";
    // Each kind gets a folder of its own, so two entries swapped in the settings file would show.
    for (int k = 0; k < kFileKindCount; ++k) {
        std::filesystem::create_directory(dir + "/k" + std::to_string(k));
        gFilePaths[k] = dir + "/k" + std::to_string(k);
    }
    MdlPathsSave(ini);
    // Cleared between saving and loading, so that the folders found afterwards can only come from
    // the file.
    for (auto& p : gFilePaths) p.clear();
    MdlPathsLoad(ini);
    for (int k = 0; k < kFileKindCount; ++k) EXPECT_EQ(gFilePaths[k], dir + "/k" + std::to_string(k));
    // Addresses are compared, because two separate arrays with equal text would pass a check of
    // the values.
    EXPECT_EQ(&gFilePaths[1], &gIniKindPath[1]);  // one set of folders in the program
}

}  // namespace
