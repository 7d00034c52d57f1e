// Which upgrade steps the driver ran, for whoever wants to watch (the tests):
// called with the step's name before the step runs.
#pragma once

extern void (*gDsUpgradeStepSeen)(const char* step);
