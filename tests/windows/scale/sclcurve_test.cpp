// Axis values of one curve: rounding, step limits and the x extent.
#include <gtest/gtest.h>

#include "windows/scale/curve_fixture.h"
#include "windows/scale/sclcurve.h"
#include "windows/scale/wvcurves.h"

namespace {

TEST(SclCurve, RoundingToTheCurve) {
    WvCurveRec c;
    c.YRes = 0.1;
    c.YResExp = -1;
    c.YDivs = 10;
    c.YDiv = 0.5;
    c.XStep = 10e6 / 3;
    c.XResExp = -8;
    c.XDiv = 100e6;
    EXPECT_DOUBLE_EQ(SclRoundLvl(-12.34, c), -12.3);
    EXPECT_DOUBLE_EQ(SclGetYDivMin(c), 0.1);
    EXPECT_DOUBLE_EQ(SclRoundRange(0.04, c), 0.1);
    EXPECT_DOUBLE_EQ(SclRoundRange(0.26, c), 0.3);
    EXPECT_DOUBLE_EQ(SclCvPtsPerDiv(c), 30);
    EXPECT_DOUBLE_EQ(SclCvXStepRounded(c), 3333333.33333333);
    EXPECT_DOUBLE_EQ(SclCvRoundXDiv(1, c), 3333333.33333333);
    c.YDivs = 9;  // an odd count: half a step must be a step too
    EXPECT_DOUBLE_EQ(SclGetYDivMin(c), 0.2);
    EXPECT_DOUBLE_EQ(SclRoundRange(0.3, c), 0.4);
    // The largest y step: the range in resolution steps over the divisions.
    c.YDivs = 10;
    c.YRangeSteps = 999;  // 100 dB at 0.1
    EXPECT_DOUBLE_EQ(SclGetYDivMax(c), 10);
    c.YRangeSteps = 0;
    EXPECT_DOUBLE_EQ(SclGetYDivMax(c), 0.5);  // the curve's own step when larger
    c.XStep = 0;
    EXPECT_EQ(SclCvPtsPerDiv(c), 2147483647);
}

// 301 points over 0..3 GHz, 10 MHz apart, 300 MHz a division.
void ThreeGigahertz(WvCurveRec& c) {
    c.Points = 301;
    c.X0 = 0;
    c.XStart = 0;
    c.XStep = 10e6;
    c.XResExp = 7;
    c.XDiv = 300e6;
    c.XDivs = 10;
    c.XLadder = 1;
}

TEST(SclCurve, CoarsestXStepAndExtent) {
    WvCurveRec c;
    ThreeGigahertz(c);
    EXPECT_EQ(SclCvPtsPerDiv(c), 30);
    EXPECT_EQ(SclCvPtsPerDivMax(c), 30);
    EXPECT_EQ(SclCvXDivMax(c), 300e6);
    EXPECT_EQ(WvRegCvXStart(c), 0);
    EXPECT_EQ(WvRegCvXEnd(c), 3e9);
    // A view starting a division left of the first point needs a coarser
    // step to reach the last one.
    c.XStart = -300e6;
    EXPECT_EQ(WvRegCvXStart(c), -300e6);
    EXPECT_EQ(SclCvXDivMax(c), 500e6);
    // Fewer points than the grid shows: the points of a power-of-two count.
    c.XStart = 0;
    c.Points = 160;
    c.XDiv = 100e6;
    EXPECT_EQ(SclCvPtsPerDivMax(c), 16);
    EXPECT_EQ(SclCvXDivMax(c), 200e6);
    // Nothing to divide by.
    c.XDivs = 0;
    EXPECT_EQ(SclCvPtsPerDivMax(c), 1);
    c.XDivs = 10;
    c.XStep = 0;
    EXPECT_EQ(SclCvPtsPerDivMax(c), 16);
}

}  // namespace
