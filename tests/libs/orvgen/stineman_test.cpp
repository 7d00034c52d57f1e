// Stineman interpolation onto the 301-point grid. Expected values are worked
// out by hand: x is scaled by f = 50 max|y| / last x, slopes and the
// interpolant follow the method's formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "orvgen.h"

namespace {

StinemanCurveRec Curve(std::initializer_list<GenXYRec> points) {
    StinemanCurveRec c{};
    c.Unit = 25;
    for (const auto& p : points) c.Points[c.Count++] = p;
    return c;
}

std::vector<double> Interpolate(double start, double stop, const StinemanCurveRec& c, double fill = 0.0) {
    std::vector<double> r(301, fill);
    EXPECT_EQ(0, StinemanInterpolation(start, stop, &c, r.data()));
    return r;
}

TEST(Stineman, HitsCurvePointsAndInterpolatesBetween) {
    const auto r = Interpolate(0, 2, Curve({{0, 0}, {1, 1}, {2, 0}}));
    EXPECT_EQ(0.0, r[0]);
    EXPECT_EQ(1.0, r[150]);  // a grid point on a curve point
    EXPECT_EQ(0.0, r[300]);
    // f = 25; slopes 0.08, 0, -0.08. At x = 0.5 (12.5 scaled): y0 = 0.5,
    // d1 = d2 = 0.5, p = 0.25, y = 0.5 + 0.25 / 1 = 0.75.
    EXPECT_NEAR(0.75, r[75], 1e-12);
    EXPECT_NEAR(0.75, r[225], 1e-12);
    for (double v : r) EXPECT_TRUE(v >= 0.0 && v <= 1.0);
}

TEST(Stineman, TwoPointsAreAStraightLine) {
    const auto r = Interpolate(10, 20, Curve({{10, 0}, {20, 10}}));
    for (int i = 0; i <= 300; ++i) ASSERT_NEAR(i / 30.0, r[i], 1e-9) << i;
}

TEST(Stineman, InterpolantIsLimitedButCurvePointsAreNot) {
    const auto r = Interpolate(1, 2, Curve({{1, 0}, {2, 150}}));
    EXPECT_EQ(150.0, r[300]);
    EXPECT_EQ(100.0, r[299]);               // 149.5 limited
    EXPECT_NEAR(75.0, r[150], 1e-9);
}

TEST(Stineman, AddsInsideTheRangeAndKeepsTheRest) {
    const auto r = Interpolate(0, 10, Curve({{5, 1}, {6, 2}}), 7.0);
    EXPECT_EQ(7.0, r[149]);          // x 4.97 below the curve
    EXPECT_EQ(8.0, r[150]);          // x 5: 7 + 1
    EXPECT_NEAR(8.5, r[165], 1e-9);  // x 5.5
    EXPECT_EQ(9.0, r[180]);          // x 6
    EXPECT_EQ(7.0, r[181]);
}

TEST(Stineman, FlatZeroCurveGivesZeroEverywhereInside) {
    const auto r = Interpolate(0, 100, Curve({{10, 0}, {50, 0}, {90, 0}}), 2.0);
    for (double v : r) ASSERT_EQ(2.0, v);
}

TEST(Stineman, NonPositiveLastXIsScaledBySpan) {
    // Linear data are reproduced exactly whatever the scale, so y = x + 4
    // shows that the points keep their order.
    const auto r = Interpolate(-3, -1, Curve({{-3, 1}, {-2, 2}, {-1, 3}}));
    for (int i = 0; i <= 300; ++i) {
        ASSERT_TRUE(std::isfinite(r[i])) << i;
        ASSERT_NEAR(-3.0 + 2.0 * i / 300.0 + 4.0, r[i], 1e-9) << i;
    }
    const auto z = Interpolate(-2, 0, Curve({{-2, 1}, {0, 3}}));
    EXPECT_NEAR(2.0, z[150], 1e-9);
    EXPECT_EQ(3.0, z[300]);
}

TEST(Stineman, SinglePointAndBadCounts) {
    const auto one = Interpolate(0, 10, Curve({{5, 7}}));
    EXPECT_EQ(7.0, one[150]);
    EXPECT_EQ(0.0, one[149]);
    EXPECT_EQ(0.0, one[151]);

    StinemanCurveRec c = Curve({{0, 1}, {1, 2}});
    c.Count = 301;  // more points than the record holds
    for (double v : Interpolate(0, 1, c)) ASSERT_EQ(0.0, v);
    c.Count = 0;
    for (double v : Interpolate(0, 1, c)) ASSERT_EQ(0.0, v);
    EXPECT_EQ(0, StinemanInterpolation(0, 1, nullptr, nullptr));
}

}  // namespace
