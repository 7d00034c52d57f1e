// The step from dataset version 10 to 11: nodes 86 to 90 built from the old
// occupied-bandwidth and tracking-generator settings, both trace blocks one
// byte and one double longer, the 3GPP result widened, marker records of
// version 6.
#include <gtest/gtest.h>

#include "datasets/ds_fixture.h"
#include "datasets/dsmarker.h"
#include "datasets/dsupgrade.h"
#include "datasets/hex_fixture.h"
#include "datasets/upg9to13_fixture.h"
#include "link/dataobj.h"

namespace {

// Feeds hand-built nodes, trace blocks and result blocks to DsUpgradeV10toV11 and compares the
// outcome byte for byte. The tests hand their input to Upgrade(), which copies it into a V11Run,
// lets the step rewrite the copy and returns it, so the input stays usable as the reference. The
// part argument limits the step, and some runs check that data outside the chosen part keeps its
// bytes. Blocks carry a length and a checksum, so a block that grows needs both renewed.
class DsUpgV11Test : public DsTest {};

const ByteBuf kStamp = UpgText("20040517140309");
// The length 00 14 counts the 20 data bytes from the version 07 to the last 00. The closing byte
// is the low byte of their sum: 7 + 708 for the stamp characters + 10 = 725 = 0x2D5, stored as D5.
const ByteBuf kTrace7 = UpgCat({UpgHex("CA 00 14 07"), kStamp, UpgHex("01 02 03 04 00 D5")});
// Version 8: byte 0 and 45.0 appended (sum 0x40 + 0x46 + 0x80 = 0x106), version +1.
const ByteBuf kTrace8 = UpgCat({UpgHex("CA 00 1D 08"), kStamp, UpgHex("01 02 03 04 00 00 40 46 80 00 00 00 00 00 DC")});
const ByteBuf kRef7 = UpgCat({UpgHex("CA 00 14 07"), UpgText("20040517135500"), UpgHex("05 06 07 08 00 E2")});

struct V11Run {
    ByteBuf nodes, act, ref, misc;
};

V11Run Upgrade(const ByteBuf& nodes, const ByteBuf& act, const ByteBuf& ref, const ByteBuf& misc,
               int16_t part = kDsUpgAll) {
    DsHeaderRec h = UpgHeader("13", 10, 1);
    V11Run r{nodes, act, ref, misc};
    DsUpgradeV10toV11(h, r.nodes, r.act, r.ref, r.misc, part);
    return r;
}

// With a 16-byte name this is 28 bytes: the double at 0, three bytes at 8, the name at 11 and the
// last byte at 27. The length of name16 is not checked, so a shorter name would move the last
// byte.
ByteBuf Node75(const ByteBuf& name16) {
    return UpgCat({UpgDbl(0.5), UpgHex("01 02 03"), name16, UpgHex("04")});
}

TEST_F(DsUpgV11Test, NewNodesFromTheOldSettings) {
    const ByteBuf n88 = UpgHex("00 0A 1D 3E 6A D7 F2 9A BC AF 48");
    const ByteBuf n89 = UpgHex("00 40 46 80 00 00 00 00 00 40 66 80 00 00 00 00 00 00");
    const ByteBuf n90 = UpgHex("03 40 49 00 00 00 00 00 00");
    // Node 87 is node 26 followed by two bytes that come from node 77: for cable loss, 05 06 and
    // 01 07 give 05 06 01 07. Without node 77 both added bytes are 0. Nodes 88 to 90 do not depend
    // on the case, hence one expected value for each.
    struct Case {
        const char* what;
        ByteBuf n21, n77, want21, want87;
    } cases[] = {
        // ScaleCode 10 (Smith chart) becomes 1 and the display is 3 whatever node 77 says.
        {"smith chart", UpgHex("16 0A 01 02"), UpgHex("01 07"), UpgHex("16 01 01 02"), UpgHex("05 06 03 07")},
        {"cable loss", UpgHex("16 02 01 02"), UpgHex("01 07"), UpgHex("16 02 01 02"), UpgHex("05 06 01 07")},
        {"magnitude", UpgHex("16 02"), UpgHex("00 09"), UpgHex("16 02"), UpgHex("05 06 00 09")},
        {"no node 77", UpgHex("16 02"), {}, UpgHex("16 02"), UpgHex("05 06 00 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int, ByteBuf>> list = {{21, c.n21}, {26, UpgHex("05 06")}};
        // An empty n77 means that the node is absent from the list, not that it is there without
        // data.
        if (!c.n77.empty()) list.push_back({77, c.n77});
        list.push_back({84, UpgHex("00")});
        const V11Run r = Upgrade(UpgNodes(list), kTrace7, {}, {});
        EXPECT_EQ(InstrNodeGet(r.nodes, 21), c.want21);
        EXPECT_EQ(InstrNodeGet(r.nodes, 87), c.want87);
        EXPECT_EQ(InstrNodeGet(r.nodes, 88), n88);
        EXPECT_EQ(InstrNodeGet(r.nodes, 89), n89);
        EXPECT_EQ(InstrNodeGet(r.nodes, 90), n90);
        // No node 75: node 86 of its zero fields, a blank name and 99 %.
        EXPECT_EQ(InstrNodeGet(r.nodes, 86),
                  UpgCat({UpgHex("00 00 00 00 00 00 00 00 00 00 00"), UpgText("               "), UpgHex("00 00"),
                          UpgHex("40 58 C0 00 00 00 00 00")}));
    }
}

// The name shrinks from 16 bytes to 15 characters filled up with blanks, and a zero byte follows
// it. Text behind the first zero must vanish: "A:B", a zero and "C:D:EFGHIJKL" give only "A:B".
// Sixteen letters without a zero lose the last one.
TEST_F(DsUpgV11Test, OccupiedBandwidthNameIsCutAtItsFirstZeroOnly) {
    struct Case {
        ByteBuf name16;
        std::string want;
    } cases[] = {
        {UpgCat({UpgText("ABC"), ByteBuf(13, 0)}), "ABC            "},
        {UpgText("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNO"},
        // Time separators are name characters like any other.
        {UpgText("12:30:45 CHANNEL"), "12:30:45 CHANNE"},
        {UpgCat({UpgText("A:B"), ByteBuf{0}, UpgText("C:D:EFGHIJKL")}), "A:B            "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        const V11Run r = Upgrade(UpgNodes({{75, Node75(c.name16)}, {84, UpgHex("00")}}), {}, {}, {});
        const ByteBuf n86 = InstrNodeGet(r.nodes, 86);
        // 8 for the double, 3 bytes, 15 for the name, its zero, the old last byte and 8 for the
        // new 99.0 make 36.
        ASSERT_EQ(n86.size(), 36u);
        EXPECT_EQ(n86, UpgCat({UpgDbl(0.5), UpgHex("01 02 03"), UpgText(c.want), UpgHex("00 04"), UpgDbl(99.0)}));
        EXPECT_EQ(InstrNodeGet(r.nodes, 75), Node75(c.name16));
    }
}

TEST_F(DsUpgV11Test, TraceBlocksGrowByNineBytes) {
    // The checksum follows from the old one: E2 + 1 for the version + 0x106 for the nine new bytes
    // = 0x1E9, stored as E9.
    const ByteBuf ref8 =
        UpgCat({UpgHex("CA 00 1D 08"), UpgText("20040517135500"), UpgHex("05 06 07 08 00 00 40 46 80 00 00 00 00 00 E9")});
    V11Run r = Upgrade({}, kTrace7, kRef7, {});
    EXPECT_EQ(r.act, kTrace8);
    EXPECT_EQ(r.ref, ref8);
    // An empty reference trace has to stay empty and must not turn into a block of the nine new
    // bytes.
    r = Upgrade({}, kTrace7, {}, {});
    EXPECT_EQ(r.act, kTrace8);
    EXPECT_TRUE(r.ref.empty());
    r = Upgrade({}, kTrace7, kRef7, {}, kDsUpgNodes);
    EXPECT_EQ(r.act, kTrace7);
    EXPECT_EQ(r.ref, kRef7);
}

TEST_F(DsUpgV11Test, MarkerRecordsBecomeVersionSix) {
    const ByteBuf v9 = HexFixtureNamed("v09.hex").section.at("misc");
    const ByteBuf old = UpgMiscBlockData(v9, 0);
    ASSERT_EQ(old.size(), 828u);
    const ByteBuf result = UpgMiscBlockData(v9, 1);
    const V11Run r = Upgrade({}, {}, {}, v9);
    const ByteBuf now = UpgMiscBlockData(r.misc, 0);
    ASSERT_EQ(now.size(), 882u);
    EXPECT_EQ(r.misc[0], 0xCB);
    EXPECT_EQ(r.misc[3 + 882], InstrDataSum(now));
    // Old records start 138 bytes apart and new ones 147, so the third moves from 276 to 294. Only
    // the version byte and the nine bytes at the end may differ.
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const ByteBuf rec(now.begin() + long(147 * i), now.begin() + long(147 * i + 147));
        EXPECT_EQ(rec[0], 6);
        EXPECT_EQ(ByteBuf(rec.begin() + 1, rec.begin() + 138), ByteBuf(old.begin() + long(138 * i + 1), old.begin() + long(138 * i + 138)));
        EXPECT_EQ(ByteBuf(rec.begin() + 138, rec.end()), UpgHex("00 40 46 80 00 00 00 00 00"));
    }
    // The growth by 882 - 828 = 54 bytes shifts the next block, whose data must arrive unchanged.
    EXPECT_EQ(UpgMiscBlockData(r.misc, 1), result);
    DsHeaderRec h = UpgHeader("13", 11, 2);
    EXPECT_TRUE(DsMarkerBufCheck(h, r.misc));

    // A buffer that is not six version 5 records is left as it is.
    const ByteBuf v11 = HexFixtureNamed("v11.hex").section.at("misc");
    // One byte less than 6 * 138, so 827 bytes under a valid block header.
    ByteBuf shortOne = UpgMisc({UpgBlock(0xCB, ByteBuf(old.begin(), old.end() - 1)), UpgBlock(0xCC, UpgHex("04 7F FF FF FF"))});
    for (const ByteBuf& m : {v11, shortOne}) EXPECT_EQ(Upgrade({}, {}, {}, m).misc, m);
}

TEST_F(DsUpgV11Test, ThreeGppResultsGetTheirEightEntries) {
    auto data = [](size_t n) {
        ByteBuf d(n);
        d[0] = 1;
        for (size_t i = 1; i < n; ++i) d[i] = uint8_t(i);
        return d;
    };
    // The 124 bytes: byte, double, byte, double, int16 8, eight entries of 13 zero bytes.
    const ByteBuf add = UpgCat({ByteBuf(18, 0), UpgHex("00 08"), ByteBuf(104, 0)});
    // The entries belong at offset 126. A shorter record gets them at its end without being filled
    // up, so 50 bytes become 174; with 130 bytes the last four move from 126 to 250.
    struct Case {
        size_t n;
        size_t at;  // where the entries go in
    } cases[] = {{126, 126}, {130, 126}, {50, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const ByteBuf old = data(c.n);
        ByteBuf want = old;
        want[0] = 2;
        want.insert(want.begin() + long(c.at), add.begin(), add.end());
        const V11Run r = Upgrade({}, {}, {}, UpgMisc({UpgBlock(0xD3, old), UpgBlock(0xCC, UpgHex("04 7F FF FF FF"))}));
        EXPECT_EQ(r.misc, UpgMisc({UpgBlock(0xD3, want), UpgBlock(0xCC, UpgHex("04 7F FF FF FF"))}));
    }
    // Offsets are not 16-bit: a block far behind 32 KB is rewritten alike.
    const ByteBuf big = UpgBlock(0xCE, ByteBuf(40000, 0x22));
    // The block in front has 40000 = 0x9C40 data bytes, which sets the top bit of its length
    // field. Read as a signed number, that length would not lead to this block.
    ByteBuf far = data(126);
    ByteBuf farNew = far;
    farNew[0] = 2;
    farNew.insert(farNew.end(), add.begin(), add.end());
    EXPECT_EQ(Upgrade({}, {}, {}, UpgMisc({big, UpgBlock(0xD3, far)})).misc, UpgMisc({big, UpgBlock(0xD3, farNew)}));

    const ByteBuf other = UpgMisc({UpgBlock(0xCC, UpgHex("04 7F FF FF FF")), UpgBlock(0xD0, data(20))});
    EXPECT_EQ(Upgrade({}, {}, {}, other).misc, other);
    const ByteBuf g3 = UpgMisc({UpgBlock(0xD3, data(126))});
    EXPECT_EQ(Upgrade({}, {}, {}, g3, kDsUpgTraces).misc, g3);
    EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
