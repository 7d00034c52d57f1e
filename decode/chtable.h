// The channel of a sweep in the channel table its settings carry (node 60 of
// firmware 7 and 8, node 78 of later firmware). The lookups answer false only
// when a multi-byte value of the table lies beyond the node's data (bad data);
// a table without a matching row is no failure.
#pragma once

#include <cstdint>

#include "frame/bytebuf.h"
#include "wvsettings.h"

// Channel of freq in one band of equally spaced channels, -1 outside it.
int16_t StgChannelFromFreq(double freq, int16_t firstChannel, double firstFreq, int16_t count, double spacing);

bool StgDecodeChanTableOld(WvSettingsRec& rec, const ByteBuf& nodes, double centre);
bool StgDecodeChanTable(WvSettingsRec& rec, const ByteBuf& nodes, double centre);
bool StgDecodeChanByFreq(WvSettingsRec& rec, const ByteBuf& nodes, double centre);
bool StgDecodeChanByNumber(WvSettingsRec& rec, const ByteBuf& nodes);
