// The marker drawing until the markers arrive: no marker is drawn, so none
// is marked as drawn, and the n-dB-down band is the one the instrument sent.
// Weak, so that the real definitions take their place.
#include "windows/markers/wvmrkrdraw.h"
#include "windows/trace/wvrecs.h"

#define ORV_MRK_DEFAULT __attribute__((weak))

ORV_MRK_DEFAULT void WvMrkrsDraw(PictureBox*, WvWindowRec&, bool) {}

ORV_MRK_DEFAULT void WvMrkrsClearDrawn(WvWindowRec& win) {
    for (int m = 1; m <= kWvMarkers; ++m) win.Markers[m].Drawn = 0;
}

ORV_MRK_DEFAULT void WvMrkrNdbDown(WvWindowRec&) {}
