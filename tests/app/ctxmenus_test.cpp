/*
 * Checks which context menus open, what they offer, and how they stay in step with the main menu.
 * The fixture replaces gCtxExec, the hook that shows a menu, with Record, so a popup call returns
 * at once and leaves its items in gOpened. A running command, the connection state and the
 * instrument's features decide what is enabled. These are globals, so a test that changes them
 * sets them back.
 */
#include "app/ctxmenus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "frame/bracket.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "link/connect.h"
#include "link/identity.h"

namespace {

// What the last opened context menu showed.
struct Opened {
    int count = 0;
    QMenu* menu = nullptr;
    std::string items;  // "name:enabled:checked " without separators
};
Opened gOpened;

void Record(QMenu* menu) {
    ++gOpened.count;
    gOpened.menu = menu;
    gOpened.items.clear();
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        // After the enabled digit, a checkable item adds ":v" when checked and ":-" when not;
        // other items add nothing.
        gOpened.items += a->objectName().toStdString() + ":" + (a->isEnabled() ? "1" : "0") +
                         (a->isCheckable() ? (a->isChecked() ? ":v" : ":-") : "") + " ";
    }
}

class CtxTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        saved = gCtxExec;
        // The hook is replaced before the program starts, and TearDown puts the saved one back
        // before the base class cleans up.
        gCtxExec = Record;
        gOpened = {};
        // The answers have to be queued before ProjStart, since dialogs raised during the start
        // are handled inside that call.
        Answer(DefaultAnswer);
        Answer([](QDialog* d) { d->close(); });
        ASSERT_TRUE(ProjStart());
    }
    void TearDown() override {
        gCtxExec = saved;
        FrameTest::TearDown();
    }
    void (*saved)(QMenu*) = nullptr;
};

TEST_F(CtxTest, ClientMenuFollowsTheConnection) {
    MnClientPopup();
    ASSERT_EQ(gOpened.count, 1);
    EXPECT_EQ(gOpened.menu, gMfMain->ClMn);
    EXPECT_EQ(gOpened.items,
              "ClMnFileOpen:1 ClMnViewToolbar:1:v ClMnViewStatusbar:1:v ClMnInstrDispSc:0 ClMnInstrDispWv:0 "
              "ClMnInstrDispMt:0 ClMnInstrDataCon:0 ClMnInstrCableCon:0 ClMnInstrLimitCon:0 ClMnInstrTRDCon:0 "
              "ClMnInstrCNCon:0 ClMnInstrStdCon:0 ClMnInstrConnect:1 ");
    EXPECT_EQ(CtxAction("ClMnInstrConnect")->text(), "&Connect...");

    gInstrConnected = true;
    gInstrOptions = 1;  // tracking generator only
    gInstrHasLimitLines = gInstrHasTransducers = gInstrHasChannelTables = true;
    gInstrHasStandards = false;
    // The menu must be opened again, because the item states are brought up to date on opening.
    // With these settings the cable item stays disabled for lack of its option, and the standards
    // item because its flag is false.
    MnClientPopup();
    EXPECT_EQ(gOpened.items,
              "ClMnFileOpen:1 ClMnViewToolbar:1:v ClMnViewStatusbar:1:v ClMnInstrDispSc:1 ClMnInstrDispWv:1 "
              "ClMnInstrDispMt:1 ClMnInstrDataCon:1 ClMnInstrCableCon:0 ClMnInstrLimitCon:1 ClMnInstrTRDCon:1 "
              "ClMnInstrCNCon:1 ClMnInstrStdCon:0 ClMnInstrConnect:1 ");
    EXPECT_EQ(CtxAction("ClMnInstrConnect")->text(), "&Disconnect...");
    // Connection state, options and flags outlive the test, so they go back to the unconnected
    // case.
    InstrStateReset();
    gInstrOptions = 0;
    gInstrHasChannelTables = false;
}

TEST_F(CtxTest, NothingOpensWhileACommandRuns) {
    StatCmdBegin();
    MnClientPopup();
    MnStatusbarPopup();
    MnToolbarPopup();
    StatCmdEnd();
    // Three calls inside the bracket opened nothing. The next popup works because StatCmdEnd has
    // already closed the bracket.
    EXPECT_EQ(gOpened.count, 0);
    MnStatusbarPopup();
    EXPECT_EQ(gOpened.menu, gMfMain->SbMn);
    EXPECT_EQ(gOpened.items, "SbMnHide:1 ");
    // Window menus need a window.
    MnWvPopup(0);
    MnScPopup(201);
    MnWvPopup(5);  // a free entry has no trace-window pool index
    // The count is still 1 from the status bar menu, so none of the three window calls opened
    // anything.
    EXPECT_EQ(gOpened.count, 1);
}

TEST_F(CtxTest, HidingTheToolbarEveryWayGivesTheSameResult) {
    ASSERT_TRUE(gShowToolbar);
    CtxAction("TbMnHide")->trigger();
    EXPECT_FALSE(gShowToolbar);
    EXPECT_TRUE(gMfMain->PbToolbar->isHidden());
    EXPECT_FALSE(MnAction(kMnViewToolbar)->isChecked());
    // The check mark in the client menu is read after opening it, as that is when it takes over
    // the current state.
    MnClientPopup();
    EXPECT_FALSE(CtxAction("ClMnViewToolbar")->isChecked());
    CtxAction("ClMnViewToolbar")->trigger();
    EXPECT_TRUE(gShowToolbar);
    EXPECT_TRUE(MnAction(kMnViewToolbar)->isChecked());
    // The main menu is the third route. All of them go through the same gShowToolbar flag, so a
    // hide by one can be undone by another.
    MnAction(kMnViewToolbar)->trigger();
    EXPECT_TRUE(gMfMain->PbToolbar->isHidden());
    CtxAction("SbMnHide")->trigger();
    EXPECT_TRUE(gMfMain->PbStatusBar->isHidden());
    EXPECT_FALSE(MnAction(kMnViewStatusbar)->isChecked());
}

TEST_F(CtxTest, F1HelpOfContextItemsByCaption) {
    struct Case {
        const char* item;
        int32_t id;
    };
    const Case cases[] = {
        {"WvMnFilePrint", 12408},       // the screen menu's Print comes first, same id
        {"WvMnViewZoomOut", 12431},
        {"WvMnViewResultMeas", 12300},  // no help id of its own
        {"ClMnInstrConnect", 12450},
        {"SbMnHide", 12434},
        {"TbMnHide", 12433},
    };
    // The search goes by caption alone, so items with equal captions get the id of the first
    // match. An unknown caption gives the general id 12300.
    for (const Case& c : cases) EXPECT_EQ(CtxHelpIdOfText(CtxAction(c.item)->text()), c.id) << c.item;
    EXPECT_EQ(CtxHelpIdOfText("no such item"), 12300);

    // With the client menu open the help id comes through the bar position
    // after the last menu.
    gCtxExec = [](QMenu* menu) {
        gOpened.menu = menu;
        // The lookup runs inside the hook because the client menu has to be open at that moment.
        // The lambda cannot capture, being stored in a plain function pointer, so the id travels
        // out through gOpened.count.
        gOpened.count = MnHelpIdOfItem(8, static_cast<int>(menu->actions().indexOf(CtxAction("ClMnInstrDispWv"))));
    };
    MnClientPopup();
    EXPECT_EQ(gOpened.count, 12443);
}

}  // namespace
