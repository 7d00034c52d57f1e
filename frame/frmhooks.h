// What the frame services ask of the floors above them. Each hook is set by
// the module that answers it, when the program starts (a registration at file
// scope in that module, so every program and test holding the module has it);
// an unset hook is skipped.
#pragma once

// The menus and the toolbar decided afresh from the program's state
// (app/menus: MnRefresh).
extern void (*gFrmRefreshHook)();
// The tooltip hidden when a dialog opens (app/tooltips: TipUnload).
extern void (*gFrmTipHideHook)();
// Whether the program is the active application, so that the busy bracket
// writes the status bar only then (windows/registry: WinAppActive).
extern bool (*gFrmAppActiveHook)();
// A dialog opened or closed: the Stop state follows (windows/multtrans:
// MultStopStateUpdate).
extern void (*gFrmDlgStateHook)();

// Runs gFrmRefreshHook when it is set.
void FrmRefresh();
