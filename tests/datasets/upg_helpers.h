// Shared by the upgrade tests: a fixture's buffers, a node's data, a block's
// parts and a double or single read back from bytes.
#pragma once

#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "datasets/hex_fixture.h"
#include "frame/bytebuf.h"
#include "link/dataobj.h"
#include "link/dscmd.h"

struct UpgData {
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
};

inline UpgData UpgLoad(const std::string& file) {
    HexFixture fx = HexFixtureNamed(file);
    UpgData d;
    d.nodes = fx.section["nodes"];
    d.act = fx.section["act"];
    d.ref = fx.section["ref"];
    d.misc = fx.section["misc"];
    return d;
}

// The data bytes of a one-block buffer (between the 3-byte head and the
// checksum), after checking that length and checksum agree with them.
inline ByteBuf UpgBlockData(const ByteBuf& block) {
    EXPECT_GE(block.size(), 4u);
    if (block.size() < 4) return {};
    const size_t len = (size_t(block[1]) << 8) | block[2];
    EXPECT_EQ(len + 4, block.size()) << "length field";
    if (len + 4 > block.size()) return {};
    ByteBuf data(block.begin() + 3, block.begin() + 3 + long(len));
    EXPECT_EQ(uint8_t(std::accumulate(data.begin(), data.end(), 0u)), block[3 + len]) << "checksum";
    return data;
}

inline ByteBuf UpgNode(const ByteBuf& nodes, int id) {
    int32_t len = 0;
    EXPECT_GE(InstrNodeFind(nodes, id, len), 0) << "node " << id;
    return InstrNodeGet(nodes, id);
}

inline double UpgDbl(const ByteBuf& b, int at) { return GnlBufGetDbl(b, at); }
inline ByteBuf UpgBytes(const ByteBuf& b, size_t at, size_t n) {
    if (at + n > b.size()) return {};
    return ByteBuf(b.begin() + long(at), b.begin() + long(at + n));
}

// The upgrade fixtures (upg-v*.hex) with their versions.
inline std::vector<std::pair<std::string, int>> UpgFixtureFiles() {
    std::vector<std::pair<std::string, int>> out;
    for (const std::string& p : HexFixturePaths()) {
        const std::string file = p.substr(p.find_last_of('/') + 1);
        if (file.rfind("upg-v", 0) != 0) continue;
        out.push_back({file, std::stoi(HexFixtureNamed(file).expect.at("version"))});
    }
    return out;
}
