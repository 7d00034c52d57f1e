#include "app/menucmds.h"

__attribute__((weak)) void DescrShowDlg() {}
__attribute__((weak)) void TitleDlg() {}
