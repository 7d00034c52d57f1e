/*
 * Builds the main window's menu bar from one table and keeps its items, the toolbar buttons and
 * the connection icons in step with the program's state. MnInit creates the actions, captions,
 * help ids and layout; a triggered action then reaches its command through MnRunItem. MnRefresh
 * runs in three steps: MnGatherInputs reads the state, MnDecide turns it into a plan without
 * touching a widget, and MnApply carries the plan out. gMnAct, indexed by item, links the table to
 * the live actions, so MnBuild has to run before anything that looks an action up. The last part
 * works out which menu entry is open and its help id for the keyboard code.
 */
#include "app/menus.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QWhatsThis>
#include <cstring>

#include "app/about.h"
#include "app/ctxmenus.h"
#include "app/fmmeasperson.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "app/toolbar.h"
#include "datasets/dscmds.h"
#include "datasets/fmcom.h"
#include "export/filecmds.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/descbox.h"
#include "frame/frmhooks.h"
#include "frame/gnl.h"
#include "frame/help.h"
#include "frame/operators.h"
#include "frame/settings.h"
#include "instrfiles/mdlcmds.h"
#include "link/connect.h"
#include "link/identity.h"
#include "panels/fmdescr.h"
#include "panels/windlgs.h"
#include "panels/wvsetdlg.h"
#include "platform/cp1252.h"
#include "windows/dialogs/colsel.h"
#include "windows/dialogs/titledlg.h"
#include "windows/registry.h"
#include "windows/wincmds.h"
#include "windows/winhooks.h"

// True once a refresh has been planned for a busy program; further refreshes are then skipped
// until it is idle again.
bool gMnLocked = false;
// Counts calls of MnRefresh, including those that return without changing anything.
int32_t gMnRefreshCount = 0;
// Whether the program was idle at the latest MnRefresh, recorded even when that call was skipped.
bool gMnLastIdle = false;

namespace {

// Goes through close(), so the window's close event runs and can still refuse.
void Exit() {
    if (gMfMain) gMfMain->close();
}

}  // namespace

// clang-format off
const MnItemDef kMnItems[kMnItemCount] = {
    {kMnFile, "MnFile", 12400, -1, "", -1, false, false, false, nullptr},
    {kMnFileOpen, "MnFileOpen", 12401, kMnFile, "Ctrl+O", 1, false, false, false, FileMnOpen},
    {kMnFileClose, "MnFileClose", 12402, kMnFile, "", -1, false, false, false, FileMnClose},
    {kMnFileSaveAs, "MnFileSaveAs", 12403, kMnFile, "Ctrl+S", 2, true, false, false, FileMnSaveAs},
    {kMnFileConvert, "MnFileConvert", 12404, kMnFile, "", -1, true, false, false, FileMnConvert},
    {kMnFilePageSetup, "MnFilePageSetup", 12405, kMnFile, "", -1, false, false, false, [] { PgSetupDlg(false); }},
    {kMnFilePrintSetup, "MnFilePrintSetup", 12406, kMnFile, "", -1, false, false, false, PrtSetupCmd},
    {kMnFilePrintPreview, "MnFilePrintPreview", 12407, kMnFile, "", 4, false, false, false, PrvOpenCmd},
    {kMnFilePrint, "MnFilePrint", 12408, kMnFile, "Ctrl+P", 3, true, false, false, [] { PrtPrintCmd(0); }},
    {kMnFileExit, "MnFileExit", 12409, kMnFile, "", -1, false, false, false, Exit},
    {kMnEdit, "MnEdit", 12412, -1, "", -1, false, false, false, nullptr},
    {kMnEditCopyGraphics, "MnEditCopyGraphics", 12413, kMnEdit, "Ctrl+G", 5, false, false, false, WinCmdCopyGraph},
    {kMnEditCopyData, "MnEditCopyData", 12414, kMnEdit, "", -1, true, false, false, ClipMnCopyData},
    {kMnEditCopyWv, "MnEditCopyWv", 12415, kMnEdit, "", -1, false, false, false, WvCmdCopyWv},
    {kMnEditDelWv, "MnEditDelWv", 12416, kMnEdit, "", -1, false, false, false, [] { WvCmdDelWv(false); }},
    {kMnView, "MnView", 12420, -1, "", -1, false, false, false, nullptr},
    {kMnViewMarker, "MnViewMarker", 12421, kMnView, "Ctrl+M", -1, false, true, false, WinCmdViewMarker},
    {kMnViewMarkerEditor, "MnViewMarkerEditor", 12499, kMnView, "", -1, false, false, false, WinCmdViewMarkerEdit},
    {kMnViewMeasMode, "MnViewMeasMode", 12422, kMnView, "", -1, false, false, false, WinCmdViewMeasMode},
    {kMnViewDisplay, "MnViewDisplay", 12423, kMnView, "Ctrl+L", -1, false, true, false, WinCmdViewDisplay},
    {kMnViewTrace, "MnViewTrace", 12424, kMnView, "Ctrl+A", -1, false, true, false, WinCmdViewTrace},
    {kMnViewStatus, "MnViewStatus", 12429, kMnView, "Ctrl+U", -1, false, true, false, WinCmdViewStatus},
    {kMnViewDescription, "MnViewDescription", 12425, kMnView, "Ctrl+D", -1, false, true, false, WinCmdViewDescr},
    {kMnViewResultMeas, "MnViewResultMeas", 12435, kMnView, "", -1, false, true, false, WinCmdViewResult},
    {kMnViewPassFailStatus, "MnViewPassFailStatus", 12436, kMnView, "", -1, false, true, false, WinCmdViewPassFail},
    {kMnViewGrid, "MnViewGrid", 12426, kMnView, "", -1, false, true, false, WinCmdViewGrid},
    {kMnViewActiveWv, "MnViewActiveWv", 12427, kMnView, "", -1, false, false, false, WvCmdActWv},
    {kMnViewAllYscales, "MnViewAllYscales", 12428, kMnView, "", -1, true, true, false, SclCmdAllYscales},
    {kMnViewZoomIn, "MnViewZoomIn", 12430, kMnView, "Ctrl+Z", 20, false, false, false, WinCmdZoomIn},
    {kMnViewZoomOut, "MnViewZoomOut", 12431, kMnView, "", 21, false, false, false, WinCmdZoomOut},
    {kMnViewZoomReset, "MnViewZoomReset", 12432, kMnView, "Ctrl+R", 22, true, false, false, WinCmdZoomReset},
    {kMnViewToolbar, "MnViewToolbar", 12433, kMnView, "", -1, false, true, false, MnToolbarToggle},
    {kMnViewStatusbar, "MnViewStatusbar", 12434, kMnView, "", -1, false, true, false, MnStatusbarToggle},
    {kMnInstr, "MnInstr", 12440, -1, "", -1, false, false, false, nullptr},
    {kMnInstrDispSc, "MnInstrDispSc", 12441, kMnInstr, "Ctrl+I", 17, false, false, false, ScTransferCmd},
    {kMnInstrDispWv, "MnInstrDispWv", 12443, kMnInstr, "Ctrl+W", 18, false, false, false, [] { WvCmdDispWvs(false); }},
    {kMnInstrTransferMode, "MnInstrTransferMode", 12449, kMnInstr, "", 19, true, false, false, MultTransDlg},
    {kMnInstrDataCon, "MnInstrDataCon", 12447, kMnInstr, "", 6, false, false, false, DsDlgOpen},
    {kMnInstrCableCon, "MnInstrCableCon", 12448, kMnInstr, "", 7, false, false, false, [] { MdlFileCtrlOpen(0); }},
    {kMnInstrLimitCon, "MnInstrLimitCon", 12452, kMnInstr, "", 8, false, false, false, [] { MdlFileCtrlOpen(1); }},
    {kMnInstrTRDCon, "MnInstrTRDCon", 12453, kMnInstr, "", 9, false, false, false, [] { MdlFileCtrlOpen(2); }},
    {kMnInstrCNCon, "MnInstrCNCon", 12454, kMnInstr, "", 10, false, false, false, [] { MdlFileCtrlOpen(3); }},
    {kMnInstrStdCon, "MnInstrStdCon", 12455, kMnInstr, "", 11, true, false, false, [] { MdlFileCtrlOpen(4); }},
    {kMnInstrConnect, "MnInstrConnect", 12450, kMnInstr, "", 0, false, false, false, InstrComDlg},
    {kMnTools, "MnTools", 12460, -1, "", -1, false, false, false, nullptr},
    {kMnToolsCME, "MnToolsCME", 12461, kMnTools, "", 12, false, false, true, [] { EdOpen(0); }},
    {kMnToolsLimitE, "MnToolsLimitE", 12462, kMnTools, "", 13, false, false, true, [] { EdOpen(1); }},
    {kMnToolsTRDE, "MnToolsTRDE", 12463, kMnTools, "", 14, false, false, true, [] { EdOpen(2); }},
    {kMnToolsCNE, "MnToolsCNE", 12464, kMnTools, "", 15, false, false, true, [] { EdOpen(3); }},
    {kMnToolsStdE, "MnToolsStdE", 12465, kMnTools, "", 16, false, false, true, [] { EdOpen(4); }},
    {kMnOptions, "MnOptions", 12470, -1, "", -1, false, false, false, nullptr},
    {kMnOptionsDescr, "MnOptionsDescr", 12471, kMnOptions, "", -1, false, false, false, DescrShowDlg},
    {kMnOptionsColor, "MnOptionsColor", 12472, kMnOptions, "", -1, false, false, false, ColMnWinColors},
    {kMnOptionsTitle, "MnOptionsTitle", 12474, kMnOptions, "Ctrl+T", -1, false, false, false, TitleDlg},
    {kMnOptionsMeasPerson, "MnOptionsMeasPerson", 12476, kMnOptions, "", -1, false, false, false, MeasPersonDlgOpen},
    {kMnOptionsSynch, "MnOptionsSynch", 12477, kMnOptions, "", 23, false, false, false, InstrSyncTime},
    {kMnOptionsSetting, "MnOptionsSetting", 12475, kMnOptions, "", -1, false, false, false, WvSetDlgOpen},
    {kMnWindow, "MnWindow", 12480, -1, "", -1, false, false, false, nullptr},
    {kMnWindowCascade, "MnWindowCascade", 12481, kMnWindow, "Shift+F5", -1, false, false, false, [] { WinCmdArrange(0); }},
    {kMnWindowTileHoriz, "MnWindowTileHoriz", 12482, kMnWindow, "Shift+F4", -1, false, false, false, [] { WinCmdArrange(1); }},
    {kMnWindowTileVert, "MnWindowTileVert", 12483, kMnWindow, "Shift+F6", -1, false, false, false, [] { WinCmdArrange(2); }},
    {kMnWindowAutotile, "MnWindowAutotile", 12484, kMnWindow, "", -1, false, true, false, WinCmdAutotile},
    {kMnWindowArrangeIcons, "MnWindowArrangeIcons", 12485, kMnWindow, "", -1, true, false, false, [] { WinCmdArrange(3); }},
    {kMnWindowDefSize, "MnWindowDefSize", 12486, kMnWindow, "", -1, true, false, false, WinCmdDefSize},
    {kMnWindowClose, "MnWindowClose", 12487, kMnWindow, "Ctrl+F4", -1, false, false, false, WinCmdClose},
    {kMnWindowCloseAll, "MnWindowCloseAll", 12488, kMnWindow, "", -1, false, false, false, WinCmdCloseAll},
    {kMnHelp, "MnHelp", 12490, -1, "", -1, false, false, false, nullptr},
    {kMnHelpContents, "MnHelpContents", 12491, kMnHelp, "", -1, false, false, false, [] { HlpMenu(12491); }},
    {kMnHelpIndex, "MnHelpIndex", 12492, kMnHelp, "", -1, false, false, false, [] { HlpMenu(12492); }},
    {kMnHelpSearch, "MnHelpSearch", 12493, kMnHelp, "", -1, true, false, false, [] { HlpMenu(12493); }},
    {kMnHelpWhatsThis, "MnHelpWhatsThis", 12496, kMnHelp, "Shift+F1", 24, true, false, false, MnWhatsThis},
    {kMnHelpSupport, "MnHelpSupport", 12497, kMnHelp, "", -1, false, false, false, [] { HlpMenu(12497); }},
    {kMnHelpAbout, "MnHelpAbout", 12498, kMnHelp, "", -1, false, false, false, [] { HlpMenu(12498); }},
};
// clang-format on

namespace {

// Indexed by MnItem. The guarded pointers turn null when the menus that own the actions are
// destroyed, so readers must test them.
QPointer<QAction> gMnAct[kMnItemCount];
// The main window the actions were built for.
QPointer<QWidget> gMnBuiltFor;
// Actions of the open child windows in the Window menu.
QList<QPointer<QAction>> gMnWinList;
// The positions that MnOpenMenuPos found last, for the keyboard filter.
int gMnOpenBar = -1, gMnOpenItem = -1;

// Gives null for an item that is not a top menu. MnBuild and MnCaptions use the result untested,
// so a new top menu in the table needs a case here too.
QMenu* TopMenuOf(MfMain* w, MnItem top) {
    switch (top) {
        case kMnFile: return w->MnFile;
        case kMnEdit: return w->MnEdit;
        case kMnView: return w->MnView;
        case kMnInstr: return w->MnInstr;
        case kMnTools: return w->MnTools;
        case kMnOptions: return w->MnOptions;
        case kMnWindow: return w->MnWindow;
        case kMnHelp: return w->MnHelp;
        default: return nullptr;
    }
}

// The list of open child windows after the Window menu's own items.
void WindowListFill() {
    // The list holds the separator as well as the window entries. Deleting an action also takes it
    // out of the menu, and one that is already gone reads as null, which delete accepts.
    for (const QPointer<QAction>& a : gMnWinList) delete a.data();
    gMnWinList.clear();
    if (!gMfMain) return;
    // The default order is that of creation, so a window's number does not change when another one
    // is activated.
    const QList<QMdiSubWindow*> subs = gMfMain->MdiClient->subWindowList();
    if (subs.isEmpty()) return;
    gMnWinList.append(gMfMain->MnWindow->addSeparator());
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        ++n;
        // A long window name is shortened in the middle, so that its start
        // and its end (often a date or a number) both stay readable.
        const QString title =
            gMfMain->MnWindow->fontMetrics().elidedText(sub->windowTitle(), Qt::ElideMiddle,
                                                        gMfMain->MnWindow->fontMetrics().averageCharWidth() * 60);
        // The ampersand makes the first digit the access key: window 3 shows as "3 title" and
        // answers to 3, while window 10 answers to 1. The title is put in last, so a percent sign
        // in it is not taken for a place marker.
        QAction* a = gMfMain->MnWindow->addAction(QString("&%1 %2").arg(n).arg(title));
        a->setCheckable(true);
        a->setChecked(sub == gMfMain->MdiClient->activeSubWindow());
        // The window may be closed while its entry still exists, so the entry holds a guarded
        // pointer and does nothing once the window is gone.
        QPointer<QMdiSubWindow> target = sub;
        QObject::connect(a, &QAction::triggered, a, [target] {
            if (target && gMfMain) gMfMain->MdiClient->setActiveSubWindow(target);
        });
        gMnWinList.append(a);
    }
}

// Creates the items of the menu bar once per main window.
void MnBuild() {
    MfMain* w = gMfMain;
    // Both MnInit and MnCaptions call this, and the guard keeps the items from being added twice.
    // gMnBuiltFor clears itself when its window is destroyed, so a new window is built even if it
    // gets the same address.
    if (!w || gMnBuiltFor == w) return;
    gMnBuiltFor = w;
    gMnWinList.clear();
    for (const MnItemDef& d : kMnItems) {
        QAction* a = nullptr;
        if (d.top < 0) {
            // A top menu already exists in the main window, so its own action is recorded and
            // nothing is connected to it.
            a = TopMenuOf(w, d.item)->menuAction();
        } else {
            QMenu* menu = TopMenuOf(w, static_cast<MnItem>(d.top));
            // The text stays empty until MnCaptions fills it in. Items are appended in table
            // order, so the order of rows within one menu is the order shown.
            a = menu->addAction(QString());
            if (d.shortcut[0]) a->setShortcut(QKeySequence(QString::fromLatin1(d.shortcut)));
            a->setCheckable(d.checkable);
            // A shortcut fires even when its top menu is disabled; the
            // command runs only when its menu could be opened.
            QAction* topAct = menu->menuAction();
            if (d.run)
                QObject::connect(a, &QAction::triggered, a, [item = d.item, topAct] {
                    // Goes through MnRunItem and not straight to d.run, so that gMnRunHook sees
                    // menu commands as well.
                    if (topAct->isEnabled()) MnRunItem(item);
                });
            if (d.separatorAfter) menu->addSeparator();
        }
        a->setObjectName(d.name);
        gMnAct[d.item] = a;
    }
    // The window list is rebuilt each time the menu opens, so titles and the check mark are those
    // of that moment.
    QObject::connect(w->MnWindow, &QMenu::aboutToShow, w->MnWindow, [] { WindowListFill(); });
}

// Menu pictures are shown only where the style's small icons are big enough
// to show them.
bool MnPicturesFit() {
    // A small icon size of 16 pixels passes, one of 12 does not.
    return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) >= 13;
}

// Stores the positions that KbdHelpIdOfItem reads, so the keyboard code has to call this one
// first. Before that both are -1 and the help id comes out as 0.
int KbdOpenMenuPos() { return MnOpenMenuPos(gMnOpenBar, gMnOpenItem); }
int32_t KbdHelpIdOfItem() { return MnHelpIdOfItem(gMnOpenBar, gMnOpenItem); }
void KbdShowContext(int32_t id) { HlpShowContext(gMfMain, id); }

}  // namespace

// When set, it gets the item in place of the command, which then does not run.
void (*gMnRunHook)(MnItem item) = nullptr;

// The item is used directly as an index, so the rows of kMnItems must stand in the order of the
// enum. Items without a command, such as the top menus, are ignored. Whether the item is enabled
// is not tested here; the menu's own connection checks its top menu first.
void MnRunItem(MnItem item) {
    if (item < 0 || item >= kMnItemCount || !kMnItems[item].run) return;
    if (gMnRunHook)
        gMnRunHook(item);
    else
        kMnItems[item].run();
}

// Null for an item out of range, before MnBuild has run, and after the main window is gone.
QAction* MnAction(MnItem item) {
    if (item < 0 || item >= kMnItemCount) return nullptr;
    return gMnAct[item].data();
}

// Only rows with a negative top are menus of the bar; kMnFileOpen, whose top is kMnFile, gives
// null.
QMenu* MnTopMenu(MnItem item) {
    if (!gMfMain || item < 0 || item >= kMnItemCount || kMnItems[item].top >= 0) return nullptr;
    return TopMenuOf(gMfMain, item);
}

// An action that was given no id has no such property, which reads as 0.
int32_t MnHelpId(const QAction* action) { return action ? action->property("helpId").toInt() : 0; }

// Id 0 removes the help text and is stored as "no help".
void MnSetHelpId(QAction* action, int32_t id) {
    if (!action) return;
    action->setProperty("helpId", id);
    action->setWhatsThis(id ? Cp1252ToQ(LangStr(id)) : QString());
}

// ---- the refresh --------------------------------------------------------------------

MnPlan::MnPlan() {
    // Sets each byte to 0xFF, which a signed integer reads as -1. That value means "leave as it
    // is": MnApply acts only on 0 and 1, so an entry that MnDecide does not write keeps its
    // present state on screen.
    std::memset(enabled, -1, sizeof enabled);
    std::memset(checked, -1, sizeof checked);
    std::memset(button, -1, sizeof button);
}

// Takes one snapshot of the globals and the active window's facts, so that MnDecide depends on its
// arguments alone and can be run on made-up inputs.
MnInputs MnGatherInputs() {
    MnInputs in;
    in.started = gStarted != 0;
    in.projIdle = ProjIsIdle();
    in.connected = gInstrConnected;
    in.options = gInstrOptions;
    in.hasLimitLines = gInstrHasLimitLines;
    in.hasTransducers = gInstrHasTransducers;
    in.hasChannelTables = gInstrHasChannelTables;
    in.hasStandards = gInstrHasStandards;
    const int16_t w = in.win = WinGetActive();
    MnWinFacts& f = in.w;
    f.validNo = WinValidNo(w);
    f.inUse = WinInUse(w);
    f.kind = WinGetKind(w);
    f.tgSub = WvWinGetTgSub(w);
    f.anyMinimized = WinAnyMinimized();
    f.anyNotMinimized = WinAnyNotMinimized();
    f.canMarker = WinCanMarker(w);
    f.canMarkerEdit = WinCanMarkerEdit(w);
    f.canMeasMode = WinCanMeasMode(w);
    f.canDisplay = WinCanDisplay(w);
    f.canResult = WinCanResult(w);
    f.canPassFail = WinCanPassFail(w);
    f.canStatus = WinCanStatus(w);
    f.canTrace = WinCanTrace(w);
    f.notMaximized = WinNotMaximized(w);
    f.canGrid = WinCanGrid(w);
    f.canZoomIn = WinCanZoomIn(w);
    f.canZoomOut = WinCanZoomOut(w);
    f.canZoomReset = WinCanZoomReset(w);
    f.wvCount = WvCount(w);
    f.isEmpty = WinIsEmpty(w);
    f.wvIsEmpty = WvWinIsEmpty(w);
    f.hasCopyTarget = WvHasCopyTarget(w);
    f.isDefSize = WinIsDefSize(w);
    f.viewDescr = WinGetViewDescr(w);
    f.hasSweeps = WinHasSweeps(w);
    // Without a window in use these flags keep their initial values; MnViewChecks tests inUse
    // again before it reads them.
    if (f.inUse) {
        // The view-flag readers of result and pass/fail take a window in use.
        f.viewDisplay = WinGetViewDisplay(w);
        f.viewTrace = WinGetViewTrace(w);
        f.viewResult = WinGetViewResult(w);
        f.viewPassFail = WinGetViewPassFail(w);
        f.viewStatus = WinGetViewStatus(w);
        f.viewGrid = WinGetViewGrid(w);
        f.allYscales = SclGetAllYscales(w);
    }
    return in;
}

// Returns false, with the plan untouched, when the program is busy and the menus are locked
// already. Suppose it turns busy with locked false: the first call sets locked and returns a plan
// that switches things off, the next busy call returns false, and the first idle call clears
// locked and returns a full plan.
bool MnDecide(const MnInputs& in, bool& locked, MnPlan& plan) {
    const bool idle = in.started && in.projIdle;
    if (!idle && locked) return false;
    locked = !idle;
    const MnWinFacts& f = in.w;
    // Connected alone is not enough: while the program is busy, everything that needs the
    // instrument goes off too.
    const bool online = idle && in.connected;
    // This also includes idle, so the branches for "no window" below are taken while the program
    // is busy as well.
    const bool hasWin = f.validNo && idle;
    const bool anyMin = f.anyMinimized && hasWin;
    const bool anyNormal = f.anyNotMinimized && hasWin;
    // Kind 0 stands for no usable window and matches none of the kind tests below.
    const int16_t kind = hasWin ? f.kind : 0;
    const bool isTrace = kind == 1;
    // This one sub-kind of a kind 1 window switches off the grid and the common Y scales items
    // further down.
    const bool smith = isTrace && f.tgSub == 3;
    plan.idle = idle;

    // The numbers are indexes into the main window's Cm array, from 1 to 26. Button 21 gets no
    // state here, so MnApply leaves it alone.
    auto bt = [&](int b, bool on) { plan.button[b] = on; };
    bt(1, idle);
    bt(2, idle);
    for (int b = 3; b <= 6; ++b) bt(b, hasWin);
    bt(18, online);
    bt(19, online);
    bt(20, online);
    bt(7, online);
    bt(8, online && in.options == 2);
    bt(9, online && in.hasLimitLines);
    bt(10, online && in.hasTransducers);
    bt(11, online && in.hasChannelTables);
    bt(12, online && in.hasStandards);
    for (int b = 13; b <= 17; ++b) bt(b, idle);
    bt(25, online);
    bt(26, idle);
    // The zoom facts are gathered even while the program is busy, so hasWin has to be joined to
    // them here.
    bt(22, hasWin && f.canZoomIn);
    bt(23, hasWin && f.canZoomOut);
    bt(24, hasWin && f.canZoomReset);

    auto en = [&](MnItem i, bool on) { plan.enabled[i] = on; };
    en(kMnFile, idle);
    // While the program is busy only the top menu is switched off and its items keep their state.
    // Their shortcuts have no effect then, because the connection made in MnBuild tests the top
    // menu.
    if (idle)
        for (MnItem i : {kMnFileClose, kMnFileSaveAs, kMnFilePrintPreview, kMnFilePrint}) en(i, hasWin);
    en(kMnEdit, hasWin);
    // The graphics copy is not switched here, so it is available whenever the Edit menu is.
    if (hasWin) {
        en(kMnEditCopyData, isTrace && !f.isEmpty);
        en(kMnEditCopyWv, isTrace && f.hasCopyTarget);
        en(kMnEditDelWv, isTrace && !f.wvIsEmpty);
    }
    en(kMnView, idle);
    if (idle) {
        en(kMnViewMarker, f.canMarker);
        // The editor needs both facts, so it is off wherever the marker item is off.
        en(kMnViewMarkerEditor, f.canMarkerEdit && f.canMarker);
        en(kMnViewMeasMode, f.canMeasMode);
        en(kMnViewDisplay, f.canDisplay);
        en(kMnViewResultMeas, f.canResult);
        en(kMnViewPassFailStatus, f.canPassFail);
        en(kMnViewStatus, f.canStatus);
        en(kMnViewTrace, f.canTrace);
        en(kMnViewDescription, f.notMaximized);
        en(kMnViewGrid, !smith && f.canGrid);
        en(kMnViewZoomIn, f.canZoomIn);
        en(kMnViewZoomOut, f.canZoomOut);
        en(kMnViewZoomReset, f.canZoomReset);
        // Takes a kind 1 window with at least two waveforms: a count of 1 leaves it off, 2 turns
        // it on. The next item asks for the same and is also off for the Smith case.
        en(kMnViewActiveWv, isTrace && f.wvCount > 1);
        en(kMnViewAllYscales, !smith && isTrace && f.wvCount > 1);
    }
    en(kMnInstr, idle);
    if (idle) {
        // The same item shows text 12451 while connected and 12450 otherwise. It is not switched
        // off itself, so it can be reached whenever the Instrument menu can.
        plan.connectCaption = online ? 12451 : 12450;
        for (MnItem i : {kMnInstrDispSc, kMnInstrDispWv, kMnInstrDataCon, kMnInstrTransferMode}) en(i, online);
        en(kMnInstrCableCon, online && in.options == 2);
        en(kMnInstrLimitCon, online && in.hasLimitLines);
        en(kMnInstrTRDCon, online && in.hasTransducers);
        en(kMnInstrCNCon, online && in.hasChannelTables);
        en(kMnInstrStdCon, online && in.hasStandards);
    }
    en(kMnTools, idle);
    // Of the editor items only this one is set by itself; the others depend on the state of the
    // Tools menu.
    en(kMnToolsCME, idle);
    en(kMnOptions, idle);
    // Set outside any idle test, since online already contains it; a busy program therefore turns
    // this item off explicitly.
    en(kMnOptionsSynch, online);
    if (hasWin) {
        en(kMnOptionsDescr, f.viewDescr);
        en(kMnOptionsSetting, f.hasSweeps);
        // Only kinds 1 and 2 decide the title and colour items; another kind leaves both as they
        // were.
        if (kind == 1) en(kMnOptionsTitle, !f.wvIsEmpty);
        if (kind == 2) en(kMnOptionsTitle, false);
        // Every screen window: a picture from a file is recoloured, or
        // refused with its reason when it has more than three colours.
        if (kind == 1 || kind == 2) en(kMnOptionsColor, true);
    } else {
        for (MnItem i : {kMnOptionsDescr, kMnOptionsSetting, kMnOptionsTitle, kMnOptionsColor}) en(i, false);
    }
    en(kMnWindow, idle);
    if (idle) {
        // Cascading and tiling need at least one window that is not minimized, arranging icons at
        // least one that is. With all windows minimized only the latter is on.
        for (MnItem i : {kMnWindowCascade, kMnWindowTileHoriz, kMnWindowTileVert}) en(i, anyNormal);
        en(kMnWindowArrangeIcons, anyMin);
        en(kMnWindowDefSize, hasWin && !f.isDefSize);
        en(kMnWindowClose, hasWin);
        en(kMnWindowCloseAll, hasWin);
    }
    en(kMnHelp, idle);

    // Runs after the enabling above, because it reads the View and Options entries just written
    // and leaves at once if both are off.
    MnViewChecks(in, plan);
    plan.connectedIcon = in.connected;
    return true;
}

void MnViewChecks(const MnInputs& in, MnPlan& plan) {
    // In a fresh plan both entries are -1 and not 0, so a call without MnDecide goes on. That is
    // why some enabled states are written here again: such a plan then carries them as well.
    if (plan.enabled[kMnView] == 0 && plan.enabled[kMnOptions] == 0) return;
    const MnWinFacts& f = in.w;
    // Without a window in use the check marks are left as they are.
    if (!f.inUse) return;
    // The marker item is checkable, so Qt puts a mark on it at each click; this takes the mark off
    // again at the next refresh.
    plan.checked[kMnViewMarker] = false;
    plan.checked[kMnViewDisplay] = f.viewDisplay;
    plan.checked[kMnViewTrace] = f.viewTrace;
    plan.enabled[kMnViewDescription] = f.notMaximized;
    plan.checked[kMnViewDescription] = f.viewDescr;
    plan.checked[kMnViewResultMeas] = f.viewResult;
    plan.enabled[kMnViewPassFailStatus] = f.canPassFail;
    plan.checked[kMnViewPassFailStatus] = f.viewPassFail;
    plan.enabled[kMnViewStatus] = f.canStatus;
    plan.checked[kMnViewStatus] = f.viewStatus;
    plan.checked[kMnViewGrid] = f.viewGrid;
    // The three conditions together keep a stored flag from showing as a mark when the window has
    // fewer than two waveforms.
    plan.checked[kMnViewAllYscales] = f.kind == 1 && f.wvCount > 1 && f.allYscales;
}

// Carries out a plan, skipping entries of -1. setChecked does not emit triggered, the only signal
// the commands are connected to, so applying check marks cannot start a command.
void MnApply(const MnPlan& plan) {
    if (!gMfMain) return;
    for (int b = 1; b <= 26; ++b)
        if (plan.button[b] >= 0) MnButtonEnable(static_cast<int16_t>(b), plan.button[b] == 1);
    for (int i = 0; i < kMnItemCount; ++i) {
        QAction* a = gMnAct[i].data();
        if (!a) continue;
        if (plan.enabled[i] >= 0) a->setEnabled(plan.enabled[i] == 1);
        if (plan.checked[i] >= 0) a->setChecked(plan.checked[i] == 1);
    }
    // Id 0 means no change of caption. The help id is set along with the text, so that help
    // matches what the item says.
    if (plan.connectCaption != 0) {
        if (QAction* a = gMnAct[kMnInstrConnect].data()) {
            a->setText(Cp1252ToQ(MnItemText(plan.connectCaption)));
            MnSetHelpId(a, plan.connectCaption);
        }
    }
    // One flag drives both icons in opposite ways, so one of them is shown at a time.
    gMfMain->ImConnect->setVisible(plan.connectedIcon);
    gMfMain->ImNoConnect->setVisible(!plan.connectedIcon);
    WinEnableClose(0, plan.idle);
}

void MnRefresh() {
    ++gMnRefreshCount;
    const bool idle = gStarted != 0 && ProjIsIdle();
    gMnLastIdle = idle;
    // The same test opens MnDecide; made here first, it spares reading all the window facts while
    // a busy program keeps asking for refreshes.
    if (!idle && gMnLocked) return;
    MnPlan plan;
    if (MnDecide(MnGatherInputs(), gMnLocked, plan)) MnApply(plan);
}

// What the floors below ask of the menus, set when the program starts.
const bool kMnFrmHooks = [] {
    // The constant serves only to run this code during static initialisation. The lower modules
    // call the menus through these pointers and so need not include their headers.
    gFrmRefreshHook = MnRefresh;
    gHlpAboutHook = AboutShow;
    gDescrDlgCreate = FmDescrCreate;
    gScTransferBeginHook = [] {
        // The hook may be called before the menus are built, hence the null test. The next refresh
        // that is applied sets the item from canDisplay again.
        if (QAction* display = MnAction(kMnViewDisplay)) display->setEnabled(false);
    };
    return true;
}();

// Ignores numbers outside 1 to 26 and places without a button, and leaves a button alone that is
// in the wanted state already.
void MnButtonEnable(int16_t button, bool enabled) {
    if (!gMfMain || button < 1 || button > 26) return;
    QPushButton* b = gMfMain->Cm[button];
    if (b && b->isEnabled() != enabled) b->setEnabled(enabled);
}

// ---- start-up and layout --------------------------------------------------------------

std::string MnItemText(int32_t id) { return GnlIsWinNT() ? " " + LangStr(id) : LangStr(id); }

// Position counts separators, as QMenu::actions() lists them too. Pictures run from 0 to 24; if
// any test fails, the item keeps the icon it had.
void MnItemBitmap(int16_t picture, QMenu* menu, int position) {
    if (!gMfMain || !menu || picture < 0 || picture >= 25 || !gMfMain->PbMn[picture] || !MnPicturesFit()) return;
    const QList<QAction*> items = menu->actions();
    if (position < 0 || position >= items.size()) return;
    items[position]->setIcon(gMfMain->PbMn[picture]->pixmap());
}

void MnInit() {
    gMnLocked = false;
    gAutoTile = false;
    if (!gMfMain) return;
    // Comes first, because the captions, the help ids and the web item below look their actions up
    // in gMnAct.
    MnBuild();
    TbCreate();
    CtxBuild();
    MnCaptions();
    MnHelpIds();
    MnToolbarLayout();
    MnStatusbarLayout();
    TbAttachEvents();
    // Lets the general keyboard code ask about menus and open help without knowing this module.
    gGnlKbd.whatsThis = [] { MnRunItem(kMnHelpWhatsThis); };
    gGnlKbd.openMenuPos = KbdOpenMenuPos;
    gGnlKbd.helpIdOfItem = KbdHelpIdOfItem;
    gGnlKbd.showContext = KbdShowContext;
    gGnlKbd.showFocusContext = HlpShowFocusContext;
    // The maker's web site is a build setting; without one there is nothing
    // the item could open.
    if (QAction* web = gMnAct[kMnHelpSupport].data()) web->setVisible(!HlpMakerUrl().empty());
}

// May be called again at any time to reload the texts. The connect item then gets text 12450
// whatever the link state, until the next applied refresh puts the right one back.
void MnCaptions() {
    if (!gMfMain) return;
    MnBuild();
    LangFormSet(gMfMain, 12300, 12300);
    for (const MnItemDef& d : kMnItems) {
        QAction* a = gMnAct[d.item].data();
        if (!a) continue;
        const bool plain = d.top < 0 || d.plainCaption;
        a->setText(Cp1252ToQ(plain ? LangStr(d.captionId) : MnItemText(d.captionId)));
        if (d.picture >= 0 && d.top >= 0) {
            QMenu* menu = TopMenuOf(gMfMain, static_cast<MnItem>(d.top));
            // The position is looked up, not counted from the table, because separators shift it:
            // in the File menu Convert is the fourth item, index 3, but stands at index 4 after
            // the separator that follows Save As.
            MnItemBitmap(d.picture, menu, static_cast<int>(menu->actions().indexOf(a)));
        }
    }
}

void MnHelpIds() {
    if (!gMfMain) return;
    gMfMain->setProperty("helpId", 12300);
    // An item's help id is its caption id, so one number finds both its text and its help.
    for (const MnItemDef& d : kMnItems) MnSetHelpId(gMnAct[d.item].data(), d.captionId);
    MnToolbarHelpIds();
    // The popup is the text of the id where that text tells what the control
    // is; the toolbar's id is the text of its first button and the status
    // bar's has none, so they show no popup of their own.
    auto set = [](QWidget* w, int32_t id, bool text) {
        // The id is stored even when no popup text is wanted, so help by id still works for that
        // control.
        if (!w) return;
        w->setProperty("helpId", id);
        w->setWhatsThis(text ? Cp1252ToQ(LangStr(id)) : QString());
    };
    set(gMfMain->PbToolbar, 16550, false);
    set(gMfMain->PbStatusBar, 16450, false);
    set(gMfMain->StatusBar, 16450, false);
    set(gMfMain->ProgressBar, 16464, true);
    set(gMfMain->ImConnect, 16465, true);
    set(gMfMain->ImNoConnect, 16466, true);
}

void MnToolbarLayout() {
    MfMain* w = gMfMain;
    if (!w || !w->Cm[1]) return;
    // The strip has no frame of its own; its border is what a frame would add.
    const int border = w->PbToolbar->height() - w->PbToolbar->contentsRect().height();
    // Leaves as much room under the buttons as above them. With y = 3, a button height of 24 and a
    // border of 2 the strip is 2 * 3 + 2 + 24 = 32 high.
    const int height = 2 * w->Cm[1]->y() + border + w->Cm[1]->height();
    w->PbToolbar->setFixedHeight(height);
    // The bottom line goes on the last row inside the border: for height 32 and border 2 that is
    // 32 - 1 - 1 = 30.
    const int y = height - 1 - border / 2;
    w->LnToolBarB->move(0, y);
    w->LnToolBarL->resize(1, height);
}

void MnStatusbarLayout() {
    MfMain* w = gMfMain;
    if (!w) return;
    // The gap between two panels; the layout keeps it between the panels, so
    // it is read from there rather than from positions not laid out yet.
    const int gap = w->StatusBar->layout() ? w->StatusBar->layout()->spacing() : 0;
    if (auto* box = w->PbStatusBar->layout()) {
        // A gap of 0 also means that the status bar has no layout, and then the present spacing is
        // kept.
        if (gap > 0) box->setSpacing(gap);
        box->setAlignment(w->ImConnect, Qt::AlignVCenter);
        box->setAlignment(w->ImNoConnect, Qt::AlignVCenter);
    }
}

void MnToolbarShow() {
    if (!gMfMain) return;
    if (QAction* a = gMnAct[kMnViewToolbar].data()) a->setChecked(gShowToolbar);
    // Equal values mean a mismatch: hidden though wanted, or shown though not wanted. Only then is
    // the strip switched and the windows tiled anew, as their area changes size. isHidden() is
    // used because isVisible() is also false while the main window itself is not shown yet.
    if (gMfMain->PbToolbar->isHidden() == gShowToolbar) {
        gMfMain->PbToolbar->setVisible(gShowToolbar);
        WinAutotile();
    }
}

void MnStatusbarShow() {
    if (!gMfMain) return;
    if (QAction* a = gMnAct[kMnViewStatusbar].data()) a->setChecked(gShowStatusbar);
    // The same mismatch test as in MnToolbarShow.
    if (gMfMain->PbStatusBar->isHidden() == gShowStatusbar) {
        gMfMain->PbStatusBar->setVisible(gShowStatusbar);
        WinAutotile();
    }
}

void MnToolbarToggle() {
    // Qt has flipped the check mark already by the time this runs; MnToolbarShow sets it from the
    // flag, so the two agree even when the call did not come from the menu.
    gShowToolbar = !gShowToolbar;
    MnToolbarShow();
    MnRefresh();
}

void MnStatusbarToggle() {
    gShowStatusbar = !gShowStatusbar;
    MnStatusbarShow();
}

void MnAutoTileCheck() {
    if (QAction* a = gMnAct[kMnWindowAutotile].data()) a->setChecked(gAutoTile);
}

// Carries no status command bracket; WinCmdAutotile, the menu's command, adds it around this call.
void WinToggleAutotile() {
    gAutoTile = !gAutoTile;
    MnAutoTileCheck();
    WinAutotile();
}

void WinCmdAutotile() {
    StatCmdBegin();
    WinToggleAutotile();
    StatCmdEnd();
}

// ---- keys and help ----------------------------------------------------------------------

void MnWhatsThis() { QWhatsThis::enterWhatsThisMode(); }

// Also true when a bar entry is merely highlighted from the keyboard with no menu dropped down.
bool MnAnyMenuOpen() { return gMfMain && gMfMain->menuBar()->activeAction() != nullptr; }

// Returns 1 for a menu of the bar, 2 for a context menu and 0 for none. Both positions start at
// -1, and itemPos stays there while no entry is highlighted.
int MnOpenMenuPos(int& barPos, int& itemPos) {
    barPos = itemPos = -1;
    if (!gMfMain) return 0;
    const QList<QAction*> bar = gMfMain->menuBar()->actions();
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QMenu* sub = nullptr;
    int result = 0;
    if (open) {
        // Finds only menus that hang directly on the bar; any other popup gives -1 and is then
        // tried as a context menu.
        const int i = static_cast<int>(bar.indexOf(open->menuAction()));
        if (i >= 0) {
            barPos = i;
            result = 1;
            sub = open;
        } else if (CtxIsContextMenu(open)) {
            // One past the last bar entry marks a context menu: with eight menus on the bar it is
            // 8. MnHelpIdOfItem takes a position outside the bar in that sense.
            barPos = static_cast<int>(bar.size());
            result = 2;
            sub = open;
        }
    }
    // No known popup is open, but a bar entry may still be highlighted, and its menu then counts
    // as the open one.
    if (result == 0) {
        QAction* active = gMfMain->menuBar()->activeAction();
        if (!active) return 0;
        barPos = static_cast<int>(bar.indexOf(active));
        result = 1;
        sub = active->menu();
    }
    if (sub && sub->activeAction()) itemPos = static_cast<int>(sub->actions().indexOf(sub->activeAction()));
    return result;
}

// Takes the positions from MnOpenMenuPos and finds the table row by comparing caption texts, since
// positions also count separators and window entries that have no row. Returns 0 when no menu is
// open.
int32_t MnHelpIdOfItem(int barPos, int itemPos) {
    if (barPos == -1 || !gMfMain) return 0;
    const QList<QAction*> bar = gMfMain->menuBar()->actions();
    QString barText;
    QMenu* menu = nullptr;
    if (barPos >= 0 && barPos < bar.size()) {
        barText = bar[barPos]->text().left(45);
        menu = bar[barPos]->menu();
    } else {
        menu = CtxOpenMenu();
    }
    QString itemText;
    if (itemPos != -1 && menu && itemPos >= 0 && itemPos < menu->actions().size()) {
        itemText = menu->actions()[itemPos]->text().left(45);
        const qsizetype tab = itemText.indexOf('\t');
        if (tab >= 0) itemText.truncate(tab);
    }
    // No text from the bar means a context menu, which has its own table of texts.
    if (barText.isEmpty()) return CtxHelpIdOfText(itemText);
    for (const MnItemDef& top : kMnItems) {
        if (top.top >= 0) continue;
        QAction* topAct = gMnAct[top.item].data();
        if (!topAct || topAct->text() != barText) continue;
        for (const MnItemDef& d : kMnItems) {
            // The support item is passed over, so asking for help on it gives the id of the Help
            // menu.
            if (d.top != top.item || d.item == kMnHelpSupport) continue;
            QAction* a = gMnAct[d.item].data();
            if (a && a->text() == itemText) return MnHelpId(a);
        }
        // Reached when no entry is highlighted or its text has no row. An open child window listed
        // in the Window menu, for instance, gives 12480, the id of that menu.
        return MnHelpId(topAct);
    }
    // The bar entry matches no top menu of the table, so the main window's own help id is used.
    return 12300;
}
