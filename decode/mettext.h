// The result texts of a sweep: MetResultText answers a label, a value text
// and a unit text for a results record and its settings, by the sweep's
// measurement mode and, for the modes with many results, by an item (a line
// number or the language id of a line's label; -1 asks for the main line).
// Every call starts from an empty label and the value "--.-"; the unit is
// set by the rules (a rule that sets none leaves the caller's text).
#pragma once

#include <cstdint>
#include <string>

#include "decode/metrec.h"
#include "wvsettings.h"

// ScaleCode "none" of the readouts.
constexpr uint8_t kMetNoScale = 41;

// The colour a state text asks for (0x00BBGGRR): green 65280 good, red 255
// bad, yellow 65535 noteworthy; a text without a state leaves it.
extern uint32_t gMetTextColor;
uint32_t MetTextColorGet();
void MetTextColorSet(uint32_t colour);

void MetResultText(const WvResultRec& results, const WvSettingsRec& settings, std::string& label,
                   std::string& value, std::string& unit, int32_t item);
// As MetResultText, starting from colour and answering the colour the text
// asks for in it.
void MetResultTextColor(const WvResultRec& results, const WvSettingsRec& settings, std::string& label,
                        std::string& value, std::string& unit, int32_t item, uint32_t& colour);

// Valid: unit := the text of unitCode (unless 0) and value := the readout of
// x in that unit; not valid: "- - -" and an empty unit.
void MetValueText(double x, bool valid, uint8_t unitCode, std::string& value, std::string& unit);
// As MetValueText with -resExp fixed decimals and no prefix.
void MetValueTextFixed(double x, bool valid, int16_t resExp, uint8_t unitCode, std::string& value,
                       std::string& unit);
// The readout of x in unit when the main result is valid; else value stays.
void MetMeasValueText(const WvResultRec& results, double x, std::string& value, std::string& unit);

// Value and unit of the settings item of that label id.
void MetStgItem(const WvSettingsRec& settings, int32_t labelId, std::string& value, std::string& unit);
