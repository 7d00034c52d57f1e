// The trace-window and sweep pools: the slot rule, the chain, colours,
// divisions, scaling, copying sweeps, stepping x and dragging a sweep.
#include <gtest/gtest.h>

#include "frame/msg.h"
#include "frame/settings.h"
#include "platform/ini.h"
#include "windows/render/wvini.h"
#include "win_fixture.h"
#include "windows/registry.h"
#include "windows/render/wvsweep.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

// Adds two helpers for looking at the pools below the level of the commands: the order of a
// window's sweeps, and a window that has a record but no sweep.
class Pools : public WinTest {
protected:
    // A chain of the window's sweeps in chain order.
    static std::vector<int16_t> Chain(int16_t win) {
        std::vector<int16_t> c;
        // The head comes from the window record and each sweep names its successor; a number of 0
        // ends the walk.
        for (int16_t s = WvWinGetFirstWv(win); s > 0; s = gWvSweepRecs[s].NextWv) c.push_back(s);
        return c;
    }
    // A trace window without sweeps and without a form.
    int16_t EmptyWindow() {
        WinPlaceRec place;
        bool reuse = false;
        // The registry slot is taken first because WvWinInit needs the window number and its pool
        // index. A 0 from WinAlloc is handed on without touching a record.
        const int16_t win = WinAlloc(kWinTrace, 0, 0, reuse, 0, place);
        if (win) WvWinInit(gWvWinRecs[WinGetPoolIndex(win)], win, false);
        return win;
    }
};

TEST_F(Pools, TheSlotRuleAtTheFirstAndTheLastWindow) {
    // The whole pool is filled so that windows 1 and 100 both exist when the cases run.
    for (int i = 0; i < kWinPoolMax; ++i) ASSERT_NE(EmptyWindow(), 0);
    struct Case {
        // Each window owns four fixed sweep numbers starting at (win - 1) * 4 + 1, so window 100
        // starts at 99 * 4 + 1 = 397. The record index is always one less than the sweep number.
        int16_t win, first;
    } const cases[] = {{1, 1}, {100, 397}};
    for (const Case& c : cases) {
        for (int16_t k = 0; k < 4; ++k) {
            const int16_t wv = WvAlloc(c.win);
            EXPECT_EQ(wv, c.first + k);
            EXPECT_EQ(WvRecIdx(wv), c.first + k - 1);
            EXPECT_EQ(gWvSweepRecs[wv].PoolIdx, WinGetPoolIndex(c.win));
        }
        // All four numbers of the window are taken, so the fifth request gets 0 and must not run
        // into the next window's numbers.
        EXPECT_EQ(WvAlloc(c.win), 0);
        EXPECT_EQ(WvCount(c.win), 4);
    }
    EXPECT_EQ(WvRecIdx(0), -1);
    EXPECT_EQ(WvRecIdx(-3), -1);
}

TEST_F(Pools, TheChainKeepsAllocationOrderAndFreeingTheActiveSweepActivatesTheHead) {
    const int16_t win = EmptyWindow();
    const int16_t a = WvAlloc(win), b = WvAlloc(win), c = WvAlloc(win);
    EXPECT_EQ(WvWinGetActWv(win), a);
    gWvSweepRecs[a].Color = 0x111111;
    gWvSweepRecs[b].Color = 0x222222;
    gWvSweepRecs[c].Color = 0x333333;
    // The first sweep allocated is the active one, so this also moves the activity to the new
    // head, slot 2.
    WvFree(a);
    WvFree(c);
    // Slot 1 is free again and comes first, appended at the end.
    EXPECT_EQ(WvAlloc(win), 1);
    EXPECT_EQ(Chain(win), (std::vector<int16_t>{2, 1}));
    EXPECT_EQ(WvAlloc(win), 3);
    EXPECT_EQ(Chain(win), (std::vector<int16_t>{2, 1, 3}));
    // Colour numbers follow the chain, not the slots.
    gWvSweepRecs[1].Color = 0xAAAAAA;
    EXPECT_EQ(WvGetColor(win, 1), 0x222222u);
    EXPECT_EQ(WvGetColor(win, 2), 0xAAAAAAu);
    // The window has three sweeps, so colour number 4 has none to read and gives 0.
    EXPECT_EQ(WvGetColor(win, 4), 0u);
    EXPECT_EQ(WvGetColor(win, 12), 0xFF0000u);

    // Sweep 1 is made active because it stands in the middle of the chain 2, 1, 3, where head and
    // successor differ.
    gWvWinRecs[WinGetPoolIndex(win)].ActWv = 1;
    WvFree(1);
    EXPECT_EQ(WvWinGetActWv(win), 2);  // the head, not the successor 3
    EXPECT_EQ(Chain(win), (std::vector<int16_t>{2, 3}));
    WvFree(2);
    WvFree(3);
    EXPECT_EQ(WvWinGetFirstWv(win), 0);
    EXPECT_EQ(WvWinGetActWv(win), 0);
}

TEST_F(Pools, ColoursOfWindowAndSweepsAreTheDefaultsOfNewOnes) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    WvSetColor(0x123456, win, 2, false);  // no second sweep: nothing changes
    EXPECT_EQ(WvGetColor(win, 2), 0u);
    EXPECT_EQ(gWvColWv[1], 0x80FF80u);
    // Colour numbers count from 1 and the defaults in gWvColWv from 0, so number 1 lands in
    // element 0.
    WvSetColor(0x654321, win, 1, false);
    EXPECT_EQ(gWvColWv[0], 0x654321u);
    // Number 5 belongs to the window and not to a sweep: it changes the grid colour of this window
    // and of the template that new windows start from.
    WvSetColor(0x0000A0, win, 5, false);
    EXPECT_EQ(WvGetColor(win, 5), 0x0000A0u);
    EXPECT_EQ(gWvWinTmpl.ColGrid, 0x0000A0u);
    const int16_t next = OpenTrace(Settings(1), Curve());
    EXPECT_EQ(WvGetColor(next, 5), 0x0000A0u);
    EXPECT_EQ(WvGetColor(next, 1), 0x654321u);
    EXPECT_EQ(WvGetBackColor(next), 0xA00000u);
    EXPECT_EQ(WinGetTextColor(next), 0xFFFFFFu);
}

TEST_F(Pools, TheDefaultsComeFromTheSettingsFileAndGoBack) {
    const std::string file = IniFileName();
    // Colours are kept in the file as decimal text, so 0x112233 is written as 1122867.
    PrfPutString(file, "Waveform", "ColBg", std::to_string(0x112233));
    PrfPutString(file, "Waveform", "ColWv3", std::to_string(0x445566));
    PrfPutString(file, "Waveform", "ViewStatus", "0");
    // The file has to be read before the window is opened, since the defaults are applied when a
    // window is created.
    WvIniRead(file);
    const int16_t win = OpenTrace(Settings(1), Curve());
    EXPECT_EQ(WvGetBackColor(win), 0x112233u);
    EXPECT_FALSE(gWinReg[win].ViewStatus);
    EXPECT_EQ(gWvColWv[2], 0x445566u);
    WvSetColor(0x0000FF, win, 6, false);
    WvSetColor(0x00FF00, win, 1, false);
    WvIniWrite(file);
    std::string text, wv1;
    PrfGetString(file, "Waveform", "ColText", "", text);
    PrfGetString(file, "Waveform", "ColWv1", "", wv1);
    EXPECT_EQ(text, std::to_string(0x0000FF));
    EXPECT_EQ(wv1, std::to_string(0x00FF00));
    // The defaults are globals that outlive the test, so they are set back for the tests that
    // follow.
    WvInitGlobals();
}

TEST_F(Pools, DivisionsOfTheGrid) {
    const int16_t empty = EmptyWindow();
    EXPECT_EQ(WvGetDivs(empty, true), 12);
    EXPECT_EQ(WvGetDivs(empty, false), 12);
    EXPECT_EQ(WvGetDivs(150, true), 0);
    // The first two arguments of Curve are the divisions in x and y. Each axis takes its largest
    // count on its own: 10 and 20 give 20, 8 and 5 give 8. The 500 added later is capped at 100.
    const int16_t win = OpenTrace(Settings(1), Curve(10, 8));
    AddSweep(win, Settings(1), Curve(20, 5));
    EXPECT_EQ(WvGetDivs(win, true), 20);
    EXPECT_EQ(WvGetDivs(win, false), 8);
    AddSweep(win, Settings(1), Curve(500, 5));
    EXPECT_EQ(WvGetDivs(win, true), 100);
}

TEST_F(Pools, LayoutLengthsScaleWithThePicture) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    // This is a copy of the record, so the rectangles set below do not reach the window in the
    // pool.
    WvWindowRec w = gWvWinRecs[WinGetPoolIndex(win)];
    w.RcPict = {0, 0, 791, 279};  // half the design height
    // Lengths are cut off and not rounded: 7 at half height is about 3.5 and gives 3. A length of
    // 1 stays 1, so nothing vanishes in a small picture. A width of 791 is just short of the full
    // scale, which already turns 7 into 6.
    EXPECT_EQ(WvScaleY(w, 7), 3);
    EXPECT_EQ(WvScaleY(w, 1), 1);
    EXPECT_EQ(WvScaleX(w, 7), 6);
    w.RcPict = {0, 0, 1583, 1119};  // twice the design size: never more than asked
    EXPECT_EQ(WvScaleX(w, 7), 7);
    w.RcGrid = {0, 0, 300, 200};
    // The smaller ratio counts: 300 / 100 is 3 and 200 / 100 is 2, so the factor is 2. It does not
    // fall below 1, even when the grid is smaller than the size asked for.
    EXPECT_EQ(WvScaleFactor(w, 100, 100), 2);
    EXPECT_EQ(WvScaleFactor(w, 400, 400), 1);
}

TEST_F(Pools, WhichWindowsTakeACopiedSweep) {
    struct Case {
        const char* what;
        WvSettingsRec from, to;
        // The value goes into TraceMath of the source sweep, where 1 is off and 2 is on.
        int16_t fromMath;
        bool accepted;
    } const cases[] = {
        {"analyzer span 0 into span > 0", Settings(1, 1e9, 1e9), Settings(1), 1, false},
        {"analyzer into analyzer", Settings(1), Settings(1, 3e9, 4e9), 1, true},
        {"C/N of another kind", [] { auto s = Settings(10); s.CnKind = 2; return s; }(), Settings(10), 1, true},
        {"Smith chart into Smith chart", Settings(2, 1e9, 2e9, 3), Settings(2, 1e9, 2e9, 3), 1, false},
        {"transmission into phase", Settings(2, 1e9, 2e9, 0), Settings(2, 1e9, 2e9, 2), 1, false},
        {"trace math on", Settings(1), Settings(1), 2, false},
        {"another mode", Settings(1), Settings(4), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int16_t a = OpenTrace(c.from, Curve());
        const int16_t b = OpenTrace(c.to, Curve());
        gWvSweepRecs[WvWinGetActWv(a)].TraceMath = c.fromMath;
        EXPECT_EQ(WvWinsCompatible(a, b, true), c.accepted);
        EXPECT_EQ(WvHasCopyTarget(a), c.accepted);
        // Both windows are closed in each pass because WvHasCopyTarget looks for any fitting
        // window; one left over from an earlier case could supply the answer.
        WinClose(a);
        WinClose(b);
    }
    // Any sweep goes into a window without a mode.
    const int16_t a = OpenTrace(Settings(6), Curve());
    const int16_t empty = EmptyWindow();
    // The last argument says whether a window without a mode counts as a target.
    EXPECT_TRUE(WvWinsCompatible(a, empty, true));
    EXPECT_FALSE(WvWinsCompatible(a, empty, false));
}

TEST_F(Pools, ACopyTakesTheTargetsXAxisAndAFullTargetRefuses) {
    const int16_t src = OpenTrace(Settings(1), Curve());
    // The target starts at 1.2e9 with another step, so its x axis can be told apart from the
    // source's.
    const int16_t dst = OpenTrace(Settings(1), Curve(10, 10, 1.2e9, 1e6));
    const int16_t from = WvWinGetActWv(src);
    gWvSweepRecs[from].YRef = -40;
    gWvSweepRecs[from].Label = "carrier";
    ASSERT_EQ(WvCopyTo(from, dst), 0);
    const std::vector<int16_t> chain = Chain(dst);
    ASSERT_EQ(chain.size(), 2u);
    const WvSweepRec& copy = gWvSweepRecs[chain[1]];
    EXPECT_EQ(copy.Label, "carrier");
    EXPECT_EQ(copy.YRef, -40);
    EXPECT_EQ(copy.XStart, gWvSweepRecs[chain[0]].XStart);
    // The copy must have records of its own: the index follows from its new number, and the curve
    // record names the copy and not the sweep it came from.
    EXPECT_EQ(copy.RecFirst, chain[1] - 1);
    EXPECT_EQ(gWvCurveRecs[copy.RecFirst].WvNo, chain[1]);
    EXPECT_EQ(gWvSettingsRecs[copy.RecFirst].StopFreq, 2e9);
    EXPECT_TRUE(WinIsDrawn(dst));

    AddSweep(dst, Settings(1), Curve());
    AddSweep(dst, Settings(1), Curve());
    EXPECT_FALSE(WvHasCopyTarget(src));
    // Earlier messages are dropped so that only the text of the refusal is compared.
    seen.clear();
    EXPECT_EQ(WvCopyTo(from, dst), 2);
    ASSERT_EQ(Texts(), std::vector<std::string>{"Maximum of 4 sweeps per window."});
    EXPECT_EQ(WvCount(dst), 4);
}

TEST_F(Pools, SteppingAnXValueAlongTheTrace) {
    // 301 points from 0 in steps of 10.
    const int16_t win = OpenTrace(Settings(1, 0, 3000), Curve(10, 10, 0, 10));
    // A step goes to the next point in its direction, not a fixed distance: 53 and 57 both go up
    // to 60 and down to 50. Results are held within 0 to 3000, so 30 steps down from 50 end at 0.
    // The value -1e20 comes back unchanged.
    struct Case {
        double x;
        int16_t step;
        double expect;
    } const cases[] = {
        {50, 1, 60},   {53, 1, 60},    {57, 1, 60},     {53, -1, 50},    {57, -1, 50},   {3000, 1, 3000},
        {-5, -1, 0},   {3050, 1, 3000}, {-1e20, 1, -1e20}, {50, -30, 0},  {2990, 30, 3000}, {0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " step " << c.step);
        EXPECT_DOUBLE_EQ(WvStepXval(win, c.x, c.step), c.expect);
    }
    EXPECT_EQ(WvStepXval(EmptyWindow(), 50, 1), 50);
}

TEST_F(Pools, DraggingASweepMovesItsCentreByTenthsOfADivision) {
    const int16_t win = OpenTrace(Settings(1), Curve(10, 10));
    const int16_t wv = WvWinGetActWv(win);
    WvWindowRec& w = gWvWinRecs[WinGetPoolIndex(win)];
    WvSweepRec& s = gWvSweepRecs[wv];
    s.YRef = -50;
    s.YDiv = 10;
    // Levels from -100 to 0 dBm: room for the centre to move.
    WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(wv)];
    c.Hdr.DataUnit = 25;
    c.Hdr.RefUnit = 22;
    c.LvlMinValid = int32_t(-100 * 58054.90123374351);
    c.LvlMaxValid = 0;
    w.RcGrid = {0, 0, 400, 200};  // 20 pixels a division
    // A tenth of a division is 2 pixels, so 30 pixels are 15 steps. With 10 units a division each
    // step is worth 1, and dragging down lowers the centre from -50 to -65.
    WvDragRef(wv, 30, true);      // 1.5 divisions down
    EXPECT_DOUBLE_EQ(s.YRef, -65);
    s.YUnit = 11;                 // degrees go by ninths
    w.RcGrid = {0, 0, 400, 200};  // the redraw laid the window out anew
    WvDragRef(wv, -18, true);
    // 18 pixels are 9 steps of 2 pixels. In degrees each step is a ninth of the division of 10, so
    // 9 steps make a full 10 and the upward drag takes -65 to -55.
    EXPECT_DOUBLE_EQ(s.YRef, -65 + 10 * 9 / 9.0);
    // A grid lower than its division count has no pixel per division.
    w.RcGrid = {0, 0, 400, 7};
    const double before = s.YRef;
    WvDragRef(wv, 100, true);
    EXPECT_EQ(s.YRef, before);
}

TEST_F(Pools, DeletingTheLastSweepGivesTheModeUp) {
    const int16_t win = OpenTrace(Settings(6), Curve());
    const int16_t wv = WvWinGetActWv(win);
    WvSetLabel("cable", wv, false);
    EXPECT_EQ(gWvCurveRecs[WvGetCvIdx(wv)].Label, "cable");
    WvDelete(wv, true);
    EXPECT_EQ(gWvWinRecs[WinGetPoolIndex(win)].Mode, 0);
    EXPECT_TRUE(WinIsEmpty(win));
    EXPECT_FALSE(WinIsModified(win));
    EXPECT_FALSE(WvInUse(wv));
    // Now a sweep of any mode fits.
    const int16_t other = OpenTrace(Settings(10), Curve());
    EXPECT_TRUE(WvHasCopyTarget(other));
}

}  // namespace
