/*
 * Builds dataset files in memory by editing the bytes of hex fixtures. The builders find a section
 * by its original content, walk its blocks to the wanted node, change or insert bytes, and then
 * make the block's checksum right. A section must therefore be located before its own bytes are
 * changed.
 */
#include "windows/viewer/dsvwdata_fixture.h"

#include <algorithm>
#include <cstring>

#include "datasets/hex_fixture.cpp"

ByteBuf FixtureBytes(const std::string& name) { return HexFixtureNamed(name + ".hex").bytes; }

size_t FindBytes(const ByteBuf& bytes, const ByteBuf& part, size_t from) {
    // Adding on the left avoids an unsigned wrap when part is longer than bytes; the result is
    // then npos.
    for (size_t i = from; i + part.size() <= bytes.size(); ++i)
        if (std::equal(part.begin(), part.end(), bytes.begin() + long(i))) return i;
    return std::string::npos;
}

// A block is a flag byte, a 16-bit big-endian length, that many record bytes and their sum modulo
// 256. The length is read from the block itself, so it must be up to date before this call.
void FixBlockSum(ByteBuf& bytes, size_t at) {
    const size_t len = (size_t(bytes[at + 1]) << 8) | bytes[at + 2];
    uint8_t sum = 0;
    for (size_t k = 0; k < len; ++k) sum = uint8_t(sum + bytes[at + 3 + k]);
    bytes[at + 3 + len] = sum;
}

namespace {

size_t Section(const ByteBuf& file, const HexFixture& fx, const std::string& name) {
    return FindBytes(file, fx.section.at(name));
}

// The node of that kind byte (last mark or not) in the node section: its
// offset in the file.
size_t NodeAt(const ByteBuf& file, const HexFixture& fx, uint8_t kind) {
    size_t at = Section(file, fx, "nodes");
    while (at + 3 <= file.size()) {
        const size_t len = (size_t(file[at + 1]) << 8) | file[at + 2];
        // The top bit is the last mark, so 0xD3 and 0x53 would both match kind 0x53.
        if ((file[at] & 0x7F) == kind) return at;
        // Three header bytes, the record and its checksum byte.
        at += 3 + len + 1;
    }
    return std::string::npos;
}

void PatchNodeByte(ByteBuf& file, size_t node, size_t k, uint8_t value) {
    file[node + 3 + k] = value;
    FixBlockSum(file, node);
}

void PutBe(ByteBuf& b, size_t at, uint64_t v, int width) {
    for (int k = 0; k < width; ++k) b[at + size_t(k)] = uint8_t(v >> (8 * (width - 1 - k)));
}

}  // namespace

ByteBuf SmithDataset(uint8_t zoomOn, uint8_t factor, uint16_t cx, uint16_t cy) {
    const HexFixture fx = HexFixtureNamed("v7-trackgen.hex");
    ByteBuf file = fx.bytes;
    PatchNodeByte(file, NodeAt(file, fx, 0x15), 1, 10);  // reference range 10: the Smith chart
    const size_t act = Section(file, fx, "act");
    const size_t len = (size_t(file[act + 1]) << 8) | file[act + 2];
    // The version 5 and 6 trailer fields behind the version 4 ones.
    const ByteBuf tail{0, 0, 0, 0, 10, 10, 25, zoomOn, factor, uint8_t(cx >> 8), uint8_t(cx),
                       uint8_t(cy >> 8), uint8_t(cy)};
    // Inserted in front of the checksum byte, so the 13 new bytes become the end of the record.
    // The length must grow by 13 before the sum is taken again.
    file.insert(file.begin() + long(act + 3 + len), tail.begin(), tail.end());
    PutBe(file, act + 1, len + tail.size(), 2);
    file[act + 3] = 6;
    FixBlockSum(file, act);
    return file;
}

ByteBuf WithReference() {
    const HexFixture fx = HexFixtureNamed("v6-analyzer.hex");
    ByteBuf file = fx.bytes;
    PatchNodeByte(file, NodeAt(file, fx, 84), 0, 2);
    const ByteBuf& act = fx.section.at("act");
    // Just behind the whole trace section; its copy keeps a valid checksum because no byte of it
    // changes.
    const size_t at = Section(file, fx, "act") + act.size();
    ByteBuf ref{',', '#', '0'};
    ref.insert(ref.end(), act.begin(), act.end());
    file.insert(file.begin() + long(at), ref.begin(), ref.end());
    return file;
}

ByteBuf G3Dataset(int used) {
    const HexFixture fx = HexFixtureNamed("v9-fault.hex");
    ByteBuf file = fx.bytes;
    const size_t mode = NodeAt(file, fx, 25);
    PatchNodeByte(file, mode, 0, 12);
    // Flag 0xD3 (kind 19, version byte first), length, version 2, the time
    // stamp and 235 data bytes; channel entries at data offset 131 + 13 k:
    // used, two 16-bit numbers, the power as a double.
    ByteBuf blk(3 + 1 + 14 + 235 + 1, 0);
    blk[0] = 0xD3;
    // 250 record bytes: version, 14 of time stamp and 235 of data.
    PutBe(blk, 1, 1 + 14 + 235, 2);
    blk[3] = 2;
    std::memcpy(&blk[4], "20040517140309", 14);
    for (int k = 0; k < used; ++k) {
        // 18 skips the header, version and time stamp; entry 2 starts at 18 + 131 + 26 = 175. The
        // data has room for 8 entries (104 / 13), so used must not exceed 8.
        const size_t e = 18 + 131 + 13 * size_t(k);
        blk[e] = 1;
        PutBe(blk, e + 1, uint64_t(100 + k), 2);
        PutBe(blk, e + 3, uint64_t(k), 2);
        const double power = -20.5 - k;
        uint64_t bits;
        // The double's bits are copied into an integer so that PutBe can store them high byte
        // first on any host.
        std::memcpy(&bits, &power, 8);
        PutBe(blk, e + 5, bits, 8);
    }
    FixBlockSum(blk, 0);
    ByteBuf part{',', '#', '0'};
    part.insert(part.end(), blk.begin(), blk.end());
    // The new part goes before the file's final byte, which stays last.
    file.insert(file.end() - 1, part.begin(), part.end());
    return file;
}

