/*
 * Gives TitleDlg an empty body that a strong definition overrides.
 */
#include "app/menucmds.h"

__attribute__((weak)) void TitleDlg() {}
