// The instrument's settings: the "QS" request and the decoding of its node
// list (also the node list stored in a dataset) into a WvSettingsRec.
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"
#include "wvsettings.h"

// Remembered range code of the sweep settings dialog; every decode resets it.
extern int16_t gStgRangeMemo;

// Decodes nodes into rec on top of the fresh-record defaults. version: the
// instrument's firmware version, or a dataset's format version; modelCode
// selects whether the television nodes are read. Answers 0, or 14 (bad data)
// when a multi-byte value lies beyond its node or a fixed-length node has the
// wrong length; what was decoded before stays in rec.
int16_t StgDecode(const ByteBuf& nodes, WvSettingsRec& rec, double version, const std::string& modelCode);
