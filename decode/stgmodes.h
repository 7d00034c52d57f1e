// What a sweep's settings say of its measurement mode: the sub-kind, whether
// the data is a curve, carries a result block or reads markers, and the
// tracking-generator sub-mode. The rest of the decisions per mode, those that
// need a window or a sweep slot, are in windows/trace/wvmodes.
//
// Modes are the signed MeasMode codes. The TG sub-mode is the settings' TG
// display byte (0 magnitude, 1 cable loss, 2 phase, 3 Smith chart, 4 group
// delay, 5 vector voltmeter) in mode 2 and 6 in every other mode.
#pragma once

#include <cstdint>

#include "wvsettings.h"

constexpr uint8_t kWvTgNone = 6;
constexpr uint8_t kWvTgSmith = 3;
constexpr uint8_t kWvTgVvm = 5;

uint8_t WvGetMeasSub(const WvSettingsRec& stg);
void WvSetMeasSub(WvSettingsRec& stg, uint8_t value);
bool WvIsTraceMode(int8_t mode, uint8_t sub, uint8_t tgSub);
// The sweep's data is a curve.
bool WvIsTraceStg(const WvSettingsRec& stg);
bool WvHasResBlock(const WvSettingsRec& stg);
// The measurement mode reads markers.
bool WvHasMarkers(const WvSettingsRec& stg);
bool WvIsDigitalTv(const WvSettingsRec& stg);
uint8_t WvGetTgSub(const WvSettingsRec& stg);
