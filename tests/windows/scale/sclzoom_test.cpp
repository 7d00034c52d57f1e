// Zoom of trace windows: the ladder steps around the centre, the ten-step
// history, the Smith chart's factor and the enabling tests.
#include <gtest/gtest.h>

#include "app/menus.h"
#include "windows/registry.h"
#include "windows/winview.h"
#include "windows/winviewcmds.h"
#include "windows/scale/curve_fixture.h"
#include "windows/scale/scl.h"
#include "windows/scale/win_fixture.h"
#include "windows/trace/wvmodes.h"

using namespace sclt;

namespace {

class SclZoom : public ScaleWindows {
protected:
    // 100001 points 1 Hz apart: the x steps run from 10 kHz down to 1 Hz.
    int16_t FineWindow() {
        const int16_t win = Window();
        // 301 points from 0 to 300 Hz give the 1 Hz step. The callback runs before the curve is
        // prepared and puts in 100001 samples, so the step stays and the span grows to 100 kHz, or
        // 10 kHz a division.
        const int16_t wv = Sweep(win, {0, 300, -20, 0, [](WvSettingsRec&, WvCurveRec& c) {
                                           // The fixture has already filled this slot, so its
                                           // column is freed before the new one takes its place.
                                           WvRegSlotFree(c.Slots[0][0]);
                                           FillSlot(c.Slots[0][0], Flat(-1000000, 100001));
                                       }});
        EXPECT_EQ(Cv(wv).XStep, 1);
        EXPECT_EQ(SclGetXDivMax(win), 10000);
        // Fitting starts the view at 0 with 10 kHz a division, the state that Reset is later
        // expected to bring back.
        EXPECT_EQ(SclFitX(win, false), 0);
        return win;
    }
    static const WvSweepRec& Act(int16_t win) { return gWvSweepRecs[WvWinRecOf(win)->ActWv]; }
};

TEST_F(SclZoom, ElevenStepsInKeepTenInTheHistory) {
    const int16_t win = FineWindow();
    EXPECT_FALSE(SclIsZoomed(win));
    EXPECT_TRUE(SclCanZoomIn(win));
    EXPECT_FALSE(SclCanZoomOut(win));
    const double steps[] = {5000, 2000, 1000, 500, 200, 100, 50, 30, 20, 10, 5};
    int16_t depth = 0;
    for (double d : steps) {
        SclZoomIn(win, true);
        // The history takes no further state once it holds ten. The eleventh step, from 10 to 5,
        // is not recorded, and the first state stays available for Reset.
        if (depth < 10) ++depth;
        EXPECT_EQ(Act(win).XDiv, d);
        EXPECT_EQ(Act(win).ZoomDepth, depth);
        // The centre of the x axis stays at 50 kHz.
        EXPECT_EQ(Act(win).XStart + 5 * Act(win).XDiv, 50000);
    }
    EXPECT_FALSE(Act(win).Fitted);
    EXPECT_TRUE(SclIsZoomed(win));
    // Out: the state before the tenth step; Reset: before the first.
    SclZoomOut(win, false);
    // Out goes from 5 to 20 and skips 10, because that state did not enter the full history.
    EXPECT_EQ(Act(win).XDiv, 20);
    EXPECT_EQ(Act(win).ZoomDepth, 9);
    SclZoomOut(win, true);
    EXPECT_EQ(Act(win).XDiv, 10000);
    EXPECT_EQ(Act(win).XStart, 0);
    EXPECT_EQ(Act(win).ZoomDepth, 0);
    EXPECT_FALSE(SclCanZoomOut(win));
}

TEST_F(SclZoom, OutWithoutHistoryWidensOneStep) {
    const int16_t win = FineWindow();
    const int16_t wv = WvWinRecOf(win)->ActWv;
    // Setting the step and the start directly records no history, which is what makes Out fall
    // back on the ladder here.
    ASSERT_EQ(SclSetXDiv(100, wv, false), 0);
    double x = 20000;
    bool redraw = false;
    ASSERT_EQ(SclSetXStart(x, wv, redraw), 0);
    EXPECT_TRUE(SclCanZoomOut(win));  // not zoomed, but not the full span either
    SclZoomOut(win, false);
    EXPECT_EQ(Act(win).XDiv, 200);
    // The centre is 20000 + 5 * 100 = 20500, so at 200 a division the axis starts at 20500 - 1000
    // = 19500.
    EXPECT_EQ(Act(win).XStart, 19500);
    EXPECT_EQ(Act(win).ZoomDepth, 0);
    // Reset without history changes nothing.
    SclZoomOut(win, true);
    EXPECT_EQ(Act(win).XDiv, 200);
}

TEST_F(SclZoom, ZoomInAtTheFinestStepChangesNothing) {
    const int16_t win = FineWindow();
    const int16_t wv = WvWinRecOf(win)->ActWv;
    // 1 Hz is the distance between two points, and the ladder goes no finer.
    ASSERT_EQ(SclSetXDiv(1, wv, false), 0);
    EXPECT_FALSE(SclCanZoomIn(win));
    const int32_t refreshes = gMnRefreshCount;
    SclZoomIn(win, true);
    EXPECT_EQ(Act(win).XDiv, 1);
    EXPECT_EQ(Act(win).ZoomDepth, 0);
    // A zoom without effect must not refresh the menus either.
    EXPECT_EQ(gMnRefreshCount, refreshes);
}

TEST_F(SclZoom, TheZoomCommandsActOnTheActiveWindow) {
    const int16_t win = FineWindow();
    // The commands take no window number and work on gActiveWin. It is a global that outlives the
    // test, so it is set back to 0 at the end.
    gActiveWin = win;
    EXPECT_TRUE(WinCanZoomIn(win));
    EXPECT_FALSE(WinCanZoomReset(win));
    WinCmdZoomIn();
    WinCmdZoomIn();
    EXPECT_EQ(Act(win).XDiv, 2000);
    EXPECT_TRUE(WinCanZoomOut(win));
    EXPECT_TRUE(WinCanZoomReset(win));
    WinCmdZoomOut();
    EXPECT_EQ(Act(win).XDiv, 5000);
    WinCmdZoomReset();
    EXPECT_EQ(Act(win).XDiv, 10000);
    EXPECT_FALSE(WinCanZoomReset(win));
    gActiveWin = 0;
}

TEST_F(SclZoom, SmithChartZoomsByItsFactor) {
    const int16_t win = Window(2);
    // With TgDisplay 3 the window is a Smith chart, which zooms by SmithZoom and leaves the
    // sweep's history alone.
    Sweep(win, {1e9, 2e9, 0, 10, [](WvSettingsRec& s, WvCurveRec&) { s.TgDisplay = 3; }});
    WvWindowRec& w = Win(win);
    ASSERT_EQ(WvWinGetTgSub(win), 3);
    EXPECT_EQ(w.SmithZoom, 1);
    EXPECT_TRUE(SclCanZoomIn(win));
    EXPECT_FALSE(SclIsZoomed(win));
    // The factor doubles up to 8 and then stays. SmithZoomed is 2 while the chart is enlarged and
    // 1 at factor 1.
    for (uint8_t want : {2, 4, 8, 8}) {
        SclZoomIn(win, true);
        EXPECT_EQ(w.SmithZoom, want);
        EXPECT_EQ(w.SmithZoomed, 2);
    }
    EXPECT_FALSE(SclCanZoomIn(win));
    EXPECT_TRUE(SclIsZoomed(win));
    // Factors outside the series 1, 2, 4, 8 are accepted too and land back on it: 3 and 5 both go
    // to 2.
    struct Case {
        uint8_t from, to, zoomed;
    } cases[] = {{3, 2, 2}, {5, 2, 2}, {8, 4, 2}, {2, 1, 1}, {1, 1, 1}};
    for (const Case& c : cases) {
        w.SmithZoom = c.from;
        SclZoomOut(win, false);
        EXPECT_EQ(w.SmithZoom, c.to) << int(c.from);
        EXPECT_EQ(w.SmithZoomed, c.zoomed) << int(c.from);
    }
    // The centre keeps inside the chart.
    uint8_t f = 0;
    double y = 1.5, x = -0.5;
    // Factor 0 is raised to 1, and the centre values 1.5 and -0.5 are held to the range 0 to 1.
    SclSetSmithZoom(win, true, f, y, x);
    EXPECT_EQ(w.SmithZoom, 1);
    EXPECT_EQ(w.SmithPanY, 1);
    EXPECT_EQ(w.SmithPanX, 0);
    w.SmithZoom = 6;
    // Reset goes from 6 straight to 1, with no steps between.
    SclZoomOut(win, true);
    EXPECT_EQ(w.SmithZoom, 1);
    EXPECT_EQ(w.SmithZoomed, 1);
    // The box zoom's targets do nothing on a chart.
    std::vector<SclZoomEntry> t = {{0, 1, 0, 1, 0}};
    SclZoomRect(win, t, true);
    EXPECT_EQ(gWvSweepRecs[w.ActWv].ZoomDepth, 0);
}

TEST_F(SclZoom, BoxTargetsPerSweepAndWindowsThatDoNotZoom) {
    const int16_t win = Window();
    const int16_t a = Sweep(win);
    const int16_t b = Sweep(win, {1e9, 2e9, -20, 1});
    // An entry holds x start, x step, y reference and y step, in the order of the window's sweeps.
    // The second has an x step of 0.
    std::vector<SclZoomEntry> t = {{1.2e9, 20e6, -60, 5, 0}, {0, 0, 0, 0, 0}};
    SclZoomRect(win, t, true);
    EXPECT_EQ(Sw(a).XDiv, 20e6);
    EXPECT_EQ(Sw(b).XDiv, 20e6);  // x is common to the window
    EXPECT_EQ(Sw(a).XStart, 1.2e9);
    EXPECT_EQ(Sw(a).YDiv, 5);
    EXPECT_EQ(Sw(a).YRef, -60);
    EXPECT_EQ(Sw(b).YDiv, 5);     // an entry with no x step leaves its sweep's y alone
    EXPECT_EQ(Sw(a).ZoomDepth, 1);
    EXPECT_EQ(Sw(b).ZoomDepth, 1);
    // The first history state is the view before the zoom: 100 MHz a division and a y reference of
    // -70, which is five 10 dB divisions below the -20 dBm level.
    EXPECT_EQ(Sw(a).ZoomHist[0].XDiv, 100e6);
    EXPECT_EQ(Sw(a).ZoomHist[0].YRef, -70);
    // No window, or a screen window: nothing zooms.
    SclZoomIn(0, true);
    SclZoomOut(150, true);
    EXPECT_FALSE(SclCanZoomIn(150));
    EXPECT_FALSE(SclIsZoomed(0));
}

}  // namespace
