// Curves prepared from their sweep's settings: hand-made settings of every
// axis kind, and the simulated instrument's settings and traces.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "comma_locale.h"
#include "decode/stgdecode.h"
#include "decode/stgrec.h"
#include "decode/stgrequest.h"
#include "link/identity.h"
#include "link/sim_fixture.h"
#include "link/transfer.h"
#include "windows/scale/curve_fixture.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

using namespace sclt;

namespace {

// Wanted axis values in the order the rows list them: {1, 10, -112, -62, ...} reads as resolution
// 1, 10 a division, bottom -112 and centre -62.
struct Axes {
    double yRes, yDiv, yBottom, yRef, xDiv, xStep, x0;
    const char* xUnit;
};

// The tolerance is 1e-12 of the wanted value, but at least 1e-12 itself, so a wanted 0 can be met
// too. The slack is needed because a wanted 1e8 / 30 is a full double, while the prepared step is
// rounded to 15 digits.
void ExpectAxes(const WvCurveRec& c, const Axes& a) {
    auto near = [](double got, double want) { EXPECT_NEAR(got, want, 1e-12 * std::fmax(1, std::fabs(want))); };
    near(c.YRes, a.yRes);
    near(c.YDiv, a.yDiv);
    near(c.YBottom, a.yBottom);
    near(c.YRef, a.yRef);
    near(c.XDiv, a.xDiv);
    near(c.XStep, a.xStep);
    near(c.X0, a.x0);
    EXPECT_EQ(c.XUnit, a.xUnit);
}

// Works on the global records at index kWv - 1 = 4. SetUp gives the curve one flat trace at
// -500000, and TearDown frees the curve.
class Prepared : public ::testing::Test {
protected:
    static constexpr int16_t kWv = 5;
    void SetUp() override {
        WvRegRecsInit(kWv);
        WvRegCvInit(Curve(), kWv, kWv - 1, 0);
        FillSlot(Curve().Slots[0][0], Flat(-500000));
    }
    void TearDown() override { WvRegCvFree(Curve()); }
    static WvCurveRec& Curve() { return gWvCurveRecs[kWv - 1]; }
    static WvSettingsRec& Stg() { return gWvSettingsRecs[kWv - 1]; }
};

TEST_F(Prepared, HandMadeSettingsOfEveryAxisKind) {
    struct Case {
        const char* what;
        std::function<void(WvSettingsRec&, WvCurveRec&)> set;
        Axes want;
    } cases[] = {
        {"-12.3 dBm over 0..3 GHz",
         [](WvSettingsRec& s, WvCurveRec& c) {
             // Ten divisions over 3 GHz are 3e8 each, and 3e9 / 300 = 1e7 a point. The level -12.3
             // is rounded up to -12; ten divisions of 10 dB below it lie at -112, and the centre
             // is five divisions higher, -62.
             s.MeasMode = 1; s.StopFreq = 3e9; s.RefUnit = 22; s.RefLevel = -12.3;
             c.Hdr.RefUnit = 22; c.Hdr.RefLevel = -12.3; c.Hdr.ScaleCode = 0;
         },
         {1, 10, -112, -62, 3e8, 1e7, 0, "Hz"}},
        {"zero span in dBuV",
         [](WvSettingsRec& s, WvCurveRec& c) {
             // Equal start and stop turn the X axis to time: 1 s over ten divisions is 0.1. The
             // level 87.4 is rounded up to 88, and 88 - 10 * 5 = 38.
             s.MeasMode = 1; s.StartFreq = s.StopFreq = 100e6; s.SweepTime = 1; s.RefUnit = 24;
             c.Hdr.RefUnit = 24; c.Hdr.RefLevel = 87.4; c.Hdr.ScaleCode = 1;
         },
         {1, 5, 38, 63, 0.1, 1.0 / 300, 0, "s"}},
        {"fault distance in feet, zoomed",
         [](WvSettingsRec& s, WvCurveRec& c) {
             s.MeasMode = 6; s.StartFreq = 1e9; s.StopFreq = 2e9; s.DtfDispKind = 0; s.DistUnit = 30;
             // Zoom 2 shows 50 of the 100 m centred on 30 m, so the axis starts at 5 m with 5 m a
             // division, both then multiplied by 3.28084.
             s.DtfCableLength = 100; s.DtfZoomFactor = 2; s.DtfZoomCenter = 30; s.RefUnit = 25;
             c.Hdr.RefUnit = 25; c.Hdr.ScaleCode = 2;
         },
         {1, 2, -20, -10, 5 * 3.28084, 5 * 3.28084 / 30, (30 - 25) * 3.28084, "ft"}},
        {"video scope",
         [](WvSettingsRec& s, WvCurveRec& c) {
             // The start 3200 counts as 32 us at the centre; five divisions of 5 us to its left
             // give the origin, 7 us.
             s.MeasMode = -2; s.TvDisplay = 1; s.TvTimeBase = 2; s.TvScopeStart = 3200;
             c.Hdr.ScaleCode = 13;
         },
         {1, 20, -60, 40, 5e-6, 5e-6 / 30, 7e-6, "s"}},
        {"group delay",
         [](WvSettingsRec& s, WvCurveRec& c) {
             // 50 ns less ten divisions of 10 ns would be -50 ns, but the bottom stops at 0, which
             // puts the centre at 5e-8.
             s.MeasMode = 2; s.TgDisplay = 4; s.StartFreq = 1e9; s.StopFreq = 2e9; s.TgGdRef = 50e-9;
             c.Hdr.ScaleCode = 29;
         },
         {1e-9, 1e-8, 0, 5e-8, 1e8, 1e8 / 30, 1e9, "Hz"}},
        {"Smith chart",
         [](WvSettingsRec& s, WvCurveRec& c) {
             s.MeasMode = 2; s.TgDisplay = 3; s.StartFreq = 1e9; s.StopFreq = 2e9; c.Hdr.ScaleCode = 10;
         },
         {1, 10, -50, 0, 1e8, 1e8 / 30, 1e9, "Hz"}},
        {"a result-only mode takes the settings' scale",
         [](WvSettingsRec& s, WvCurveRec& c) {
             // The header's code 0 would give 10 a division and a bottom of -120; the wanted 1 and
             // -30 come from the settings' code 7.
             s.MeasMode = 8; s.StartFreq = s.StopFreq = 474e6; s.SweepTime = 0.05; s.ScaleCode = 7;
             s.RefUnit = 22; c.Hdr.RefUnit = 22; c.Hdr.RefLevel = -20; c.Hdr.ScaleCode = 0;
         },
         {1, 1, -30, -25, 0.005, 0.005 / 30, 0, "s"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Rows set only the fields they need, so the records are initialised again for each one
        // and nothing carries over from the row before.
        SetUp();
        WvSettingsRec& s = Stg();
        k.set(s, Curve());
        WvRegCvPrepare(Curve(), s);
        ExpectAxes(Curve(), k.want);
        EXPECT_EQ(Curve().Points, 301);
        EXPECT_EQ(Curve().XStart, Curve().X0);
        TearDown();
    }
}

TEST_F(Prepared, StepsLabelAndSavedValues) {
    WvSettingsRec& s = Stg();
    s.MeasMode = 1;
    s.StopFreq = 10e6;
    s.RefLevel = -20;
    s.TransducerOffset = 1.5;
    s.RefOffset = 2;
    Curve().Hdr.RefLevel = -20;
    Curve().Hdr.RefUnit = 22;
    WvRegCvPrepare(Curve(), s);
    // 10 MHz / 300 points: the last of 15 digits lies at 10^-10.
    EXPECT_EQ(Curve().XStep, 33333.3333333333);
    EXPECT_EQ(Curve().XResExp, -10);
    EXPECT_EQ(Curve().XFmtExp, -1);
    EXPECT_EQ(Curve().Label, "Analyzer");
    EXPECT_EQ(Curve().LvlOffset, 3.5);
    EXPECT_EQ(Curve().StgSaved, -1);
    EXPECT_EQ(Curve().SvRefLevel, -20);
    EXPECT_EQ(Curve().LvlMaxValid, -500000);
    // Saved values are those of the first preparation; a label stays.
    s.RefLevel = 0;
    Curve().Label = "mine";
    WvRegCvPrepare(Curve(), s);
    EXPECT_EQ(Curve().SvRefLevel, -20);
    EXPECT_EQ(Curve().Label, "mine");
    // A zero step becomes 1E0.
    s.StopFreq = 0;
    // With start and stop both 0 the axis is in time, so the sweep time must be 0 as well to make
    // the step 0 / 300 = 0.
    s.SweepTime = 0;
    WvRegCvPrepare(Curve(), s);
    EXPECT_EQ(Curve().XStep, 1);
    EXPECT_EQ(Curve().XResExp, 0);
    EXPECT_EQ(Curve().XFmtExp, 0);
}

TEST_F(Prepared, StepTextsIgnoreADecimalCommaLocale) {
    std::string dir;
    if (!CommaLocaleBegin(dir)) GTEST_SKIP() << "no decimal-comma locale";
    WvSettingsRec& s = Stg();
    s.MeasMode = 1;
    s.StopFreq = 100e6;
    s.ScaleCode = 5;  // VSWR, 0.1 resolution
    Curve().Hdr.ScaleCode = 5;
    WvRegCvPrepare(Curve(), s);
    // The locale is put back right after the preparation, so only the code before this line runs
    // with the decimal comma.
    CommaLocaleEnd(dir);
    // 100 MHz / 300 to 15 digits has nine of them after the point, hence the exponent -9 below. A
    // number text parsed with the comma as decimal sign would end at the point and lose them.
    EXPECT_EQ(Curve().XStep, 333333.333333333);
    EXPECT_EQ(Curve().XResExp, -9);
    EXPECT_EQ(Curve().YRes, 0.1);
    EXPECT_EQ(Curve().YResExp, -1);
    EXPECT_EQ(Curve().YFmtExp, -1);
}

TEST_F(Prepared, PointsDivisionsAndOddGrids) {
    WvCurveRec& c = Curve();
    WvRegSlotFree(c.Slots[0][0]);
    std::vector<int32_t> positions;
    // Eleven points at 5, 35, ... 305; the curve must still count 301 points, not 11.
    for (int32_t p = 5; p <= 305; p += 30) positions.push_back(p);
    FillSlot(c.Slots[0][0], std::vector<int32_t>(positions.size(), -100000), positions);
    FillSlot(c.Slots[0][1], Flat(-200000, 301));
    WvSettingsRec& s = Stg();
    s.MeasMode = 1;
    s.StopFreq = 1e9;
    s.ScaleCode = 7;  // 1 dB a division
    c.Hdr.ScaleCode = 7;
    c.Hdr.RefUnit = 22;
    c.Hdr.RefLevel = -20;
    c.XDivs = 0;
    c.YDivs = 0;
    WvRegCvPrepare(c, s);
    EXPECT_EQ(c.Points, 301);
    EXPECT_EQ(c.XDivs, 10);
    EXPECT_EQ(c.YDivs, 8);
    EXPECT_EQ(c.XDiv, 1e8);
    // Nine divisions: the centre lies between two grid lines, so half a
    // division must be a step too and the smallest step doubles.
    c.YDivs = 9;
    WvRegCvPrepare(c, s);
    EXPECT_EQ(c.YDiv, 2);
    // The reference -20 less ten instrument divisions of 1 dB is -30. The centre lies 4.5
    // divisions of 2 dB above that, at -21.
    EXPECT_EQ(c.YBottom, -30);
    EXPECT_EQ(c.YRef, -21);
    s.ScaleCode = 2;
    c.Hdr.ScaleCode = 2;
    WvRegCvPrepare(c, s);
    EXPECT_EQ(c.YDiv, 2);  // 2 dB stays a step of the doubled ladder
    s.ScaleCode = 0;
    c.Hdr.ScaleCode = 0;
    WvRegCvPrepare(c, s);
    // Half of 10 dB is a step already, so 10 stays. The bottom is -20 - 10 * 10 = -120 and the
    // centre 45 dB higher.
    EXPECT_EQ(c.YDiv, 10);
    EXPECT_EQ(c.YRef, -75);
}

TEST_F(Prepared, ATraceBlockWithoutDivisionsGetsTheDefaultGrid) {
    WvSettingsRec& s = Stg();
    s.MeasMode = 1;
    s.StartFreq = 1e9;
    s.StopFreq = 2e9;
    Block block(TraceBlockV6(Flat(-300000), 0, 0));
    ASSERT_EQ(WvRegCvFromBlocks(Curve(), s, 0, &block.handle, 1, 6), 0);
    // Loading leaves the divisions at 0, so the grid checked below comes from the preparation.
    ASSERT_EQ(Curve().XDivs, 0);
    WvRegCvPrepare(Curve(), s);
    EXPECT_EQ(Curve().XDivs, 10);
    EXPECT_EQ(Curve().YDivs, 8);
    EXPECT_EQ(Curve().XDiv, 1e8);
    EXPECT_EQ(Curve().XStep, 3333333.33333333);
    EXPECT_EQ(Curve().YRef, -80);
}

class PreparedFromTheInstrument : public LinkSimTest {};

// Each row takes the whole path: simulator state, settings decoded, trace fetched, curve loaded
// from its block, then prepared. The settings come first because both the loading and the
// preparation read them.
TEST_F(PreparedFromTheInstrument, SimulatedStatesWithTheirTraces) {
    struct Case {
        const char* model;
        const char* state;
        Axes want;
        int16_t yDivs;
    } cases[] = {
        // Ten divisions with the reference level at the top.
        {"13", "analyzer", {1, 10, -120, -70, 1e8, 1e8 / 30, 1e9, "Hz"}, 10},
        {"13", "tracking", {1, 10, -50, 0, 1e8, 1e8 / 30, 1e9, "Hz"}, 10},
        {"13", "dtf", {1, 10, -100, -50, 5, 5.0 / 30, 0, "m"}, 10},  // 50 m of cable
        {"13", "chpower", {1, 10, -120, -70, 1e8, 1e8 / 30, 1e9, "Hz"}, 10},
        {"13", "receiver", {1, 10, -120, -70, 0.005, 0.005 / 30, 0, "s"}, 10},
        {"63", "cso", {1, 10, -120, -70, 1e8, 1e8 / 30, 1e9, "Hz"}, 10},
    };
    const int16_t wv = 9;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        StartSim({"--firmware", "v13.00", "--model", k.model});
        ASSERT_EQ(sim.Ctl(std::string("settings ") + k.state), "ok");
        ASSERT_EQ(ConnectAt(19200), 0);
        ByteBuf list;
        ASSERT_EQ(StgRequestSettings(list), 0);
        const int16_t idx = WvRegRecsInit(wv);
        WvSettingsRec& s = gWvSettingsRecs[idx];
        ASSERT_EQ(StgDecode(list, s, gInstrFirmware, gInstrModelCode), 0);
        WvCurveRec& c = gWvCurveRecs[idx];
        WvRegCvInit(c, wv, idx, 0);
        GenElems h = 0;
        InstrTraceHdrRec hdr;
        // Nonzero is success here, whereas the neighbouring calls return 0 for it.
        ASSERT_NE(InstrTraceGet(false, h, hdr), 0);
        ASSERT_EQ(WvRegCvFromBlocks(c, s, 0, &h, 1, uint8_t(hdr.Kind)), 0);
        WvRegCvPrepare(c, s);
        ExpectAxes(c, k.want);
        EXPECT_EQ(c.YDivs, k.yDivs);
        EXPECT_EQ(c.Points, 301);
        WvRegCvFree(c);
        // The trace block is freed apart from the curve, and the simulator is stopped because the
        // next row starts it with its own model.
        GenElemsFree(&h);
        sim.Stop();
    }
}

}  // namespace
