// The step ladder of the axes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "windows/scale/sclladder.h"

namespace {

// Checks the step search of the axes against worked values. The three helpers turn a plain flag
// into the -1 or 0 that the search takes for the doubled ladder, so each case stays on one line.
// Nice keeps a value that is already a step, while Next and Prev move strictly past it: on ladder
// 1, 5 gives 5, 10 and 2. The later tests cover the time ladder and input on which the search must
// still end.
double Nice(double v, double limit, int16_t ladder, int16_t exp, bool dbl) {
    int16_t d = dbl ? -1 : 0;
    return SclNiceDiv(v, limit, ladder, exp, d);
}

double Next(double v, double limit, int16_t ladder, int16_t exp, bool dbl) {
    int16_t d = dbl ? -1 : 0;
    return SclNextStep(v, limit, ladder, exp, d);
}

double Prev(double v, double limit, int16_t ladder, int16_t exp, bool dbl) {
    int16_t d = dbl ? -1 : 0;
    return SclPrevStep(v, limit, ladder, exp, d);
}

TEST(SclLadder, NiceDivisions) {
    // A non-zero limit can be a stop of its own: on ladder 1, 3 rises to 5 with limit 0 but stays
    // 3 with limit 3.
    struct Case {
        double v, limit;
        int16_t ladder, exp;
        bool dbl;
        double want;
    } cases[] = {
        {1, 0, 1, 0, false, 1},     {3, 0, 1, 0, false, 5},    {5, 0, 1, 0, false, 5},
        {7, 0, 1, 0, false, 10},    {10, 0, 1, 0, false, 10},  {12, 0, 1, 0, false, 20},
        {3, 0, 2, 0, false, 4},     {5, 0, 1, 0, true, 10},    {5, 5, 1, 0, true, 5},
        {3, 3, 1, 0, false, 3},     {1.9, 1.9, 1, -1, false, 1.9},
        {0.03, 0, 1, -2, false, 0.05}, {250e6, 0, 1, 0, false, 500e6},
        // The doubled ladder runs 2, 10, 20 x 10^Exp: 2 is a step of its own.
        {2, 2, 1, 0, true, 2},      {3, 0, 1, 0, true, 10},
        {45, 0, 3, 0, false, 60},   {60, 0, 3, 0, false, 60},
        // Far from 1 in both directions.
        {3e-300, 0, 1, -305, false, 5e-300}, {3e300, 0, 1, 290, false, 5e300},
        {1.5e-300, 0, 1, -305, false, 2e-300}, {7e12, 0, 2, -8, false, 1e13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " limit " << c.limit << " ladder " << c.ladder << " exp "
                                        << c.exp << (c.dbl ? " doubled" : ""));
        // Compares within a few units in the last place, since steps such as 0.05 or 5e-300 have
        // no exact binary form.
        EXPECT_DOUBLE_EQ(Nice(c.v, c.limit, c.ladder, c.exp, c.dbl), c.want);
    }
}

TEST(SclLadder, NextAndPreviousSteps) {
    EXPECT_EQ(Next(0.03, 0, 1, 0, false), 1);  // the minimum 10^Exp
    EXPECT_EQ(Next(0.03, 0, 1, 0, true), 2);
    EXPECT_EQ(Next(7, 8, 1, 0, false), 8);     // a limit between 7 and 10 is a stop
    // The sign is dropped: -7 steps to 10, as 7 would without a limit.
    EXPECT_EQ(Next(-7, 0, 1, 0, false), 10);
    EXPECT_EQ(Next(5, 0, 1, 0, false), 10);
    EXPECT_DOUBLE_EQ(Next(300e6, 0, 1, 0, false), 500e6);
    EXPECT_EQ(Prev(10, 0, 1, 0, false), 5);
    EXPECT_EQ(Prev(5, 0, 1, 0, false), 2);
    EXPECT_EQ(Prev(2, 0, 1, 0, false), 1);
    EXPECT_EQ(Prev(4, 0, 2, 0, false), 2);
    // The doubled ladder has no 5, so the step below 10 is 2.
    EXPECT_EQ(Prev(10, 0, 1, 0, true), 2);
    EXPECT_DOUBLE_EQ(Prev(300e6, 0, 1, 0, false), 200e6);
    EXPECT_EQ(Prev(60, 0, 3, 0, false), 30);
}

TEST(SclLadder, TimeLadder) {
    struct Case {
        double v, want;
    } cases[] = {{0, 2}, {1.4, 2}, {45, 60}, {60, 120}, {3000, 3600}, {100000, 172800},
                 {345600, 604800}, {700000, 1209600}, {1209600, 1814400}};
    for (const Case& c : cases) EXPECT_EQ(SclTimeStepNext(c.v), c.want) << c.v;
    // The week steps far above the table are found without walking them all.
    EXPECT_EQ(Prev(1e12, 0, 3, 0, false), 999999907200.0);
}

TEST(SclLadder, ValuesThatAreNotFiniteComeBackUnchanged) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int16_t ladder : {1, 2, 3}) {
        EXPECT_EQ(SclLadderNext(inf, ladder, 0, 0), inf);
        EXPECT_EQ(Next(inf, 0, ladder, 0, false), inf);
        EXPECT_EQ(Prev(inf, 0, ladder, 0, false), inf);
        EXPECT_EQ(Nice(inf, inf, ladder, 0, false), inf);
        // NaN never equals itself, so EXPECT_EQ could not check it.
        EXPECT_TRUE(std::isnan(SclLadderNext(nan, ladder, 0, 0)));
        EXPECT_TRUE(std::isnan(Prev(nan, 0, ladder, 0, false)));
        EXPECT_TRUE(std::isnan(Nice(nan, 0, ladder, 0, false)));
    }
    EXPECT_EQ(SclTimeStepNext(inf), inf);
    // A resolution no double can hold ends the search too.
    EXPECT_EQ(Prev(5, 0, 1, -400, false), 5);
    // 10^400 overflows to infinity, where 10^-400 underflows to zero; either way the 5 comes back.
    EXPECT_EQ(Nice(5, 0, 1, 400, false), 5);
}

}  // namespace
