// The step from dataset version 11 to 12 and the standard record of node 92:
// the C/N settings of node 65 carried into node 91 by transmitter type and
// user selection, the C/N and CSO standards, the scrambling codes, the CSO
// and CTB settings of model class 2, and the three longer result kinds.
#include <gtest/gtest.h>

#include "datasets/ds_fixture.h"
#include "datasets/dsupg9to13.h"
#include "datasets/dsupgrade.h"
#include "datasets/upg9to13_fixture.h"
#include "link/dataobj.h"

namespace {

// Runs the step from version 11 to 12 on nodes and blocks filled with marker values, so that an
// expected record shows which old byte landed where. Node65(), Cn18() and CnNodes() build the
// input, Upgrade() runs the step on copies, and Slice() cuts single fields out of the result. The
// record of node 92 is tested through DsUpgradeTvRecs directly, with the user selection passed in
// instead of read from a C/N block. Model "13" stands for class 1 and "63" for class 2, which
// decides whether nodes 112 and 113 appear.
class DsUpgV12Test : public DsTest {};

const ByteBuf kStamp = UpgText("20070809101112");
const ByteBuf kUser16 = UpgCat({UpgText("USER"), ByteBuf(12, 0)});

// Node 65 of 126 bytes: each double holds its own offset, each int16 too.
ByteBuf Node65(uint8_t type) {
    // The markers 0x22, 0x33 and 0x13 differ from each other and from the type, so a single byte
    // copied from the wrong offset shows up in the comparison.
    ByteBuf n(126, 0);
    n[0] = type;
    n[2] = 0x22;
    n[3] = 0x33;
    n[13] = 0x13;
    for (int at : {4, 14, 22, 30, 38, 46, 54, 62, 70, 78, 86, 94, 102, 110}) {
        const ByteBuf d = UpgDbl(at);
        std::copy(d.begin(), d.end(), n.begin() + at);
    }
    // The int16 values are stored high byte first. The offsets are below 256, so only the second
    // byte is set: 120 appears as 00 78.
    for (int at : {118, 120, 122, 124}) n[size_t(at) + 1] = uint8_t(at);
    return n;
}

// A C/N result block of version 1 (52 data bytes) with the user selection at 49.
ByteBuf Cn18(uint8_t sel) {
    ByteBuf d = UpgCat({UpgHex("01"), kStamp, ByteBuf(37, 0)});
    // Starts at 15 to keep the version byte and the 14 stamp characters; the selection then
    // replaces the marker at 49.
    for (size_t i = 15; i < 52; ++i) d[i] = uint8_t(i);
    d[49] = sel;
    return d;
}

// There is no range check: at + n must not exceed the size of b. The tests therefore assert the
// size of a node before they cut fields out of it.
ByteBuf Slice(const ByteBuf& b, size_t at, size_t n) { return ByteBuf(b.begin() + long(at), b.begin() + long(at + n)); }

struct V12Run {
    ByteBuf nodes, misc;
};

V12Run Upgrade(const std::string& model, const ByteBuf& nodes, const ByteBuf& misc, int16_t part = kDsUpgAll) {
    DsHeaderRec h = UpgHeader(model, 11, 10);
    V12Run r{nodes, misc};
    // A small trace block: one data byte 08 and its checksum 08. It goes through every run of this
    // helper and has to come back unchanged, because this step rewrites only nodes and result
    // blocks.
    ByteBuf act = UpgHex("CA 00 01 08 08");
    DsUpgradeV11toV12(h, r.nodes, act, r.misc, part);
    EXPECT_EQ(act, UpgHex("CA 00 01 08 08"));
    return r;
}

ByteBuf CnNodes(uint8_t type, std::vector<std::pair<int, ByteBuf>> more = {}) {
    std::vector<std::pair<int, ByteBuf>> n = {{25, UpgHex("0A")}, {65, Node65(type)}};
    n.insert(n.end(), more.begin(), more.end());
    n.push_back({84, UpgHex("00")});
    return UpgNodes(n);
}

TEST_F(DsUpgV12Test, Node91OfTypeOneWrittenOut) {
    const V12Run r = Upgrade("13", CnNodes(1), UpgMisc({UpgBlock(0xD2, Cn18(0))}));
    // Type 1 without a user selection fills two sets of values. The first, from 28 on, takes node
    // 65 at 22, 62, 94 and 120; the second, from 95 on, takes it at 38, 78, 110 and 124. Since the
    // markers equal their offsets, UpgDbl(62) reads as "the double at 62 of node 65".
    const ByteBuf want = UpgCat({
        UpgHex("00"), UpgDbl(46), UpgHex("22 00 00"), kUser16,      // 0 selection, 1 noise bandwidth, 9
        UpgHex("00 05 01 09 01"), UpgDbl(0.1), UpgHex("13"),         // 28 a b 1 c 1, 33, 41
        UpgDbl(8e6), UpgDbl(9.6e6), UpgHex("02 33"), UpgDbl(4),      // 42 v, 50, 58 e, 59, 60
        UpgHex("00"), UpgDbl(94), UpgDbl(62), UpgDbl(22), UpgHex("00 78"),  // 68 g, 69 R, 77 S, 85 F, 93 W
        UpgHex("01 04 01 0A 01"), UpgDbl(0.1), UpgHex("13"), UpgDbl(9.6e6), UpgDbl(0), UpgHex("01"),
        UpgDbl(110), UpgDbl(78), UpgDbl(8e6), UpgDbl(38), UpgHex("00 7C"), UpgHex("00"), UpgDbl(0)});
    ASSERT_EQ(want.size(), 169u);
    EXPECT_EQ(InstrNodeGet(r.nodes, 91), want);
    EXPECT_EQ(InstrNodeGet(r.nodes, 65), Node65(1));
}

TEST_F(DsUpgV12Test, Node91ValueSets) {
    // Node 65 holds its values in columns, the doubles 8 and the int16 2 bytes apart: type 0 reads
    // 14, 54, 86 and 118, type 1 reads 22, 62, 94 and 120, type 2 reads 30, 70, 102 and 122. For
    // type 1 the user selections 1 and 3 switch to the last column, 38, 78, 110 and 124. Type 7
    // has no column and gets the fixed values 1.5e9, 8e6, -20 and 512.
    struct Case {
        const char* what;
        uint8_t type;
        ByteBuf misc;
        uint8_t sel;
        ByteBuf abc, e, g, v, fsrw;  // 28..31, 58, 68, 42, F S R W
    } cases[] = {
        {"type 1, user selection", 1, UpgMisc({UpgBlock(0xD2, Cn18(1))}), 1, UpgHex("01 04 01 0A"), UpgHex("01"),
         UpgHex("01"), UpgDbl(9.6e6), UpgCat({UpgDbl(38), UpgDbl(78), UpgDbl(110), UpgHex("00 7C")})},
        {"type 0", 0, UpgMisc({UpgBlock(0xD2, Cn18(0))}), 0, UpgHex("01 04 01 0A"), UpgHex("01"), UpgHex("01"),
         UpgDbl(9.6e6), UpgCat({UpgDbl(14), UpgDbl(54), UpgDbl(86), UpgHex("00 76")})},
        {"type 2", 2, UpgMisc({UpgBlock(0xD2, Cn18(0))}), 0, UpgHex("01 04 01 08"), UpgHex("02"), UpgHex("00"),
         UpgDbl(8e6), UpgCat({UpgDbl(30), UpgDbl(70), UpgDbl(102), UpgHex("00 7A")})},
        {"type 7, no C/N block", 7, {}, 0, UpgHex("01 04 01 0A"), UpgHex("01"), UpgHex("01"), UpgDbl(9.6e6),
         UpgCat({UpgDbl(1.5e9), UpgDbl(8e6), UpgDbl(-20), UpgHex("02 00")})},
        {"the last C/N block counts", 1, UpgMisc({UpgBlock(0xD2, Cn18(0)), UpgBlock(0xD2, Cn18(3))}), 3,
         UpgHex("01 04 01 0A"), UpgHex("01"), UpgHex("01"), UpgDbl(9.6e6),
         UpgCat({UpgDbl(38), UpgDbl(78), UpgDbl(110), UpgHex("00 7C")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the nodes are upgraded here, yet the selection still has to be read from the C/N
        // block in misc.
        const V12Run r = Upgrade("13", CnNodes(c.type), c.misc, kDsUpgNodes);
        const ByteBuf n = InstrNodeGet(r.nodes, 91);
        ASSERT_EQ(n.size(), 169u);
        EXPECT_EQ(n[0], c.sel);
        EXPECT_EQ(Slice(n, 12, 16), kUser16);
        EXPECT_EQ(Slice(n, 28, 4), c.abc);
        EXPECT_EQ(Slice(n, 42, 8), c.v);
        EXPECT_EQ(Slice(n, 58, 1), c.e);
        EXPECT_EQ(Slice(n, 68, 1), c.g);
        // The record stores these fields as R at 69, S at 77, F at 85 and W at 93; they are put
        // together again in the order of the table.
        EXPECT_EQ(UpgCat({Slice(n, 85, 8), Slice(n, 77, 8), Slice(n, 69, 8), Slice(n, 93, 2)}), c.fsrw);
        EXPECT_EQ(r.misc, c.misc);  // part 1 leaves the blocks
    }
}

TEST_F(DsUpgV12Test, StandardRecordOfNode92) {
    // 33 zero bytes and a 14-character stamp. Behind the 16-byte name this puts the mode byte of
    // node 25, 0A or F9, at offset 16 + 47 = 63.
    const ByteBuf head = UpgCat({ByteBuf(33, 0), UpgText("19950101000000")});
    // The C/N standard of type 1 without a user selection, written out.
    const ByteBuf cnType1 = UpgCat({UpgText("ANALOG TV"), ByteBuf(7, 0), head, UpgHex("0A 00 05 01 09 01"), UpgDbl(0.1),
                                    UpgHex("01"), UpgDbl(8e6), UpgHex("02"), UpgDbl(8e6), UpgHex("16 00 00"), UpgDbl(0),
                                    UpgHex("01 04 01 0A 01"), UpgDbl(0.1), UpgHex("01"), UpgDbl(9.6e6), UpgHex("01"),
                                    UpgDbl(8e6), UpgDbl(8e6), UpgHex("01"), UpgDbl(0), UpgDbl(0)});
    ASSERT_EQ(cnType1.size(), 162u);
    const ByteBuf cso = UpgCat({kUser16, head, UpgHex("F9 00 05 01 0A 01"), UpgDbl(0.1), UpgHex("01"), UpgDbl(9.6e6),
                                UpgHex("02"), UpgDbl(8e6), UpgHex("16 00 00"), UpgDbl(0), UpgHex("00 05 00 00 01"),
                                UpgDbl(0.1), UpgHex("01"), UpgDbl(9.6e6), UpgHex("04 01"), UpgDbl(0),
                                UpgHex("00 00 05 00 00 01"), UpgDbl(0.1), UpgHex("01"), UpgDbl(9.6e6), UpgHex("04 01"),
                                UpgDbl(0), UpgHex("00")});
    ASSERT_EQ(cso.size(), 172u);
    // For C/N type 1, node 28 is expected to become a copy of node 65 with its type byte set to 0.
    ByteBuf node28 = Node65(1);
    node28[0] = 0;
    const ByteBuf old28 = UpgHex("01 02 03");
    // The C/N and CSO cases carry this node as well, to show that it does not reach their node 92.
    // Only the analyzer cases take it over as it is.
    const ByteBuf n70 = UpgCat({UpgText("STD"), ByteBuf(20, 7)});
    struct Case {
        const char* what;
        ByteBuf mode;
        uint8_t type, sel;
        ByteBuf n70;
        ByteBuf want92;  // the whole record, or its first bytes when prefix
        bool prefix;
        ByteBuf want28;
    } cases[] = {
        {"C/N type 1", UpgHex("0A"), 1, 0, n70, cnType1, false, node28},
        {"C/N type 1, user values", UpgHex("0A"), 1, 1, {},
         UpgCat({UpgText("ANALOG TV"), ByteBuf(7, 0), head, UpgHex("0A 01 04 01 0A 01")}), true, node28},
        {"C/N type 0", UpgHex("0A"), 0, 0, {}, UpgCat({UpgText("DIGITAL Tx"), ByteBuf(6, 0), head, UpgHex("0A 01 04 01 0A 01")}),
         true, {}},
        {"C/N type 2", UpgHex("0A"), 2, 0, {}, UpgCat({UpgText("CW Tx"), ByteBuf(11, 0), head, UpgHex("0A 01 04 01 08 01")}),
         true, {}},
        {"C/N type 5", UpgHex("0A"), 5, 0, {}, UpgCat({ByteBuf(16, 0), head, UpgHex("0A 01 04 01 0A 01")}), true, {}},
        {"CSO", UpgHex("F9"), 1, 0, n70, cso, false, old28},
        {"analyzer", UpgHex("01"), 1, 0, n70, n70, false, old28},
        {"analyzer without node 70", UpgHex("01"), 1, 0, {}, {}, false, old28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int, ByteBuf>> list = {{25, c.mode}, {28, old28}, {65, Node65(c.type)}};
        if (!c.n70.empty()) list.push_back({70, c.n70});
        list.push_back({84, UpgHex("00")});
        ByteBuf nodes = UpgNodes(list);
        // Passed as a variable so that the next check can see whether the call changed it.
        uint8_t sel = c.sel;
        DsUpgradeTvRecs(UpgHeader("13", 11, 10), nodes, sel);
        EXPECT_EQ(sel, c.sel);
        const ByteBuf n92 = InstrNodeGet(nodes, 92);
        if (c.prefix) {
            ASSERT_EQ(n92.size(), 162u);
            EXPECT_EQ(Slice(n92, 0, c.want92.size()), c.want92);
        } else {
            EXPECT_EQ(n92, c.want92);
        }
        // Node 92 has to exist even when its record is empty, as for the analyzer without node 70,
        // so its presence is checked apart from its content.
        int32_t len = -1;
        EXPECT_GE(InstrNodeFind(nodes, 92, len), 0);
        // An empty want28 means that node 28 is not compared for this case, not that it should be
        // empty.
        if (!c.want28.empty()) { EXPECT_EQ(InstrNodeGet(nodes, 28), c.want28); }
    }
}

TEST_F(DsUpgV12Test, ScramblingCodesAndTheCsoCtbNodesOfClassTwo) {
    ByteBuf n119(96), n120(96);
    // No byte value repeats inside a node: the first runs from 0x40 to 0x9F, the second from 0x80
    // to 0xDF. A field taken from the wrong offset of its node therefore cannot match by chance.
    for (size_t i = 0; i < 96; ++i) n119[i] = uint8_t(0x40 + i), n120[i] = uint8_t(0x80 + i);
    n119[70] = 3;  // carrier offset +750 kHz
    // Builds the first 109 bytes, which nodes 112 and 113 share, from bytes 0 to 69 of the old
    // node. Source byte 11 is not carried over; a 00 stands in its place. Source byte 12 moves
    // behind the doubles and appears a second time near the end of both records.
    auto head = [](const ByteBuf& s, const ByteBuf& name) {
        return UpgCat({Slice(s, 0, 3), Slice(s, 3, 8), UpgHex("00"), name, Slice(s, 13, 2), Slice(s, 15, 8), Slice(s, 23, 2),
                       UpgHex("00 05 01 0A 01"), UpgDbl(0.1), Slice(s, 25, 1), Slice(s, 26, 8), Slice(s, 34, 8),
                       UpgHex("02"), Slice(s, 42, 8), Slice(s, 50, 8), Slice(s, 12, 1), UpgHex("00"), UpgDbl(0),
                       Slice(s, 58, 2), Slice(s, 60, 8), Slice(s, 68, 2)});
    };
    const ByteBuf want113 = UpgCat({head(n120, kUser16), UpgHex("00 05 00 00 01"), UpgDbl(0.1), Slice(n120, 70, 1),
                                    Slice(n120, 71, 8), Slice(n120, 79, 8), UpgHex("04"), Slice(n120, 87, 8), UpgHex("00"),
                                    Slice(n120, 12, 1), UpgHex("00")});
    // Node 119 has the carrier offset code at 70, so its later fields lie one byte further on than
    // in node 120: 71, 72, 80 and 88 instead of 70, 71, 79 and 87. The two additional doubles
    // account for most of the longer record, 166 bytes against 151.
    const ByteBuf want112 = UpgCat({head(n119, ByteBuf(16, 0)), UpgDbl(3.0), UpgDbl(0), UpgHex("00 05 00 00 01"), UpgDbl(0.1),
                                    Slice(n119, 71, 1), Slice(n119, 72, 8), Slice(n119, 80, 8), UpgHex("04"),
                                    Slice(n119, 88, 8), UpgHex("00"), Slice(n119, 12, 1)});
    ASSERT_EQ(want113.size(), 151u);
    ASSERT_EQ(want112.size(), 166u);
    const ByteBuf nodes = UpgNodes({{25, UpgHex("F9")}, {85, UpgHex("01 02 03 04 05 06")}, {119, n119}, {120, n120}, {84, UpgHex("00")}});
    V12Run r = Upgrade("63", nodes, {});
    EXPECT_EQ(InstrNodeGet(r.nodes, 113), want113);
    EXPECT_EQ(InstrNodeGet(r.nodes, 112), want112);
    EXPECT_EQ(InstrNodeGet(r.nodes, 93), UpgHex("01 02 03 04 05 06"));
    EXPECT_EQ(InstrNodeGet(r.nodes, 119), n119);

    // The same nodes under a class 1 model: nodes 119 and 120 are present but must not produce
    // nodes 112 and 113.
    r = Upgrade("13", nodes, {});
    int32_t len = 0;
    EXPECT_LT(InstrNodeFind(r.nodes, 112, len), 0);
    EXPECT_LT(InstrNodeFind(r.nodes, 113, len), 0);
    // Node 93 is always six bytes when node 85 exists, so three bytes are filled up with zeros.
    // Without node 85, as in the next run, there is no node 93 at all.
    r = Upgrade("13", UpgNodes({{25, UpgHex("01")}, {85, UpgHex("01 02 03")}, {84, UpgHex("00")}}), {});
    EXPECT_EQ(InstrNodeGet(r.nodes, 93), UpgHex("01 02 03 00 00 00"));
    r = Upgrade("13", UpgNodes({{25, UpgHex("01")}, {84, UpgHex("00")}}), {});
    EXPECT_LT(InstrNodeFind(r.nodes, 93, len), 0);
}

TEST_F(DsUpgV12Test, ResultBlocksGrow) {
    auto data = [](uint8_t version, size_t n) {
        ByteBuf d(n);
        d[0] = version;
        // Multiplying by 7 gives neighbouring bytes different values, so an insertion one place
        // off is noticed. The values wrap at 256.
        for (size_t i = 1; i < n; ++i) d[i] = uint8_t(i * 7);
        return d;
    };
    // Takes its block by value, so the caller's copy stays as it was. The offset is clipped to the
    // size: a 40-byte block with the offset 57 gets the new bytes at 40, without filling the gap.
    auto with = [](ByteBuf d, uint8_t version, size_t at, const ByteBuf& add) {
        d[0] = version;
        d.insert(d.begin() + long(std::min(at, d.size())), add.begin(), add.end());
        return d;
    };
    ByteBuf n119(96, 0);
    const ByteBuf k58on = UpgCat({UpgHex("01"), UpgDbl(750000.0)});
    const ByteBuf k58off = UpgCat({UpgHex("00"), UpgDbl(0)});
    const ByteBuf k18add = UpgCat({UpgHex("7F FF FF FF"), UpgDbl(46)});
    // A CSO block gets its nine bytes at 57, and only class 2 with code 3 in a full upgrade gives
    // 01 and 750000; code 9 and a run over the blocks alone give zeros. The 46 in the C/N block is
    // the double of node 65 and is expected even when only the blocks are upgraded. The digital TV
    // byte goes to 8331, so in a block of 8400 the last 69 bytes move behind it.
    struct Case {
        const char* what;
        std::string model;
        uint8_t code;  // byte 70 of node 119
        int16_t part;
        uint8_t flag;
        ByteBuf old, want;
    } cases[] = {
        {"CSO, class 1", "13", 3, kDsUpgAll, 0xFA, data(1, 60), with(data(1, 60), 2, 57, k58off)},
        {"CSO, class 2, code 3", "63", 3, kDsUpgAll, 0xFA, data(1, 60), with(data(1, 60), 2, 57, k58on)},
        {"CSO, class 2, code 9", "63", 9, kDsUpgAll, 0xFA, data(1, 60), with(data(1, 60), 2, 57, k58off)},
        {"CSO, class 2, only the blocks", "63", 3, kDsUpgMisc, 0xFA, data(1, 60), with(data(1, 60), 2, 57, k58off)},
        {"short CSO block", "13", 3, kDsUpgAll, 0xFA, data(1, 40), with(data(1, 40), 2, 40, k58off)},
        {"C/N 52 bytes", "13", 0, kDsUpgAll, 0xD2, data(1, 52), with(data(1, 52), 2, 52, k18add)},
        {"C/N only the blocks", "13", 0, kDsUpgMisc, 0xD2, data(1, 52), with(data(1, 52), 2, 52, k18add)},
        {"short C/N block", "13", 0, kDsUpgAll, 0xD2, data(1, 30), with(data(1, 30), 2, 30, k18add)},
        {"digital TV", "13", 0, kDsUpgAll, 0xFD, data(2, 8331), with(data(2, 8331), 3, 8331, UpgHex("00"))},
        {"long digital TV", "13", 0, kDsUpgAll, 0xFD, data(2, 8400), with(data(2, 8400), 3, 8331, UpgHex("00"))},
        {"nodes only", "13", 0, kDsUpgNodes, 0xD2, data(1, 52), data(1, 52)},
        {"traces only", "13", 0, kDsUpgTraces, 0xD2, data(1, 52), data(1, 52)},
        {"other kind", "13", 0, kDsUpgAll, 0xCC, data(4, 52), data(4, 52)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        n119[70] = c.code;
        const ByteBuf nodes = UpgNodes({{25, UpgHex("F9")}, {65, Node65(1)}, {119, n119}, {84, UpgHex("00")}});
        // A second block behind the one that grows shows that the separator and the following data
        // survive the shift.
        const ByteBuf tail = UpgBlock(0xCE, UpgHex("01 02"));
        const V12Run r = Upgrade(c.model, nodes, UpgMisc({UpgBlock(c.flag, c.old), tail}), c.part);
        EXPECT_EQ(r.misc, UpgMisc({UpgBlock(c.flag, c.want), tail}));
    }
    // With part 2 nothing changes at all.
    const ByteBuf nodes = CnNodes(1);
    // A C/N dataset would get nodes 91 and 92 and a longer block, so equal buffers prove that the
    // trace part alone touches neither.
    const ByteBuf misc = UpgMisc({UpgBlock(0xD2, Cn18(0))});
    const V12Run r = Upgrade("63", nodes, misc, kDsUpgTraces);
    EXPECT_EQ(r.nodes, nodes);
    EXPECT_EQ(r.misc, misc);
    EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
