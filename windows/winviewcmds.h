// The commands of the View, Window and Edit menus on the active measurement
// window: view setters and toggles, the marker and measurement-mode dialogs,
// zoom, arranging and closing, copying the picture, and marker moves by the
// arrow keys.
#pragma once

#include <cstdint>

// ---- view setters: store the switch, redraw unless minimized -----------------------
// Switching the status, trace-information or display-line view of a trace
// window also makes it the default of new trace windows.
void WinShowStatus(bool flag, int16_t win);
void WinShowTrace(bool flag, int16_t win);
void WinShowDisplay(bool flag, int16_t win);
void WinShowGrid(bool flag, int16_t win);
// Showing the description of a maximized window first empties it.
void WinShowDescr(bool flag, int16_t win);
void WinShowResult(bool flag, int16_t win);
void WinShowPassFail(bool flag, int16_t win);
// Each sets the opposite of what the getter says is in effect.
void WinToggleStatus(int16_t win);
void WinToggleTrace(int16_t win);
void WinToggleDisplay(int16_t win);
void WinToggleGrid(int16_t win);
void WinToggleDescr(int16_t win);
void WinToggleResult(int16_t win);
void WinTogglePassFail(int16_t win);

// ---- commands ----------------------------------------------------------------
// Esc asks a running transfer to stop; Ctrl+C (shift state 2) copies the
// active window's picture.
void MnKeyUp(int16_t keyCode, int16_t shift);
void WinCmdCopyGraph();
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
void WinCmdArrange(int16_t code);
void WinCmdDefSize();
void WinCmdClose();
void WinCmdCloseAll();

// ---- keys ----------------------------------------------------------------------
// An arrow key (37 left -1, 39 right +1, 40 down -30, 38 up +30 points) moves
// the marker that the shift state picks (1 Shift, 2 Ctrl, 4 Alt added:
// 0..5 are markers 1..6), while the program is idle and the marker readout
// is on.
void WinKeyMoveMarker(int16_t win, int16_t keyCode, int16_t shift);
// In a channel or frequency scan the marker passes over points without a
// valid level.
void WinMoveMarker(int16_t win, int16_t marker, int16_t step);

// ---- clipboard -------------------------------------------------------------------
// The whole window as a picture on the clipboard; text 13050 when it cannot
// be put there.
void WinCopyToClipboard(int16_t win);
