// The step from dataset version 12 to 13: the calibration kit and nodes 95
// and 96 of exact lengths, the unit byte of the 3GPP result, and the result
// values an analyzer dataset gets in front of its further blocks.
#include <gtest/gtest.h>

#include "datasets/ds_fixture.h"
#include "datasets/dsupgrade.h"
#include "datasets/upg9to13_fixture.h"
#include "link/dataobj.h"

namespace {

// Checks the step from version 12 to 13 on small node lists and result blocks, with expected bytes
// written out in full. Upgrade() runs the step on copies and returns nodes and blocks together.
// The mode byte in node 25 decides whether a block of result values is put in front, while the
// 3GPP record grows by one byte; both happen only when the part argument includes the result
// blocks.
class DsUpgV13Test : public DsTest {};

struct V13Run {
    ByteBuf nodes, misc;
};

V13Run Upgrade(const ByteBuf& nodes, const ByteBuf& misc, int16_t part = kDsUpgAll) {
    DsHeaderRec h = UpgHeader("13", 12, 1);
    V13Run r{nodes, misc};
    // A trace block with the single data byte 08. This step has no change for traces, so it must
    // come back as it went in.
    ByteBuf act = UpgHex("CA 00 01 08 08");
    DsUpgradeV12toV13(h, r.nodes, act, r.misc, part);
    EXPECT_EQ(act, UpgHex("CA 00 01 08 08"));
    return r;
}

// The length 00 3A announces 58 data bytes; B8 behind them is the low byte of their sum, 0xAB8.
// The block must match exactly, whatever the dataset held before.
const ByteBuf kResultBlock = UpgHex(
    "CC 00 3A 04 31 39 39 35 30 31 30 31 30 30 30 30 30 30 00 00 19 00 00 00 00 00 00 00 00 7F FF FF FF "
    "46 C8 A6 E3 22 46 C9 9C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 B8");
const ByteBuf kOther = UpgBlock(0xCE, UpgHex("01 02 03"));

TEST_F(DsUpgV13Test, CalibrationKitAndTheNodesOfExactLength) {
    const ByteBuf n94 = UpgCat({UpgText("PVX CalKit      "), UpgText("PVX-CK1/-CK2/-CK3                "),
                                UpgText("19950101000000"), UpgHex("3F 75 95 FE DA 66 12 84 00"), UpgText("USER            "),
                                ByteBuf(16, 0)});
    ASSERT_EQ(n94.size(), 104u);
    // Node 95 is 17 bytes: a zero, the double at offset 6 of node 44, and -3.0. That double needs
    // 14 bytes of node 44; with only 8 there, 0.0 is stored instead of a partly read number.
    struct Case {
        const char* what;
        ByteBuf n44;
        ByteBuf want95;
    } cases[] = {
        {"2.5", UpgCat({UpgHex("00 01 02 03 04 05"), UpgHex("40 04 00 00 00 00 00 00"), UpgHex("AA")}),
         UpgHex("00 40 04 00 00 00 00 00 00 C0 08 00 00 00 00 00 00")},
        {"short node 44", UpgHex("00 01 02 03 04 05 40 04"), UpgHex("00 00 00 00 00 00 00 00 00 C0 08 00 00 00 00 00 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Old nodes 94 to 96 are replaced.
        const V13Run r = Upgrade(UpgNodes({{25, UpgHex("01")}, {44, c.n44}, {94, UpgHex("01")}, {84, UpgHex("00")}}), {});
        EXPECT_EQ(InstrNodeGet(r.nodes, 94), n94);
        EXPECT_EQ(InstrNodeGet(r.nodes, 95), c.want95);
        EXPECT_EQ(InstrNodeGet(r.nodes, 96), ByteBuf(17, 0));
        EXPECT_TRUE(r.misc.empty());  // an empty MiscBuf gets no result block
    }
}

TEST_F(DsUpgV13Test, AnalyzerResultValuesGoInFront) {
    // A 3GPP result of n data bytes, record version 2, and what version 13
    // makes of it: version 3 and the unit byte at 250 or at the end.
    auto g3 = [](size_t n) {
        ByteBuf d(n, 0x11);
        d[0] = 2;
        // A marker behind the insertion point: in the 260-byte record it has to move from 255 to
        // 256.
        if (n > 255) d[255] = 0x55;
        return d;
    };
    auto g3new = [&g3](size_t n) {
        ByteBuf d = g3(n);
        d[0] = 3;
        // A record shorter than 250 gets the byte at its end, so 100 bytes become 101. The
        // template argument is needed because n and 250 have different types.
        d.insert(d.begin() + long(std::min<size_t>(n, 250)), 0x16);
        return d;
    };
    const ByteBuf result12 = UpgHex("CC 00 05 04 7F FF FF FF 80");
    // Mode 1 gets the new block in front even if a result value block is already there, which then
    // stays as the second one. Modes 4 and 12 get none.
    struct Case {
        const char* what;
        uint8_t mode;
        int16_t part;
        ByteBuf misc, want;
    } cases[] = {
        {"analyzer", 1, kDsUpgAll, UpgMisc({kOther}), UpgMisc({kResultBlock, kOther})},
        {"analyzer with result values", 1, kDsUpgAll, UpgMisc({result12}), UpgMisc({kResultBlock, result12})},
        {"analyzer, only the blocks", 1, kDsUpgMisc, UpgMisc({kOther}), UpgMisc({kResultBlock, kOther})},
        {"analyzer, only the nodes", 1, kDsUpgNodes, UpgMisc({kOther}), UpgMisc({kOther})},
        {"3GPP", 12, kDsUpgAll, UpgMisc({UpgBlock(0xD3, g3(250)), kOther}), UpgMisc({UpgBlock(0xD3, g3new(250)), kOther})},
        {"short 3GPP", 12, kDsUpgAll, UpgMisc({UpgBlock(0xD3, g3(100))}), UpgMisc({UpgBlock(0xD3, g3new(100))})},
        {"long 3GPP", 12, kDsUpgAll, UpgMisc({UpgBlock(0xD3, g3(260))}), UpgMisc({UpgBlock(0xD3, g3new(260))})},
        {"3GPP, traces only", 12, kDsUpgTraces, UpgMisc({UpgBlock(0xD3, g3(250))}), UpgMisc({UpgBlock(0xD3, g3(250))})},
        {"channel power", 4, kDsUpgAll, UpgMisc({result12}), UpgMisc({result12})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const V13Run r = Upgrade(UpgNodes({{25, {c.mode}}, {84, UpgHex("00")}}), c.misc, c.part);
        EXPECT_EQ(r.misc, c.want);
    }
    EXPECT_TRUE(TakeMessages().empty());
}

}  // namespace
