// The limit lines and the verdict of a sweep from the simulated instrument,
// as an operator gets them: Ctrl+W (Instrument > Display Sweep) on the main
// window, and the trace window with the line the instrument holds and the
// verdict the checks give.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QTest>

#include "app/menus.h"
#include "app/mfmain.h"
#include "frame/bracket.h"
#include "frame/proj.h"
#include "link/sim_fixture.h"
#include "link/transfer.h"
#include "orvgen.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/livewin_fixture.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr double kCountsPerDb = 58054.90123374351;
constexpr int32_t kAboveAll = 0x7FFFFFFF;  // an upper line's point where it does not reach

class LimitsLive : public LiveWinTest {
protected:
    void SetUp() override {
        LiveWinTest::SetUp();
        MnInit();
        // The program as it stands once started: ready for commands.
        StatSetReady(-1);
        gStarted = 1;
        gMfMain->resize(1200, 900);
        gMfMain->show();
        DoEvents();
    }
};

}  // namespace

// The analyzer's upper line is the instrument's GSM_MASK, -30 dBm at
// 1805 MHz, -20 dBm from 1810 to 1875 MHz and -30 dBm at 1880 MHz, on a
// sweep of 1 to 2 GHz (301 points, 3.33 MHz apart) with its reference level
// at -20 dBm. The trace peaks at -32 dBm at 1.5 GHz: it passes.
TEST_F(LimitsLive, TheAnalyzersUpperLineIsDrawnWhereItsPointsAreAndTheSweepPasses) {
    const int16_t win = SweepByKey("analyzer", "v13.00");
    ASSERT_GT(win, 0);
    const int16_t wv = WvWinGetActWv(win);
    const WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(wv)];
    ASSERT_EQ(gWvSweepRecs[wv].UppLLCheck, 2);
    ASSERT_NE(c.Slots[3][0].SmpBuf, 0u) << "the line the settings name is the instrument's file";
    ASSERT_EQ(c.Slots[3][0].Count, 301);
    struct Point {
        int at;
        double db;  // relative to the reference level; NAN: the line does not reach
    } const points[] = {{150, NAN}, {241, NAN}, {242, -20.0 / 3}, {243, 0},
                        {255, 0},   {262, 0},   {263, -10.0 / 3}, {265, NAN}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.at);
        const int32_t s = SlotSample(c.Slots[3][0], p.at);
        if (std::isnan(p.db))
            EXPECT_EQ(s, kAboveAll);
        else
            EXPECT_NEAR(s / kCountsPerDb, p.db, 0.01);
    }
    EXPECT_EQ(c.Verdict, 2);
    EXPECT_EQ(c.Hdr.Aux8, 2) << "the instrument's own verdict in the trace record";

    // On screen: the line in the upper line's colour over 1.81 .. 1.875 GHz
    // at the top of the grid, nothing of it over the carrier; PASS in its
    // colour centred on the first grid line.
    ASSERT_TRUE(WvDraw(win, true));
    DoEvents();
    const WvWindowRec& w = *WvWinRecOf(win);
    const PictureBox* g = WvWinForm(win)->PbGraph;
    ASSERT_TRUE(gMfMain->MdiClient->isAncestorOf(g)) << "the window opens inside the main window";
    const int left = w.RcCurves.left, width = w.RcCurves.right - left;
    auto column = [&](double ghz) { return left + int((ghz - 1.0) * width); };
    const QRect mask(column(1.82), w.RcCurves.top - 2, column(1.865) - column(1.82), 5);
    EXPECT_GT(ShownPixels(g, w.ColUppLL, mask), mask.width() / 2) << "the line along -20 dBm";
    const QRect carrier(column(1.45), w.RcCurves.top, column(1.55) - column(1.45), w.RcCurves.bottom - w.RcCurves.top);
    EXPECT_EQ(ShownPixels(g, w.ColUppLL, carrier), 0) << "no line where the file has no points";
    const int cellW = (w.RcGrid.right - w.RcGrid.left) / 10, cellH = (w.RcGrid.bottom - w.RcGrid.top) / 10;
    const QRect verdict(w.RcGrid.left + 4 * cellW, w.RcGrid.top, 2 * cellW, 2 * cellH);
    EXPECT_GT(ShownPixels(g, w.ColPass, verdict), 20) << "PASS";
    EXPECT_EQ(ShownPixels(g, w.ColFail, verdict), 0);
}

// The channel scan's upper threshold lies 30 dB below its -20 dBm reference
// level; the carrier reaches -32 dBm, far above it. With the instrument's
// upper line tested or, with every file gone from its store, not there to
// test, the threshold fails the sweep.
TEST_F(LimitsLive, ASweepAboveItsUpperThresholdFailsWithOrWithoutItsLimitLine) {
    for (const bool filesGone : {false, true}) {
        SCOPED_TRACE(filesGone ? "no limit line in the store" : "the line in the store");
        const int16_t win = SweepByKey("scan", "v13.00", filesGone ? std::vector<std::string>{"files-clear"}
                                                           : std::vector<std::string>{});
        ASSERT_GT(win, 0);
        const int16_t wv = WvWinGetActWv(win);
        const WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(wv)];
        EXPECT_EQ(gWvSweepRecs[wv].UppThrCheck, 2);
        EXPECT_EQ(gWvSweepRecs[wv].UppLLCheck, 2);
        EXPECT_EQ(c.Slots[3][0].SmpBuf != 0, !filesGone);
        EXPECT_EQ(c.Verdict, 1) << "FAIL";
        TearDown();
        SetUp();
    }
}
