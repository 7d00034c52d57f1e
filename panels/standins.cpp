// The window dialogs until they arrive: there is no dialog to show. Weak,
// so that the real definitions take their place.
#include "panels/windlgs.h"

#define ORV_PANEL_DEFAULT __attribute__((weak))

ORV_PANEL_DEFAULT int16_t FmSelMarkShow(int16_t) { return 1; }
ORV_PANEL_DEFAULT int16_t FmMarkInputShow(int16_t) { return 1; }
