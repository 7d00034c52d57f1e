// The text panels of trace windows until the panels arrive: nothing is
// built or painted, and every text measures 0, so the graph takes the whole
// picture. Weak, so that the real definitions take their place.
#include "panels/wvgentxt.h"
#include "panels/wvhdft.h"

#define ORV_PANEL_DEFAULT __attribute__((weak))

ORV_PANEL_DEFAULT void WvTscTraceWidths(PictureBox*, WvWindowRec&) {}
ORV_PANEL_DEFAULT void WvTscTraceLayout(PictureBox*, WvWindowRec&, GnlRect&) {}
ORV_PANEL_DEFAULT void WvTscStatusLayout(PictureBox*, WvWindowRec&, GnlRect&) {}
ORV_PANEL_DEFAULT void WvTscMarkerLayout(PictureBox*, WvWindowRec&, GnlRect&) {}
ORV_PANEL_DEFAULT void WvTscTraceDraw(PictureBox*, WvWindowRec&, bool) {}
ORV_PANEL_DEFAULT void WvTscStatusDraw(PictureBox*, WvWindowRec&, bool) {}
ORV_PANEL_DEFAULT void WvTscMarkerDraw(PictureBox*, WvWindowRec&, bool) {}


