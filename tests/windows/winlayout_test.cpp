// Keeping windows laid out: the re-layout deferred while the left button
// holds a border, arranging, Default Size and window states.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTest>

#include "app/menus.h"
#include "app/mfmain.h"
#include "frame/dialogs.h"
#include "frame/proj.h"
#include "frame/settings.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "win_fixture.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/winviewcmds.h"

namespace {

// Stands in for the mouse button. The hook is a plain function pointer and cannot carry state, so
// the value lives at file level and SetUp clears it for each test.
bool gButtonDown = false;
bool ButtonDown() { return gButtonDown; }

// Drives the deferred re-layout by hand: the tests set the button, call Tick for each housekeeping
// tick and count re-layouts through the menu refresh counter.
class Layout : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        gButtonDown = false;
        gWinLeftButtonDown = ButtonDown;
        win = OpenTrace(Settings(1), Curve());
    }
    void TearDown() override {
        // The real button query is back before the base class closes the windows.
        gWinLeftButtonDown = saved;
        WinTest::TearDown();
    }
    // Re-layouts end with a menu refresh; nothing else in a tick refreshes.
    int Layouts() { return gMnRefreshCount - refreshes; }
    // Takes the present count as zero. Opening a window refreshes the menus too, so this is called
    // again after any such step.
    void StartCounting() { refreshes = gMnRefreshCount; }
    // One housekeeping tick; dragging: the border moved meanwhile.
    void Tick(bool dragging) {
        // The resize is reported first and the tick handled after it, so a tick sees the movement
        // that came just before.
        if (dragging) WinFormResized(win);
        WinDeferredResize();
    }
    QMdiSubWindow* Sub(int16_t n) { return MdiChildOf(WvWinForm(n)); }

    int16_t win = 0;
    int refreshes = 0;
    // Taken when the fixture is constructed, before SetUp installs the replacement.
    bool (*saved)() = gWinLeftButtonDown;
};

TEST_F(Layout, ThreeSecondsOfDraggingReLayOutEvery25TicksAndOnceMoreAfterTheRelease) {
    gButtonDown = true;
    StartCounting();
    std::vector<int> at;
    // The test's name puts 60 ticks at three seconds, so 20 ticks make one. While the button is
    // held a re-layout is due at every 25th tick, here 25 and 50, and the last ten ticks leave one
    // pending.
    for (int t = 1; t <= 60; ++t) {
        const int before = Layouts();
        Tick(true);
        if (Layouts() != before) at.push_back(t);
    }
    EXPECT_EQ(at, (std::vector<int>{25, 50}));
    gButtonDown = false;
    // The release delivers the pending re-layout, the third in all. The tick after it must add
    // nothing, since nothing is waiting any more.
    Tick(false);
    EXPECT_EQ(Layouts(), 3);
    Tick(false);
    EXPECT_EQ(Layouts(), 3);
}

TEST_F(Layout, AReleaseAfterHalfASecondReLaysOutAtTheNextTick) {
    gButtonDown = true;
    StartCounting();
    // Ten ticks stay below the 25 that would force a re-layout during the drag, so the request is
    // only noted.
    for (int t = 1; t <= 10; ++t) Tick(true);
    EXPECT_EQ(Layouts(), 0);
    EXPECT_TRUE(gWinReg[win].ResizePending);
    gButtonDown = false;
    Tick(false);
    EXPECT_EQ(Layouts(), 1);
    // The mark of the window and the global one must both go, or later ticks would lay out again.
    EXPECT_FALSE(gWinReg[win].ResizePending);
    EXPECT_FALSE(gWinResizePending);
}

TEST_F(Layout, AWindowNeverDrawnOrAnArrangeIsLaidOutAtOnce) {
    gButtonDown = true;
    // A window not drawn yet has no picture to keep showing, so the held button must not defer its
    // first layout.
    gWinReg[win].Drawn = 0;
    StartCounting();
    WinFormResized(win);
    EXPECT_EQ(Layouts(), 1);
    gWinReg[win].Drawn = -1;
    const int16_t other = OpenTrace(Settings(1), Curve());
    StartCounting();
    WinArrange(1);
    // Both windows are laid out although the button still counts as held. The check is a minimum
    // because one window may be resized more than once on the way.
    EXPECT_GE(Layouts(), 2);
    EXPECT_FALSE(gWinResizePending);
    EXPECT_FALSE(gWinReg[other].ResizePending);
    // Back at its idle value, which shows that the arrangement has finished.
    EXPECT_EQ(gWinArrangeCode, -1);
}

TEST_F(Layout, ARunningReLayoutIgnoresItsOwnResizes) {
    // Poses as a re-layout in progress. The button is up here, so it is this mark, and not the
    // deferral, that has to hold both calls back.
    gWinReg[win].Resizing = -1;
    StartCounting();
    WinFormResized(win);
    WinResize(win);
    EXPECT_EQ(Layouts(), 0);
}

TEST_F(Layout, CascadeGivesEveryWindowItsDesignGraphSizeAgain) {
    const int16_t other = OpenTrace(Settings(1), Curve());
    // Two different sizes, so that equal results afterwards can only come from the cascade.
    Sub(win)->resize(300, 200);
    Sub(other)->resize(500, 250);
    DoEvents();
    ASSERT_FALSE(WinIsDefSize(win));
    WinCmdArrange(0);
    for (int16_t n : {win, other}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(WinIsDefSize(n));
        EXPECT_EQ(WvWinForm(n)->PbGraph->size(), QSize(792, 560));
    }
    EXPECT_NE(Sub(win)->pos(), Sub(other)->pos());
}

TEST_F(Layout, AfterACascadeEveryCaptionShowsAndTheActiveWindowIsOnTop) {
    std::vector<int16_t> wins{win};
    for (int i = 0; i < 4; ++i) wins.push_back(OpenTrace(Settings(1), Curve()));
    // The operator clicks the second window's caption, then picks Window >
    // Cascade.
    QMdiSubWindow* second = Sub(wins[1]);
    // Aims at half the height of the title bar, taken from the style, so the click lands on the
    // caption whatever theme is in use.
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier,
                      QPoint(20, second->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, second) / 2));
    DoEvents();
    ASSERT_EQ(gMfMain->MdiClient->activeSubWindow(), Sub(wins[1]));
    // The menus of the started program.
    MnInit();
    // Set before the refresh, which decides whether the menu items are enabled; the checks below
    // need them enabled as in a running program.
    gStarted = 1;
    MnRefresh();
    QAction* cascade = MnAction(kMnWindowCascade);
    ASSERT_TRUE(cascade && cascade->isEnabled());
    ASSERT_TRUE(MnAction(kMnWindow)->isEnabled());
    cascade->trigger();
    DoEvents();
    QMdiArea* area = gMfMain->MdiClient;
    EXPECT_EQ(area->activeSubWindow(), Sub(wins[1]));
    // Qt lists this order from the bottom up, so the last entry is the window on top.
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 5);
    EXPECT_EQ(stack.back(), Sub(wins[1])) << "the active window stays on top";
    for (qsizetype i = 0; i < stack.size(); ++i) {
        QMdiSubWindow* below = stack[i];
        SCOPED_TRACE(below->windowTitle().toStdString());
        const int bar = below->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, below);
        const QRect caption(below->pos(), QSize(below->width(), bar));
        EXPECT_TRUE(area->viewport()->rect().contains(caption));
        // Only windows higher in the stack can cover a caption, so the comparison starts one above
        // the window under test.
        for (qsizetype j = i + 1; j < stack.size(); ++j)
            EXPECT_FALSE(stack[j]->geometry().intersects(caption)) << "covered by " << stack[j]->windowTitle().toStdString();
    }
}

TEST_F(Layout, TilingStacksOrLinesUpTheWindows) {
    const int16_t other = OpenTrace(Settings(1), Curve());
    const QSize room = gMfMain->MdiClient->viewport()->size();
    WinArrange(1);
    // Arrangement 1 puts two windows one above the other, and 2 puts them side by side. The first
    // window opened gets the top or left place.
    EXPECT_EQ(Sub(win)->geometry(), QRect(0, 0, room.width(), room.height() / 2));
    EXPECT_EQ(Sub(other)->geometry().top(), room.height() / 2);
    WinArrange(2);
    EXPECT_EQ(Sub(win)->geometry(), QRect(0, 0, room.width() / 2, room.height()));
    EXPECT_EQ(Sub(other)->geometry().left(), room.width() / 2);
    // Four windows: two columns of two.
    OpenTrace(Settings(1), Curve());
    // The fourth window takes the lower right cell. It gets what is left after halving: a room 801
    // wide splits into 400 and 401, so no strip stays uncovered.
    const int16_t fourth = OpenTrace(Settings(1), Curve());
    WinArrange(1);
    EXPECT_EQ(Sub(fourth)->geometry(),
              QRect(room.width() / 2, room.height() / 2, room.width() - room.width() / 2, room.height() - room.height() / 2));
    // Auto Tile tiles whenever more than one window is open.
    gAutoTile = true;
    // Made far too small first, so that the size checked below must come from the automatic
    // tiling.
    Sub(win)->resize(100, 100);
    WinAutotile();
    EXPECT_EQ(Sub(win)->size(), QSize(room.width() / 2, room.height() / 2));
    // A global setting that would go on tiling the windows of later tests if it stayed on.
    gAutoTile = false;
}

TEST_F(Layout, DefaultSizeRestoresAMaximizedWindow) {
    // State 2 maximizes and state 1, used further down, minimizes.
    WinSetState(2, win, 0);
    DoEvents();
    ASSERT_TRUE(WinIsMaximized(win));
    EXPECT_FALSE(WinIsDefSize(win));
    // The resizing mark must be clear once the new state has settled; while it is set, further
    // resizes of the window are ignored.
    EXPECT_FALSE(WinGetResizing(win));
    WinActivate(win);
    WinCmdDefSize();
    EXPECT_FALSE(WinIsMaximized(win));
    EXPECT_TRUE(WinIsDefSize(win));
    // Minimized windows: their icons line up at the bottom.
    const int16_t other = OpenTrace(Settings(1), Curve());
    WinSetState(1, win, 0);
    WinSetState(1, other, 0);
    DoEvents();
    EXPECT_TRUE(WinAnyMinimized());
    EXPECT_FALSE(WinAnyNotMinimized());
    WinArrange(3);
    const int bottom = gMfMain->MdiClient->viewport()->height();
    // QRect::bottom() is the last row inside the rectangle, so one is added to compare it with the
    // height of the area.
    EXPECT_EQ(Sub(win)->geometry().bottom() + 1, bottom);
    EXPECT_EQ(Sub(win)->x(), 0);
    // The second icon begins where the first one ends, in the order in which the windows were
    // opened.
    EXPECT_EQ(Sub(other)->x(), Sub(win)->width());
}

}  // namespace
