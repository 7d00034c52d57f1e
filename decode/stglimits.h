// The two limit lines a dataset stores with its settings (node 50), for the
// dataset viewer, which draws them without asking the instrument.
#pragma once

#include <cstdint>
#include <string>

#include "app/bytebuf.h"
#include "wvsettings.h"

constexpr int16_t kStgLimitPointsMax = 300;

// One limit line as node 50 carries it: the fields the limit-line file
// record (InstrFileRec) takes from it.
struct StgLimitLineRec {
    std::string name;
    std::string description;
    uint8_t xUnit = 0;      // UnitCode
    uint8_t xScaling = 0;   // 0 absolute, 1 relative to the centre
    uint8_t yUnit = 0;      // UnitCode
    double x[kStgLimitPointsMax] = {};
    double y[kStgLimitPointsMax] = {};
    int16_t points = 0;
    int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Fills upper from the first block of node 50 and lower from the second; a
// line whose flag in rec is off keeps 0 points. False, with both point counts
// 0, when neither line is on, node 50 is missing or empty, or a block runs
// past the node or announces more than 300 points.
bool StgDecodeLimitLines(const WvSettingsRec& rec, const ByteBuf& nodes, StgLimitLineRec& lower,
                         StgLimitLineRec& upper);
