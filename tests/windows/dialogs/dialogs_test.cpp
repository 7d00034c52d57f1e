// The active-sweep, title and window selection dialogs answered through
// the dialog seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "../render/render_fixture.h"
#include "platform/cp1252.h"
#include "windows/dialogs/fmtitle.h"
#include "windows/dialogs/fmwinsel.h"
#include "windows/dialogs/fmwvact.h"
#include "windows/dialogs/titledlg.h"
#include "windows/markers/wvmarkers.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "windows/winsel.h"
#include "windows/wintitle.h"

using namespace rt;

namespace {

// The handler given to Answer acts on the dialog that the next opening call brings up, so each
// test queues it before that call and checks the lasting state once the call has returned.
class Dialogs : public RenderTest {
protected:
    // Opens one window from the simulator and adds a second sweep to it, so the two sweeps share a
    // window. The EXPECT does not stop the test, so a failed opening still hands its number back.
    int16_t TwoSweeps() {
        const int16_t win = NewWindow(Sim("13", "analyzer"));
        EXPECT_GT(win, 0);
        AddSweep(win, Sim("13", "analyzer"));
        return win;
    }
    // Nothing modified is left for the closing windows to ask about.
    void TearDown() override {
        // WinNext(0) gives the first window and a result of 0 ends the walk. This has to run
        // before the base TearDown.
        for (int16_t n = WinNext(0); n != 0; n = WinNext(n)) WinSetModified(false, n);
        RenderTest::TearDown();
    }
    // Processing the events here lets whatever the focus change sets off finish before the
    // caller's next check.
    static void Focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(Dialogs, ActiveSweepCancelPutsTheFirstBackAndTheCloseBoxKeepsTheChoice) {
    const int16_t win = TwoSweeps();
    WinActivate(win);
    // The sweeps of a window are chained through NextWv, so the second is reached from the first.
    const int16_t first = WvWinGetFirstWv(win), second = gWvSweepRecs[first].NextWv;
    // A known starting choice: Cancel has to come back to this one.
    WvSetActive(first);
    int shown = 0;
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmWvAct*>(d);
        // Each visible button counts as 1, so two sweeps must give 2, with the third button
        // hidden.
        shown = f->WvAct[0]->isVisible() + f->WvAct[1]->isVisible() + f->WvAct[2]->isVisible();
        EXPECT_TRUE(f->WvAct[0]->isChecked());
        f->WvAct[1]->click();
        EXPECT_EQ(WvWinGetActWv(win), second) << "at once";
        f->BtCancel->click();
    });
    EXPECT_EQ(FmWvActShow(win), 1);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(WvWinGetActWv(win), first);
    // Cancel has put the first sweep back, so finding the second active afterwards can only come
    // from this click. Closing the form without BtCancel must not undo it.
    Answer([&](QDialog* d) {
        static_cast<FmWvAct*>(d)->WvAct[1]->click();
        d->close();
    });
    FmWvActShow(win);
    EXPECT_EQ(WvWinGetActWv(win), second);
}

TEST_F(Dialogs, TitleShowsTheDefaultExpandedAndCloseChangesNothing) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    WinActivate(win);
    // Cleared first, so that a set flag at the end could only come from the dialog.
    WinSetModified(false, win);
    std::string shown;
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmTitle*>(d);
        shown = Cp1252FromQ(f->TbWin->text());
        f->BtClose->click();
    });
    TitleDlg();
    EXPECT_EQ(shown, WinBuildTitle(win));
    // Guards the check above: if the expansion equalled the raw template, a box showing the
    // template unexpanded would pass too.
    EXPECT_NE(shown, WinDefTitle());
    EXPECT_FALSE(WinIsModified(win));
}

TEST_F(Dialogs, TitleCancelKeepsADefaultTitleThatFollowsTheDate) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    WinActivate(win);
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmTitle*>(d);
        Focus(f->TbWin);
        f->TbWin->setText("Mine");
        Focus(f->TbGraph);  // leaving the box applies it
        EXPECT_EQ(gWinReg[win].TitleTemplate, "Mine");
        f->BtCancel->click();
    });
    TitleDlg();
    // Had Cancel written back the text shown in the box, the title would be fixed at its expansion
    // and no longer follow the date.
    EXPECT_EQ(gWinReg[win].TitleTemplate, WinDefTitle()) << "the template, not its expansion";
}

TEST_F(Dialogs, TitleNameTowardsCancelAppliesNothingTowardsCloseApplies) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    WinActivate(win);
    const int16_t wv = WvWinGetActWv(win);
    const std::string old = gWvSweepRecs[wv].Label;
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmTitle*>(d);
        Focus(f->TbGraph);
        f->TbGraph->setText("Renamed");
        Focus(f->BtCancel);
        EXPECT_EQ(gWvSweepRecs[wv].Label, old) << "towards Cancel";
        Focus(f->BtClose);  // Cancel left without a click: applied
        EXPECT_EQ(gWvSweepRecs[wv].Label, "Renamed");
        // The new name is already in the sweep record by now, so Cancel has to undo an applied
        // change, not just drop a pending one.
        f->BtCancel->click();
    });
    TitleDlg();
    EXPECT_EQ(gWvSweepRecs[wv].Label, old) << "Cancel restores the name";
}

TEST_F(Dialogs, WindowSelectionModes) {
    const int16_t a = NewWindow(Sim("13", "analyzer")), b = NewWindow(Sim("13", "analyzer")),
                  c = NewWindow(Sim("13", "analyzer"));
    // Slot 0 holds the count and the window numbers follow from slot 1. The dialog writes its
    // result into the same list, so it is filled anew before every opening.
    auto fill = [&](int16_t kind, int16_t pre) {
        gWinSelList[0] = 3;
        gWinSelList[1] = a, gWinSelList[2] = b, gWinSelList[3] = c;
        gWinSelKind = kind;
        gWinSelPreselect = pre;
    };
    // Mode 0, every modified window preselected.
    WinSetModified(true, a);
    WinSetModified(false, b);
    WinSetModified(true, c);
    fill(0, -1);
    bool okOff = false;
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmWinSel*>(d);
        EXPECT_TRUE(f->BtAll->isVisible());
        f->BtClear->click();
        // Noted between Clear and All, the only moment when nothing is selected.
        okOff = !f->BtOk->isEnabled();
        f->BtAll->click();
        // Row 1 is b, so of a, b, c the result keeps a and c: count 2, closed up without a gap.
        f->List()->item(1)->setSelected(false);
        f->BtOk->click();
    });
    EXPECT_EQ(FmWinSelShow(), 0);
    EXPECT_TRUE(okOff) << "OK with nothing selected";
    ASSERT_EQ(gWinSelList[0], 2);
    EXPECT_EQ(gWinSelList[1], a);
    EXPECT_EQ(gWinSelList[2], c);
    fill(0, -1);
    Answer([](QDialog* d) { static_cast<FmWinSel*>(d)->BtOk->click(); });
    FmWinSelShow();
    EXPECT_EQ(gWinSelList[0], 2) << "exactly the modified windows";
    // Mode 3: one target, a shorter form without All and Clear.
    fill(3, b);
    int heightSingle = 0;
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmWinSel*>(d);
        EXPECT_FALSE(f->BtAll->isVisible());
        EXPECT_FALSE(f->BtClear->isVisible());
        EXPECT_TRUE(f->LxWin[1]->isVisible());
        EXPECT_FALSE(f->LxWin[0]->isVisible());
        heightSingle = f->height();
        f->BtOk->click();
    });
    FmWinSelShow();
    ASSERT_EQ(gWinSelList[0], 1);
    EXPECT_EQ(gWinSelList[1], b);
    // Opened for its height and for Cancel, which returns 1 and leaves a count of 0 although b was
    // preselected.
    fill(0, b);
    int heightMulti = 0;
    Answer([&](QDialog* d) {
        heightMulti = d->height();
        static_cast<FmWinSel*>(d)->BtCancel->click();
    });
    EXPECT_EQ(FmWinSelShow(), 1);
    EXPECT_EQ(gWinSelList[0], 0);
    EXPECT_LT(heightSingle, heightMulti);
    // Mode 2: Insert confirms, Shift+Insert does nothing.
    fill(2, c);
    Answer([](QDialog* d) {
        auto* f = static_cast<FmWinSel*>(d);
        QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
        // sendEvent delivers the key before it returns, so the next line already sees whether the
        // form stayed open.
        QApplication::sendEvent(f->List(), &shifted);
        EXPECT_TRUE(f->isVisible());
        QKeyEvent ins(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(f->List(), &ins);
    });
    EXPECT_EQ(FmWinSelShow(), 0);
    ASSERT_EQ(gWinSelList[0], 1);
    EXPECT_EQ(gWinSelList[1], c);
}
