/*
 * Checks the toolbar tooltips at two levels. The first test drives the pure step function TipStep
 * with scripted ids and compares the ticks at which it shows and hides. The TipTest cases start
 * the whole program, replace the cursor hook gTipCursorPos with one that returns gPointer, and
 * call TipTick by hand, so the pointer position and the number of ticks are under the test's
 * control. The hook and the connection flag are globals, so they are put back when a test is done
 * with them.
 */
#include "app/tooltips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "app/mfmain.h"
#include "app/startup.h"
#include "app/menus.h"
#include "frame/bracket.h"
#include "frame_fixture.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/sim_fixture.h"
#include "orvgen.h"
#include "platform/eventloop.h"

namespace {

// Ticks with the tooltip id under the pointer; returns the ticks (1-based)
// at which a tooltip was shown, and hidden.
struct Trace {
    std::vector<int> shown, hidden;
};
Trace RunTicks(TipState& st, const std::vector<int32_t>& ids) {
    Trace t;
    for (size_t i = 0; i < ids.size(); ++i) {
        const TipStepResult r = TipStep(st, ids[i]);
        // Show and hide are recorded independently because one tick can do both: on a direct move
        // from one button to the next, the old tooltip goes and the new one comes in the same
        // step.
        if (r.show) t.shown.push_back(static_cast<int>(i + 1));
        if (r.hide) t.hidden.push_back(static_cast<int>(i + 1));
    }
    return t;
}

// Expands runs of (id, count) into one id per tick, where 0 means no button: {16550, 5}, {0, 1}
// becomes five ticks on 16550 followed by one on nothing.
std::vector<int32_t> Ticks(std::initializer_list<std::pair<int32_t, int>> runs) {
    std::vector<int32_t> v;
    for (auto [id, n] : runs) v.insert(v.end(), n, id);
    return v;
}

TEST(TipStep, DelayGraceAndDirectMoves) {
    struct Case {
        const char* what;
        std::vector<int32_t> ids;
        std::vector<int> shown, hidden;
    };
    // Expected ticks count from the start of the whole sequence. In the grace case the tooltip
    // shows at 10, the first 0 hides it at 11, the zeros last to 18, and 16552 shows at 19. With
    // ten zeros they last to 20, so the full delay of ten ends at 30.
    const Case cases[] = {
        {"resting shows on the 10th tick", Ticks({{16550, 12}}), {10}, {}},
        {"leaving before it appeared resets the delay", Ticks({{16550, 5}, {0, 1}, {16552, 10}}), {16}, {}},
        {"another button before it appeared keeps the delay", Ticks({{16550, 5}, {16552, 5}}), {10}, {}},
        {"direct move from a shown tooltip: at once", Ticks({{16550, 10}, {16552, 1}}), {10, 11}, {11}},
        {"within the grace period: next tick", Ticks({{16550, 10}, {0, 8}, {16552, 1}}), {10, 19}, {11}},
        {"after the grace period: the full delay", Ticks({{16550, 10}, {0, 10}, {16552, 10}}), {10, 30}, {11}},
    };
    for (const Case& c : cases) {
        TipState st;
        const Trace t = RunTicks(st, c.ids);
        EXPECT_EQ(t.shown, c.shown) << c.what;
        EXPECT_EQ(t.hidden, c.hidden) << c.what;
    }
}

class TipTest : public FrameTest {
protected:
    // The two answers are queued for the dialogs of the start, and so must come before ProjStart.
    // Clearing gTip afterwards makes the tick counts of each test begin from a fresh state.
    void Start() {
        Answer(DefaultAnswer);
        Answer([](QDialog* d) { d->close(); });
        ASSERT_TRUE(ProjStart());
        gTip = {};
    }
    void TearDown() override {
        TipUnload();
        gTipCursorPos = saved;
        FrameTest::TearDown();
    }
    // Initialized when the fixture is constructed, before a test body can replace the hook, so
    // TearDown restores the real one.
    QPoint (*saved)() = gTipCursorPos;
};

// At namespace scope because the hook is a plain function pointer: only a lambda without captures
// converts to it, so the position can't be captured.
QPoint gPointer;

TEST_F(TipTest, TextIdsAndTheDisabledNote) {
    Start();
    EXPECT_EQ(TipTextId(1), 16604);
    // The text of button 1 depends on the connection, so the same index must give two ids. Indexes
    // 0 and 27 lie outside the buttons and give 0.
    gInstrConnected = true;
    EXPECT_EQ(TipTextId(1), 16605);
    gInstrConnected = false;
    EXPECT_EQ(TipTextId(21), 16626);
    EXPECT_EQ(TipTextId(26), 16622);
    EXPECT_EQ(TipTextId(0), 0);
    EXPECT_EQ(TipTextId(27), 0);

    TipShow(19, QPoint(100, 100), TipTextId(19));  // disabled while not connected
    ASSERT_NE(TipWindow(), nullptr);
    EXPECT_EQ(TipWindow()->LbTip->text(), "Display Sweep (Disabled)");
    // The window stands 2 pixels left of and 18 below the given point: (100, 100) becomes (98,
    // 118).
    EXPECT_EQ(TipWindow()->geometry().topLeft(), QPoint(98, 118));
    EXPECT_EQ(TipWindow()->width(), TipWindow()->LbTip->width() + 5);
    TipShow(2, QPoint(100, 100), TipTextId(2));
    EXPECT_EQ(TipWindow()->LbTip->text(), "Open File");

    // Near the right edge the tooltip ends 4 pixels before it.
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    TipShow(2, QPoint(screenWidth - 3, 100), TipTextId(2));
    // QRect::right() is left + width - 1, so 1 is added to get the edge just past the window.
    EXPECT_EQ(TipWindow()->geometry().right() + 1, screenWidth - 4);
}

TEST_F(TipTest, TickFindsTheButtonUnderThePointer) {
    Start();
    gMfMain->activateWindow();
    QApplication::setActiveWindow(gMfMain);
    DoEvents();
    gPointer = gMfMain->Cm[2]->mapToGlobal(QPoint(3, 3));
    gTipCursorPos = [] { return gPointer; };
    for (int i = 0; i < 9; ++i) TipTick();
    // Nine ticks are one short of the delay. The window may not have been created yet, or may
    // exist hidden, and both count as not shown.
    EXPECT_TRUE(TipWindow() == nullptr || TipWindow()->isHidden());
    TipTick();
    ASSERT_NE(TipWindow(), nullptr);
    EXPECT_TRUE(TipWindow()->isVisible());
    EXPECT_EQ(TipWindow()->LbTip->text(), "Open File");
    EXPECT_EQ(gMfMain->TmTips->interval(), 50);
    // An open menu of the menu bar hides it at the next tick.
    gMfMain->menuBar()->setActiveAction(gMfMain->MnFile->menuAction());
    DoEvents();
    TipTick();
    EXPECT_TRUE(TipWindow()->isHidden());
    gMfMain->MnFile->hide();
    gMfMain->menuBar()->setActiveAction(nullptr);
    DoEvents();
    // Thirty ticks are well beyond the delay of ten, so the tooltip is back whatever the menu left
    // in the state.
    for (int i = 0; i < 30; ++i) TipTick();
    ASSERT_TRUE(TipWindow()->isVisible());
    // Off the buttons: hidden at the next tick.
    gPointer = gMfMain->MdiClient->mapToGlobal(QPoint(200, 200));
    TipTick();
    EXPECT_TRUE(TipWindow()->isHidden());
    EXPECT_EQ(gTip.shownId, 0);
}

// The pointer rests on Display Sweep of a program connected to the
// instrument; a command runs (the toolbar is disabled while it lasts) and
// ends, as a transfer started from the keyboard does. The tooltip says what
// the button is now at the next tick, without the pointer moving.
TEST_F(TipTest, TheShownTooltipFollowsItsButtonsState) {
    SimProcess sim;
    ASSERT_TRUE(sim.Start()) << "pvxsim did not start beside the test";
    // The variable has to be in place before InstrConnect opens port 1, which is how the
    // connection reaches the simulator.
    setenv("ORVISTA_COM1", sim.link.c_str(), 1);
    Start();
    ASSERT_EQ(InstrConnect(1, 19200), 0);
    MnRefresh();
    gMfMain->activateWindow();
    QApplication::setActiveWindow(gMfMain);
    DoEvents();
    QPushButton* sweep = gMfMain->Cm[19];
    // Checked first because the later steps mean something only if the button starts enabled and
    // its tooltip has no disabled note.
    ASSERT_TRUE(sweep->isEnabled());
    gPointer = sweep->mapToGlobal(QPoint(3, 3));
    gTipCursorPos = [] { return gPointer; };
    for (int i = 0; i < 10; ++i) TipTick();
    ASSERT_NE(TipWindow(), nullptr);
    ASSERT_TRUE(TipWindow()->isVisible());
    EXPECT_EQ(TipWindow()->LbTip->text(), "Display Sweep");

    struct Step {
        const char* what;
        void (*change)();
        bool enabled;
        const char* tip;
    };
    const Step steps[] = {
        {"a command runs", StatCmdBegin, false, "Display Sweep (Disabled)"},
        {"it has ended", StatCmdEnd, true, "Display Sweep"},
    };
    // The steps build on each other: the second ends the command that the first began. One TipTick
    // per step is enough, since the text must change without a new delay.
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        DoEvents();
        ASSERT_EQ(sweep->isEnabled(), st.enabled);
        TipTick();
        ASSERT_NE(TipWindow(), nullptr);
        EXPECT_TRUE(TipWindow()->isVisible());
        EXPECT_EQ(TipWindow()->LbTip->text().toStdString(), st.tip);
    }
    // The link is closed before the simulator at its other end stops, and the flag is reset so
    // that later tests in this process start disconnected.
    InstrDisconnect(false);
    if (gComPort.IsOpen == -1) GenComClose(&gComPort);
    gInstrConnected = false;
    sim.Stop();
    unsetenv("ORVISTA_COM1");
}

}  // namespace
