// The enumerated settings of the analyzer, tracking-generator, power-sensor
// and receiver modes as text and back, bandwidth codes, and small predicates
// on the settings record. Parsers answer -1 for a text that names nothing
// unless their comment says otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "wvsettings.h"

std::string StgCnRefText(int32_t code);
int16_t StgCnRefFromText(const std::string& text);
std::string StgTrigText(int32_t code);
int16_t StgTrigFromText(const std::string& text);
std::string StgBncModeText(int32_t code);
int16_t StgBncModeFromText(const std::string& text);
std::string StgRefLockText(int32_t code);
int16_t StgRefLockFromText(const std::string& text);
std::string StgOnOffText(int32_t code);
int16_t StgOnOffFromText(const std::string& text);
std::string StgDynRangeText(int32_t code);
int16_t StgDynRangeFromText(const std::string& text);
std::string StgTraceModeText(int32_t code);
int16_t StgTraceModeFromText(const std::string& text);
std::string StgTraceStyleText(int32_t code);
int16_t StgTraceStyleFromText(const std::string& text);
std::string StgPsTimeText(int32_t code);
int16_t StgPsTimeFromText(const std::string& text);
std::string StgPsStdText(int32_t code);
int16_t StgPsStdFromText(const std::string& text);
std::string StgTgDispText(int32_t code);
// 0 for a text that names no display.
int16_t StgTgDispFromText(const std::string& text);
std::string StgSmithFmtText(int32_t code);
// 0 for a text that names no format.
int16_t StgSmithFmtFromText(const std::string& text);
// Codes without a text are written as their number and read back as such.
std::string StgAttenText(int32_t code);
int16_t StgAttenFromText(const std::string& text);
// "No Bridge" for every code but 1 and 2.
std::string StgBridgeText(int32_t code);

std::string StgPreselText(uint8_t connected, uint8_t bypass);
// Answers the connected byte; bypass is 1 unless the text is "Filter path".
int16_t StgPreselFromText(const std::string& text, uint8_t& bypass);

// withAuto appends " (Auto)" when the settings of the active trace window's
// active sweep have the detector-auto flag.
std::string StgDetectorText(int32_t detector, int32_t mode, bool withAuto);
int16_t StgDetectorFromText(const std::string& text);
// The trace windows supply the settings of the active window's active sweep
// (nullptr when there is none). Unset: no active sweep.
extern const WvSettingsRec* (*gStgActiveSweepSettings)();

std::string StgSpanText(double spanHz);
// 0 for "ZERO SPAN" and for a text that is no frequency.
double StgSpanFromText(const std::string& text);

int32_t StgRbwHz(uint8_t rbwCode, uint8_t cisprCode, uint8_t cisprOn);
std::string StgRbwText(uint8_t rbwCode, uint8_t cisprCode, uint8_t cisprOn, uint8_t autoOn, int32_t mode);
int16_t StgRbwFromText(const std::string& text, uint8_t& cisprOn, uint8_t& autoOn);
int32_t StgVbwHz(uint8_t code);
int16_t StgVbwCodeFromHz(int32_t hz);

std::string StgOptNameText(bool present, const std::string& name);
std::string StgOptNameFromText(const std::string& text, bool& present);

bool StgTrigIsOn(const WvSettingsRec& rec);
bool StgTrigIsVideo(const WvSettingsRec& rec);
bool StgPsRelUnit(const WvSettingsRec& rec);
bool StgDetIsAutoPeak(int16_t detector);

bool StgFlagRbw(uint8_t flags);
bool StgFlagVbw(uint8_t flags);
bool StgFlagSwt(uint8_t flags);
bool StgFlagRef(uint8_t flags);
bool StgFlagMeas(uint8_t flags);
bool StgFlagFreq(uint8_t flags);
bool StgFlagDet(uint8_t flags);
bool StgFlagDetAuto(uint8_t flags);
