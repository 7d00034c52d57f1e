// Curves of edited instrument files in the viewer: limit lines on the grid,
// scale codes, steps, and the windows of cable models and limit lines.
#include <gtest/gtest.h>

#include <QDialog>

#include <cmath>

#include "datasets/dsviewer.h"
#include "datasets/dsvwcurve.h"
#include "files/mdlfile.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"
#include "windows/viewer/dsvw_fixture.h"

namespace {

// Points are appended in the given order, neither sorted nor merged, so a test can pass steps, x
// falling back or a zero span. An empty list leaves Count at 0, the "no points" case.
InstrFileRec Line(std::initializer_list<std::pair<double, double>> pts, uint8_t xUnit = 10, uint8_t yUnit = 22) {
    InstrFileRec r;
    r.XUnit = xUnit;
    r.YUnit = yUnit;
    for (const auto& [x, y] : pts) {
        r.X[r.Count] = x;
        r.Y[r.Count] = y;
        ++r.Count;
    }
    return r;
}

}  // namespace

// The x range is spread over grid points 0 to 300. In the step case x 150 belongs to two segments:
// point 149 still reads 10 * 149 / 150, about 9.93, and point 150 already reads 20. In the
// rounding case x = 1 of 600 falls on index 0.5, which goes to 0, so point 0 reads 10 instead of
// 0.
TEST(DsVwLimitValues, GridValuesOfLimitLines) {
    struct Case {
        const char* what;
        InstrFileRec rec;
        std::vector<std::pair<int, double>> at;  // grid point, value
    } cases[] = {
        {"ramp", Line({{0, 0}, {300, 30}}), {{0, 0}, {1, 0.1}, {150, 15}, {299, 29.9}, {300, 30}}},
        {"step: the later segment's start wins", Line({{0, 0}, {150, 10}, {150, 20}, {300, 20}}),
         {{0, 0}, {75, 5}, {149, 10 * 149 / 150.0}, {150, 20}, {151, 20}, {300, 20}}},
        {"one point", Line({{100, 5}}), {{0, 0}, {150, 0}, {300, 0}}},
        {"zero span", Line({{100, 5}, {100, 7}}), {{0, 0}, {150, 0}, {300, 0}}},
        {"x falling back", Line({{0, 0}, {300, 30}, {100, 50}}), {{0, 0}, {100, 10}, {300, 30}}},
        {"x beyond the last", Line({{0, 0}, {400, 40}, {300, 30}}), {{0, 0}, {300, 40}}},
        {"an index of one half rounds to 0, the even one", Line({{0, 0}, {1, 10}, {600, 10}}), {{0, 10}, {1, 10}, {300, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double v[301];
        // No case expects -99, so a listed point that was never written fails, also where the
        // expected value is 0.
        for (double& x : v) x = -99;
        DsVwLimitValues(c.rec, v);
        for (const auto& [i, want] : c.at) EXPECT_NEAR(v[i], want, 1e-9) << i;
        // Checked over the whole grid, because a zero span or two points on one index could bring
        // in a division by zero between the listed points.
        for (double x : v) EXPECT_TRUE(std::isfinite(x));
    }
}

// The code depends on the unit and on the range: for unit 26 a maximum of 1.4 gives 8, 3 gives 5
// and 10 gives 23. The expected steps are the smallest that need at most ten divisions: a span of
// 47 takes 5 (9.4 divisions), 0.1 takes exactly ten of 0.01, and 0.11 moves up to 0.02. The ends
// are held: 500 stays at 10 and a zero span at 0.01.
TEST(DsVwLimitValues, ScaleCodesAndSteps) {
    struct Code {
        uint8_t unit;
        double ymin, ymax;
        uint8_t code;
    } codes[] = {{26, 1, 1.4, 8}, {26, 1, 3, 5}, {26, 1, 10, 23}, {35, 0, 1, 17}, {11, -90, 90, 25},
                 {7, 0, 1e-8, 26}, {7, 0, 1.5e-8, 27}, {7, 0, 1e-6, 32}, {22, -50, 0, 0}};
    for (const Code& c : codes) EXPECT_EQ(DsVwLimitScaleCode(c.unit, c.ymin, c.ymax), c.code) << int(c.unit) << " " << c.ymax;
    struct Step {
        double a, b, step;
    } steps[] = {{-10, 37, 5}, {0, 0.05, 0.01}, {0, 500, 10}, {0, 0.1, 0.01}, {0, 0.11, 0.02}, {0, 100, 10}, {5, 5, 0.01}};
    for (const Step& s : steps) EXPECT_EQ(DsVwStepForSpan(s.a, s.b), s.step) << s.a << " " << s.b;
}

// For limit lines Sub follows the x unit: 10 gives 101, 7 gives 102 and 27 gives 103. A cable
// model gives 100 and has 300 samples, one fewer than the limit line grid.
TEST_F(DsVwTest, EditorCurveWindows) {
    struct Case {
        const char* what;
        bool limit;
        InstrFileRec rec;
        int32_t samples;
        uint8_t sub;
    } cases[] = {
        {"cable model", false, Line({{1e6, -1}, {1e9, -10}, {3e9, -20}}, 10, 25), 300, 100},
        {"limit line in Hz", true, Line({{1e6, -30}, {2e9, -10}}), 301, 101},
        {"limit line in s", true, Line({{0, -30}, {1e-3, -10}}, 7), 301, 102},
        {"limit line in m", true, Line({{0, 1.2}, {100, 3}}, 27, 26), 301, 103},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.limit ? DsVwLimitCurve(c.rec, -1) : DsVwCableCurve(c.rec, -1));
        // The curve functions return just success; the number of the window they filled is read
        // from gDsVwWinNo.
        const int16_t win = gDsVwWinNo;
        const WvWindowRec& w = *WvWinRecOf(win);
        EXPECT_EQ(gWinReg[win].Origin, kWinOriginDataset);
        EXPECT_EQ(w.Mode, 1);
        EXPECT_EQ(w.Sub, c.sub);
        const int16_t idx = WvGetCvIdx(w.FirstWv);
        // One index serves both the curve and the settings pool, so a negative one has to end the
        // test before either is read.
        ASSERT_GE(idx, 0);
        const WvCurveRec& cv = gWvCurveRecs[idx];
        const WvSettingsRec& s = gWvSettingsRecs[idx];
        EXPECT_EQ(cv.Slots[0][0].Count, c.samples);
        // Compared exactly: the range is that of the first and last points, 1e6 to 3e9 for the
        // cable model, not one rounded to the grid.
        EXPECT_EQ(s.StartFreq, c.rec.X[0]);
        EXPECT_EQ(s.StopFreq, c.rec.X[c.rec.Count - 1]);
        EXPECT_EQ(gWinReg[win].ViewTrace, 0);
        EXPECT_EQ(gWinReg[win].ViewStatus, 0);
        EXPECT_EQ(gWinReg[win].ViewCursors, 0);
        EXPECT_GT(cv.YDiv, 0);
        EXPECT_TRUE(std::isfinite(cv.YRef));
        // Closed within the loop so that the window count after the refused empty curves can be 0.
        WinClose(win);
    }
    // No points: no window.
    EXPECT_FALSE(DsVwLimitCurve(Line({}), -1));
    EXPECT_FALSE(DsVwCableCurve(Line({}), -1));
    EXPECT_EQ(WinCount(0), 0);
    // A VSWR line with maximum 1.4 reads on the fine VSWR scale.
    ASSERT_TRUE(DsVwLimitCurve(Line({{1e6, 1.1}, {2e6, 1.4}}, 10, 26), -1));
    // The same unit and maximum as the first scale code case, now read back from the settings of a
    // real window.
    EXPECT_EQ(gWvSettingsRecs[WvGetCvIdx(WvWinGetFirstWv(gDsVwWinNo))].ScaleCode, 8);
    // A zero-span line is drawn flat at 0 rather than failing.
    ASSERT_TRUE(DsVwLimitCurve(Line({{1e6, 3}, {1e6, 5}}), gDsVwWinNo));
    // The existing window is passed in this time, and it still gets the full 301 grid samples
    // although start and stop are equal.
    EXPECT_EQ(gWvCurveRecs[WvGetCvIdx(WvWinGetFirstWv(gDsVwWinNo))].Slots[0][0].Count, 301);
}

// Kind 1 is drawn as a limit line (Sub 101, 301 samples); kinds 0 and 2 as a cable model (Sub 100,
// 300 samples).
TEST_F(DsVwTest, EditorCurveShownUnderTheEditorsName) {
    struct Case {
        int16_t kind;
        uint8_t sub;
        int32_t samples;
    } cases[] = {{1, 101, 301}, {0, 100, 300}, {2, 100, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        gTestEditorKind = c.kind;
        gTestEditorName = "EDITED" + std::to_string(c.kind);
        std::string caption;
        bool viewer = false;
        // The handler is set before DsVwShowCurve because it runs while the viewer's dialog is
        // open. The window has to be examined in there, since it is gone once the call returns. If
        // no dialog came, caption and viewer would keep their start values and fail the checks
        // below.
        Answer([&](QDialog* d) {
            caption = d->windowTitle().toStdString();
            const WvWindowRec& w = *WvWinRecOf(gDsVwWinNo);
            viewer = DsVwIsViewerWin(w);
            EXPECT_EQ(w.Sub, c.sub);
            EXPECT_EQ(gWvCurveRecs[WvGetCvIdx(w.FirstWv)].Slots[0][0].Count, c.samples);
            d->close();
        });
        DsVwShowCurve(Line({{1e6, -1}, {5e8, -3}, {1e9, -2}}, 10, 25));
        EXPECT_EQ(gDsVwSource, kDsVwSourceCurve);
        EXPECT_EQ(caption, gTestEditorName);
        EXPECT_TRUE(viewer);
        EXPECT_EQ(WinCount(0), 0);
    }
    // No points: no window and no viewer.
    Texts();
    // The editor kind is still 2 from the last case, so this is the empty cable model.
    DsVwShowCurve(Line({}));
    EXPECT_EQ(WinCount(0), 0);
    EXPECT_TRUE(Texts().empty());
}
