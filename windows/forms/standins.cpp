// Screen window parts still to come. Weak, so that the real definitions take
// their place.
#include "windows/forms/screens.h"
#include "windows/registry.h"

#define ORV_SC_DEFAULT __attribute__((weak))

ORV_SC_DEFAULT void ScColorDlg() {}
