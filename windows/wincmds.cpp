/*
 * Supplies weak fallback definitions of window queries and commands. Where the program links an
 * ordinary definition of the same function, as windows/winlayout.cpp has for WinAutotile, the
 * linker takes that one, also for calls made from within this file. Many fallbacks just answer no
 * or zero, or do nothing. Focusing, arranging and auto-tiling work directly on the MDI area, and
 * closing all windows is passed on to WinCloseAll.
 */
#include "windows/wincmds.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/menus.h"
#include "app/mfmain.h"
#include "app/settings.h"
#include "windows/registry.h"

// Weak linkage lets two definitions coexist without a duplicate symbol error. With static
// libraries a weak definition already satisfies the reference, so an ordinary one in an archive
// member is taken only if something else pulls that member in.
#define ORV_WIN_DEFAULT __attribute__((weak))

namespace {
QMdiArea* Client() { return gMfMain ? gMfMain->MdiClient : nullptr; }
}  // namespace

ORV_WIN_DEFAULT int16_t WinGetActive() { return 0; }
// Window numbers start at 1, so the 0 that WinGetActive gives above fails here.
ORV_WIN_DEFAULT bool WinValidNo(int16_t win) { return win >= 1 && win <= kWinMax; }
ORV_WIN_DEFAULT bool WinInUse(int16_t win) { return WinGetKind(win) != 0; }
ORV_WIN_DEFAULT bool WinAnyMinimized() { return false; }
ORV_WIN_DEFAULT bool WinAnyNotMinimized() { return false; }
ORV_WIN_DEFAULT bool WinIsMaximized(int16_t) { return false; }
// Not the plain opposite of WinIsMaximized: an invalid number gives false.
ORV_WIN_DEFAULT bool WinNotMaximized(int16_t win) { return WinValidNo(win) && !WinIsMaximized(win); }
ORV_WIN_DEFAULT bool WinIsDefSize(int16_t) { return false; }
// A window of kind 1 counts as empty even while it is in use.
ORV_WIN_DEFAULT bool WinIsEmpty(int16_t win) { return !WinInUse(win) || WinGetKind(win) == 1; }
ORV_WIN_DEFAULT bool WinHasSweeps(int16_t) { return false; }
ORV_WIN_DEFAULT uint8_t WvWinGetTgSub(int16_t win) { return WinValidNo(win) ? 0 : 6; }
ORV_WIN_DEFAULT int16_t WvCount(int16_t) { return 0; }
ORV_WIN_DEFAULT bool WvWinIsEmpty(int16_t) { return true; }
ORV_WIN_DEFAULT bool WvHasCopyTarget(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanMarker(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanGrid(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanMarkerEdit(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanMeasMode(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanDisplay(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanResult(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanPassFail(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanStatus(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanTrace(int16_t win) { return WinGetKind(win) == 1; }
ORV_WIN_DEFAULT bool WinCanZoomIn(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanZoomOut(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinCanZoomReset(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinGetViewDescr(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinGetViewStatus(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinGetViewDisplay(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinGetViewTrace(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinGetViewGrid(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinGetViewResult(int16_t) { return false; }
ORV_WIN_DEFAULT bool WinGetViewPassFail(int16_t) { return false; }
ORV_WIN_DEFAULT bool SclGetAllYscales(int16_t) { return false; }
ORV_WIN_DEFAULT int16_t ScGetKind(int16_t) { return -1; }

ORV_WIN_DEFAULT void WinFocus(int16_t win) {
    QMdiArea* client = Client();
    // Only number 0 is served here, meaning the active child; a real window number is ignored.
    if (win != 0 || !client) return;
    if (QMdiSubWindow* sub = client->activeSubWindow()) sub->setFocus();
}

ORV_WIN_DEFAULT void WinBringToFront(int16_t) {}
ORV_WIN_DEFAULT void WinEnableClose(int16_t, bool) {}

ORV_WIN_DEFAULT void WinAutotile() {
    QMdiArea* client = Client();
    // A single child is left alone, since tiling would stretch it over the whole area.
    if (gAutoTile && client && client->subWindowList().size() > 1) client->tileSubWindows();
}

ORV_WIN_DEFAULT void WinCmdCopyGraph() {}
ORV_WIN_DEFAULT void WinCmdViewMarker() {}
ORV_WIN_DEFAULT void WinCmdViewMarkerEdit() {}
ORV_WIN_DEFAULT void WinCmdViewMeasMode() {}
ORV_WIN_DEFAULT void WinCmdViewStatus() {}
ORV_WIN_DEFAULT void WinCmdViewDisplay() {}
ORV_WIN_DEFAULT void WinCmdViewTrace() {}
ORV_WIN_DEFAULT void WinCmdViewDescr() {}
ORV_WIN_DEFAULT void WinCmdViewResult() {}
ORV_WIN_DEFAULT void WinCmdViewPassFail() {}
ORV_WIN_DEFAULT void WinCmdViewGrid() {}
ORV_WIN_DEFAULT void WinCmdZoomIn() {}
ORV_WIN_DEFAULT void WinCmdZoomOut() {}
ORV_WIN_DEFAULT void WinCmdZoomReset() {}

ORV_WIN_DEFAULT void WinCmdArrange(int16_t code) {
    QMdiArea* client = Client();
    if (!client) return;
    switch (code) {
        case 0: client->cascadeSubWindows(); break;
        case 1:
        // QMdiArea has one tiling without a choice of direction, so both codes end here; code 3
        // and others do nothing.
        case 2: client->tileSubWindows(); break;
        default: break;
    }
}

ORV_WIN_DEFAULT void WinCmdAutotile() {
    // Flipped before the calls, so switching on tiles at once and switching off leaves the windows
    // where they are.
    gAutoTile = !gAutoTile;
    MnAutoTileCheck();
    WinAutotile();
}

ORV_WIN_DEFAULT void WinCmdClose() {}
ORV_WIN_DEFAULT void WinCmdCloseAll() { WinCloseAll(); }
ORV_WIN_DEFAULT void WinCmdDefSize() {}
ORV_WIN_DEFAULT void WvCmdDispWvs(bool) {}
ORV_WIN_DEFAULT void WvCmdDelWv(bool) {}
ORV_WIN_DEFAULT void WvCmdCopyWv() {}
ORV_WIN_DEFAULT void WvCmdActWv() {}
ORV_WIN_DEFAULT void WvCmdColors() {}
ORV_WIN_DEFAULT void SclCmdAllYscales() {}
ORV_WIN_DEFAULT void MultTransDlg() {}
ORV_WIN_DEFAULT void ScTransferCmd() {}
ORV_WIN_DEFAULT void ScColorDlg() {}
