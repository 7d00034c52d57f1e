// The node, block and MiscBuf procedures the upgrade steps share, above all
// on damaged and large buffers.
#include <gtest/gtest.h>

#include <climits>

#include "datasets/dsupgshared.h"
#include "link/dataobj.h"
#include "datasets/ds_fixture.h"

namespace {

// A block record written out: flag, length, data, sum of the data.
ByteBuf Rec(uint8_t flag, const ByteBuf& data) {
    ByteBuf r{flag, uint8_t(data.size() >> 8), uint8_t(data.size() & 0xFF)};
    uint8_t sum = 0;
    for (uint8_t b : data) sum = uint8_t(sum + b);
    r.insert(r.end(), data.begin(), data.end());
    r.push_back(sum);
    return r;
}

ByteBuf Join(const std::vector<ByteBuf>& recs) {
    ByteBuf out;
    for (size_t i = 0; i < recs.size(); ++i) {
        if (i) out.insert(out.end(), {',', '#', '0'});
        out.insert(out.end(), recs[i].begin(), recs[i].end());
    }
    return out;
}

class DsUpgShared : public DsTest {};

TEST_F(DsUpgShared, ShiftKeepsInvalidAndSaturates) {
    struct Case {
        int32_t value, d, want;
    } cases[] = {
        {0, -8156388, -8156388},
        {1000, -8054158, 1000 - 8054158},
        {0x7FFFFFFF, -8156388, 0x7FFFFFFF},          // invalid stays
        {0x7FFFFFF0, 100, 0x7FFFFFFE},               // never becomes the invalid value
        {INT_MIN + 5, -8156388, INT_MIN},
        {-5, 0, -5},
    };
    for (const Case& c : cases) EXPECT_EQ(DsUpgShift(c.value, c.d), c.want) << c.value << " " << c.d;
}

TEST_F(DsUpgShared, FieldsPastTheNodeEndReadZero) {
    // node 21: unit 25, scale 1, then a double cut after four bytes
    const ByteBuf nodes = {0x95, 0x00, 0x06, 25, 1, 0x40, 0x24, 0x00, 0x00, 0x7E};
    const ByteBuf n21 = DsUpgNodeGet(nodes, 21);
    ASSERT_EQ(n21.size(), 6u);
    EXPECT_EQ(DsUpgByte(n21, 0), 25);
    EXPECT_EQ(DsUpgByte(n21, 6), 0);
    EXPECT_EQ(DsUpgDbl(n21, 2), 0.0);
    EXPECT_EQ(DsUpgLng(n21, 2), 0x40240000);
    EXPECT_EQ(DsUpgLng(n21, 3), 0);
    EXPECT_EQ(DsUpgInt(n21, -1), 0);
    EXPECT_TRUE(DsUpgNodeGet(nodes, 22).empty());
    // A field written past the end grows the node with zero bytes.
    EXPECT_EQ(DsUpgFieldPut({7}, 2, {1, 2}), (ByteBuf{7, 0, 1, 2}));
}

TEST_F(DsUpgShared, RewriteRecomputesLengthAndChecksum) {
    DsUpgBlock b;
    ASSERT_TRUE(DsUpgBlockOpen(Rec(0x8C, {1, 2, 3, 4}), b));
    EXPECT_EQ(DsUpgBlockLen(b), 4);
    DsUpgBlockPut(b, 0, {9});
    DsUpgBlockPut(b, 3, {0xA0, 0xB0});   // the byte past the data is dropped
    DsUpgBlockInsert(b, 1, {5});
    DsUpgBlockInsert(b, 400, {6, 7});    // past the data: in front of the checksum
    DsUpgBlockAppend(b, {8});
    b.flag |= 0x40;
    ByteBuf rec;
    ASSERT_TRUE(DsUpgBlockClose(b, "Assert: x", rec));
    EXPECT_EQ(rec, Rec(0xCC, {9, 5, 2, 3, 0xA0, 6, 7, 8}));
    EXPECT_TRUE(TakeMessages().empty());

    // A shift whose int32 runs past the data changes nothing.
    ASSERT_TRUE(DsUpgBlockOpen(Rec(0x8C, {0, 0, 0, 1, 2}), b));
    DsUpgBlockShift(b, 2, 100);
    DsUpgBlockShift(b, 1, 256);
    ByteBuf rec2;
    ASSERT_TRUE(DsUpgBlockClose(b, "Assert: x", rec2));
    EXPECT_EQ(rec2, Rec(0x8C, {0, 0, 0, 2, 2}));

    EXPECT_FALSE(DsUpgBlockOpen({0x8C, 0x00, 0x00}, b));
}

TEST_F(DsUpgShared, BlockPastSixtyFiveThousandBytesStaysUnchanged) {
    ByteBuf misc = Rec(0xCC, ByteBuf(65530, 1));
    const ByteBuf before = misc;
    DsUpgFirstBlock(misc, "Assert: x", [](DsUpgBlock& b) {
        DsUpgBlockAppend(b, ByteBuf(6, 0));
        return true;
    });
    EXPECT_EQ(misc, before);
    // Up to 65,535 data bytes is still a block.
    DsUpgFirstBlock(misc, "Assert: x", [](DsUpgBlock& b) {
        DsUpgBlockAppend(b, ByteBuf(5, 0));
        return true;
    });
    ASSERT_EQ(misc.size(), 65539u);
    EXPECT_EQ(misc[1], 0xFF);
    EXPECT_EQ(misc[2], 0xFF);
}

TEST_F(DsUpgShared, FirstBlockRewrittenAndTheOthersKept) {
    const ByteBuf second = Rec(0xCB, {5, 5});
    ByteBuf misc = Join({Rec(0xCC, {2, 0}), second});
    DsUpgFirstBlock(misc, "Assert: x", [](DsUpgBlock& b) {
        DsUpgBlockPut(b, 0, {3});
        DsUpgBlockAppend(b, {1, 1});
        return true;
    });
    EXPECT_EQ(misc, Join({Rec(0xCC, {3, 0, 1, 1}), second}));

    // A first record whose length runs past the buffer is left alone.
    ByteBuf cut = Rec(0xCC, {2, 0, 0, 0});
    cut.resize(5);
    const ByteBuf before = cut;
    DsUpgFirstBlock(cut, "Assert: x", [](DsUpgBlock&) { return true; });
    EXPECT_EQ(cut, before);
}

TEST_F(DsUpgShared, WalkReplacesInPlaceAndStepsOverInsertedBytes) {
    const ByteBuf a = Rec(0xCB, {1}), c = Rec(0xCD, {3, 3});
    ByteBuf misc = Join({a, Rec(0xCC, {2}), c});
    const ByteBuf extra = Rec(0xD0, {7});
    std::vector<int> kinds;
    DsUpgMiscWalk(misc, "Assert: x", [&](DsUpgBlock& b, ByteBuf& behind) {
        kinds.push_back(b.flag & 0x3F);
        if ((b.flag & 0x3F) == 11) {
            behind = {',', '#', '0'};
            behind.insert(behind.end(), extra.begin(), extra.end());
            return false;
        }
        if ((b.flag & 0x3F) != 12) return false;
        DsUpgBlockAppend(b, ByteBuf(4, 9));
        return true;
    });
    EXPECT_EQ(kinds, (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(misc, Join({a, extra, Rec(0xCC, {2, 9, 9, 9, 9}), c}));
}

TEST_F(DsUpgShared, WalkEndsAtALengthRunningPastTheBuffer) {
    const ByteBuf a = Rec(0xCC, {1});
    ByteBuf broken = Rec(0xCC, {4, 4, 4});
    broken[2] = 40;
    ByteBuf misc = Join({a, broken});
    const ByteBuf tail(misc.begin() + 5, misc.end());
    int seen = 0;
    DsUpgMiscWalk(misc, "Assert: x", [&](DsUpgBlock& b, ByteBuf&) {
        ++seen;
        DsUpgBlockAppend(b, {0});
        return true;
    });
    EXPECT_EQ(seen, 1);
    ByteBuf want = Rec(0xCC, {1, 0});
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(misc, want);

    // Bytes after a block that are no ",#0" end the walk too.
    ByteBuf odd = Rec(0xCC, {1});
    odd.push_back('x');
    odd.insert(odd.end(), a.begin(), a.end());
    seen = 0;
    DsUpgMiscWalk(odd, "Assert: x", [&](DsUpgBlock&, ByteBuf&) { return ++seen, false; });
    EXPECT_EQ(seen, 1);
}

TEST_F(DsUpgShared, BlocksBeyondThirtyTwoKilobytesAreReached) {
    // Two 20,000-byte blocks: the third starts past offset 40,000.
    const ByteBuf big = Rec(0xCD, ByteBuf(20000, 1));
    ByteBuf misc = Join({big, big, Rec(0xCC, {2})});
    DsUpgMiscWalk(misc, "Assert: x", [](DsUpgBlock& b, ByteBuf&) {
        if ((b.flag & 0x3F) != 12) return false;
        DsUpgBlockPut(b, 0, {3});
        return true;
    });
    EXPECT_EQ(misc, Join({big, big, Rec(0xCC, {3})}));
}

TEST_F(DsUpgShared, NewBlockCarriesItsChecksum) {
    EXPECT_EQ(DsUpgBlockNew(0xD0, {1, 0xFF, 3}, "Assert: x"), Rec(0xD0, {1, 0xFF, 3}));
    EXPECT_TRUE(TakeMessages().empty());
}

// Inside an upgrade the node functions find nodes by an index instead of a
// walk. On every kind of list, whole or damaged, a series of reads and puts
// must give the bytes the walking functions give.
TEST_F(DsUpgShared, IndexedNodesGiveTheBytesOfTheWalk) {
    struct Case {
        const char* what;
        ByteBuf list;
    } cases[] = {
        {"empty", {}},
        {"#0 alone", {'#', '0'}},
        {"two nodes, the second last", {0x0A, 0x00, 0x01, 0x05, 0x05, 0x95, 0x00, 0x02, 0x01, 0x02, 0x03}},
        {"behind #0", {'#', '0', 0x0A, 0x00, 0x01, 0x05, 0x05, 0x95, 0x00, 0x02, 0x01, 0x02, 0x03}},
        {"no last mark", {0x0A, 0x00, 0x01, 0x05, 0x05, 0x15, 0x00, 0x02, 0x01, 0x02, 0x03}},
        {"bytes behind the last node", {0x8A, 0x00, 0x01, 0x05, 0x05, 0x15, 0x00, 0x00, 0x00, 0x7F}},
        {"an id twice", {0x15, 0x00, 0x01, 0x07, 0x07, 0x15, 0x00, 0x01, 0x09, 0x09, 0x8A, 0x00, 0x00, 0x00}},
        {"a record running past the end", {0x0A, 0x00, 0x01, 0x05, 0x05, 0x15, 0x00, 0x09, 0x01}},
        {"a cut header", {0x0A, 0x00, 0x01, 0x05, 0x05, 0x15, 0x00}},
        {"node 35 first", {0x23, 0x00, 0x01, 0x05, 0x05, 0x8A, 0x00, 0x00, 0x00}},
    };
    // Reads and puts: replace at the same size, grow, shrink to nothing,
    // append new nodes, a node whose id and length begin like "#0", a value
    // too long for a node and an id out of range.
    struct Op {
        int32_t id;
        ByteBuf value;
    };
    const ByteBuf hashZero(0x3030, 0x11);
    const Op ops[] = {
        {35, hashZero}, {21, {0xAA, 0xBB}}, {10, {1, 2, 3, 4}}, {21, {}}, {50, {9}}, {10, {6}},
        {35, hashZero}, {51, ByteBuf(70000, 1)}, {200, {1}}, {21, {4, 4, 4}}, {52, {}},
    };
    for (const Case& c : cases) {
        ByteBuf walked = c.list, indexed = c.list;
        DsUpgNodeScope scope(indexed);
        for (const Op& op : ops) {
            InstrNodeSet(walked, op.id, op.value);
            DsUpgNodePut(indexed, op.id, op.value);
            ASSERT_EQ(indexed, walked) << c.what << ", node " << op.id;
            for (int32_t id : {10, 21, 35, 50, 51, 52, 99}) {
                EXPECT_EQ(DsUpgNodeGet(indexed, id), InstrNodeGet(walked, id)) << c.what << ", node " << id;
                EXPECT_EQ(DsUpgNodeByte(indexed, id, 0), GnlBufGetByte(InstrNodeGet(walked, id), 0)) << c.what;
            }
        }
    }
}

TEST_F(DsUpgShared, IndexFollowsAListChangedBehindItsBack) {
    ByteBuf nodes = {0x0A, 0x00, 0x01, 0x05, 0x05, 0x95, 0x00, 0x01, 0x07, 0x07};
    DsUpgNodeScope scope(nodes);
    EXPECT_EQ(DsUpgNodeByte(nodes, 21, 0), 7);
    // A new list of another length in the same variable.
    nodes = {0x95, 0x00, 0x02, 0x08, 0x09, 0x11};
    EXPECT_EQ(DsUpgNodeGet(nodes, 21), (ByteBuf{8, 9}));
    EXPECT_TRUE(DsUpgNodeGet(nodes, 10).empty());
}

TEST_F(DsUpgShared, RunOfShiftsMatchesOneByOne) {
    const int32_t values[] = {0, 1000, -5, 0x7FFFFFFF, 0x7FFFFFF0, 0x7FFFFFFE, INT_MIN, INT_MIN + 5, -8156388};
    const int32_t shifts[] = {-8156388, -8054158, 0, 100, 0x7FFFFFFF, INT_MIN, -1};
    ByteBuf data{0};  // a record-version byte in front of the samples
    for (int32_t v : values) data.insert(data.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
    for (int32_t d : shifts) {
        DsUpgBlock b;
        ASSERT_TRUE(DsUpgBlockOpen(Rec(0x8A, data), b));
        // One value more than the data hold: it is left alone.
        DsUpgBlockShiftRun(b, 1, int32_t(std::size(values)) + 1, d);
        for (size_t i = 0; i < std::size(values); ++i)
            EXPECT_EQ(DsUpgBlockLng(b, int32_t(1 + 4 * i)), DsUpgShift(values[i], d)) << values[i] << " " << d;
        EXPECT_EQ(DsUpgBlockLen(b), int32_t(data.size()));
    }
}

}  // namespace
