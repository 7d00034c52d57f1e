// The axes of trace windows: the window's x extent and limits, the setters
// with their rounding, clamping and refusals, fitting, the y limits and
// View > All Yscales.
#include <gtest/gtest.h>

#include <limits>

#include "windows/registry.h"
#include "windows/scale/scl.h"
#include "windows/scale/win_fixture.h"
#include "windows/trace/wvpools.h"

using namespace sclt;

namespace {

class SclAxes : public ScaleWindows {};

TEST_F(SclAxes, TheLargestXStepCoversTheCurves) {
    const int16_t win = Window();
    const int16_t a = Sweep(win, {0, 3e9});
    // 301 points 10 MHz apart over 0..3 GHz, ten divisions.
    EXPECT_EQ(Cv(a).XStep, 1e7);
    EXPECT_EQ(SclGetXDivMax(win), 300e6);
    EXPECT_EQ(SclGetXDivMin(win), 1e7);
    EXPECT_EQ(SclGetXExp(win, true), 7);
    // A second curve further right: the grid must reach its end too.
    const int16_t b = Sweep(win, {2e9, 5e9});
    EXPECT_EQ(WvRegWinXStart(win), 0);
    EXPECT_EQ(WvRegWinXEnd(win), 5e9);
    EXPECT_EQ(WvRegWinXSpan(win), 5e9);
    EXPECT_EQ(SclGetXDivMax(win), 500e6);
    (void)b;
    // A window without sweeps has nothing to scale.
    const int16_t empty = Window();
    EXPECT_EQ(SclGetXDivMax(empty), 0);
    EXPECT_EQ(SclGetXExp(empty, true), 0);
    EXPECT_TRUE(SclIsFullX(empty));
}

TEST_F(SclAxes, AStartBeyondItsLimitIsClampedWithinADisplayStepElseRefused) {
    const int16_t win = Window();
    const int16_t a = Sweep(win);  // 1..2 GHz: steps of 10 MHz / 3
    const int16_t b = Sweep(win);
    ASSERT_EQ(Cv(a).XResExp, -8);
    ASSERT_EQ(Cv(a).XFmtExp, -1);
    ASSERT_EQ(SclSetXDiv(30e6, a, false), 0);
    EXPECT_DOUBLE_EQ(Sw(b).XDiv, 30e6);
    EXPECT_FALSE(Sw(a).Fitted);
    double lo = 0, hi = 0;
    SclGetXLimits(win, lo, hi);
    EXPECT_EQ(lo, 1e9);
    EXPECT_DOUBLE_EQ(hi, 1.72e9);  // the first whole-division start whose view passes 2 GHz
    bool redraw = false;
    double x = hi + 0.04;  // less than the 0.1 Hz the texts show
    EXPECT_EQ(SclSetXStart(x, a, redraw), 0);
    EXPECT_EQ(x, hi);
    EXPECT_EQ(Sw(a).XStart, hi);
    EXPECT_EQ(Sw(b).XStart, hi);
    double far = hi + 1;
    EXPECT_EQ(SclSetXStart(far, a, redraw), 2);
    EXPECT_EQ(Sw(a).XStart, hi);
    EXPECT_EQ(Sw(b).XStart, hi);
    double same = hi;
    EXPECT_EQ(SclSetXStart(same, b, redraw), 1);
    // Below the lower limit the same rule holds.
    double below = lo - 0.04;
    EXPECT_EQ(SclSetXStart(below, a, redraw), 0);
    EXPECT_EQ(Sw(b).XStart, lo);
}

TEST_F(SclAxes, StepSetterRoundsClampsAndMovesAnOverhangingStart) {
    const int16_t win = Window();
    const int16_t a = Sweep(win);
    EXPECT_EQ(SclGetXDivMax(win), 100e6);
    EXPECT_EQ(SclSetXDiv(100e6 + 0.04, a, false), 1);  // rounds to the current step
    EXPECT_EQ(SclSetXDiv(100e6 + 0.5, a, false), 2);
    EXPECT_EQ(SclSetXDiv(1, a, false), 0);  // up to the point step
    EXPECT_DOUBLE_EQ(Sw(a).XDiv, 3333333.33333333);
    double x = 1.9e9;
    bool redraw = false;
    EXPECT_EQ(SclSetXStart(x, a, redraw), 0);
    // A coarser step pulls a start back that now shows beyond the curve.
    EXPECT_EQ(SclSetXDiv(30e6, a, false), 0);
    EXPECT_DOUBLE_EQ(Sw(a).XStart, 1.72e9);
}

TEST_F(SclAxes, NonFiniteValuesAreRefused) {
    const int16_t win = Window();
    const int16_t a = Sweep(win);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    bool redraw = false;
    for (double v : {inf, -inf, nan}) {
        double x = v;
        EXPECT_EQ(SclSetXDiv(v, a, false), 2);
        EXPECT_EQ(SclSetXStart(x, a, redraw), 2);
        EXPECT_EQ(SclSetYDiv(v, a, false), 2);
        EXPECT_EQ(SclSetRef(v, a, false, true), 2);
    }
    EXPECT_EQ(Sw(a).XDiv, 100e6);
    EXPECT_EQ(Sw(a).YDiv, 10);
}

TEST_F(SclAxes, FittingShowsTheFullSpan) {
    const int16_t win = Window();
    const int16_t a = Sweep(win);
    EXPECT_EQ(SclVisPntCount(a), 301);
    EXPECT_TRUE(SclIsFullX(win));
    EXPECT_EQ(SclFitX(win, false), 1);
    ASSERT_EQ(SclSetXDiv(50e6, a, false), 0);
    double x = 1.2e9;
    bool redraw = false;
    ASSERT_EQ(SclSetXStart(x, a, redraw), 0);
    EXPECT_EQ(SclFirstVisPnt(a), 60);
    EXPECT_EQ(SclLastVisPnt(a), 210);
    EXPECT_EQ(SclVisPntCount(a), 151);
    EXPECT_FALSE(SclIsFullX(win));
    EXPECT_EQ(SclFitX(win, false), 0);
    EXPECT_EQ(Sw(a).XDiv, 100e6);
    EXPECT_EQ(Sw(a).XStart, 1e9);
    EXPECT_TRUE(Sw(a).Fitted);
    EXPECT_TRUE(gWvSweepTmpl.Fitted);
    EXPECT_TRUE(SclIsFullX(win));
    // A fitted window has no room to scroll.
    EXPECT_EQ(SclWinXStartMax(win), 1e9);
}

TEST_F(SclAxes, YStepAndCentreStayInsideTheirLimits) {
    const int16_t win = Window();
    const int16_t a = Sweep(win);  // -20 dBm, 10 dB a division, levels at -50 dBm
    ASSERT_EQ(Sw(a).YRef, -70);
    EXPECT_EQ(SclGetYSpan(a), 100);
    // The centre may move until the level -50 reaches an edge 50 dB away.
    EXPECT_EQ(SclYScrollDivs(win, true), 7);
    EXPECT_EQ(SclYScrollDivs(win, false), 3);
    EXPECT_EQ(SclGetCentreMax(a), 0);
    EXPECT_EQ(SclGetCentreMin(a), -100);
    EXPECT_EQ(SclGetYMax(a), 50);
    EXPECT_EQ(SclGetYMin(a), -150);
    EXPECT_EQ(SclSetRef(-89.6, a, false, false), 0);  // rounds to a whole dB
    EXPECT_EQ(Sw(a).YRef, -90);
    EXPECT_EQ(SclSetRef(-100.4, a, false, false), 0);  // rounds onto the lower limit
    EXPECT_EQ(Sw(a).YRef, -100);
    EXPECT_EQ(SclSetRef(-101, a, false, false), 2);
    EXPECT_EQ(SclSetYDiv(0.4, a, false), 0);  // up to the resolution
    EXPECT_EQ(Sw(a).YDiv, 1);
    EXPECT_EQ(SclSetYDiv(1, a, false), 1);
    EXPECT_EQ(SclSetYDiv(30, a, false), 2);  // above the largest step
}

TEST_F(SclAxes, AllSweepsMoveByTheSameDivisions) {
    const int16_t win = Window();
    const int16_t a = Sweep(win);
    const int16_t b = Sweep(win, {1e9, 2e9, 0, 1});  // 5 dB a division
    ASSERT_EQ(Sw(b).YDiv, 5);
    const double refB = Sw(b).YRef;
    EXPECT_EQ(SclSetRef(-50, a, false, true), 0);  // two divisions up
    EXPECT_EQ(Sw(a).YRef, -50);
    EXPECT_EQ(Sw(b).YRef, refB + 10);
    EXPECT_EQ(SclSetRef(-50, a, false, true), 1);
}

TEST_F(SclAxes, AllYScalesFollowTheWindowAndTheTemplate) {
    const int16_t win = Window();
    Sweep(win);
    EXPECT_FALSE(SclGetAllYscales(win));
    SclToggleAllYscales(win);
    EXPECT_TRUE(SclGetAllYscales(win));
    EXPECT_TRUE(gWvWinTmpl.ViewAllYscales);
    gActiveWin = win;
    SclCmdAllYscales();
    EXPECT_FALSE(SclGetAllYscales(win));
    EXPECT_FALSE(gWvWinTmpl.ViewAllYscales);
    EXPECT_FALSE(SclGetAllYscales(0));
    EXPECT_FALSE(SclGetAllYscales(199));
}

}  // namespace
