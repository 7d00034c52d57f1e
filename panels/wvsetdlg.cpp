#include "panels/wvsetdlg.h"

__attribute__((weak)) void WvSetDlgOpen() {}
__attribute__((weak)) void WvSetMarkInputOpen() {}
