#include "app/toolbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <QLabel>
#include <QPushButton>

#include "app/mfmain.h"
#include "app/startup.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame_fixture.h"
#include "link/connect.h"

namespace {

class ToolbarTest : public FrameTest {
protected:
    void Start() {
        Answer(DefaultAnswer);
        Answer([](QDialog* d) { d->close(); });
        ASSERT_TRUE(ProjStart());
    }
};

TEST_F(ToolbarTest, ButtonsSitInTheirGroups) {
    Start();
    EXPECT_EQ(gMfMain->Cm[1]->geometry(), QRect(8, 4, 24, 22));
    EXPECT_EQ(gMfMain->Cm[2]->x(), 40);
    EXPECT_EQ(gMfMain->Cm[26]->x(), 680);
    // Status help ids are the tooltip ids + 1, except Connect and Stop.
    for (const TbButtonDef& d : kTbButtons) {
        if (d.button == 1 || d.button == 21) continue;
        EXPECT_EQ(d.statusId, d.tipId + 1) << d.button;
        EXPECT_EQ(gMfMain->Cm[d.button]->property("helpId").toInt(), d.helpId) << d.button;
    }
    EXPECT_EQ(gMfMain->Cm[1]->property("helpId").toInt(), 16606);
    EXPECT_EQ(gMfMain->Cm[21]->property("helpId").toInt(), 16627);
    // The strip is as high as two button tops and a button.
    EXPECT_EQ(gMfMain->PbToolbar->height(), 2 * 4 + 22);
}

TEST_F(ToolbarTest, ButtonHitEdges) {
    Start();
    const QPoint tl = gMfMain->Cm[5]->mapToGlobal(QPoint(0, 0));
    const QSize s = gMfMain->Cm[5]->size();
    EXPECT_TRUE(MnButtonHit(5, tl));
    EXPECT_TRUE(MnButtonHit(5, tl + QPoint(s.width() - 1, s.height() - 1)));
    EXPECT_FALSE(MnButtonHit(5, tl + QPoint(s.width(), 0)));
    EXPECT_FALSE(MnButtonHit(5, tl + QPoint(0, s.height())));
    EXPECT_FALSE(MnButtonHit(5, tl - QPoint(1, 0)));
    EXPECT_FALSE(MnButtonHit(0, tl));
    EXPECT_FALSE(MnButtonHit(27, tl));
}

TEST_F(ToolbarTest, StatusHelpOfButtonsAndPanels) {
    Start();
    // Status help shows while the program is the active application.
    QApplication::setActiveWindow(gMfMain);
    MnToolbarTip(1);
    EXPECT_EQ(StatPanelText(1), " Connect to Spectrum Analyzer.");
    gInstrConnected = true;
    MnToolbarTip(1);
    EXPECT_EQ(StatPanelText(1).rfind(" Disconnect from ", 0), 0u);
    gInstrConnected = false;
    MnToolbarTip(2);
    EXPECT_EQ(StatPanelText(1), " Open file");
    MnToolbarTip(21);  // Stop has no status help
    EXPECT_EQ(StatPanelText(1), " Open file");
    MnToolbarTip(27);
    EXPECT_EQ(StatPanelText(1), " Open file");

    QLabel* p2 = gMfMain->Panel[1];
    const int left = p2->mapTo(gMfMain->StatusBar, QPoint(0, 0)).x();
    StatClearHelp();
    const std::string cleared = StatPanelText(1);
    MnStatusbarTip(left);  // exactly on the edge: no panel
    EXPECT_EQ(StatPanelText(1), cleared);
    MnStatusbarTip(left + 1);
    EXPECT_EQ(StatPanelText(1), " Shows progression of long operations.");
    MnStatusbarTip(left + p2->width());
    EXPECT_EQ(StatPanelText(1), " Shows progression of long operations.");  // unchanged on the edge
    MnStatusbarTip(gMfMain->Panel[3]->mapTo(gMfMain->StatusBar, QPoint(2, 0)).x());
    EXPECT_EQ(StatPanelText(1), " Shows actual number of display updates.");
}

// The pointer moved to a point of the main window (window pixels), delivered
// through the window as the window system delivers it: to the widget under
// the pointer, with its enter and leave events.
void PointerTo(QPoint at) {
    QWindow* win = gMfMain->windowHandle();
    ASSERT_NE(win, nullptr);
    QMouseEvent move(QEvent::MouseMove, at, at, win->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &move);
}
QPoint CentreOf(QWidget* w) { return w->mapTo(gMfMain, w->rect().center()); }

TEST_F(ToolbarTest, PointerOverAButtonShowsItsHelpEnabledOrNotAndTheStripClearsIt) {
    Start();
    QApplication::setActiveWindow(gMfMain);
    ASSERT_TRUE(gMfMain->PbToolbar->isVisible());
    StatClearHelp();
    const std::string cleared = StatPanelText(1);
    const QPoint strip = gMfMain->PbToolbar->mapTo(gMfMain, QPoint(gMfMain->PbToolbar->width() - 5, 10));
    for (bool enabled : {true, false}) {
        for (const TbButtonDef& d : kTbButtons) {
            QPushButton* b = gMfMain->Cm[d.button];
            b->setEnabled(enabled);
            // From a neighbour that shows a help of its own, so that a text
            // left standing is seen.
            const int16_t from = d.button == 2 ? 3 : 2;
            PointerTo(CentreOf(gMfMain->Cm[from]));
            ASSERT_EQ(StatPanelText(1), " " + LangStr(kTbButtons[from - 1].statusId)) << from;
            PointerTo(CentreOf(b));
            PointerTo(CentreOf(b) + QPoint(1, 1));
            // Stop has no help: over it the strip's rule holds.
            const std::string help = d.statusId ? " " + LangStr(d.statusId) : cleared;
            EXPECT_EQ(StatPanelText(1), help) << d.button << (enabled ? " enabled" : " disabled");
            PointerTo(strip);
            EXPECT_EQ(StatPanelText(1), cleared) << d.button;
        }
    }
}

TEST_F(ToolbarTest, PointerOverTheStatusBarShowsThePanelHelpAndItsOwnAreaClearsIt) {
    Start();
    QApplication::setActiveWindow(gMfMain);
    ASSERT_TRUE(gMfMain->PbStatusBar->isVisible());
    StatClearHelp();
    const std::string cleared = StatPanelText(1);
    MfMain* w = gMfMain;
    const struct {
        QWidget* over;
        QPoint at;  // in over
        int32_t id;  // 0: cleared
    } cases[] = {
        {w->Panel[0], w->Panel[0]->rect().center(), 16461},
        {w->Panel[1], QPoint(w->Panel[1]->width() - 2, 1), 16464},  // beside the progress bar
        {w->ProgressBar, w->ProgressBar->rect().center(), 16464},
        {w->Panel[2], w->Panel[2]->rect().center(), 16462},
        {w->Panel[3], w->Panel[3]->rect().center(), 16463},
        {w->ImNoConnect, w->ImNoConnect->rect().center(), 16466},
        {w->PbStatusBar, QPoint(0, w->PbStatusBar->height() / 2), 0},  // the strip's own border
    };
    for (const auto& c : cases) {
        PointerTo(CentreOf(w->Cm[2]));
        ASSERT_EQ(StatPanelText(1), " Open file");
        PointerTo(c.over->mapTo(w, c.at));
        EXPECT_EQ(StatPanelText(1), c.id ? " " + LangStr(c.id) : cleared) << c.id;
    }
}

TEST_F(ToolbarTest, ConnectionIconOpensTheDialogOnlyForTheLeftButton) {
    Start();
    seen.clear();
    MnConnectIconClick(2);
    EXPECT_TRUE(seen.empty());
    Answer([](QDialog* d) { d->close(); });
    MnConnectIconClick(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "FmCom");
    StatCmdBegin();
    MnConnectIconClick(1);  // busy: nothing opens
    StatCmdEnd();
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
