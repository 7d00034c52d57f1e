// What the measurement windows tell the frame and the decoders through their
// hooks: the window facts of the description box, the settings of the
// active sweep, and the active window's n-dB-down state.
#pragma once

#include <cstdint>

// Sets the hooks (the registry does so at start-up).
void WinHooksInstall();

// What the measurement windows ask of the floors above them. Each is set by
// the module that answers it when the program starts (a registration at file
// scope in that module); an unset hook is skipped.
//
// The context menus of a screen window and of a trace window (app/ctxmenus:
// MnScPopup, MnWvPopup).
extern void (*gWinScPopupHook)(int16_t win);
extern void (*gWinWvPopupHook)(int16_t win);
// A screen transfer begins: the menu item that may not run during it is
// greyed at once (app/menus: View > Display).
extern void (*gScTransferBeginHook)();
// A double click on a trace window's graph: the marker editor when it hit the
// marker table, else the sweep settings (panels/wvsetdlg: WvSetMarkInputOpen,
// WvSetDlgOpen).
extern void (*gWvMarkInputOpenHook)();
extern void (*gWvSetDlgOpenHook)();
