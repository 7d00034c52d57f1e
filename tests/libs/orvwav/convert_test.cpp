// Points, samples, levels and pixels from tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "libs/orvwav/wav_fixture.h"

using namespace wvt;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const OrvDcRect kPlot{0, 0, 100, 100};

WvSweepImg Sweep(double xLeft, double xDiv, double yMid, double yDiv) {
    WvSweepImg s{};
    s.XLeft = xLeft;
    s.XDiv = xDiv;
    s.YMid = yMid;
    s.YDiv = yDiv;
    s.TraceMath = 1;
    return s;
}

int32_t X(int64_t packed) { return int32_t(uint32_t(uint64_t(packed))); }
int32_t Y(int64_t packed) { return int32_t(uint32_t(uint64_t(packed) >> 32)); }

}  // namespace

TEST(WvConvert, XValuesAndPoints) {
    Curve c(301, 100.0, 10.0);
    struct Case {
        double x;
        int32_t point;
    } cases[] = {{100.0, 0}, {114.9, 1}, {115.0, 2}, {50.0, 0}, {kNaN, 0}, {3100.0, 300},
                 {1e300, INT32_MAX}};
    for (const Case& k : cases) EXPECT_EQ(WvXvalPnt(k.x, &c.rec), k.point) << k.x;
    EXPECT_DOUBLE_EQ(WvPntXval(3, &c.rec), 130.0);
    c.rec.XStep = 0.0;
    EXPECT_EQ(WvXvalPnt(500.0, &c.rec), 0);
    EXPECT_EQ(WvXvalSmp(500.0, &c.rec, 0), 0);
}

TEST(WvConvert, SampleIndexAtX) {
    Curve c(301, 0.0, 1.0);
    c.Set(0, 0, {1, 2, 3});
    struct Case {
        double x;
        int32_t sample;
    } dense[] = {{0.0, 0}, {-5.0, 0}, {2.4, 2}, {2.5, 3}, {1e12, INT32_MAX}};
    for (const Case& k : dense) EXPECT_EQ(WvXvalSmp(k.x, &c.rec, 0), k.sample) << k.x;
    c.Set(0, 0, {7, 8, 9}, {0, 10, 20});
    Case positioned[] = {{5.0, 0}, {10.0, 1}, {15.9, 1}, {20.0, 2}, {25.0, 2}};
    for (const Case& k : positioned) EXPECT_EQ(WvXvalSmp(k.x, &c.rec, 0), k.sample) << k.x;
}

TEST(WvConvert, LevelAtAPoint) {
    Curve c(301);
    c.Set(0, 0, {0, 1000, 3000}, {0, 10, 20});
    struct Case {
        int32_t point;
        int32_t level;
    } positioned[] = {{5, 500}, {10, 1000}, {15, 2000}, {25, kNoValue}, {0, 0}, {-1, kNoValue},
                      {301, kNoValue}};
    for (const Case& k : positioned) EXPECT_EQ(WvPntLvl(k.point, 0, &c.rec, 0), k.level) << k.point;

    // A 201-point trace in a 301-point window: no sample beyond its end.
    std::vector<int32_t> samples(201);
    for (int i = 0; i < 201; ++i) samples[i] = -i;
    c.Set(1, 0, samples);
    EXPECT_EQ(WvPntLvl(200, 0, &c.rec, 1), -200);
    EXPECT_EQ(WvPntLvl(201, 0, &c.rec, 1), kNoValue);
    EXPECT_EQ(WvPntLvl(300, 0, &c.rec, 1), kNoValue);
    EXPECT_EQ(WvPntLvl(3, 1, &c.rec, 1), kNoValue);   // empty slot
    EXPECT_EQ(WvPntLvl(3, 3, &c.rec, 1), kNoValue);   // no such slot
    EXPECT_EQ(WvXvalLvl(-0.5, 0, &c.rec, 1), kNoValue);
    EXPECT_EQ(WvXvalLvl(7.4, 0, &c.rec, 1), -7);

    // A Count larger than the array reads nothing beyond the array.
    c.Slot(1, 0).Count = 100000;
    EXPECT_EQ(WvPntLvl(300, 0, &c.rec, 1), kNoValue);
}

TEST(WvConvert, XPixels) {
    const WvSweepImg s = Sweep(0.0, 10.0, 0.0, 1.0);
    struct Case {
        double x;
        int32_t px;
    } cases[] = {{0.0, 0}, {50.0, 50}, {49.5, 50}, {100.0, 100}, {1e9, 32767}, {-1e9, -32767}};
    for (const Case& k : cases) EXPECT_EQ(WvXvalXcoor(k.x, &s, &kPlot, 10), k.px) << k.x;
    EXPECT_DOUBLE_EQ(WvXcoorXval(25, &s, &kPlot, 10), 25.0);
    Curve c(301, 0.0, 0.5);
    EXPECT_EQ(WvPntXcoor(100, &s, &c.rec, &kPlot, 10), 50);
    c.Set(0, 0, {1, 2}, {40, 60});
    EXPECT_EQ(WvSmpXcoor(1, &s, &c.rec, 0, &kPlot, 10), 30);
    EXPECT_EQ(WvSmpXcoor(5, &s, &c.rec, 0, &kPlot, 10), 0);  // outside: point 0
}

TEST(WvConvert, YPixels) {
    const WvSweepImg s = Sweep(0.0, 1.0, 0.0, 10.0);
    struct Case {
        double y;
        int32_t py;
    } cases[] = {{0.0, 50}, {50.0, 0}, {-50.0, 100}, {25.0, 25}, {1e9, -32767}, {-1e9, 32767},
                 {kNaN, 32767}};
    for (const Case& k : cases) EXPECT_EQ(WvYvalYcoor(k.y, &s, &kPlot, 10), k.py) << k.y;
    EXPECT_DOUBLE_EQ(WvYcoorYval(0, &s, &kPlot, 10), 50.0);
    EXPECT_DOUBLE_EQ(WvYcoorYval(100, &s, &kPlot, 10), -50.0);
    // Every row of a plot turned into its y value and back lands on that
    // row, though the division leaves some of them a hair short of it.
    const WvSweepImg level = Sweep(0.0, 1.0, -70.0, 10.0);
    const OrvDcRect plot{40, 55, 632, 511};
    for (int32_t row = plot.top; row <= plot.bottom; ++row)
        EXPECT_EQ(WvYvalYcoor(WvYcoorYval(row, &level, &plot, 10), &level, &plot, 10), row);
}

TEST(WvConvert, DisplayValuesByScaleClass) {
    struct Case {
        const char* name;
        uint8_t scale, refUnit, dataUnit;
        int32_t level;
        int16_t wrap;
        double value;  // 1e33: no value
    } cases[] = {
        {"level in dBm", 0, 22, 22, -580549, 0, -10.0},
        {"linear unit scaled in dBm", 2, 1, 22, -580549, 0, -10.0},
        {"level in an unknown unit", 0, 7, 22, -580549, 0, 1e33},
        {"no scale", 4, 22, 22, -580549, 0, 1e33},
        {"no scale 10", 10, 22, 22, -580549, 0, 1e33},
        {"scale above 40", 41, 22, 22, -580549, 0, 1e33},
        {"phase", 25, 22, 22, 2097152, 0, 90.0},
        {"phase folded", 25, 22, 22, 6291456, 1, -90.0},
        {"phase unfolded", 25, 22, 22, 6291456, 0, 270.0},
        {"VSWR of 20 dB return loss", 5, 22, 25, -1161098, 0, 1.1 / 0.9},
        {"rho", 14, 22, 25, -1161098, 0, 0.1},
        {"invalid", 0, 22, 22, kInvalid, 0, 1e33},
        {"no value", 25, 22, 22, kNoValue, 0, 1e33},
        {"beyond", 5, 22, 22, kBeyond, 0, 1e33},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Curve c;
        c.rec.Hdr.ScaleCode = k.scale;
        c.rec.Hdr.RefUnit = k.refUnit;
        c.rec.Hdr.DataUnit = k.dataUnit;
        EXPECT_NEAR(WvLvlYval(k.level, &c.rec, 0, k.wrap), k.value, 1e-4);
    }
}

TEST(WvConvert, LevelsFromDisplayValuesRoundTrip) {
    struct Case {
        const char* name;
        uint8_t scale, refUnit, dataUnit;
        double refLevel, value;
    } cases[] = {
        {"dBm", 0, 22, 22, 0.0, -37.5},
        {"percent of a linear reference", 3, 1, 22, 0.01, 50.0},
        {"VSWR", 6, 22, 25, 0.0, 1.5},
        {"header unit dBuV", 11, 24, 22, 0.0, 60.0},
        {"phase", 25, 22, 22, 0.0, -45.0},
        {"group delay", 29, 22, 22, 0.0, 40e-9},
        {"rho", 35, 22, 25, 0.0, 0.25},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Curve c;
        c.rec.Hdr.ScaleCode = k.scale;
        c.rec.Hdr.RefUnit = k.refUnit;
        c.rec.Hdr.DataUnit = k.dataUnit;
        c.rec.Hdr.RefLevel = k.refLevel;
        const int32_t level = WvYvalLvl(k.value, &c.rec, 0);
        ASSERT_NE(level, kInvalid);
        EXPECT_NEAR(WvLvlYval(level, &c.rec, 0, 0), k.value, std::fabs(k.value) * 1e-3);
    }
    Curve c;
    for (uint8_t scale : {4, 10, 41}) {
        c.rec.Hdr.ScaleCode = scale;
        EXPECT_EQ(WvYvalLvl(1.0, &c.rec, 0), kInvalid) << int(scale);
    }
    c.rec.Hdr.ScaleCode = 0;
    c.rec.Hdr.RefUnit = 7;
    EXPECT_EQ(WvYvalLvl(1.0, &c.rec, 0), kInvalid);
}

TEST(WvConvert, DbmToLevel) {
    Curve c;
    c.rec.Hdr.RefDbm = -20.0;
    for (uint8_t scale : {0, 3, 7, 34}) {
        c.rec.Hdr.ScaleCode = scale;
        EXPECT_NEAR(WvDbmLvl(-10.0, &c.rec, 0), 10.0 * kCountsPerDb, 1.0) << int(scale);
    }
    for (uint8_t scale : {4, 5, 25, 26}) {
        c.rec.Hdr.ScaleCode = scale;
        EXPECT_EQ(WvDbmLvl(-10.0, &c.rec, 0), kInvalid) << int(scale);
    }
}

TEST(WvConvert, LevelPixels) {
    Curve c;
    const WvSweepImg s = Sweep(0.0, 1.0, -50.0, 10.0);
    struct Case {
        int32_t level, py;
    } cases[] = {
        // Samples truncate toward zero and pixels truncate d: -75 dB lies a hair
        // above -75 and lands on row 74.
        {Db(-50.0), 50}, {Db(0.0), 0}, {Db(-75.0), 74}, {Db(-75.5), 75},
        {kBeyond, kInvalid},                     // below a lower line: nothing drawn
        {kInvalid, INT32_MIN},                   // invalid: nothing drawn
        {kNoValue, -32767},                      // the curve's no-value as a y value
    };
    for (const Case& k : cases)
        EXPECT_EQ(WvLvlYcoor(k.level, &s, &c.rec, 0, &kPlot, 10, 0), k.py) << k.level;
}

TEST(WvConvert, MemoryTraceSitsOnTheInstrumentsOwnDisplayRows) {
    // The memory trace is placed by the instrument's 180-row display (row 0
    // the bottom line, row 180 the top line), whatever the sweep's y axis.
    Curve c;
    WvCurveHdrRec& h = c.rec.HdrMem;
    h.Version = 4;
    h.RefLevel = -10.0;
    h.RefDbm = -10.0;
    const WvSweepImg s = Sweep(0.0, 1.0, 123.0, 0.5);
    struct Case {
        int32_t level, py;
    } cases[] = {
        {0, 0},                   // on the reference: the top line
        {Db(-100.0), 100},        // 100 dB below: the bottom line
        {Db(-50.0), 50},          // half way
        {kBeyond, kInvalid},      // below a lower line: nothing drawn
        {kInvalid, INT32_MIN},    // invalid: nothing drawn
        {kNoValue, -32767},       // no row: the curve's no-value, off the plot
    };
    for (const Case& k : cases)
        EXPECT_EQ(WvLvlYcoor(k.level, &s, &c.rec, 1, &kPlot, 10, 0), k.py)
            << k.level;
}

TEST(WvConvert, SamplePixelsWithTraceMath) {
    Curve c;
    c.rec.Hdr.RefDbm = 5.0;
    c.Set(0, 0, {Db(-20.0), Db(-20.0), kInvalid, INT32_MIN + 3});
    c.Set(1, 0, {Db(-30.0), kInvalid, Db(-30.0), 2147483000});
    WvSweepImg s = Sweep(0.0, 1.0, 0.0, 10.0);
    // Off: the trace's level on its reference, a hair above -15 dBm.
    EXPECT_EQ(WvSmpYcoor(0, 0, &s, &c.rec, 0, &kPlot, 10, 0), 64);
    struct Case {
        int16_t math;
        int32_t sample, py;
    } cases[] = {
        {3, 0, 41},         // trace - memory = 9.99999 dB, shown without the reference
        {2, 0, 59},         // memory - trace = -9.99999 dB
        {3, 1, kInvalid},   // invalid memory
        {2, 2, kInvalid},   // invalid trace
        {3, 3, 32767},      // a difference beyond the range stays a valid level
        {3, 9, kInvalid},   // no such sample
    };
    for (const Case& k : cases) {
        s.TraceMath = k.math;
        EXPECT_EQ(WvSmpYcoor(k.sample, 0, &s, &c.rec, 0, &kPlot, 10, 0), k.py)
            << k.math << " " << k.sample;
    }
    EXPECT_DOUBLE_EQ(c.rec.Hdr.RefDbm, 5.0);
}

TEST(WvConvert, MarkerReadouts) {
    Curve c;
    WvSettingsImg s = Settings();
    s.RefLevel = 0.0;
    EXPECT_NEAR(WvCLvlYval(Db(-10.0), &c.rec, &s, 1), -10.0, 1e-4);
    EXPECT_DOUBLE_EQ(WvCLvlYval(kInvalid, &c.rec, &s, 1), 1e33);
    EXPECT_DOUBLE_EQ(WvCLvlYval(kNoValue, &c.rec, &s, 1), 1e33);

    struct Case {
        uint8_t unit, after;
    } units[] = {{22, 25}, {23, 25}, {24, 25}, {28, 25}, {29, 25}, {26, 26}, {1, 1}};
    for (const Case& k : units) {
        uint8_t unit = k.unit;
        WvDeltaLvlYval(Db(-10.0), Db(-20.0), &unit, &c.rec, &s, 1);
        EXPECT_EQ(unit, k.after) << int(k.unit);
    }
    // Both levels missing: no reading and the unit stays; one missing: no
    // reading either, but the unit is that of a delta.
    uint8_t unit = 22;
    EXPECT_DOUBLE_EQ(WvDeltaLvlYval(kInvalid, kInvalid, &unit, &c.rec, &s, 1), 1e33);
    EXPECT_EQ(unit, 22);
    EXPECT_DOUBLE_EQ(WvDeltaLvlYval(Db(-10.0), kNoValue, &unit, &c.rec, &s, 1), 1e33);
    EXPECT_EQ(unit, 25);
    unit = 23;
    EXPECT_DOUBLE_EQ(WvDeltaLvlYval(kBeyond, Db(-10.0), &unit, &c.rec, &s, 1), 1e33);
    EXPECT_EQ(unit, 25);
}

// A sample counts from the curve's RefDbm; the settings' offsets are already
// in it (the parser copies them for old blocks), so a reading that took them
// instead would sit off the curve by the difference.
TEST(WvConvert, MarkerReadingsCountFromTheCurvesReference) {
    struct Case {
        double refDbm, refOffset, transducer;
        uint8_t unit, impedance;
        double level, delta;  // reading of Db(-10) and Db(-16) minus Db(-10)
    } cases[] = {
        {0.0, 0.0, 0.0, 22, 0, -10.0, -6.0},
        {-20.0, 0.0, 0.0, 22, 0, -30.0, -6.0},
        {-20.0, 5.0, 0.0, 22, 0, -30.0, -6.0},
        {-20.0, 0.0, -3.0, 22, 0, -30.0, -6.0},
        {-20.0, 0.0, 0.0, 24, 0, -30.0 + 106.98970004336019, -6.0},
        {-20.0, 0.0, 0.0, 24, 1, -30.0 + 108.750612633917, -6.0},
        {-20.0, 0.0, 0.0, 25, 0, -10.0, -6.0},  // a ratio has no reference
        {-20.0, 2.0, 1.0, 4, 0, 1e-6, std::pow(10.0, -6.6) - 1e-6},
        {-20.0, 0.0, 0.0, 1, 0, std::sqrt(1e-6 * 50.0), std::sqrt(std::pow(10.0, -6.6) * 50.0) - std::sqrt(50e-6)},
        {-20.0, 0.0, 0.0, 1, 1, std::sqrt(1e-6 * 75.0), std::sqrt(std::pow(10.0, -6.6) * 75.0) - std::sqrt(75e-6)},
    };
    for (const Case& k : cases) {
        Curve c;
        c.rec.Hdr.RefDbm = k.refDbm;
        WvSettingsImg s = Settings();
        s.RefUnit = k.unit;
        s.Impedance = k.impedance;
        s.RefOffset = k.refOffset;
        s.TransducerOffset = k.transducer;
        const double tol = std::fabs(k.level) * 1e-5 + 1e-9;
        EXPECT_NEAR(WvCLvlYval(Db(-10.0), &c.rec, &s, 1), k.level, tol) << k.refDbm << " " << int(k.unit);
        uint8_t unit = k.unit;
        EXPECT_NEAR(WvDeltaLvlYval(Db(-10.0), Db(-16.0), &unit, &c.rec, &s, 1), k.delta,
                    std::fabs(k.delta) * 1e-5 + 1e-9)
            << k.refDbm << " " << int(k.unit);
    }
}

TEST(WvConvert, ReflectionValues) {
    EXPECT_NEAR(WvLvlAmplVal(Db(-20.0)), 0.1, 1e-6);
    EXPECT_DOUBLE_EQ(WvLvlAmplVal(kInvalid), 0.0);
    EXPECT_DOUBLE_EQ(WvLvlAmplVal(kNoValue), 0.0);
    EXPECT_DOUBLE_EQ(WvLvlPhaseVal(2097152), 90.0);
    EXPECT_DOUBLE_EQ(WvLvlPhaseVal(-4194304), -180.0);
    EXPECT_DOUBLE_EQ(WvLvlPhaseVal(kNoValue), 0.0);
}

TEST(WvConvert, SmithChartPlacement) {
    WvWindowImg w{};
    w.SmithRect = {10, 20, 110, 120};
    w.SmithZoomFactor = 1;
    struct Case {
        const char* name;
        uint8_t zoom, factor;
        double panX, panY, re, im;
        int32_t x, y;
    } cases[] = {
        {"centre", 0, 1, 0, 0, 0.0, 0.0, 60, 70},
        {"open circuit", 0, 1, 0, 0, 1.0, 0.0, 110, 70},
        {"top", 0, 1, 0, 0, 0.0, 1.0, 60, 20},
        {"factor ignored unless zoomed", 1, 4, 0, 0, 1.0, 0.0, 110, 70},
        {"zoomed twice, centred", 2, 2, 0.5, 0.5, 0.0, 0.0, 60, 70},
        {"zoomed twice, open circuit", 2, 2, 0.5, 0.5, 1.0, 0.0, 160, 70},
        // r(-100) truncates -99.5 toward zero.
        {"zoomed, panned to the left", 2, 2, 0.0, 1.0, -1.0, 0.0, 11, 120},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        w.SmithZoom = k.zoom;
        w.SmithZoomFactor = k.factor;
        w.SmithPanX = k.panX;
        w.SmithPanY = k.panY;
        const int64_t p = WvLvlsSmithChartCoords(k.re, k.im, &w);
        EXPECT_EQ(X(p), k.x);
        EXPECT_EQ(Y(p), k.y);
    }
}
