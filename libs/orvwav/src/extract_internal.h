// Steps of the trace block parser shared with the upgrade exports. Not exported.
#pragma once

#include "orvwav.h"

// Parses one block of len bytes into the curve kind; 0, 1 or 2 as
// WvExtractRegData.
int16_t WvParseTraceBlock(WvCurveImg* curve, WvSettingsImg* settings, const uint8_t* buf,
                          int32_t len, int16_t kind, uint8_t version);

// Moves old-version samples onto the current level scale.
void WvAddLevelOffset(GenElems* samples, int32_t offset, int32_t count, uint8_t unit,
                      uint8_t impedance);
// Halves old-version phase samples and unwraps them point after point.
void WvPhaseHalveUnwrap(GenElems* samples, int32_t count);
