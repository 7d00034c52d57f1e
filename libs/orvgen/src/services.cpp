// Small services.
#include "orvgen.h"

int16_t GenFileDateAndTime(const char*, int16_t*, int16_t*, int16_t*, int16_t*, int16_t*, int16_t*) { return -1; }
OrvBstr GenSplitPath(const char*, OrvBstr*, OrvBstr*, OrvBstr*, OrvBstr*) { return nullptr; }
int16_t GenLdFile(GenElems, const char*, int32_t) { return 1; }
double GenMultiple(double, double) { return 0; }
int32_t GenPower2GE(int32_t) { return 0; }
int32_t SwapBits(uint8_t) { return 0; }
