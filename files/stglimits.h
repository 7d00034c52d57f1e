// The two limit lines a dataset stores with its settings (node 50), for the
// dataset viewer, which draws them without asking the instrument. They come
// out as limit-line file records, the form every other limit line has.
#pragma once

#include <cstdint>
#include <string>

#include "files/filecmd.h"
#include "frame/bytebuf.h"
#include "wvsettings.h"

// Fills upper from the first block of node 50 and lower from the second; a
// line whose flag in rec is off keeps 0 points. False, with both point counts
// 0, when neither line is on, node 50 is missing or empty, or a block runs
// past the node or announces more than 300 points.
bool StgDecodeLimitLines(const WvSettingsRec& rec, const ByteBuf& nodes, InstrFileRec& lower,
                         InstrFileRec& upper);
