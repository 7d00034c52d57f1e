// Until printing owns them both are off. Weak, so that the printing module's
// definitions take their place.
#include "export/prtbw.h"

__attribute__((weak)) int16_t gPrtBw = 0;
__attribute__((weak)) int16_t gPrvBw = 0;
