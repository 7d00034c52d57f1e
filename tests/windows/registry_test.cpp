// The window registry: allocation (reuse, free slot, overwriting the oldest
// window, the full registry), captions, placement, the walks and the hit
// test.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QMdiSubWindow>

#include "app/mfmain.h"
#include "frame/descbox.h"
#include "frame/msg.h"
#include "link/identity.h"
#include "platform/eventloop.h"
#include "platform/genhooks.h"
#include "platform/picturebox.h"
#include "win_fixture.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

namespace {

// Checks how the window registry hands out, reuses, names, places and finds windows. The entries
// of gWinReg share one numbering over the window kinds, while PoolIndex counts within the pool of
// one kind. Alloc makes bare entries for the tests of numbering and limits; OpenTrace and WvWinGet
// make real windows where sweeps, captions or geometry matter. Press sets the answer to a message
// box before the call that may raise it, and Texts tells which messages came.
class Registry : public WinTest {
protected:
    // A registry entry of that kind with no form behind it.
    int16_t Alloc(int16_t kind, int16_t origin = 0) {
        WinPlaceRec place;
        WinDefPlace(place, kind);
        // WinAlloc takes the wish to reuse in this variable and gives back in it whether it did.
        bool reuse = false;
        return WinAlloc(kind, origin, 1, reuse, 0, place);
    }
    int16_t FillTracePool() {
        for (int i = 0; i < kWinPoolMax; ++i) Alloc(kWinTrace);
        // Window n gets the time 1000 + n, which makes window 1 the oldest. This relies on an
        // empty registry, where the trace windows get the numbers 1 to kWinPoolMax.
        for (int16_t n = 1; n <= kWinPoolMax; ++n) gWinReg[n].Created = 1000 + n;
        return WinCount(kWinTrace);
    }
};

TEST_F(Registry, ReuseNeedsFamilyKindOriginSweepCountAndTag) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    ASSERT_EQ(win, 1);
    struct Case {
        const char* what;
        int16_t kind, origin, count, tag, family;
        bool reused;
    } const cases[] = {
        {"all alike", kWinTrace, 0, 1, 0, 1, true},
        {"another family connected", kWinTrace, 0, 1, 0, -1, false},
        {"another origin", kWinTrace, 200, 1, 0, 1, false},
        {"another sweep count", kWinTrace, 0, 2, 0, 1, false},
        {"a sweep of another origin", kWinTrace, 0, 1, 255, 1, false},
        {"another kind", kWinScreen, 0, 1, 0, 1, false},
    };
    // Each row but the first differs from the open window in one point, so a refusal comes from
    // that point. Family and tag are set anew in each pass, since a changed value would otherwise
    // carry over to the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gInstrFamily = c.family;
        gWvCurveRecs[WvGetCvIdx(WvWinGetFirstWv(win))].Tag = c.tag;
        WinPlaceRec place;
        WinDefPlace(place, c.kind);
        bool reuse = true;
        const int16_t got = WinAlloc(c.kind, c.origin, c.count, reuse, win, place);
        EXPECT_EQ(reuse, c.reused);
        if (c.reused)
            EXPECT_EQ(got, win);
        else
            EXPECT_NE(got, win);
        if (got != win) WinFree(got);
    }
}

TEST_F(Registry, AReusedWindowKeepsItsTitleViewsAndDescriptionAnOverwrittenOneNot) {
    const int16_t win = Alloc(kWinTrace);
    gWinReg[win].TitleTemplate = "mine";
    gWinReg[win].ViewDescr = -1;
    // A time far in the past, so that the last check shows that reuse renews it.
    gWinReg[win].Created = 1;
    gWinDescr[win] = "text";
    WinPlaceRec place;
    bool reuse = true;
    ASSERT_EQ(WinAlloc(kWinTrace, 0, 0, reuse, win, place), win);
    EXPECT_EQ(gWinReg[win].TitleTemplate, "mine");
    EXPECT_TRUE(gWinReg[win].ViewDescr);
    EXPECT_EQ(gWinDescr[win], "text");
    EXPECT_GT(gWinReg[win].Created, 1);
}

TEST_F(Registry, FreeSlotsGoLowestFirstAndTheCaptionFollowsTheTemplate) {
    EXPECT_EQ(Alloc(kWinTrace), 1);
    EXPECT_EQ(Alloc(kWinScreen), 2);
    EXPECT_EQ(Alloc(kWinTrace), 3);
    // Window 3 is the third entry but the second trace window, so its pool index is 2; screen
    // window 2 has index 1 in its own pool.
    EXPECT_EQ(gWinReg[3].PoolIndex, 2);
    EXPECT_EQ(gWinReg[2].PoolIndex, 1);
    EXPECT_EQ(gWinReg[3].DescrLineLen, 90);
    EXPECT_EQ(gWinReg[2].DescrLineLen, 40);
    EXPECT_EQ(gWinReg[3].TitleTemplate, "%w  %d  %t");
    WinFree(1);
    EXPECT_EQ(Alloc(kWinTrace), 1);
    EXPECT_EQ(gWinReg[1].PoolIndex, 1);
    // The last id follows the latest allocation, not the highest number: window 3 is still there.
    EXPECT_EQ(gLastWinId, 1);
}

TEST_F(Registry, AFullTracePoolOffersTheOldestWindowOncePerSeries) {
    ASSERT_EQ(FillTracePool(), 100);
    gWinReg[40].Created = gWinReg[7].Created = 10;  // equal times: the lower number is the oldest

    Press(kMsgNo);
    EXPECT_EQ(Alloc(kWinTrace), 0);
    ASSERT_EQ(Texts(), std::vector<std::string>{"All available windows are in use.\nOverwrite oldest window?"});

    // The answer holds for a whole series; without this reset the earlier No would stand and no
    // question would come.
    MsgAskOnceReset();
    Press(kMsgYes);
    // Windows 7 and 40 tie at time 10 and the lower number goes first. Overwriting 7 renews its
    // time, which leaves 40 as the oldest for the next call.
    EXPECT_EQ(Alloc(kWinTrace), 7);
    EXPECT_EQ(Texts().size(), 1u);
    // The same series: the answer stands, the next oldest is taken.
    EXPECT_EQ(Alloc(kWinTrace), 40);
    EXPECT_TRUE(Texts().empty());
    // A screen window is still had without a question.
    EXPECT_EQ(Alloc(kWinScreen), 101);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(Registry, NoFreeEntryShows13200) {
    // Every entry taken by a screen window: the trace pool is free, the
    // registry is not.
    for (int16_t n = 1; n <= kWinMax; ++n) {
        gWinReg[n].Kind = kWinScreen;
        // The index runs from 1 to kWinPoolMax and starts again: with a pool of 100, entry 100
        // gets 100 and entry 101 gets 1.
        gWinReg[n].PoolIndex = static_cast<int16_t>((n - 1) % kWinPoolMax + 1);
    }
    EXPECT_EQ(Alloc(kWinTrace), 0);
    ASSERT_EQ(Texts(), std::vector<std::string>{
                           "You have reached the maximum number of open windows.\nClose a window and try again."});
}

TEST_F(Registry, WalksCountsAndEmptiness) {
    EXPECT_EQ(WinNext(0), 0);
    EXPECT_TRUE(WinIsEmpty(0));
    const int16_t trace = OpenTrace(Settings(1), Curve());
    const int16_t empty = Alloc(kWinTrace);
    EXPECT_EQ(WinNext(0), trace);
    EXPECT_EQ(WinNext(trace), empty);
    // 0 is both the start and the end of the walk. The bare trace window is visited too, although
    // it counts as empty below.
    EXPECT_EQ(WinNext(empty), 0);
    EXPECT_EQ(WinNext(200), 0);
    EXPECT_FALSE(WinIsEmpty(0));
    WinClose(trace);
    EXPECT_TRUE(WinIsEmpty(0));  // only an empty trace window is left
    const int16_t screen = Alloc(kWinScreen);
    EXPECT_FALSE(WinIsEmpty(0));
    // A screen entry counts as filled even with no form behind it, whereas a trace window needs a
    // curve.
    EXPECT_FALSE(WinIsEmpty(screen));
    EXPECT_EQ(WinCount(0), 2);
    EXPECT_EQ(WinCount(kWinTrace), 1);
    EXPECT_EQ(WinCount(kWinScreen), 1);
    EXPECT_TRUE(WinIsEmpty(199));
}

TEST_F(Registry, CaptionsFromTheTemplate) {
    CurveFill undated = Curve();
    undated.Date = 0;
    const int16_t win = OpenTrace(Settings(1), undated);
    // Without a date the %d and %t fields fall away together with the blanks before them.
    EXPECT_EQ(WinGetCaption(win), "Sweep");
    EXPECT_EQ(WinKindName(win), "Sweep");

    gWvCurveRecs[WvGetCvIdx(WvWinGetActWv(win))].Date = 45000.5;
    WinRefreshCaption(win);
    const std::string dated = WinGetCaption(win);
    EXPECT_EQ(dated.rfind("Sweep  ", 0), 0u) << dated;
    EXPECT_GT(dated.size(), 12u);

    // A window loaded from a file keeps the caption its loader set.
    gWinReg[win].Origin = kWinOriginFile;
    WvWinForm(win)->setWindowTitle("From a file");
    WinRefreshCaption(win);
    EXPECT_EQ(WinGetCaption(win), "From a file");

    // The caption itself as template changes nothing and marks nothing.
    WinSetModified(false, win);
    WinSetTitle("From a file", win);
    EXPECT_FALSE(WinIsModified(win));
    WinSetTitle("%w only", win);
    EXPECT_TRUE(WinIsModified(win));
    EXPECT_EQ(gWinReg[win].TitleTemplate, "%w only");
    WinSetTitle("", win);
    EXPECT_EQ(gWinReg[win].TitleTemplate, "%w  %d  %t");
}

TEST_F(Registry, APlacementMovesUnlessBothLeftAndTopAreUnset) {
    struct Case {
        int32_t left, top;
        bool moved;
    } const cases[] = {{0x7FFF, 100, true}, {40, 0x7FFF, true}, {0x7FFF, 0x7FFF, false}, {30, 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ", " << c.top);
        WinPlaceRec place;
        WinDefPlace(place, kWinTrace);
        place.Left = c.left;
        place.Top = c.top;
        place.ClientWidth = 400;
        place.ClientHeight = 300;
        bool reuse = false;
        const int16_t win = WvWinGet(0, 1, 0, place, reuse, 0, 1);
        ASSERT_NE(win, 0);
        QMdiSubWindow* sub = MdiChildOf(WvWinForm(win));
        ASSERT_NE(sub, nullptr);
        if (c.moved) {
            // A position beyond the client area is kept as far as the window
            // fits: it ends at the area's edge, the other coordinate as asked.
            const QSize area = sub->parentWidget()->size();
            // A window larger than the area gives 0 here, not a negative limit. In an area 1000
            // wide, a window 408 wide that is asked for at 0x7FFF lands at 592.
            const int right = std::max(0, area.width() - sub->width());
            const int bottom = std::max(0, area.height() - sub->height());
            EXPECT_EQ(sub->pos(), QPoint(std::min(c.left, right), std::min(c.top, bottom)));
        }
        // The client size is taken over even when the position is not, and the graph keeps its 792
        // by 560 whatever the client size.
        EXPECT_EQ(WvWinForm(win)->size(), QSize(400, 300));
        EXPECT_EQ(gWinReg[win].GraphWidth, 792);
        EXPECT_EQ(gWinReg[win].GraphHeight, 560);
        WinClose(win);
    }
}

TEST_F(Registry, AStoredPlacementBeyondTheScreenOpensOnIt) {
    WinPlaceRec place;
    WinDefPlace(place, kWinTrace);
    place.Left = -5000;
    place.Top = 2000000000;
    place.ClientWidth = 2000000000;
    place.ClientHeight = 300;
    bool reuse = false;
    const int16_t win = WvWinGet(0, 1, 0, place, reuse, 0, 1);
    ASSERT_NE(win, 0);
    QMdiSubWindow* sub = MdiChildOf(WvWinForm(win));
    ASSERT_NE(sub, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(WvWinForm(win)->width(), screen.width());
    EXPECT_EQ(WvWinForm(win)->height(), 300);
    // The negative left ends at 0, the huge top at the last position where the whole window still
    // fits, or at 0 when it is taller than the area.
    EXPECT_EQ(sub->x(), 0);
    EXPECT_EQ(sub->y(), std::max(0, sub->parentWidget()->height() - sub->height()));
    WinClose(win);
}

TEST_F(Registry, TheRestoredPlacementIsKeptWhileMaximized) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    QMdiSubWindow* sub = MdiChildOf(WvWinForm(win));
    sub->setGeometry(20, 30, 500, 400);
    DoEvents();
    WinSetState(2, win, 0);
    DoEvents();
    // If the window were not maximized, the values below would just be its current geometry and
    // prove nothing.
    ASSERT_TRUE(WinIsMaximized(win));
    WinPlaceRec place;
    WinGetPlace(win, place);
    EXPECT_EQ(place.Left, 20);
    EXPECT_EQ(place.Top, 30);
    EXPECT_EQ(place.Width, 500);
    EXPECT_EQ(place.Height, 400);
    EXPECT_EQ(place.GraphWidth, 792);
}

// Looks windows up by a point given in the pixels of one window's graph. WinFromPoint gives the
// window's number, -1 over the bare MDI area and 0 where it finds no window. The hooks are
// registered after the base set-up and released before the base clean-up.
class HitTest : public Registry {
protected:
    void SetUp() override {
        Registry::SetUp();
        GenHooksRegister(nullptr);
    }
    void TearDown() override {
        GenHooksUnregister();
        Registry::TearDown();
    }
    // Point p of window b's graph in the client pixels of window a's graph.
    static QPoint InGraphOf(int16_t a, int16_t b, QPoint p) {
        QWidget* ga = WvWinForm(a)->PbGraph;
        QWidget* gb = WvWinForm(b)->PbGraph;
        // The two graphs lie in different sub-windows, so the point goes through screen
        // coordinates.
        return ga->mapFromGlobal(gb->mapToGlobal(p));
    }
};

TEST_F(HitTest, WindowsUnderAPoint) {
    const int16_t a = OpenTrace(Settings(1), Curve());
    const int16_t b = OpenTrace(Settings(1), Curve());
    MdiChildOf(WvWinForm(a))->setGeometry(0, 0, 300, 250);
    MdiChildOf(WvWinForm(b))->setGeometry(400, 0, 300, 250);
    DoEvents();
    // gWvWinRecs is indexed by the pool index, not by the window number. The rectangle is given as
    // left, top, right, bottom.
    gWvWinRecs[WinGetPoolIndex(b)].RcCurves = {20, 30, 120, 130};

    EXPECT_EQ(WinFromPoint(a, QPoint(5, 5), 0), a);
    EXPECT_EQ(WinFromPoint(a, InGraphOf(a, b, QPoint(5, 5)), 0), b);
    // The bare MDI client area beneath both windows.
    QWidget* area = gMfMain->MdiClient->viewport();
    const QPoint bare = WvWinForm(a)->PbGraph->mapFromGlobal(area->mapToGlobal(QPoint(350, 400)));
    EXPECT_EQ(WinFromPoint(a, bare, 0), -1);
    // Outside the main window: no window.
    const QPoint away = WvWinForm(a)->PbGraph->mapFromGlobal(gMfMain->mapToGlobal(QPoint(-500, -500)));
    EXPECT_EQ(WinFromPoint(a, away, 0), 0);

    // Mode 1: the curve area widened by 3 pixels left and right and 8 up.
    struct Case {
        int x, y;
        int16_t expect;
    } const cases[] = {{17, 60, b}, {16, 60, 0}, {122, 60, b}, {123, 60, 0},
                       {50, 22, b}, {50, 21, 0}, {50, 129, b}, {50, 130, 0}};
    // The accepted x run from 20 - 3 = 17 to 120 + 3 - 1 = 122 and the y from 30 - 8 = 22 to 129:
    // the right and bottom edges are exclusive and the bottom is not widened. A point of the graph
    // outside this range gives 0 in mode 1, while mode 0 found b at (5, 5).
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(WinFromPoint(a, InGraphOf(a, b, QPoint(c.x, c.y)), 1), c.expect);
    }
}

}  // namespace
