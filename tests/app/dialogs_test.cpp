/*
 * Drives dialogs and form helpers on real Qt widgets and checks their results, nesting depth, busy
 * state and geometry. A test queues the user's actions with Answer and then calls DlgShow, during
 * which the fixture's responder runs the next queued action on the dialog being shown. What an
 * action sees while the dialog is open goes into locals that are checked after DlgShow returns.
 * The tests share globals such as gDlgDepth, gDlgResult and gBusy with the dialog code, so the
 * fixture puts depth and busy state back before each test.
 */
#include "frame/dialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <memory>
#include <vector>

#include "app/mfmain.h"
#include "app/startup.h"
#include "frame/bracket.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "frame_fixture.h"

namespace {
// A form that ends with the result its answer gives.
class TestForm : public QDialog, public DlgLoadHandler {
public:
    // Read once per load and handed to DlgBegin, so it has to be set before the form is shown.
    bool noClose = false;
    // Counts FormLoad calls; a form that is refused before loading keeps 0.
    int loads = 0;
    void FormLoad() override {
        ++loads;
        DlgBegin(this, noClose);
    }
};
}  // namespace

TEST_F(FrameTest, ResultIsPresetWhenClosedFromTheTitleBar) {
    TestForm f;
    Answer([](QDialog* d) { d->close(); });
    // The action only closes the window and sets no result, so the caller gets the preset one.
    EXPECT_EQ(DlgShow(&f), kDlgResultPreset);
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(gDlgDepth, 0);
}

TEST_F(FrameTest, ButtonResultReachesTheCallerAndAnOuterResultSurvives) {
    TestForm outer, inner;
    int16_t innerResult = -1, pendingAfterInner = -1;
    Answer([&](QDialog* d) {
        gDlgResult = 42;  // outer dialog set its result, then opens another
        EXPECT_EQ(gDlgDepth, 1);
        EXPECT_FALSE(ProjIsIdle());
        // The running answer was taken off the queue before it was called, so this nested dialog
        // gets the second queued answer, which unloads it with 7.
        innerResult = DlgShowModal(&inner);
        // Read right after the inner dialog ends: its 7 must go to its own caller only and leave
        // the outer 42 pending.
        pendingAfterInner = gDlgResult;
        d->done(0);  // closed without DlgUnload: keeps the pending result
    });
    Answer([](QDialog* d) {
        EXPECT_EQ(gDlgDepth, 2);
        EXPECT_EQ(DlgTop(), d);
        DlgUnload(static_cast<QDialog*>(d), 7);
    });
    EXPECT_EQ(DlgShow(&outer), 42);
    EXPECT_EQ(innerResult, 7);
    EXPECT_EQ(pendingAfterInner, 42);
    EXPECT_EQ(gDlgDepth, 0);
    EXPECT_TRUE(ProjIsIdle());
}

TEST_F(FrameTest, BusyTextIsHiddenWhileADialogIsOpenAndReturnsAfter) {
    StatBusyText("Reading datasets");
    std::string during;
    int16_t busyDuring = -1;
    Answer([&](QDialog* d) {
        during = StatPanelText(1);
        busyDuring = gBusy;
        DlgUnload(d, 2);
    });
    TestForm f;
    EXPECT_EQ(DlgShow(&f), 2);
    // A cleared panel reads as one space, and a busy text is shown with a space in front, hence "
    // Reading datasets" further down.
    EXPECT_EQ(during, " ");
    EXPECT_EQ(busyDuring, 0);
    // gBusy holds -1 while busy and 0 otherwise, so it is compared with -1 and not with 1.
    EXPECT_EQ(gBusy, -1);
    EXPECT_EQ(StatPanelText(1), " Reading datasets");
    EXPECT_EQ(MouseGetPointer(), kPointerHourglass);
    StatBusyEnd();
}

TEST_F(FrameTest, MinimizedMainWindowIsHiddenForTheDialogAndComesBackMinimized) {
    gMfMain->showMinimized();
    // Starts as true so that the check for false fails if the answer never runs.
    bool visibleDuring = true;
    Answer([&](QDialog* d) {
        visibleDuring = gMfMain->isVisible();
        DlgUnload(d, 0);
    });
    TestForm f;
    DlgShow(&f);
    EXPECT_FALSE(visibleDuring);
    EXPECT_TRUE(gMfMain->isVisible());
    EXPECT_TRUE(gMfMain->isMinimized());
}

// Form 0 is opened by the test, and levels 0 to 2 open forms 1 to 3 from inside one another. Four
// dialogs are then open when level 3 asks for form 4, which is turned down with a message box.
TEST_F(FrameTest, FifthDialogIsRefusedAndTheBusyStateIsRestored) {
    std::vector<std::unique_ptr<TestForm>> forms;
    for (int i = 0; i < 5; ++i) forms.push_back(std::make_unique<TestForm>());
    int16_t fifth = -1;
    std::string busyAfterFifth;
    // Each dialog opens the next one; the fourth tries a fifth.
    for (int level = 0; level < 4; ++level)
        Answer([&, level](QDialog* d) {
            if (level < 3) {
                DlgShow(forms[level + 1].get());
            } else {
                // Busy state is set inside the fourth dialog, so the message box for the refusal
                // has something to hide and bring back.
                StatBusyText("Inner work");
                fifth = DlgShow(forms[4].get());
                // The panel is read only while gBusy is set; a lost busy state gives an empty text
                // and fails the comparison.
                busyAfterFifth = gBusy ? StatPanelText(1) : "";
                StatBusyEnd();
            }
            DlgUnload(d, 0);
        });
    DlgShow(forms[0].get());
    EXPECT_EQ(fifth, kDlgResultFailed);
    EXPECT_EQ(forms[4]->loads, 0);
    EXPECT_EQ(busyAfterFifth, " Inner work");
    // Four forms plus the message box make five entries. The assertion ends the test here if there
    // are fewer, before seen[4] is indexed. No answer is queued for the box, so DefaultAnswer
    // presses its default button.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].name, "MsgBox");
    EXPECT_EQ(seen[4].text, "Insufficient memory.");
    EXPECT_EQ(gDlgDepth, 0);
}

TEST_F(FrameTest, FailureWhileShowingGivesThreeAndRestoresTheBusyState) {
    StatBusyText("Transfer");
    // The exception leaves the answer while DlgShow is still running; DlgShow has to turn it into
    // a result and still undo the depth and the hidden busy text.
    Answer([](QDialog*) { throw std::bad_alloc(); });
    TestForm f;
    EXPECT_EQ(DlgShow(&f), kDlgResultFailed);
    EXPECT_EQ(gDlgDepth, 0);
    EXPECT_EQ(gBusy, -1);
    EXPECT_EQ(StatPanelText(1), " Transfer");
    EXPECT_EQ(MouseGetPointer(), kPointerHourglass);
    StatBusyEnd();
}

TEST_F(FrameTest, ModelessDialogReturnsAtOnceAndStaysRegisteredUntilClosed) {
    gDlgModeless = true;
    TestForm f;
    EXPECT_EQ(DlgShow(&f), kDlgResultPreset);
    EXPECT_TRUE(seen.empty());  // not waited for
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.isModal());
    EXPECT_TRUE(DlgIsOpen());
    // A modeless dialog outlives its DlgShow call, so it is closed here while the local form still
    // exists.
    f.close();
    EXPECT_FALSE(DlgIsOpen());
    gDlgModeless = false;
}

TEST_F(FrameTest, TitleBarCloseIsRemovedForNoCloseDialogs) {
    TestForm closable, fixed, sizable;
    fixed.noClose = true;
    sizable.setWindowFlags(sizable.windowFlags() | Qt::WindowMaximizeButtonHint);
    Qt::WindowFlags a, b, c;
    // Flags are read while each dialog is open, because noClose takes effect only when FormLoad
    // calls DlgBegin during DlgShow.
    Answer([&](QDialog* d) { a = d->windowFlags(); });
    Answer([&](QDialog* d) { b = d->windowFlags(); });
    Answer([&](QDialog* d) { c = d->windowFlags(); });
    DlgShow(&closable);
    DlgShow(&fixed);
    DlgShow(&sizable);
    EXPECT_TRUE(a & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(b & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(c & Qt::WindowMaximizeButtonHint) << "a preview that can be maximised stays so";
    EXPECT_TRUE(c & Qt::WindowCloseButtonHint);
}

TEST_F(FrameTest, ClientSizeIsSetUnlessMaximizedAndNeverBelowOnePixel) {
    QWidget form;
    form.resize(300, 200);
    FrmSetClientSize(&form, 120, 80);
    EXPECT_EQ(form.size(), QSize(120, 80));
    // Width 0 and height -5 are each raised to 1.
    FrmSetClientSize(&form, 0, -5);
    EXPECT_EQ(form.size(), QSize(1, 1));
    form.showMaximized();
    const QSize maximized = form.size();
    FrmSetClientSize(&form, 50, 50);
    EXPECT_EQ(form.size(), maximized);
}

TEST_F(FrameTest, FontStepsTenthsOfAPointAndStopsAtOnePoint) {
    QWidget form;
    QFont f = form.font();
    f.setPointSizeF(8.0);
    form.setFont(f);
    EXPECT_TRUE(FrmFontStepUp(&form));
    EXPECT_NEAR(form.font().pointSizeF(), 8.1, 1e-6);
    EXPECT_TRUE(FrmFontStepDown(&form));
    EXPECT_NEAR(form.font().pointSizeF(), 8.0, 1e-6);
    // One step of 0.1 from 1.05 would cross the one-point limit, so the call returns false and the
    // font keeps its size.
    f.setPointSizeF(1.05);
    form.setFont(f);
    EXPECT_FALSE(FrmFontStepDown(&form)) << "0.95 pt is below the smallest size tried";
    EXPECT_NEAR(form.font().pointSizeF(), 1.05, 1e-6);
}

TEST_F(FrameTest, GraphFillsTheFormOfAWindowWithoutPanelsAndKeepsItsVisibility) {
    QWidget form;
    form.resize(400, 300);
    auto* graph = new QWidget(&form);
    graph->setObjectName("PbGraph");
    graph->setGeometry(10, 10, 20, 20);
    graph->hide();
    FrmLayoutGraph(&form, 0);
    EXPECT_EQ(graph->geometry(), QRect(0, 0, 400, 300));
    EXPECT_TRUE(graph->isHidden());
    // The tag is stored as text and read back as a number.
    form.setProperty("Tag", "17");
    EXPECT_EQ(FrmTagValue(&form), 17);
    EXPECT_EQ(FrmFindWin(1, 1), 0) << "no window of that pool index";
    EXPECT_EQ(FrmKindMaxWins(2), 100);
    EXPECT_EQ(FrmKindMaxWins(0), 0);
}

TEST_F(FrameTest, AHiddenPictureBoxTakesItsNewSizeBeforeItIsDrawn) {
    // A window drawn before its graph is first shown must draw at the
    // graph's new size, not at the size the box had while hidden.
    QWidget form;
    form.resize(400, 300);
    auto* graph = new PictureBox(&form);
    graph->setObjectName("PbGraph");
    graph->hide();
    FrmLayoutGraph(&form, 0);
    EXPECT_EQ(graph->ScaleWidth(), 400);
    EXPECT_EQ(graph->ScaleHeight(), 300);
    EXPECT_EQ(graph->Image().size(), QSize(400, 300));
}

TEST_F(FrameTest, ALabelColumnGrowsToItsWidestCaptionAndTheFieldsKeepTheirRightEdges) {
    QWidget form;
    auto* shortLabel = new QLabel("Unit", &form);
    auto* longLabel = new QLabel("Description (optional)", &form);
    auto* field = new QWidget(&form);
    shortLabel->setGeometry(8, 10, 40, 16);
    longLabel->setGeometry(8, 30, 40, 16);
    field->setGeometry(50, 30, 200, 20);
    // Taken before fitting, since the overflow is 0 afterwards; it is the number of pixels by
    // which the field's left edge must move.
    const int lacks = FrmTextOverflow(longLabel);
    ASSERT_GT(lacks, 0);
    EXPECT_EQ(FrmTextOverflow(shortLabel), 0);
    FrmFitLabelColumn({shortLabel, longLabel}, {field});
    EXPECT_EQ(FrmTextOverflow(longLabel), 0);
    EXPECT_EQ(shortLabel->width(), longLabel->width());
    EXPECT_EQ(field->x(), 50 + lacks);
    // The field starts at x 50 with width 200, and Qt's right() is x + width - 1, so 249. Moving
    // the left edge must therefore shrink the field by the same amount.
    EXPECT_EQ(field->geometry().right(), 249);
    FrmFitLabelColumn({shortLabel, longLabel}, {field});  // fitted once is fitted
    EXPECT_EQ(field->x(), 50 + lacks);
}
