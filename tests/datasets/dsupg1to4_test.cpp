// The three oldest upgrade steps on a hand-written version 1 analyzer
// dataset: absolute levels, record-version bytes, the trace header fields,
// marker positions from the settings, and six markers from two.
#include <gtest/gtest.h>

#include "datasets/ds_fixture.h"
#include "datasets/dsupgrade.h"
#include "datasets/upg_helpers.h"

namespace {

// Takes a version 1 dataset through the upgrade steps and checks the resulting bytes at fixed
// offsets. A dataset is held as three buffers, the settings nodes, the trace block and the misc
// block, and each step rewrites them in place. The steps build on each other, so they have to run
// in ascending order. A block consists of a type byte, a two-byte length, its data and a one-byte
// sum. The last argument of a step picks one buffer, or all three when it is 0.
class DsUpg1to4Test : public DsTest {};

const char* const kV1 = "upg-v1-mode1.hex";

ByteBuf Dbl(double v) { return GnlBufFromDbl(v); }
ByteBuf Cat(ByteBuf a, const ByteBuf& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The fixture with its settings changed where a case wants it.
void SetMode(UpgData& d, uint8_t mode, uint8_t faultDisplay, double stop) {
    d.nodes = InstrNodePut(d.nodes, 25, ByteBuf{mode});
    ByteBuf fault = GnlBufFromStr("NONE");
    fault.resize(16, 0);
    fault.push_back(faultDisplay);
    d.nodes = InstrNodePut(d.nodes, 30, fault);
    d.nodes = InstrNodePut(d.nodes, 11, Dbl(stop));
}

// Loads the fixture afresh on each call and runs the steps up to the wanted version, so UpTo(3) is
// V1toV2 followed by V2toV3. Results of two calls share nothing and can be compared.
UpgData UpTo(int version) {
    UpgData d = UpgLoad(kV1);
    if (version >= 2) DsUpgradeV1toV2(d.nodes, d.act, d.misc, 0);
    if (version >= 3) DsUpgradeV2toV3(d.nodes, d.act, d.misc, 0);
    if (version >= 4) DsUpgradeV3toV4(d.nodes, d.act, d.misc, 0);
    return d;
}

}  // namespace

TEST_F(DsUpg1to4Test, V1toV2LevelsBecomeAbsoluteAndNewNodesAppear) {
    const UpgData d = UpTo(2);
    // -10 dBm with a reference offset of 5 included: -15 dBm without it.
    EXPECT_EQ(UpgNode(d.nodes, 21), Cat(Cat(ByteBuf{0x16, 0x01}, Dbl(-15.0)), Dbl(5.0)));
    EXPECT_EQ(UpgNode(d.nodes, 34), Cat(ByteBuf{0}, Dbl(-15.0)));
    ByteBuf n32{0, 1, 0, 0};
    n32.resize(36, 0);
    EXPECT_EQ(UpgNode(d.nodes, 32), n32);
    ByteBuf n33(34, 0);
    // 34 zero bytes and one eight-byte number make the 42 bytes that a later test expects of this
    // node.
    EXPECT_EQ(UpgNode(d.nodes, 33), Cat(n33, Dbl(0.0)));
    EXPECT_EQ(UpgNode(d.nodes, 35), (ByteBuf{0, 0}));
    std::vector<InstrNode> nodes;
    ASSERT_TRUE(InstrNodeSplit(d.nodes, nodes));
    // The steps append nodes, so the mark of the last node has to move to the newest one. Left on
    // an earlier node, it would no longer stand at the end.
    EXPECT_EQ(nodes.back().id, 35);
    EXPECT_TRUE(nodes.back().last);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

TEST_F(DsUpg1to4Test, V1toV2TraceGainsItsVersionByteAndHeaderFields) {
    const UpgData v1 = UpgLoad(kV1);
    const ByteBuf old = UpgBlockData(v1.act);
    const UpgData d = UpTo(2);
    EXPECT_EQ(d.act[0], 0xCA);  // record-version bit
    const ByteBuf data = UpgBlockData(d.act);
    // One version byte in front and five zero bytes at offsets 38 to 42 make the six.
    ASSERT_EQ(data.size(), old.size() + 6);
    EXPECT_EQ(data[0], 2);
    EXPECT_EQ(UpgBytes(data, 38, 5), ByteBuf(5, 0));
    // These offsets lie around the insertions. Old byte 36 moves by one to 37, but old byte 37
    // moves by six to 43, behind the new fields.
    for (size_t k : {0u, 13u, 14u, 36u, 37u, 40u, 43u}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(data[k < 37 ? k + 1 : k + 6], old[k]);
    }
}

TEST_F(DsUpg1to4Test, MarkerPositionsFollowModeAndSpan) {
    // The settings hold a position in frequency, time and distance for both markers. Mode 6 with
    // display 0 takes the distance; otherwise the span decides, frequency when there is one and
    // time when stop equals start.
    struct Case {
        uint8_t mode, faultDisplay;
        double stop, x1, x2;
    } cases[] = {
        {1, 0, 2e9, 1e9, 1.2e9},     // a span: frequency
        {1, 0, 1e9, 0.001, 0.002},   // zero span: time
        {6, 0, 2e9, 12.5, 25.0},     // fault location over distance
        {6, 0, 1e9, 12.5, 25.0},     // ... whatever the span
        {6, 1, 2e9, 1e9, 1.2e9},     // fault location shown otherwise
        {6, 1, 1e9, 0.001, 0.002},
        {2, 0, 1e9, 0.001, 0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.faultDisplay) + "/" + std::to_string(c.stop));
        UpgData d = UpgLoad(kV1);
        SetMode(d, c.mode, c.faultDisplay, c.stop);
        // Has to be taken before the step, which overwrites the block.
        const ByteBuf old = UpgBlockData(d.misc);
        DsUpgradeV1toV2(d.nodes, d.act, d.misc, 0);
        ByteBuf data = UpgBlockData(d.misc);
        EXPECT_EQ(d.misc[0], 0xCB);
        ASSERT_EQ(data.size(), old.size() + 1);
        EXPECT_EQ(data[0], 1);
        // The positions were at offsets 24 and 43 and move to 25 and 44 behind the version byte.
        // Their eight bytes are replaced, which is why the comparison below leaves out 24 to 31
        // and 43 to 50.
        EXPECT_DOUBLE_EQ(UpgDbl(data, 25), c.x1);
        EXPECT_DOUBLE_EQ(UpgDbl(data, 44), c.x2);
        // Everything else moved up by the version byte.
        for (size_t k = 0; k < old.size(); ++k)
            if ((k < 24 || k >= 32) && (k < 43 || k >= 51)) { EXPECT_EQ(data[k + 1], old[k]) << k; }

        DsUpgradeV2toV3(d.nodes, d.act, d.misc, 0);
        data = UpgBlockData(d.misc);
        ASSERT_EQ(data.size(), old.size() + 9);  // the frequency offset behind
        EXPECT_EQ(d.misc[0], 0xCB);
        EXPECT_EQ(data[0], 1);
        EXPECT_DOUBLE_EQ(UpgDbl(data, 25), c.x1);
        EXPECT_DOUBLE_EQ(UpgDbl(data, 44), c.x2);
        // The new field begins right behind the version 2 data, which is one byte longer than the
        // old data, and starts out as zero.
        EXPECT_EQ(UpgBytes(data, old.size() + 1, 8), ByteBuf(8, 0));
    }
}

TEST_F(DsUpg1to4Test, V2toV3AddsNodesAndKeepsTheTrace) {
    const UpgData v2 = UpTo(2);
    const UpgData d = UpTo(3);
    EXPECT_EQ(d.act, v2.act);
    EXPECT_EQ(UpgNode(d.nodes, 36), Dbl(0.0));
    EXPECT_EQ(UpgNode(d.nodes, 37), Cat(Dbl(0.0), Dbl(1.0)));
    EXPECT_EQ(UpgNode(d.nodes, 38), (ByteBuf{0, 2, 2}));
    EXPECT_EQ(UpgNode(d.nodes, 39), ByteBuf{27});
}

TEST_F(DsUpg1to4Test, OtherMiscBlocksAndPowerSensorResults) {
    // The last byte is the low byte of the sum over the data: 0x7F and three times 0xFF give
    // 0x37C, so 0x7C. The version byte 1 makes it 0x7D and the length 5, and version 2 makes it
    // 0x7E. The type byte goes from 0x8C to 0xCC through the record-version bit 0x40.
    struct Case {
        const char* what;
        ByteBuf v1, v2, v3, v4;
    } cases[] = {
        // A result block only gains the version byte and then version 2.
        {"results", {0x8C, 0x00, 0x04, 0x7F, 0xFF, 0xFF, 0xFF, 0x7C},
         {0xCC, 0x00, 0x05, 0x01, 0x7F, 0xFF, 0xFF, 0xFF, 0x7D},
         {0xCC, 0x00, 0x05, 0x01, 0x7F, 0xFF, 0xFF, 0xFF, 0x7D},
         {0xCC, 0x00, 0x05, 0x02, 0x7F, 0xFF, 0xFF, 0xFF, 0x7E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpgData d = UpgLoad(kV1);
        d.misc = c.v1;
        DsUpgradeV1toV2(d.nodes, d.act, d.misc, 0);
        EXPECT_EQ(d.misc, c.v2);
        DsUpgradeV2toV3(d.nodes, d.act, d.misc, 0);
        EXPECT_EQ(d.misc, c.v3);
        DsUpgradeV3toV4(d.nodes, d.act, d.misc, 0);
        EXPECT_EQ(d.misc, c.v4);
    }
    // The power-sensor flag behind the time stamp is inverted.
    for (uint8_t flag : {0, 1, 5, 255}) {
        SCOPED_TRACE(int(flag));
        // Builds 21 bytes: the version at 0, the time stamp at 1 to 14, the flag at 15 and five
        // more bytes at 16 to 20.
        ByteBuf data{1};
        data = Cat(data, GnlBufFromStr("20040517140309"));
        data.push_back(flag);
        data = Cat(data, ByteBuf{0x16, 0xC1, 0xF0, 0x00, 0x00});
        ByteBuf block{0xCD, 0x00, uint8_t(data.size())};
        block = Cat(block, data);
        // The sum is cut to its low byte and covers the data only, not the type or the length.
        block.push_back(uint8_t(std::accumulate(data.begin(), data.end(), 0u)));
        UpgData d = UpgLoad(kV1);
        d.misc = block;
        DsUpgradeV2toV3(d.nodes, d.act, d.misc, 0);
        const ByteBuf out = UpgBlockData(d.misc);
        ASSERT_EQ(out.size(), data.size());
        EXPECT_EQ(d.misc[0], 0xCD);
        EXPECT_EQ(out[0], 2);
        // Zero becomes 1 and any other value becomes 0, so 5 and 255 give the same result as 1. It
        // is a logical inversion, not one of the bits.
        EXPECT_EQ(out[15], flag == 0 ? 1 : 0);
        EXPECT_EQ(UpgBytes(out, 1, 14), UpgBytes(data, 1, 14));
        EXPECT_EQ(UpgBytes(out, 16, 5), UpgBytes(data, 16, 5));
        DsUpgradeV3toV4(d.nodes, d.act, d.misc, 0);
        EXPECT_EQ(UpgBlockData(d.misc).size(), data.size());
        // This block already reached version 2 in the step before, so V3toV4 must not raise it
        // again.
        EXPECT_EQ(UpgBlockData(d.misc)[0], 2);
    }
}

TEST_F(DsUpg1to4Test, PartsAndEmptyBuffers) {
    const UpgData v1 = UpgLoad(kV1);
    const UpgData all = UpTo(2);
    // Buffers that were not asked for must stay byte for byte as they were. Part 3 alone still
    // gives the same misc block as a full run, although the marker positions in it come from the
    // settings: these are read even when they are not rewritten.
    struct Case {
        int16_t part;
        bool nodes, act, misc;
    } cases[] = {{0, true, true, true}, {1, true, false, false}, {2, false, true, false}, {3, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        UpgData d = UpgLoad(kV1);
        DsUpgradeV1toV2(d.nodes, d.act, d.misc, c.part);
        EXPECT_EQ(d.nodes, c.nodes ? all.nodes : v1.nodes);
        EXPECT_EQ(d.act, c.act ? all.act : v1.act);
        EXPECT_EQ(d.misc, c.misc ? all.misc : v1.misc);
    }
    // An empty buffer stays empty. A step must not create nodes or a block where there was nothing
    // to upgrade.
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        ByteBuf nodes, act, misc;
        if (step == 1) DsUpgradeV1toV2(nodes, act, misc, 0);
        if (step == 2) DsUpgradeV2toV3(nodes, act, misc, 0);
        if (step == 3) DsUpgradeV3toV4(nodes, act, misc, 0);
        EXPECT_TRUE(nodes.empty() && act.empty() && misc.empty());
    }
}

TEST_F(DsUpg1to4Test, ExistingNodesAreReplacedNotRepeated) {
    UpgData d = UpgLoad(kV1);
    // Both nodes are put in with wrong content, and node 33 also with a wrong length of 5, so
    // keeping the old node or adding a second one would show below.
    d.nodes = InstrNodePut(d.nodes, 32, ByteBuf(36, 7));
    d.nodes = InstrNodePut(d.nodes, 33, ByteBuf(5, 7));
    DsUpgradeV1toV2(d.nodes, d.act, d.misc, 0);
    std::vector<InstrNode> nodes;
    ASSERT_TRUE(InstrNodeSplit(d.nodes, nodes));
    int count32 = 0, count33 = 0;
    for (const InstrNode& n : nodes) {
        // The comparison counts as 0 or 1, so this adds up how often the node occurs.
        count32 += n.id == 32;
        count33 += n.id == 33;
    }
    EXPECT_EQ(count32, 1);
    EXPECT_EQ(count33, 1);
    EXPECT_EQ(UpgNode(d.nodes, 32)[1], 1);
    EXPECT_EQ(UpgNode(d.nodes, 33).size(), 42u);
}

TEST_F(DsUpg1to4Test, V3toV4SettingsOfSixMarkers) {
    const UpgData d = UpTo(4);
    EXPECT_EQ(UpgNode(d.nodes, 40), Cat(Dbl(3.84e6), ByteBuf{1, 1}));
    EXPECT_EQ(UpgNode(d.nodes, 41), ByteBuf{0});
    EXPECT_EQ(UpgNode(d.nodes, 42), ByteBuf{1});
    EXPECT_EQ(UpgNode(d.nodes, 43), ByteBuf{0});
    const ByteBuf n44 = UpgNode(d.nodes, 44);
    // Three leading bytes and six entries of 38 bytes: 3 + 6 * 38 = 231.
    ASSERT_EQ(n44.size(), 231u);
    EXPECT_EQ(UpgBytes(n44, 0, 3), (ByteBuf{0, 0, 1}));
    // Markers are numbered from 1, so entry 1 starts at offset 3, entry 2 at 41 and entry 6 at
    // 193, which ends at 231.
    auto entry = [&](int k) { return UpgBytes(n44, size_t(3 + 38 * (k - 1)), 38); };
    const ByteBuf m1 = entry(1), m2 = entry(2);
    EXPECT_EQ(UpgBytes(m1, 0, 3), (ByteBuf{1, 0, 1}));
    // An entry keeps the position in frequency, time and distance side by side, at 3, 11 and 19,
    // so a later change of mode finds the right one.
    EXPECT_DOUBLE_EQ(UpgDbl(m1, 3), 1e9);
    EXPECT_DOUBLE_EQ(UpgDbl(m1, 11), 0.001);
    EXPECT_DOUBLE_EQ(UpgDbl(m1, 19), 12.5);
    EXPECT_EQ(UpgBytes(m1, 27, 2), (ByteBuf{3, 4}));  // from node 20
    EXPECT_DOUBLE_EQ(UpgDbl(m1, 29), 2.5);
    EXPECT_EQ(m1[37], 0x2C);                          // low byte of 300
    EXPECT_EQ(UpgBytes(m2, 0, 3), (ByteBuf{1, 4, 2}));
    EXPECT_DOUBLE_EQ(UpgDbl(m2, 3), 1.2e9);
    EXPECT_DOUBLE_EQ(UpgDbl(m2, 11), 0.002);
    EXPECT_DOUBLE_EQ(UpgDbl(m2, 19), 25.0);
    // Eleven default bytes that fill an entry from offset 27. Marker 2 gets them too, as only
    // marker 1 takes these fields over from the old settings.
    const ByteBuf tail = Cat(Cat(ByteBuf{0, 2}, Dbl(0.5)), ByteBuf{25});
    EXPECT_EQ(UpgBytes(m2, 27, 11), tail);
    // A marker that was never set is off and has -1 in its three positions.
    const ByteBuf unset = Cat(Cat(Cat(ByteBuf{0, 0, 0}, Dbl(-1.0)), Dbl(-1.0)), Dbl(-1.0));
    for (int k = 3; k <= 6; ++k) EXPECT_EQ(entry(k), Cat(unset, tail)) << k;
    // The power-sensor settings keep node 29's fields and name the model.
    const ByteBuf n29 = UpgNode(d.nodes, 29);
    EXPECT_EQ(UpgNode(d.nodes, 45), Cat(Cat(n29, GnlBufFromStr("Unknown")), ByteBuf{0}));
}

TEST_F(DsUpg1to4Test, V3toV4MarkerKindsInTheSettings) {
    // For marker 1, f0 and f1 together give kind 1 and f1 alone gives 2; with neither, mode 6
    // gives 3 and mode 1 gives 0. Marker 2 has kind 0 while it is off. When on, it gets 5 if f0 is
    // set, 6 in mode 6 and otherwise 4.
    struct Case {
        uint8_t f0, f1, on2, mode, k1, k2;
    } cases[] = {
        {1, 0, 1, 1, 0, 5}, {1, 1, 0, 6, 1, 0}, {0, 1, 1, 1, 2, 4}, {0, 1, 0, 6, 2, 0},
        {0, 0, 1, 6, 3, 6}, {0, 0, 0, 6, 3, 0}, {0, 0, 1, 1, 0, 4}, {0, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.f0) + std::to_string(c.f1) + std::to_string(c.on2) + std::to_string(c.mode));
        UpgData d = UpTo(3);
        d.nodes = InstrNodePut(d.nodes, 19, ByteBuf{c.f0, c.f1});
        ByteBuf m2 = InstrNodeGet(d.nodes, 18);
        m2[0] = c.on2;
        d.nodes = InstrNodePut(d.nodes, 18, m2);
        d.nodes = InstrNodePut(d.nodes, 25, ByteBuf{c.mode});
        DsUpgradeV3toV4(d.nodes, d.act, d.misc, 1);
        const ByteBuf n44 = UpgNode(d.nodes, 44);
        // Entries start at 3 and 41 with the on byte, and the kind follows it, hence 4 and 42.
        EXPECT_EQ(n44[4], c.k1);
        EXPECT_EQ(n44[42], c.k2);
        EXPECT_EQ(n44[41], c.on2);
    }
}

TEST_F(DsUpg1to4Test, V3toV4SixMarkerRecords) {
    const UpgData v3 = UpTo(3);
    const ByteBuf old = UpgBlockData(v3.misc);
    ASSERT_EQ(old.size(), 87u);
    const UpgData d = UpTo(4);
    EXPECT_EQ(d.misc[0], 0xCB);
    const ByteBuf data = UpgBlockData(d.misc);
    ASSERT_EQ(data.size(), 516u);
    // Six records of 86 bytes make the 516, and record k starts at 86 * (k - 1).
    auto rec = [&](int k) { return UpgBytes(data, size_t(86 * (k - 1)), 86); };
    const ByteBuf stamp = Cat(GnlBufFromStr("19960304050607"), ByteBuf{0});
    const ByteBuf r1 = rec(1), r2 = rec(2);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(rec(k)[0], 2) << k;
        EXPECT_EQ(UpgBytes(rec(k), 1, 15), stamp) << k;
    }
    EXPECT_EQ(UpgBytes(r1, 16, 5), (ByteBuf{0, 1, 1, 128, 0}));
    EXPECT_DOUBLE_EQ(UpgDbl(r1, 21), 1e9);
    EXPECT_DOUBLE_EQ(UpgDbl(r1, 29), 0.0);
    EXPECT_DOUBLE_EQ(UpgDbl(r1, 37), 2.5);
    EXPECT_DOUBLE_EQ(UpgDbl(r1, 45), 0.0);
    EXPECT_EQ(UpgBytes(r1, 53, 2), (ByteBuf{0x00, 0x96}));
    EXPECT_EQ(UpgBytes(r1, 55, 16), (ByteBuf{0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(UpgBytes(r1, 71, 15), (ByteBuf{10, 0x16, 0, 0, 0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 8}));
    EXPECT_EQ(UpgBytes(r2, 16, 5), (ByteBuf{4, 1, 2, 128, 0}));
    EXPECT_DOUBLE_EQ(UpgDbl(r2, 21), 1.2e9);
    EXPECT_DOUBLE_EQ(UpgDbl(r2, 37), 0.0);
    // 1.2e9 - 1e9 = 2e8. Marker 1 is the reference, so its own field stays zero.
    EXPECT_DOUBLE_EQ(UpgDbl(r2, 45), 2e8);  // delta x to marker 1
    EXPECT_EQ(UpgBytes(r2, 53, 2), (ByteBuf{0x00, 0xC8}));
    EXPECT_EQ(UpgBytes(r2, 55, 16), (ByteBuf{0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 3}));
    EXPECT_EQ(UpgBytes(r2, 71, 15), UpgBytes(r1, 71, 15));
    // Composes the 86 bytes of an unused record: 1 + 15 + 5 + 34 + 16 + 2 + 12 + 1. It carries the
    // version and the time stamp like the others, but the 16 bytes from offset 55 are 0xFF here
    // instead of zero.
    ByteBuf empty = Cat(Cat(ByteBuf{2}, stamp), ByteBuf{0, 0, 0, 128, 0});
    empty = Cat(Cat(empty, ByteBuf(34, 0)), ByteBuf(16, 0xFF));
    empty = Cat(Cat(empty, ByteBuf{10, 0}), ByteBuf(12, 0));
    empty.push_back(1);
    for (int k = 3; k <= 6; ++k) EXPECT_EQ(rec(k), empty) << k;
}

TEST_F(DsUpg1to4Test, V3toV4MarkerTypesUnitsAndOffsetLimit) {
    // The offset is held between 0 and 1e11: -5 becomes 0, 2e11 becomes 1e11, and 1e11 itself
    // passes. The expected unit is 10 for Hz, 7 for seconds at zero span and 27 for distance; both
    // markers have their own, as the row with type 2 shows.
    struct Case {
        uint8_t f0, f1, fd, on2;
        double stop, offset;
        uint8_t tA, tB, xA, xB;
        double storedOffset;
    } cases[] = {
        {0, 0, 0, 0, 2e9, 0.0, 0, 0, 10, 10, 0.0},
        {0, 0, 0, 1, 2e9, -5.0, 0, 4, 10, 10, 0.0},
        {0, 0, 0, 1, 1e9, 2e11, 0, 4, 7, 7, 1e11},     // zero span: seconds
        {1, 0, 0, 1, 1e9, 5e6, 0, 5, 7, 7, 5e6},
        {1, 1, 1, 0, 1e9, 1e11, 1, 0, 7, 7, 1e11},
        {0, 1, 0, 1, 1e9, 0.0, 2, 4, 10, 7, 0.0},      // type 2 stays Hz
        {0, 0, 1, 1, 1e9, 0.0, 3, 6, 27, 27, 0.0},     // distance
        {0, 1, 1, 0, 2e9, 0.0, 2, 0, 10, 10, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.f0) + std::to_string(c.f1) + std::to_string(c.fd) + std::to_string(c.on2) +
                     " " + std::to_string(c.stop) + " " + std::to_string(c.offset));
        UpgData d = UpTo(3);
        d.nodes = InstrNodePut(d.nodes, 11, Dbl(c.stop));
        ByteBuf data = UpgBlockData(d.misc);
        // These are offsets in the version 3 data, version byte included. The offset value fills
        // the last eight bytes, 79 to 86.
        data[68] = c.f0;
        data[54] = c.f1;
        data[78] = c.fd;
        data[35] = c.on2;
        const ByteBuf off = Dbl(c.offset);
        std::copy(off.begin(), off.end(), data.begin() + 79);
        // The data was changed, so the block is put together again with its length of 87 and a
        // fresh sum.
        ByteBuf block{0xCB, 0x00, 87};
        block = Cat(block, data);
        block.push_back(uint8_t(std::accumulate(data.begin(), data.end(), 0u)));
        d.misc = block;
        DsUpgradeV3toV4(d.nodes, d.act, d.misc, 3);
        const ByteBuf out = UpgBlockData(d.misc);
        ASSERT_EQ(out.size(), 516u);
        EXPECT_EQ(out[16], c.tA);
        EXPECT_EQ(out[86 + 16], c.tB);
        EXPECT_EQ(out[86 + 17], c.on2);
        EXPECT_EQ(out[71], c.xA);
        EXPECT_EQ(out[86 + 71], c.xB);
        EXPECT_DOUBLE_EQ(UpgDbl(out, 29), c.storedOffset);
        EXPECT_DOUBLE_EQ(UpgDbl(out, 86 + 29), c.storedOffset);
        // The offset goes only to the two markers that existed before; the third record, which
        // starts at 172, keeps zero.
        EXPECT_DOUBLE_EQ(UpgDbl(out, 2 * 86 + 29), 0.0);
    }
}
