// The text tables and window dialogs until the window panels arrive: there
// are no tables to build and no dialog to show. Weak, so that the real
// definitions take their place.
#include "panels/windlgs.h"
#include "panels/wvtsc.h"

#define ORV_PANEL_DEFAULT __attribute__((weak))

ORV_PANEL_DEFAULT void WvTscSweepBuild(WvWindowRec&, WvCurveRec&, WvSettingsRec&, int16_t, bool) {}
ORV_PANEL_DEFAULT void WvTscColumnsBuild(WvWindowRec&) {}
ORV_PANEL_DEFAULT void WvTscWinBuild(int16_t) {}
ORV_PANEL_DEFAULT int16_t FmSelMarkShow(int16_t) { return 1; }
ORV_PANEL_DEFAULT int16_t FmMarkInputShow(int16_t) { return 1; }
