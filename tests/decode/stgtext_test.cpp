/*
 * Checks the readable settings text made from a decoded or fresh record. StgSettingsText returns
 * the whole text, one label, tab and value per line, and picks the lines by measurement mode and
 * model; StgItemText gives a single item by its id. Records come from StgDecode on fixture nodes
 * or from StgFresh with single fields changed. Locale, instrument identity and operator names are
 * global state that influences the text, so the fixture class and the tests set them and put them
 * back.
 */
#include "decode/stgtext.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "decode/stg_fixture.h"
#include "decode/stgdecode.h"
#include "decode/stgitems.h"
#include "decode/stgrec.h"
#include "frame/operators.h"
#include "link/identity.h"
#include "platform/locale.h"

namespace {

class StgText : public ::testing::Test {
protected:
    // Fixed separators keep the expected numbers independent of the machine's regional settings.
    // With model and serial empty, the instrument line reads "- - -".
    void SetUp() override {
        LocSettingsRec loc;
        loc.decimalSep = ".";
        loc.thousandSep = ",";
        loc.timeSep = ":";
        LocSetOverride(loc);
        gInstrModelCode.clear();
        gInstrSerial.clear();
    }
    void TearDown() override {
        LocClearOverride();
        gInstrModelCode.clear();
        gInstrSerial.clear();
        // The family is put back as well, because one test sets it to get a real instrument line.
        gInstrFamily = -1;
    }
    // Splits at CR LF. A trailing line break would give an extra empty entry and an empty text
    // gives one empty line, so comparing whole vectors also catches a superfluous break at the
    // end.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        size_t at = 0;
        while (true) {
            size_t crlf = text.find("\r\n", at);
            out.push_back(text.substr(at, crlf == std::string::npos ? std::string::npos : crlf - at));
            if (crlf == std::string::npos) break;
            at = crlf + 2;
        }
        return out;
    }
    static WvSettingsRec Decoded(double v, int8_t mode) {
        WvSettingsRec r{};
        // EXPECT is used because ASSERT can't appear in a function returning a value; a failed
        // decode is reported and the record is returned anyway.
        EXPECT_EQ(StgDecode(StgFixtureNodes(v, mode).List(), r, v, "13"), 0);
        return r;
    }
};

TEST_F(StgText, AnalyzerLineByLine) {
    WvSettingsRec r = Decoded(9.0, 1);
    // The values follow from the fixture: the center is (1 + 2) / 2 = 1.5 GHz, the level -20 + 2 =
    // -18 dBm, and the trigger delay of 2 ms is the one from node 72. Comparing the complete list
    // also fixes the order and shows that no other line appears.
    const std::vector<std::string> expected = {
        "Instrument\t: - - - ",          "Operator\t: - - - ",
        "Center Frequency\t: 1.5 GHz",    "Frequency Offset\t: 0 Hz",
        "Span\t: 1 GHz",                  "Reference Level\t: -18 dBm",
        "Reference Offset\t: 0.0 dB",     "RF Attenuator Setting\t: 20 dB",
        "Preamplifier\t: On ",            "Dynamic Range\t: Low Distortion ",
        "RF Input Reference\t: 50 Ohm",   "VSWR-Bridge\t: PVX-BR1 ",
        "Resolution Bandwidth\t: 100 kHz", "Video Bandwidth\t: 3 kHz",
        "Sweeptime\t: 50 ms",             "Trace Mode\t: Max Hold ",
        "Detector\t: Auto Peak ",         "Trigger Mode\t: External Rise ",
        "Trigger Level\t: - - - ",        "Trigger Delay\t: 2 ms",
        "Upper Limit\t: UPPER1 ",         "Lower Limit\t: - - - ",
        "External Reference\t: Locked ",  "Transducer\t: ANT1 ",
        "Transducer (dB)\t: - - - ",
    };
    EXPECT_EQ(Lines(StgSettingsText(r)), expected);
    // A preselector line for the television model, none for a model
    // without a preamplifier.
    gInstrModelCode = "63";
    std::vector<std::string> lines = Lines(StgSettingsText(r));
    // Index 11 held the VSWR-Bridge line in the list above; for this model the preselector takes
    // its place.
    EXPECT_EQ(lines[11], "Preselector\t: Not connected ");
    gInstrModelCode = "18";
    lines = Lines(StgSettingsText(r));
    // Index 8 held the preamplifier, so without that line the dynamic range moves up by one.
    EXPECT_EQ(lines[8], "Dynamic Range\t: Low Distortion ");
}

TEST_F(StgText, FaultLocationAndPowerSensorLineByLine) {
    StgNodes n = StgFixtureNodes(10.0, 6);
    // The 0.25 at byte 17 of node 46 becomes the attenuation line, "0.250 dB/m".
    n[46].U8(0, 1).F64(17, 0.25);
    WvSettingsRec r{};
    ASSERT_EQ(StgDecode(n.List(), r, 10.0, "13"), 0);
    const std::vector<std::string> dtf = {
        "Instrument\t: - - - ",       "Operator\t: - - - ",          "Measurement\t: DTF cal ",
        "VSWR-Bridge\t: PVX-BR1 ",    "Cable\t: RG58 ",              "Velocity Factor\t: 0.660 ",
        "Frequency\t: 1.5 GHz",       "Attenuation\t: 0.250 dB/m",   "Cable Length\t: 25 m",
        "Center Frequency\t: 1.5 GHz", "Span\t: 1 GHz",              "Reference Level\t: -18 dBm",
        "Reference Offset\t: 0.0 dB", "RF Attenuator Setting\t: 20 dB", "Preamplifier\t: On ",
        "Dynamic Range\t: Low Distortion ", "RF Input Reference\t: 50 Ohm", "Resolution Bandwidth\t: 100 kHz",
        "Video Bandwidth\t: 3 kHz",   "Sweeptime\t: 50 ms",          "Trace Mode\t: Max Hold ",
        "Detector\t: Auto Peak ",     "Upper Limit\t: UPPER1 ",      "Lower Limit\t: - - - ",
        "External Reference\t: Locked ",
    };
    EXPECT_EQ(Lines(StgSettingsText(r)), dtf);
    // Changing the mode of the same record switches to a much shorter set of lines, without span,
    // bandwidths or trace settings.
    r.MeasMode = 3;
    const std::vector<std::string> sensor = {
        "Instrument\t: - - - ",       "Operator\t: - - - ",    "Measurement\t: Power Sensor (PVX-PA1)  ",
        "Firmware Version\t: V1.20 ", "Frequency\t: 1.8 GHz", "Reference\t: - - - ",
        "Ref Offset\t: 0.3 dB",       "Measurement Time\t: Long ",
    };
    EXPECT_EQ(Lines(StgSettingsText(r)), sensor);
    // The sensor model matters too: this one ends with a standard line, where the previous one
    // ended with the measurement time.
    StgFixSet(r.PsModel, "PVX-PD1");
    EXPECT_EQ(Lines(StgSettingsText(r)).back(), "Standard\t: 3GPP WCDMA ");
}

TEST_F(StgText, ModeZeroHasOnlyTheHeadLines) {
    WvSettingsRec r = StgFresh();
    EXPECT_EQ(StgSettingsText(r), "Instrument\t: - - - \r\nOperator\t: - - - ");
    gInstrFamily = 1;
    gInstrModelCode = "13";
    gInstrSerial = "1234567";
    std::string label, value, unit;
    StgItemText(r, label, value, unit, 16066);
    // Of the serial's seven digits the last six are shown. The suffix is " - " plus six digits,
    // nine characters; a value shorter than that would make substr throw.
    EXPECT_EQ(value.substr(value.size() - 9), " - 234567");
}

TEST_F(StgText, OperatorLine) {
    MeasPersonAdd("A. Tester");
    WvSettingsRec r = StgFresh();
    EXPECT_EQ(Lines(StgSettingsText(r))[1], "Operator\t: A. Tester ");
    // The operator list is global and TearDown doesn't touch it, so the names are blanked here;
    // otherwise later tests would find an operator where they expect "- - -".
    for (std::string& name : gMeasPersons) name.clear();
}

// The display setting selects the lines within one mode: display 1 brings trace and trigger lines,
// display 0 the bar and quiet line positions. The tab in the search text makes sure that a
// complete label end is matched.
TEST_F(StgText, AnalogTvByDisplay) {
    WvSettingsRec r = StgFresh();
    r.MeasMode = -2;
    r.TvDisplay = 1;
    std::string scope = StgSettingsText(r);
    EXPECT_NE(scope.find("Trace Mode\t"), std::string::npos);
    EXPECT_NE(scope.find("Trigger Video Scope\t: Line 1 "), std::string::npos);
    EXPECT_EQ(scope.find("Bar Line\t"), std::string::npos);
    r.TvDisplay = 0;
    std::string list = StgSettingsText(r);
    EXPECT_EQ(list.find("Trace Mode\t"), std::string::npos);
    EXPECT_NE(list.find("Bar Line\t: CCIR17 "), std::string::npos);
    EXPECT_NE(list.find("Bar Line Position\t: Line 17 "), std::string::npos);
    EXPECT_NE(list.find("Quiet Line Position\t: Line 10 "), std::string::npos);
}

TEST_F(StgText, ScanShowsTheTableButNoChannel) {
    WvSettingsRec r = Decoded(9.0, 9);
    r.ChanMode = 1;
    StgFixSet(r.ChanTableName, "EUROPE");
    std::vector<std::string> lines = Lines(StgSettingsText(r));
    EXPECT_EQ(lines[2], "Channel Table\t: EUROPE ");
    EXPECT_EQ(lines[3], "Start Frequency\t: 1 GHz");
    // With the tab, "Channel" can't match the "Channel Table" line that is expected above.
    EXPECT_EQ(StgSettingsText(r).find("Channel\t"), std::string::npos);
}

TEST_F(StgText, CsoReferenceSet) {
    // The version 11 nodes are decoded for the television model, as the CSO settings would be
    // passed over for another one.
    StgNodes n = StgFixtureNodes(11.0, -7);
    StgFixtureTvNodes(n, 11.0);
    WvSettingsRec r{};
    ASSERT_EQ(StgDecode(n.List(), r, 11.0, "63"), 0);
    std::vector<std::string> lines = Lines(StgSettingsText(r));
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[2], "Measurement\t: CSO CSO REF / USER ");
    EXPECT_EQ(lines[3], "TV Std. - Group Delay\t: M/NTSC - FCC ");
    EXPECT_EQ(lines[5], "Sideband Position\t: Upper ");
    EXPECT_EQ(lines[6], "Vision Carrier Freq\t:  ");  // manual reference: no carrier
    EXPECT_EQ(lines[8], "Span\t: 1 MHz");
    EXPECT_EQ(lines[10], "Ref Level\t: -18 dBm");
}

// One case of the item table: set changes a fresh record, and value and unit are the texts
// expected for that id.
struct Item {
    int32_t id;
    std::function<void(WvSettingsRec&)> set;
    const char* value;
    const char* unit;
};

TEST_F(StgText, ItemTexts) {
    // In dBm and dBuV a half rounds downwards: 10.5 gives 10, 10.51 gives 11 and -10.5 gives -11,
    // while volts keep their decimals. A start above the stop still gives a positive span, 500
    // MHz. The occupied width is the symbol rate times one plus the roll-off: 5 MHz * 1.18 = 5.9
    // MHz. 10 m are 32.8 ft, shown as 33, and a velocity of 2.4e8 gives 2.4 / 3 = 0.800.
    const Item cases[] = {
        {15917, [](WvSettingsRec& r) { r.RefUnit = 22, r.RefLevel = 10.5; }, "10", "dBm"},
        {15917, [](WvSettingsRec& r) { r.RefUnit = 22, r.RefLevel = 10.51; }, "11", "dBm"},
        {15917, [](WvSettingsRec& r) { r.RefUnit = 24, r.RefLevel = -10.5; }, "-11", "dBuV"},
        {15917, [](WvSettingsRec& r) { r.RefUnit = 1, r.RefLevel = 5.25; }, "5.25", "V"},
        {15920, [](WvSettingsRec& r) { r.MeasMode = 9, r.RbwAuto = 1; }, "Auto", ""},
        {15920, [](WvSettingsRec& r) { r.MeasMode = 8, r.RbwAuto = 1, r.RbwCode = 4; }, "100", "kHz"},
        {15920, [](WvSettingsRec& r) { r.CisprOn = 1, r.CisprRbwCode = 12; }, "120", "kHz (CISPR)"},
        {17098, [](WvSettingsRec& r) { r.CisprOn = 1, r.CisprRbwCode = 12; }, "120", "kHz"},
        {15916, [](WvSettingsRec& r) { r.StartFreq = r.StopFreq = 1e9; }, "ZERO SPAN", ""},
        {15916, [](WvSettingsRec& r) { r.StartFreq = 2e9, r.StopFreq = 1.5e9; }, "500", "MHz"},
        {17109, [](WvSettingsRec& r) { r.DtvStd = 2, r.DtvQam = 3, r.DtvSymbolRate = 5e6; }, "5.9", "MHz"},
        {17128, [](WvSettingsRec& r) { r.DtvStd = 2, r.DtvQam = 3; }, "0.180", ""},
        {17109, [](WvSettingsRec& r) { r.DtvStd = 2, r.DtvQam = 4, r.DtvSymbolRate = 5e6; }, "", ""},
        {17128, [](WvSettingsRec& r) { r.DtvStd = 2, r.DtvQam = 4; }, "", ""},
        {15991, [](WvSettingsRec& r) { r.AttenKnown = 0; }, "- - -", ""},
        {15985, [](WvSettingsRec& r) { r.DistUnit = 30, r.DtfCableLength = 10; }, "33", "ft"},
        {16021, [](WvSettingsRec& r) { r.DtfAttenByFreq = 1, r.DtfAttenPerM = 0.5; }, "0.500", "dB/m"},
        {16020, [](WvSettingsRec& r) { r.DtfPropVelocity = 2.4e8; }, "0.800", ""},
        {16339, [](WvSettingsRec& r) { r.CalKitOffsetLen = 0.0125; }, "12.5", "mm"},
        {16052, [](WvSettingsRec& r) { r.ChanFound = 1, r.ChanNumber = 23, StgFixSet(r.ChanBandName, " UHF "); },
         "UHF Ch: 23", ""},
        {17182, [](WvSettingsRec& r) { r.TvStd = 0, r.CsoRefVision = 471.25e6, r.CsoRefSideband = 0; }, "473.5",
         "MHz"},
        {16208, [](WvSettingsRec& r) { r.MeasMode = 2, r.TgDisplay = 2, r.PhaseWrap = 0, r.PhaseRange = 90; }, "90",
         "10 dB/div"},
        {15908, [](WvSettingsRec&) {}, "caller's", ""},
    };
    for (const Item& c : cases) {
        // A fresh record per case keeps one case's fields out of the next, so a row needs to set
        // just what differs from the defaults.
        WvSettingsRec r = StgFresh();
        c.set(r);
        // Value and unit start with text of their own to show what the call overwrites. For id
        // 15908 the value stays as the caller left it, yet the unit is cleared.
        std::string label, value = "caller's", unit = "x";
        StgItemText(r, label, value, unit, c.id);
        EXPECT_EQ(value, c.value) << c.id;
        EXPECT_EQ(unit, c.unit) << c.id;
    }
}

TEST_F(StgText, DtfSpanRepairsAZeroZoomFactor) {
    WvSettingsRec r = StgFresh();
    // StgItemText takes the record by reference and corrects it: a zoom factor of 0 is stored back
    // as 1.0, and the span shown is then the full cable length of 40 m. A caller has to expect its
    // record to change.
    r.DtfZoomFactor = 0;
    r.DtfCableLength = 40;
    std::string label, value, unit;
    StgItemText(r, label, value, unit, 17078);
    EXPECT_EQ(r.DtfZoomFactor, 1.0);
    EXPECT_EQ(unit, "m");
    EXPECT_NE(value.find("40"), std::string::npos);
}

TEST_F(StgText, TvChannelHelpers) {
    EXPECT_EQ(StgTvChanBwHz(0), 7000000);
    EXPECT_EQ(StgTvChanBwHz(7), 8000000);
    EXPECT_EQ(StgTvChanBwHz(4), 6000000);
    // A standard number beyond the known ones gives a width of 0 rather than an error.
    EXPECT_EQ(StgTvChanBwHz(8), 0);
    WvSettingsRec r = StgFresh();
    r.TvStd = 3;
    // The center lies half the channel width less 1.25 MHz from the vision carrier. For standard 3
    // that is 6 / 2 - 1.25 = 1.75 MHz, so 55.25 becomes 57 with the sideband above and 53.5 with
    // it below. Sideband 2 isn't a valid choice and gives 0.
    EXPECT_EQ(StgChanCenterFreq(r, 55.25e6, 0), 57e6);
    EXPECT_EQ(StgChanCenterFreq(r, 55.25e6, 1), 53.5e6);
    EXPECT_EQ(StgChanCenterFreq(r, 55.25e6, 2), 0);
}

}  // namespace
