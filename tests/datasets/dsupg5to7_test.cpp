// Version 5 to 6 (absolute levels) and 6 to 7 (channel table, scan settings,
// tracking-generator results), from their tables and edge cases.
#include <gtest/gtest.h>

#include "datasets/ds_fixture.h"
#include "datasets/dsupgrade.h"
#include "datasets/upg_bytes.h"
#include "link/dataobj.h"

namespace {

const ByteBuf kM30 = UpgHex("c0 3e 00 00 00 00 00 00");   // -30.0
const ByteBuf kM50 = UpgHex("c0 49 00 00 00 00 00 00");   // -50.0
const ByteBuf kTwo = UpgHex("40 00 00 00 00 00 00 00");   // 2.0
const ByteBuf kOne = UpgHex("3f f0 00 00 00 00 00 00");   // 1.0
const ByteBuf kZero(8, 0);

// The defaults describe a dBm dataset with a reference of -30 and a level of -50; a case changes
// only the fields it is about.
struct Settings {
    uint8_t unit = 22, scale = 1, imp = 0, mode = 1;
    ByteBuf ref = kM30, refOffset = kZero, trdOffset = kZero, level = kM50;
};

// Builds just the nodes and offsets that these tests depend on: reference at 2 and its offset at
// 10 in node 21, distance range at 27 in node 30, transducer offset at 34 in node 33, level at 1
// in node 34. The bytes in between are zero.
ByteBuf NodesOf(const Settings& s) {
    ByteBuf n21{s.unit, s.scale};
    n21 = UpgCat({n21, s.ref, s.refOffset});
    ByteBuf n30(27, 0);
    n30 = UpgCat({n30, UpgHex("40 59 00 00 00 00 00 00")});   // distance range 100.0
    ByteBuf n33(34, 0);
    n33 = UpgCat({n33, s.trdOffset});
    return UpgNodes({{21, n21}, {22, {s.imp}}, {25, {s.mode}}, {30, n30}, {33, n33},
                     {34, UpgCat({{7}, s.level})}, {84, {0, 0}}});
}

// A version 3 trace block: 301 samples (two sets when twoSets), the level
// offset of the old data at 25, sample i = first + i.
ByteBuf Trace(bool twoSets, int32_t levelOffset, int32_t first) {
    // Samples start at 53 with 4 bytes each: 53 + 301 * 4 = 1257, and the closing Aux8 makes 1258.
    // With two sets it is 53 + 602 * 4 + 1 = 2462.
    ByteBuf d(twoSets ? 2462 : 1258, 0);
    d[0] = 3;
    const ByteBuf lo = UpgLng(levelOffset);
    std::copy(lo.begin(), lo.end(), d.begin() + 25);
    // A nonzero filler, because the upgrade is expected to clear this byte.
    d[33] = 0x5A;
    // Bit 0x40 tells the upgrade that a second set follows the first.
    d[46] = twoSets ? 0x44 : 0x04;
    for (int i = 0; i < (twoSets ? 602 : 301); ++i) {
        // The sum is formed unsigned because `first` may be 0x7FFFFFFF, where adding to a signed
        // value would overflow.
        const ByteBuf s = UpgLng(int32_t(uint32_t(first) + uint32_t(i)));
        std::copy(s.begin(), s.end(), d.begin() + 53 + 4 * i);
    }
    d.back() = 0xEE;   // Aux8
    return UpgRec(0x8A, d);
}

// Counts from the start of the buffer, so for a record the caller adds the 3 header bytes. The
// offsets given to UpgLngAt in these tests leave the header out.
double DblAt(const ByteBuf& b, size_t at) {
    return GnlBufGetDbl(b, int32_t(at));
}

class DsUpg5to6 : public DsTest {};

// In the first case the reference goes from -30 to -10 and the level from -50 to -50 + 20 + 2 + 1
// = -27, with 3 as the sum of the offsets. In the relative case -50 - (-30) gives -20. In dBm node
// 21 keeps -20.4 while the trace trailer gets -20.
TEST_F(DsUpg5to6, LevelsByUnitAndScale) {
    struct Case {
        const char* name;
        uint8_t unit, scale;
        ByteBuf ref, refOffset, trdOffset, level;
        double node21, node34, n, o;
    } cases[] = {
        // dB unit: levels 20 up, the offsets added to the level
        {"dB", 25, 1, kM30, kTwo, kOne, kM50, -10.0, -27.0, -10.0, 3.0},
        // dB unit, relative scale: the level less the reference
        {"dB relative", 25, 3, kM30, kZero, kZero, kM50, -10.0, -20.0, -10.0, 0.0},
        // dBm: the reference rounded as the unit shows it
        {"dBm", 22, 1, UpgHex("c0 34 66 66 66 66 66 66"), kZero, kZero, kM50, -20.4, -50.0, -20.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        s.unit = c.unit, s.scale = c.scale, s.ref = c.ref, s.refOffset = c.refOffset, s.trdOffset = c.trdOffset;
        s.level = c.level;
        ByteBuf nodes = NodesOf(s), act = Trace(false, 0, 0), misc;
        DsUpgradeV5toV6(nodes, act, misc, kDsUpgAll);
        const ByteBuf n21 = InstrNodeGet(nodes, 21), n34 = InstrNodeGet(nodes, 34);
        ASSERT_EQ(n21.size(), 18u);
        EXPECT_DOUBLE_EQ(DblAt(n21, 2), c.node21);
        EXPECT_EQ(n21[0], c.unit);
        ASSERT_EQ(n34.size(), 9u);
        EXPECT_EQ(n34[0], 7);
        EXPECT_DOUBLE_EQ(DblAt(n34, 1), c.node34);
        // The 27-byte trailer: N, O, scale, impedance, 0, 2.0.
        ASSERT_EQ(act.size(), 1258u + 27 + 4);
        // The trailer starts behind the 3 header bytes and the whole old data, Aux8 included. The
        // 4 in the size above is the header plus the checksum byte.
        const size_t t = 3 + 1258;
        EXPECT_DOUBLE_EQ(DblAt(act, t), c.n);
        EXPECT_DOUBLE_EQ(DblAt(act, t + 8), c.o);
        // Stops one byte before the end to leave out the checksum.
        EXPECT_EQ(ByteBuf(act.begin() + t + 16, act.end() - 1), UpgCat({{c.scale, 0, 0}, kTwo}));
        EXPECT_EQ(act[3 + 24], c.unit);
        EXPECT_TRUE(TakeMessages().empty());
    }
}

TEST_F(DsUpg5to6, SamplesShiftedByImpedanceOrTheBlocksOwnOffset) {
    struct Case {
        const char* name;
        uint8_t unit, imp;
        bool twoSets;
        int32_t first, want0, want300;
    } cases[] = {
        {"50 ohm", 22, 0, false, 0, -8156388, 300 - 8156388},
        {"75 ohm", 22, 1, false, 0, -8054158, 300 - 8054158},
        {"dB: the block's level offset", 25, 0, false, 10, 10 + 123456, 310 + 123456},
        {"second set", 22, 0, true, 0, -8156388, 300 - 8156388},
        {"invalid stays", 22, 0, false, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        s.unit = c.unit, s.imp = c.imp;
        ByteBuf nodes = NodesOf(s), act = Trace(c.twoSets, 123456, c.first), misc;
        // Trace counts upwards from `first`, so only sample 0 would hold the invalid value. All
        // 301 are overwritten here, and the checksum has to be formed again afterwards.
        if (c.first == 0x7FFFFFFF) {   // every sample invalid
            for (int i = 0; i < 301; ++i) {
                const ByteBuf v = UpgLng(0x7FFFFFFF);
                std::copy(v.begin(), v.end(), act.begin() + 3 + 53 + 4 * i);
            }
            act.back() = UpgSum(ByteBuf(act.begin() + 3, act.end() - 1));
        }
        DsUpgradeV5toV6(nodes, act, misc, kDsUpgTraces);
        ASSERT_TRUE(InstrChecksumOk(ByteBuf(act.begin() + 3, act.end())));
        // Trace writes 0x8A, and with 0x40 added that is 0xCA.
        EXPECT_EQ(act[0], 0xCA);   // bit 6 always set
        EXPECT_EQ(act[3], 4);
        EXPECT_EQ(act[3 + 33], 0);
        EXPECT_EQ(UpgLngAt(act, 53), c.want0);
        EXPECT_EQ(UpgLngAt(act, 53 + 4 * 300), c.want300);
        if (c.twoSets) {
            // The second set starts at 53 + 4 * 301 = 1257 and goes on with sample 301, so a shift
            // that stopped after the first set would show here.
            EXPECT_EQ(UpgLngAt(act, 1257), 301 - 8156388);
            EXPECT_EQ(UpgLngAt(act, 1257 + 4 * 300), 601 - 8156388);
        } else {
            EXPECT_EQ(act[3 + 1257], 0xEE);   // Aux8 behind the one set, unshifted
        }
        // The level as DetectorData: -50 dBm, or -30 for dB (20 up).
        EXPECT_EQ(UpgLngAt(act, 39), c.unit == 25 ? -1741647 : -2902745);
        // Part 2 leaves the nodes alone.
        EXPECT_EQ(nodes, NodesOf(s));
    }
}

// Six version 2 marker records (86 bytes): levels at 55..67, MkAux1 at 73.
ByteBuf Markers86(int32_t aux1) {
    ByteBuf data;
    for (int i = 0; i < 6; ++i) {
        ByteBuf r(86, 0);
        r[0] = 2;
        r[16] = uint8_t(i);
        for (int f = 55; f <= 67; f += 4) {
            const ByteBuf v = UpgLng(f == 59 ? 0x7FFFFFFF : 1000 * i + f);
            std::copy(v.begin(), v.end(), r.begin() + f);
        }
        r[72] = 0x33;
        const ByteBuf a = UpgLng(aux1);
        std::copy(a.begin(), a.end(), r.begin() + 73);
        r[85] = 0xFF;
        data.insert(data.end(), r.begin(), r.end());
    }
    return UpgRec(0xCB, data);
}

TEST_F(DsUpg5to6, MarkerRecordsBecomeVersion3) {
    Settings s;
    s.ref = UpgHex("c0 34 66 66 66 66 66 66");   // -20.4 dBm: N = -20
    ByteBuf nodes = NodesOf(s), act, misc = Markers86(42);
    DsUpgradeV5toV6(nodes, act, misc, kDsUpgMisc);
    // A record grows from 86 to 112 bytes, so six take 672, which is 0x02A0 in the two length
    // bytes checked next.
    ASSERT_EQ(misc.size(), 672u + 4);
    EXPECT_EQ(misc[1], 0x02);
    EXPECT_EQ(misc[2], 0xA0);
    EXPECT_TRUE(InstrChecksumOk(ByteBuf(misc.begin() + 3, misc.end())));
    // The 26 new bytes: 8 zero bytes, the rounded reference of -20, a zero double, then 1 and 0.
    const ByteBuf tail = UpgCat({ByteBuf(8, 0), UpgHex("c0 34 00 00 00 00 00 00"), kZero, {1, 0}});
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const size_t at = 112 * size_t(i);
        EXPECT_EQ(misc[3 + at], 3);
        EXPECT_EQ(misc[3 + at + 16], i);
        EXPECT_EQ(UpgLngAt(misc, at + 55), 1000 * i + 55 - 8156388);
        EXPECT_EQ(UpgLngAt(misc, at + 59), 0x7FFFFFFF);
        EXPECT_EQ(UpgLngAt(misc, at + 67), 1000 * i + 67 - 8156388);
        EXPECT_EQ(misc[3 + at + 72], 22);   // the reference unit
        EXPECT_EQ(misc[3 + at + 85], 0xFF);
        EXPECT_EQ(ByteBuf(misc.begin() + 3 + at + 86, misc.begin() + 3 + at + 112), tail);
    }
    EXPECT_TRUE(act.empty());
    EXPECT_EQ(nodes, NodesOf(s));

    // dB unit: the shift is marker 1's MkAux1.
    s.unit = 25;
    nodes = NodesOf(s);
    misc = Markers86(42);
    DsUpgradeV5toV6(nodes, act, misc, kDsUpgMisc);
    // The third record starts at 112 * 2, and its level at 55 was 2055 before the shift.
    EXPECT_EQ(UpgLngAt(misc, 112 * 2 + 55), 2055 + 42);
}

TEST_F(DsUpg5to6, ResultBlockAndTheBlocksBehindIt) {
    Settings s;
    ByteBuf data(30, 0);
    data[0] = 2;
    std::copy_n(UpgLng(500).begin(), 4, data.begin() + 26);
    const ByteBuf second = Markers86(0);
    ByteBuf nodes = NodesOf(s), act;
    ByteBuf misc = UpgCat({UpgRec(0xCC, data), UpgText(",#0"), second});
    DsUpgradeV5toV6(nodes, act, misc, kDsUpgAll);
    // The result data grows by 18 to 48 bytes. The 4 covers header and checksum, the 3 the
    // separator ",#0".
    ASSERT_EQ(misc.size(), 30u + 18 + 4 + 3 + second.size());
    EXPECT_EQ(misc[2], 48);
    EXPECT_EQ(misc[3], 3);
    EXPECT_EQ(UpgLngAt(misc, 26), 500 - 8156388);
    EXPECT_DOUBLE_EQ(DblAt(misc, 3 + 30), -30.0);
    EXPECT_EQ(misc[3 + 46], 1);
    // Only the leading block is converted. The marker block behind the separator stays byte for
    // byte, although it has the old layout.
    EXPECT_EQ(ByteBuf(misc.end() - long(second.size()) - 3, misc.end()), UpgCat({UpgText(",#0"), second}));
}

TEST_F(DsUpg5to6, NewNodes) {
    Settings s;
    ByteBuf nodes = NodesOf(s), act, misc;
    DsUpgradeV5toV6(nodes, act, misc, kDsUpgNodes);
    // The first 8 bytes are the distance range of 100.0 taken from node 30, followed by a 1.
    EXPECT_EQ(InstrNodeGet(nodes, 51), UpgHex("40 59 00 00 00 00 00 00 01"));
    EXPECT_EQ(InstrNodeGet(nodes, 52), ByteBuf{1});
    EXPECT_EQ(InstrNodeGet(nodes, 53), ByteBuf{1});
    EXPECT_EQ(InstrNodeGet(nodes, 54), ByteBuf{0});
    // The explicit length of 16 is needed because the text has a zero byte after USER, where a
    // plain C string would end.
    for (int id = 55; id <= 57; ++id) EXPECT_EQ(InstrNodeGet(nodes, id), UpgText(std::string("USER\0           ", 16)));
    std::vector<InstrNode> split;
    EXPECT_TRUE(InstrNodeSplit(nodes, split));
    // The input ended with node 84, but afterwards no node stands behind 57.
    EXPECT_EQ(split.back().id, 57);
}

// A block too short for its layout must come back unchanged, not partly converted. For the trace
// that says two sets, this includes the first set, which is complete.
TEST_F(DsUpg5to6, ShortBlocksStayAsTheyWere) {
    Settings s;
    const ByteBuf nodes0 = NodesOf(s);
    ByteBuf shortTrace = Trace(false, 0, 0);
    shortTrace.resize(3 + 1256);     // one sample byte short
    ByteBuf twoSetsCut = Trace(true, 0, 0);
    twoSetsCut.resize(3 + 2000);     // says two sets, holds one and a half
    ByteBuf markers = Markers86(0);
    // Drops the last byte of the sixth record, and the length is set to match: 6 * 86 - 1 = 515 =
    // 0x0203.
    markers.resize(3 + 6 * 86 - 1);
    markers[1] = 0x02, markers[2] = 0x03;
    // The level fills bytes 26 to 29, so 29 bytes of data are one too few.
    ByteBuf result = UpgRec(0xCC, ByteBuf(29, 2));
    for (const ByteBuf* act0 : {&shortTrace, &twoSetsCut}) {
        ByteBuf nodes = nodes0, act = *act0, misc;
        DsUpgradeV5toV6(nodes, act, misc, kDsUpgTraces);
        EXPECT_EQ(act, *act0);
    }
    for (const ByteBuf* misc0 : {&markers, &result}) {
        ByteBuf nodes = nodes0, act, misc = *misc0;
        DsUpgradeV5toV6(nodes, act, misc, kDsUpgMisc);
        EXPECT_EQ(misc, *misc0);
    }
}

TEST_F(DsUpg5to6, MissingNodesReadAsZero) {
    // No nodes at all: unit 0 is no dB unit, the rest runs with zeros.
    ByteBuf nodes, act = Trace(false, 0, 0), misc;
    DsUpgradeV5toV6(nodes, act, misc, kDsUpgAll);
    // An empty node buffer stays empty: even with all parts requested, the new nodes are not
    // created in it.
    EXPECT_TRUE(nodes.empty());
    // A missing impedance reads as 0, which gives the 50 ohm shift.
    EXPECT_EQ(UpgLngAt(act, 53), -8156388);
}

class DsUpg6to7 : public DsTest {};

// The bars and blanks only group the fields for the reader. The size checks in the tests would
// fail if UpgHex took them for data.
const ByteBuf kChannelTable = UpgHex(
    "00 00 00 00 | 4E 6F 20 42 61 6E 64 73 00 00 00 00 00 00 00 00"   // "No Bands"
    "| 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    "| 31 39 39 35 30 31 30 31 | 30 30 30 30 30 30 | 00 00"
    "| 55 73 65 72 00 00 00 00 00 00 00 00 00 00 00 00 | 00 01 | 41 d6 5a 0b c0 00 00 00 | 00 01"
    "| 41 2e 84 80 00 00 00 00");
const ByteBuf kScan = UpgHex(
    "00 00 06 00 | 3f b9 99 99 99 99 99 9a | 53 63 61 6E 00 00 00 00 00 00 00 00 00 00 00 00"
    "| 00 00 | 41 2e 84 80 00 00 00 00 | 27 10 | 41 63 12 d0 00 00 00 00");
// The tracking generator's result record: flag, length 57, data, sum.
const ByteBuf kTgResults = UpgHex(
    "CC 00 39 | 03 | 31 39 39 35 30 31 30 31 | 30 30 30 30 30 30 | 00 00 19 | 00 00 00 00 | 00 00 | 00 00"
    "| 7F FF FF FF | 46 c8 a6 e3 22 46 c9 9c | 00 | 00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | 01 00"
    "| B7");

TEST_F(DsUpg6to7, NodesWithTheirDefaults) {
    ASSERT_EQ(kChannelTable.size(), 105u);
    ASSERT_EQ(kScan.size(), 48u);
    // Node 60 is already there with other contents, so the test also shows that an existing node
    // is replaced by the default.
    ByteBuf nodes = UpgNodes({{25, {1}}, {60, {9, 9}}, {84, {0}}}), act{1, 2, 3};
    const ByteBuf misc0 = Markers86(0);
    ByteBuf misc = misc0;
    DsUpgradeV6toV7(nodes, act, misc, kDsUpgNodes);
    EXPECT_EQ(InstrNodeGet(nodes, 58), ByteBuf{0});
    EXPECT_EQ(InstrNodeGet(nodes, 59), ByteBuf{0});
    EXPECT_EQ(InstrNodeGet(nodes, 60), kChannelTable);
    EXPECT_EQ(InstrNodeGet(nodes, 61), kScan);
    EXPECT_EQ(InstrNodeGet(nodes, 62), ByteBuf(8, 0));
    EXPECT_EQ(InstrNodeGet(nodes, 63), ByteBuf(19, 0));
    EXPECT_EQ(misc, misc0);
    EXPECT_EQ(act, (ByteBuf{1, 2, 3}));
}

// The block is added only when node 25 holds mode 2 and the marker buffer is among the requested
// parts. It goes in front, and ",#0" separates it from the old contents, which stay as they were.
TEST_F(DsUpg6to7, TrackingGeneratorGetsAResultBlockInFront) {
    ASSERT_EQ(kTgResults.size(), 61u);
    // Checks the expected record itself first, so that a slip in the table is not taken for a
    // fault of the upgrade.
    ASSERT_EQ(UpgSum(ByteBuf(kTgResults.begin() + 3, kTgResults.end() - 1)), kTgResults.back());
    struct Case {
        const char* name;
        uint8_t mode;
        int16_t part;
        bool added;
    } cases[] = {
        {"mode 2, misc", 2, kDsUpgMisc, true},
        {"mode 2, all", 2, kDsUpgAll, true},
        {"mode 2, traces", 2, kDsUpgTraces, false},
        {"mode 1", 1, kDsUpgMisc, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ByteBuf nodes0 = UpgNodes({{25, {c.mode}}, {84, {0}}});
        ByteBuf nodes = nodes0, act, misc = Markers86(0);
        DsUpgradeV6toV7(nodes, act, misc, c.part);
        if (c.added) EXPECT_EQ(misc, UpgCat({kTgResults, UpgText(",#0"), Markers86(0)}));
        else EXPECT_EQ(misc, Markers86(0));
        // With all parts requested the nodes gain their version 7 defaults, so they can be
        // compared with the input only in the other cases.
        if (c.part != kDsUpgAll) {
            EXPECT_EQ(nodes, nodes0);
        }
    }
    // Nothing to put it in front of: no block.
    ByteBuf nodes = UpgNodes({{25, {2}}}), act, misc;
    DsUpgradeV6toV7(nodes, act, misc, kDsUpgMisc);
    EXPECT_TRUE(misc.empty());
}

}  // namespace
