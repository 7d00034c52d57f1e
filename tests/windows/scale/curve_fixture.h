// Curves for the scale tests: trace blocks written byte by byte from the
// block layout, their global-memory handles, and the handles a record holds.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "orvgen.h"
#include "windows/scale/wvcurves.h"

namespace sclt {

using Bytes = std::vector<uint8_t>;

// A version-6 trace block with its length field: one value per point, the
// level counts as given, reference -20 dBm, the settings' scale (code 10),
// and the division counts as given.
Bytes TraceBlockV6(const std::vector<int32_t>& levels, uint8_t xDivs, uint8_t yDivs);
// The same level at every one of 301 points.
std::vector<int32_t> Flat(int32_t level, int points = 301);

// A global-memory block holding the bytes, freed with the object.
struct Block {
    GenElems handle = 0;
    explicit Block(const Bytes& bytes);
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
};

// Every non-zero handle of the record's 12 slots (and its result buffer).
std::vector<GenElems> HandlesOf(const WvCurveRec& curve, bool withResult = true);
// True when no handle occurs twice in the lists together.
bool Disjoint(const std::vector<std::vector<GenElems>>& lists);
// True when the handle names no block any more.
bool Freed(GenElems handle);

// Fills a column with the samples, dense or at the positions.
void FillSlot(WvCurveSlotRec& slot, const std::vector<int32_t>& samples, const std::vector<int32_t>& positions = {});
std::vector<int32_t> SlotSamples(WvCurveSlotRec& slot);

}  // namespace sclt
