// The step from dataset version 9 to 10: node 84 and the trace block always,
// the TV receiver results of model class 2, HUM's node 31, and the marker
// buffer and kind 16 block a channel-power dataset gets behind its result
// values (only one marker buffer per dataset).
#include <gtest/gtest.h>

#include "datasets/ds_fixture.h"
#include "datasets/dsmarker.h"
#include "datasets/dsupgrade.h"
#include "datasets/hex_fixture.h"
#include "datasets/upg9to13_fixture.h"
#include "link/dataobj.h"

namespace {

// Calls DsUpgradeV9toV10 directly, without the driver, and compares the resulting bytes with
// blocks written out by hand. The Nodes helper builds a node list for a given mode, and Upgrade
// runs the step on copies and returns the three buffers. The cases vary mode, model and block
// order, because these decide which blocks are extended or inserted. Further cases limit the step
// to one part or give it empty or damaged buffers.
class DsUpgV10Test : public DsTest {};

// Fourteen ASCII digits, so the stamp takes 14 bytes in each block that holds it.
const ByteBuf kStamp = UpgText("20040517140309");
// Trace block of version 6 with four samples, and the same at version 7.
const ByteBuf kTrace6 = UpgCat({UpgHex("CA 00 13 06"), kStamp, UpgHex("01 02 03 04 D4")});
// One zero byte is added behind the samples and the version byte goes from 6 to 7. The length
// rises from 0x13 (1 + 14 + 4 = 19) to 0x14, and the checksum from D4 to D5.
const ByteBuf kTrace7 = UpgCat({UpgHex("CA 00 14 07"), kStamp, UpgHex("01 02 03 04 00 D5")});
// Kind 12, as 0xCC & 0x3F is 12. The five data bytes add up to 0x380, whose low byte 80 is the
// checksum.
const ByteBuf kResult12 = UpgHex("CC 00 05 04 7F FF FF FF 80");
const ByteBuf kOther14 = UpgBlock(0xCE, UpgHex("01 05"));
// The kind 16 block of the change, written out.
const ByteBuf kKind16 = UpgHex(
    "D0 00 28 01 31 39 39 35 30 31 30 31 30 30 30 30 30 30 00 00 00 00 02 "
    "01 31 39 39 35 30 31 30 31 30 30 30 30 30 30 00 00 00 00 02 7A");
const ByteBuf kSep = UpgText(",#0");

// Gives the default marker buffer as a bare record, so that it can be listed in UpgMisc beside the
// other blocks.
ByteBuf DefaultMarkers() {
    ByteBuf b;
    int32_t pos = 0;
    DsMarkerBufDefault(b, pos);
    return ByteBuf(b.begin() + 3, b.end());  // without its ",#0"
}

// The mode is stored as one byte in node 25, so -2 becomes 0xFE. The values in nodes 21 and 23 are
// picked to be recognisable when the step copies them into result blocks.
ByteBuf Nodes(int8_t mode, std::vector<std::pair<int, ByteBuf>> more = {}) {
    std::vector<std::pair<int, ByteBuf>> n = {{10, UpgDbl(1e9)},
                                              {21, UpgCat({UpgHex("16 02"), UpgDbl(-20), UpgDbl(2.5)})},
                                              {22, UpgHex("01")},
                                              {23, UpgHex("07 2A")},
                                              {25, {uint8_t(mode)}}};
    // Extra nodes go in ahead of node 84, which has to stay last because a test patches the final
    // two bytes of the list.
    n.insert(n.end(), more.begin(), more.end());
    n.push_back({84, UpgHex("02")});
    return UpgNodes(n);
}

struct V10Run {
    ByteBuf nodes, act, misc;
};

// The buffers are copied into the result, so a caller can still compare its inputs with the
// output.
V10Run Upgrade(const std::string& model, const ByteBuf& nodes, const ByteBuf& act, const ByteBuf& misc,
            int16_t part = kDsUpgAll) {
    DsHeaderRec h = UpgHeader(model, 9, 2);
    V10Run r{nodes, act, misc};
    DsUpgradeV9toV10(h, r.nodes, r.act, r.misc, part);
    // The step itself leaves the header version alone; moving it on is left to the caller.
    EXPECT_EQ(h.Version, 9);
    return r;
}

TEST_F(DsUpgV10Test, AnalyzerOfClassOneChangesOnlyNode84AndTheTrace) {
    const ByteBuf nodes = Nodes(1);
    const ByteBuf misc = UpgMisc({kResult12, kOther14});
    const V10Run r = Upgrade("13", nodes, kTrace6, misc);
    EXPECT_EQ(r.act, kTrace7);
    EXPECT_EQ(r.misc, misc);
    // Node 84 is the last node: only its byte and checksum change.
    ByteBuf want = nodes;
    // The value byte goes from 02 to 00. The checksum is the sum of the data, so it becomes 00 as
    // well.
    want[want.size() - 2] = 0x00;
    want[want.size() - 1] = 0x00;
    EXPECT_EQ(r.nodes, want);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DsUpgV10Test, ChannelPowerGetsOneMarkerBufferAndAKind16BlockPerResultBlock) {
    const ByteBuf markers = DefaultMarkers();
    // Three header bytes, 828 data bytes and one checksum byte make 832.
    ASSERT_EQ(markers.size(), 832u);
    const ByteBuf own = HexFixtureNamed("v09.hex").section.at("misc");
    // Cuts the first record out of the fixture's misc buffer, without the separator behind it. It
    // stands for a marker buffer the dataset already has.
    const ByteBuf ownMarkers(own.begin(), own.begin() + 3 + 828 + 1);
    // Each kind 12 block gets a kind 16 block behind it, but the default marker buffer goes in
    // only once, behind the first result block. A marker buffer of the dataset's own, in front or
    // behind, keeps the default one out. Without a result block nothing is inserted.
    struct Case {
        const char* what;
        std::string model;
        ByteBuf misc, want;
    } cases[] = {
        {"result block, then another", "13", UpgMisc({kResult12, kOther14}),
         UpgMisc({kResult12, markers, kKind16, kOther14})},
        {"class 2 alike", "63", UpgMisc({kResult12, kOther14}), UpgMisc({kResult12, markers, kKind16, kOther14})},
        {"result block last", "13", UpgMisc({kResult12}), UpgMisc({kResult12, markers, kKind16})},
        {"no result block", "13", UpgMisc({kOther14}), UpgMisc({kOther14})},
        {"its own marker buffer behind", "13", UpgMisc({kResult12, ownMarkers}),
         UpgMisc({kResult12, kKind16, ownMarkers})},
        {"its own marker buffer in front", "13", UpgMisc({ownMarkers, kResult12}),
         UpgMisc({ownMarkers, kResult12, kKind16})},
        {"two result blocks", "13", UpgMisc({kResult12, kResult12}),
         UpgMisc({kResult12, markers, kKind16, kResult12, kKind16})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Mode 4 selects the channel-power branch; the mode 1 test above leaves the same two
        // blocks unchanged.
        const V10Run r = Upgrade(c.model, Nodes(4), kTrace6, c.misc);
        EXPECT_EQ(r.misc, c.want);
    }
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DsUpgV10Test, TvReceiverResultsOfClassTwoGetOffsetAndImpedance) {
    const ByteBuf old60 = UpgCat({UpgHex("02"), kStamp, UpgHex("11 22 33")});
    const ByteBuf old61 = UpgCat({UpgHex("01"), kStamp, UpgHex("44")});
    // int16 10, int16 0, 00 + byte 1 of node 23, the offset 2.5, impedance 1.
    const ByteBuf add60 = UpgCat({UpgHex("00 0A 00 00 00 2A"), UpgDbl(2.5), UpgHex("01")});
    // The version byte goes up by one and the new fields are appended, so the old data keep their
    // offsets. Kind 60 grows by 6 + 8 + 1 = 15 bytes. The 2.5 occurs in the input only as the
    // second double of node 21.
    const ByteBuf new60 = UpgCat({UpgHex("03"), kStamp, UpgHex("11 22 33"), add60});
    // Kind 61 gets only the offset and the impedance byte, 9 bytes in all.
    const ByteBuf new61 = UpgCat({UpgHex("02"), kStamp, UpgHex("44"), UpgDbl(2.5), UpgHex("01")});
    const ByteBuf node114 = UpgHex("00 00 00 00 00 00 00 00");
    // Model 63 is class 2, 13 is class 1 and 99 is class 0. Mode -2 extends only kind 60 (flag
    // 0xFC) and mode -1 only kind 61 (flag 0xFD), both for class 2 alone. Node 114 is added for
    // mode -2 in class 2 even where no block is extended.
    struct Case {
        const char* what;
        int8_t mode;
        std::string model;
        ByteBuf misc, want, n114;
    } cases[] = {
        {"analog receiver, class 2", -2, "63", UpgMisc({UpgBlock(0xFC, old60), kOther14}),
         UpgMisc({UpgBlock(0xFC, new60), kOther14}), node114},
        {"analog receiver, class 1", -2, "13", UpgMisc({UpgBlock(0xFC, old60)}), UpgMisc({UpgBlock(0xFC, old60)}), {}},
        {"digital receiver, class 2", -1, "63", UpgMisc({kOther14, UpgBlock(0xFD, old61)}),
         UpgMisc({kOther14, UpgBlock(0xFD, new61)}), {}},
        {"digital receiver, class 0", -1, "99", UpgMisc({UpgBlock(0xFD, old61)}), UpgMisc({UpgBlock(0xFD, old61)}), {}},
        {"kind 61 in an analog dataset", -2, "63", UpgMisc({UpgBlock(0xFD, old61)}), UpgMisc({UpgBlock(0xFD, old61)}),
         node114},
        {"an empty kind 60 block stays", -2, "63", UpgMisc({UpgBlock(0xFC, {})}), UpgMisc({UpgBlock(0xFC, {})}),
         node114},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const V10Run r = Upgrade(c.model, Nodes(c.mode), kTrace6, c.misc);
        EXPECT_EQ(r.misc, c.want);
        EXPECT_EQ(InstrNodeGet(r.nodes, 114), c.n114);
        int32_t len = 0;
        // InstrNodeGet gives an empty buffer for a missing node and for one without data, so the
        // search shows that node 114 is really absent.
        EXPECT_EQ(InstrNodeFind(r.nodes, 114, len) >= 0, !c.n114.empty());
    }
}

TEST_F(DsUpgV10Test, HumClearsTheVbwItemFlagOfNode31) {
    // Bit 1 is cleared and the others kept: 06 (binary 110) becomes 04, while 05 (101) has the bit
    // clear already. Class 1 keeps its value.
    struct Case {
        ByteBuf n31;
        std::string model;
        ByteBuf want;
    } cases[] = {
        {UpgHex("06"), "63", UpgHex("04")},
        {UpgHex("05"), "63", UpgHex("05")},
        {UpgHex("07 11 22"), "63", UpgHex("05")},  // further bytes are dropped
        {UpgHex("06"), "13", UpgHex("06")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.n31) + c.model);
        const V10Run r = Upgrade(c.model, Nodes(-9, {{31, c.n31}}), kTrace6, {});
        EXPECT_EQ(InstrNodeGet(r.nodes, 31), c.want);
        EXPECT_EQ(InstrNodeGet(r.nodes, 84), UpgHex("00"));
    }
}

TEST_F(DsUpgV10Test, PartsAndDamagedBuffers) {
    const ByteBuf nodes = Nodes(4);
    const ByteBuf misc = UpgMisc({kResult12});
    // With only the trace part selected, nodes and misc must come back byte for byte, although
    // mode 4 with a result block would otherwise change both.
    V10Run r = Upgrade("13", nodes, kTrace6, misc, kDsUpgTraces);
    EXPECT_EQ(r.nodes, nodes);
    EXPECT_EQ(r.misc, misc);
    EXPECT_EQ(r.act, kTrace7);
    r = Upgrade("13", nodes, kTrace6, misc, kDsUpgMisc);  // the mode is not read: nothing changes
    EXPECT_EQ(r.nodes, nodes);
    EXPECT_EQ(r.act, kTrace6);
    EXPECT_EQ(r.misc, misc);
    r = Upgrade("13", {}, kTrace6, misc);  // no nodes: no mode either
    EXPECT_EQ(r.misc, misc);
    EXPECT_EQ(r.act, kTrace7);

    // A trace block without data, and one whose length runs past its buffer.
    const ByteBuf damaged[] = {UpgHex("CA 00 00 00"), UpgHex("CA 00 20 06 01 02"), UpgHex("CA 00")};
    // The first block has no version byte to raise, the second claims 0x20 = 32 data bytes where
    // three follow, and the third ends inside its header. Each must come back unchanged.
    for (const ByteBuf& act : damaged) {
        r = Upgrade("13", nodes, act, misc);
        EXPECT_EQ(r.act, act);
    }
}

}  // namespace
