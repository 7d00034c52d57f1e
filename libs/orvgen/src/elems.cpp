// Element arrays.
#include "orvgen.h"

int16_t GenElemsAlloc(GenElems*, int32_t, int16_t, int16_t) { return -1; }
int16_t GenElemsAllocDbl(GenElems*, int32_t, int16_t) { return -1; }
void GenElemsFree(GenElems* handle) { if (handle) *handle = 0; }
void* GenElemsLock(GenElems*) { return nullptr; }
void GenElemsUnlock(GenElems*) {}
int16_t GenElemsCopy(GenElems*, GenElems*, int32_t, int16_t) { return -1; }
int32_t GenElemsLongGet(GenElems*, int32_t) { return 0; }
void GenElemsLongSet(GenElems*, int32_t, int32_t) {}
double GenElemsDblGet(GenElems*, int32_t) { return 0; }
void GenElemsDblSet(GenElems*, int32_t, double) {}
int16_t GenVbStrToGlobal(GenElems, int32_t, const void*, int32_t) { return 1; }
