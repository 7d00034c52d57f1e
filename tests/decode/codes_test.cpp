// Formatters and parsers of the settings codes against the English library.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "decode/analyzer_texts.h"
#include "decode/stgrec.h"
#include "decode/submode_texts.h"
#include "decode/tv_texts.h"
#include "decode/units.h"
#include "platform/locale.h"

namespace {

// One code, its text and the way back. parsed is kept apart from code because the round trip may
// not return the same number: unit 15 gives "%", which parses to 14.
struct Pair {
    const char* name;
    std::function<std::string(int)> text;
    std::function<int(const std::string&)> parse;  // empty: formatter only
    int code;
    const char* expected;
    int parsed;  // what the parser answers for expected
};

// Fills the parse slot of families tested for their text only. The loop calls parse for every row,
// and calling an empty std::function throws, so those rows expect -99 instead.
int NoParse(const std::string&) { return -99; }

// Codes without a text, such as unit 38 or trig 9, format to an empty string. What an empty string
// parses to depends on the family: 0 for units and tgdisp, -1 for trig. Callers can therefore not
// use one common failure value.
TEST(StgCodes, FormattersAndParsersBothWays) {
    const Pair cases[] = {
        {"unit", StgUnitText, StgUnitFromText, 22, "dBm", 22},
        {"unit", StgUnitText, StgUnitFromText, 15, "%", 14},
        {"unit", StgUnitText, StgUnitFromText, 0, "", 0},
        {"unit", StgUnitText, StgUnitFromText, 38, "", 0},
        {"unit", StgUnitText, StgUnitFromText, 11, "\xB0", 11},
        {"trig", StgTrigText, StgTrigFromText, 8, "V-Sync", 8},
        {"trig", StgTrigText, StgTrigFromText, 9, "", -1},
        {"bnc", StgBncModeText, StgBncModeFromText, 3, "CCVS Out", 3},
        {"reflock", StgRefLockText, StgRefLockFromText, 3, "Locked", 3},
        {"onoff", StgOnOffText, StgOnOffFromText, 1, "On", 1},
        {"dynrange", StgDynRangeText, StgDynRangeFromText, 2, "High Dynamic", 2},
        {"tracemode", StgTraceModeText, StgTraceModeFromText, 0, "Clear / Write", 0},
        {"tracestyle", StgTraceStyleText, StgTraceStyleFromText, 1, "Polygon", 1},
        {"atten", StgAttenText, StgAttenFromText, 1, "10", 1},
        {"atten", StgAttenText, StgAttenFromText, 40, "40", 40},
        {"pstime", StgPsTimeText, StgPsTimeFromText, 2, "Long", 2},
        {"psstd", StgPsStdText, StgPsStdFromText, 9, "TETRA", 9},
        {"tgdisp", StgTgDispText, StgTgDispFromText, 2, "Phase", 2},
        {"tgdisp", StgTgDispText, StgTgDispFromText, 9, "", 0},
        {"smith", StgSmithFmtText, StgSmithFmtFromText, 5, "(R + jX)/Z0", 5},
        {"cnref", StgCnRefText, StgCnRefFromText, 1, "Noise Power", 1},
        {"bridge", StgBridgeText, NoParse, 2, "PVX-BR2", -99},
        {"bridge", StgBridgeText, NoParse, 0, "No Bridge", -99},
        {"dtvstd", StgDtvStdText, StgDtvStdFromText, 1, "QAM / DVB-C / J.83/A", 1},
        {"tvstd", StgTvStdText, StgTvStdFromText, 3, "M/NTSC", 3},
        {"grpdelay", StgGrpDelayText, StgGrpDelayFromText, 10, "TDF", 10},
        {"sound", StgSoundStdText, StgSoundStdFromText, 14, "AM 6.5 MONO", 14},
        {"audio", StgAudioModeText, StgAudioModeFromText, 9, "FM Mono", 9},
        {"audio", StgAudioModeText, StgAudioModeFromText, 14, "--", 0},
        {"qam", StgQamText, NoParse, 5, "256-QAM", -99},
        {"sideband", StgSidebandText, StgSidebandFromText, 2, "Auto", 2},
        {"dtvside", StgDtvSidebandText, NoParse, 2, "- - -", -99},
        {"refact", StgRefActText, StgRefActFromText, 2, "-", -1},
        {"refact", StgRefActText, StgRefActFromText, 1, "Actual", 1},
        {"extint", StgExtIntText, StgExtIntFromText, 1, "Int", 1},
        {"timebase", StgTimeBaseText, StgTimeBaseFromText, 5, "50 usec/div", 5},
        {"testline", StgTestLineText, StgTestLineFromText, 3, "Quiet", 3},
    };
    for (const Pair& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.code);
        EXPECT_EQ(c.text(c.code), c.expected);
        // The parser gets the expected text, not the formatter's output, so a wrong formatter does
        // not also fail the parser check.
        EXPECT_EQ(c.parse(c.expected), c.parsed);
    }
}

// Case and trailing blanks count. The answer to unknown text is -1 for units, triggers and
// attenuation, but 0 for audio modes, where it cannot be told from a real code 0.
TEST(StgCodes, ParsersCompareExactly) {
    EXPECT_EQ(StgUnitFromText("dbm"), -1);
    EXPECT_EQ(StgUnitFromText("dBm "), -1);
    EXPECT_EQ(StgTrigFromText("Free run"), -1);
    EXPECT_EQ(StgAttenFromText("300"), -1);
    EXPECT_EQ(StgAttenFromText("ten"), -1);
    EXPECT_EQ(StgSmithFmtFromText(""), 0);
    EXPECT_EQ(StgAudioModeFromText("NICAM Mono"), 8);
    EXPECT_EQ(StgAudioModeFromText("nothing"), 0);
}

// Negative modes come back from the parser as their unsigned byte: -1 as 255, -6 as 250, -9 as
// 247. That keeps -1 free for unknown text, so the result must be narrowed to int8_t before it is
// compared with MeasMode. Mode 8 has two names chosen by ChanMode; both parse to 8, and the
// channel flag is not part of the answer.
TEST(StgCodes, MeasurementModes) {
    WvSettingsRec r{};
    struct {
        int8_t mode;
        uint8_t chanMode;
        const char* name;
        int parsed;
    } const cases[] = {
        {1, 0, "Analyzer", 1},       {8, 1, "Fixed Channel", 8},  {8, 0, "Fixed Freq", 8},
        {9, 1, "Channel Scan", 9},   {-1, 0, "Digital TV Receiver", 255},
        {-9, 0, "Analog TV / HUM", 247}, {-6, 0, "Vision Modulation", 250}, {12, 0, "3GPP WCDMA BTS", 12},
        {0, 0, "", -1},              {-3, 0, "", -1},             {13, 0, "", -1},
    };
    for (const auto& c : cases) {
        r.MeasMode = c.mode;
        r.ChanMode = c.chanMode;
        EXPECT_EQ(StgMeasModeText(r), c.name) << int(c.mode);
        EXPECT_EQ(StgMeasModeFromText(c.name), c.parsed) << c.name;
    }
    // The parser accepts more names than the formatter gave above: a sensor name with or without a
    // model, and a second name for the HUM mode, 247.
    EXPECT_EQ(StgMeasModeFromText("Power Sensor"), 3);
    EXPECT_EQ(StgMeasModeFromText("Power Sensor (KMR-PD3)"), 3);
    EXPECT_EQ(StgMeasModeFromText("CABLE TV / HUM"), 247);
    EXPECT_EQ(StgMeasModeFromText("CTB REF"), 248);
}

// Asking for the mode text also stores the normalised model in gStgSensorModel, which
// StgSensorIsDirectional then answers from without an argument. The text call must therefore come
// first in the loop. Blanks around the model are dropped, KMR-PD3 is mapped to PVX-PD2, and an
// unlisted model leaves the name empty.
TEST(StgCodes, PowerSensorModels) {
    WvSettingsRec r{};
    r.MeasMode = 3;
    struct {
        const char* model;
        const char* name;
        const char* normalised;
        bool directional;
    } const cases[] = {
        {" PVX-PA1  ", "Power Sensor (PVX-PA1)", "PVX-PA1", false},
        {"KMR-PD3", "Power Sensor (PVX-PD2)", "PVX-PD2", true},
        {"PVX-PD1", "Power Sensor (PVX-PD1)", "PVX-PD1", true},
        {"OTHER", "", "Unknown", false},
    };
    for (const auto& c : cases) {
        StgFixSet(r.PsModel, c.model);
        EXPECT_EQ(StgMeasModeText(r), c.name);
        EXPECT_EQ(gStgSensorModel, c.normalised);
        EXPECT_EQ(StgSensorIsDirectional(), c.directional);
    }
    StgFixSet(r.PsModel, " PVX-PA1  ");
    // This call writes the normalised name back into the record, filled up with blanks to the 10
    // characters of the field.
    StgSensorModelSet(r);
    EXPECT_EQ(StgFixGet(r.PsModel), "PVX-PA1   ");
}

// The second argument changes the wording of the same code: scale 0 reads "100 dB" with 8 and "10
// dB/div" with 1.
TEST(StgCodes, ScalesAndImpedance) {
    EXPECT_EQ(StgScaleText(0, 8), "100 dB");
    EXPECT_EQ(StgScaleText(0, 1), "10 dB/div");
    EXPECT_EQ(StgScaleText(5, 8), "VSWR 1-6");
    EXPECT_EQ(StgScaleText(10, 1), "");
    EXPECT_EQ(StgScaleText(41, 1), "");
    struct {
        const char* text;
        int code, x, y;
    } const cases[] = {
        {"200 mV/div (8 divs)", 11, 12, 8}, {"Smith Chart", -1, 10, 10}, {"deg/div", 25, 10, 8},
        {"1 dB", 22, 10, 10},               {"300 mrho", -1, 10, 10},    {"0-300 mrho", 40, 10, 10},
    };
    for (const auto& c : cases) {
        // x and y receive the grid divisions that go with the scale. Text that matches no scale
        // gives -1 but still sets them, to 10 by 10, so a caller gets a usable grid either way.
        int16_t x = 0, y = 0;
        EXPECT_EQ(StgScaleFromText(c.text, x, y), c.code) << c.text;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    // The two directions are not inverse: code 2 means 75 ohm, yet 75 ohm is turned into code 1.
    // Unknown codes give 0 ohm and unknown values code -1.
    EXPECT_EQ(StgImpedanceOhm(2), 75);
    EXPECT_EQ(StgImpedanceOhm(3), 0);
    EXPECT_EQ(StgImpedanceCode(75), 1);
    EXPECT_EQ(StgImpedanceCode(60), -1);
}

// Code 12 reads as its number with the CISPR mark unless the fourth argument is 1 and the last one
// is 9; with 1 as the last argument the number stays.
TEST(StgCodes, Bandwidths) {
    EXPECT_EQ(StgRbwText(0, 12, 1, 0, 1), "120000 (CISPR)");
    EXPECT_EQ(StgRbwText(0, 12, 1, 1, 9), "Auto");
    EXPECT_EQ(StgRbwText(0, 12, 1, 1, 1), "120000 (CISPR)");
    EXPECT_EQ(StgRbwHz(16, 0, 0), 7000000);
    EXPECT_EQ(StgRbwHz(21, 0, 0), 30);
    EXPECT_EQ(StgRbwHz(17, 0, 0), 0);
    struct {
        const char* text;
        int code, cispr, autoOn;
    } const cases[] = {
        {"1000000 (CISPR)", 13, 1, 0}, {"1000000", 6, 0, 0}, {"Auto", 13, 1, 1}, {"30", 21, 0, 0},
        {"50", -1, 0, 0},              {"119999,6", 12, 0, 0}, {"9000 (CISPR)", 11, 1, 0},
    };
    // The same bandwidth has two codes, 13 with the CISPR mark and 6 without, so the mark decides
    // the code and not only the flag. "119999,6" shows that a comma is read as the decimal mark
    // and that the value is rounded to 120000 before the lookup.
    for (const auto& c : cases) {
        // Both flags start at 9, a value no row expects, so a parser that leaves them unwritten is
        // caught, also on the failing "50".
        uint8_t cispr = 9, autoOn = 9;
        EXPECT_EQ(StgRbwFromText(c.text, cispr, autoOn), c.code) << c.text;
        EXPECT_EQ(cispr, c.cispr) << c.text;
        EXPECT_EQ(autoOn, c.autoOn) << c.text;
    }
    EXPECT_EQ(StgVbwHz(11), 3000000);
    EXPECT_EQ(StgVbwHz(12), 0);
    EXPECT_EQ(StgVbwCodeFromHz(300), 3);
    EXPECT_EQ(StgVbwCodeFromHz(20), -1);
}

TEST(StgCodes, SpanDetectorPreselectorOptionalNames) {
    LocSettingsRec loc;
    loc.decimalSep = ".";
    loc.thousandSep = ",";
    loc.timeSep = ":";
    LocSetOverride(loc);
    EXPECT_EQ(StgSpanText(0), "ZERO SPAN");
    EXPECT_EQ(StgSpanText(1000000), "1000000");
    EXPECT_EQ(StgSpanText(2.5e3), "2500");
    EXPECT_EQ(StgSpanFromText("ZERO SPAN"), 0);
    EXPECT_EQ(StgSpanFromText("1.5 MHz"), 1.5e6);
    EXPECT_EQ(StgSpanFromText("250000"), 250000);
    // Unreadable text and a unit that is no frequency both give 0, the same answer as "ZERO SPAN".
    EXPECT_EQ(StgSpanFromText("10 k Hz"), 0);
    EXPECT_EQ(StgSpanFromText("12 s"), 0);
    LocClearOverride();

    // Detector 4 is called "Peak" when the second argument is 9 and "Max Peak" when it is 1; both
    // names, with or without the auto suffix, lead back to 4.
    EXPECT_EQ(StgDetectorText(4, 9, false), "Peak");
    EXPECT_EQ(StgDetectorText(4, 1, false), "Max Peak");
    EXPECT_EQ(StgDetectorText(10, 1, false), "");
    EXPECT_EQ(StgDetectorFromText("Max Peak (Auto)"), 4);
    EXPECT_EQ(StgDetectorFromText("Peak"), 4);
    EXPECT_EQ(StgDetectorFromText("Sample"), 3);
    EXPECT_EQ(StgDetectorFromText("RMS"), 1);
    // The auto suffix follows the active sweep's settings, not the argument.
    static WvSettingsRec active{};
    // active is static so that the lambda can return its address without capturing it.
    active.Flags = 0x80;
    gStgActiveSweepSettings = [] { return static_cast<const WvSettingsRec*>(&active); };
    // The suffix needs both the argument true and flag 0x80 in the active sweep's settings; either
    // one missing leaves the plain name.
    EXPECT_EQ(StgDetectorText(2, 1, true), "Auto Peak (Auto)");
    EXPECT_EQ(StgDetectorText(2, 1, false), "Auto Peak");
    // Clearing the hook tests the case without an active sweep, and it keeps this test's record
    // from leaking into later tests through the global.
    gStgActiveSweepSettings = nullptr;
    EXPECT_EQ(StgDetectorText(2, 1, true), "Auto Peak");

    // bypass is an output on every path: 1 for "Not connected", 0 for "Filter path", and 1 again
    // for unknown text, where the code is -1.
    uint8_t bypass = 0;
    EXPECT_EQ(StgPreselText(1, 0), "Filter path");
    EXPECT_EQ(StgPreselText(0, 0), "Not connected");
    EXPECT_EQ(StgPreselFromText("Not connected", bypass), 0);
    EXPECT_EQ(bypass, 1);
    EXPECT_EQ(StgPreselFromText("Filter path", bypass), 1);
    EXPECT_EQ(bypass, 0);
    EXPECT_EQ(StgPreselFromText("x", bypass), -1);
    EXPECT_EQ(bypass, 1);

    bool present = false;
    EXPECT_EQ(StgOptNameText(false, "A"), "- - -");
    // Names are cut to 16 characters, so Q to T are lost. "- - -" marks an absent option and comes
    // back as it is with present false.
    EXPECT_EQ(StgOptNameFromText("ABCDEFGHIJKLMNOPQRST", present), "ABCDEFGHIJKLMNOP");
    EXPECT_TRUE(present);
    EXPECT_EQ(StgOptNameFromText("- - -", present), "- - -");
    EXPECT_FALSE(present);
}

TEST(StgCodes, TelevisionTexts) {
    WvSettingsRec r{};
    r.TvTrigSource = 1;
    r.TvTrigLine = 17;
    r.TvTrigField = 0;
    struct {
        uint8_t mode;
        const char* text;
    } const trig[] = {{4, "Int 17 / 1"}, {5, "Int All Lines"}, {2, "- - -"}, {8, "V-Sync"}};
    // Only mode 4 prints line and field, and the field is stored from 0 but shown from 1:
    // TvTrigField 0 reads as "/ 1".
    for (const auto& c : trig) {
        r.TrigMode = c.mode;
        EXPECT_EQ(StgTvTrigText(r), c.text);
    }
    // The field also selects the array entry: TvBarField 1 takes TvBarLine[1], 22, and is shown as
    // field 2. TvStd decides whether the field is named at all; it is dropped for 0 and shown for
    // 3.
    r.TvBarField = 1;
    r.TvBarLine[0] = 10;
    r.TvBarLine[1] = 22;
    r.TvStd = 3;
    EXPECT_EQ(StgTvBarLineText(r), "Line 22 / Field 2");
    r.TvStd = 0;
    EXPECT_EQ(StgTvBarLineText(r), "Line 22");
    r.TvQuietField = 0;
    r.TvQuietLine[0] = 330;
    EXPECT_EQ(StgTvQuietLineText(r), "Line 330");
    // An unknown code gives order 0, while an unknown order gives code -1.
    EXPECT_EQ(StgQamOrder(6), 0);
    EXPECT_EQ(StgQamOrder(3), 64);
    EXPECT_EQ(StgQamCodeFromOrder(8), -1);
    EXPECT_EQ(StgQamCodeFromOrder(256), 5);
    EXPECT_EQ(StgCsoOffsetHz(3), 750000);
    EXPECT_EQ(StgCsoOffsetHz(6), 0);
}

// One record runs through the whole test, so each block depends on what the previous parse left in
// it; keep the order when adding cases.
TEST(StgSubMode, TextsAndBack) {
    WvSettingsRec r{};
    r.MeasMode = 2;
    r.TgScalarTransCal = 2;
    r.TgScalarReflCal = 0;
    r.TgVectorTransCal = r.TgVectorReflCal = 2;
    r.TgDisplay = 3;
    // The scalar calibration is usable (0) and the vector ones are not (2), so display 3 falls
    // back to the scalar reflection text. Once the vector state is 1, the same display becomes a
    // Smith chart. The second argument only adds how the calibration was made.
    EXPECT_EQ(StgMeasSubText(r, true), "Reflection (scalar)");
    r.TgScalarReflCal = 2;
    r.TgVectorReflCal = 1;
    EXPECT_EQ(StgMeasSubText(r, false), "Smith Chart (Reflection)");
    EXPECT_EQ(StgMeasSubText(r, true), "Smith Chart (Reflection) vector");
    StgMeasSubFromText(r, "Smith Chart (Reflection)");
    EXPECT_EQ(r.TgVectorReflCal, 0);
    EXPECT_EQ(r.TgDisplay, 3);
    EXPECT_EQ(r.TgScalarTransCal, 2);
    EXPECT_EQ(r.TgVectorTransCal, 2);
    r.TgVectorReflCal = 2;
    r.TgVectorTransCal = 0;
    // Display 3 looks at the reflection calibrations; a vector transmission state of 0 does not
    // help it.
    EXPECT_EQ(StgMeasSubText(r, false), "Tracking Gen Uncal");
    StgMeasSubFromText(r, "nonsense");
    // Text the parser does not know leaves the sub mode as it was.
    EXPECT_EQ(StgMeasSubText(r, false), "Tracking Gen Uncal");

    r.MeasMode = 6;
    r.DtfDispKind = 0;
    r.DtfCalState = 3;
    EXPECT_EQ(StgMeasSubText(r, false), "DTF uncal");
    StgMeasSubFromText(r, "DTF uncal");
    // State 3 reads as uncalibrated too, but the parser writes 2, so the state is not preserved
    // through the text.
    EXPECT_EQ(r.DtfCalState, 2);
    StgMeasSubFromText(r, "DTF reflection cal");
    EXPECT_EQ(r.DtfDispKind, 1);
    EXPECT_EQ(r.DtfCalState, 0);

    r.MeasMode = 10;
    r.CnUnit = 1;
    StgFixSet(r.StdName, "DVB-T   ");
    EXPECT_EQ(StgMeasSubText(r, false), "C/No / DVB-T");
    // The field holds 16 characters filled with blanks, while the sub mode text above shows the
    // name trimmed.
    EXPECT_EQ(StgFixGet(r.StdName), "DVB-T           ");
    StgMeasSubFromText(r, "C/N / ATSC");
    EXPECT_EQ(r.CnUnit, 0);
    EXPECT_EQ(StgFixRTrim(r.StdName), "ATSC");

    r.MeasMode = 4;
    StgFixSet(r.StdName, "USER");
    EXPECT_EQ(StgMeasSubText(r, false), "CHAN PWR USER");
    r.ChpStdSel = 3;
    StgMeasSubFromText(r, "CHAN PWR USER");
    EXPECT_EQ(StgFixRTrim(r.StdName), "USER");
    // Parsing "USER" clears the selector, set to 3 just before, so that it no longer points at
    // another standard.
    EXPECT_EQ(r.ChpStdSel, 0);

    r.MeasMode = -7;
    StgMeasSubFromText(r, "CSO REF / NTSC");
    EXPECT_EQ(r.CsoMeasOn, 0);
    EXPECT_EQ(StgFixRTrim(r.StdName), "NTSC");
    EXPECT_EQ(StgMeasSubText(r, false), "CSO REF / NTSC");

    r.MeasMode = 5;
    r.TdmaStdSel = 0;
    std::memset(r.TdmaUserStd, 0, 16);
    // Selector 0 means the user's own name. Sixteen zero bytes count as no name and fall back to
    // "USER"; a stored name is returned with its padding.
    EXPECT_EQ(StgStdNameFromSel(r), "USER");
    StgFixSet(r.TdmaUserStd, "MINE");
    EXPECT_EQ(StgStdNameFromSel(r), "MINE            ");
    r.MeasMode = 3;
    EXPECT_FALSE(StgResultsOn(r));
    r.MeasMode = -9;
    r.HumResultsOn = 1;
    EXPECT_TRUE(StgResultsOn(r));
}

}  // namespace
