/*
 * Defines the hook pointers; their constant null start precedes any file-scope registration.
 */
#include "frame/frmhooks.h"

void (*gFrmRefreshHook)() = nullptr;
void (*gFrmTipHideHook)() = nullptr;
bool (*gFrmAppActiveHook)() = nullptr;
void (*gFrmDlgStateHook)() = nullptr;

void FrmRefresh() {
    if (gFrmRefreshHook) gFrmRefreshHook();
}
