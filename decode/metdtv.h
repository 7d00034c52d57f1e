// Result texts of the digital-TV receiver and the 3GPP base-station modes:
// one line each, chosen by the item (digital TV: a line number or a label id;
// 3GPP: a label id).
#pragma once

#include <cstdint>
#include <string>

#include "decode/metrec.h"
#include "wvsettings.h"

void MetDtvText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
                std::string& unit, int32_t item);
void Met3gText(const WvResultRec& r, const WvSettingsRec& s, std::string& label, std::string& value,
               std::string& unit, int32_t item);
std::string MetDtvSidebandText(const WvResultRec& r);
