// Picking sweeps with the mouse: which curve a point hits (exact hits, ties,
// the min/max band), the column of a text block a click selects, and what
// hovering says. Curves are simulator sweeps whose samples the tests set
// flat, so that their pixels are known.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <vector>

#include "sweep_fixture.h"
#include "app/mfmain.h"
#include "frame/bracket.h"
#include "orvgen.h"
#include "orvwav.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/mfwv_mouse.h"
#include "windows/forms/mfwv_sweep.h"
#include "windows/registry.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

using SweepHit = SweepTest;
// Ypix measures at this same sample, so x and y pixels taken with it belong to one point of the
// curve.
constexpr int32_t kColumn = kSweepColumn;

}  // namespace

// Three flat sweeps are placed at known pixel distances from the pointer, and each row checks
// which of them wins, or that none does.
TEST_F(SweepHit, ExactHitsTiesAndTheNearLimit) {
    const int16_t win = Analyzer();
    const int16_t a = Win(win).ActWv;
    const int16_t b = AddSweep(win, Sim("13", "analyzer"));
    const int16_t c = AddSweep(win, Sim("13", "analyzer"));
    ASSERT_GT(c, 0);
    WvWindowRec& w = Win(win);
    const int32_t base = Middle(win, a);
    Flat(a, 0, base);
    const int32_t y = Ypix(win, a, 0);
    // The levels for 2 and 10 px higher are measured on sweep a and then used for b and c as well,
    // which come from the same simulator sweep. LevelAt leaves a flat at base again.
    const int32_t two = LevelAt(win, a, base, y - 2);
    const int32_t ten = LevelAt(win, a, base, y - 10);
    const int32_t x = Xpix(win, a, kColumn);
    // The pointer positions of the rows must lie inside the plot. Otherwise the row that expects
    // no hit could pass for the wrong reason.
    ASSERT_TRUE(GraphInPlot(w, x, y - 12) && GraphInPlot(w, x, y + 4))
        << x << "," << y << " in " << w.RcCurves.left << "," << w.RcCurves.top << "," << w.RcCurves.right << ","
        << w.RcCurves.bottom << " level " << base;
    // The tie rows put a at y and b at y - 2 with the pointer at y - 1, one pixel from each, so
    // only the active sweep decides. In the row with two others, a is 10 px up while b and c share
    // y, and c, added last, wins. The last two rows fix the limit between 3 and 4 px.
    struct Case {
        const char* what;
        int32_t la, lb, lc;  // levels of the three sweeps
        int16_t active;      // 0 a, 1 b, 2 c
        int32_t dy;          // pointer below the level base
        int16_t want;        // 0 a, 1 b, 2 c, -1 none
    } const cases[] = {
        {"on the active curve", base, two, ten, 0, 0, 0},
        {"exactly on another curve beats the active one 2 px off", base, two, ten, 0, -2, 1},
        {"a tie goes to the active sweep", base, two, ten, 0, -1, 0},
        {"a tie goes to the active sweep whichever it is", base, two, ten, 1, -1, 1},
        {"all three on one line: the active one", base, base, base, 2, 0, 2},
        {"of two others at one distance the later in the chain", ten, base, base, 0, 1, 2},
        {"3 px away still hits", base, ten, ten, 0, 3, 0},
        {"4 px away is no hit", base, ten, ten, 0, 4, -1},
    };
    const int16_t sweeps[3] = {a, b, c};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Flat(a, 0, k.la);
        Flat(b, 0, k.lb);
        Flat(c, 0, k.lc);
        // The active sweep is set directly and without a redraw, as the hit test works from the
        // records.
        w.ActWv = sweeps[k.active];
        // Sweep numbers start above 0, so 0 is free to mean that nothing was hit.
        EXPECT_EQ(GraphHitSweep(win, x, y + k.dy), k.want < 0 ? 0 : sweeps[k.want]);
    }
}

TEST_F(SweepHit, MinMaxBandPicksTheSweepBetweenItsCurves) {
    const int16_t win = Analyzer();
    const int16_t a = Win(win).ActWv;
    const int32_t base = Middle(win, a);
    Flat(a, 0, base);
    const int32_t y = Ypix(win, a, 0);
    // Measured before the max curve exists, because LevelAt flattens slot 0 and thereby drops the
    // other slots.
    const int32_t top = LevelAt(win, a, base, y - 20);
    const int32_t x = Xpix(win, a, kColumn);
    // The same point must miss with a single curve, so the hit further down can only come from the
    // band.
    EXPECT_EQ(GraphHitSweep(win, x, y - 10), 0) << "one curve: 10 px above it is nothing";
    Flat(a, 1, top);  // the max curve
    struct Case {
        // The band reaches from y up to y - 20. Rows at -10 and -15 lie inside it, also one column
        // beside the sample, while -30 and 10 are each 10 px outside and so beyond the near limit
        // too.
        int32_t dx, dy;
        bool hit;
    } const cases[] = {{0, -10, true}, {1, -10, true}, {-1, -15, true}, {0, -30, false}, {0, 10, false}};
    for (const Case& k : cases)
        EXPECT_EQ(GraphHitSweep(win, x + k.dx, y + k.dy), k.hit ? a : 0) << k.dx << ", " << k.dy;
}

TEST_F(SweepHit, OutsideThePlotNoSweepIsHit) {
    const int16_t win = Analyzer();
    const WvWindowRec& w = Win(win);
    const int32_t x = Xpix(win, w.ActWv, kColumn);
    // The row at RcCurves.bottom already counts as outside the plot.
    EXPECT_EQ(GraphHitSweep(win, x, w.RcCurves.bottom), 0);
    EXPECT_EQ(GraphHitSweep(win, w.RcCurves.right + 3, (w.RcCurves.top + w.RcCurves.bottom) / 2), 0);
    EXPECT_EQ(GraphHitBlockSweep(win, w.RcCurves.left - 4, w.RcCurves.top), 0);
    EXPECT_EQ(GraphHitBlockSweep(win, w.RcGrid.left, w.RcGrid.top), w.ActWv) << "on the grid: the active sweep";
}

TEST_F(SweepHit, ATextBlockClickSelectsTheSweepOfItsColumn) {
    const int16_t win = Analyzer();
    for (int i = 0; i < 3; ++i) ASSERT_GT(AddSweep(win, Sim("13", "analyzer")), 0);
    WvWindowRec& w = Win(win);
    const std::vector<int16_t> chain = Chain(w);
    ASSERT_EQ(chain.size(), 4u);
    MfWv* form = gWvForms[WinGetPoolIndex(win)];
    struct Case {
        const char* what;
        bool status;     // a second block shown
        // Where the starts fall back to 0, as in 0, 200, 0, 200, a second row of columns begins.
        // Rising starts such as 0, 100, 200, 300 make one row.
        int32_t cols[4]; // column starts of the sweeps
        int32_t dx, dy;  // offset of the click in the block
        int16_t want;    // position in the chain, 0 none
    } const cases[] = {
        {"top left", false, {0, 200, 0, 200}, 10, 5, 1},
        {"top right", false, {0, 200, 0, 200}, 250, 5, 2},
        {"lower half of the first column: the third sweep", false, {0, 200, 0, 200}, 10, 30, 3},
        {"lower right", false, {0, 200, 0, 200}, 250, 30, 4},
        {"two blocks: one row of four", true, {0, 100, 200, 300}, 150, 30, 2},
        {"two blocks: the last column reaches the edge", true, {0, 100, 200, 300}, 390, 5, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        gWinReg[win].ViewTrace = -1;
        gWinReg[win].ViewStatus = k.status ? -1 : 0;
        gWinReg[win].ViewCursors = 0;
        // Blocks and columns as the text panels lay them out.
        w.RcTable = {20, 300, 420, 340};
        w.RcStatTable = {20, 350, 420, 390};
        for (size_t i = 0; i < 4; ++i) gWvSweepRecs[chain[i]].Rc3g[0] = k.cols[i];
        // Starts from a sweep other than the wanted one, so the check passes only if the click
        // changes the selection.
        w.ActWv = chain[0] == chain[k.want - 1] ? chain[1] : chain[0];
        // Both blocks are 400 px wide and 40 px high: a click at 5 falls in the upper half and one
        // at 30 in the lower. With a single block the half chooses the row, with two it makes no
        // difference.
        const GnlRect& block = k.status ? w.RcStatTable : w.RcTable;
        // Skipping ends the whole test, but the rows with a second block come last, so those with
        // one block have already run.
        if (k.status && !WinGetViewStatus(win)) GTEST_SKIP() << "no status block in this mode";
        GraphSelectBlockSweep(form, win, block.left + k.dx, block.top + k.dy);
        EXPECT_EQ(w.ActWv, chain[k.want - 1]);
    }
}

TEST_F(SweepHit, HoverNamesTheSweepAndOffersToSelectAnother) {
    const int16_t win = Analyzer();
    const int16_t a = Win(win).ActWv;
    const int16_t b = AddSweep(win, Sim("13", "analyzer"));
    ASSERT_GT(b, 0);
    WvWindowRec& w = Win(win);
    w.ActWv = a;
    const int32_t base = Middle(win, a);
    Flat(a, 0, base);
    const int32_t x = Xpix(win, a, kColumn), y = Ypix(win, a, 0);
    // Ten pixels apart, the two curves are well outside each other's 3 px reach. The point 10 px
    // below a is out of reach of both.
    Flat(b, 0, LevelAt(win, a, base, y - 10));
    const int32_t yb = Ypix(win, b, 0);
    gWvCurveRecs[WvGetCvIdx(a)].Label = "Alpha";
    gWvCurveRecs[WvGetCvIdx(b)].Label = "Beta";
    PictureBox* g = Graph(win);
    // Status help shows while the program is the active application.
    QApplication::setActiveWindow(gMfMain);
    // No button is held, which makes this move a hover and not a drag. It returns the status text
    // as it stands right after the event.
    auto hover = [&](int32_t py) {
        QMouseEvent ev(QEvent::MouseMove, QPointF(x, py), g->mapToGlobal(QPointF(x, py)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g, &ev);
        return StatPanelText(1);
    };
    EXPECT_EQ(hover(y), " Drag sweep Alpha.");
    EXPECT_EQ(g->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(hover(yb), " Select Beta as active sweep.");
    EXPECT_EQ(g->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(hover(y + 10), " ") << "between curves and lines: nothing";
    EXPECT_EQ(g->cursor().shape(), Qt::ArrowCursor);
}
