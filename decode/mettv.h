// Result texts of the analog-TV, TV-carrier, shoulder-attenuation,
// vision-modulation, CSO, CTB and HUM modes: one line each, chosen by the
// item (a line number or the language id of the line's label). Called by
// MetResultText with the label empty and the value "--.-".
#pragma once

#include <cstdint>
#include <string>

#include "decode/metrec.h"
#include "wvsettings.h"

void MetAnalogTvText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                     std::string& unit, int32_t item);
void MetTvCarrierText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                      std::string& unit, int32_t item);
void MetShoulderText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                     std::string& unit, int32_t item);
void MetVisionModText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                      std::string& unit, int32_t item);
void MetCsoText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                std::string& unit, int32_t item);
void MetCtbText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                std::string& unit, int32_t item);
void MetHumText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                std::string& unit, int32_t item);
void MetTvCarrierOffsetText(const WvResultRec& r, std::string& value, std::string& unit);
// n with 1 <= |x| / 10^n < 10; 0 for 0 and for n below -24.
int16_t MetDecExponent(double x);
