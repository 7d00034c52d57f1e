// Menus of the main window: the menu bar's items with their captions,
// shortcuts, pictures, help ids and commands; the central refresh that
// decides every menu item and toolbar button from the program's state; the
// Stop state; showing and hiding toolbar and status bar; the F1 help of the
// item highlighted in an open menu.
#pragma once

#include <cstdint>
#include <string>

#include "frame/proj.h"

class QAction;
class QMenu;

// ---- the menu bar's items, in menu order ---------------------------------------
enum MnItem : int16_t {
    kMnFile, kMnFileOpen, kMnFileClose, kMnFileSaveAs, kMnFileConvert, kMnFilePageSetup,
    kMnFilePrintSetup, kMnFilePrintPreview, kMnFilePrint, kMnFileExit,
    kMnEdit, kMnEditCopyGraphics, kMnEditCopyData, kMnEditCopyWv, kMnEditDelWv,
    kMnView, kMnViewMarker, kMnViewMarkerEditor, kMnViewMeasMode, kMnViewDisplay, kMnViewTrace,
    kMnViewStatus, kMnViewDescription, kMnViewResultMeas, kMnViewPassFailStatus, kMnViewGrid,
    kMnViewActiveWv, kMnViewAllYscales, kMnViewZoomIn, kMnViewZoomOut, kMnViewZoomReset,
    kMnViewToolbar, kMnViewStatusbar,
    kMnInstr, kMnInstrDispSc, kMnInstrDispWv, kMnInstrTransferMode, kMnInstrDataCon,
    kMnInstrCableCon, kMnInstrLimitCon, kMnInstrTRDCon, kMnInstrCNCon, kMnInstrStdCon,
    kMnInstrConnect,
    kMnTools, kMnToolsCME, kMnToolsLimitE, kMnToolsTRDE, kMnToolsCNE, kMnToolsStdE,
    kMnOptions, kMnOptionsDescr, kMnOptionsColor, kMnOptionsTitle, kMnOptionsMeasPerson,
    kMnOptionsSynch, kMnOptionsSetting,
    kMnWindow, kMnWindowCascade, kMnWindowTileHoriz, kMnWindowTileVert, kMnWindowAutotile,
    kMnWindowArrangeIcons, kMnWindowDefSize, kMnWindowClose, kMnWindowCloseAll,
    kMnHelp, kMnHelpContents, kMnHelpIndex, kMnHelpSearch, kMnHelpWhatsThis, kMnHelpSupport,
    kMnHelpAbout,
    kMnItemCount
};

struct MnItemDef {
    MnItem item;
    const char* name;      // the item's design name ("MnFileOpen")
    int32_t captionId;     // caption and help context id
    int16_t top;           // the top menu it belongs to; -1 for a top menu
    const char* shortcut;  // "" none
    int16_t picture;       // PbMn index, -1 none
    bool separatorAfter;
    bool checkable;
    bool plainCaption;     // caption is LangStr, not MnItemText (the Tools items)
    void (*run)();
};
extern const MnItemDef kMnItems[kMnItemCount];

// Runs the item's command, as its menu item, its shortcut and (for What's
// This) Shift+F1 do; nothing for a top menu. With gMnRunHook set, the hook
// gets the item instead (tests see which command a key reached).
void MnRunItem(MnItem item);
extern void (*gMnRunHook)(MnItem item);

// The item's action (a top menu's menu action); nullptr before MnInit.
QAction* MnAction(MnItem item);
// The action of a top menu's QMenu (nullptr for an item that is not a top menu).
QMenu* MnTopMenu(MnItem item);
// Help context id of an item as set now (the Connect item's follows the state).
int32_t MnHelpId(const QAction* action);
void MnSetHelpId(QAction* action, int32_t id);

// ---- module state ------------------------------------------------------------------
// True when the last refresh ran while the program was not idle.
extern bool gMnLocked;
// How often MnRefresh ran, and whether the last run found the program idle.
extern int32_t gMnRefreshCount;
extern bool gMnLastIdle;

// ---- the refresh -------------------------------------------------------------------
// What the active window answers to the queries the refresh asks.
struct MnWinFacts {
    bool validNo = false, inUse = false;
    int16_t kind = 0;
    uint8_t tgSub = 6;
    bool anyMinimized = false, anyNotMinimized = false;
    bool canMarker = false, canMarkerEdit = false, canMeasMode = false, canDisplay = false;
    bool canResult = false, canPassFail = false, canStatus = false, canTrace = false;
    bool notMaximized = false, canGrid = false;
    bool canZoomIn = false, canZoomOut = false, canZoomReset = false;
    int16_t wvCount = 0;
    bool isEmpty = true, wvIsEmpty = true, hasCopyTarget = false, isDefSize = false;
    bool viewDescr = false, hasSweeps = false;
    bool viewDisplay = false, viewTrace = false, viewResult = false, viewPassFail = false;
    bool viewStatus = false, viewGrid = false, allYscales = false;
};

// Everything the refresh decides from.
struct MnInputs {
    bool started = false;  // gStarted = 1
    bool projIdle = false; // ProjIsIdle
    bool connected = false;
    int16_t options = 0;
    bool hasLimitLines = false, hasTransducers = false, hasChannelTables = false, hasStandards = false;
    int16_t win = 0;       // active window number
    MnWinFacts w;
};

// A decision: -1 leave as it is, 0 off, 1 on.
struct MnPlan {
    int8_t enabled[kMnItemCount];
    int8_t checked[kMnItemCount];
    int8_t button[27];          // toolbar buttons 1..26 (21 is never written)
    int32_t connectCaption = 0; // 12450 / 12451, 0 unchanged
    bool idle = false;
    bool connectedIcon = false;
    MnPlan();
};

// The state of the program and of the active window as the refresh sees it.
MnInputs MnGatherInputs();
// The whole command state for inputs; locked is gMnLocked before the call
// and after it. Returns false when the refresh has nothing to do (still busy).
bool MnDecide(const MnInputs& in, bool& locked, MnPlan& plan);
// Writes a plan to the menus, the toolbar and the status bar icons.
void MnApply(const MnPlan& plan);

void MnRefresh();
// The View items' check marks for the active window (part of the refresh).
void MnViewChecks(const MnInputs& in, MnPlan& plan);
// Toolbar button 1..26 enabled, written only when it changes.
void MnButtonEnable(int16_t button, bool enabled);

// ---- start-up and layout -----------------------------------------------------------
void MnInit();
void MnCaptions();
void MnHelpIds();
void MnToolbarLayout();
void MnStatusbarLayout();
std::string MnItemText(int32_t id);
// Attaches the picture PbMn(picture) to the item at a position of a menu
// (separators count); nothing where the style's small icons are too small to
// show it.
void MnItemBitmap(int16_t picture, QMenu* menu, int position);
void MnToolbarShow();
void MnStatusbarShow();
void MnToolbarToggle();
void MnStatusbarToggle();
void MnAutoTileCheck();
// Window > Auto Tile: the switch, its check mark, and tiling at once;
// WinCmdAutotile runs it inside the command bracket.
void WinToggleAutotile();
void WinCmdAutotile();

// ---- keys and help -----------------------------------------------------------------
void MnWhatsThis();
// True while a menu of the menu bar is open.
bool MnAnyMenuOpen();
// 0 no menu open, 1 a menu-bar menu, 2 a context menu; positions -1 when
// not found. A context menu counts as the bar position after the last menu.
int MnOpenMenuPos(int& barPos, int& itemPos);
int32_t MnHelpIdOfItem(int barPos, int itemPos);
