// The text tables until the window panels arrive: there are no tables to
// build. Weak, so that the real definitions take their place.
#include "panels/wvtsc.h"

#define ORV_PANEL_DEFAULT __attribute__((weak))

ORV_PANEL_DEFAULT void WvTscSweepBuild(WvWindowRec&, WvCurveRec&, WvSettingsRec&, int16_t, bool) {}
ORV_PANEL_DEFAULT void WvTscColumnsBuild(WvWindowRec&) {}
ORV_PANEL_DEFAULT void WvTscWinBuild(int16_t) {}
