/*
 * Exercises the command bracket, the status bar texts, the mouse pointer and the progress counter
 * on the main form that the fixture provides. A command runs between StatCmdBegin and StatCmdEnd,
 * with gReady at 0 inside and -1 outside. Busy and help texts share panel 1, where the busy text
 * wins. The tests that call ProgrBegin also call ProgrEnd, because the counters and the timer are
 * global and would carry over into the next test.
 */
#include "frame/bracket.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <climits>

#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "frame/dialogs.h"
#include "frame_fixture.h"
#include "platform/eventloop.h"

TEST_F(FrameTest, BracketIsAFlagTheFirstEndCloses) {
    gStarted = 1;
    // The refresh counter is global, so the test compares with its value at the start. An
    // effective begin or end adds one refresh, and a redundant call adds none.
    const int32_t refreshes = gMnRefreshCount;
    StatCmdBegin();
    EXPECT_EQ(gReady, 0);
    EXPECT_FALSE(ProjIsIdle());
    EXPECT_FALSE(gMnLastIdle);
    StatCmdBegin();  // inside a running command: nothing
    EXPECT_EQ(gMnRefreshCount, refreshes + 1);
    // One end closes the bracket although begin was called twice: the state is a flag, not a
    // depth.
    StatCmdEnd();
    EXPECT_EQ(gReady, -1);
    EXPECT_TRUE(ProjIsIdle());
    EXPECT_TRUE(gMnLastIdle);
    StatCmdEnd();  // no bracket: nothing
    EXPECT_EQ(gMnRefreshCount, refreshes + 2);
}

TEST_F(FrameTest, BracketEndEndsTheBusyTextAndBeginClearsTheCounter) {
    StatPutCounter("17");
    StatCmdBegin();
    EXPECT_EQ(StatPanelText(4), "");
    StatBusyText("Reading sweep");
    // Texts in panel 1 get a leading blank, which is why the cleared panel reads as one blank and
    // not as an empty string. Panel 1 is element 0 of the form's array.
    EXPECT_EQ(StatPanelText(1), " Reading sweep");
    EXPECT_EQ(MouseGetPointer(), kPointerHourglass);
    EXPECT_EQ(gMfMain->Panel[0]->text().toStdString(), " Reading sweep");
    StatCmdEnd();
    EXPECT_EQ(gBusy, 0);
    EXPECT_EQ(StatPanelText(1), " ");
    EXPECT_EQ(MouseGetPointer(), kPointerDefault);
}

TEST_F(FrameTest, HelpTextNeverOverwritesABusyText) {
    gMfMain->show();
    gMfMain->activateWindow();
    // Window activation arrives through the event loop. Without this wait the help text could be
    // dropped because the form is not active yet.
    EvWaitFor([] { return gMfMain->isActiveWindow(); }, 2000);
    StatHelpLng(16464);
    EXPECT_EQ(StatPanelText(1), " Shows progression of long operations.");
    StatBusyLng(10100);
    // While busy, neither a new help text nor clearing the help touches the panel. Ending the busy
    // state leaves it blank and does not bring the help text back.
    StatHelpLng(16464);
    StatClearHelp();
    EXPECT_EQ(StatPanelText(1), " Waiting for interval timer.");
    StatBusyEnd();
    EXPECT_EQ(StatPanelText(1), " ");
}

TEST_F(FrameTest, HelpTextOnlyWhileTheProgramIsInTheForeground) {
    gMfMain->hide();
    StatHelpLng(16464);
    EXPECT_EQ(StatPanelText(1), " ");
}

TEST_F(FrameTest, CountdownShowsItsBusyTextOnce) {
    StatPutCountdown("00:05");
    EXPECT_EQ(StatPanelText(3), "00:05");
    EXPECT_EQ(StatPanelText(1), " Waiting for interval timer.");
    // The countdown enters the busy state by itself, so StatCountdownEnd has to leave it again as
    // well as empty panel 3.
    EXPECT_EQ(gBusy, -1);
    StatCountdownEnd();
    EXPECT_EQ(StatPanelText(3), "");
    EXPECT_EQ(gBusy, 0);
}

TEST_F(FrameTest, PointerGoesToTheTopMostDialog) {
    QDialog dlg;
    // DlgBegin makes this dialog the top-most one, so the wait cursor goes to it and the main form
    // keeps its own. DlgEnd takes it out again before the local object is destroyed.
    DlgBegin(&dlg, false);
    StatBusyText("x");
    EXPECT_EQ(dlg.cursor().shape(), Qt::WaitCursor);
    EXPECT_NE(gMfMain->cursor().shape(), Qt::WaitCursor);
    StatBusyEnd();
    EXPECT_EQ(dlg.cursor().shape(), Qt::ArrowCursor);
    DlgEnd(&dlg);
}

// ---- progress ---------------------------------------------------------------------------

TEST_F(FrameTest, ProgressWithoutUnitsShowsZeroAndStays) {
    ProgrBegin(0);
    EXPECT_EQ(ProgrShown(), 0);
    ProgrStep(5);
    EXPECT_EQ(ProgrShown(), 0);
    EXPECT_TRUE(gMfMain->TmProgress->isActive());
    EXPECT_EQ(gMfMain->TmProgress->interval(), 200);
    ProgrEnd();
    EXPECT_FALSE(gMfMain->TmProgress->isActive());
    EXPECT_EQ(ProgrGetActive(), 0);
}

TEST_F(FrameTest, ReEstimateKeepsThePercentAndSpreadsTheRest) {
    ProgrBegin(10);
    for (int i = 0; i < 5; ++i) ProgrStep(1);
    EXPECT_EQ(ProgrShown(), 50);
    // Five of ten units are done, which is 50 %. Five more make 15 expected, so the ten units left
    // share the other 50 % at 5 % each, and the next two steps show 55 and 60.
    ProgrAdjEstim(5);
    EXPECT_EQ(ProgrGetExpected(), 15);
    EXPECT_EQ(ProgrShown(), 50);
    ProgrStep(1);
    EXPECT_EQ(ProgrShown(), 55);
    ProgrStep(1);
    EXPECT_EQ(ProgrShown(), 60);
    ProgrEnd();
}

TEST_F(FrameTest, SetRemainingZeroEndsTheEstimateWhereItIs) {
    ProgrBegin(10);
    ProgrStep(4);
    ProgrSetRemaining(0);
    EXPECT_EQ(ProgrGetExpected(), 4);
    // Four of four would be 100 %, yet the result is 40: the percentage continues from where the
    // estimate was changed, so it is not a plain quotient of the two arguments.
    EXPECT_EQ(ProgrPercent(gProgrDone, ProgrGetExpected()), 40);
    ProgrStep(1);  // a unit beyond the estimate barely moves the bar
    EXPECT_EQ(ProgrShown(), 40);
    ProgrEnd();

    ProgrBegin(4);
    ProgrStep(4);
    ProgrSetRemaining(0);  // already complete: nothing changes
    EXPECT_EQ(ProgrGetExpected(), 4);
    EXPECT_EQ(ProgrShown(), 100);
    ProgrEnd();
}

TEST_F(FrameTest, StepsAreIgnoredWhileCountingIsSuspended) {
    ProgrBegin(10);
    // The call returns the previous state, here 1 for counting, so a caller can restore it later.
    EXPECT_EQ(ProgrSetActive(2), 1);
    ProgrStep(5);
    EXPECT_EQ(ProgrShown(), 0);
    gProgrDone = 3;  // a library routine counts into done directly
    // The tick takes over a directly written count even while steps are ignored: 3 of 10 shows 30.
    ProgrTick();
    EXPECT_EQ(ProgrShown(), 30);
    ProgrSetActive(1);
    ProgrEnd();
    ProgrStep(1);  // no progress: nothing
    EXPECT_EQ(ProgrGetActive(), 0);
}

TEST_F(FrameTest, PercentIsRoundedHalfToEvenAndLimited) {
    ProgrBegin(8);  // 12.5 % per unit
    // 12.5 goes down to 12 and 37.5 up to 38, the even neighbour in both cases. Too many units
    // stop at 100, and an estimate of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(ProgrPercent(1, 8), 12);
    EXPECT_EQ(ProgrPercent(3, 8), 38);
    EXPECT_EQ(ProgrPercent(20, 8), 100);
    EXPECT_EQ(ProgrPercent(1, 0), 0);
    ProgrEnd();
}

TEST_F(FrameTest, ReEstimateOverflowIsReportedAsProgramFailure) {
    // Adding 10 to this estimate exceeds the int range, which has to end in a message and not in a
    // wrapped, negative estimate.
    ProgrBegin(INT_MAX - 1);
    ProgrAdjEstim(10);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "MsgBox");
    EXPECT_EQ(seen[0].text, "Program Failure: ProgrAdjEstim( )\nError = 6\n -> Overflow");
    ProgrEnd();
}

TEST_F(FrameTest, DrawnTextIsWhiteLeftOfTheFillEdgeAndBlackBeyond) {
    QImage box(200, 30, QImage::Format_RGB32);
    ProgrDraw(box, 50);
    EXPECT_EQ(ProgrShown(), 50);
    const int fill = 100;
    const int charWidth = 30;  // wider than any glyph of the text
    int whiteLeft = 0, blackLeft = 0, whiteRight = 0, blackRight = 0;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x) {
            // The mask removes the top byte, so the comparisons below see the colour alone.
            const QRgb p = box.pixel(x, y) & 0xFFFFFF;
            if (x < fill) {
                whiteLeft += p == 0xFFFFFF;
                blackLeft += p == 0;
            } else {
                blackRight += p == 0;
                // White is counted from column 131 on, because a character that straddles the edge
                // at 100 may carry its white pixels a little beyond it.
                if (x > fill + charWidth) whiteRight += p == 0xFFFFFF;
            }
        }
    EXPECT_GT(whiteLeft, 0);
    EXPECT_EQ(blackLeft, 0);
    EXPECT_EQ(whiteRight, 0);
    EXPECT_GT(blackRight, 0);
    // The fill spans the left half only.
    EXPECT_NE(box.pixel(2, 2), box.pixel(197, 2));
}
