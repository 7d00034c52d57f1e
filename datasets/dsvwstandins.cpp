// Until the dataset viewer arrives no trace window is its window and nothing
// loads into it. Weak, so that the real definitions take their place.
#include "datasets/dsvwwin.h"

__attribute__((weak)) bool DsVwIsViewerWin(const WvWindowRec&) { return false; }
__attribute__((weak)) bool DsVwLoad(const std::string&, int16_t, intptr_t) { return false; }
__attribute__((weak)) bool DsVwShowFile(const std::string&, intptr_t) { return false; }
__attribute__((weak)) int32_t gDsVwItem = -1;
