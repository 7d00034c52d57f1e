// Strings that cross the library boundary.
#include "orvgen.h"

OrvBstr CtoBstr(const char*, OrvBstr*, int16_t) { return nullptr; }
OrvBstr CtoBstrLen(const char*, OrvBstr*, int32_t, int16_t) { return nullptr; }
void GenBstrFree(OrvBstr) {}
char* BtoCstr(const void*, char*, int16_t) { return nullptr; }
void CstrFree(char*) {}
