// Every setting of a sweep as a label, a value and a unit text, by the
// language id of its label; the settings text, the trace-window panels, the
// result views and the CSV writer all ask here.
#pragma once

#include <cstdint>
#include <string>

#include "wvsettings.h"

// label := the text of labelId, unit := ""; value and unit by the item. An id
// this routine does not know leaves value as the caller passed it. Item 17078
// sets a distance-to-fault zoom factor of 0 to 1 in rec.
void StgItemText(WvSettingsRec& rec, std::string& label, std::string& value, std::string& unit, int32_t labelId);

// Channel bandwidth of a TV standard in Hz (0 for an unknown standard).
double StgTvChanBwHz(int32_t tvStd);
// Centre of a TV channel from its vision carrier; side 0 upper, 1 lower.
double StgChanCenterFreq(const WvSettingsRec& rec, double visionCarrier, uint8_t side);
std::string StgRollOffText(uint8_t dtvStd, int16_t qamCode);
