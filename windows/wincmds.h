// What the frame's menus, toolbar and context menus ask of the measurement
// windows: the queries that decide the command state and the window
// commands. Window numbers are 1..200; 0 and free entries give 0 or false.
//
// Until the trace and screen windows exist, wincmds.cpp holds their simplest
// forms as weak definitions: no window is ever registered, so every query
// answers for "no window" and the window commands have nothing to act on.
// The window modules' own definitions take their place.
#pragma once

#include <cstdint>

// ---- registry queries --------------------------------------------------------
int16_t WinGetActive();
bool WinValidNo(int16_t win);
bool WinInUse(int16_t win);
bool WinAnyMinimized();
bool WinAnyNotMinimized();
bool WinIsMaximized(int16_t win);
bool WinNotMaximized(int16_t win);
bool WinIsDefSize(int16_t win);
bool WinIsEmpty(int16_t win);
bool WinHasSweeps(int16_t win);
// Tracking-generator display sub-mode of the active sweep (3 Smith chart);
// 6 for a number outside 1..200.
uint8_t WvWinGetTgSub(int16_t win);
int16_t WvCount(int16_t win);
bool WvWinIsEmpty(int16_t win);
bool WvHasCopyTarget(int16_t win);
bool WinCanMarker(int16_t win);
bool WinCanGrid(int16_t win);
bool WinCanMarkerEdit(int16_t win);
bool WinCanMeasMode(int16_t win);
bool WinCanDisplay(int16_t win);
bool WinCanResult(int16_t win);
bool WinCanPassFail(int16_t win);
bool WinCanStatus(int16_t win);
bool WinCanTrace(int16_t win);
bool WinCanZoomIn(int16_t win);
bool WinCanZoomOut(int16_t win);
bool WinCanZoomReset(int16_t win);
bool WinGetViewDescr(int16_t win);
bool WinGetViewStatus(int16_t win);
bool WinGetViewDisplay(int16_t win);
bool WinGetViewTrace(int16_t win);
bool WinGetViewGrid(int16_t win);
bool WinGetViewResult(int16_t win);
bool WinGetViewPassFail(int16_t win);
bool SclGetAllYscales(int16_t win);
// -1 none, 0 a picture loaded from a file, 1 an instrument screen image.
int16_t ScGetKind(int16_t win);

// ---- actions on windows --------------------------------------------------------
// Keyboard focus to the window's form; 0 means the active window.
void WinFocus(int16_t win);
void WinBringToFront(int16_t win);
// Number 0 means every window: greys out or restores the Close item of the
// windows' system menus.
void WinEnableClose(int16_t win, bool enable);
// Tiles the child windows horizontally when Auto Tile is on and more than
// one window is registered.
void WinAutotile();

// ---- commands ----------------------------------------------------------------
void WinCmdCopyGraph();
void WinCmdViewMarker();
void WinCmdViewMarkerEdit();
void WinCmdViewMeasMode();
void WinCmdViewStatus();
void WinCmdViewDisplay();
void WinCmdViewTrace();
void WinCmdViewDescr();
void WinCmdViewResult();
void WinCmdViewPassFail();
void WinCmdViewGrid();
void WinCmdZoomIn();
void WinCmdZoomOut();
void WinCmdZoomReset();
// 0 cascade, 1 tile horizontally, 2 tile vertically, 3 arrange icons.
void WinCmdArrange(int16_t code);
void WinCmdAutotile();
void WinCmdClose();
void WinCmdCloseAll();
void WinCmdDefSize();
void WvCmdDispWvs(bool multiple);
void WvCmdDelWv(bool ask);
void WvCmdCopyWv();
void WvCmdActWv();
void WvCmdColors();
void SclCmdAllYscales();
void MultTransDlg();
void ScTransferCmd();
void ScColorDlg();
