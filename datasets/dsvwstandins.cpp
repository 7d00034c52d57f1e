// Until the dataset viewer arrives no trace window is its window. Weak, so
// that the real definition takes its place.
#include "datasets/dsvwwin.h"

__attribute__((weak)) bool DsVwIsViewerWin(const WvWindowRec&) { return false; }
