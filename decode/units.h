// The code types every part of the program shares (UnitCode, MeasMode,
// ScaleCode, ImpedanceCode) as text and back, and the power-sensor model
// that the mode name depends on.
#pragma once

#include <cstdint>
#include <string>

#include "wvsettings.h"

// Normalised model of the power sensor whose settings were normalised last:
// "Unknown", "PVX-PA2", "PVX-PA1", "PVX-PD2" or "PVX-PD1" ("" before the first).
extern std::string gStgSensorModel;

std::string StgUnitText(int32_t code);
int16_t StgUnitFromText(const std::string& text);
bool StgDistIsMeter(const WvSettingsRec& rec);

// Mode 3 normalises the record's sensor model first (StgSensorModelSet).
std::string StgMeasModeText(WvSettingsRec& rec);
// Negative modes are answered as their unsigned byte (255 for -1), so that -1
// stays free for a text that names no mode.
int16_t StgMeasModeFromText(const std::string& text);

void StgSensorModelSet(WvSettingsRec& rec);
bool StgSensorIsDirectional();

std::string StgScaleText(int32_t code, int32_t mode);
// xDivs and yDivs are the grid the range implies (10 and 10 unless it says
// otherwise, also when nothing matches).
int16_t StgScaleFromText(const std::string& text, int16_t& xDivs, int16_t& yDivs);

int16_t StgImpedanceOhm(int32_t code);
int16_t StgImpedanceCode(int16_t ohm);
