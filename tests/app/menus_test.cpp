/*
 * Tests the menu logic on two levels. The first tests fill an MnInputs by hand and pass it to
 * MnDecide, which needs no window and returns a plan where 1 turns an entry on, 0 turns it off and
 * -1 leaves it as it is. The later ones start the program through ProjStart and look at the real
 * menus, toolbar buttons, status icons and F1 help. Those share globals such as gInstrConnected,
 * gStopState and gMnRefreshCount, so counts are compared with a value saved just before, and a
 * test that changes the connection or stop state sets it back.
 */
#include "app/menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QKeyEvent>
#include <QScreen>
#include <QWhatsThis>
#include <cstdlib>
#include <map>
#include <set>

#include "app/ctxmenus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "frame/bracket.h"
#include "frame/help.h"
#include "frame/settings.h"
#include "frame_fixture.h"
#include "link/connect.h"
#include "link/identity.h"
#include "platform/eventloop.h"
#include "windows/winviewcmds.h"

namespace {

// ---- the decision over states (no window needed) ------------------------------------

MnInputs IdleDisconnected() {
    // The base for the other inputs. Both flags are needed for a normal plan: with either one
    // false, MnDecide locks the commands.
    MnInputs in;
    in.started = true;
    in.projIdle = true;
    return in;
}

// Inputs for a connected instrument. Option 2 brings the cable command, 1 and 0 do not. The
// firmware sets the rest by thresholds: 7.5 has limit lines, transducers and channel tables but no
// standards, which begin at 8.
MnInputs Connected(int16_t options, double firmware) {
    MnInputs in = IdleDisconnected();
    in.connected = true;
    in.options = options;
    in.hasLimitLines = in.hasTransducers = firmware >= 2;
    in.hasChannelTables = firmware >= 7;
    in.hasStandards = firmware >= 8;
    return in;
}

// Each call begins unlocked, so MnDecide has to return a plan here; the case where it declines
// needs a lock kept from an earlier call.
MnPlan Decide(const MnInputs& in) {
    bool locked = false;
    MnPlan plan;
    EXPECT_TRUE(MnDecide(in, locked, plan));
    return plan;
}

// Buttons enabled in a plan, as a set.
std::set<int> On(const MnPlan& p) {
    std::set<int> on;
    // Buttons are numbered from 1, so slot 0 is skipped. A button left alone (-1) does not count
    // as on.
    for (int b = 1; b <= 26; ++b)
        if (p.button[b] == 1) on.insert(b);
    return on;
}

TEST(MnDecide, BeforeStartUpFinishedEverythingIsLocked) {
    MnInputs in = Connected(2, 9);
    in.started = false;
    bool locked = false;
    MnPlan plan;
    ASSERT_TRUE(MnDecide(in, locked, plan));
    EXPECT_TRUE(locked);
    EXPECT_TRUE(On(plan).empty());
    EXPECT_EQ(plan.button[21], -1);  // Stop belongs to the stop state alone
    for (MnItem top : {kMnFile, kMnEdit, kMnView, kMnInstr, kMnTools, kMnOptions, kMnWindow, kMnHelp})
        EXPECT_EQ(plan.enabled[top], 0) << kMnItems[top].name;
    // Items behind a disabled top menu keep their state.
    EXPECT_EQ(plan.enabled[kMnInstrDispWv], -1);
    // A locked plan names no caption, so the Connect item keeps its text until the lock ends,
    // unlike the icon below.
    EXPECT_EQ(plan.connectCaption, 0);
    EXPECT_TRUE(plan.connectedIcon);  // the icon follows the connection even while locked
}

TEST(MnDecide, BusyLocksOnceThenLeavesTheScreenAlone) {
    MnInputs in = IdleDisconnected();
    in.projIdle = false;
    // This flag is the memory between calls: MnDecide sets it when it locks and clears it when it
    // unlocks, so the caller must pass the same variable each time.
    bool locked = false;
    MnPlan first, second;
    EXPECT_TRUE(MnDecide(in, locked, first));
    EXPECT_TRUE(locked);
    // False means the plan is not to be applied: the commands are locked already, and setting them
    // again would change nothing.
    EXPECT_FALSE(MnDecide(in, locked, second));
    in.projIdle = true;
    MnPlan again;
    EXPECT_TRUE(MnDecide(in, locked, again));
    EXPECT_FALSE(locked);
    EXPECT_EQ(again.enabled[kMnFile], 1);
}

TEST(MnDecide, CapabilitiesEnableTheControlCommands) {
    struct Case {
        const char* what;
        MnInputs in;
        std::set<int> buttons;
    };
    // These buttons need neither an instrument nor a window, so each case below adds to them.
    const std::set<int> idle = {1, 2, 13, 14, 15, 16, 17, 26};
    auto with = [&](std::set<int> extra) {
        std::set<int> s = idle;
        s.insert(extra.begin(), extra.end());
        return s;
    };
    const Case cases[] = {
        {"not connected", IdleDisconnected(), idle},
        {"distance to fault, firmware 8", Connected(2, 8.0), with({7, 8, 9, 10, 11, 12, 18, 19, 20, 25})},
        {"tracking generator only", Connected(1, 8.0), with({7, 9, 10, 11, 12, 18, 19, 20, 25})},
        {"firmware 7.x", Connected(0, 7.5), with({7, 9, 10, 11, 18, 19, 20, 25})},
        {"firmware below 2 with the option", Connected(2, 1.5), with({7, 8, 18, 19, 20, 25})},
        {"firmware below 2", Connected(0, 1.5), with({7, 18, 19, 20, 25})},
    };
    const MnItem controls[] = {kMnInstrDataCon, kMnInstrCableCon, kMnInstrLimitCon,
                               kMnInstrTRDCon,  kMnInstrCNCon,    kMnInstrStdCon};
    // In the same order as the items above, so that one index finds a menu item and its button.
    const int controlButtons[] = {7, 8, 9, 10, 11, 12};
    for (const Case& c : cases) {
        const MnPlan p = Decide(c.in);
        EXPECT_EQ(On(p), c.buttons) << c.what;
        // A command's menu item and its button must agree. With firmware 7.5 and no options, for
        // example, buttons 7, 9, 10 and 11 are on, so the cable and standards items must be 0, not
        // merely untouched.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(p.enabled[controls[i]], c.buttons.count(controlButtons[i]) ? 1 : 0)
                << c.what << " " << kMnItems[controls[i]].name;
        for (MnItem i : {kMnInstrDispSc, kMnInstrDispWv, kMnInstrTransferMode, kMnOptionsSynch})
            EXPECT_EQ(p.enabled[i], c.in.connected ? 1 : 0) << c.what << " " << kMnItems[i].name;
        // The caption is given as a message id: 12451 offers to disconnect, 12450 to connect.
        EXPECT_EQ(p.connectCaption, c.in.connected ? 12451 : 12450) << c.what;
    }
}

TEST(MnDecide, NoWindow) {
    const MnPlan p = Decide(IdleDisconnected());
    for (MnItem i : {kMnFile, kMnView, kMnInstr, kMnTools, kMnOptions, kMnWindow, kMnHelp, kMnToolsCME})
        EXPECT_EQ(p.enabled[i], 1) << kMnItems[i].name;
    // Edit as a whole is off without a window, so its entries are left alone, as happens behind a
    // locked menu.
    EXPECT_EQ(p.enabled[kMnEdit], 0);
    EXPECT_EQ(p.enabled[kMnEditCopyData], -1);
    for (MnItem i : {kMnFileClose, kMnFileSaveAs, kMnFilePrintPreview, kMnFilePrint, kMnViewMarker,
                     kMnViewDescription, kMnViewZoomIn, kMnViewActiveWv, kMnOptionsDescr, kMnOptionsColor,
                     kMnOptionsTitle, kMnOptionsSetting, kMnWindowCascade, kMnWindowArrangeIcons,
                     kMnWindowDefSize, kMnWindowClose, kMnWindowCloseAll})
        EXPECT_EQ(p.enabled[i], 0) << kMnItems[i].name;
    // The plan does not decide on these. They keep the state they already have in the menu, so a
    // default of 0 in place of -1 would switch them off.
    for (MnItem i : {kMnFileOpen, kMnFileConvert, kMnFileExit, kMnEditCopyGraphics, kMnViewToolbar,
                     kMnToolsLimitE, kMnOptionsMeasPerson, kMnWindowAutotile, kMnInstrConnect})
        EXPECT_EQ(p.enabled[i], -1) << kMnItems[i].name;
    // No window in use: the check marks stay as they are.
    EXPECT_EQ(p.checked[kMnViewMarker], -1);
}

// A window of ordinary size, neither maximized nor minimized. Kind 1 is a trace window and kind 2
// a screen picture; the remaining fields keep their defaults, so each test sets what it depends
// on.
MnInputs WithWindow(int16_t kind) {
    MnInputs in = IdleDisconnected();
    in.win = 3;
    in.w.validNo = in.w.inUse = true;
    in.w.kind = kind;
    in.w.tgSub = 0;
    in.w.notMaximized = true;
    in.w.anyNotMinimized = true;
    return in;
}

TEST(MnDecide, ActiveScreenWindowHasColoursButNoTitles) {
    // Instrument screens get the palette, pictures from files the colour
    // dialog (which refuses pictures of more than three colours itself).
    MnInputs in = WithWindow(2);
    MnPlan p = Decide(in);
    EXPECT_EQ(p.enabled[kMnOptionsColor], 1);
    EXPECT_EQ(p.enabled[kMnOptionsTitle], 0);
    EXPECT_EQ(p.enabled[kMnEdit], 1);
    // Copying data is refused with a plain 0, since Edit itself is enabled here and its entries
    // are decided.
    EXPECT_EQ(p.enabled[kMnEditCopyData], 0);  // not a trace window
    EXPECT_EQ(On(p).count(3), 1u);
}

TEST(MnDecide, SmithChartAndSweepCounts) {
    MnInputs in = WithWindow(1);
    in.w.canGrid = true;
    // Two sweeps are the least that make the active sweep and the common Y scales a choice; with
    // one sweep, at the end of this test, both are off.
    in.w.wvCount = 2;
    in.w.wvIsEmpty = false;
    in.w.isEmpty = false;
    in.w.canZoomIn = true;
    MnPlan p = Decide(in);
    EXPECT_EQ(p.enabled[kMnViewGrid], 1);
    EXPECT_EQ(p.enabled[kMnViewAllYscales], 1);
    EXPECT_EQ(p.enabled[kMnViewActiveWv], 1);
    EXPECT_EQ(p.enabled[kMnOptionsTitle], 1);
    EXPECT_EQ(p.enabled[kMnOptionsColor], 1);
    EXPECT_EQ(p.enabled[kMnEditCopyData], 1);
    // The Smith chart takes away the grid and Y scale commands, but choosing the active sweep
    // stays possible.
    in.w.tgSub = 3;  // Smith chart
    p = Decide(in);
    EXPECT_EQ(p.enabled[kMnViewGrid], 0);
    EXPECT_EQ(p.enabled[kMnViewAllYscales], 0);
    EXPECT_EQ(p.enabled[kMnViewActiveWv], 1);
    // The main menu's zoom follows the window's own answer, Smith or not.
    EXPECT_EQ(p.enabled[kMnViewZoomIn], 1);
    // Button 22 is on together with the Zoom In item.
    EXPECT_EQ(p.button[22], 1);
    in.w.tgSub = 0;
    in.w.wvCount = 1;
    p = Decide(in);
    EXPECT_EQ(p.enabled[kMnViewAllYscales], 0);
    EXPECT_EQ(p.enabled[kMnViewActiveWv], 0);
}

TEST(MnDecide, WindowArrangementFollowsMinimizedWindows) {
    MnInputs in = WithWindow(1);
    // Arranging icons needs a minimized window, while cascading and tiling need one that is not
    // minimized. The two flags are separate because both can be true when several windows are
    // open.
    in.w.anyNotMinimized = false;
    in.w.anyMinimized = true;
    MnPlan p = Decide(in);
    EXPECT_EQ(p.enabled[kMnWindowArrangeIcons], 1);
    EXPECT_EQ(p.enabled[kMnWindowCascade], 0);
    EXPECT_EQ(p.enabled[kMnWindowTileVert], 0);
    in.w.anyNotMinimized = true;
    in.w.anyMinimized = false;
    p = Decide(in);
    EXPECT_EQ(p.enabled[kMnWindowArrangeIcons], 0);
    EXPECT_EQ(p.enabled[kMnWindowTileHoriz], 1);
    // A window that already has the default size has nothing to gain from the command.
    in.w.isDefSize = true;
    EXPECT_EQ(Decide(in).enabled[kMnWindowDefSize], 0);
}

TEST(MnDecide, ViewChecksOfTheActiveWindow) {
    MnInputs in = WithWindow(1);
    in.w.viewDisplay = in.w.viewGrid = in.w.viewDescr = true;
    in.w.canPassFail = true;
    in.w.viewPassFail = true;
    in.w.wvCount = 2;
    in.w.allYscales = true;
    // With the window maximized the description item is disabled, but its check mark still shows
    // the setting.
    in.w.notMaximized = false;
    const MnPlan p = Decide(in);
    // With a window in use, a view that is off gives 0 and clears the mark; without one the answer
    // is -1.
    EXPECT_EQ(p.checked[kMnViewMarker], 0);
    EXPECT_EQ(p.checked[kMnViewDisplay], 1);
    EXPECT_EQ(p.checked[kMnViewTrace], 0);
    EXPECT_EQ(p.checked[kMnViewGrid], 1);
    EXPECT_EQ(p.checked[kMnViewDescription], 1);
    EXPECT_EQ(p.enabled[kMnViewDescription], 0);
    // Two flags work apart here: canPassFail enables the item and viewPassFail sets its mark.
    EXPECT_EQ(p.enabled[kMnViewPassFailStatus], 1);
    EXPECT_EQ(p.checked[kMnViewPassFailStatus], 1);
    EXPECT_EQ(p.checked[kMnViewAllYscales], 1);
}

// ---- the menus of the running program ---------------------------------------------------

class MenusTest : public FrameTest {
protected:
    // Starts the program with its two dialogs answered. The answers are used in the order they are
    // queued, so the splash must come first. They have to be queued before ProjStart, which opens
    // the dialogs itself.
    void Start() {
        Answer(DefaultAnswer);                     // splash
        Answer([](QDialog* d) { d->close(); });   // connection dialog
        ASSERT_TRUE(ProjStart());
    }
    QAction* Act(MnItem i) { return MnAction(i); }
};

// Items of a menu as "name:enabled", separators left out.
std::string Items(QMenu* menu) {
    std::string s;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        s += a->objectName().toStdString() + (a->isEnabled() ? ":1 " : ":0 ");
    }
    return s;
}

// Where screenshots go (ORV_SCREENSHOT_DIR), "" for none.
QString ShotDir() {
    const char* d = std::getenv("ORV_SCREENSHOT_DIR");
    return d ? QString::fromLocal8Bit(d) : QString();
}

TEST_F(MenusTest, NotConnectedNoWindowEveryMenuOpensWithItsItems) {
    Start();
    struct Case {
        MnItem top;
        const char* items;
    };
    const Case cases[] = {
        {kMnFile, "MnFileOpen:1 MnFileClose:0 MnFileSaveAs:0 MnFileConvert:1 MnFilePageSetup:1 "
                  "MnFilePrintSetup:1 MnFilePrintPreview:0 MnFilePrint:0 MnFileExit:1 "},
        {kMnView, "MnViewMarker:0 MnViewMarkerEditor:0 MnViewMeasMode:0 MnViewDisplay:0 MnViewTrace:0 "
                  "MnViewStatus:0 MnViewDescription:0 MnViewResultMeas:0 MnViewPassFailStatus:0 MnViewGrid:0 "
                  "MnViewActiveWv:0 MnViewAllYscales:0 MnViewZoomIn:0 MnViewZoomOut:0 MnViewZoomReset:0 "
                  "MnViewToolbar:1 MnViewStatusbar:1 "},
        {kMnInstr, "MnInstrDispSc:0 MnInstrDispWv:0 MnInstrTransferMode:0 MnInstrDataCon:0 "
                   "MnInstrCableCon:0 MnInstrLimitCon:0 MnInstrTRDCon:0 MnInstrCNCon:0 MnInstrStdCon:0 "
                   "MnInstrConnect:1 "},
        {kMnTools, "MnToolsCME:1 MnToolsLimitE:1 MnToolsTRDE:1 MnToolsCNE:1 MnToolsStdE:1 "},
        {kMnOptions, "MnOptionsDescr:0 MnOptionsColor:0 MnOptionsTitle:0 MnOptionsMeasPerson:1 "
                     "MnOptionsSynch:0 MnOptionsSetting:0 "},
        {kMnWindow, "MnWindowCascade:0 MnWindowTileHoriz:0 MnWindowTileVert:0 MnWindowAutotile:1 "
                    "MnWindowArrangeIcons:0 MnWindowDefSize:0 MnWindowClose:0 MnWindowCloseAll:0 "},
        // The web site item only where the build names an address.
        {kMnHelp, HlpMakerUrl().empty() ? "MnHelpContents:1 MnHelpIndex:1 MnHelpSearch:1 MnHelpWhatsThis:1 "
                                          "MnHelpAbout:1 "
                                        : "MnHelpContents:1 MnHelpIndex:1 MnHelpSearch:1 MnHelpWhatsThis:1 "
                                          "MnHelpSupport:1 MnHelpAbout:1 "},
    };
    // A disabled top menu cannot be opened, so Edit is checked here and has no row in the table.
    EXPECT_FALSE(Act(kMnEdit)->isEnabled());
    gMfMain->activateWindow();
    DoEvents();
    for (const Case& c : cases) {
        QMenu* menu = MnTopMenu(c.top);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->menuAction()->isEnabled()) << kMnItems[c.top].name;
        // Opened through the menu bar, as a user does it. The events that follow are processed
        // before the items are read, so that the popup is really on the screen.
        gMfMain->menuBar()->setActiveAction(menu->menuAction());
        DoEvents();
        EXPECT_TRUE(menu->isVisible()) << kMnItems[c.top].name;
        EXPECT_EQ(Items(menu), c.items) << kMnItems[c.top].name;
        if (!ShotDir().isEmpty()) {
            // The main window with the open menu over it, as on the screen.
            QPixmap shot = gMfMain->grab();
            // The popup is a window of its own and is not part of the main window's picture, so it
            // is grabbed separately and drawn over it.
            QPixmap popup = menu->grab();
            QPainter p(&shot);
            p.drawPixmap(gMfMain->mapFromGlobal(menu->pos()), popup);
            // The painter must let go of the pixmap before it is saved.
            p.end();
            shot.save(ShotDir() + "/menu_" + QString::fromLatin1(kMnItems[c.top].name) + ".png");
        }
        // Closes the popup and clears the active entry, so that the next menu opens from a closed
        // bar.
        menu->hide();
        gMfMain->menuBar()->setActiveAction(nullptr);
        DoEvents();
    }
    EXPECT_EQ(Act(kMnInstrConnect)->text(), "&Connect...");
    // The help id changes with the caption: the same item has 12451 while it reads Disconnect.
    EXPECT_EQ(MnHelpId(Act(kMnInstrConnect)), 12450);
    EXPECT_EQ(Act(kMnFileOpen)->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(Act(kMnWindowCascade)->shortcut(), QKeySequence("Shift+F5"));
    EXPECT_EQ(Act(kMnToolsCME)->text(), "&Cable Model Editor...");
    EXPECT_FALSE(Act(kMnFileOpen)->icon().isNull());
    EXPECT_TRUE(Act(kMnFileClose)->icon().isNull());
    // Toolbar: commands that need neither an instrument nor a window.
    std::set<int> on;
    for (int b = 1; b <= 26; ++b)
        if (gMfMain->Cm[b]->isEnabled()) on.insert(b);
    EXPECT_EQ(on, (std::set<int>{1, 2, 13, 14, 15, 16, 17, 26}));
    // Asks whether the icon would show if the status bar did, so the result does not depend on the
    // main window being visible.
    EXPECT_TRUE(gMfMain->ImNoConnect->isVisibleTo(gMfMain->PbStatusBar));
    EXPECT_FALSE(gMfMain->ImConnect->isVisibleTo(gMfMain->PbStatusBar));
}

TEST_F(MenusTest, PicturesSitAtTheirMenuPositions) {
    Start();
    // Positions count separators, so this also pins the menus' layout.
    const std::pair<MnItem, std::set<int>> cases[] = {
        {kMnFile, {0, 2, 8, 9}},   {kMnEdit, {0}},       {kMnView, {13, 14, 15}},
        {kMnInstr, {0, 1, 2, 4, 5, 6, 7, 8, 9, 11}},     {kMnTools, {0, 1, 2, 3, 4}},
        {kMnOptions, {4}},         {kMnWindow, {}},      {kMnHelp, {4}},
    };
    for (const auto& [top, positions] : cases) {
        std::set<int> with;
        const QList<QAction*> items = MnTopMenu(top)->actions();
        // Counts over the full action list, separators included. An item added or moved in a menu
        // shifts the numbers after it, and the table above has to follow.
        for (int i = 0; i < items.size(); ++i)
            if (!items[i]->icon().isNull()) with.insert(i);
        EXPECT_EQ(with, positions) << kMnItems[top].name;
    }
}

TEST_F(MenusTest, BracketLocksAndReleasesEveryCommand) {
    Start();
    // Opens a command bracket: the program counts as busy until StatCmdEnd, and the commands are
    // locked at once.
    StatCmdBegin();
    for (MnItem top : {kMnFile, kMnEdit, kMnView, kMnInstr, kMnTools, kMnOptions, kMnWindow, kMnHelp})
        EXPECT_FALSE(Act(top)->isEnabled()) << kMnItems[top].name;
    for (int b = 1; b <= 26; ++b) EXPECT_FALSE(gMfMain->Cm[b]->isEnabled()) << b;
    const int32_t refreshes = gMnRefreshCount;
    MnRefresh();  // still busy: nothing changes
    // The counter counts calls, even one that finds the lock in place and changes nothing on the
    // screen.
    EXPECT_EQ(gMnRefreshCount, refreshes + 1);
    EXPECT_TRUE(gMnLocked);
    // A shortcut of an item behind a disabled top menu runs nothing.
    const int32_t before = gMnRefreshCount;
    Act(kMnViewToolbar)->trigger();
    // The toolbar starts out shown, so true means that the toggle did not run.
    EXPECT_TRUE(gShowToolbar);
    EXPECT_EQ(gMnRefreshCount, before);
    StatCmdEnd();
    EXPECT_FALSE(gMnLocked);
    EXPECT_TRUE(Act(kMnFile)->isEnabled());
    EXPECT_TRUE(gMfMain->Cm[1]->isEnabled());
    // Unlocking brings back the decided state and does not switch everything on: button 3 needs a
    // window, and none is open.
    EXPECT_FALSE(gMfMain->Cm[3]->isEnabled());
}

TEST_F(MenusTest, ConnectingChangesTheConnectItemAndIcons) {
    Start();
    // The connection is imitated by setting the program's globals; no instrument is involved.
    gInstrConnected = true;
    gInstrOptions = 2;
    gInstrHasLimitLines = gInstrHasTransducers = gInstrHasChannelTables = gInstrHasStandards = true;
    StatCmdBegin();  // the icons follow the connection also while busy
    EXPECT_TRUE(gMfMain->ImConnect->isVisibleTo(gMfMain->PbStatusBar));
    EXPECT_FALSE(gMfMain->ImNoConnect->isVisibleTo(gMfMain->PbStatusBar));
    StatCmdEnd();
    // Read after the bracket has ended, because a locked plan carries no caption.
    EXPECT_EQ(Act(kMnInstrConnect)->text(), "&Disconnect...");
    EXPECT_EQ(MnHelpId(Act(kMnInstrConnect)), 12451);
    EXPECT_TRUE(Act(kMnInstrStdCon)->isEnabled());
    for (int b : {7, 8, 9, 10, 11, 12, 18, 19, 20, 25}) EXPECT_TRUE(gMfMain->Cm[b]->isEnabled()) << b;
    // Puts the globals back for later tests. The menus do not follow the variables by themselves,
    // so the refresh below is what carries the change to them.
    InstrStateReset();
    gInstrOptions = 0;
    gInstrHasChannelTables = gInstrHasStandards = false;
    MnRefresh();
    EXPECT_EQ(Act(kMnInstrConnect)->text(), "&Connect...");
    EXPECT_FALSE(gMfMain->Cm[7]->isEnabled());
}

TEST_F(MenusTest, StopButtonFollowsTheStopState) {
    Start();
    gStopState = 0;
    // A request counts only in state 1, while something that can be stopped is running. From state
    // 0 it must not move on to 2, or a later command could find a stop already asked for.
    MnStopRequest();  // nothing runs: nothing happens
    EXPECT_EQ(gStopState, 0);
    EXPECT_FALSE(gMfMain->Cm[21]->isEnabled());
    MnSetStopState(1);
    EXPECT_TRUE(gMfMain->Cm[21]->isEnabled());
    MnRefresh();  // the refresh never touches Stop
    StatCmdBegin();
    EXPECT_TRUE(gMfMain->Cm[21]->isEnabled());
    StatCmdEnd();
    // Esc does the same as the Stop button: state 1 becomes 2, stop requested, and the button goes
    // off.
    MnKeyUp(27, 0);  // Esc
    EXPECT_EQ(gStopState, 2);
    EXPECT_FALSE(gMfMain->Cm[21]->isEnabled());
    MnSetStopState(0);
}

TEST_F(MenusTest, ToolbarAndStatusbarToggles) {
    Start();
    // A precondition: the toggles below flip the current value, so the expected results hold only
    // if the toolbar starts out shown.
    ASSERT_TRUE(gShowToolbar);
    EXPECT_TRUE(Act(kMnViewToolbar)->isChecked());
    int32_t refreshes = gMnRefreshCount;
    Act(kMnViewToolbar)->trigger();
    EXPECT_FALSE(gShowToolbar);
    // Looks at the bar's own hidden flag, which does not depend on whether the main window is on
    // the screen.
    EXPECT_TRUE(gMfMain->PbToolbar->isHidden());
    EXPECT_FALSE(Act(kMnViewToolbar)->isChecked());
    EXPECT_GT(gMnRefreshCount, refreshes);  // hiding the toolbar refreshes the commands
    // The direct call flips the same setting as the menu item, so the toolbar comes back.
    MnToolbarToggle();
    EXPECT_FALSE(gMfMain->PbToolbar->isHidden());
    refreshes = gMnRefreshCount;
    Act(kMnViewStatusbar)->trigger();
    EXPECT_FALSE(gShowStatusbar);
    EXPECT_TRUE(gMfMain->PbStatusBar->isHidden());
    EXPECT_EQ(gMnRefreshCount, refreshes);  // hiding the status bar does not
    MnStatusbarToggle();
    EXPECT_TRUE(Act(kMnViewStatusbar)->isChecked());
    // The setting is changed behind the menu's back, and the call then copies it to the check
    // mark.
    gAutoTile = true;
    MnAutoTileCheck();
    EXPECT_TRUE(Act(kMnWindowAutotile)->isChecked());
}

TEST_F(MenusTest, F1HelpOfTheHighlightedItem) {
    Start();
    gMfMain->activateWindow();
    // View > Zoom Out: bar position 2, item position 14 (separators count).
    EXPECT_EQ(MnHelpIdOfItem(2, 14), 12431);
    // The web site item is never matched: the Help menu's own topic.
    QMenu* help = MnTopMenu(kMnHelp);
    // The position is looked up, not written down, so it stays right when the Help menu changes.
    const int support = static_cast<int>(help->actions().indexOf(Act(kMnHelpSupport)));
    EXPECT_EQ(MnHelpIdOfItem(7, support), 12490);
    // With no item highlighted (-1) the menu's own topic is given; with no menu open, as in the
    // next check, the answer is 0, for which the keyboard hook shows no help.
    EXPECT_EQ(MnHelpIdOfItem(7, -1), 12490);
    EXPECT_EQ(MnHelpIdOfItem(-1, 3), 0);
    // The Connect item by its caption of the moment.
    QMenu* instr = MnTopMenu(kMnInstr);
    EXPECT_EQ(MnHelpIdOfItem(3, static_cast<int>(instr->actions().indexOf(Act(kMnInstrConnect)))), 12450);

    // With a menu open the keyboard filter finds it and the item under the highlight.
    QMenu* view = MnTopMenu(kMnView);
    gMfMain->menuBar()->setActiveAction(view->menuAction());
    DoEvents();
    view->setActiveAction(Act(kMnViewToolbar));  // a disabled item cannot be highlighted
    // Starts from values that are no result, so that it shows whether the call wrote both
    // positions, also when it reports that nothing is open.
    int bar = -9, item = -9;
    EXPECT_EQ(MnOpenMenuPos(bar, item), 1);
    EXPECT_EQ(bar, 2);
    // Toolbar is the sixteenth item in the list of the View menu above, which would be index 15.
    // Two separators before it make it 17.
    EXPECT_EQ(item, 17);
    EXPECT_EQ(MnHelpIdOfItem(bar, item), 12433);
    EXPECT_TRUE(MnAnyMenuOpen());
    view->hide();
    gMfMain->menuBar()->setActiveAction(nullptr);
    DoEvents();
    EXPECT_EQ(MnOpenMenuPos(bar, item), 0);
    EXPECT_EQ(bar, -1);
    EXPECT_EQ(item, -1);

    // A child window's name in the Window menu: the Window menu's topic.
    QMdiSubWindow* child = gMfMain->MdiClient->addSubWindow(new QWidget);
    child->setWindowTitle("Sweep 1");
    child->show();
    QMenu* window = MnTopMenu(kMnWindow);
    // The window list is brought up to date when the menu is about to show, so sending the signal
    // is enough and the menu need not open.
    emit window->aboutToShow();
    const QList<QAction*> acts = window->actions();
    ASSERT_EQ(acts.back()->text(), "&1 Sweep 1");
    // The entry of a child window has no help id of its own, so the topic of the menu is used.
    EXPECT_EQ(MnHelpIdOfItem(6, static_cast<int>(acts.size()) - 1), 12480);
}

TEST_F(MenusTest, F1AndShiftF1ThroughTheKeyboardFilter) {
    Start();
    gMfMain->activateWindow();
    QMenu* view = MnTopMenu(kMnView);
    gMfMain->menuBar()->setActiveAction(view->menuAction());
    DoEvents();
    view->setActiveAction(Act(kMnViewStatusbar));
    // The dialogs of the start are recorded too and would upset the count below.
    seen.clear();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Sent to the open popup, where key presses go while a menu is open.
    QApplication::sendEvent(view, &f1);
    // No help pages here: the program's own message names the topic.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Help ID 12434 not found.");
    view->hide();
    gMfMain->menuBar()->setActiveAction(nullptr);
    DoEvents();

    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QKeyEvent shiftF1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    // Shift has to be pressed as an event of its own first, because the hook tracks it from key
    // presses.
    QApplication::sendEvent(gMfMain, &shift);
    QApplication::sendEvent(gMfMain, &shiftF1);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    // What's This mode covers the whole application, so it is ended before other tests send clicks
    // or keys.
    QWhatsThis::leaveWhatsThisMode();
    // Any key release clears the remembered Shift. Without it the next plain F1 would count as
    // Shift+F1.
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F1, Qt::ShiftModifier);
    QApplication::sendEvent(gMfMain, &up);
    // Still the one message from the menu: Shift+F1 asked for no topic.
    EXPECT_EQ(seen.size(), 1u);
}

// The letter after "&" in an item's caption, lower case; 0 for none.
QChar Mnemonic(const QString& text) {
    // Stops one short of the end, so an "&" in last place marks nothing and text[i + 1] stays
    // inside the text.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toLower();
        // Steps over the second "&" of a pair, which stands for a plain character. In "A && &B"
        // the pair is passed and the result is b.
        ++i;
    }
    return QChar();
}

// Items of a menu that share their mnemonic with another, as "x: A | B".
std::string SharedMnemonics(QMenu* menu) {
    std::map<QChar, QStringList> byKey;
    for (QAction* a : menu->actions()) {
        // A hidden item cannot be reached by a key, so it may share its letter with a visible one.
        if (a->isSeparator() || !a->isVisible()) continue;
        const QChar c = Mnemonic(a->text());
        if (!c.isNull()) byKey[c] << a->text();
    }
    std::string s;
    // An empty result means that no letter is shared; otherwise the text names the captions, so a
    // failed check shows what collides.
    for (const auto& [c, texts] : byKey)
        if (texts.size() > 1) s += QString(c).toStdString() + ": " + texts.join(" | ").toStdString() + "; ";
    return s;
}

// One key press opens one item: no menu, menu-bar or context, may give two
// items the same mnemonic, in either state of the connection.
TEST_F(MenusTest, EveryMenuGivesEachMnemonicToOneItem) {
    Start();
    // The context menus have to be built before their pointers are collected below.
    CtxBuild();
    for (bool connected : {false, true}) {
        gInstrConnected = connected;
        // Captions depend on the connection: the same item reads "&Connect..." or
        // "&Disconnect...", so its letter changes from c to d. Both kinds of menu are therefore
        // brought up to date before each pass.
        CtxPrepare(kCtxCl, 0);
        MnRefresh();
        std::vector<QMenu*> menus = {gMfMain->ClMn, gMfMain->ScMn, gMfMain->WvMn, gMfMain->SbMn, gMfMain->TbMn};
        // A negative top marks an entry of the menu bar itself, and such an entry has a menu of
        // its own to check.
        for (const MnItemDef& d : kMnItems)
            if (d.top < 0) menus.push_back(MnTopMenu(d.item));
        // The bar is a menu too: Alt with a letter must lead to one top menu.
        std::map<QChar, QStringList> bar;
        for (QAction* a : gMfMain->menuBar()->actions())
            if (!Mnemonic(a->text()).isNull()) bar[Mnemonic(a->text())] << a->text();
        for (const auto& [c, texts] : bar) EXPECT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
        for (QMenu* menu : menus) {
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(SharedMnemonics(menu), "") << menu->objectName().toStdString() << " connected " << connected;
        }
    }
    gInstrConnected = false;
}

}  // namespace
