/*
 * Hands out ORV_VERSION as the library version; the load call does nothing.
 */
#include "orvlng.h"

void VbLoad(void) {}

const char* OrvLibVersion(void) { return ORV_VERSION; }
