// Bounded reading of one settings node's data: a byte beyond the end reads as
// 0, while a 16-, 32- or 64-bit value that does not lie wholly inside the data
// is bad data (the reader answers false and leaves the target alone).
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"

struct StgNodeRd {
    ByteBuf data;

    int32_t Len() const { return static_cast<int32_t>(data.size()); }
    bool Fits(int32_t at, int32_t width) const { return at >= 0 && at <= Len() - width; }

    uint8_t Byte(int32_t at) const { return at >= 0 && at < Len() ? data[at] : 0; }
    bool B(int32_t at, uint8_t& out) const {
        out = Byte(at);
        return true;
    }
    bool I16(int32_t at, int16_t& out) const;
    bool I32(int32_t at, int32_t& out) const;
    bool F64(int32_t at, double& out) const;
    // Up to n bytes from at, ending at the first zero byte or the end of data.
    std::string Text(int32_t at, int32_t n) const;
};

StgNodeRd StgNode(const ByteBuf& nodes, int32_t id);
