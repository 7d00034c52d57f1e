// Menus and toolbar of the main window: the central refresh that decides
// every menu item and toolbar button, and the start-up steps of the menus.
#pragma once

#include <cstdint>

// Recomputes every menu item and toolbar button from the program's state.
void MnRefresh();
// How often MnRefresh ran (the state it saw last is in gMnLastIdle).
extern int32_t gMnRefreshCount;
extern bool gMnLastIdle;
// Captions, help ids, toolbar layout, connection icon placement.
void MnInit();
// Toolbar and status bar visibility from the settings.
void MnToolbarShow();
void MnStatusbarShow();
// Window > Auto Tile check mark.
void MnAutoTileCheck();
