// The settings and result records of the sweep slots: record n-1 belongs to
// sweep slot n, like the curve record of the same index (wvcurves.h).
#pragma once

#include <cstdint>

#include "decode/metrec.h"
#include "wvsettings.h"

constexpr int16_t kWvRecs = 400;

extern WvSettingsRec gWvSettingsRecs[kWvRecs];
extern WvResultRec gWvResultRecs[kWvRecs];
