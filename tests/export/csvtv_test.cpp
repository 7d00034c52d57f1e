// Header blocks of the TV and cable modes from the simulator's sweeps, and
// the constellation rows of a digital TV sweep.
#include <gtest/gtest.h>

#include "export/csvexport.h"
#include "orvgen.h"
#include "windows/ddformats.h"
#include "windows/registry.h"
#include "windows/trace/wvmodes.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"
#include "csv_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Opens simulator sweeps of the TV and cable modes, exports them and checks the lines that come
// out. DragLines gives the exported lines of a window, HeaderLabels takes the labels of the header
// from them, and Value finds the text of one label. The tests change the settings and result
// records of the open window between opening and exporting, because the export reads its optional
// lines from there.
TEST_F(CsvTest, TvAndCableSweepsWriteTheirBlocks) {
    struct Case {
        const char* state;
        Strings after;  // labels right after the common head
    };
    const Case cases[] = {
        {"dtv", {"Measurement", "Center Frequency", "Span", "Frequency Offset", "Reference Unit"}},
        {"atv", {"Measurement", "Vision Carrier Freq", "Span", "Frequency Offset", "Sideband Position"}},
        {"atvscope", {"Measurement", "Vision Carrier Freq", "Span", "Frequency Offset", "Sideband Position"}},
        {"tvcarrier", {"Vision Carrier Freq", "Span", "Frequency Offset", "Analog TV Standard", "Group Delay",
                       "Sound Standard"}},
        {"shoulder", {"Center Frequency", "Span", "Frequency Offset", "Resolution Bandwidth"}},
        {"visionmod", {"Vision Carrier Freq", "Span", "Frequency Offset", "Sideband Position",
                       "Channel Center Freq", "Analog TV Standard"}},
        {"cso", {"Measurement", "CSO Measurement"}},
    };
    for (const Case& c : cases) {
        const int16_t win = Open(c.state, 1, "63");
        ASSERT_GT(win, 0) << c.state;
        // ChanMode is one of the switches for optional lines that the next test turns on; at 0 it
        // keeps the labels after the common head as listed.
        gWvSettingsRecs[FirstIdx(win)].ChanMode = 0;
        const Strings labels = HeaderLabels(DragLines(win));
        // The common head is six labels long. This check must come first, or the iterators below
        // could run past the end of the list.
        ASSERT_GT(labels.size(), 6 + c.after.size()) << c.state;
        EXPECT_EQ(Strings(labels.begin() + 6, labels.begin() + 6 + long(c.after.size())), c.after) << c.state;
        WinClose(win);
    }
}

TEST_F(CsvTest, AnalogTvListWithEveryOptionalLine) {
    const int16_t win = Open("atv", 1, "63");
    ASSERT_GT(win, 0);
    const int16_t idx = FirstIdx(win);
    WvSettingsRec& s = gWvSettingsRecs[idx];
    WvResultRec& r = gWvResultRecs[idx];
    s.TvDisplay = 0;
    s.ChanMode = 1;
    s.PreselConnected = 1;
    s.PreselBypass = 0;
    s.SoundStd = 1;
    r.TvNicamModeValid = 1;
    r.TvNicamBerValid = 1;
    r.TvNicamBer = 0.0002;
    r.TvLumUnit = 33;
    r.TvLuminance = 0.5;
    r.TvLuminanceValid = 1;
    const Strings lines = DragLines(win);
    const Strings labels = HeaderLabels(lines);
    EXPECT_EQ(labels.size(), 50u);
    EXPECT_EQ(labels.back(), "Frequency Input Mode");
    EXPECT_EQ(Value(lines, "NICAM BER"), "0.0002");
    // The record holds volts and unit 33 asks for IRE: 0.5 / 0.714 x 100 = 70.02801. Comparing
    // eight characters leaves out further digits and the unit.
    EXPECT_EQ(Value(lines, "Luminance Bar").substr(0, 8), "70.02801");
    r.TvNicamModeValid = 0;
    // Two lines go although TvNicamBerValid is still 1, so the mode flag governs more than its own
    // line.
    EXPECT_EQ(HeaderLabels(DragLines(win)).size(), 48u);
}

TEST_F(CsvTest, DigitalTvConstellationRowsFromTheLastUp) {
    const int16_t win = Open("dtv", 1, "63");
    ASSERT_GT(win, 0);
    const int16_t idx = FirstIdx(win);
    gWvSettingsRecs[idx].DtvDisplay = 1;
    ASSERT_FALSE(WvIsTraceStg(gWvSettingsRecs[idx]));
    // This is a reference, so a block allocated here is stored in the result record, where the
    // export looks for it.
    GenElems& block = gWvResultRecs[idx].DtvBlock;
    if (block == 0) {
        ASSERT_EQ(GenElemsAlloc(&block, 8192, 1, 1), 0);
    }
    std::vector<uint8_t> pattern(8192);
    // 251 has no factor in common with the row length of 32, so neighbouring rows differ. Row 255
    // starts at byte 8160, which holds 8160 % 251 = 128, while row 0 starts with 0.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = uint8_t(i % 251);
    GenVbStrToGlobal(block, 0, pattern.data(), 8192);
    gWvResultRecs[idx].DtvStandard = 1;
    const Strings lines = DragLines(win);
    const size_t head = HeaderLabels(lines).size();
    // After the header come one separating line, the title line and 256 rows of 32 bytes, which is
    // the whole block of 8192.
    ASSERT_EQ(lines.size(), head + 1 + 1 + 256);
    EXPECT_EQ(Value(lines, "Packet Error Ratio").empty(), false);
    EXPECT_EQ(lines[head + 1], " \tConstellation Diagram Data\t ");
    std::string hex255, hex0;
    for (int k = 0; k < 32; ++k) {
        char b[3];
        snprintf(b, sizeof b, "%02X", pattern[size_t(255 * 32 + k)]);
        hex255 += b;
        snprintf(b, sizeof b, "%02X", pattern[size_t(k)]);
        hex0 += b;
    }
    EXPECT_EQ(lines[head + 2], "255\t[" + hex255 + "]\t ");
    EXPECT_EQ(lines.back(), "0\t[" + hex0 + "]\t ");

    // Without its block the export fails after the header.
    GenElemsFree(&block);
    // Emptying the text first means the count below covers just what the failing export wrote
    // before it stopped.
    gDdText.clear();
    EXPECT_FALSE(CsvExportTab("", win, 2));
    EXPECT_EQ(Lines(gDdText).size(), head + 1);
}

}  // namespace
