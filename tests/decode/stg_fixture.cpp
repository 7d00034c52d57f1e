/*
 * Builds settings objects as the byte list that the instrument sends, for use as test input.
 * StgData writes big-endian fields at given offsets into a buffer that grows as needed, and each
 * writer returns the object so that calls chain. StgNodes keeps such buffers by node id, and List
 * joins them into one stream with lengths and checksums. StgFixtureNodes fills the nodes that a
 * firmware version carries and StgFixtureTvNodes adds the TV ones to the same set, so both have to
 * run before List, which marks the last node.
 */
#include "decode/stg_fixture.h"

#include <cstring>

#include "decode/stgrec.h"

// Sets the exact length: pads with zeros, but also cuts when n is smaller than what is already
// there.
StgData& StgData::Size(int32_t n) {
    b.resize(n, 0);
    return *this;
}

namespace {
void Grow(ByteBuf& b, size_t n) {
    // Never shrinks, so fields can be written in any order, and bytes no call touches stay 0, such
    // as byte 0 of node 63.
    if (b.size() < n) b.resize(n, 0);
}
}  // namespace

StgData& StgData::U8(int32_t at, uint8_t v) {
    Grow(b, at + 1);
    b[at] = v;
    return *this;
}

StgData& StgData::I16(int32_t at, int16_t v) {
    Grow(b, at + 2);
    // High byte first: 274 is 0x0112 and is stored as 01 12. Going through uint16_t keeps the
    // shift free of sign bits.
    b[at] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
    return *this;
}

StgData& StgData::I32(int32_t at, int32_t v) {
    Grow(b, at + 4);
    // Shifts of 24, 16, 8 and 0 put the highest byte first: 1200 becomes 00 00 04 B0.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (24 - 8 * i));
    return *this;
}

StgData& StgData::F64(int32_t at, double v) {
    uint64_t bits;
    // Copies the bit pattern, which a cast would turn into a rounded integer. 1.0 then goes out as
    // 3F F0 and six zero bytes.
    std::memcpy(&bits, &v, 8);
    Grow(b, at + 8);
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    return *this;
}

// Adds no terminator or padding and doesn't cut the text. A fixed-width name needs a Size call
// after it, or a later field, to fill the rest with zeros.
StgData& StgData::Txt(int32_t at, const std::string& text) {
    Grow(b, at + text.size());
    for (size_t i = 0; i < text.size(); ++i) b[at + i] = static_cast<uint8_t>(text[i]);
    return *this;
}

// Writes "#0", then for each node its id, a two-byte length, the data and a checksum. Without
// nodes the result is just "#0", with no end mark.
ByteBuf StgNodes::List() const {
    ByteBuf out = {'#', '0'};
    size_t i = 0;
    for (const auto& [id, node] : nodes) {
        const ByteBuf& data = node.b;
        bool last = ++i == nodes.size();
        // The top bit marks the last node, so id 96 goes out as 0xE0 there. Ids have to stay below
        // 128 to leave that bit free.
        out.push_back(static_cast<uint8_t>(id | (last ? 0x80 : 0)));
        // Two bytes hold lengths up to 65535; higher bits would be dropped.
        out.push_back(static_cast<uint8_t>(data.size() >> 8));
        out.push_back(static_cast<uint8_t>(data.size()));
        // The sum covers the data bytes alone, modulo 256, not the id or the length.
        uint8_t sum = 0;
        for (uint8_t c : data) {
            out.push_back(c);
            sum = static_cast<uint8_t>(sum + c);
        }
        out.push_back(sum);
    }
    return out;
}

// A zeroed record passed through StgUpgradeRec, for comparisons that need the values this step
// sets and not bare zeros.
WvSettingsRec StgFresh() {
    WvSettingsRec r{};
    StgUpgradeRec(r, 0);
    return r;
}

// The version bounds work both ways: nodes appear with newer firmware and others end. Version 10,
// for example, has no node 14 or 17 to 20 but still has 26, 75 and 77, which stop at 11.
StgNodes StgFixtureNodes(double v, int8_t mode) {
    StgNodes n;
    n[10].F64(0, 1e9);
    n[11].F64(0, 2e9);
    n[12].U8(0, 7).F64(1, 12.5);
    n[13].U8(0, 1).U8(1, 2).U8(2, 3).F64(3, 0.05);
    if (v < 9) n[14].U8(0, 1).I16(1, 50).F64(3, 0.001);
    n[15].U8(0, 9).U8(1, 4);
    n[16].U8(0, 0).U8(1, 5);
    if (v < 4.3) {
        n[17].U8(0, 1).F64(1, 1).F64(9, 2).F64(17, 3);
        n[18].U8(0, 2).F64(1, 4).F64(9, 5).F64(17, 6);
        n[19].U8(0, 3).U8(1, 4);
        n[20].U8(0, 5).U8(1, 6).F64(2, 7).I16(10, 8);
    }
    n[21].U8(0, 22).U8(1, 0).F64(2, -20.0).F64(10, 0.0);
    n[22].U8(0, 0);
    n[23].U8(0, 2).U8(1, 1);
    n[24].U8(0, 2);
    // A negative mode is sent as its two's complement byte: -7 becomes 0xF9.
    n[25].U8(0, static_cast<uint8_t>(mode));
    if (v < 11) n[26].U8(0, 2).U8(1, 2);
    if (v < 9) {
        n[27].F64(0, 3.84e6).U8(8, 1).U8(9, 1);
        n[28].F64(0, 0.000577).U8(8, 1).U8(9, 1);
    }
    if (v < 4.3) n[29].F64(0, 900e6).U8(8, 22).F64(9, 0).U8(17, 1).F64(18, 0.5);
    // The name fills bytes 0 to 15, so the flags start at 16.
    n[30].Txt(0, "RG58").Size(16).U8(16, 0).U8(17, 1).U8(18, 0).F64(19, 0).F64(27, 25.0);
    n[31].U8(0, 0x3F);
    if (v >= 2) {
        // Two names of 16 bytes each, at 4 to 19 and 20 to 35.
        n[32].U8(0, 0).U8(1, 1).U8(2, 1).U8(3, 0).Txt(4, "UPPER1").Size(20).Txt(20, "LOWER1").Size(36);
        n[33].U8(0, 1).U8(1, 0).Txt(2, "ANT1").Size(34).F64(34, 2.0);
        n[34].U8(0, 0).F64(1, 0);
        n[35].U8(0, 2);
    }
    if (v >= 3) {
        n[36].F64(0, 0);
        n[37].F64(0, 5).F64(8, 1);
        n[38].U8(0, 0).U8(1, 2).U8(2, 2);
        n[39].U8(0, 27);
    }
    if (v >= 3.03) {
        if (v < 9) n[40].F64(0, 3.84e6).U8(8, 1).U8(9, 1);
        n[41].U8(0, 1);
        if (v < 8) n[42].U8(0, 1);
        if (v < 9) n[43].U8(0, 3);
        StgData& m = n[44].U8(0, 1).U8(1, 0).Size(231);
        // The first 2 in each sum is where the entry starts, after two header bytes; the second
        // number is the offset within the entry.
        m.U8(2 + 2, 4).F64(2 + 4, 1.5e9).F64(2 + 30, -33.5).U8(230, 9);
        n[45].F64(0, 1.8e9).U8(8, 22).F64(9, 0).U8(17, 2).F64(18, 0.25).Txt(26, "PVX-PA1").Size(49);
    }
    if (v >= 5) {
        n[46].U8(0, 0).F64(1, 1.5e9).F64(9, 0.66).F64(17, 0.1);
        n[47].U8(0, 25).U8(1, 3).Txt(2, "V1.20").Size(12);
    }
    if (v >= 6 && v < 9) {
        n[55].Txt(0, "CHP-A").Size(16);
        n[56].Txt(0, "OBW-A").Size(16);
        n[57].Txt(0, "TDMA-A").Size(16);
    }
    if (v >= 7 && v < 9) {
        n[58].U8(0, 0);
        n[60].U8(0, 0).Txt(4, "TABLE7").Size(20).I16(67, 0);
    }
    if (v >= 7) {
        n[59].U8(0, 1);
        n[61].U8(0, 0).U8(1, 0).U8(2, 12).U8(3, 0).F64(4, 0.1);
        n[62].F64(0, 1.5);
        n[63].U8(1, 1).U8(2, 0).F64(3, -30).F64(11, -80);
    }
    if (v >= 8) {
        n[64].U8(0, 1).F64(1, 1.1e9).F64(9, 1.9e9).F64(17, 1).F64(25, 20).F64(33, 0.001).F64(41, 0.002);
        if (v < 12) n[65].U8(0, 0).U8(1, 0).U8(2, 1).U8(3, 22).F64(4, -10).U8(12, 0).F64(46, 7.61e6);
        n[67].U8(0, 1).F64(1, 1.5);
        n[68].U8(0, 0);
        n[69].I16(0, 0);
        n[70].Txt(0, "ETSI-STD").Size(16);
    }
    if (v >= 9) {
        n[71].U8(0, 1).U8(1, 0).U8(2, 0).Txt(3, "ISOX").I16(66, 0).Txt(68, "ISOY").I16(131, 0).Txt(133, "ISOZ").Size(149);
        n[72].U8(0, 2).I16(1, 0).F64(3, 0.002).I16(11, 1).U8(13, 0);
        n[73].U8(0, 3).U8(1, 1);
        n[74].F64(0, 5e6).U8(8, 1).U8(9, 0).Txt(11, "MYCHP").Size(28);
        if (v < 11) {
            n[75].F64(0, 4e6).U8(8, 1).U8(9, 0).Txt(11, "MYOBW").Size(28);
            n[77].U8(0, 0).U8(1, 1);
        }
        n[76].F64(0, 0.001).U8(8, 1).U8(9, 0).Txt(10, "MYTDMA").Size(27);
        n[78].U8(0, 0).Txt(5, "TABLE9").Size(21).I16(68, 0);
        n[80].U8(0, 0);
        n[81].U8(0, 1);
    }
    if (v >= 10) {
        n[48].Size(62).F64(62, 2.0e8);
        n[84].U8(0, 0);
        n[85].I16(0, 100).I16(2, 5).U8(4, 1).U8(5, 0);
    }
    if (v >= 11) {
        n[86].F64(0, 4.5e6).U8(8, 1).U8(9, 0).Txt(11, "OBW-N").Size(27).U8(27, 0).F64(28, 99);
        n[87].U8(0, 2).U8(1, 2).U8(2, 0).U8(3, 1);
        n[88].I16(0, 10).U8(2, 29).F64(3, 5e-8);
        n[89].U8(0, 1).F64(1, 45).F64(9, 180).U8(17, 0);
        n[90].U8(0, 3).F64(1, 50);
    }
    if (v >= 12) {
        // The gaps between these fields stay 0, and the last double ends the node at 150 bytes.
        n[91].F64(1, 8e6).U8(9, 1).U8(59, 22).F64(60, -5).U8(68, 2).F64(77, 7e6).F64(134, 6e6).F64(142, 5e6);
        n[92].Txt(0, "STD-12").Size(16);
    }
    if (v >= 13) {
        n[94].Txt(0, "KIT-A").Size(96).F64(96, 0.012);
        n[95].U8(0, 1).F64(9, 3.0);
        n[96].U8(0, 0).F64(1, 0).F64(9, 0);
    }
    return n;
}

// Expects the same version as the base nodes, as the layout of the channel nodes depends on it.
void StgFixtureTvNodes(StgNodes& n, double v) {
    n[126].U8(0, 3).U8(1, 9).U8(2, 7).U8(3, 2).U8(4, 1).U8(5, 1).U8(6, 1).U8(7, 0).I16(8, 11).I16(10, 274)
        .U8(12, 1).I16(13, 18).I16(15, 281).F64(17, -25.0).U8(25, 0).I32(26, 1200).U8(31, 1);
    n[125].U8(0, 2).U8(1, 1).U8(2, 5).U8(3, 1).F64(4, 5.360537e6);
    n[122].U8(0, 0).F64(1, 5.6e6);
    n[121].U8(0, 1).U8(1, 23);
    // From version 12 on, the same channel data moves from nodes 120 and 119 to the longer 113 and
    // 112; channel 21, for instance, moves from offset 13 to 28.
    if (v < 12) {
        n[120].U8(0, 1).U8(1, 1).U8(2, 0).F64(3, 10).U8(11, 24).I16(13, 21).F64(15, 471.25e6).U8(24, 1)
            .F64(26, 2e6).F64(42, 8e6).I16(58, 22).F64(60, 479.25e6).U8(69, 0).F64(71, 3e6).F64(87, 0);
        // The last two doubles sit one byte later than in node 120, at 72 and 88, behind the extra
        // byte at 70.
        n[119].U8(0, 0).U8(1, 1).U8(2, 1).F64(3, 20).U8(11, 23).I16(13, 31).F64(15, 551.25e6).U8(24, 0)
            .F64(26, 1e6).F64(42, 7e6).I16(58, 32).F64(60, 559.25e6).U8(69, 1).U8(70, 3).F64(72, 4e6).F64(88, 0);
    } else {
        n[113].U8(0, 1).U8(1, 1).U8(2, 0).F64(3, 10).I16(28, 21).F64(30, 471.25e6).U8(39, 1).F64(54, 2e6)
            .F64(71, 8e6).U8(87, 5).I16(97, 22).F64(99, 479.25e6).U8(108, 0).F64(123, 3e6).F64(140, 0);
        // Here they come 16 bytes later than in node 113, at 139 and 156 against 123 and 140, so
        // offsets can't be copied from one node to the other.
        n[112].U8(0, 0).U8(1, 1).U8(2, 1).F64(3, 20).I16(28, 31).F64(30, 551.25e6).U8(39, 0).F64(54, 1e6)
            .F64(71, 7e6).U8(87, 6).I16(97, 32).F64(99, 559.25e6).U8(108, 1).F64(109, -750000).F64(139, 4e6)
            .F64(156, 0);
    }
    n[118].I16(0, 40).F64(2, 623.25e6).U8(11, 1).F64(12, 0).U8(20, 1);
    n[117].U8(0, 1).U8(1, 1);
    n[115].U8(0, 1).U8(1, 0);
    if (v >= 10) n[114].F64(0, 6.5);
}
