#include "editors/edcurve.h"

// Until the viewer brings its own: showing the curve does nothing.
__attribute__((weak)) void DsVwShowCurve(const InstrFileRec&) {}
