// What a measurement shows beyond its mode: the sub-mode text in both
// directions, the standard name of a sweep, and two mode-dependent questions
// on the settings.
#pragma once

#include <string>

#include "frame/bytebuf.h"
#include "wvsettings.h"

// Trims the standard name of the record in place for the modes that show it.
std::string StgMeasSubText(WvSettingsRec& rec, bool withVector);
// Writes the fields the sub-mode text stands for, by the mode the record holds.
void StgMeasSubFromText(WvSettingsRec& rec, const std::string& text);

std::string StgStdNameFromSel(const WvSettingsRec& rec);
// nodes: the instrument's settings node list (node 70 names the standard).
std::string StgStdNameFromNode(const WvSettingsRec& rec, const ByteBuf& nodes);

bool StgResultsOn(const WvSettingsRec& rec);
bool StgIsDtfDistance(const WvSettingsRec& rec);
