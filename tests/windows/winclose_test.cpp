// Closing measurement windows: the save prompt, Close All with its to-all
// answers, a close that is refused, overwriting the oldest window, and the
// Close item of the system menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>

#include "frame/dialogs.h"
#include "frame/msg.h"
#include "win_fixture.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/render/wvsweep.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "windows/winviewcmds.h"

namespace {

// Answer code handed to Press like kMsgNo. It answers the question on screen with no and settles
// the later save questions of the same series.
constexpr int kNoToAll = 17;

// Shared by the tests that close windows. Each modified window holds one sweep, since a window
// without sweeps is closed without a question even when it is marked.
class Closing : public WinTest {
protected:
    int16_t OpenModified() {
        const int16_t win = OpenTrace(Settings(1), Curve());
        WinSetModified(true, win);
        return win;
    }
    std::vector<int> Styles() {
        std::vector<int> s;
        for (const SeenDialog& d : seen) s.push_back(d.style);
        return s;
    }
};

TEST_F(Closing, NoToAllOnTheFirstClosesAllThree) {
    OpenModified();
    OpenModified();
    const int16_t last = OpenModified();
    WinActivate(last);
    // Only one answer is queued for three modified windows: the second and third must close
    // without asking.
    Press(kNoToAll);
    EXPECT_TRUE(WinCloseAll());
    EXPECT_EQ(WinCount(0), 0);
    ASSERT_EQ(seen.size(), 1u);
    // With several modified windows the question offers the to-all answer; a single one gets the
    // Yes/No/Cancel style.
    EXPECT_EQ(seen[0].style, kMsgStyleNoAll);
    // rfind with position 0 matches only at the start, so this checks how the text begins and
    // ignores what follows.
    EXPECT_EQ(seen[0].text.rfind("Do you want to save the changes", 0), 0u);
    // The to-all answer must end with the command, or the next Close All would drop changes
    // unasked.
    EXPECT_FALSE(gMsgNoAll);
}

TEST_F(Closing, CancelOnTheSecondKeepsTheSecondAndTheThird) {
    const int16_t a = OpenModified();
    const int16_t b = OpenModified();
    const int16_t c = OpenModified();
    // The walk begins at the active window, so the first answer falls to a and the second to b.
    WinActivate(a);
    Press(kMsgNo);
    Press(kMsgCancel);
    // The No has already closed the first window when Cancel ends the walk; it is not brought
    // back. The third window is never asked for, hence two dialogs.
    EXPECT_FALSE(WinCloseAll());
    EXPECT_FALSE(WinInUse(a));
    EXPECT_TRUE(WinInUse(b));
    EXPECT_TRUE(WinInUse(c));
    EXPECT_EQ(WvCount(b), 1);
    EXPECT_TRUE(WinIsModified(b));
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Closing, OneWindowGetsYesNoCancelAlsoFromCloseAll) {
    struct Case {
        int answer;
        // saves is what the replaced Save As returns. Yes closes the window only if that save
        // succeeds, so Yes appears twice; No and Cancel do not reach it.
        bool saves, closed;
    } const cases[] = {{kMsgYes, false, false}, {kMsgYes, true, true}, {kMsgNo, false, true},
                       {kMsgCancel, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer << " saves " << c.saves);
        const int16_t win = OpenModified();
        gSaveAsSaves = c.saves;
        seen.clear();
        Press(c.answer);
        EXPECT_EQ(WinCloseAll(), c.closed);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].style, kMsgStyleYesNoCancel);
        EXPECT_EQ(WinInUse(win), !c.closed);
        // A window left open would be a second modified one in the next round and change the style
        // of its question, so it is unmarked and closed here.
        if (!c.closed) {
            EXPECT_EQ(WvCount(win), 1);
            WinSetModified(false, win);
            WinClose(win);
        }
    }
}

TEST_F(Closing, CloseAllWalksEveryWindowAlsoWithoutAnActiveOne) {
    // A message box or another program took the activation: the active
    // number is 0, and every modified window must still be asked for.
    const int16_t a = OpenModified();
    const int16_t b = OpenModified();
    const int16_t c = OpenTrace(Settings(1), Curve());  // not modified: no question
    WinDeactivate();
    ASSERT_EQ(WinGetActive(), 0);
    // Two answers for three windows: the unmodified one must not use any up.
    Press(kMsgNo);
    Press(kMsgNo);
    EXPECT_TRUE(WinCloseAll());
    EXPECT_EQ(seen.size(), 2u);
    for (int16_t w : {a, b, c}) EXPECT_FALSE(WinInUse(w));
}

TEST_F(Closing, ACloseThatDoesNotHappenEndsCloseAllWithFalse) {
    const int16_t a = OpenTrace(Settings(1), Curve());
    OpenTrace(Settings(1), Curve());
    // With a dialog open the window refuses to unload.
    QDialog open;
    // Makes the program believe a dialog is open without running one. The stack points at a local
    // object, so the depth is reset before the test ends, which also lets TearDown close the
    // windows.
    gDlgStack[0] = &open;
    gDlgDepth = 1;
    EXPECT_FALSE(WinCloseAll());
    DlgResetDepth();
    EXPECT_EQ(WinCount(0), 2);
    // Refusing must leave the window whole: still registered, with its form and its sweep.
    EXPECT_TRUE(WinInUse(a));
    EXPECT_NE(WvWinForm(a), nullptr);
    EXPECT_EQ(WvCount(a), 1);
}

TEST_F(Closing, EmptyOrUnmodifiedWindowsCloseWithoutAQuestion) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    // A result of true means the window may close; an unmodified one gets it at once.
    EXPECT_TRUE(WinQuerySave(win, true));
    WinSetModified(true, win);
    WvDelete(WvWinGetActWv(win), false);  // rescaling an empty window clears the mark
    // Marked again so that the missing sweep, and not a missing mark, is what makes the next query
    // silent.
    WinSetModified(true, win);
    EXPECT_TRUE(WinQuerySave(win, true));
    EXPECT_TRUE(seen.empty());
}

TEST_F(Closing, WindowCloseAsksForTheActiveWindowOnly) {
    const int16_t a = OpenModified();
    const int16_t b = OpenModified();
    WinActivate(a);
    Press(kMsgNo);
    WinCmdClose();
    ASSERT_EQ(seen.size(), 1u);
    // Two windows are modified, but only one is being closed, so the question has no to-all
    // answer.
    EXPECT_EQ(seen[0].style, kMsgStyleYesNoCancel);
    EXPECT_FALSE(WinInUse(a));
    EXPECT_TRUE(WinInUse(b));
    EXPECT_EQ(WinGetActive(), b);
}

// Fills the window pool completely, so that the next new window has to replace an existing one.
// That raises up to two questions: whether to overwrite the oldest window and, if it is modified
// and holds a sweep, whether to save it.
class Overwrite : public Closing {
protected:
    // Window 1 holds a modified sweep and is the oldest of 100.
    void SetUp() override {
        Closing::SetUp();
        oldest = OpenModified();
        // Starts at 1 because the modified window above already takes one place in the pool.
        for (int i = 1; i < kWinPoolMax; ++i) {
            WinPlaceRec place;
            bool reuse = false;
            WinAlloc(kWinTrace, 0, 0, reuse, 0, place);
        }
        // Creation values rise with the number, 1001 for window 1 and 1002 for window 2, so the
        // order of replacement is fixed and does not depend on the clock.
        for (int16_t n = 1; n <= kWinPoolMax; ++n) gWinReg[n].Created = 1000 + n;
        MsgAskOnceReset();
        seen.clear();
    }
    int16_t NewWindow() {
        WinPlaceRec place;
        WinDefPlace(place, kWinTrace);
        bool reuse = false;
        return WvWinGet(0, 1, 0, place, reuse, 0, 1);
    }
    int16_t oldest = 0;
};

TEST_F(Overwrite, CancelKeepsTheOldestWindowAndItsSweep) {
    Press(kMsgYes);     // overwrite the oldest window?
    Press(kMsgCancel);  // save its changes?
    // 0 tells the caller that no window was given.
    EXPECT_EQ(NewWindow(), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].style, kMsgStyleNoAll);
    EXPECT_EQ(WvCount(oldest), 1);
    EXPECT_TRUE(WinIsModified(oldest));
}

TEST_F(Overwrite, YesWithACancelledSaveAsGivesNoWindow) {
    Press(kMsgYes);
    Press(kMsgYes);
    EXPECT_EQ(NewWindow(), 0);
    EXPECT_EQ(WvCount(oldest), 1);
    gSaveAsSaves = true;
    // The Yes to overwriting is remembered for the series. Without this reset the second try would
    // not ask it again and the queued answers would meet the wrong questions.
    MsgAskOnceReset();
    Press(kMsgYes);
    Press(kMsgYes);
    EXPECT_EQ(NewWindow(), oldest);
    // One entry only: the cancelled save of the first try recorded nothing.
    EXPECT_EQ(gSavedWins, std::vector<int16_t>{oldest});
}

TEST_F(Overwrite, NoToAllCoversTheRestOfTheSeries) {
    const int16_t second = 2;  // the next oldest once the first is replaced
    // The pool's filler windows are empty, so this one needs both the mark and a sweep before it
    // would raise a save question.
    gWinReg[second].Modified = -1;
    ASSERT_NE(WvAlloc(second), 0);
    Press(kMsgYes);
    Press(kNoToAll);
    EXPECT_EQ(NewWindow(), oldest);
    EXPECT_EQ(seen.size(), 2u);
    // The next window of the series overwrites the next modified one
    // without another question.
    seen.clear();
    EXPECT_EQ(NewWindow(), second);
    EXPECT_TRUE(seen.empty());
    // A new series asks again.
    MsgAskOnceReset();
    // Moves window 2 to the end of the line, which leaves window 3, at 1003, as the next to be
    // replaced.
    gWinReg[second].Created = 99999;
    gWinReg[3].Modified = -1;
    WvAlloc(3);
    Press(kMsgYes);
    Press(kMsgCancel);
    EXPECT_EQ(NewWindow(), 0);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Closing, WhileACommandRunsTheCloseBoxDoesNothing) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    QMdiSubWindow* sub = MdiChildOf(WvWinForm(win));
    ASSERT_NE(sub, nullptr);
    QAction* close = MdiChildCloseItem(WvWinForm(win));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(sub->systemMenu()->actions().contains(close));
    const QString text = close->text();

    // Window number 0 switches the close item of the windows in general, while a real number, as
    // further down, switches just that one.
    WinEnableClose(0, false);
    EXPECT_FALSE(close->isEnabled());
    EXPECT_EQ(close->text(), text);
    // Qt returns false when the close event was ignored, so this covers closing by any route
    // through the subwindow, not just by the menu item.
    EXPECT_FALSE(sub->close());
    EXPECT_TRUE(WinInUse(win));

    WinEnableClose(win, true);
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(sub->close());
    EXPECT_FALSE(WinInUse(win));
}

TEST_F(Closing, TheProgramsOwnCloseGoesThroughADisabledCloseItem) {
    const int16_t win = OpenTrace(Settings(1), Curve());
    WinEnableClose(0, false);
    // The disabled item stops the operator's close only; WinClose called from code still has to
    // work while a command runs.
    WinClose(win);
    EXPECT_FALSE(WinInUse(win));
}

}  // namespace
