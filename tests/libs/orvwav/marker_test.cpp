// Marker searches and n-dB-down on traces of 301 points at x = 0 .. 300.
#include <gtest/gtest.h>

#include <cmath>

#include "libs/orvwav/wav_fixture.h"

using namespace wvt;

namespace {

// A trace of -60 dB with triangular peaks: (centre, top in dB, half width).
struct Peak {
    int centre;
    double top;
    int half;
};
std::vector<int32_t> Trace(std::initializer_list<Peak> peaks, double floorDb = -60.0) {
    std::vector<int32_t> s(301, Db(floorDb));
    for (const Peak& p : peaks)
        for (int i = p.centre - p.half; i <= p.centre + p.half; ++i)
            if (i >= 0 && i <= 300) {
                const double db = p.top - (p.top - floorDb) * std::abs(i - p.centre) / (p.half + 1);
                s[i] = std::max(s[i], Db(db));
            }
    return s;
}

double Peak_(const Curve& c, const WvSettingsImg& s, double from = 0, double to = 300) {
    return WvMrkrPeak(&c.rec, &s, 0, 1, 0, from, to);
}
double Next(const Curve& c, const WvSettingsImg& s, double current) {
    return WvMrkrNextPeak(&c.rec, &s, 0, 1, current, 0, 0, 300);
}
double Min(const Curve& c, const WvSettingsImg& s, double from = 0, double to = 300) {
    return WvMrkrMinimum(&c.rec, &s, 0, 1, from, to);
}

}  // namespace

TEST(WvMarker, EmptyTraceGivesTheMiddle) {
    Curve c;
    const WvSettingsImg s = Settings();
    EXPECT_DOUBLE_EQ(Peak_(c, s), 150.0);
    EXPECT_DOUBLE_EQ(Next(c, s, 20), 150.0);
    EXPECT_DOUBLE_EQ(Min(c, s), 150.0);
}

TEST(WvMarker, PeakIsThePlainMaximumOfTheRange) {
    const WvSettingsImg s = Settings();
    struct Case {
        const char* name;
        std::vector<int32_t> trace;
        double from, to, x;
    } cases[] = {
        {"highest peak", Trace({{50, -10, 5}, {200, -5, 5}}), 0, 300, 200},
        {"within the range", Trace({{50, -10, 5}, {200, -5, 5}}), 0, 150, 50},
        {"first of a slope", Trace({{0, -10, 100}}), 20, 300, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Curve c;
        c.Set(0, 0, k.trace);
        EXPECT_DOUBLE_EQ(Peak_(c, s, k.from, k.to), k.x);
    }
}

TEST(WvMarker, MarkerValuesAreNeverAPeakOrAMinimum) {
    const WvSettingsImg s = Settings();
    std::vector<int32_t> t = Trace({{200, -5, 5}, {120, -60, 0}});
    t[120] = Db(-80.0);  // a notch
    t[100] = kInvalid;   // the largest number
    t[30] = kNoValue;    // the two smallest numbers
    t[40] = kBeyond;
    Curve c;
    c.Set(0, 0, t);
    EXPECT_DOUBLE_EQ(Peak_(c, s), 200.0);
    EXPECT_DOUBLE_EQ(Min(c, s), 120.0);
    EXPECT_DOUBLE_EQ(Next(c, s, 100), 200.0);  // from an invalid point: the highest peak

    std::vector<int32_t> none(301, kInvalid);
    none[7] = kNoValue;
    c.Set(0, 0, none);
    EXPECT_DOUBLE_EQ(Peak_(c, s), 150.0);
    EXPECT_DOUBLE_EQ(Min(c, s), 150.0);
}

TEST(WvMarker, NextPeakBelowTheCurrentLevel) {
    const WvSettingsImg s = Settings();
    Curve c;
    c.Set(0, 0, Trace({{50, -10, 10}, {150, -20, 10}, {250, -15, 10}}));
    EXPECT_DOUBLE_EQ(Next(c, s, 50), 250.0);
    EXPECT_DOUBLE_EQ(Next(c, s, 250), 150.0);
    // Nothing below the lowest peak but the floor: the plain maximum.
    EXPECT_DOUBLE_EQ(Next(c, s, 150), 50.0);

    // A peak at the same level counts only to the right of the marker.
    c.Set(0, 0, Trace({{50, -10, 10}, {200, -10, 10}, {120, -30, 10}}));
    EXPECT_DOUBLE_EQ(Next(c, s, 50), 200.0);
    EXPECT_DOUBLE_EQ(Next(c, s, 200), 120.0);

    // Small peaks need smaller steps: a 3 dB bump is found in a later pass.
    c.Set(0, 0, Trace({{100, -10, 10}, {200, -57, 3}}));
    EXPECT_DOUBLE_EQ(Next(c, s, 100), 200.0);
}

TEST(WvMarker, MinimumOfANotch) {
    const WvSettingsImg s = Settings();
    std::vector<int32_t> t(301, Db(-20.0));
    for (int i = 110; i <= 130; ++i) t[i] = Db(-20.0 - 2.0 * (10 - std::abs(i - 120)));
    Curve c;
    c.Set(0, 0, t);
    EXPECT_DOUBLE_EQ(Min(c, s), 120.0);
    EXPECT_DOUBLE_EQ(Min(c, s, 0, 112), 112.0);
}

TEST(WvMarker, ChannelScan) {
    WvSettingsImg s = Settings();
    s.MeasMode = 9;
    std::vector<int32_t> t(301, Db(-50.0));
    t[10] = kInvalid;
    t[40] = Db(-10.0);
    t[90] = Db(-10.0);
    t[200] = Db(-20.0);
    Curve c;
    c.Set(0, 0, t);
    EXPECT_DOUBLE_EQ(Peak_(c, s), 40.0);  // leftmost of the equal highest
    EXPECT_DOUBLE_EQ(Next(c, s, 40), 200.0);
    EXPECT_DOUBLE_EQ(Next(c, s, 10), 10.0);  // an invalid channel stays where it is
    EXPECT_DOUBLE_EQ(WvMrkrPeak(&c.rec, &s, 0, 1, -1, 100, 300), 200.0);  // limited
    EXPECT_DOUBLE_EQ(WvMrkrPeak(&c.rec, &s, 0, 1, 0, 100, 300), 40.0);   // whole trace
}

TEST(WvMarker, TraceMathSearchesTheDifference) {
    const WvSettingsImg s = Settings();
    Curve c;
    std::vector<int32_t> trace(301, Db(-20.0)), mem(301, Db(-20.0));
    trace[80] = Db(-5.0);   // the trace's own peak
    mem[200] = Db(-45.0);   // trace - memory peaks here (25 dB)
    mem[220] = kNoValue;
    trace[230] = kInvalid;
    c.Set(0, 0, trace);
    c.Set(1, 0, mem);
    EXPECT_DOUBLE_EQ(WvMrkrPeak(&c.rec, &s, 0, 3, 0, 0, 300), 200.0);
    EXPECT_DOUBLE_EQ(WvMrkrMinimum(&c.rec, &s, 0, 2, 0, 300), 200.0);
    EXPECT_DOUBLE_EQ(WvMrkrPeak(&c.rec, &s, 0, 1, 0, 0, 300), 80.0);
}

TEST(WvMarker, PhaseScaleFoldsThePhase) {
    WvSettingsImg s = Settings();
    s.ScaleCode = 25;
    s.PhaseWrap = -1;
    std::vector<int32_t> phase(301, 0), other(301, 0);
    phase[60] = 6291456;  // 270 degrees: -90 once folded
    phase[90] = 2097152;  // 90 degrees
    Curve c;
    c.Set(0, 0, phase);
    c.Set(0, 1, other);
    EXPECT_DOUBLE_EQ(Peak_(c, s), 90.0);
    EXPECT_DOUBLE_EQ(Min(c, s), 60.0);
    s.PhaseWrap = 0;
    EXPECT_DOUBLE_EQ(Peak_(c, s), 60.0);
}

// A reflection of magnitude and phase per point (slot 0 the return loss,
// slot 1 the phase): every search reads the curve the display shows, the
// magnitude also on the Smith chart, whose reflection grows with it.
TEST(WvMarker, MagnitudeAndPhaseSearchTheDisplayedCurve) {
    std::vector<int32_t> mag = Trace({{150, -1, 20}, {60, -20, 5}}, -40.0);
    mag[250] = Db(-55.0);   // the magnitude's lowest point
    std::vector<int32_t> phase(301, 0);
    phase[30] = 2097152;    // 90 degrees: the phase's highest point once folded
    phase[200] = 6291456;   // 270 degrees, -90 folded: its lowest
    phase[220] = -1048576;  // -45 degrees: a dip the magnitude does not have
    phase[100] = 1048576;   // 45 degrees: the next lower phase peak
    Curve c;
    c.Set(0, 0, mag);
    c.Set(0, 1, phase);
    c.rec.Hdr.MagPhase = -1;
    struct Case {
        const char* display;
        uint8_t tg;
        double peak, next, min;
    } cases[] = {
        {"magnitude", 0, 150, 60, 250},
        {"phase", 2, 30, 100, 200},
        {"Smith chart", 3, 150, 60, 250},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.display);
        WvSettingsImg s = Settings();
        s.MeasMode = 2;
        s.TgDisplay = k.tg;
        s.PhaseWrap = -1;
        s.PhaseRange = 45.0;
        s.ScaleCode = k.tg == 2 ? 25 : 0;
        const double peak = Peak_(c, s);
        EXPECT_DOUBLE_EQ(peak, k.peak);
        EXPECT_DOUBLE_EQ(Next(c, s, peak), k.next);
        EXPECT_DOUBLE_EQ(Min(c, s), k.min);
        // Trace math compares the shown curve with the same curve of the
        // memory: a memory lower by 30 dB (or 30 degrees) at point 280 only.
        std::vector<int32_t> mem = k.tg == 2 ? phase : mag;
        mem[280] -= k.tg == 2 ? 699051 : Db(30.0);
        c.Set(1, k.tg == 2 ? 1 : 0, mem);
        c.Set(1, k.tg == 2 ? 0 : 1, k.tg == 2 ? mag : phase);
        EXPECT_DOUBLE_EQ(WvMrkrPeak(&c.rec, &s, 0, 3, 0, 0, 300), 280.0);
    }
}

// Two detector values a point keep the upper one as the searched level.
TEST(WvMarker, DetectorPairSearchesTheUpperValue) {
    const WvSettingsImg s = Settings();
    std::vector<int32_t> lower = Trace({{80, -15, 5}}, -70.0), upper = Trace({{200, -10, 5}}, -50.0);
    upper[40] = Db(-58.0);
    Curve c;
    c.Set(0, 0, lower);
    c.Set(0, 1, upper);
    EXPECT_DOUBLE_EQ(Peak_(c, s), 200.0);
    EXPECT_DOUBLE_EQ(Min(c, s), 40.0);
}

TEST(WvnDbDown, BandwidthAroundAMarker) {
    const WvSettingsImg s = Settings();  // 1 MHz .. 4 MHz
    std::vector<int32_t> t(301, Db(-40.0));
    for (int i = 145; i <= 155; ++i) t[i] = Db(-10.0 - 0.5 * std::abs(i - 150));
    Curve c;
    c.Set(0, 0, t);
    int16_t left = 0, right = 0, found = 0;
    double bw = 0;
    WvnDbDown(&c.rec, &s, -3.0, 150, &left, &right, &bw, &found);
    EXPECT_EQ(left, 145);
    EXPECT_EQ(right, 155);
    EXPECT_EQ(found, 1);
    EXPECT_DOUBLE_EQ(bw, 10 * 3e6 / 300);

    struct Case {
        const char* name;
        int16_t point;
        int32_t edit_at, edit;
    } misses[] = {
        {"never falls on the left", 3, 0, 0},
        {"marker on an invalid sample", 150, 150, kInvalid},
        {"marker outside the samples", 400, 0, 0},
        {"marker before the samples", -1, 0, 0},
    };
    for (const Case& k : misses) {
        SCOPED_TRACE(k.name);
        std::vector<int32_t> u = k.point == 3 ? std::vector<int32_t>(301, Db(-10.0)) : t;
        if (k.point == 3)
            for (int i = 10; i < 301; ++i) u[i] = Db(-40.0);
        if (k.edit_at) u[k.edit_at] = k.edit;
        c.Set(0, 0, u);
        WvnDbDown(&c.rec, &s, -3.0, k.point, &left, &right, &bw, &found);
        EXPECT_EQ(found, 0);
        EXPECT_DOUBLE_EQ(bw, -1.0);
    }
}
