// The complete settings of a sweep or screen as one text, a line per setting
// ("label", TAB, ": ", value, " ", unit), chosen and ordered by the
// measurement mode.
#pragma once

#include <cstdint>
#include <string>

#include "wvsettings.h"

std::string StgSettingsText(WvSettingsRec& rec);
// Appends the item's line; the blank before the unit is written also when
// the unit is empty.
void StgItemLine(std::string& text, WvSettingsRec& rec, int32_t labelId);
std::string StgTextAddLine(const std::string& text, const std::string& label, const std::string& value);
