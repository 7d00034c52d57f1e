// The view getters and enabling predicates of the measurement windows, on
// windows of each measurement mode, and what the menus make of them.
#include <gtest/gtest.h>

#include "app/dde.h"
#include "app/menus.h"
#include "decode/analyzer_texts.h"
#include "decode/metmodes.h"
#include "frame/descbox.h"
#include "link/identity.h"
#include "platform/picturebox.h"
#include "win_fixture.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winviewcmds.h"

namespace {

// Each test opens its own trace windows through Open and then either asks the predicates and
// getters directly or goes through Decide to the menu plan. The switches are mostly written
// straight into the pooled records, so a test can set a state that the commands would not produce.
class WinView : public WinTest {
protected:
    // Returns the window number, or 0 when OpenTrace gave none; the caller must check, since the
    // n-dB switch is then not written. NdbOn goes directly into the window's pooled record, which
    // is found through WinGetPoolIndex and not by the window number.
    int16_t Open(int8_t mode, uint8_t tg = 0, bool ndb = false) {
        WvSettingsRec s = Settings(mode, 1e9, 2e9, tg);
        const int16_t win = OpenTrace(s, Curve());
        if (win) gWvWinRecs[WinGetPoolIndex(win)].NdbOn = ndb ? 1 : 0;
        return win;
    }
    // What the menu refresh decides for the active window.
    MnPlan Decide(int16_t win) {
        // MnGatherInputs takes no window argument, so the window has to be made active before the
        // inputs are gathered.
        WinSetActive(win);
        MnInputs in = MnGatherInputs();
        // Both inputs are forced on, so the plan follows from the window and not from what the
        // test process would report for them.
        in.started = in.projIdle = true;
        bool locked = false;
        MnPlan plan;
        MnDecide(in, locked, plan);
        return plan;
    }
};

// One window to open and the answers expected for it. There is no column for the grid because it
// is offered exactly where the marker is.
struct WinRow {
    int8_t mode;
    uint8_t tg;
    bool ndb;
    bool marker, display, result;
};

// Mode 1 and mode 2 with tg 0 give a result only with n-dB on, which is why they appear twice.
// Within mode 2 the sub-mode changes the answers: tg 1 and 2 have a result without n-dB, tg 3
// loses the display line, and tg 5 loses all three.
const WinRow kWins[] = {
    {1, 0, false, true, true, false},   {1, 0, true, true, true, true},     {2, 0, false, true, true, false},
    {2, 0, true, true, true, true},     {2, 1, false, true, true, true},    {2, 2, false, true, true, true},
    {2, 3, false, true, false, false},  {2, 4, false, true, true, false},   {2, 5, false, false, false, false},
    {3, 0, false, false, false, false}, {4, 0, false, true, true, true},    {5, 0, false, true, true, true},
    {6, 0, false, true, true, false},   {7, 0, false, true, true, true},    {8, 0, false, false, false, false},
    {9, 0, false, true, false, false},  {10, 0, false, true, true, true},   {11, 0, false, true, true, true},
    {12, 0, false, false, false, false}, {-1, 0, false, false, false, false}, {-5, 0, false, true, false, true},
    {-6, 0, false, true, true, true},   {-7, 0, false, true, true, true},   {-9, 0, false, true, true, true},
};

TEST_F(WinView, PredicatesByModeAndTrackingSubMode) {
    for (const WinRow& r : kWins) {
        SCOPED_TRACE(testing::Message() << "mode " << int(r.mode) << " tg " << int(r.tg) << " ndb " << r.ndb);
        const int16_t win = Open(r.mode, r.tg, r.ndb);
        ASSERT_NE(win, 0);
        EXPECT_EQ(WinCanMarker(win), r.marker);
        EXPECT_EQ(WinCanGrid(win), r.marker);
        EXPECT_EQ(WinCanDisplay(win), r.display);
        EXPECT_EQ(WinCanResult(win), r.result);
        EXPECT_EQ(WinCanMeasMode(win), r.mode == -1);
        EXPECT_EQ(WinIs3gpp(win), r.mode == 12);
        EXPECT_TRUE(WinCanTrace(win));
        EXPECT_TRUE(WinCanStatus(win));
        // Closing the window in each pass leaves none of them open after the loop, so number 5
        // below names a window that is not in use.
        WinClose(win);
    }
    // Numbers without an open window must be answered with false: 0 is what a failed opening
    // returns, and 5 was closed again by the loop.
    EXPECT_FALSE(WinCanMarker(0));
    EXPECT_FALSE(WinCanTrace(5));
}

TEST_F(WinView, StatusIsOfferedOnlyForTheSupportedFamily) {
    const int16_t ours = Open(1);
    // The family is changed between the two openings. The first window still offers its status
    // afterwards, so the answer depends on the family at the time of opening and not on the
    // current one.
    gInstrFamily = -1;
    const int16_t foreign = Open(1);
    EXPECT_TRUE(WinCanStatus(ours));
    EXPECT_FALSE(WinCanStatus(foreign));
    // The stored switch is on here, yet the getter says off: it also requires that the view is
    // offered for the window.
    gWinReg[foreign].ViewStatus = -1;
    EXPECT_FALSE(WinGetViewStatus(foreign));
    gWinReg[ours].ViewStatus = -1;
    EXPECT_TRUE(WinGetViewStatus(ours));
    // While an automation request runs every status view reads as off; the
    // switch stays.
    gDdeBusy = true;
    EXPECT_FALSE(WinGetViewStatus(ours));
    gDdeBusy = false;
    EXPECT_TRUE(WinGetViewStatus(ours));
}

TEST_F(WinView, ASmithChartFromTheInstrumentShowsItsGridDisabledAndNoDisplayLine) {
    const int16_t win = OpenFromSim("tracking");
    ASSERT_NE(win, 0);
    ASSERT_EQ(WvWinGetTgSub(win), 3);
    // Both switches are set against the expected answer: the display line on and the x grid off.
    // The getters have to overrule them for a Smith chart.
    gWinReg[win].ViewDisplay = -1;
    gWvWinRecs[WinGetPoolIndex(win)].ShowXGrid = 0;
    EXPECT_TRUE(WinGetViewGrid(win));
    EXPECT_FALSE(WinGetViewDisplay(win));
    const MnPlan plan = Decide(win);
    EXPECT_EQ(plan.checked[kMnViewGrid], 1);
    EXPECT_EQ(plan.enabled[kMnViewGrid], 0);
    EXPECT_EQ(plan.enabled[kMnViewDisplay], 0);
    // A Smith chart neither gives nor takes a copied sweep.
    const int16_t other = OpenFromSim("tracking");
    // Both windows hold the same mode and sub-mode, so the refusal comes from the chart kind and
    // not from a missing partner.
    EXPECT_FALSE(WvHasCopyTarget(win));
    EXPECT_FALSE(WvHasCopyTarget(other));
}

TEST_F(WinView, AnAnalyzerSweepFromTheInstrumentOffersGridDisplayAndMarkers) {
    const int16_t win = OpenFromSim("analyzer");
    ASSERT_NE(win, 0);
    EXPECT_TRUE(WinGetViewGrid(win));
    EXPECT_TRUE(WinGetViewCursors(win));
    WinShowDisplay(true, win);
    EXPECT_TRUE(WinGetViewDisplay(win));
    const MnPlan plan = Decide(win);
    EXPECT_EQ(plan.enabled[kMnViewGrid], 1);
    EXPECT_EQ(plan.enabled[kMnViewDisplay], 1);
    EXPECT_EQ(plan.checked[kMnViewDisplay], 1);
    EXPECT_EQ(plan.enabled[kMnViewMarker], 1);
    EXPECT_EQ(plan.enabled[kMnEditDelWv], 1);
}

TEST_F(WinView, TheMarkerTableOfMode12FollowsTheScramblingCodeEntries) {
    const int16_t g3 = Open(12);
    WvWindowRec& w = gWvWinRecs[WinGetPoolIndex(g3)];
    gWinReg[g3].ViewCursors = -1;
    w.Markers[1].Type = 1;  // a marker counts for nothing in mode 12
    EXPECT_FALSE(WvTscMarkersOn(w));
    const int16_t i = WvGetCvIdx(w.ActWv);
    // The array counts from 0 and Wv3gEntryGet from 1, so index 4 is read back as entry 5 below,
    // while entry 4 is index 3 and still empty.
    gWvResultRecs[i].G3Channels[4].Used = 1;
    gWvResultRecs[i].G3Channels[4].Number1 = 17;
    gWvResultRecs[i].G3Channels[4].Power = -41.5;
    EXPECT_TRUE(WvTscMarkersOn(w));
    EXPECT_EQ(Wv3gEntryCount(w.ActWv), 1);
    int16_t a = -1, b = -1;
    double v = 0;
    Wv3gEntryGet(w.ActWv, 5, a, b, v);
    EXPECT_EQ(a, 17);
    EXPECT_EQ(v, -41.5);
    Wv3gEntryGet(w.ActWv, 4, a, b, v);
    EXPECT_EQ(a, 0);
    // The used entry is still there; the readout switch alone turns the table off.
    gWinReg[g3].ViewCursors = 0;
    EXPECT_FALSE(WvTscMarkersOn(w));

    // Elsewhere the markers decide, and only with the readout on.
    const int16_t an = Open(1);
    WvWindowRec& wa = gWvWinRecs[WinGetPoolIndex(an)];
    gWinReg[an].ViewCursors = -1;
    EXPECT_FALSE(WvTscMarkersOn(wa));
    wa.Markers[2].Type = 2;
    EXPECT_TRUE(WvTscMarkersOn(wa));
    EXPECT_TRUE(WinCanMarkerEdit(an));
}

TEST_F(WinView, TheTraceTableNeedsAModeAndTheVerdictACheck) {
    const int16_t win = Open(1);
    WvWindowRec& w = gWvWinRecs[WinGetPoolIndex(win)];
    gWinReg[win].ViewTrace = -1;
    EXPECT_TRUE(WvTscTraceOn(w));
    // The sweep and the switch stay as they are, so only the missing mode can turn the table off.
    w.Mode = 0;
    EXPECT_FALSE(WvTscTraceOn(w));
    w.Mode = 1;
    EXPECT_FALSE(WinCanPassFail(win));
    // The check fields are not plain booleans: 2 is on, so testing for non-zero would wrongly take
    // 1 as on.
    gWvSweepRecs[w.ActWv].UppThrCheck = 2;
    EXPECT_TRUE(WinCanPassFail(win));
    gWvSweepRecs[w.ActWv].UppThrCheck = 1;  // 1 is off
    EXPECT_FALSE(WinCanPassFail(win));
    // A Smith chart decides by its VSWR check alone.
    const int16_t smith = Open(2, 3);
    WvSweepRec& s = gWvSweepRecs[WvWinGetActWv(smith)];
    s.LowLLCheck = 2;
    EXPECT_FALSE(WinCanPassFail(smith));
    s.VswrCheck = 2;
    EXPECT_TRUE(WinCanPassFail(smith));
}

TEST_F(WinView, TogglesSwitchOnAViewThatIsNotOffered) {
    const int16_t win = Open(9);  // no display line in a scan
    gWinReg[win].ViewDisplay = -1;
    EXPECT_FALSE(WinGetViewDisplay(win));
    // The toggle inverts the getter's answer, not the stored switch. The field held -1 but the
    // getter said off, so the view is on afterwards; inverting the field would have left 0.
    WinToggleDisplay(win);
    EXPECT_TRUE(gWinReg[win].ViewDisplay);
    // The status default of new trace windows follows the last trace window.
    WinShowStatus(false, win);
    const int16_t next = Open(1);
    EXPECT_FALSE(gWinReg[next].ViewStatus);
    WinShowStatus(true, next);
    EXPECT_TRUE(gWinReg[Open(1)].ViewStatus);
}

}  // namespace

namespace {

TEST_F(WinView, TheHooksAnswerForTheActiveWindow) {
    // No window is open yet, so the hooks have to report that there is nothing: a null pointer
    // here and false below.
    EXPECT_EQ(gStgActiveSweepSettings(), nullptr);
    bool on = true;
    double level = 0;
    EXPECT_FALSE(gMetActiveNdb(on, level));
    const int16_t win = Open(1);
    WvWindowRec& w = gWvWinRecs[WinGetPoolIndex(win)];
    w.NdbOn = 1;
    w.NdbLevel = -6;
    WinSetActive(win);
    ASSERT_NE(gStgActiveSweepSettings(), nullptr);
    // The addresses are compared, so the hook must hand out the pooled record itself and not a
    // copy with equal contents.
    EXPECT_EQ(gStgActiveSweepSettings(), &gWvSettingsRecs[WvGetCvIdx(w.ActWv)]);
    ASSERT_TRUE(gMetActiveNdb(on, level));
    EXPECT_TRUE(on);
    EXPECT_EQ(level, -6);
    const DescrFormRec f = gDescrWin.form(win);
    EXPECT_EQ(f.graph, WvWinForm(win)->PbGraph);
    EXPECT_EQ(f.textBox, WvWinForm(win)->TbDescription);
    EXPECT_EQ(gDescrWin.lineLength(win), 90);
    EXPECT_EQ(gDescrWin.backColor(win), 0xA00000u);
}

}  // namespace
