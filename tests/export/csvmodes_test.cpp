// Header blocks of the analyzer-family modes against label lists written
// from the block tables, and the values that take a conversion.
#include <gtest/gtest.h>

#include <cmath>

#include "export/csvexport.h"
#include "export/csvval.h"
#include "windows/ddformats.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"
#include "csv_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Appends the lists in the order given and keeps duplicates, so an expected block reads like the
// header from top to bottom.
Strings Join(std::initializer_list<Strings> parts) {
    Strings out;
    for (const Strings& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The lines that open the header in every block expected below. The rest depends on the mode.
const Strings kHead = {"Trace Name", "Date", "Time", "Instrument Model Number", "Instrument Serial Number",
                       "Measurement Type"};
// Not shared by all modes: the fault location block has centre and span without the offset, and
// the receiver calls its first line Frequency. Those blocks spell their labels out.
const Strings kFreq = {"Center Frequency", "Span", "Frequency Offset"};
const Strings kBw = {"Resolution Bandwidth", "Video Bandwidth"};
const Strings kRef = {"Reference Unit", "Reference Level", "Reference Offset"};
// Built from the two lists above when the program starts. Objects in one source file are set up in
// the order they are written, so moving this line above them would join empty lists.
const Strings kLevel = Join({kBw, {"Sweeptime"}, kRef,
                             {"Reference Range", "Trace Mode", "Trace Detector", "RF Attenuator Setting",
                              "Trace Write Pointer"}});
const Strings kTrig = {"Trigger Mode", "Trigger Delay", "Trigger Level"};
const Strings kTrans = {"Transducer", "Transducer (dB)", "Transducer Offset"};
// Split from the full list because two modes take only this part: fault location adds two of the
// three further labels, and 3GPP adds none.
const Strings kInputBase = {"Preamplifier", "Dynamic Range", "Input Value (Ohm)"};
const Strings kInput = Join({kInputBase, {"BNC I/O Mode", "External Reference", "Preselector"}});

TEST_F(CsvTest, BlocksOfTheAnalyzerModes) {
    struct Case {
        const char* state;
        Strings labels;
    };
    const Case cases[] = {
        {"chpower", Join({kHead, {"Measurement"}, kFreq, kLevel, kTrig, kTrans, kInput,
                          {"Channel Bandwidth", "Start Position", "Stop Position", "Power Display Mode"}})},
        {"dtf", Join({kHead, {"Measurement", "Center Frequency", "Span"}, kLevel, kInputBase,
                      {"BNC I/O Mode", "External Reference", "Cable", "Velocity Factor", "DTF Frequency",
                       "DTF Attenuation", "Cable Length"}})},
        {"receiver", Join({kHead, {"Frequency", "Span", "Frequency Offset"}, kBw, kRef,
                           {"Reference Range", "Trace Detector", "RF Attenuator Setting"}, kTrig, kTrans, kInput,
                           {"Rcvr Time"}})},
        {"scan", Join({kHead, {"Center Frequency", "Span", "Frequency Offset"}, kBw, kRef,
                       {"Reference Range", "Trace Mode", "Trace Detector", "RF Attenuator Setting",
                        "Trace Write Pointer"},
                       kTrig, kTrans, kInput, {"Rcvr Time", "Trace Style"}})},
        {"3gpp", Join({kHead, {"Synchronization Result", "Scrambling Code (prm/sec)", "CPICH Slot Number",
                               "Center Frequency", "Span", "Carrier Frequency Error"},
                       kTrans,
                       {"Total Power", "P-CPICH Power", "P-CPICH Ec/Io", "P-CPICH Symbol EVM", "P-CCPCH Power",
                        "P-CCPCH Ec/Io", "P-CCPCH Symbol EVM", "P-SCH Power", "S-SCH Power", "Antenna Diversity",
                        "RF Attenuator Setting"},
                       kRef, kInputBase})},
    };
    for (const Case& c : cases) {
        // Each case opens a fresh state and changes its first sweep only, so one mode's settings
        // cannot reach the next.
        const int16_t win = Open(c.state);
        ASSERT_GT(win, 0) << c.state;
        const int16_t idx = FirstIdx(win);
        WvSettingsRec& s = gWvSettingsRecs[idx];
        // Settings that can differ from state to state are fixed before the labels are read, so
        // the list depends on the block and not on what the state happened to hold.
        s.ChanMode = 0;
        s.TraceMode = 0;
        s.PreselConnected = 0;
        s.DtfAttenByFreq = 1;
        // A zoom factor of 1 leaves the two zoom lines out of the fault location block. The test
        // of converted values uses 2 and finds them.
        s.DtfZoomFactor = 1;
        gWvResultRecs[idx].Valid = 0;
        // The whole list is compared, so a label too many or in the wrong place fails as well as a
        // missing one.
        EXPECT_EQ(HeaderLabels(DragLines(win)), c.labels) << c.state;
        WinClose(win);
    }
}

TEST_F(CsvTest, ConvertedValues) {
    // Fault location: the cable length in metres as stored, in feet converted.
    const int16_t dtf = Open("dtf");
    ASSERT_GT(dtf, 0);
    WvSettingsRec& d = gWvSettingsRecs[FirstIdx(dtf)];
    // 30.48 m is 100 ft, which gives round figures in both units. Unit 27 shows metres and 30
    // shows feet.
    d.DtfCableLength = 30.48;
    d.DistUnit = 27;
    d.DtfAttenByFreq = 1;
    d.DtfAttenPerM = 0.5;
    d.DtfZoomFactor = 2;
    d.DtfZoomCenter = 12.5;
    Strings lines = DragLines(dtf);
    EXPECT_EQ(Value(lines, "Cable Length"), "30.48 m");
    EXPECT_EQ(Value(lines, "DTF Attenuation"), "0.5 dB/m");
    EXPECT_EQ(Value(lines, "Zoom factor"), "2");
    EXPECT_EQ(Value(lines, "Zoom center"), "12.5");
    // Only the display unit changes. The stored length and attenuation stay in metres, so the
    // second set of lines tests the conversion alone.
    d.DistUnit = 30;
    lines = DragLines(dtf);
    // Only the leading digits and the unit are compared, as the factor does not give exactly 100.
    // The digits between them are left open.
    EXPECT_EQ(Value(lines, "Cable Length").substr(0, 8), "100.0000");
    EXPECT_EQ(Value(lines, "Cable Length").substr(Value(lines, "Cable Length").size() - 3), " ft");
    // Per foot the attenuation gets smaller: 0.5 * 0.3048 is 0.1524. The expected digits 0.1523
    // belong to a factor slightly below 0.3048.
    EXPECT_EQ(Value(lines, "DTF Attenuation").substr(0, 6), "0.1523");

    // Vector voltmeter: magnitude counts to dB, no reference range line.
    const int16_t vvm = Open("tracking");
    ASSERT_GT(vvm, 0);
    const int16_t idx = FirstIdx(vvm);
    gWvSettingsRecs[idx].TgDisplay = 5;
    gWvSettingsRecs[idx].VvmOffsetOn = 1;
    gWvSettingsRecs[idx].VvmMagOffset = -1.5;
    gWvSettingsRecs[idx].VvmPhaseOffset = 45;
    WvResultRec& r = gWvResultRecs[idx];
    // The result has to be marked valid before its values are read. The magnitude is held in
    // counts and the phase as a plain number in Value.
    r.Valid = 1;
    r.VvMagnitude = -174165;  // -3 dB less a little
    r.Value = -30.25;
    lines = DragLines(vvm);
    // Value answers with this text when no line has the label, so the check proves that the line
    // is absent.
    EXPECT_EQ(Value(lines, "Reference Range"), "<no line Reference Range>");
    // -174165 counts are about -3.000005 dB. The expected text goes through CsvNumText as well, so
    // this tests the divisor and the unit and not the number format.
    EXPECT_EQ(Value(lines, "Magnitude"), CsvNumText(-174165 / 58054.901233743505) + " dB");
    // The degree sign is the single byte B0, not its UTF-8 pair.
    EXPECT_EQ(Value(lines, "Phase"), "-30.25 \xB0");
    EXPECT_EQ(Value(lines, "Ref Magnitude"), "-1.5 dB");
    EXPECT_EQ(Value(lines, "Ref Phase"), "45 \xB0");

    // 3GPP powers relative to the P-CPICH with power display 2.
    const int16_t g3 = Open("3gpp");
    ASSERT_GT(g3, 0);
    const int16_t gi = FirstIdx(g3);
    gWvSettingsRecs[gi].G3Display = 2;
    WvResultRec& q = gWvResultRecs[gi];
    q.G3CpichPower = -30;
    // Each power has a valid flag of its own, so all those read below are set, and that of the
    // slot number too.
    q.G3CpichPowerValid = q.G3CcpchPowerValid = q.G3PschPowerValid = q.G3SlotValid = 1;
    q.G3CcpchPower = -33.5;
    q.G3PschPower = -36;
    q.G3Slot = 5;
    lines = DragLines(g3);
    // -33.5 - (-30) = -3.5. Being a difference of two levels, it is shown in dB and not in dBm.
    EXPECT_EQ(Value(lines, "P-CCPCH Power"), "-3.5 dB");
    EXPECT_EQ(Value(lines, "P-SCH Power"), "-6 dB");
    // The slot number has no unit, but the blank that would stand before one remains.
    EXPECT_EQ(Value(lines, "CPICH Slot Number"), "5 ");
}

TEST_F(CsvTest, PowerSensorSweepIsTheHeaderAlone) {
    // The part both sensor types share. A directional sensor then lists its standard and power
    // type and has a relative value where the other has a time.
    const Strings common = {"PS Reference Offset", "PS Frequency", "PS Reference", "PS Model"};
    struct Case {
        const char* state;
        Strings labels;
    };
    const Case cases[] = {
        {"powersensor", Join({kHead, common, {"PS Value", "PS Time"}})},
        {"powersensor-dir",
         Join({kHead, common, {"PS Standard", "PS Forward Power Type", "PS Value", "PS Relative Value"}})},
    };
    for (const Case& c : cases) {
        const int16_t win = Open(c.state);
        ASSERT_GT(win, 0) << c.state;
        // Emptied first, so the lines read below can only come from this export.
        gDdText.clear();
        ASSERT_TRUE(CsvExportTab("", win, 2)) << c.state;
        const Strings lines = Lines(gDdText);
        EXPECT_EQ(HeaderLabels(lines), c.labels) << c.state;
        // No empty line and no rows after the header.
        EXPECT_EQ(lines.size(), c.labels.size()) << c.state;
        // The model name fills exactly 10 characters for both sensor types.
        EXPECT_EQ(Value(lines, "PS Model").size(), 10u) << c.state;
        WinClose(win);
    }
}

}  // namespace

namespace {

TEST_F(CsvTest, SimulatorSweepsOfEveryResultMode) {
    struct Case {
        const char* state;
        const char* model;
        // Only the end of the block is compared here, because the lines special to a mode stand
        // last in these cases.
        Strings tail;  // the last labels of the block
    };
    const Case cases[] = {
        {"tdma", "13", {"TDMA Time", "Start Position", "Stop Position"}},
        {"obw", "13", {"Channel Bandwidth", "Start Position", "Stop Position", "% Power Bandwidth"}},
        {"carriernoise", "13", {"Ref. Channel Bandwidth", "Noise Channel Bandwidth", "Ratio Channel Bandwidth"}},
        {"isoant", "13", {"Channel Bandwidth", "Start Position", "Stop Position", "Power Display Mode"}},
        {"ctb", "63", {"Start Position", "Stop Position", "Ref CTB"}},
        {"hum", "63", {"Sync Separator", "HUM"}},
    };
    for (const Case& c : cases) {
        const int16_t win = Open(c.state, 1, c.model);
        ASSERT_GT(win, 0) << c.state;
        const int16_t idx = FirstIdx(win);
        // Fixes the optional parts before the labels are read. The other states get the same
        // settings, so the loop needs no special case.
        gWvSettingsRecs[idx].IsoChanMeas = 1;
        gWvSettingsRecs[idx].CtbManRefOn = 0;
        gWvSettingsRecs[idx].CtbMeasOn = 0;
        gWvResultRecs[idx].Valid = 0;
        const Strings labels = HeaderLabels(DragLines(win));
        // Must stop the test when the block is shorter than the tail, since the next step counts
        // back from the end and would otherwise start before the first label.
        ASSERT_GE(labels.size(), c.tail.size()) << c.state;
        EXPECT_EQ(Strings(labels.end() - long(c.tail.size()), labels.end()), c.tail) << c.state;
        WinClose(win);
    }
}

}  // namespace
