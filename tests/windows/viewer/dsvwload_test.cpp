// Loading dataset files into the viewer's window: what the window's records
// get, what a failed load leaves, what one dataset leaves for the next.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/mfmain.h"

#include "datasets/dsopen.h"
#include "datasets/dsviewer.h"
#include "windows/forms/mdichild.h"
#include "windows/winkind.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"
#include "windows/viewer/dsvw_fixture.h"

namespace {

// The tests load dataset files with DsVwLoad, or through DsOpenAsWindow, and then read the global
// records to see what arrived. Window -1 asks for a new window and a number loads over that
// window. gDsVwWinNo tells which window was used; its FirstWv leads to the sweep, and WvGetCvIdx
// turns that into the index shared by the curve and settings records. These records and the marker
// table outlive a load, so several tests load twice to find values left by the first dataset.
const WvCurveRec& CurveOf(int16_t win) { return gWvCurveRecs[WvGetCvIdx(WvWinGetFirstWv(win))]; }

}  // namespace

TEST_F(DsVwTest, AnalyzerLoadsAsStored) {
    const std::string path = PutFixture("v6-analyzer");
    const ByteBuf before = Fixture("v6-analyzer");
    ASSERT_TRUE(DsVwLoad(path, -1, 0));
    const int16_t win = gDsVwWinNo;
    ASSERT_TRUE(WinValidNo(win));
    EXPECT_EQ(gWinReg[win].Origin, kWinOriginDataset);
    const WvWindowRec& w = *WvWinRecOf(win);
    EXPECT_EQ(w.Mode, 1);
    const WvSweepRec& s = gWvSweepRecs[w.FirstWv];
    EXPECT_EQ(s.RecCount, 1);
    EXPECT_EQ(s.RecFirst, s.RecCur);
    const WvCurveRec& c = CurveOf(win);
    EXPECT_EQ(c.Remark, "ANA.006");
    EXPECT_EQ(c.Tag, 200);
    EXPECT_EQ(c.Slots[0][0].Count, 301);
    // Slots[0] holds the measured curve and Slots[1] the reference curve, which this dataset does
    // not have.
    EXPECT_EQ(c.Slots[1][0].Count, 0);
    EXPECT_EQ(s.VswrCheck, 1);
    EXPECT_EQ(WinGetModel(win), 1);
    // The stored marker: marker 1 at 1 GHz, the only one on; the window's
    // own markers follow it.
    EXPECT_EQ(gDsVwMarkerCount, 1);
    EXPECT_NE(gDsVwMarkers[1].MkOn, 0);
    EXPECT_EQ(gDsVwMarkers[1].MkX, 1e9);
    EXPECT_EQ(w.Markers[1].Xval, 1e9);
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    // The file is not changed by the upgrade of the copy.
    std::ifstream f(path, std::ios::binary);
    EXPECT_EQ(ByteBuf(std::istreambuf_iterator<char>(f), {}), before);
}

TEST_F(DsVwTest, WindowOutsideTheRegistryChangesNoRecord) {
    const int16_t other = OpenTrace(Settings(1), Curve());
    const int16_t idx = WvGetCvIdx(WvWinGetFirstWv(other));
    // A load that reached this record would replace the label, so finding "keep" afterwards shows
    // the record was left alone.
    gWvCurveRecs[idx].Label = "keep";
    const std::string path = PutFixture("v6-analyzer");
    for (int16_t win : {int16_t(0), int16_t(201)}) {
        SCOPED_TRACE(win);
        EXPECT_FALSE(DsVwLoad(path, win, 0));
        // The number is stored even though the load fails, so gDsVwWinNo names a usable window
        // only after DsVwLoad returned true.
        EXPECT_EQ(gDsVwWinNo, win);
        EXPECT_EQ(WinCount(0), 1);
        EXPECT_EQ(gWvCurveRecs[idx].Label, "keep");
        EXPECT_EQ(gWvSettingsRecs[idx].MeasMode, 1);
        EXPECT_EQ(WvCount(other), 1);
    }
}

TEST_F(DsVwTest, ReferenceCurveOnlyFromADatasetThatHasOne) {
    ASSERT_TRUE(DsVwLoad(PutFile("ref.zqd", WithReference()), -1, 0));
    const int16_t win = gDsVwWinNo;
    EXPECT_EQ(CurveOf(win).Slots[1][0].Count, 301);
    // The same window is used again on purpose: the 301 reference points of the first dataset must
    // be gone, not merely absent from a fresh record.
    ASSERT_TRUE(DsVwLoad(PutFixture("v6-analyzer"), win, 0));
    EXPECT_EQ(gDsVwWinNo, win);
    EXPECT_EQ(CurveOf(win).Slots[1][0].Count, 0);
    EXPECT_EQ(CurveOf(win).Slots[0][0].Count, 301);
}

TEST_F(DsVwTest, SmithChartZoomAndPan) {
    // Pan x is (cx - 51.5) / 57 and pan y is cy / 108.5. So 100 and 54 give 0.851 and 0.498; 0 and
    // 0 give -0.904, clamped to 0, and 0; 400 and 400 give 6.11 and 3.69, both clamped to 1.
    struct Case {
        uint8_t zoomOn, factor;
        uint16_t cx, cy;
        double panX, panY;
        uint8_t zoom;
    } cases[] = {
        {2, 2, 100, 54, (100 - 51.5) / 57, 54 / 108.5, 2},
        {2, 2, 0, 0, 0, 0, 2},          // a negative pan is clamped to 0
        {2, 4, 400, 400, 1, 1, 4},      // and one above 1 to 1
        {0, 2, 100, 54, (100 - 51.5) / 57, 54 / 108.5, 1},  // not zoomed: factor 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cx));
        ASSERT_TRUE(DsVwLoad(PutFile("smith.zqd", SmithDataset(c.zoomOn, c.factor, c.cx, c.cy)), -1, 0));
        const WvWindowRec& w = *WvWinRecOf(gDsVwWinNo);
        EXPECT_EQ(gWvSettingsRecs[WvGetCvIdx(w.FirstWv)].TgDisplay, 3);
        EXPECT_NEAR(w.SmithPanX, c.panX, 1e-9);
        EXPECT_NEAR(w.SmithPanY, c.panY, 1e-9);
        // The stored flag is kept as it is, 2 and not 1, and the factor counts only when the flag
        // is set. The pan is kept either way.
        EXPECT_EQ(w.SmithZoomed, c.zoomOn);
        EXPECT_EQ(w.SmithZoom, c.zoom);
        WinClose(gDsVwWinNo);
    }
    EXPECT_NEAR((100 - 51.5) / 57, 0.851, 1e-3);
}

TEST_F(DsVwTest, ModeTwelveCountsCodesAndLeavesNoStaleMarker) {
    ASSERT_TRUE(DsVwLoad(PutFixture("v6-analyzer"), -1, 0));
    // Without a marker switched on by the first load, the check for stale ones below would prove
    // nothing.
    ASSERT_EQ(gDsVwMarkerCount, 1);
    const int16_t win = gDsVwWinNo;
    ASSERT_TRUE(DsVwLoad(PutFile("g3.zqd", G3Dataset(3)), win, 0));
    EXPECT_EQ(WvWinRecOf(win)->Mode, 12);
    // The count is 3 although no marker is on, so in mode 12 it cannot be read as the number of
    // markers switched on.
    EXPECT_EQ(gDsVwMarkerCount, 3);
    for (int16_t m = 1; m <= 6; ++m) EXPECT_EQ(gDsVwMarkers[m].MkOn, 0) << m;
}

TEST_F(DsVwTest, NonCurveDatasetHasNoChecks) {
    ASSERT_TRUE(DsVwLoad(PutFixture("v9-sensor"), -1, 0));
    const WvWindowRec& w = *WvWinRecOf(gDsVwWinNo);
    const WvSweepRec& s = gWvSweepRecs[w.FirstWv];
    EXPECT_EQ(s.LowLLCheck, 0);
    EXPECT_EQ(s.UppLLCheck, 0);
    EXPECT_EQ(s.LowThrCheck, 0);
    EXPECT_EQ(s.UppThrCheck, 0);
    EXPECT_EQ(s.VswrCheck, 1);
    // WvRegMeasText gets a copy, so the record in the pool stays as the load left it.
    WvSettingsRec stg = gWvSettingsRecs[WvGetCvIdx(w.FirstWv)];
    EXPECT_EQ(CurveOf(gDsVwWinNo).Label, WvRegMeasText(stg));
    EXPECT_EQ(CurveOf(gDsVwWinNo).Slots[0][0].Count, 0);
}

TEST_F(DsVwTest, UnreadableFilesAllocateNothing) {
    for (const char* name : {"missing.zqd", "cut.zqd"}) {
        SCOPED_TRACE(name);
        // The first name is never written, so that file does not exist. The second exists but ends
        // inside the quoted name that begins its header.
        if (std::string(name) == "cut.zqd") PutFile(name, ByteBuf{'\'', 'A'});
        EXPECT_FALSE(DsVwLoad(dir + "/" + name, -1, 0));
        EXPECT_EQ(WinCount(0), 0);
        EXPECT_EQ(Texts().size(), 1u);
    }
}

TEST_F(DsVwTest, ADatasetOpenedAsAWindowIsShownActive) {
    // Another window was active before: the new one takes over, in the
    // registry and in the workspace alike.
    const int16_t other = OpenTrace(Settings(1), Curve());
    ASSERT_EQ(WinGetActive(), other);
    const int16_t before = WinCount(0);
    ASSERT_TRUE(DsOpenAsWindow(PutFixture("v6-analyzer")));
    EXPECT_EQ(WinCount(0), before + 1);
    const int16_t win = WinGetActive();
    ASSERT_TRUE(WinValidNo(win));
    EXPECT_EQ(gWinReg[win].Origin, 200);
    // The registry knows the form, while the workspace knows the frame around it, so the frame is
    // looked up before the two are compared.
    QMdiSubWindow* frame = MdiChildOf(WinFormOf(win));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_NE(win, other);
    EXPECT_EQ(gMfMain->MdiClient->activeSubWindow(), frame);
    EXPECT_EQ(Texts(), std::vector<std::string>{});
}
