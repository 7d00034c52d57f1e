/*
 * Pins down the byte buffer functions: numbers are stored with the most significant byte first,
 * and positions count from 0. The readers come in two kinds. Those for words, bytes and flags
 * quietly accept a position outside the buffer, while the fixed-width number readers return zero
 * and raise a flag that GnlBufClearShortRead resets. The editing functions return a new buffer and
 * pull positions that lie outside into range.
 */
#include "frame/bytebuf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The uint8_t element type makes a constant above 255 a compile error instead of a silently cut
// byte.
ByteBuf B(std::initializer_list<uint8_t> bytes) { return ByteBuf(bytes); }

TEST(ByteBuf, WritersGiveBigEndianBytes) {
    EXPECT_EQ(GnlBufFromInt(-2), B({0xFF, 0xFE}));
    EXPECT_EQ(GnlBufFromInt(0x1234), B({0x12, 0x34}));
    EXPECT_EQ(GnlBufFromLng(1), B({0, 0, 0, 1}));
    // The smallest value is written as a subtraction because 2147483648 does not fit an int
    // literal.
    EXPECT_EQ(GnlBufFromLng(-2147483647 - 1), B({0x80, 0, 0, 0}));
    EXPECT_EQ(GnlBufFromSng(1.0f), B({0x3F, 0x80, 0, 0}));
    EXPECT_EQ(GnlBufFromDbl(100.0), B({0x40, 0x59, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GnlBufFromByte(0xAB), B({0xAB}));
    // True comes in as -1 but is stored as a single byte 1.
    EXPECT_EQ(GnlBufFromBool(-1), B({1}));
    EXPECT_EQ(GnlBufFromBool(0), B({0}));
}

// The same position is read with both widths, so a case needs four bytes from there on.
struct ReadCase {
    ByteBuf bytes;
    int32_t at;
    int16_t asInt;
    int32_t asLng;
};

TEST(ByteBuf, ReadersTakeTheFirstByteAsMostSignificant) {
    const ReadCase cases[] = {
        {B({0xFF, 0xFE, 0xFF, 0xFF}), 0, -2, -65537},
        {B({0, 0x3F, 0x80, 0, 0}), 1, 0x3F80, 0x3F800000},
        {B({0x80, 0, 0, 0}), 0, -32768, -2147483647 - 1},
        {B({9, 0x7F, 0xFF, 0xFF, 0xFF}), 1, 32767, 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GnlBufGetInt(c.bytes, c.at), c.asInt);
        EXPECT_EQ(GnlBufGetLng(c.bytes, c.at), c.asLng);
    }
    EXPECT_EQ(GnlBufGetSng(B({0, 0x3F, 0x80, 0, 0}), 1), 1.0);
    EXPECT_EQ(GnlBufGetSng(B({0xC2, 0xC8, 0, 0}), 0), -100.0);
    EXPECT_EQ(GnlBufGetDbl(B({0x40, 0x59, 0, 0, 0, 0, 0, 0}), 0), 100.0);
    // Exact comparison is intended, as a round trip must keep every bit. NaN could not be in this
    // list, since it does not equal itself.
    for (double v : {0.0, -1.5, 1e33, -1e-300, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(GnlBufGetDbl(GnlBufFromDbl(v), 0), v);
    for (int32_t v : {0, 1, -1, 0x12345678})
        EXPECT_EQ(GnlBufGetLng(GnlBufFromLng(v), 0), v);
    // The reader returns a double, so the expected value is the widened float, which differs from
    // the double -0.1.
    EXPECT_EQ(GnlBufGetSng(GnlBufFromSng(-0.1f), 0), static_cast<double>(-0.1f));
}

TEST(ByteBuf, TolerantReadersAtTheEdges) {
    const ByteBuf b = B({0x12, 0x34, 0x56});
    EXPECT_EQ(GnlBufGetWord(b, 0), 0x1234);
    // A word is unsigned, so these bytes give 65534 where GnlBufGetInt gives -2.
    EXPECT_EQ(GnlBufGetWord(B({0xFF, 0xFE}), 0), 65534);
    // With one byte left, that byte is the whole value: 0x56, not 0x5600.
    EXPECT_EQ(GnlBufGetWord(b, 2), 0x56);
    EXPECT_EQ(GnlBufGetWord(b, 3), 0);
    EXPECT_EQ(GnlBufGetWord(b, -1), 0);
    EXPECT_EQ(GnlBufGetByte(b, 2), 0x56);
    EXPECT_EQ(GnlBufGetByte(b, 3), 0);
    EXPECT_EQ(GnlBufGetByte(b, -1), 0);
    EXPECT_TRUE(GnlBufIsByte(b, 1, 0x34));
    // The byte reader gives 0 here, but the comparison with 0 still fails because there is no such
    // byte.
    EXPECT_FALSE(GnlBufIsByte(b, 3, 0));
    EXPECT_FALSE(GnlBufIsByte(b, -1, 0x12));
    EXPECT_TRUE(GnlBufGetBool(b, 0));
    EXPECT_FALSE(GnlBufGetBool(B({0}), 0));
    EXPECT_FALSE(GnlBufGetBool(b, 9));
}

TEST(ByteBuf, FixedWidthReadPastTheEndGivesZeroAndRaisesTheFlag) {
    const ByteBuf b = B({0x12, 0x34, 0x56});
    GnlBufClearShortRead();
    EXPECT_EQ(GnlBufGetInt(b, 1), 0x3456);
    EXPECT_FALSE(GnlBufShortRead());
    struct {
        int32_t at;
        int width;
    } const bad[] = {{2, 2}, {0, 4}, {-1, 2}, {0, 8}, {3, 4}, {2147483646, 2}};
    // The width selects the reader: 2, 4 or 8 bytes. The last position plus 2 exceeds the int32
    // range, so a bounds check that adds the two in 32 bits would overflow.
    for (const auto& c : bad) {
        GnlBufClearShortRead();
        double v = c.width == 2 ? GnlBufGetInt(b, c.at) : c.width == 4 ? GnlBufGetLng(b, c.at) : GnlBufGetDbl(b, c.at);
        EXPECT_EQ(v, 0) << c.at;
        EXPECT_TRUE(GnlBufShortRead()) << c.at;
    }
    GnlBufClearShortRead();
    EXPECT_EQ(GnlBufGetSng(ByteBuf{}, 0), 0);
    EXPECT_TRUE(GnlBufShortRead());
    GnlBufClearShortRead();
}

TEST(ByteBuf, SliceJoinInsertOverwrite) {
    const ByteBuf b4 = B({0, 1, 2, 3});
    const ByteBuf ab = B({0xAA, 0xBB});
    EXPECT_EQ(GnlBufOverwrite(b4, ab, 1), B({0, 0xAA, 0xBB, 3}));
    // Overwriting past the end lengthens the buffer, here from four bytes to five. A start beyond
    // the end is moved to the end, so no gap appears.
    EXPECT_EQ(GnlBufOverwrite(b4, ab, 3), B({0, 1, 2, 0xAA, 0xBB}));
    EXPECT_EQ(GnlBufOverwrite(b4, ab, 0), B({0xAA, 0xBB, 2, 3}));
    EXPECT_EQ(GnlBufOverwrite(b4, ab, -3), B({0xAA, 0xBB, 2, 3}));
    EXPECT_EQ(GnlBufOverwrite(B({0}), ab, 3), B({0, 0xAA, 0xBB}));
    EXPECT_EQ(GnlBufInsert(B({0, 1}), B({0xAA}), 1), B({0, 0xAA, 1}));
    EXPECT_EQ(GnlBufInsert(B({0, 1}), B({0xAA}), 0), B({0xAA, 0, 1}));
    EXPECT_EQ(GnlBufInsert(B({0, 1}), B({0xAA}), -5), B({0xAA, 0, 1}));
    EXPECT_EQ(GnlBufInsert(B({0, 1}), B({0xAA}), 9), B({0, 1, 0xAA}));
    // A length of 0 means up to the end, not an empty slice.
    EXPECT_EQ(GnlBufMid(b4, 2, 0), B({2, 3}));
    EXPECT_EQ(GnlBufMid(b4, 1, 2), B({1, 2}));
    EXPECT_EQ(GnlBufMid(b4, 1, 99), B({1, 2, 3}));
    EXPECT_EQ(GnlBufMid(b4, -2, 1), B({0}));
    EXPECT_EQ(GnlBufMid(b4, 5, 1), ByteBuf{});
    EXPECT_EQ(GnlBufMid(b4, 4, 1), ByteBuf{});
    EXPECT_EQ(GnlBufCat(ab, b4), B({0xAA, 0xBB, 0, 1, 2, 3}));
    EXPECT_EQ(b4, B({0, 1, 2, 3})) << "inputs stay unchanged";
}

TEST(ByteBuf, TextAndDigits) {
    ByteBuf empty;
    GnlBufAlloc(empty, 0);
    EXPECT_EQ(GnlBufLen(empty), 0);
    EXPECT_EQ(GnlBufToStr(empty), "");
    ByteBuf z;
    GnlBufAlloc(z, 3);
    EXPECT_EQ(z, B({0, 0, 0}));
    GnlBufAlloc(z, -1);
    EXPECT_EQ(GnlBufLen(z), 0);
    std::string all;
    // The 256 values include zero, so a conversion that stopped at a terminator would fail here.
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(GnlBufToStr(GnlBufFromStr(all)), all);
    // Reading stops at the first character that is no digit, and a number too large for int32 is
    // capped at its maximum.
    EXPECT_EQ(GnlBufGetDigits(GnlBufFromStr("012,3")), 12);
    EXPECT_EQ(GnlBufGetDigits(GnlBufFromStr("x12")), 0);
    EXPECT_EQ(GnlBufGetDigits(ByteBuf{}), 0);
    EXPECT_EQ(GnlBufGetDigits(GnlBufFromStr("99999999999")), 2147483647);
    uint8_t flag = 0;
    GnlByteNot(flag);
    EXPECT_EQ(flag, 1);
    flag = 7;
    // This is a logical not: 7 becomes 0, where a bitwise one would give 248.
    GnlByteNot(flag);
    EXPECT_EQ(flag, 0);
}

}  // namespace
