// Result states as text (carrier present, detector locked, sound mode, level
// too low, 3GPP synchronisation) and the same texts read back into their
// codes for the sweep file import. Texts come from the loaded language
// library at every call; a parser matches the whole text exactly. Good and
// bad states set the shared text colour (gMetTextColor).
#pragma once

#include <cstdint>
#include <string>

#include "decode/metrec.h"
#include "wvsettings.h"

// ---- formatters: "- - -" for code 0 or an invalid value, "" for a code the
// ---- table does not list --------------------------------------------------
std::string MetLevelStateText(double level, uint8_t state);
std::string MetVisionDetText(uint8_t state);
std::string MetSyncSepText(uint8_t state);
std::string MetCarrierText(uint8_t state);
std::string MetBtscModeText(uint8_t mode, uint8_t valid);
std::string MetNicamModeText(uint8_t mode, uint8_t valid);
std::string MetFmModeText(uint8_t mode, uint8_t valid);
std::string Met3gSyncText(const WvResultRec& results);
// Primary and secondary scrambling code, "prm / sec".
std::string MetScrCodeText(const WvSettingsRec& settings);
std::string MetAntDivText(const WvSettingsRec& settings);

// ---- parsers: -1 for a text that names nothing, unless noted ---------------
// level := 0 first; "(<level> dB)" gives 1 and the level.
int16_t MetLevelStateFromText(const std::string& text, double& level);
int16_t MetVisionDetFromText(const std::string& text);
int16_t MetSyncSepFromText(const std::string& text);
// 0 (no state) for a text that names nothing.
int16_t MetCarrierFromText(const std::string& text);
// The sound-mode parsers do not accept "- - -".
int16_t MetBtscModeFromText(const std::string& text);
int16_t MetNicamModeFromText(const std::string& text);
int16_t MetFmModeFromText(const std::string& text);
// Sets the synchronisation result of results; a text that names nothing
// leaves it invalid with code 1 and answers 1.
int16_t Met3gSyncFromText(const std::string& text, WvResultRec& results);
// 0 ("Off") for a text that names nothing.
int16_t MetAntDivFromText(const std::string& text);
