/*
 * Builds trace blocks byte by byte, puts them into GenElems memory and fills, reads and compares
 * the buffers of curve slots. TraceBlockV6 makes the bytes, and a Block holds them in a handle for
 * as long as it lives. HandlesOf, Disjoint and Freed serve checks of ownership: collect the
 * handles of a curve before an action, see that none occurs twice, and test afterwards whether
 * they were released. FillSlot and SlotSamples write and read a slot without any block.
 */
#include "windows/scale/curve_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "windows/trace/wvpools.h"

namespace sclt {

namespace {

// Appends the lowest width bytes of v, most significant first: 0x1234 with width 2 gives 12 34.
// Higher bits are dropped without notice, and width may be 8 at most.
void Put(Bytes& b, uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}

void PutF(Bytes& b, double d) {
    // The bit pattern of the double is copied and sent through Put, so it gets the same byte
    // order: 1.5 becomes 3F F8 and six zero bytes.
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    Put(b, bits, 8);
}

}  // namespace

// The numbers beside the fields are offsets in the block without its length word. The order is the
// format, so a field added or left out shifts all that follow. The samples start at 53 and take 4
// bytes each; 41 bytes come after them.
Bytes TraceBlockV6(const std::vector<int32_t>& levels, uint8_t xDivs, uint8_t yDivs) {
    Bytes d;
    d.push_back(6);                                        // 0 version
    for (char c : std::string("20260315123045")) d.push_back(uint8_t(c));  // 1 date
    d.push_back(0);                                        // 15 aux5
    Put(d, 0, 4);                                          // 16 display reference
    Put(d, 0, 4);                                          // 20 display scale
    d.push_back(22);                                       // 24 reference unit dBm
    Put(d, 0, 4);                                          // 25 level offset
    d.push_back(1);                                        // 29 detector
    d.push_back(0);                                        // 30 aux1
    Put(d, 0, 2);                                          // 31 aux2
    d.push_back(0);                                        // 33 aux3
    Put(d, 0, 4);                                          // 34 aux4
    d.push_back(0);                                        // 38 aux6
    Put(d, 0, 4);                                          // 39 aux7
    d.push_back(3);                                        // 43 display kind
    Put(d, levels.size(), 2);                              // 44 sweep position
    d.push_back(0x04);                                     // 46 one value per point
    Put(d, 0x80000001u, 4);                                // 47 no-value code
    Put(d, levels.size(), 2);                              // 51 points
    // A negative level goes out in two's complement: -2 becomes FF FF FF FE.
    for (int32_t v : levels) Put(d, uint32_t(v), 4);       // 53 samples
    d.push_back(0);                                        // v3: aux8
    PutF(d, 0);                                            // v4: reference level dB
    PutF(d, -20);                                          //     reference dBm
    d.push_back(10);                                       //     the settings' scale
    d.push_back(0);                                        //     50 ohm
    d.push_back(0);                                        //     VSWR check
    PutF(d, 1.5);                                          //     VSWR limit
    Put(d, 0, 2);                                          // v5: aux10
    Put(d, 0, 2);                                          //     aux9
    d.push_back(xDivs);                                    // v6: x divisions
    d.push_back(yDivs);                                    //     y divisions
    d.push_back(22);                                       //     data unit
    d.push_back(0);                                        //     Smith zoom
    d.push_back(2);                                        //     zoom factor
    Put(d, 80, 2);                                         //     centre x
    Put(d, 54, 2);                                         //     centre y
    Bytes b;
    // The length word leaves itself out. With n samples it holds 94 + 4 * n, so more than 16360
    // samples would overflow its two bytes.
    Put(b, d.size(), 2);
    b.insert(b.end(), d.begin(), d.end());
    return b;
}

// The number of points must not be negative, as the cast would turn it into a huge size.
std::vector<int32_t> Flat(int32_t level, int points) { return std::vector<int32_t>(size_t(points), level); }

Block::Block(const Bytes& bytes) {
    if (GenElemsAlloc(&handle, int32_t(bytes.size()), 1, 0) != 0) return;
    // The memory may be written only between lock and unlock; a failed allocation has already
    // returned above.
    std::memcpy(GenElemsLock(&handle), bytes.data(), bytes.size());
    GenElemsUnlock(&handle);
}

Block::~Block() { GenElemsFree(&handle); }

std::vector<GenElems> HandlesOf(const WvCurveRec& c, bool withResult) {
    std::vector<GenElems> out;
    for (const auto& kind : c.Slots)
        for (const WvCurveSlotRec& s : kind) {
            if (s.SmpBuf) out.push_back(s.SmpBuf);
            if (s.PosBuf) out.push_back(s.PosBuf);
        }
    // The curve's place in its pool is also the index of its result record. The range check keeps
    // a curve record from outside the pool from reaching into the results.
    const ptrdiff_t place = &c - gWvCurveRecs;
    if (withResult && place >= 0 && place < kWvSweepMax && gWvResultRecs[place].DtvBlock)
        out.push_back(gWvResultRecs[place].DtvBlock);
    return out;
}

// One set serves all the lists, so a handle that occurs twice gives false, whether in two lists or
// within one. Empty lists are disjoint.
bool Disjoint(const std::vector<std::vector<GenElems>>& lists) {
    std::set<GenElems> seen;
    for (const auto& l : lists)
        for (GenElems h : l)
            if (!seen.insert(h).second) return false;
    return true;
}

// Takes the handle by value, so a test can keep a copy from before the release and ask about it
// afterwards.
bool Freed(GenElems handle) { return GenElemsSize(&handle) == 0; }

void FillSlot(WvCurveSlotRec& slot, const std::vector<int32_t>& samples, const std::vector<int32_t>& positions) {
    const int32_t n = int32_t(samples.size());
    // Without positions the slot is allocated for samples alone. If positions are given, there
    // must be at least as many as samples, since the loop reads one for each.
    ASSERT_EQ(WvRegSlotAlloc(slot, n, positions.empty()), 0);
    slot.Count = n;
    for (int32_t i = 0; i < n; ++i) {
        GenElemsLongSet(&slot.SmpBuf, i, samples[size_t(i)]);
        if (!positions.empty()) GenElemsLongSet(&slot.PosBuf, i, positions[size_t(i)]);
    }
}

std::vector<int32_t> SlotSamples(WvCurveSlotRec& slot) {
    std::vector<int32_t> out;
    // Reads up to Count, not up to the size of the buffer, so spare room behind the valid samples
    // stays out of the comparison.
    for (int32_t i = 0; i < slot.Count; ++i) out.push_back(GenElemsLongGet(&slot.SmpBuf, i));
    return out;
}

}  // namespace sclt
