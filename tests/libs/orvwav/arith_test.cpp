// Sample buffers of a curve kind and the arithmetic over them.
#include <gtest/gtest.h>

#include <string>

#include "libs/orvwav/wav_fixture.h"

using namespace wvt;

namespace {

// Shared by the whole file, so a test that counts reports has to clear it first.
std::vector<std::string> gMessages;
void Record(const char* text, const char* caption) {
    gMessages.push_back(std::string(caption) + ": " + text);
}

// Reads through the slot record alone, which lets a test look at records held in its own array
// instead of in a Curve.
std::vector<int32_t> SlotSamples(const WvCurveSlotRec& s) { return Read(s.SmpBuf, s.Count); }

}  // namespace

// Validity depends on three exact values, not on a range: INT32_MIN lies below the markers
// kNoValue and kBeyond and is still a valid level, as is kBeyond + 1. The result is -1 for valid
// and 0 for a marker.
TEST(WvArith, ValidityOfSamples) {
    struct Case {
        int32_t s;
        int16_t valid;
    } cases[] = {{0, -1}, {INT32_MIN, -1}, {0x7FFFFFFE, -1}, {kInvalid, 0}, {kNoValue, 0},
                 {kBeyond, 0}, {kBeyond + 1, -1}};
    for (const Case& k : cases) EXPECT_EQ(WvLvlValid(k.s), k.valid) << k.s;
}

TEST(WvArith, AllocAndLockSlotsOfAKind) {
    Curve c;
    c.Set(2, 2, {9, 9});
    // Count is the request: the allocation takes the slot's size from it, so it must be set before
    // the call.
    c.Slot(2, 0).Count = 3;
    c.Set(2, 1, {7});
    int32_t *s0 = nullptr, *p0 = nullptr;
    // The references come in pairs per slot, positions before samples. Every lock needs the
    // matching unlock with the same references before the buffers are read back.
    ASSERT_EQ(WvSmpsAllocAndLock(&c.rec, 2, &p0, &s0, nullptr, nullptr, nullptr, nullptr), 0);
    ASSERT_NE(s0, nullptr);
    ASSERT_NE(p0, nullptr);
    s0[2] = 42;
    p0[2] = 5;
    WvSmpsUnlock(&c.rec, 2, &p0, &s0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Read(c.Slot(2, 0).SmpBuf, 3)[2], 42);
    EXPECT_NE(c.Slot(2, 0).PosBuf, 0);
    // No samples reference for slot 1: it is freed, slot 2 is left alone.
    EXPECT_EQ(c.Slot(2, 1).SmpBuf, 0);
    EXPECT_EQ(c.Slot(2, 1).Count, 0);
    EXPECT_EQ(c.Get(2, 2), (std::vector<int32_t>{9, 9}));

    // Without a positions reference the positions are freed.
    ASSERT_EQ(WvSmpsAllocAndLock(&c.rec, 2, nullptr, &s0, nullptr, nullptr, nullptr, nullptr), 0);
    WvSmpsUnlock(&c.rec, 2, nullptr, &s0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(c.Slot(2, 0).PosBuf, 0);

    WvSmpsFree(&c.rec, 2);
    for (const WvCurveSlotRec& s : c.rec.Slots[2]) {
        EXPECT_EQ(s.SmpBuf, 0);
        EXPECT_EQ(s.Count, 0);
    }
}

// Slot 0 asks for a mere 10 samples and slot 1 for 300000000 * 4 bytes. The failure of one slot
// has to undo the other as well: handles and counts go back to 0, the sample pointers stay null,
// and the call returns -1.
TEST(WvArith, FailedAllocationLeavesNothingHalfDone) {
    Curve c;
    c.Slot(0, 0).Count = 10;
    c.Slot(0, 1).Count = 300000000;  // 1.2 GB: more than a block may hold
    int32_t *s0 = nullptr, *s1 = nullptr, *p1 = nullptr;
    EXPECT_EQ(WvSmpsAllocAndLock(&c.rec, 0, nullptr, &s0, &p1, &s1, nullptr, nullptr), -1);
    EXPECT_EQ(s0, nullptr);
    EXPECT_EQ(s1, nullptr);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(c.Slot(0, s).SmpBuf, 0);
        EXPECT_EQ(c.Slot(0, s).PosBuf, 0);
        EXPECT_EQ(c.Slot(0, s).Count, 0);
    }
}

TEST(WvArith, AverageOfTwoSlots) {
    Curve c;
    std::vector<int32_t> a(301, -3), b(201, 0);
    c.Set(0, 0, a);
    c.Set(0, 1, b);
    WvCurveSlotRec& out = c.Slot(0, 2);
    EXPECT_EQ(WvCvsAverage(&c.Slot(0, 0), &c.Slot(0, 1), &out), 0);
    EXPECT_EQ(out.Count, 201);
    // The result counts only the 201 samples both inputs have, but its buffer has room for the
    // longer input's 301.
    EXPECT_GE(GenElemsSize(&out.SmpBuf), 301 * 4);
    EXPECT_EQ(c.Get(0, 2), std::vector<int32_t>(201, -1));  // -3 / 2 toward zero
    EXPECT_EQ(out.AllValid, -1);

    // Markers outrank levels, and among themselves kInvalid beats kBeyond, which beats kNoValue.
    // Plain levels truncate: (100 + 301) / 2 = 200. In the last row the exact mean -2147483646.5
    // would truncate to -2147483646, a marker, so it moves up by one.
    struct Case {
        int32_t a, b, mean;
    } cases[] = {{kBeyond, kInvalid, kInvalid},   {kNoValue, kBeyond, kBeyond},
                 {kNoValue, 5, kNoValue},         {100, 301, 200},
                 {INT32_MIN, kBeyond + 1, kBeyond + 1}};  // the mean lands on no marker
    std::vector<int32_t> va, vb, mean;
    for (const Case& k : cases) {
        va.push_back(k.a);
        vb.push_back(k.b);
        mean.push_back(k.mean);
    }
    c.Set(1, 0, va);
    c.Set(1, 1, vb);
    // A return of -1 is no refusal: the means are written, and it goes with AllValid 0 because
    // some of them are markers. The inputs are read pair by pair, so the output may be one of
    // them.
    EXPECT_EQ(WvCvsAverage(&c.Slot(1, 0), &c.Slot(1, 1), &c.Slot(1, 0)), -1);  // into an input
    EXPECT_EQ(c.Get(1, 0), mean);
    EXPECT_EQ(c.Slot(1, 0).AllValid, 0);

    // Here one input carries positions and the other has none; that combination is refused with
    // -2.
    c.Set(2, 0, {1, 2}, {0, 5});
    EXPECT_EQ(WvCvsAverage(&c.Slot(2, 0), &c.Slot(1, 1), &c.Slot(2, 2)), -2);
    EXPECT_EQ(WvCvsAverage(&c.Slot(3, 0), &c.Slot(1, 1), &c.Slot(2, 2)), -3);  // no samples
}

TEST(WvArith, ExtremesOfASlot) {
    Curve c;
    c.Set(0, 0, {5, kInvalid, -3, kNoValue, kBeyond, 6291456});
    int32_t maxV = 0, minV = 0, maxA = 0, minA = 0;
    int16_t all = 1;
    // The first pair of results covers valid levels only, the second lets markers in. kNoValue
    // takes no part even there: it is numerically below kBeyond, yet the minimum is kBeyond.
    WvCvLvlMinMax(&c.Slot(0, 0), &maxV, &minV, &maxA, &minA, &all, 0);
    EXPECT_EQ(maxV, 6291456);
    EXPECT_EQ(minV, -3);
    EXPECT_EQ(maxA, kInvalid);
    EXPECT_EQ(minA, kBeyond);
    EXPECT_EQ(all, 0);
    WvCvLvlMinMax(&c.Slot(0, 0), &maxV, &minV, &maxA, &minA, &all, 1);
    EXPECT_EQ(maxV, 5);
    EXPECT_EQ(minV, -2097152);  // 270 degrees folded to -90
    // 77 is a value no sample here has, so finding it again shows that a slot without an array
    // leaves the outputs untouched.
    maxV = 77;
    WvCvLvlMinMax(&c.Slot(0, 1), &maxV, &minV, &maxA, &minA, &all, 0);  // no array
    EXPECT_EQ(maxV, 77);
}

// The extremes of a kind merge those of its slots. Slot 1 holds nothing but kInvalid, so it raises
// MaxAll without touching MaxValid or MinValid, and AllValid is set for each slot separately.
TEST(WvArith, ExtremesOfAKind) {
    Curve c;
    WvSettingsImg s = Settings();
    c.Set(0, 0, {-10, 20, 5});
    c.Set(0, 1, {kInvalid, kInvalid, kInvalid});
    WvLvlMinMax(&s, &c.rec, 0);
    EXPECT_EQ(c.rec.MaxValid, 20);
    EXPECT_EQ(c.rec.MinValid, -10);
    EXPECT_EQ(c.rec.MaxAll, kInvalid);
    EXPECT_EQ(c.rec.MinAll, -10);
    EXPECT_EQ(c.Slot(0, 0).AllValid, -1);
    EXPECT_EQ(c.Slot(0, 1).AllValid, 0);

    // Phase display of a magnitude/phase trace: the phases in slot 1 count.
    c.rec.Hdr.MagPhase = -1;
    // 6291456 is 270 degrees. With PhaseWrap set it folds to -2097152 and becomes the minimum,
    // which leaves 100 as the maximum; unfolded it would be the maximum itself.
    c.Set(0, 1, {100, 6291456, -50});
    s.MeasMode = 2;
    s.TgDisplay = 2;
    s.PhaseWrap = -1;
    WvLvlMinMax(&s, &c.rec, 0);
    EXPECT_EQ(c.rec.MaxValid, 100);
    EXPECT_EQ(c.rec.MinValid, -2097152);
}

TEST(WvArith, DivideAndAddValidSamples) {
    gMessages.clear();
    // The hook is global to the library, so the test takes it out again at its end.
    WvSetMessageHook(Record);
    Curve c;
    c.Set(0, 0, {-5, 10, kInvalid, kNoValue, kBeyond});
    c.Set(0, 1, {7});
    WvLvlsDiv(c.rec.Slots[0], 3, 1);
    EXPECT_EQ(c.Get(0, 0), (std::vector<int32_t>{-5, 10, kInvalid, kNoValue, kBeyond}));
    WvLvlsDiv(c.rec.Slots[0], 3, 2);
    // Division truncates toward zero, -5 / 2 = -2 and 7 / 2 = 3, and passes over the markers.
    EXPECT_EQ(c.Get(0, 0), (std::vector<int32_t>{-2, 5, kInvalid, kNoValue, kBeyond}));
    EXPECT_EQ(c.Get(0, 1), (std::vector<int32_t>{3}));
    EXPECT_TRUE(gMessages.empty());

    // Sums never wrap and never land on a marker value.
    c.Set(1, 0, {2147483000, -2147483640, -2147483640, -2147483640, kInvalid, kNoValue, kBeyond});
    WvCurveSlotRec one[1] = {c.Slot(1, 0)};
    // The exact sum -2147483640 - 6 = -2147483646 would read as a marker, so the result is the
    // next level above it. Markers in the input stay as they are.
    WvLvlsAdd(one, 1, -6);
    EXPECT_EQ(SlotSamples(one[0]), (std::vector<int32_t>{2147482994, kBeyond + 1, kBeyond + 1,
                                                         kBeyond + 1, kInvalid, kNoValue,
                                                         kBeyond}));
    WvLvlsAdd(one, 1, -100);
    EXPECT_EQ(SlotSamples(one[0])[1], INT32_MIN);
    // 2147482994 - 100 + 1000 exceeds the 32-bit range; the sum stops at 0x7FFFFFFE, one below
    // kInvalid, and so remains a valid level.
    WvLvlsAdd(one, 1, 1000);
    EXPECT_EQ(SlotSamples(one[0])[0], 0x7FFFFFFE);
    // Only one of the three elements is there: two reports, one element done.
    EXPECT_EQ(gMessages, (std::vector<std::string>(6, "WvLvlsAdd: SafeArrayPtrOfIndex error")));
    gMessages.clear();
    // With no array at all, each of the three slots is reported once.
    WvLvlsDiv(nullptr, 0, 4);
    EXPECT_EQ(gMessages.size(), 3u);
    WvSetMessageHook(nullptr);
    WvLvlsDiv(nullptr, 0, 4);  // no hook: nothing shown, nothing breaks
}
