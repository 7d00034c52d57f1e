/*
 * Lets the program link and run with empty connection calls.
 */
#include "app/startup_services.h"

#define ORV_LINK_DEFAULT __attribute__((weak))

ORV_LINK_DEFAULT void FmComShow() {}
ORV_LINK_DEFAULT void InstrStateReset() {}
ORV_LINK_DEFAULT void InstrDisconnect(bool) {}
ORV_LINK_DEFAULT void InstrOffCheck() {}
