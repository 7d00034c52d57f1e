// Curve records: their columns and result buffer, clearing and initialising,
// filling from trace blocks, duplicates, the saved display values and the
// image form of the libraries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "comma_locale.h"
#include "decode/stgrec.h"
#include "windows/scale/curve_fixture.h"
#include "windows/scale/wvcurves.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvpools.h"

using namespace sclt;

namespace {

// Sweep slot 3 and 7: pool records 2 and 6, emptied before and after.
class CurveRecs : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing also frees what a record still held, so a test starts from empty slots whatever
        // ran before it.
        for (int16_t n : {3, 7}) WvRegRecsInit(n);
    }
    void TearDown() override {
        for (int16_t n : {3, 7}) WvRegCvFree(gWvCurveRecs[n - 1]);
    }
    // Sweep slots count from 1 and pool records from 0, hence the n - 1 here and the index 2 or 6
    // in the tests.
    static WvCurveRec& Rec(int16_t wvNo) { return gWvCurveRecs[wvNo - 1]; }
    static WvSettingsRec& Stg(int16_t wvNo) { return gWvSettingsRecs[wvNo - 1]; }
    // A filled record: trace, limit lines with positions, a result buffer.
    static void Fill(int16_t wvNo) {
        // The record ends up with seven handles: four sample columns, position columns for the two
        // limit lines, and the result buffer. Tests that count handles rely on this number.
        WvCurveRec& c = Rec(wvNo);
        WvRegCvInit(c, wvNo, int16_t(wvNo - 1), 0);
        FillSlot(c.Slots[0][0], {1, 2, 3, 4});
        FillSlot(c.Slots[0][1], {5, 6, 7, 8});
        FillSlot(c.Slots[2][0], {-10, -20}, {0, 300});
        FillSlot(c.Slots[3][0], {10, 20}, {0, 300});
        ASSERT_EQ(WvRegResAlloc(c), 0);
        // The result buffer hangs on the result record of the same index, not on the curve. The
        // marked element lets a test tell a real copy of the buffer from a freshly allocated one.
        GenElemsLongSet(&gWvResultRecs[wvNo - 1].DtvBlock, 5, 0x01020304);
    }
};

TEST_F(CurveRecs, ColumnsAllocateCopyAndFree) {
    // This is the empty state of a column: count 0, AllValid -1 and no blocks. A copy from an
    // empty source has to bring its destination back to exactly this.
    WvCurveSlotRec a{0, -1, 0, 0}, b{0, -1, 0, 0};
    FillSlot(a, {7, 8, 9}, {10, 20, 30});
    // Changed from its starting value of -1, so that the check on b shows the flag is copied and
    // not merely left as it was.
    a.AllValid = 0;
    ASSERT_EQ(WvRegSlotCopy(a, b), 0);
    EXPECT_EQ(b.Count, 3);
    EXPECT_EQ(b.AllValid, 0);
    // The copy owns blocks of its own for samples and positions. With a shared handle, freeing one
    // column would destroy the other.
    EXPECT_TRUE(Disjoint({{a.SmpBuf, a.PosBuf}, {b.SmpBuf, b.PosBuf}}));
    EXPECT_EQ(SlotSamples(b), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(GenElemsLongGet(&b.PosBuf, 2), 30);
    // A dense source gives a dense copy: the positions of the old copy go.
    const GenElems oldPos = b.PosBuf;
    WvCurveSlotRec dense{0, -1, 0, 0};
    FillSlot(dense, {1});
    ASSERT_EQ(WvRegSlotCopy(dense, b), 0);
    EXPECT_EQ(b.PosBuf, 0);
    EXPECT_TRUE(Freed(oldPos));
    // An empty source empties the destination.
    const GenElems oldSmp = b.SmpBuf;
    WvCurveSlotRec empty{0, -1, 0, 0};
    ASSERT_EQ(WvRegSlotCopy(empty, b), 0);
    EXPECT_TRUE(Freed(oldSmp));
    EXPECT_EQ(b.SmpBuf, 0);
    EXPECT_EQ(b.Count, 0);
    EXPECT_EQ(b.AllValid, -1);
    // A source that claims more samples than its block holds: the copy
    // fails and leaves nothing behind.
    a.Count = 5000;
    EXPECT_NE(WvRegSlotCopy(a, b), 0);
    EXPECT_EQ(b.SmpBuf, 0);
    EXPECT_EQ(b.PosBuf, 0);
    EXPECT_EQ(b.Count, 0);
    // A column too large for any block.
    EXPECT_EQ(WvRegSlotAlloc(b, 1 << 29, false), -1);
    EXPECT_EQ(b.SmpBuf, 0);
    // The count of a is still the false 5000 here. Freeing goes by the handles and sets the count
    // back to 0.
    WvRegSlotFree(a);
    WvRegSlotFree(dense);
    EXPECT_EQ(a.SmpBuf, 0);
    EXPECT_EQ(a.Count, 0);
}

TEST_F(CurveRecs, ClearingAndInitialising) {
    // Slot numbers outside the pool are refused with -1. A valid slot returns its pool index, as
    // slot 3 returns 2 below.
    EXPECT_EQ(WvRegRecsInit(0), -1);
    EXPECT_EQ(WvRegRecsInit(401), -1);
    Fill(3);
    // The handles are collected before the clearing, since afterwards the record no longer knows
    // them.
    const std::vector<GenElems> held = HandlesOf(Rec(3));
    ASSERT_EQ(held.size(), 7u);
    Rec(3).Label = "old";
    Rec(3).YDivs = 9;
    Stg(3).StartFreq = 5;
    // Clearing lets go of what the record still held.
    EXPECT_EQ(WvRegRecsInit(3), 2);
    for (GenElems h : held) EXPECT_TRUE(Freed(h));
    EXPECT_EQ(gWvResultRecs[2].DtvBlock, 0);
    EXPECT_EQ(Rec(3).Label, "");
    EXPECT_EQ(Rec(3).YDivs, 0);
    EXPECT_EQ(Rec(3).Slots[0][0].SmpBuf, 0);
    EXPECT_EQ(Stg(3).StartFreq, 0);
    EXPECT_EQ(Stg(3).ChpResultsOn, 1);  // the version-0 defaults

    // These fields are preset to see what initialising resets: the validity flags, the points and
    // the level kind go back to their defaults, while Value keeps its 3.5.
    WvResultRec& r = gWvResultRecs[2];
    r.Valid = 1;
    r.PointLeft = 7;
    r.LevelKind = 2;
    r.TvFmModeValid = 1;
    r.Value = 3.5;
    WvCurveRec& c = Rec(3);
    // Initialising is no clearing. The note and the header's reference level survive it, whereas
    // the Smith chart fields of the same header get their defaults.
    c.YNote = "kept";
    c.Hdr.RefLevel = -20;
    c.Hdr.SmithZoom = 2;
    WvRegCvInit(c, 3, 2, 253);
    EXPECT_EQ(c.Idx, 2);
    EXPECT_EQ(c.WvNo, 3);
    EXPECT_EQ(c.Tag, 253);
    // The clock decides the exact value, so the test can set no more than a lower bound.
    EXPECT_GT(c.Date, 40000);  // now, as a day serial
    EXPECT_EQ(c.YRes, 0.1);
    EXPECT_EQ(c.YDiv, 1);
    EXPECT_EQ(c.YDivs, 10);
    EXPECT_EQ(c.XDivs, 10);
    EXPECT_EQ(c.YLadder, 1);
    EXPECT_EQ(c.XLadder, 1);
    EXPECT_EQ(c.StgSaved, 0);
    EXPECT_EQ(c.Remark, "- - -");
    EXPECT_EQ(c.Operator, "- - -");
    EXPECT_EQ(c.YNote, "kept");
    // The unary plus passes a copy of the level, because EXPECT_EQ binds its arguments to
    // references.
    EXPECT_EQ(+c.Hdr.RefLevel, -20);
    EXPECT_EQ(c.Hdr.SmithZoom, 0);
    EXPECT_EQ(c.Hdr.SmithZoomFactor, 2);
    EXPECT_EQ(c.Hdr.SmithCentreX, 80);
    EXPECT_EQ(c.Hdr.SmithCentreY, 54);
    EXPECT_EQ(r.Valid, 0);
    EXPECT_EQ(r.PointLeft, -1);
    EXPECT_EQ(r.PointRight, -1);
    EXPECT_EQ(r.LevelKind, 0);
    EXPECT_EQ(r.TvFmModeValid, 0);
    EXPECT_EQ(r.Value, 3.5);
}

TEST_F(CurveRecs, FillFromTraceBlocks) {
    WvCurveRec& c = Rec(3);
    WvRegCvInit(c, 3, 2, 0);
    WvSettingsRec& s = Stg(3);
    s.MeasMode = 1;
    // The block carries 301 points and 12 x divisions, which the checks after the loop find again
    // in the record.
    Block good(TraceBlockV6(Flat(-100000), 12, 8));
    Block shortBlock({0x00, 0x01, 0x06});
    // The cases share one record and the good one comes last, so it also shows that the refused
    // fills before it do not get in the way. The results tell a wrong count or a short block (16)
    // from a bad handle (23).
    struct Case {
        const char* what;
        GenElems handle;
        int16_t count;
        int16_t want;
    } cases[] = {
        {"no block", good.handle, 0, 16},
        {"too many", good.handle, 4, 16},
        {"short block", shortBlock.handle, 1, 16},
        {"bad handle", 0, 1, 23},
        {"good", good.handle, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // There is a single handle behind the pointer. In the case with a count of 4 the count
        // must therefore be refused before a second handle is read.
        EXPECT_EQ(WvRegCvFromBlocks(c, s, 1, &k.handle, k.count, 6), k.want);
    }
    // Kind 1 is the memory trace: its samples go to Slots[1] and its header to HdrMem.
    EXPECT_EQ(c.LastKind, 1);
    EXPECT_EQ(c.Slots[1][0].Count, 301);
    EXPECT_EQ(c.HdrMem.RefUnit, 22);
    EXPECT_EQ(c.XDivs, 12);
    // A second fill of the same kind keeps no handle of the first one alive.
    const std::vector<GenElems> first = HandlesOf(c, false);
    Block other(TraceBlockV6(Flat(-50000, 150), 10, 10));
    ASSERT_EQ(WvRegCvFromBlocks(c, s, 1, &other.handle, 1, 6), 0);
    const std::vector<GenElems> second = HandlesOf(c, false);
    for (GenElems h : first) {
        bool kept = false;
        for (GenElems g : second) kept = kept || g == h;
        // The refill may either reuse a block or free it, and both are accepted. What must not
        // happen is a block that is still allocated but no longer held by the record, because
        // nobody could free it then.
        EXPECT_TRUE(kept || Freed(h));
    }
    EXPECT_EQ(c.Slots[1][0].Count, 150);
}

TEST_F(CurveRecs, DuplicatesShareNoHandle) {
    Fill(3);
    WvCurveRec& src = Rec(3);
    WvCurveRec& dst = Rec(7);
    // The destination gets its own index and slot number before the copy, and has to keep them
    // although the rest of the record is overwritten.
    WvRegCvInit(dst, 7, 6, 0);
    FillSlot(dst.Slots[1][0], {99});  // the destination's own, to be let go of
    const GenElems dstOld = dst.Slots[1][0].SmpBuf;
    src.Label = "Trace A";
    src.YRef = -42;
    Stg(3).StartFreq = 123;
    // The call copies the settings record along with the curve, and the result buffer too, though
    // that is reached through the pool index.
    ASSERT_EQ(WvRegCvCopy(src, Stg(3), dst, Stg(7)), 0);
    EXPECT_TRUE(Freed(dstOld));
    // The copy is the source's content in the destination's own slot.
    EXPECT_EQ(dst.Idx, 6);
    EXPECT_EQ(dst.WvNo, 7);
    EXPECT_EQ(dst.Label, "Trace A");
    EXPECT_EQ(dst.YRef, -42);
    EXPECT_EQ(Stg(7).StartFreq, 123);
    EXPECT_EQ(SlotSamples(dst.Slots[0][1]), (std::vector<int32_t>{5, 6, 7, 8}));
    EXPECT_EQ(GenElemsLongGet(&dst.Slots[3][0].PosBuf, 1), 300);
    EXPECT_EQ(GenElemsLongGet(&gWvResultRecs[6].DtvBlock, 5), 0x01020304);
    // Kind 1 was empty in the source and stays empty, on its own.
    for (const WvCurveSlotRec& s : dst.Slots[1]) {
        EXPECT_EQ(s.SmpBuf, 0);
        EXPECT_EQ(s.Count, 0);
    }
    const std::vector<GenElems> srcHandles = HandlesOf(src), dstHandles = HandlesOf(dst);
    // Equal counts show that no block was left out, and the disjoint sets show that none was
    // shared.
    EXPECT_EQ(srcHandles.size(), dstHandles.size());
    EXPECT_TRUE(Disjoint({srcHandles, dstHandles}));
    // Freeing the source leaves the copy whole; refilling and freeing the
    // copy lose nothing of its own.
    WvRegCvFree(src);
    for (GenElems h : srcHandles) EXPECT_TRUE(Freed(h));
    EXPECT_EQ(SlotSamples(dst.Slots[0][0]), (std::vector<int32_t>{1, 2, 3, 4}));
    Block block(TraceBlockV6(Flat(-70000), 10, 10));
    // This replaces the trace of kind 0 in the copy. The loop below applies the same rule as after
    // a refill: a handle of the copy is either still held or freed.
    ASSERT_EQ(WvRegCvFromBlocks(dst, Stg(7), 0, &block.handle, 1, 6), 0);
    const std::vector<GenElems> refilled = HandlesOf(dst);
    for (GenElems h : dstHandles) {
        bool kept = false;
        for (GenElems g : refilled) kept = kept || g == h;
        EXPECT_TRUE(kept || Freed(h));
    }
    WvRegCvFree(dst);
    for (GenElems h : refilled) EXPECT_TRUE(Freed(h));
    EXPECT_TRUE(HandlesOf(dst).empty());
}

TEST_F(CurveRecs, AFailingDuplicateLeavesTheDestinationEmpty) {
    Fill(3);
    WvCurveRec& src = Rec(3);
    // Slot 1 of kind 0 claims more samples than its block holds: slot 0 of
    // every kind is copied before it fails.
    src.Slots[0][1].Count = 100000;
    WvCurveRec& dst = Rec(7);
    WvRegCvInit(dst, 7, 6, 0);
    EXPECT_NE(WvRegCvCopy(src, Stg(3), dst, Stg(7)), 0);
    // The columns copied before the failure are freed again. The caller gets an empty record and
    // not a half-filled one.
    EXPECT_TRUE(HandlesOf(dst).empty());
    // The true count comes back before the samples are read, and it also leaves the record
    // consistent for TearDown.
    src.Slots[0][1].Count = 4;
    // The source is untouched.
    EXPECT_EQ(SlotSamples(src.Slots[0][1]), (std::vector<int32_t>{5, 6, 7, 8}));
    EXPECT_EQ(HandlesOf(src).size(), 7u);
}

TEST_F(CurveRecs, APoolDestinationIsTheRecordOfItsPlace) {
    Fill(3);
    WvCurveRec& dst = Rec(7);
    // Going by this 0, the copy would put the result buffer into result record 0. The checks below
    // expect it in record 6, where the destination lies in the pool, and record 0 untouched.
    dst.Idx = 0;  // never initialised: the field says nothing
    ASSERT_EQ(WvRegCvCopy(Rec(3), Stg(3), dst, Stg(7)), 0);
    EXPECT_EQ(dst.Idx, 6);
    EXPECT_EQ(GenElemsLongGet(&gWvResultRecs[6].DtvBlock, 5), 0x01020304);
    EXPECT_EQ(gWvResultRecs[0].DtvBlock, 0);
    EXPECT_TRUE(Disjoint({HandlesOf(Rec(3)), HandlesOf(dst)}));
}

TEST_F(CurveRecs, AnUndoCopyOutsideThePoolKeepsNoResultBuffer) {
    Fill(3);
    static WvCurveRec backup;
    // Result buffers are found by index, so this record seems to own the buffer of the live curve.
    // Freeing the backup must leave that buffer alone, because the copy lies outside the pool.
    backup.Idx = 2;  // the same index as the live record
    WvSettingsRec backupStg{};
    ASSERT_EQ(WvRegCvCopy(Rec(3), Stg(3), backup, backupStg), 0);
    const GenElems live = gWvResultRecs[2].DtvBlock;
    WvRegCvFree(backup);
    // Two things can go wrong: the live result record could lose its handle, or keep a handle
    // whose block is freed. Hence the two checks.
    EXPECT_EQ(gWvResultRecs[2].DtvBlock, live);
    EXPECT_FALSE(Freed(live));
}

TEST_F(CurveRecs, SavedDisplayValuesAsTheirStoredBlock) {
    WvCurveRec c;
    c.StgSaved = -1;
    c.SvMemShown = 1;
    c.SvRefUnit = 24;
    c.SvRefLevel = -12.5;
    c.SvScale = 7;
    c.SvTraceMath = 3;
    c.SvGdScale = 29;
    c.SvTgDisplay = 4;
    c.SvPhaseWrap = 1;
    c.SvPhaseDiv = 45;
    uint8_t b[kWvSavedBlockBytes];
    WvRegSavedToBlock(c, b);
    // The block is compared with fixed bytes as well as read back. A round trip alone would not
    // notice an error that writing and reading have in common.
    const uint8_t want[kWvSavedBlockBytes] = {
        0xFF, 0xFF, 1, 24, 0, 0, 0, 0, 0, 0, 0x29, 0xC0,  // -12.5
        7, 0, 3, 0, 29, 4, 1, 0, 0, 0, 0, 0, 0, 0x80, 0x46, 0x40};  // 45
    EXPECT_EQ(std::memcmp(b, want, sizeof b), 0);
    // A fresh record, so that the values checked below can come from the block alone.
    WvCurveRec back;
    WvRegSavedFromBlock(back, b);
    EXPECT_EQ(back.StgSaved, -1);
    EXPECT_EQ(back.SvMemShown, 1);
    EXPECT_EQ(back.SvRefUnit, 24);
    EXPECT_EQ(back.SvRefLevel, -12.5);
    EXPECT_EQ(back.SvScale, 7);
    EXPECT_EQ(back.SvTraceMath, 3);
    EXPECT_EQ(back.SvGdScale, 29);
    EXPECT_EQ(back.SvTgDisplay, 4);
    EXPECT_EQ(back.SvPhaseWrap, 1);
    EXPECT_EQ(back.SvPhaseDiv, 45);
}

TEST_F(CurveRecs, SaveAndRestoreTheInstrumentsDisplayValues) {
    WvCurveRec& c = Rec(3);
    WvRegCvInit(c, 3, 2, 0);
    WvSettingsRec& s = Stg(3);
    s.MeasMode = 2;
    s.RefUnit = 25;
    s.RefLevel = -3;
    s.ScaleCode = 25;
    s.MemTraceOn = 1;
    s.TraceMath = 2;
    s.TgGdScale = 29;
    s.TgDisplay = 2;
    s.PhaseWrap = -1;
    s.PhaseRange = 30;
    c.YDivs = 8;
    c.Hdr.RefLevel = -3;
    c.Hdr.RefUnit = 25;
    c.Hdr.ScaleCode = 25;
    // The memory header has a unit of its own. Restoring 25 into the main header must not carry
    // over to this one, which is still 22 at the end.
    c.HdrMem.RefUnit = 22;
    // The saved display values also cover the result of the same pool index, so WvRegSaveStg needs
    // a curve whose Idx is right.
    gWvResultRecs[2].Value = 1.25;
    gWvResultRecs[2].Unit = 11;
    // Saving has to come before the user's changes, and StgSaved is then -1 to show that there is
    // something to restore.
    WvRegSaveStg(c, s);
    EXPECT_EQ(c.StgSaved, -1);
    // The user changes the display; Default puts the instrument's back.
    s.RefUnit = 22;
    s.RefLevel = 10;
    s.ScaleCode = 0;
    s.MemTraceOn = 0;
    s.TraceMath = 1;
    s.PhaseWrap = 0;
    s.PhaseRange = 10;
    c.YDivs = 10;
    c.Hdr.RefUnit = 22;
    c.Hdr.ScaleCode = 0;
    gWvResultRecs[2].Value = 9;
    // The values return to the places they came from: the settings, the divisions and header of
    // the curve, and the result record.
    WvRegRestoreStg(c, s);
    EXPECT_EQ(s.RefUnit, 25);
    EXPECT_EQ(s.RefLevel, -3);
    EXPECT_EQ(s.ScaleCode, 25);
    EXPECT_EQ(s.MemTraceOn, 1);
    EXPECT_EQ(s.TraceMath, 2);
    EXPECT_EQ(s.PhaseWrap, -1);
    EXPECT_EQ(s.PhaseRange, 30);
    EXPECT_EQ(c.YDivs, 8);
    EXPECT_EQ(c.Hdr.RefUnit, 25);
    EXPECT_EQ(c.Hdr.ScaleCode, 25);
    EXPECT_EQ(c.HdrMem.RefUnit, 22);
    EXPECT_EQ(gWvResultRecs[2].Value, 1.25);
    EXPECT_EQ(gWvResultRecs[2].Unit, 11);
    // The power sensor keeps its display unit in the saved reference unit.
    s.MeasMode = 3;
    // RefUnit is 25 at this point, so a saved unit of 4 proves that mode 3 takes PsUnit instead.
    s.PsUnit = 4;
    // Set to 0 by hand while YDivs is 8. It is still 0 after the save, so saving in mode 3 leaves
    // the saved divisions alone.
    c.SvYDivs = 0;
    WvRegSaveStg(c, s);
    EXPECT_EQ(c.SvRefUnit, 4);
    EXPECT_EQ(c.SvYDivs, 0);
    s.PsUnit = 22;
    WvRegRestoreStg(c, s);
    EXPECT_EQ(s.PsUnit, 4);
}

TEST(WvCurveSteps, StepTexts) {
    struct Case {
        const char* text;
        double value;
        // resExp is the power of ten of the last nonzero digit and yFmtExp that of the first: 12.5
        // gives -1 and 1, 1.5E+020 gives 19 and 20. xFmtExp equals resExp except for the long
        // fraction, where it stops at -1 instead of -8.
        int16_t resExp, xFmtExp, yFmtExp;
    } cases[] = {
        {"0", 1, 0, 0, 0},  // 0 stands for 1E0
        {"garbage", 1, 0, 0, 0},
        {"3333333.33333333", 3333333.33333333, -8, -1, 6},
        {"100000", 100000, 5, 5, 5},
        {"0.1", 0.1, -1, -1, -1},
        {"0.0003", 0.0003, -4, -4, -4},
        {"1e-09", 1e-9, -9, -9, -9},
        {"12.5", 12.5, -1, -1, 1},
        {"1.5E+020", 1.5e20, 19, 19, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        WvCurveRec c;
        // The x step and the y resolution read the same text to the same value and resExp. They
        // differ in the exponent used for formatting, so each has its own column in the table.
        WvRegSetXStep(k.text, c);
        EXPECT_DOUBLE_EQ(c.XStep, k.value);
        EXPECT_EQ(c.XResExp, k.resExp);
        EXPECT_EQ(c.XFmtExp, k.xFmtExp);
        WvRegSetYRes(k.text, c);
        EXPECT_DOUBLE_EQ(c.YRes, k.value);
        EXPECT_EQ(c.YResExp, k.resExp);
        EXPECT_EQ(c.YFmtExp, k.yFmtExp);
    }
}

TEST(WvCurveImage, EveryMappedFieldBothWays) {
    WvCurveRec c;
    c.Points = 301;
    c.X0 = 1e9;
    c.XStep = 3.5e6;
    c.YInvalid = -999;
    c.Date = 46000.5;
    c.XDivs = 12;
    c.YDivs = 8;
    c.LvlMaxValid = 11;
    c.LvlMinValid = -11;
    c.LvlMax = 22;
    c.LvlMin = -22;
    // Count, PosBuf and SmpBuf are built from kind and slot, so a mixed-up slot would show: kind
    // 2, slot 1 gets 21, 107 and 207. The handles are mere numbers without blocks behind them, and
    // the conversion just carries them along.
    for (int k = 0; k < kWvCurveKinds; ++k)
        for (int s = 0; s < kWvCurveSlots; ++s) c.Slots[k][s] = {k * 10 + s, int16_t(-s), 100 + k * 3 + s, 200 + k * 3 + s};
    c.Hdr.RefLevel = -20;
    c.Hdr.ScaleCode = 7;
    c.HdrMem.RefLevel = -30;
    c.HdrMem.Version = 5;
    // The order is level, unit, scale code. The two references differ in all three, so swapping
    // the main and the memory one would be noticed.
    c.InstrRef = {-12.3, 22, 0};
    c.InstrRefMem = {-1.5, 25, 2};
    c.XStart = 777;   // not in the image
    c.Label = "kept";
    WvCurveImg img;
    WvRegCvToImg(c, img);
    // The image is packed: its fields are compared by value (unary +), never
    // bound to a reference that could be misaligned.
    EXPECT_EQ(+img.Points, 301);
    EXPECT_EQ(+img.XStart, 1e9);  // the image's x start is the x of point 0
    EXPECT_EQ(+img.XStep, 3.5e6);
    EXPECT_EQ(+img.NoValue, -999);
    EXPECT_EQ(+img.Date, 46000.5);
    EXPECT_EQ(+img.XDivs, 12);
    EXPECT_EQ(+img.YDivs, 8);
    EXPECT_EQ(+img.MaxValid, 11);
    EXPECT_EQ(+img.MinValid, -11);
    EXPECT_EQ(+img.MaxAll, 22);
    EXPECT_EQ(+img.MinAll, -22);
    for (int k = 0; k < kWvCurveKinds; ++k)
        for (int s = 0; s < kWvCurveSlots; ++s) {
            EXPECT_EQ(+img.Slots[k][s].Count, k * 10 + s);
            EXPECT_EQ(+img.Slots[k][s].AllValid, -s);
            EXPECT_EQ(+img.Slots[k][s].PosBuf, 100 + k * 3 + s);
            EXPECT_EQ(+img.Slots[k][s].SmpBuf, 200 + k * 3 + s);
        }
    EXPECT_EQ(+img.Hdr.RefLevel, -20);
    EXPECT_EQ(+img.Hdr.ScaleCode, 7);
    EXPECT_EQ(+img.HdrMem.RefLevel, -30);
    EXPECT_EQ(+img.HdrMem.Version, 5);
    EXPECT_EQ(+img.RefSnap.RefLevel, -12.3);  // the instrument's reference
    EXPECT_EQ(+img.RefSnap.RefUnit, 22);
    EXPECT_EQ(+img.RefSnapMem.RefLevel, -1.5);
    EXPECT_EQ(+img.RefSnapMem.ScaleCode, 2);

    WvCurveRec back;
    // These two fields have no place in the image. They get values of their own here to show that
    // reading an image does not reset them.
    back.XStart = 5;
    back.Label = "own";
    WvRegCvFromImg(back, img);
    EXPECT_EQ(back.Points, 301);
    EXPECT_EQ(back.X0, 1e9);
    EXPECT_EQ(back.XStep, 3.5e6);
    EXPECT_EQ(back.YInvalid, -999);
    EXPECT_EQ(back.Date, 46000.5);
    EXPECT_EQ(back.XDivs, 12);
    EXPECT_EQ(back.YDivs, 8);
    EXPECT_EQ(back.LvlMaxValid, 11);
    EXPECT_EQ(back.LvlMinValid, -11);
    EXPECT_EQ(back.LvlMax, 22);
    EXPECT_EQ(back.LvlMin, -22);
    EXPECT_EQ(std::memcmp(back.Slots, c.Slots, sizeof c.Slots), 0);
    // The byte comparison covers the whole header, including the fields this test did not set.
    EXPECT_EQ(std::memcmp(&back.Hdr, &c.Hdr, sizeof c.Hdr), 0);
    EXPECT_EQ(std::memcmp(&back.HdrMem, &c.HdrMem, sizeof c.HdrMem), 0);
    EXPECT_EQ(+back.InstrRef.RefLevel, -12.3);
    EXPECT_EQ(back.InstrRef.RefUnit, 22);
    EXPECT_EQ(back.InstrRef.ScaleCode, 0);
    EXPECT_EQ(+back.InstrRefMem.RefLevel, -1.5);
    EXPECT_EQ(back.InstrRefMem.RefUnit, 25);
    EXPECT_EQ(back.InstrRefMem.ScaleCode, 2);
    EXPECT_EQ(back.XStart, 5);  // the record's own fields stay
    EXPECT_EQ(back.Label, "own");
}

TEST(WvCurveTexts, DefaultLabelAndMemoryCurve) {
    WvSettingsRec s{};
    // The upgrade from version 0 fills in the default settings, on which the texts below may
    // depend.
    StgUpgradeRec(s, 0);
    struct Case {
        int8_t mode;
        const char* want;
    } cases[] = {{0, ""}, {1, "Analyzer"}, {13, ""}, {-3, ""}, {-10, ""}, {10, "C/N / "}};
    for (const Case& k : cases) {
        s.MeasMode = k.mode;
        EXPECT_EQ(WvRegMeasText(s), k.want) << int(k.mode);
    }
    WvCurveRec c;
    EXPECT_FALSE(WvRegHasMemCv(c));
    // The count alone decides whether there is a memory curve; no block is attached here.
    c.Slots[1][0].Count = 301;
    EXPECT_TRUE(WvRegHasMemCv(c));
    // Showing it takes both the curve and the switch: with 301 points present and MemTraceOn at 0
    // it stays hidden.
    s.MemTraceOn = 0;
    EXPECT_FALSE(WvRegMemCvShown(c, s));
    s.MemTraceOn = 1;
    EXPECT_TRUE(WvRegMemCvShown(c, s));
}

}  // namespace
