/*
 * Checks the handle-based memory blocks of orvgen: how GenElemsAlloc rounds a request up to a
 * power of two, what it refuses, and how free, lock, get, set and copy treat good and bad handles.
 * A test starts from a handle of 0, lets GenElemsAlloc fill it in, works on the block through the
 * address of that handle, and ends with GenElemsFree, which sets the handle back to 0.
 * GenVbStrToGlobal takes the handle by value and reports failure as 1, where GenElemsAlloc and
 * GenElemsCopy report -1. Its strict bounds make it the probe for the exact block size.
 */
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include "orvgen.h"

namespace {

// One request and the block size it must give. 301 elements of 4 bytes need 1204 bytes and get
// 2048; 512 x 4 is 2048 already and stays there; 513 x 4 is 2052 and moves up to 4096. A count of
// 0 or below still gives a block, as if one element had been asked for, while a negative size is
// refused.
struct AllocCase {
    int32_t count;
    int16_t size;
    int64_t bytes;  // 0: refused
};

class ElemsAllocSize : public ::testing::TestWithParam<AllocCase> {};

TEST_P(ElemsAllocSize, BlockIsPowerOfTwoOrRefused) {
    const AllocCase& c = GetParam();
    GenElems h = 0;
    int16_t r = GenElemsAlloc(&h, c.count, c.size, 0);
    if (c.bytes == 0) {
        EXPECT_EQ(r, -1);
        // A refusal must leave the handle at 0, so a caller who tests only the handle sees the
        // failure too.
        EXPECT_EQ(h, 0);
        return;
    }
    ASSERT_EQ(r, 0);
    ASSERT_NE(h, 0);
    // The block takes exactly the bytes: its last byte is reachable, one beyond is not.
    uint8_t b = 7;
    EXPECT_EQ(GenVbStrToGlobal(h, int32_t(c.bytes - 1), &b, 1), 0);
    EXPECT_EQ(GenVbStrToGlobal(h, int32_t(c.bytes), &b, 1), 1);
    GenElemsFree(&h);
    EXPECT_EQ(h, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElemsAllocSize,
    ::testing::Values(AllocCase{0, 4, 4}, AllocCase{-5, 4, 4}, AllocCase{1, 1, 1},
                      AllocCase{301, 4, 2048}, AllocCase{512, 4, 2048}, AllocCase{513, 4, 4096},
                      AllocCase{12288, 1, 16384}, AllocCase{32000, 1, 32768},
                      AllocCase{3, 8, 32}, AllocCase{1, 0, 1},
                      // at the limit and beyond it
                      AllocCase{(1 << 28) + 1, 4, 0}, AllocCase{INT32_MAX, 1, 0},
                      // count x size wraps in 32 bits to a small positive number
                      AllocCase{0x40000001, 4, 0}, AllocCase{0x20000001, 8, 0},
                      AllocCase{10, -4, 0}));

TEST(ElemsAlloc, LargestBlockIsTwoToThe30) {
    GenElems h = 0;
    // 2^30 is allowed in principle; the host may not have the memory.
    int16_t r = GenElemsAlloc(&h, 1 << 28, 4, 0);
    EXPECT_TRUE(r == 0 || (r == -1 && h == 0));
    // Brings the handle back to 0 whether or not the host had the memory, so the check after the
    // next refusal starts from a known value.
    GenElemsFree(&h);
    // One element more makes 2^30 + 4 bytes, just past the limit, so the refusal does not depend
    // on the host's memory.
    EXPECT_EQ(GenElemsAlloc(&h, (1 << 28) + 1, 4, 0), -1);
    EXPECT_EQ(h, 0);
}

TEST(ElemsAlloc, SameSizeKeepsBlockAndContents) {
    GenElems h = 0;
    ASSERT_EQ(GenElemsAlloc(&h, 301, 4, 0), 0);
    GenElems first = h;
    // Element 300 occupies bytes 1200 to 1203. The next request asks for 300 elements, which
    // excludes it, but 1200 bytes round up to the same 2048, so the block and this value must
    // survive even with keep off.
    GenElemsLongSet(&h, 300, 12345);
    ASSERT_EQ(GenElemsAlloc(&h, 300, 4, 0), 0);
    EXPECT_EQ(h, first);
    EXPECT_EQ(GenElemsLongGet(&h, 300), 12345);
    GenElemsFree(&h);
}

TEST(ElemsAlloc, GrowWithKeepKeepsContentsWithoutKeepMakesANewBlock) {
    // Keep is a flag where nonzero means on: -1 is used here and 1 in the refusal test.
    for (int16_t keep : {int16_t(0), int16_t(-1)}) {
        GenElems h = 0;
        ASSERT_EQ(GenElemsAlloc(&h, 301, 4, 0), 0);
        GenElems first = h;
        for (int i = 0; i < 301; ++i) GenElemsLongSet(&h, i, i * 3);
        ASSERT_EQ(GenElemsAlloc(&h, 513, 4, keep), 0);
        // Longs 512 to 1023 are the upper half of the new 4096-byte block. An index outside a
        // block reads 0 as well, so the zeros alone do not prove the size; the store to 1023 that
        // follows does.
        for (int i = 512; i < 1024; ++i) ASSERT_EQ(GenElemsLongGet(&h, i), 0) << "no stale bytes at " << i;
        GenElemsLongSet(&h, 1023, 9);
        EXPECT_EQ(GenElemsLongGet(&h, 1023), 9) << "block holds 4096 bytes";
        if (keep) {
            EXPECT_EQ(h, first);
            for (int i = 0; i < 301; ++i) ASSERT_EQ(GenElemsLongGet(&h, i), i * 3);
        } else {
            EXPECT_NE(h, first) << "freed and allocated anew";
        }
        GenElemsFree(&h);
    }
}

TEST(ElemsAlloc, RefusedRequestLeavesHandleAndBlock) {
    // The request has to be checked before the old block is given up. With keep off a successful
    // call replaces the block, so freeing first would lose the caller's data on a refusal.
    for (int16_t keep : {int16_t(0), int16_t(1)}) {
        GenElems h = 0;
        ASSERT_EQ(GenElemsAlloc(&h, 16, 4, 0), 0);
        GenElems first = h;
        GenElemsLongSet(&h, 15, 77);
        EXPECT_EQ(GenElemsAlloc(&h, 0x7FFFFFFF, 4, keep), -1);
        // 0x40000001 x 4 is 2^32 + 4, which wraps to 4 in 32 bits and would then look like a tiny
        // valid request.
        EXPECT_EQ(GenElemsAlloc(&h, 0x40000001, 4, keep), -1);
        EXPECT_EQ(GenElemsAlloc(&h, 16, -1, keep), -1);
        EXPECT_EQ(h, first);
        EXPECT_EQ(GenElemsLongGet(&h, 15), 77);
        GenElemsFree(&h);
    }
}

TEST(ElemsAlloc, NullAndUnknownHandles) {
    EXPECT_EQ(GenElemsAlloc(nullptr, 1, 4, 0), -1);
    GenElems stale = 0;
    ASSERT_EQ(GenElemsAlloc(&stale, 1, 4, 0), 0);
    // GenElemsFree zeroes the variable it is given, so the old number has to be saved first to
    // have a stale handle to try.
    GenElems copy = stale;
    GenElemsFree(&stale);
    // A freed handle names nothing: keep refuses, a fresh allocation replaces it.
    GenElems h = copy;
    EXPECT_EQ(GenElemsAlloc(&h, 4, 4, 1), -1);
    EXPECT_EQ(h, copy);
    EXPECT_EQ(GenElemsLock(&h), nullptr);
    ASSERT_EQ(GenElemsAlloc(&h, 4, 4, 0), 0);
    EXPECT_NE(h, copy);
    GenElemsFree(&h);
}

TEST(ElemsFree, ZeroHandleAndDoubleFreeAreHarmless) {
    GenElems h = 0;
    GenElemsFree(&h);
    GenElemsFree(nullptr);
    EXPECT_EQ(h, 0);
    ASSERT_EQ(GenElemsAlloc(&h, 1, 4, 0), 0);
    GenElems copy = h;
    GenElemsFree(&h);
    EXPECT_EQ(h, 0);
    // The copy still holds the number of a block that is gone. Freeing it must do no more than
    // zero the variable.
    GenElemsFree(&copy);
    EXPECT_EQ(copy, 0);
}

TEST(ElemsLock, NestsAndGivesTheBlock) {
    GenElems h = 0;
    EXPECT_EQ(GenElemsLock(&h), nullptr);
    EXPECT_EQ(GenElemsLock(nullptr), nullptr);
    ASSERT_EQ(GenElemsAlloc(&h, 4, 4, 0), 0);
    int32_t* p = static_cast<int32_t*>(GenElemsLock(&h));
    ASSERT_NE(p, nullptr);
    p[2] = -42;
    // get and set work while the caller holds a lock of its own
    EXPECT_EQ(GenElemsLongGet(&h, 2), -42);
    GenElemsLongSet(&h, 3, 8);
    EXPECT_EQ(p[3], 8);
    // A second lock returns the same address and has to be paired with its own unlock, so the
    // first two unlocks below balance the two locks.
    EXPECT_EQ(GenElemsLock(&h), p);
    GenElemsUnlock(&h);
    GenElemsUnlock(&h);
    GenElemsUnlock(&h);  // one unlock too many does no harm
    GenElemsFree(&h);
}

TEST(ElemsGetSet, IndexesOutsideTheBlockReadZeroAndStoreNothing) {
    GenElems h = 0;
    ASSERT_EQ(GenElemsAllocDbl(&h, 4, 0), 0);  // 32 bytes: 4 doubles, 8 longs
    GenElemsDblSet(&h, 3, 2.5);
    EXPECT_EQ(GenElemsDblGet(&h, 3), 2.5);
    GenElemsLongSet(&h, 7, 99);
    EXPECT_EQ(GenElemsLongGet(&h, 7), 99);
    // Index 8 is the first long past the 32 bytes. INT32_MIN x 4 wraps to 0 in 32 bits, which
    // would land on element 0, so the bounds check must not rely on a 32-bit product.
    struct { int32_t index; } outside[] = {{-1}, {8}, {INT32_MAX}, {INT32_MIN}};
    for (auto c : outside) {
        GenElemsLongSet(&h, c.index, 5);
        EXPECT_EQ(GenElemsLongGet(&h, c.index), 0) << c.index;
    }
    for (int32_t i : {-1, 4, INT32_MAX}) {
        GenElemsDblSet(&h, i, 1.0);
        EXPECT_EQ(GenElemsDblGet(&h, i), 0.0) << i;
    }
    GenElems none = 0;
    GenElemsLongSet(&none, 0, 1);
    EXPECT_EQ(GenElemsLongGet(&none, 0), 0);
    EXPECT_EQ(GenElemsDblGet(&none, 0), 0.0);
    EXPECT_EQ(GenElemsLongGet(nullptr, 0), 0);
    GenElemsFree(&h);
}

TEST(ElemsCopy, CopiesAndRefusesWhatDoesNotFit) {
    GenElems a = 0, b = 0, small = 0, none = 0;
    ASSERT_EQ(GenElemsAlloc(&a, 301, 4, 0), 0);
    ASSERT_EQ(GenElemsAlloc(&b, 301, 4, 0), 0);
    ASSERT_EQ(GenElemsAlloc(&small, 16, 4, 0), 0);
    for (int i = 0; i < 301; ++i) GenElemsLongSet(&a, i, 1000 + i);
    EXPECT_EQ(GenElemsCopy(&a, &b, 301, 4), 0);
    for (int i = 0; i < 301; ++i) ASSERT_EQ(GenElemsLongGet(&b, i), 1000 + i);
    EXPECT_EQ(GenElemsCopy(&a, &b, 0, 4), 0);
    // The blocks of a and b hold 2048 bytes and small holds 64. So 17 x 4 = 68 is too much for
    // small, and 513 x 4 = 2052 is too much for a and b. The limits are those of the rounded
    // blocks, not of the counts first asked for.
    struct { GenElems* s; GenElems* d; int32_t count; int16_t size; } refused[] = {
        {&a, &small, 301, 4},       // destination too small
        {&small, &a, 17, 4},        // source too small
        {&a, &b, 513, 4},           // more than either block
        {&a, &b, 1 << 30, 1},       // count limit
        {&a, &b, -1, 4},
        {&a, &b, 4, -4},
        {&none, &b, 1, 4},
        {&a, &none, 1, 4},
        {nullptr, &b, 1, 4},
    };
    for (auto& c : refused) EXPECT_EQ(GenElemsCopy(c.s, c.d, c.count, c.size), -1) << c.count;
    GenElemsFree(&a);
    GenElemsFree(&b);
    GenElemsFree(&small);
}

TEST(VbStrToGlobal, CopiesInsideTheBlockOnly) {
    GenElems h = 0;
    ASSERT_EQ(GenElemsAlloc(&h, 16, 1, 0), 0);
    // Seventeen characters and a terminator, so the 17-byte request below has a readable source
    // and can fail only on the 16-byte block.
    const char text[] = "0123456789ABCDEF!";
    EXPECT_EQ(GenVbStrToGlobal(h, 0, text, 16), 0);  // offset + count = size
    EXPECT_EQ(memcmp(GenElemsLock(&h), text, 16), 0);
    GenElemsUnlock(&h);
    EXPECT_EQ(GenVbStrToGlobal(h, 4, "xy", 2), 0);
    EXPECT_EQ(static_cast<char*>(GenElemsLock(&h))[4], 'x');
    GenElemsUnlock(&h);
    // An offset of 15 with 2 bytes ends at 17, one past the block. INT32_MAX + INT32_MAX wraps to
    // -2 in 32 bits, so the sum of offset and count must not be formed there.
    struct { GenElems block; int32_t offset; const void* src; int32_t count; } refused[] = {
        {h, 0, text, 17}, {h, 15, text, 2}, {h, -1, text, 1}, {h, 0, text, -1},
        {h, INT32_MAX, text, INT32_MAX}, {h, 0, nullptr, 1}, {0, 0, text, 1}, {-7, 0, text, 1}};
    for (auto& c : refused) EXPECT_EQ(GenVbStrToGlobal(c.block, c.offset, c.src, c.count), 1);
    // A refused copy writes nothing, not even the part that would fit: the request at offset 15
    // would have put '0' here.
    EXPECT_EQ(static_cast<char*>(GenElemsLock(&h))[15], 'F');
    GenElemsUnlock(&h);
    GenElemsFree(&h);
}

}  // namespace
