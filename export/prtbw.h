// Black and white pictures: printing (gPrtBw) and the print preview (gPrvBw)
// draw trace windows in black, grey and white when set.
#pragma once

#include <cstdint>

extern int16_t gPrtBw;
extern int16_t gPrvBw;
