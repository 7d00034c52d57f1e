#include "app/dialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <memory>
#include <vector>

#include "app/bracket.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "frame_fixture.h"

namespace {
// A form that ends with the result its answer gives.
class TestForm : public QDialog, public DlgLoadHandler {
public:
    bool noClose = false;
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
        innerResult = DlgShowModal(&inner);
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
    EXPECT_EQ(during, " ");
    EXPECT_EQ(busyDuring, 0);
    EXPECT_EQ(gBusy, -1);
    EXPECT_EQ(StatPanelText(1), " Reading datasets");
    EXPECT_EQ(MouseGetPointer(), kPointerHourglass);
    StatBusyEnd();
}

TEST_F(FrameTest, MinimizedMainWindowIsHiddenForTheDialogAndComesBackMinimized) {
    gMfMain->showMinimized();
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
                StatBusyText("Inner work");
                fifth = DlgShow(forms[4].get());
                busyAfterFifth = gBusy ? StatPanelText(1) : "";
                StatBusyEnd();
            }
            DlgUnload(d, 0);
        });
    DlgShow(forms[0].get());
    EXPECT_EQ(fifth, kDlgResultFailed);
    EXPECT_EQ(forms[4]->loads, 0);
    EXPECT_EQ(busyAfterFifth, " Inner work");
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].name, "MsgBox");
    EXPECT_EQ(seen[4].text, "Insufficient memory.");
    EXPECT_EQ(gDlgDepth, 0);
}

TEST_F(FrameTest, FailureWhileShowingGivesThreeAndRestoresTheBusyState) {
    StatBusyText("Transfer");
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
    f.close();
    EXPECT_FALSE(DlgIsOpen());
    gDlgModeless = false;
}

TEST_F(FrameTest, TitleBarCloseIsRemovedForNoCloseDialogs) {
    TestForm closable, fixed;
    fixed.noClose = true;
    Qt::WindowFlags a, b;
    Answer([&](QDialog* d) { a = d->windowFlags(); });
    Answer([&](QDialog* d) { b = d->windowFlags(); });
    DlgShow(&closable);
    DlgShow(&fixed);
    EXPECT_TRUE(a & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(b & Qt::WindowCloseButtonHint);
}
