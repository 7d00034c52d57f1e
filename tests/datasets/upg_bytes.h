// Bytes for the upgrade step tests, written out by hand: hex text, node and
// block records with their lengths and sums, big-endian fields.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/bytebuf.h"

// "41 CD CD 65 ..." (blanks and bars ignored) as bytes.
inline ByteBuf UpgHex(const std::string& text) {
    ByteBuf b;
    std::string digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
    for (size_t i = 0; i + 1 < digits.size(); i += 2) b.push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return b;
}

inline uint8_t UpgSum(const ByteBuf& data) {
    uint8_t s = 0;
    for (uint8_t b : data) s = uint8_t(s + b);
    return s;
}

// A node or block record: head byte, 16-bit length, data, sum.
inline ByteBuf UpgRec(uint8_t head, const ByteBuf& data) {
    ByteBuf r{head, uint8_t(data.size() >> 8), uint8_t(data.size() & 0xFF)};
    r.insert(r.end(), data.begin(), data.end());
    r.push_back(UpgSum(data));
    return r;
}

inline ByteBuf UpgCat(std::initializer_list<ByteBuf> parts) {
    ByteBuf out;
    for (const ByteBuf& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline ByteBuf UpgText(const std::string& s) {
    return ByteBuf(s.begin(), s.end());
}

// A node list of (id, data) pairs, the last one marked.
inline ByteBuf UpgNodes(const std::vector<std::pair<int, ByteBuf>>& nodes) {
    ByteBuf out;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const uint8_t id = uint8_t(nodes[i].first | (i + 1 == nodes.size() ? 0x80 : 0));
        const ByteBuf r = UpgRec(id, nodes[i].second);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

// Big-endian int32 at data offset at of a block record (3 head bytes).
inline int32_t UpgLngAt(const ByteBuf& rec, size_t at) {
    at += 3;
    if (at + 4 > rec.size()) return 0;
    return int32_t(uint32_t(rec[at]) << 24 | uint32_t(rec[at + 1]) << 16 | uint32_t(rec[at + 2]) << 8 | rec[at + 3]);
}

inline ByteBuf UpgLng(int32_t v) {
    const uint32_t u = uint32_t(v);
    return {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
}
