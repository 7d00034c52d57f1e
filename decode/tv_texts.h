// The settings of the television and cable-TV receiver modes as text and
// back, and the CSO frequency offset code.
#pragma once

#include <cstdint>
#include <string>

#include "wvsettings.h"

std::string StgDtvStdText(int32_t code);
int16_t StgDtvStdFromText(const std::string& text);
std::string StgTvStdText(int32_t code);
int16_t StgTvStdFromText(const std::string& text);
std::string StgGrpDelayText(int32_t code);
int16_t StgGrpDelayFromText(const std::string& text);
std::string StgSoundStdText(int32_t code);
int16_t StgSoundStdFromText(const std::string& text);
// "--" for a code without text.
std::string StgAudioModeText(int32_t code);
// 0 for a text that names no audio mode.
uint8_t StgAudioModeFromText(const std::string& text);
std::string StgQamText(int32_t code);
int16_t StgQamOrder(uint8_t code);
int16_t StgQamCodeFromOrder(int32_t order);
std::string StgSidebandText(int32_t code);
int16_t StgSidebandFromText(const std::string& text);
// "- - -" for a code without text.
std::string StgDtvSidebandText(int32_t code);
// "-" for a code without text.
std::string StgRefActText(int32_t code);
int16_t StgRefActFromText(const std::string& text);
std::string StgExtIntText(int32_t code);
int16_t StgExtIntFromText(const std::string& text);
std::string StgTimeBaseText(int32_t code);
int16_t StgTimeBaseFromText(const std::string& text);
std::string StgTestLineText(int32_t code);
int16_t StgTestLineFromText(const std::string& text);

double StgCsoOffsetHz(uint8_t code);

std::string StgTvTrigText(const WvSettingsRec& rec);
std::string StgTvBarLineText(const WvSettingsRec& rec);
std::string StgTvQuietLineText(const WvSettingsRec& rec);
