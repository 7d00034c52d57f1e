// Limit lines on the sweep grid and the limit, threshold and VSWR verdicts.
// Samples are worked out by hand: a level L dB above the reference in dBm is
// trunc(L x 58054.90123374351) counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "orvgen.h"

namespace {

constexpr int32_t kInvalid = 0x7FFFFFFF;
constexpr int32_t kNoValue = static_cast<int32_t>(0x80000001);
constexpr int32_t kBeyond = static_cast<int32_t>(0x80000002);

LimitLineRec Line(std::initializer_list<GenXYRec> points, uint8_t xScaling = 0, uint8_t yUnit = 22) {
    LimitLineRec line{};
    line.XUnit = 0;
    line.XScaling = xScaling;
    line.YUnit = yUnit;
    for (const auto& p : points) line.Points[line.Count++] = p;
    return line;
}

std::vector<int32_t> Samples(const WvCurveSlotRec& slot) {
    GenElems h = slot.SmpBuf;
    const auto* p = static_cast<const int32_t*>(GenElemsLock(&h));
    std::vector<int32_t> v(p, p + slot.Count);
    GenElemsUnlock(&h);
    return v;
}

class FillLimitLine : public testing::Test {
protected:
    void TearDown() override { GenElemsFree(&slot.SmpBuf); }
    std::vector<int32_t> Fill(double xStart, double xStop, const LimitLineRec* line, int16_t lower = 1,
                              uint8_t refUnit = 22, double refLevel = -20.0, double refDbm = -20.0) {
        EXPECT_EQ(0, FillLimitLineTrace(xStart, xStop, refLevel, refDbm, lower, refUnit, line, &slot));
        EXPECT_EQ(301, slot.Count);
        EXPECT_EQ(0, slot.AllValid);
        return Samples(slot);
    }
    WvCurveSlotRec slot{0, -1, 0, 0};
};

TEST_F(FillLimitLine, AbsoluteLineCoversItsPartOfTheGrid) {
    const LimitLineRec line = Line({{0, -10}, {100, -10}});
    const auto s = Fill(0, 200, &line);
    for (int i = 0; i <= 150; ++i) ASSERT_EQ(580549, s[i]) << i;  // -10 dBm is 10 dB above -20 dBm
    for (int i = 151; i <= 300; ++i) ASSERT_EQ(kBeyond, s[i]) << i;
}

TEST_F(FillLimitLine, UpperLineLeavesUnreachedPointsAboveEverything) {
    const LimitLineRec line = Line({{0, -10}, {100, -10}});
    const auto s = Fill(0, 200, &line, 0);
    EXPECT_EQ(580549, s[150]);
    EXPECT_EQ(kInvalid, s[151]);
}

TEST_F(FillLimitLine, RelativeXIsCountedFromTheCentre) {
    const LimitLineRec line = Line({{0, -10}, {100, -10}}, 1);
    const auto s = Fill(0, 200, &line);
    EXPECT_EQ(kBeyond, s[149]);
    for (int i = 150; i <= 300; ++i) ASSERT_EQ(580549, s[i]) << i;
}

TEST_F(FillLimitLine, RelativeLevelsFollowTheReference) {
    // y -3 dB under a -20 dBm reference: -23 dBm, 3 dB below the -20 dBm base.
    const LimitLineRec line = Line({{0, -3}, {200, -3}}, 0, 25);
    const auto s = Fill(0, 200, &line, 1, 22, -20.0, -20.0);
    EXPECT_EQ(-174164, s[0]);
    EXPECT_EQ(-174164, s[300]);
    // A dB line on a dB reference is taken as it is.
    const auto r = Fill(0, 200, &line, 1, 25, 7.0, -20.0);
    EXPECT_EQ(-174164, r[100]);
}

TEST_F(FillLimitLine, VerticalStepTakesTheLaterPoint) {
    const LimitLineRec line = Line({{50, -20}, {50, -10}, {100, -10}});
    const auto s = Fill(0, 100, &line);  // grid point 150 lies at x = 50
    EXPECT_EQ(kBeyond, s[149]);
    EXPECT_EQ(580549, s[150]);
    EXPECT_EQ(580549, s[300]);
}

TEST_F(FillLimitLine, SlopedSegmentsInterpolate) {
    const LimitLineRec line = Line({{0, -10}, {300, -40}});
    const auto s = Fill(0, 300, &line);
    EXPECT_EQ(580549, s[0]);      // -10 dBm
    EXPECT_EQ(0, s[100]);         // -20 dBm
    EXPECT_EQ(-1161098, s[300]);  // -40 dBm: 20 dB below
}

TEST_F(FillLimitLine, NoLineMarksEveryPointWithoutValue) {
    slot.PosBuf = 1234;  // positions are not touched
    const auto s = Fill(0, 200, nullptr);
    for (int32_t v : s) ASSERT_EQ(kNoValue, v);
    EXPECT_EQ(1234, slot.PosBuf);
}

TEST_F(FillLimitLine, CorruptOrUnknownLinesFillNothing) {
    LimitLineRec line = Line({{0, -10}, {200, -10}});
    line.Count = 26;  // more points than the record holds
    for (int32_t v : Fill(0, 200, &line)) ASSERT_EQ(kBeyond, v);
    line = Line({{0, -10}, {200, -10}}, 2);  // unknown x scaling
    for (int32_t v : Fill(0, 200, &line, 0)) ASSERT_EQ(kInvalid, v);
}

// A sweep of 301 points with a lower line at 0 counts and an upper line at
// 1000 counts, all checks off.
class Verdict : public testing::Test {
protected:
    void SetUp() override {
        std::memset(&settings, 0, sizeof settings);
        std::memset(&curve, 0, sizeof curve);
        std::memset(&sweep, 0, sizeof sweep);
        curve.Hdr.SweepPos = 301;
        SetTrace(0, std::vector<int32_t>(301, 500));
        SetConst(curve.Slots[2][0], 301, 0);
        SetConst(curve.Slots[3][0], 301, 1000);
    }
    void TearDown() override {
        for (auto& kind : curve.Slots)
            for (auto& slot : kind) GenElemsFree(&slot.SmpBuf);
    }
    void SetTrace(int k, const std::vector<int32_t>& v, int32_t count = -1) {
        WvCurveSlotRec& slot = curve.Slots[0][k];
        ASSERT_EQ(0, GenElemsAlloc(&slot.SmpBuf, static_cast<int32_t>(v.size()), 4, 0));
        auto* p = static_cast<int32_t*>(GenElemsLock(&slot.SmpBuf));
        std::memcpy(p, v.data(), v.size() * 4);
        GenElemsUnlock(&slot.SmpBuf);
        slot.Count = count < 0 ? static_cast<int32_t>(v.size()) : count;
    }
    void SetConst(WvCurveSlotRec& slot, int32_t n, int32_t value) {
        ASSERT_EQ(0, GenElemsAlloc(&slot.SmpBuf, n, 4, 0));
        GenElems h = slot.SmpBuf;
        for (int32_t i = 0; i < n; ++i) GenElemsLongSet(&h, i, value);
        slot.Count = n;
    }
    void SetSample(int k, int32_t i, int32_t value) { GenElemsLongSet(&curve.Slots[0][k].SmpBuf, i, value); }
    uint8_t Result() { return LimitLineResult(&settings, &curve, &sweep); }

    WvSettingsImg settings;
    WvCurveImg curve;
    WvSweepImg sweep;
};

TEST_F(Verdict, NoCheckOnMeansNoVerdict) {
    EXPECT_EQ(0, Result());
    sweep.LowerLineCheck = 1;  // 1 is off as well
    EXPECT_EQ(0, Result());
}

TEST_F(Verdict, LimitLines) {
    sweep.LowerLineCheck = 2;
    sweep.UpperLineCheck = 2;
    EXPECT_EQ(2, Result());
    SetSample(0, 17, -1);  // below the lower line
    EXPECT_EQ(1, Result());
    SetSample(0, 17, kNoValue);  // a point without value never fails
    EXPECT_EQ(2, Result());
    SetSample(0, 300, 1001);  // above the upper line at the last point
    EXPECT_EQ(1, Result());
    SetSample(0, 300, kInvalid);  // an invalid sample lies above every upper line
    EXPECT_EQ(1, Result());
}

TEST_F(Verdict, Thresholds) {
    sweep.LowerThresholdCheck = 2;
    sweep.LowerThreshold = 500;
    EXPECT_EQ(2, Result());  // equal is inside
    sweep.LowerThreshold = 501;
    EXPECT_EQ(1, Result());
    sweep.LowerThresholdCheck = 0;
    sweep.UpperThresholdCheck = 2;
    sweep.UpperThreshold = 499;
    EXPECT_EQ(1, Result());
}

TEST_F(Verdict, IncompleteSweepIsNotJudged) {
    sweep.UpperThresholdCheck = 2;
    sweep.UpperThreshold = 0;
    curve.Hdr.SweepPos = 150;
    EXPECT_EQ(0, Result());
}

TEST_F(Verdict, EveryTraceIsCheckedUnlessSlotOneIsThePhase) {
    sweep.UpperLineCheck = 2;
    std::vector<int32_t> second(301, 500);
    second[5] = 2000;
    SetTrace(1, second);
    EXPECT_EQ(1, Result());
    curve.Hdr.MagPhase = -1;
    EXPECT_EQ(2, Result());
}

TEST_F(Verdict, PhaseViewFoldsPhasesBeforeComparing) {
    settings.MeasMode = 2;
    settings.TgDisplay = 2;
    curve.Hdr.MagPhase = -1;
    sweep.UpperThresholdCheck = 2;
    sweep.UpperThreshold = 1000;
    sweep.LowerThresholdCheck = 2;
    sweep.LowerThreshold = -1000;
    SetTrace(1, std::vector<int32_t>(301, 8388608 + 100));  // one turn plus 100 counts
    settings.PhaseWrap = -1;
    EXPECT_EQ(2, Result());
    settings.PhaseWrap = 0;
    EXPECT_EQ(1, Result());
    // The slot's own samples stay in place.
    settings.PhaseWrap = -1;
    const OrvHandle own = curve.Slots[0][0].SmpBuf;
    Result();
    EXPECT_EQ(own, curve.Slots[0][0].SmpBuf);
}

TEST_F(Verdict, ReservedSamplesAreNotFoldedAsPhases) {
    settings.MeasMode = 2;
    settings.TgDisplay = 2;
    settings.PhaseWrap = -1;
    curve.Hdr.MagPhase = -1;
    sweep.UpperThresholdCheck = 2;
    sweep.UpperThreshold = 1000;
    std::vector<int32_t> phase(301, 0);
    phase[9] = kInvalid;
    SetTrace(1, phase);
    EXPECT_EQ(1, Result());
}

TEST_F(Verdict, NeverReadsBeyondTheShorterArrays) {
    settings.MeasMode = 2;
    settings.TgDisplay = 2;
    curve.Hdr.MagPhase = -1;
    sweep.UpperThresholdCheck = 2;
    sweep.UpperThreshold = 1000;
    // Ten phase samples in use; the rest of the block would fail.
    std::vector<int32_t> phase(301, 5000);
    for (int i = 0; i < 10; ++i) phase[i] = 0;
    SetTrace(1, phase, 10);
    EXPECT_EQ(2, Result());

    // A trace longer than the 301-point limit arrays is compared with the
    // lines only where they have points.
    settings.MeasMode = 0;
    sweep.UpperThresholdCheck = 0;
    sweep.LowerLineCheck = 2;
    std::vector<int32_t> longTrace(400, 500);
    longTrace[350] = -5;
    SetTrace(0, longTrace);
    curve.Hdr.SweepPos = 400;
    EXPECT_EQ(2, Result());
    longTrace[300] = -5;
    SetTrace(0, longTrace);
    EXPECT_EQ(1, Result());
}

TEST_F(Verdict, CountsBeyondTheirBlocksAreNotBelieved) {
    sweep.UpperThresholdCheck = 2;
    sweep.UpperThreshold = 1000;
    sweep.LowerLineCheck = 2;
    SetTrace(0, std::vector<int32_t>(512, 500));  // fills its 2048-byte block
    SetConst(curve.Slots[2][0], 512, 0);
    curve.Hdr.SweepPos = 60000;
    curve.Slots[0][0].Count = 60000;
    curve.Slots[2][0].Count = 60000;
    EXPECT_EQ(2, Result());
}

class VswrVerdict : public Verdict {
protected:
    void SetUp() override {
        Verdict::SetUp();
        curve.Hdr.MagPhase = -1;
        curve.Hdr.RefDbm = 0.0;
        sweep.VswrCheck = 2;
        sweep.VswrLimit = 2.0;
        SetTrace(0, std::vector<int32_t>(301, -1161098));  // return loss 20 dB: VSWR 1.22
    }
};

TEST_F(VswrVerdict, PassFailAndNoCheck) {
    EXPECT_EQ(2, VSWRLimitResult(&curve, &sweep));
    SetSample(0, 42, -290275);  // 5 dB return loss: VSWR 3.57
    EXPECT_EQ(1, VSWRLimitResult(&curve, &sweep));
    SetSample(0, 42, kInvalid);  // no VSWR at all fails
    EXPECT_EQ(1, VSWRLimitResult(&curve, &sweep));
    SetSample(0, 42, 0);  // full reflection
    EXPECT_EQ(1, VSWRLimitResult(&curve, &sweep));
    SetTrace(0, std::vector<int32_t>(512, -1161098));
    curve.Slots[0][0].Count = 1 << 20;  // far beyond the block: only the block is read
    EXPECT_EQ(2, VSWRLimitResult(&curve, &sweep));
    sweep.VswrCheck = 1;
    EXPECT_EQ(0, VSWRLimitResult(&curve, &sweep));
    sweep.VswrCheck = 2;
    curve.Hdr.MagPhase = 0;  // not a reflection sweep
    EXPECT_EQ(0, VSWRLimitResult(&curve, &sweep));
}

}  // namespace
