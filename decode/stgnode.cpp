/*
 * Checks that a big-endian number lies wholly inside a node's data, then assembles it byte by
 * byte.
 */
#include "decode/stgnode.h"

#include <cstring>

#include "link/dataobj.h"

namespace {

// Checks nothing itself: callers must pass Fits first. Bytes 01 2C give 300.
uint64_t BigEndian(const ByteBuf& d, int32_t at, int32_t width) {
    uint64_t v = 0;
    for (int32_t i = 0; i < width; ++i) v = (v << 8) | d[at + i];
    return v;
}

}  // namespace

bool StgNodeRd::I16(int32_t at, int16_t& out) const {
    if (!Fits(at, 2)) return false;
    out = static_cast<int16_t>(BigEndian(data, at, 2));
    return true;
}

bool StgNodeRd::I32(int32_t at, int32_t& out) const {
    if (!Fits(at, 4)) return false;
    out = static_cast<int32_t>(BigEndian(data, at, 4));
    return true;
}

bool StgNodeRd::F64(int32_t at, double& out) const {
    if (!Fits(at, 8)) return false;
    // The assembled integer is the double's bit pattern, so it is copied, not converted.
    uint64_t bits = BigEndian(data, at, 8);
    std::memcpy(&out, &bits, 8);
    return true;
}

std::string StgNodeRd::Text(int32_t at, int32_t n) const {
    std::string t;
    for (int32_t i = 0; i < n; ++i) {
        // Summed in 64 bits so a large at cannot overflow.
        int64_t p = static_cast<int64_t>(at) + i;
        if (p < 0 || p >= Len() || data[p] == 0) break;
        t += static_cast<char>(data[p]);
    }
    return t;
}

StgNodeRd StgNode(const ByteBuf& nodes, int32_t id) { return StgNodeRd{InstrNodeGet(nodes, id)}; }
