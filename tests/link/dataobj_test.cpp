// Node lists and blocks as held in memory and stored in dataset files.
#include <gtest/gtest.h>

#include "link/dataobj.h"

namespace {

// "#0", node 10 (L 2: 01 02, sum 03), node 11 marked last (L 0, sum 0).
const ByteBuf kList = {'#', '0', 0x0A, 0x00, 0x02, 0x01, 0x02, 0x03, 0x8B, 0x00, 0x00, 0x00};

}  // namespace

TEST(InstrNodeTest, FindGetAcrossTheList) {
    struct Case {
        int id;
        int32_t offset;
        int32_t length;
    } cases[] = {{10, 2, 2}, {11, 8, 0}, {12, -1, 0}, {-1, -1, 0}, {200, -1, 0}};
    for (const auto& c : cases) {
        int32_t len = 77;
        EXPECT_EQ(InstrNodeFind(kList, c.id, len), c.offset) << c.id;
        EXPECT_EQ(len, c.length) << c.id;
    }
    EXPECT_EQ(InstrNodeGet(kList, 10), (ByteBuf{1, 2}));
    EXPECT_TRUE(InstrNodeGet(kList, 11).empty());
    // Without the "#0" prefix the same nodes are found two bytes earlier.
    ByteBuf bare(kList.begin() + 2, kList.end());
    int32_t len = 0;
    EXPECT_EQ(InstrNodeFind(bare, 11, len), 6);
}

TEST(InstrNodeTest, AppendMovesTheLastMark) {
    bool ok = false;
    ByteBuf out = InstrNodeAppend(kList, 12, {0xFF}, &ok);
    ASSERT_TRUE(ok);
    ByteBuf want = kList;
    want[8] = 0x0B;  // node 11 no longer last
    for (uint8_t b : {0x8C, 0x00, 0x01, 0xFF, 0xFF}) want.push_back(b);
    EXPECT_EQ(out, want);
    // Bytes behind the node marked last are not kept.
    ByteBuf trailing = kList;
    trailing.push_back(0x55);
    EXPECT_EQ(InstrNodeAppend(trailing, 12, {0xFF}), want);
}

TEST(InstrNodeTest, AppendStartsAnEmptyListAndRefusesABrokenOne) {
    bool ok = false;
    EXPECT_EQ(InstrNodeAppend({}, 5, {7}, &ok), (ByteBuf{0x85, 0, 1, 7, 7}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(InstrNodeAppend({'#', '0'}, 5, {7}), (ByteBuf{'#', '0', 0x85, 0, 1, 7, 7}));
    // A list whose records end cleanly without a last mark grows behind them.
    ByteBuf unmarked = {0x0A, 0x00, 0x01, 0x09, 0x09};
    EXPECT_EQ(InstrNodeAppend(unmarked, 5, {7}, &ok), (ByteBuf{0x0A, 0, 1, 9, 9, 0x85, 0, 1, 7, 7}));
    EXPECT_TRUE(ok);
    // A record whose length runs past the end: unchanged, refused.
    const ByteBuf broken[] = {
        {0x0A, 0xFF, 0xFF, 0x01},          // length far beyond the end
        {0x0A, 0x00, 0x02, 0x01, 0x02},    // checksum byte missing
        {0x0A, 0x00},                      // header cut
    };
    for (const auto& b : broken) {
        ok = true;
        EXPECT_EQ(InstrNodeAppend(b, 5, {7}, &ok), b);
        EXPECT_FALSE(ok);
        int32_t len = 0;
        EXPECT_EQ(InstrNodeFind(b, 10, len), -1);
        EXPECT_TRUE(InstrNodeGet(b, 10).empty());
    }
}

TEST(InstrNodeTest, PutRewritesLengthAndChecksumKeepingTheRest) {
    bool ok = false;
    ByteBuf out = InstrNodePut(kList, 10, {1, 2, 3}, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(out, (ByteBuf{'#', '0', 0x0A, 0x00, 0x03, 1, 2, 3, 6, 0x8B, 0x00, 0x00, 0x00}));
    // The last node keeps its mark when replaced.
    out = InstrNodePut(kList, 11, {4});
    EXPECT_EQ(ByteBuf(out.begin() + 8, out.end()), (ByteBuf{0x8B, 0x00, 0x01, 4, 4}));
    // An absent node is appended.
    EXPECT_EQ(InstrNodePut(kList, 12, {0xFF}), InstrNodeAppend(kList, 12, {0xFF}));
    // A value too long for the 16-bit length is refused.
    EXPECT_EQ(InstrNodePut(kList, 10, ByteBuf(70000, 1), &ok), kList);
    EXPECT_FALSE(ok);
}

TEST(InstrNodeTest, SumsOfLongBuffers) {
    // n bytes of 0xFF sum to -n mod 256; one byte 0x01 more adds 1 wherever
    // it sits. Lengths around every stride the sum may take.
    for (size_t n : {0u, 1u, 7u, 8u, 9u, 1023u, 1024u, 1025u, 2048u, 8331u, 65535u}) {
        SCOPED_TRACE(n);
        ByteBuf b(n, 0xFF);
        EXPECT_EQ(InstrDataSum(b), uint8_t(256 - n % 256));
        for (size_t at : {size_t(0), n / 2, n}) {
            ByteBuf c = b;
            c.insert(c.begin() + long(at), uint8_t(1));
            EXPECT_EQ(InstrDataSum(c), uint8_t(257 - n % 256));
        }
        b.push_back(uint8_t(256 - n % 256));
        EXPECT_TRUE(InstrChecksumOk(b));
    }
}

TEST(InstrNodeTest, ChecksumsAndSplit) {
    EXPECT_EQ(InstrChecksum({1, 2, 0xFF, 0x99}), 2);  // 258 mod 256
    EXPECT_TRUE(InstrChecksumOk({1, 2, 3}));
    EXPECT_FALSE(InstrChecksumOk({1, 2, 4}));
    EXPECT_FALSE(InstrChecksumOk({}));
    std::vector<InstrNode> nodes;
    ASSERT_TRUE(InstrNodeSplit(kList, nodes));
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].id, 11);
    EXPECT_TRUE(nodes[1].last);
    ByteBuf bad = kList;
    bad[7] = 0x04;
    EXPECT_FALSE(InstrNodeSplit(bad, nodes));
}

TEST(InstrBlockTest, ParseAndMake) {
    ByteBuf b = InstrBlockMake(0x85, {9, 8}, true);
    EXPECT_EQ(b, (ByteBuf{0x85, 0, 2, 9, 8, 17}));
    InstrBlock blk;
    ASSERT_TRUE(InstrBlockParse(b, true, blk));
    EXPECT_TRUE(InstrBlockIsLast(blk.flag));
    EXPECT_EQ(InstrBlockKind(blk.flag), 5);
    EXPECT_EQ(blk.data, (ByteBuf{9, 8}));
    b.back() = 0;
    EXPECT_FALSE(InstrBlockParse(b, true, blk));
    EXPECT_FALSE(InstrBlockParse({0x85, 0, 9, 1}, false, blk));
}
