// Closing measurement windows safely: the save prompt, the query-unload
// hook, Close, Close All and the Close item of the windows' system menus.
#pragma once

#include <cstdint>

// The save prompt before window win closes (0: any window); true to go on
// closing. With one window open it is about that window. single: no
// No-to-All button.
// Save As for a window whose close asks to keep it; true when it was saved.
// The file saving sets it when the program starts (export/filesave:
// FileSaveWinAs).
extern bool (*gWinSaveAsHook)(int16_t win);

bool WinQuerySave(int16_t win, bool single);
// The query-unload hook of a child window: the prompt while the program is
// idle, else the close is refused.
bool WinQueryUnload(int16_t win);
// Closes every window, the active one first, each after its save prompt;
// true when all were closed.
bool WinCloseAll();
// Number 0: every window. Greys out or restores the Close item of the
// window's system menu; a user's close is refused meanwhile.
void WinEnableClose(int16_t win, bool enable);
