// Display Sweep and timed transfers until their module arrives. Weak, so
// that the real definitions take their place.
#include "windows/trace/mult.h"

#define ORV_XFER_DEFAULT __attribute__((weak))

ORV_XFER_DEFAULT void WvCmdDispWvs(bool) {}
ORV_XFER_DEFAULT void MultTransDlg() {}
ORV_XFER_DEFAULT void MultCountReset() {}
ORV_XFER_DEFAULT void MultStopStateUpdate() {}
ORV_XFER_DEFAULT void MultTransStop() {}
