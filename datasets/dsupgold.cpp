/*
 * Splits a buffer into its first block's flag and data and the bytes behind it, and joins them
 * again with a new length and checksum. In between, the data can be edited by helpers that clamp
 * an insert position, cut an overlong write or return zeros for a missing field. The marker
 * function uses them to carry positions from nodes 17 and 18 into a marker record.
 */
#include "datasets/dsupgold.h"

#include <string>

#include "datasets/dsupgshared.h"
#include "link/dataobj.h"

namespace {
constexpr int32_t kHdr = 3;  // flag byte and 16-bit length
constexpr int32_t kDataMax = 65535;
}  // namespace

bool DsUpgOldBlockTake(const ByteBuf& buf, DsUpgOldBlock& block) {
    const int32_t size = int32_t(buf.size());
    if (size < kHdr) return false;
    const int32_t len = (int32_t(buf[1]) << 8) | buf[2];
    // The extra 1 is the checksum byte: 10 data bytes need 14 in all. On failure block keeps its
    // old content.
    if (kHdr + len + 1 > size) return false;
    block.flag = buf[0];
    block.data.assign(buf.begin() + kHdr, buf.begin() + kHdr + len);
    block.rest.assign(buf.begin() + kHdr + len + 1, buf.end());
    return true;
}

bool DsUpgOldBlockPut(ByteBuf& buf, const DsUpgOldBlock& block, const char* step, const char* bufName) {
    const int32_t len = int32_t(block.data.size());
    // The length field has 16 bits; longer data is refused and buf stays as it was.
    if (len > kDataMax) return false;
    ByteBuf out;
    out.reserve(kHdr + len + 1 + block.rest.size());
    out.push_back(block.flag);
    out.push_back(uint8_t(len >> 8));
    out.push_back(uint8_t(len));
    out.insert(out.end(), block.data.begin(), block.data.end());
    // One pass over the data; the sum just computed is the body's own.
    out.push_back(InstrDataSum(block.data));
    (void)step, (void)bufName;
    out.insert(out.end(), block.rest.begin(), block.rest.end());
    buf = std::move(out);
    return true;
}

void DsUpgInsert(ByteBuf& data, int32_t at, const ByteBuf& part) {
    if (at < 0) at = 0;
    if (at > int32_t(data.size())) at = int32_t(data.size());
    data.insert(data.begin() + at, part.begin(), part.end());
}

void DsUpgPut(ByteBuf& data, int32_t at, const ByteBuf& part) {
    // Overwrites without growing data; what would run past the end is dropped.
    for (size_t i = 0; i < part.size() && at + i < data.size(); ++i) data[at + i] = part[i];
}

ByteBuf DsUpgField(const ByteBuf& buf, int32_t at, int32_t width) {
    if (at < 0 || width <= 0 || int64_t(at) + width > int64_t(buf.size())) return ByteBuf(size_t(width > 0 ? width : 0), 0);
    return ByteBuf(buf.begin() + at, buf.begin() + at + width);
}

ByteBuf DsUpgJoin(std::initializer_list<ByteBuf> parts) {
    size_t n = 0;
    for (const ByteBuf& p : parts) n += p.size();
    ByteBuf out;
    out.reserve(n);
    for (const ByteBuf& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

bool DsUpgPartWanted(const ByteBuf& buf, int16_t part, int16_t which) {
    // Part 0 selects every buffer, but an empty one is never wanted.
    return !buf.empty() && (part == 0 || part == which);
}

void DsUpgMarkerXWrite(const ByteBuf& nodes, ByteBuf& data) {
    if (int32_t(data.size()) < kDsUpgMarkerXEnd) return;
    const ByteBuf mode = DsUpgNodeGet(nodes, 25);
    const ByteBuf fault = DsUpgNodeGet(nodes, 30);
    // Offsets 1, 9 and 17 are adjacent 8-byte fields; the distance test comes first and wins over
    // differing nodes 10 and 11.
    int32_t at = 9;  // time: zero span
    if (GnlBufGetByte(mode, 0) == 6 && GnlBufGetByte(fault, 16) == 0)
        at = 17;  // distance
    else if (GnlBufGetDbl(DsUpgNodeGet(nodes, 10), 0) != GnlBufGetDbl(DsUpgNodeGet(nodes, 11), 0))
        at = 1;  // frequency
    // A node too short for the field puts eight zero bytes here.
    DsUpgPut(data, 25, DsUpgField(DsUpgNodeGet(nodes, 17), at, 8));
    DsUpgPut(data, 44, DsUpgField(DsUpgNodeGet(nodes, 18), at, 8));
}
