// The header scan of the import: each label read back into its field, the
// derived copies, and the answers for unknown labels and invalid values,
// from header lines written by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "csvimport_fixture.h"
#include "decode/stgrec.h"
#include "export/csvimpval.h"
#include "export/csvparse.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"
#include "windows/win_fixture.h"

namespace {

// Feeds label and value pairs written by hand to CsvImportHeader and checks what arrives in the
// settings, curve, result and sweep records. Header builds the columns with CsvCols and passes
// references to the pool records, so the tests read the results straight from S, C and R. Records
// keep their contents from one Header call to the next inside a test; where a clean start matters,
// WvRegRecsInit(1) runs first. The scan ends in one of three ways: true, false, or a
// CsvImportError when a number cannot be converted. Texts() returns the messages reported on the
// way.
class CsvParseTest : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        WvRegRecsInit(1);
    }
    // These references are bound when the fixture is constructed, before SetUp runs, so the tests
    // need the pool records to stay at the same address through WvRegRecsInit.
    WvSettingsRec& S = gWvSettingsRecs[0];
    WvCurveRec& C = gWvCurveRecs[0];
    WvResultRec& R = gWvResultRecs[0];
    // The sweep is entry 1 while its settings, curve and result records are entry 0; the two
    // indexes must not be mixed up.
    WvSweepRec& W = gWvSweepRecs[1];
    // The header of these lines read into sweep 1; an error of a locale
    // conversion shows as the exception.
    bool Header(const CsvPairs& pairs) { return CsvImportHeader(CsvCols(pairs), S, C, R, W, 0); }
};

TEST_F(CsvParseTest, CentreSpanAndOffsetGiveStartAndStop) {
    ASSERT_TRUE(Header({{"Measurement Type", "Analyzer"},
                        {"Center Frequency", "100000000"},
                        {"Span", "10000000"},
                        {"Frequency Offset", "1000000"}}));
    // The offset is taken off both ends: 100 MHz - 5 MHz - 1 MHz = 94 MHz, and 100 MHz + 5 MHz - 1
    // MHz = 104 MHz.
    EXPECT_DOUBLE_EQ(S.StartFreq, 94e6);
    EXPECT_DOUBLE_EQ(S.StopFreq, 104e6);
    EXPECT_DOUBLE_EQ(S.FreqOffset, 1e6);
    EXPECT_EQ(S.MeasMode, 1);
    // The data unit is 22 although no line of this header names a unit.
    EXPECT_EQ(C.Hdr.DataUnit, 22);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CsvParseTest, ACentreWithoutItsSpanLineNamesTheCentre) {
    EXPECT_FALSE(Header({{"Center Frequency", "100000000"}, {"Reference Level", "-20"}}));
    // The text ends with the label. A refused known label is reported without its value, while an
    // unknown label is reported with it.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Don't know what to do with field: Center Frequency"});
}

TEST_F(CsvParseTest, UnknownLabelsAreNamedWithTheirValueOnceEachAndTheScanGoesOn) {
    // The label with %s and %n has to come back unchanged, so a label must be put into the message
    // as data and never serve as the format string.
    ASSERT_TRUE(Header({{"Colour", "red"}, {"Reference Level", "-20"}, {"Colour", "blue"}, {"Odd %s %n", "x"}}));
    EXPECT_DOUBLE_EQ(S.RefLevel, -20);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Don't know what to do with field: Colour red",
                                                 "Don't know what to do with field: Colour blue",
                                                 "Don't know what to do with field: Odd %s %n x"}));
}

TEST_F(CsvParseTest, AKnownLabelWithAnInvalidValueEndsTheHeader) {
    // Some of these come close to accepted texts: "UHF Ch: 12" and "3/10" are read elsewhere in
    // these tests, "UHF Ch: 12000" and "3/4/5" are not. Trigger field 3 lies just past the
    // accepted 1 and 2.
    const struct {
        const char* label;
        const char* value;
    } cases[] = {
        {"Measurement Type", "Toaster"},
        {"Channel", "UHF 12"},
        {"Channel", "UHF Ch: 12000"},
        {"Averaging", "3"},
        {"Averaging", "3/4/5"},
        {"Carrier Frequency Offset", "12"},
        {"Tv Trigger Field", "3"},
        {"Segment Error Ratio", "0.5 (1/2"},
        {"Packet Error Ratio", "many"},
        {"BER before RS Decoder", "1E-3 (2/3) x"},
        {"Digital TV Sideband Position", "Sideways"},
        {"FEC Decoder", "Maybe"},
        {"Cable Length", "100 yd"},
        {"Reference Unit", "parsec"},
        {"Vision Carrier Level", "12 furlongs"},
    };
    for (const auto& c : cases) {
        // Without the reset, a reference level wrongly read in one round would still be there in
        // the next and blame the wrong case.
        WvRegRecsInit(1);
        EXPECT_FALSE(Header({{c.label, c.value}, {"Reference Level", "-20"}})) << c.label << " " << c.value;
        EXPECT_EQ(Texts(), std::vector<std::string>{std::string("Don't know what to do with field: ") + c.label})
            << c.value;
        EXPECT_EQ(S.RefLevel, 0) << "nothing after it is read: " << c.label;
    }
}

TEST_F(CsvParseTest, ValuesNoNumberConversionTakesAbortTheImport) {
    // The luminance bar and the attenuation fail here for want of a unit: "100 IRE" and "0.1
    // dB/ft" are read. 99999 is a proper number but larger than a 16-bit integer holds.
    for (const auto& [label, value] : CsvPairs{{"Trace Write Pointer", "many"},
                                              {"Tv Trigger Line", "99999"},
                                              {"Luminance Bar", "100"},
                                              {"DTF Attenuation", "0.1"},
                                              {"Velocity Factor", "fast"}}) {
        WvRegRecsInit(1);
        EXPECT_THROW(Header({{label, value}}), CsvImportError) << label << " " << value;
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CsvParseTest, ChannelAveragingAndReferenceRange) {
    ASSERT_TRUE(Header({{"Channel", "UHF Ch: 12"}, {"Averaging", "3/10"}, {"Reference Range", "20 IRE/div"}}));
    EXPECT_EQ(StgFixRTrim(S.ChanBandName), "UHF");
    // One channel line fills three number fields and switches ChanMode to 1, so a change to one of
    // the copies has to keep the others in step.
    EXPECT_EQ(S.ChanNumber, 12);
    EXPECT_EQ(S.CsoMeasChan, 12);
    EXPECT_EQ(S.HumChan, 12);
    EXPECT_EQ(S.ChanMode, 1);
    // "3/10" is split at the slash: 3 goes to Aux9 and 10 to Aux10.
    EXPECT_EQ(C.Hdr.Aux9, 3);
    EXPECT_EQ(C.Hdr.Aux10, 10);
    EXPECT_EQ(S.ScaleCode, 13);
    EXPECT_EQ(R.TvLumUnit, 33);
    // The reset clears channel 12 from the header above, so the 0 expected for "-" cannot be
    // confused with a leftover.
    WvRegRecsInit(1);
    ASSERT_TRUE(Header({{"Channel", "UHF Ch: -"}, {"Reference Range", "10 dB/div"}}));
    EXPECT_EQ(S.ChanNumber, 0);
    EXPECT_EQ(R.TvLumUnit, 1);
}

TEST_F(CsvParseTest, FaultLocationLengthsAndAttenuation) {
    const struct {
        const char* atten;
        const char* length;
        double perM;
        double metres;
        uint8_t unit;
    } cases[] = {
        {"0.1 dB/ft", "100 ft", 0.328084, 30, 30},
        {"0.5 dB/m", "100", 0.5, 100, 27},
        {"0.1 dB/100ft", "12 m", 0.328084, 12, 27},
    };
    for (const auto& c : cases) {
        WvRegRecsInit(1);
        ASSERT_TRUE(Header({{"DTF Attenuation", c.atten}, {"Cable Length", c.length}})) << c.length;
        // The factor is 3.28084 feet per metre: 0.1 x 3.28084 = 0.328084. Dividing by 0.3048 gives
        // about 0.32808399, which already misses the tolerance of 1e-9.
        EXPECT_NEAR(S.DtfAttenPerM, c.perM, 1e-9) << c.atten;
        // 100 ft are 30.48 m, and the fraction is dropped, which leaves 30.
        EXPECT_DOUBLE_EQ(S.DtfCableLength, c.metres) << c.length << ": kept in whole metres";
        // The unit follows the length and not the attenuation: 30 for feet, 27 for metres and also
        // for a length without a unit.
        EXPECT_EQ(S.DistUnit, c.unit) << c.length;
    }
}

TEST_F(CsvParseTest, TvTriggerFieldLuminanceAndPhaseWrap) {
    // The first element spells out std::pair because the element type of the list cannot be
    // deduced from bare braces.
    for (const auto& [text, field] : {std::pair{"1", 0}, {"2", 1}}) {
        WvRegRecsInit(1);
        ASSERT_TRUE(Header({{"Tv Trigger Field", text}}));
        // The text counts the fields from 1, the record from 0.
        EXPECT_EQ(S.TvTrigField, field);
    }
    ASSERT_TRUE(Header({{"Luminance Bar", "100 IRE"}}));
    // IRE is converted to volts at 0.714 V per 100 IRE, and unit 33 records that the line was in
    // IRE. A value in volts is stored as it stands, with unit 1.
    EXPECT_NEAR(R.TvLuminance, 0.714, 1e-12);
    EXPECT_EQ(R.TvLumUnit, 33);
    EXPECT_EQ(R.TvLuminanceValid, 1);
    ASSERT_TRUE(Header({{"Luminance Bar", "0.7 V"}}));
    EXPECT_DOUBLE_EQ(R.TvLuminance, 0.7);
    EXPECT_EQ(R.TvLumUnit, 1);
    // On is stored as -1, not 1, and the comparison with Off respects case, so "off" counts as on.
    for (const auto& [text, on] : {std::pair{"Off", 0}, {"On", -1}, {"off", -1}, {"whatever", -1}}) {
        ASSERT_TRUE(Header({{"Phase wrap", text}}));
        EXPECT_EQ(S.PhaseWrap, on) << text << ": any text but Off turns it on";
    }
}

TEST_F(CsvParseTest, RelativeChannelPowersAddTheCpichPower) {
    ASSERT_TRUE(Header({{"P-CPICH Power", "-20 dBm"},
                        {"P-CCPCH Power", "-3 dB"},
                        {"P-SCH Power", "-4 dB"},
                        {"Scrambling Code (prim. / second.)", "12/3"}}));
    // A value in dB is relative and is added to the P-CPICH power: -20 + -3 = -23, and -20 + -4 =
    // -24.
    EXPECT_DOUBLE_EQ(R.G3CcpchPower, -23);
    EXPECT_DOUBLE_EQ(R.G3PschPower, -24);
    EXPECT_EQ(S.G3Display, 3);
    EXPECT_EQ(S.G3PrimScr, 12);
    EXPECT_EQ(S.G3SecScr, 3);
    // There is no reset before this header. A value in dBm is absolute and is stored unchanged,
    // without the -20 of the header above, and G3Display goes from 3 to 1.
    ASSERT_TRUE(Header({{"P-CCPCH Power", "-30 dBm"}}));
    EXPECT_DOUBLE_EQ(R.G3CcpchPower, -30);
    EXPECT_EQ(S.G3Display, 1);
}

TEST_F(CsvParseTest, CsoPicksTheActualMeasurementCtbKeepsItsSelector) {
    ASSERT_TRUE(Header({{"Measurement Type", "CSO"},
                        {"CSO Measurement", "Reference"},
                        {"CTB Measurement", "Reference"},
                        {"Vision Carrier Freq", "55250000"},
                        {"CSO", "-60 dB"},
                        {"CTB", "-61 dB"}}));
    // Both selector lines say Reference, yet the flags end up different, so CSO and CTB cannot
    // share one rule.
    EXPECT_EQ(S.CsoMeasOn, 1);
    EXPECT_EQ(S.CtbMeasOn, 0);
    EXPECT_DOUBLE_EQ(S.CsoMeasVision, 55250000);
    EXPECT_DOUBLE_EQ(R.Cso, -60);
    // The valid flags have no common value for true: this one is 255, while TvLuminanceValid and
    // Valid are set to 1.
    EXPECT_EQ(R.CsoValid, 255);
    EXPECT_DOUBLE_EQ(R.Ctb, -61);
}

TEST_F(CsvParseTest, SoundCarrierLinesShareTheirStateAndTheLaterWins) {
    ASSERT_TRUE(Header({{"FM Deviation Snd Carrier", "25000"}, {"FM Sound Carrier", "CARRIER MISSING"}}));
    // The missing carrier changes the state to 2 but leaves the deviation read before it in place.
    EXPECT_EQ(R.TvFmCarrierState, 2);
    EXPECT_DOUBLE_EQ(R.TvFmCarrierValue, 25000);
    ASSERT_TRUE(Header({{"FM Sound Carrier", "CARRIER MISSING"}, {"FM Deviation Snd Carrier", "25000"}}));
    EXPECT_EQ(R.TvFmCarrierState, 1);
}

TEST_F(CsvParseTest, OlderLabelsReadLikeTheirCurrentOnes) {
    // The limit lines carry "x" and "y" and still give neither a message nor an exception, so
    // those labels are accepted without reading a number from them.
    ASSERT_TRUE(Header({{"Measurement Type", "Analyzer"},
                        {"SWT", "0.5"},
                        {"CP Bandwidth", "3840000"},
                        {"RF Input", "75"},
                        {"Trace Unit Offset", "7"},
                        {"Upper Limit", "x"},
                        {"Lower Limit", "y"},
                        {"Power", "-3 dBm"}}));
    EXPECT_DOUBLE_EQ(S.SweepTime, 0.5);
    EXPECT_DOUBLE_EQ(S.ChpBandwidth, 3840000);
    // The bandwidth line fills two fields, the channel power one and the carrier to noise one.
    EXPECT_DOUBLE_EQ(S.CnRatioBw, 3840000);
    EXPECT_EQ(C.Hdr.LevelOffset, 7);
    EXPECT_EQ(R.Valid, 1);
    EXPECT_DOUBLE_EQ(R.Value, -3);
    EXPECT_EQ(R.Unit, 22);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CsvParseTest, AHeaderWithoutItsEmptyLineFails) {
    // CsvCols closes the header with an empty row. Cutting the three columns to one entry removes
    // it and keeps their lengths equal.
    CsvTraceCols c = CsvCols({{"Reference Level", "-20"}});
    c.label.resize(1);
    c.value.resize(1);
    c.third.resize(1);
    // This failure is silent: false comes back without a message, unlike a refused value.
    EXPECT_FALSE(CsvImportHeader(c, S, C, R, W, 0));
    EXPECT_TRUE(Texts().empty());
}

}  // namespace
