// Which dataset format versions can go to the connected instrument.
#pragma once

#include <cstdint>

#include "link/dscmd.h"

// The newest dataset format version the program knows.
constexpr int16_t kDsNewestVersion = 13;

// The dataset version the connected instrument accepts; 1 until it was asked.
extern int16_t gInstrDsVersion;

// -1 when the dataset may go to the instrument (upgrade says whether a copy
// must be upgraded to gInstrDsVersion first), 1 when it is newer than the
// instrument takes, 2 when it is newer than the program knows.
int16_t DsVersionCheck(const DsHeaderRec& hdr, bool& upgrade);
