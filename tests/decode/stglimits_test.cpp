/*
 * Checks how StgDecodeLimitLines turns node 50 into an upper and a lower limit line. PutBlock
 * writes one block at a given position, and the tests chain two of them, upper first. The on/off
 * flags in the settings record decide what is taken over, and broken blocks must give false with
 * no points.
 */
#include "files/stglimits.h"

#include <gtest/gtest.h>

#include <cstring>

#include "decode/stg_fixture.h"

namespace {

// A line block: name, description, date digits, units and f32 points.
void PutBlock(StgData& d, int32_t p, const char* name, const char* date, int16_t count, float x0 = 0) {
    // Size after each text pads it to the fixed field width, since Txt writes no terminator.
    // Points start at 67 and take 8 bytes each, so with 3 points the next block begins at 67 + 24
    // = 91.
    d.Txt(p, name).Size(p + 16).Txt(p + 16, "a description").Size(p + 48).Txt(p + 48, date);
    d.U8(p + 62, 10).U8(p + 63, 1).U8(p + 64, 25).I16(p + 65, count);
    for (int16_t i = 0; i < count; ++i) {
        float xy[2] = {x0 + i * 1000.0f, -10.0f - i};
        for (int k = 0; k < 2; ++k) {
            uint32_t bits;
            std::memcpy(&bits, &xy[k], 4);
            d.I32(p + 67 + 8 * i + 4 * k, static_cast<int32_t>(bits));
        }
    }
    d.Size(p + 67 + 8 * count);
}

WvSettingsRec Flags(uint8_t upper, uint8_t lower) {
    WvSettingsRec r = StgFresh();
    r.UpperLimitOn = upper;
    r.LowerLimitOn = lower;
    return r;
}

TEST(StgDecodeLimitLines, BothBlocksUpperFirst) {
    StgNodes n;
    PutBlock(n[50], 0, "UP", "20031231235958", 3, 1e6f);
    PutBlock(n[50], 67 + 24, "LOW", "2004010100000x", 0);
    InstrFileRec lower, upper;
    ASSERT_TRUE(StgDecodeLimitLines(Flags(1, 1), n.List(), lower, upper));
    EXPECT_EQ(upper.Name, "UP");
    EXPECT_EQ(upper.Description, "a description");
    EXPECT_EQ(upper.Count, 3);
    EXPECT_EQ(upper.X[2], 1e6 + 2000);
    EXPECT_EQ(upper.Y[1], -11);
    EXPECT_EQ(upper.XUnit, 10);
    EXPECT_EQ(upper.XScaling, 1);
    EXPECT_EQ(upper.YUnit, 25);
    EXPECT_EQ(upper.Year, 2003);
    EXPECT_EQ(upper.Month, 12);
    EXPECT_EQ(upper.Day, 31);
    EXPECT_EQ(upper.Hour, 23);
    EXPECT_EQ(upper.Minute, 59);
    EXPECT_EQ(upper.Second, 58);
    EXPECT_EQ(lower.Name, "LOW");
    EXPECT_EQ(lower.Count, 0);
    EXPECT_EQ(lower.Second, 0);  // "0x" is no number
}

TEST(StgDecodeLimitLines, FlagsDecideWhatIsRead) {
    StgNodes n;
    PutBlock(n[50], 0, "UP", "20030101000000", 0);  // the lower block starts at 67
    PutBlock(n[50], 67, "LOW", "20030101000000", 2);
    InstrFileRec lower, upper;
    ASSERT_TRUE(StgDecodeLimitLines(Flags(1, 0), n.List(), lower, upper));
    // With the lower flag off the block's name is still read, but its two points are not.
    EXPECT_EQ(lower.Name, "LOW");
    EXPECT_EQ(lower.Count, 0);
    // Cleared so that the empty name below shows the call left the record alone.
    lower = InstrFileRec{};
    EXPECT_FALSE(StgDecodeLimitLines(Flags(0, 0), n.List(), lower, upper));
    EXPECT_EQ(lower.Name, "");
    EXPECT_FALSE(StgDecodeLimitLines(Flags(1, 1), StgNodes{}.List(), lower, upper));
}

TEST(StgDecodeLimitLines, BrokenBlocks) {
    InstrFileRec lower, upper;
    StgNodes n;
    PutBlock(n[50], 0, "UP", "20030101000000", 2);
    // Two points need 67 + 16 = 83 bytes; the node has 82.
    n[50].Size(67 + 15);  // the points run past the node
    EXPECT_FALSE(StgDecodeLimitLines(Flags(1, 1), n.List(), lower, upper));
    EXPECT_EQ(upper.Count, 0);
    StgNodes m;
    PutBlock(m[50], 0, "UP", "20030101000000", 0);
    // The node is long enough for 301 points and another block header, so the count itself is
    // refused, not the length.
    m[50].I16(65, 301).Size(67 + 8 * 301 + 67);
    EXPECT_FALSE(StgDecodeLimitLines(Flags(1, 1), m.List(), lower, upper));
    EXPECT_EQ(upper.Count, 0);
    EXPECT_EQ(lower.Count, 0);
}

}  // namespace
