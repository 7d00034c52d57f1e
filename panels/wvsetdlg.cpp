#include "panels/wvsetdlg.h"

__attribute__((weak)) void WvSetDlgOpen() {}
