// The instrument's axes as the settings of a sweep describe them.
#include <gtest/gtest.h>

#include <functional>

#include "decode/wvregstg.h"
#include "windows/scale/wvcurves.h"

namespace {

// Zero-initialised, so whatever is not set here is 0 or off: no offset, no zoom, phase not
// wrapped. The tests change only the fields their case is about.
WvSettingsRec Analyzer(uint8_t scale) {
    WvSettingsRec s{};
    s.MeasMode = 1;
    s.StartFreq = 1e9;
    s.StopFreq = 2e9;
    s.RefUnit = 22;
    s.ScaleCode = scale;
    return s;
}

// The last two rows, 41 and 255, are codes without a scale of their own: resolution 1, no step
// (0), and the unit 22 that Analyzer sets as RefUnit.
TEST(WvRegStg, YResolutionStepAndUnitByScale) {
    struct Case {
        uint8_t scale;
        double res, perDiv;
        uint8_t unit;
    } cases[] = {
        {0, 1, 10, 22},       {1, 1, 5, 22},        {2, 1, 2, 22},         {3, 1, 10, 14},
        {5, 0.1, 0.5, 26},    {6, 0.1, 0.1, 26},    {7, 1, 1, 22},         {8, 0.01, 0.05, 26},
        {10, 1, 0, 0},        {11, 0.1, 0.2, 1},    {12, 0.1, 0.2, 1},     {13, 1, 20, 33},
        {14, 0.0001, 0.0001, 35}, {15, 0.001, 0.001, 35}, {18, 0.0001, 0.0001, 35},
        {23, 0.1, 1.9, 26},   {24, 0.1, 0.9, 26},   {26, 1e-9, 1e-9, 7},   {29, 1e-9, 1e-8, 7},
        {32, 1e-9, 1e-7, 7},  {33, 0.1, 0.2, 22},   {34, 0.1, 0.5, 22},    {35, 0.0003, 0.0003, 35},
        {36, 0.003, 0.003, 35}, {40, 0.03, 0.03, 35}, {41, 1, 0, 22},     {255, 1, 0, 22},
    };
    for (const Case& c : cases) {
        // As a plain uint8_t the code would be printed as a character, so it is cast to show a
        // number.
        SCOPED_TRACE(int(c.scale));
        const WvSettingsRec s = Analyzer(c.scale);
        EXPECT_DOUBLE_EQ(WvRegYRes(s), c.res);
        EXPECT_DOUBLE_EQ(WvRegYPerDiv(s), c.perDiv);
        EXPECT_EQ(WvRegYUnitCode(s), c.unit);
    }
    // Phase: 45 degrees a division while wrapped, else the phase range.
    WvSettingsRec s = Analyzer(25);
    // The range of 30 is the step itself while PhaseWrap is 0; once wrapping is on, 45 replaces it
    // although PhaseRange still holds 30.
    s.PhaseRange = 30;
    EXPECT_EQ(WvRegYPerDiv(s), 30);
    EXPECT_EQ(WvRegYUnitCode(s), 11);
    s.PhaseWrap = -1;
    EXPECT_EQ(WvRegYPerDiv(s), 45);
    // A Smith chart has its own axis whatever the range says.
    s = Analyzer(0);
    s.MeasMode = 2;
    s.TgDisplay = 3;
    EXPECT_EQ(WvRegYRes(s), 1);
    EXPECT_EQ(WvRegYPerDiv(s), 10);
    // Scale 0 has resolution 1 and step 10 as well, so it is the unit, 0 instead of 22, that tells
    // the two axes apart here.
    EXPECT_EQ(WvRegYUnitCode(s), 0);
}

TEST(WvRegStg, BottomOfTheInstrumentsDisplay) {
    struct Case {
        const char* what;
        uint8_t scale, hdrUnit;
        double hdrLevel;
        std::function<void(WvSettingsRec&)> set;
        double want;
    } cases[] = {
        {"dBm rounds up", 0, 22, -12.3, nullptr, -112},
        {"dBuV", 1, 24, 87.4, nullptr, 38},
        {"dB", 2, 25, 0, nullptr, -20},
        {"V through dBm", 0, 1, 1, nullptr, 13.010299956639813 - 100},
        {"dBW as it is", 0, 26, -3.5, nullptr, -103.5},
        {"percent", 3, 22, -20, nullptr, 0},
        {"VSWR", 5, 22, -20, nullptr, 1},
        {"volts", 11, 22, -20, nullptr, -0.4},
        {"volts 2", 12, 22, -20, nullptr, -1},
        {"IRE", 13, 22, -20, nullptr, -60},
        {"rho", 18, 22, -20, nullptr, 0},
        {"phase", 25, 22, 0, [](WvSettingsRec& s) { s.PhaseRefPos = 180; s.PhaseRange = 45; }, 180 - 10 * 45},
        {"wrapped phase", 25, 22, 0, [](WvSettingsRec& s) { s.PhaseWrap = -1; }, -180},
        {"group delay", 29, 22, 0, [](WvSettingsRec& s) { s.TgGdRef = 150.4e-9; }, 50e-9},
        {"group delay below 0", 29, 22, 0, [](WvSettingsRec& s) { s.TgGdRef = 50e-9; }, 0},
        {"Smith", 0, 22, -20, [](WvSettingsRec& s) { s.MeasMode = 2; s.TgDisplay = 3; }, -50},
        {"none", 10, 22, -20, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WvSettingsRec s = Analyzer(c.scale);
        // Rows without changes hold nullptr, which makes an empty std::function; calling one would
        // throw.
        if (c.set) c.set(s);
        WvCurveRec curve;
        curve.YDivs = 10;
        curve.Hdr.ScaleCode = c.scale;
        // Unit and level go into the curve's header, not the settings, whose RefUnit stays 22 in
        // all rows.
        curve.Hdr.RefUnit = c.hdrUnit;
        curve.Hdr.RefLevel = c.hdrLevel;
        EXPECT_NEAR(WvRegYBottom(curve, s), c.want, 1e-12);
    }
}

// The unit follows the span even for the video scope: its first row has equal start and stop and
// shows "s", the second keeps 1 to 2 GHz and shows "Hz". Distance in feet changes the text but
// keeps the code "27" of metres.
TEST(WvRegStg, XAxisByMode) {
    struct Case {
        const char* what;
        std::function<void(WvSettingsRec&)> set;
        int16_t divs;
        double perDiv, start;
        const char* unit;
        const char* code;
    } cases[] = {
        {"span", nullptr, 10, 1e8, 1e9, "Hz", "10"},
        {"span and offset", [](WvSettingsRec& s) { s.FreqOffset = 5e6; }, 10, 1e8, 1.005e9, "Hz", "10"},
        {"zero span", [](WvSettingsRec& s) { s.StopFreq = 1e9; s.SweepTime = 0.05; }, 10, 0.005, 0, "s", "7"},
        {"reversed span", [](WvSettingsRec& s) { std::swap(s.StartFreq, s.StopFreq); }, 8, 1.25e8, 2e9, "Hz", "10"},
        {"distance in m", [](WvSettingsRec& s) { s.MeasMode = 6; s.DtfCableLength = 50; s.DistUnit = 27; s.DtfZoomFactor = 1; },
         10, 5, 0, "m", "27"},
        {"distance zoomed, in ft", [](WvSettingsRec& s) {
             // 100 m at zoom 2 leaves 50 m, 5 m a division. Half of that, 25 m, left of the centre
             // at 30 m gives the start, 5 m, in feet.
             s.MeasMode = 6; s.DtfCableLength = 100; s.DistUnit = 30; s.DtfZoomFactor = 2; s.DtfZoomCenter = 30; },
         10, 5 * 3.28084, 30 * 3.28084 - 25 * 3.28084, "ft", "27"},
        {"fault reflection over frequency", [](WvSettingsRec& s) { s.MeasMode = 6; s.DtfDispKind = 1; },
         10, 1e8, 1e9, "Hz", "10"},
        {"video scope", [](WvSettingsRec& s) {
             s.MeasMode = -2; s.StopFreq = 1e9; s.TvTimeBase = 2; s.TvScopeStart = 3200; },
         10, 5e-6, 32e-6 - 25e-6, "s", "7"},
        {"video scope, slowest base", [](WvSettingsRec& s) { s.MeasMode = -2; s.TvTimeBase = 9; }, 10, 5e-5, -25e-5,
         "Hz", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WvSettingsRec s = Analyzer(0);
        if (c.set) c.set(s);
        EXPECT_NEAR(WvRegXPerDiv(s, c.divs), c.perDiv, 1e-9 * c.perDiv);
        // The 300 steps span the full width whatever the number of divisions: eight of 1.25e8
        // still make 1e9 / 300 a point.
        EXPECT_NEAR(WvRegXStepPnt(s, c.divs), c.perDiv * c.divs / 300, 1e-9 * c.perDiv);
        EXPECT_NEAR(WvRegXStart(s, c.divs), c.start, 1e-9);
        EXPECT_EQ(WvRegXUnitText(s), c.unit);
        EXPECT_EQ(WvRegXUnitCode(s), c.code);
    }
}

TEST(WvRegStg, SpanAndCentre) {
    WvSettingsRec s = Analyzer(0);
    s.StartFreq = 2e9;
    s.StopFreq = 1e9;
    s.FreqOffset = -1e6;
    EXPECT_EQ(WvRegSpan(s), 1e9);  // never negative: a reversed sweep has a span too
    // The mean of 2 and 1 GHz is 1.5 GHz, and the offset of -1 MHz is added to it.
    EXPECT_EQ(WvRegCenter(s), 1.499e9);
    s.StartFreq = s.StopFreq = -5e6;
    EXPECT_EQ(WvRegSpan(s), 0);
    // The sign of the mean is dropped before the offset is added: 5 MHz - 1 MHz = 4 MHz, not -6
    // MHz.
    EXPECT_EQ(WvRegCenter(s), 4e6);
}

}  // namespace
