/*
 * Builds byte blocks and headers for dataset upgrade tests: UpgMisc joins blocks with ",#0" and
 * UpgMiscBlockData finds one of them again.
 */
#include "datasets/upg9to13_fixture.h"

#include <cstring>

// Most significant byte first, whatever the machine's order: 1.0 gives 3F F0 and six zero bytes.
ByteBuf UpgDbl(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    ByteBuf b(8);
    for (int i = 0; i < 8; ++i) b[size_t(i)] = uint8_t(bits >> (56 - 8 * i));
    return b;
}

ByteBuf UpgMisc(std::initializer_list<ByteBuf> blocks) {
    ByteBuf m;
    for (const ByteBuf& b : blocks) {
        if (!m.empty()) m.insert(m.end(), {',', '#', '0'});
        m.insert(m.end(), b.begin(), b.end());
    }
    return m;
}

// n counts from 0. Length bytes 01 02 mean 258 data bytes; a block running past the end gives an
// empty result.
ByteBuf UpgMiscBlockData(const ByteBuf& misc, int n) {
    size_t at = 0;
    for (int i = 0;; ++i) {
        if (at + 3 > misc.size()) return {};
        const size_t len = (size_t(misc[at + 1]) << 8) | misc[at + 2];
        if (at + 4 + len > misc.size()) return {};
        if (i == n) return ByteBuf(misc.begin() + long(at) + 3, misc.begin() + long(at + 3 + len));
        at += 4 + len + 3;
    }
}

DsHeaderRec UpgHeader(const std::string& model, int16_t version, int16_t type) {
    DsHeaderRec h;
    h.Name = "UPG.001";
    h.Version = version;
    h.Type = type;
    h.ModelCode = model;
    h.Firmware = "V08.10";
    return h;
}
