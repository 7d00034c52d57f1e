// Keeping measurement windows laid out: the re-layout after a resize
// (deferred while the left mouse button holds a border), the housekeeping
// tick, window states, the arrange commands, Auto Tile and Default Size.
//
// Arrange codes: 0 cascade, 1 tile horizontally, 2 tile vertically,
// 3 arrange the icons. Window states: 0 normal, 1 minimized, 2 maximized.
#pragma once

#include <cstdint>

class QWidget;

// The code of the arrange that runs, -1 while none does.
extern int16_t gWinArrangeCode;
extern bool gWinResizePending;
extern int16_t gWinResizeTicks;

void WinFormResized(int16_t win);
void WinDeferredResize();
void WinResize(int16_t win);
bool WinGetResizing(int16_t win);
void WinSetResizing(bool flag, int16_t win);
// noGuard -1 leaves the resize guard alone during the change.
void WinSetState(int16_t state, int16_t win, int16_t noGuard);
int16_t WinGetState(int16_t win);
bool WinIsMaximized(int16_t win);
bool WinIsMinimized(int16_t win);
bool WinNotMaximized(int16_t win);
bool WinAnyNotMinimized();
bool WinAnyMinimized();
void WinArrange(int16_t code);
void WinAutotile();
// Sizes the window for a graph of width x height pixels.
void WinResizeTo(int16_t win, int32_t width, int32_t height);
void WinDefSize(int16_t win);
bool WinGraphSizeIs(int16_t win, int32_t width, int32_t height);
bool WinIsDefSize(int16_t win);
// Fits the window's graph picture box PbGraph to the room the status panel
// (TbStatHead1 of a screen window) or the description line LnDescr leaves.
void FrmLayoutGraph(QWidget* form, int16_t win);
