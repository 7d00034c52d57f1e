// Trace blocks as the instrument sends them, written out byte by byte from
// the block layout: header, samples and the trailer sections of each version.
#include <gtest/gtest.h>

#include <cmath>

#include "libs/orvwav/wav_fixture.h"

using namespace wvt;
using Bytes = std::vector<uint8_t>;

namespace {

// "20240315123045": 15 March 2024, 12:30:45.
const Bytes kDate = {'2', '0', '2', '4', '0', '3', '1', '5', '1', '2', '3', '0', '4', '5'};
// Aux5 .. Aux4 (23 bytes).
const Bytes kFixed = {
    0x05,                    // Aux5
    0x00, 0x00, 0x01, 0x00,  // DispRef 256
    0x00, 0x00, 0x00, 0x0A,  // DispScale 10
    0x16,                    // RefUnit 22 (dBm)
    0x00, 0x01, 0x00, 0x00,  // LevelOffset 65536
    0x02,                    // Detector: Auto Peak
    0xA1,                    // Aux1
    0xFF, 0xFE,              // Aux2 -2
    0xA3,                    // Aux3
    0x12, 0x34, 0x56, 0x78,  // Aux4
};
// From version 2 on these five bytes follow kFixed. Together with the version byte they move the
// later fields by 6, so SweepPos goes from offset 40 to 46 and N from 47 to 53.
const Bytes kExt2 = {0x01, 0xFF, 0xFF, 0xFF, 0x9C};  // Aux6 1, Aux7 -100
// DispKind 7, SweepPos 301, then the format byte.
const Bytes kOne = {0x07, 0x01, 0x2D, 0x04};      // one value per point
// The last byte is the format byte. Its low bits give the bytes per value, here 4, and the bits
// under 0x70 give the layout: 0x10 is a phase and magnitude pair, 0x40 a detector pair.
const Bytes kMagPh = {0x07, 0x01, 0x2D, 0x14};    // phase and magnitude
const Bytes kTwoDet = {0x07, 0x01, 0x2D, 0x44};   // two detector values
const Bytes kNoValueCode = {0x80, 0x00, 0x00, 0x00};

// Trailer sections.
const Bytes kAux8 = {0x5A};
// The 27 bytes that version 4 adds after Aux8. The levels are big-endian doubles: 0xC024 followed
// by zeros is -1.25 * 2^3 = -10. The VSWR switch is a parameter because it decides whether the
// limit of 7.0 is taken over.
Bytes V4Trailer(uint8_t vswrOn) {
    return {
        0xC0, 0x24, 0, 0, 0, 0, 0, 0,  // reference level -10 dB
        0xC0, 0x34, 0, 0, 0, 0, 0, 0,  // RefDbm -20 dBm
        0x0A,                          // ScaleCode 10: the settings' scale
        0x01,                          // ImpedanceCode 1
        vswrOn,                        // VSWR check
        0x40, 0x1C, 0, 0, 0, 0, 0, 0,  // VSWR limit 7.0
    };
}
const Bytes kV5 = {0x00, 0x03, 0x00, 0x07};  // Aux10 3, Aux9 7
// XDivs 12, YDivs 8, DataUnit 25, SmithZoom 2, factor 4, centre (100, 50).
const Bytes kV6 = {0x0C, 0x08, 0x19, 0x02, 0x04, 0x00, 0x64, 0x00, 0x32};
const Bytes kV7 = {0x0B};
const Bytes kV8 = {0x00, 0x40, 0x3E, 0, 0, 0, 0, 0, 0};  // PhaseWrap 0, range 30

// Version 0/1 block: no version byte, five single values.
Bytes Block0() {
    // The first two bytes are the length of what follows them, not of the whole block: 0x43 = 67 =
    // 14 date + 23 fixed + 4 + 4 no-value code + 2 for N + 5 * 4 sample bytes. It is written by
    // hand, so a change to any section here or in the builders below has to be carried into it.
    return Cat({{0x00, 0x43}, kDate, kFixed, kOne, kNoValueCode, {0x00, 0x05},
                {0x00, 0x10, 0x00, 0x00,    // 1048576
                 0x7F, 0xFF, 0xFF, 0xFF,    // invalid
                 0x80, 0x00, 0x00, 0x00,    // the block's no-value code
                 0xFF, 0xFF, 0xFF, 0xFF,    // -1
                 0x80, 0x00, 0x00, 0x05}}); // -2147483643
}

// Version 2 and 3 blocks: two single values 100 and -200.
Bytes Block2() {
    return Cat({{0x00, 0x3D, 0x02}, kDate, kFixed, kExt2, kOne, kNoValueCode, {0x00, 0x02},
                {0x00, 0x00, 0x00, 0x64, 0xFF, 0xFF, 0xFF, 0x38}});
}
Bytes Block3() {
    // Aux8 comes after the samples, not in the header, so the length is one more than in version 2
    // (62 against 61) while the sample offsets stay the same.
    return Cat({{0x00, 0x3E, 0x03}, kDate, kFixed, kExt2, kOne, kNoValueCode, {0x00, 0x02},
                {0x00, 0x00, 0x00, 0x64, 0xFF, 0xFF, 0xFF, 0x38}, kAux8});
}

// Version 4 magnitude/phase block, four points of (phase, magnitude).
Bytes Block4MagPhase(uint8_t vswrOn = 0) {
    // Length 0x71 = 113: 53 bytes from the version byte through N, 4 points * 2 values * 4 bytes =
    // 32, then 1 for Aux8 and 27 for the trailer. N counts points, not values.
    return Cat({{0x00, 0x71, 0x04}, kDate, kFixed, kExt2, kMagPh, kNoValueCode, {0x00, 0x04},
                {0x00, 0x40, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,    // 180 deg raw, -65536
                 0x00, 0x7C, 0x00, 0x00, 0xFF, 0xFE, 0x00, 0x00,    // 8126464, -131072
                 0xFF, 0x84, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,    // -8126464, 1
                 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02},   // no value, 2
                kAux8, V4Trailer(vswrOn)});
}

// Two-detector points (-1000000, 0) and (-100000, 0).
const Bytes kTwoDetPoints = {0xFF, 0xF0, 0xBD, 0xC0, 0x00, 0x00, 0x00, 0x00,
                             0xFF, 0xFE, 0x79, 0x60, 0x00, 0x00, 0x00, 0x00};
Bytes Block5() {
    // Trailer sections are cumulative and their order is fixed: a later version appends its
    // section behind those of the earlier ones. The length therefore grows from 101 here by 9 to
    // 110 in version 6 and by 1 to 111 in version 7.
    return Cat({{0x00, 0x65, 0x05}, kDate, kFixed, kExt2, kTwoDet, kNoValueCode, {0x00, 0x02},
                kTwoDetPoints, kAux8, V4Trailer(0), kV5});
}
Bytes Block6() {
    return Cat({{0x00, 0x6E, 0x06}, kDate, kFixed, kExt2, kTwoDet, kNoValueCode, {0x00, 0x02},
                kTwoDetPoints, kAux8, V4Trailer(0), kV5, kV6});
}
Bytes Block7() {
    return Cat({{0x00, 0x6F, 0x07}, kDate, kFixed, kExt2, kTwoDet, kNoValueCode, {0x00, 0x02},
                kTwoDetPoints, kAux8, V4Trailer(0), kV5, kV6, kV7});
}
Bytes Block8MagPhase() {
    return Cat({{0x00, 0x70, 0x08}, kDate, kFixed, kExt2, kMagPh, kNoValueCode, {0x00, 0x01},
                {0x00, 0x40, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
                kAux8, V4Trailer(0), kV5, kV6, kV7, kV8});
}

// Runs the extraction on a one-element handle array. A version argument of 0 or 1 describes a
// block without a version byte. With 2 the block carries its own, and that byte decides: a Block3
// passed with 2 ends up with header version 3.
int16_t Extract(Curve& c, WvSettingsImg& s, const Bytes& bytes, int16_t kind, uint8_t version) {
    Block b(bytes);
    return WvExtractRegData(&c.rec, &s, &b.handle, 1, 1, kind, version);
}

// Checks the count as well as both buffer handles, so a slot whose count was reset while a buffer
// stayed attached does not pass as empty.
bool KindEmpty(const Curve& c, int kind) {
    for (const WvCurveSlotRec& s : c.rec.Slots[kind])
        if (s.Count != 0 || s.SmpBuf != 0 || s.PosBuf != 0) return false;
    return true;
}

}  // namespace

TEST(WvExtractRegData, OldBlockWithoutVersionByteTakesTheSettingsAndShiftsValidSamples) {
    // Both numbers select the same layout, and the header has to report the one passed in. The
    // fifth sample tests the saturation: -2147483643 - 8156388 = -2155640031 lies below INT32_MIN
    // and would wrap to a large positive level.
    for (uint8_t version : {0, 1}) {
        SCOPED_TRACE(int(version));
        Curve c(0);
        WvSettingsImg s = Settings();
        s.RefOffset = 1.5;
        s.TransducerOffset = 0.25;
        ASSERT_EQ(Extract(c, s, Block0(), 0, version), 0);
        const WvCurveHdrRec& h = c.rec.Hdr;
        EXPECT_EQ(h.Version, version);
        EXPECT_EQ(h.Aux5, 0x05);
        EXPECT_EQ(h.DispRef, 256);
        EXPECT_EQ(h.DispScale, 10);
        EXPECT_EQ(h.LevelOffset, 65536);
        EXPECT_EQ(h.Detector, 2);
        EXPECT_EQ(h.Aux1, 0xA1);
        EXPECT_EQ(h.Aux2, -2);
        EXPECT_EQ(h.Aux3, 0xA3);
        EXPECT_EQ(h.Aux4, 0x12345678);
        EXPECT_EQ(h.DispKind, 7);
        EXPECT_EQ(h.SweepPos, 301);  // read at offset 40, N at 47
        EXPECT_EQ(h.MagPhase, 0);
        EXPECT_EQ(h.RefUnit, 22);
        EXPECT_DOUBLE_EQ(h.RefLevel, -12.0);  // rounded up to a whole dB
        // The sum of the two offsets set above, 1.5 + 0.25; this old block carries no RefDbm of
        // its own.
        EXPECT_DOUBLE_EQ(h.RefDbm, 1.75);
        EXPECT_EQ(h.DataUnit, 22);
        EXPECT_EQ(h.SmithZoomFactor, 2);
        EXPECT_EQ(h.SmithCentreX, 80);
        EXPECT_EQ(h.SmithCentreY, 54);
        EXPECT_EQ(h.PhaseWrap, 1);
        EXPECT_DOUBLE_EQ(h.PhaseRange, 45.0);
        EXPECT_EQ(c.rec.XDivs, 10);
        EXPECT_EQ(c.rec.YDivs, 10);
        EXPECT_DOUBLE_EQ(c.rec.Date, CDTTD(15, 3, 2024, 12, 30, 45));
        EXPECT_DOUBLE_EQ(c.rec.RefSnap.RefLevel, -12.0);
        // -8156388 counts on valid samples; the reserved ones stay reserved
        // and a sum below the range saturates instead of wrapping.
        EXPECT_EQ(c.Get(0, 0), (std::vector<int32_t>{1048576 - 8156388, kInvalid, kNoValue,
                                                      -1 - 8156388, INT32_MIN}));
        EXPECT_EQ(c.rec.Slots[0][1].Count, 0);
    }
}

// Kind 1 fills the memory slots and HdrMem. The same bytes that are shifted by -8156388 as a trace
// stay as they are here, and the differing unit 24 in the settings must not reach the header.
TEST(WvExtractRegData, OldMemoryBlockKeepsItsSamplesAndTakesNothingFromTheSettings) {
    Curve c(0);
    WvSettingsImg s = Settings();
    s.RefUnit = 24;
    c.rec.Date = 5.0;
    ASSERT_EQ(Extract(c, s, Block0(), 1, 0), 0);
    EXPECT_EQ(c.Get(1, 0),
              (std::vector<int32_t>{1048576, kInvalid, kNoValue, -1, -2147483643}));
    EXPECT_EQ(c.rec.HdrMem.RefUnit, 22);
    EXPECT_EQ(c.rec.HdrMem.DispRef, 256);
    EXPECT_DOUBLE_EQ(c.rec.Date, 5.0);  // only the trace dates the curve
    EXPECT_EQ(c.rec.Hdr.DispRef, 0);
}

// In unit 25 the block's LevelOffset of 65536 is added to the samples. In dBm it plays no part:
// the shift is the constant -8156388, with 102229 more at impedance 1, which makes -8054159. Unit,
// impedance and scale come from the settings because these versions have no trailer that holds
// them.
TEST(WvExtractRegData, LevelOffsetOfOldBlocksByUnitAndImpedance) {
    struct Case {
        const char* name;
        Bytes block;
        uint8_t unit, impedance;
        std::vector<int32_t> samples;
    } cases[] = {
        {"version 2, dB: the block's offset", Block2(), 25, 0, {100 + 65536, -200 + 65536}},
        {"version 2, dBm", Block2(), 22, 0, {100 - 8156388, -200 - 8156388}},
        {"version 3, dBm at 75 ohm", Block3(), 22, 1,
         {100 - 8156388 + 102229, -200 - 8156388 + 102229}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Curve c(0);
        WvSettingsImg s = Settings();
        s.RefUnit = k.unit;
        s.Impedance = k.impedance;
        s.ScaleCode = 7;
        ASSERT_EQ(Extract(c, s, k.block, 0, 2), 0);
        EXPECT_EQ(c.Get(0, 0), k.samples);
        EXPECT_EQ(c.rec.Hdr.Aux6, 1);
        EXPECT_EQ(c.rec.Hdr.Aux7, -100);
        EXPECT_EQ(c.rec.Hdr.SweepPos, 301);  // offset 46, N at 53
        EXPECT_EQ(c.rec.Hdr.RefUnit, k.unit);
        EXPECT_EQ(c.rec.Hdr.ScaleCode, 7);
        EXPECT_EQ(c.rec.Hdr.Impedance, k.impedance);
    }
    Curve c(0);
    WvSettingsImg s = Settings();
    // A value that is neither 0 nor the 0x5A of the version 3 block, so a field left alone can be
    // told from one that was cleared or overwritten.
    c.rec.Hdr.Aux8 = 0x33;
    ASSERT_EQ(Extract(c, s, Block2(), 0, 2), 0);
    EXPECT_EQ(c.rec.Hdr.Aux8, 0x33);  // a version-2 block has none
    ASSERT_EQ(Extract(c, s, Block3(), 0, 2), 0);
    EXPECT_EQ(c.rec.Hdr.Aux8, 0x5A);
    EXPECT_EQ(c.rec.Hdr.Version, 3);
}

TEST(WvExtractRegData, Version4MagnitudePhaseBlock) {
    struct Case {
        const char* name;
        int16_t kind;
        uint8_t presel, vswrOn;
        uint8_t impedance;
        double vswrLimit;
    } cases[] = {
        {"trace", 0, 0, 0, 1, 2.0},  // check off, limit out of range: 2.0
        {"trace behind a preselector, check on", 0, 1, 1, 2, 7.0},
        {"memory trace", 1, 0, 0, 1, 2.0},
    };
    // The settings are an output too: the VSWR switch and limit from the trailer are written back
    // to them, also for a memory trace. A connected preselector turns the block's impedance code 1
    // into 2.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Curve c(0);
        WvSettingsImg s = Settings();
        s.MeasMode = 2;
        s.ScaleCode = 3;
        s.PreselConnected = k.presel;
        ASSERT_EQ(Extract(c, s, Block4MagPhase(k.vswrOn), k.kind, 2), 0);
        const WvCurveHdrRec& h = k.kind == 1 ? c.rec.HdrMem : c.rec.Hdr;
        EXPECT_EQ(h.Version, 4);
        EXPECT_EQ(h.MagPhase, -1);
        EXPECT_EQ(h.Aux8, 0x5A);
        EXPECT_EQ(h.ScaleCode, 3);
        EXPECT_EQ(h.Impedance, k.impedance);
        EXPECT_EQ(h.RefUnit, 22);
        EXPECT_DOUBLE_EQ(h.RefLevel, -30.0);  // -10 dB on -20 dBm, in dBm
        EXPECT_DOUBLE_EQ(h.RefDbm, -20.0);
        EXPECT_EQ(h.DataUnit, 25);  // tracking generator
        EXPECT_EQ(h.Aux9, 0);
        EXPECT_EQ(h.Aux10, 0);
        EXPECT_EQ(s.VswrLimitOn, k.vswrOn);
        EXPECT_DOUBLE_EQ(s.VswrLimit, k.vswrLimit);
        // The block stores phase before magnitude, but magnitude goes to slot 0 and phase to slot
        // 1. Raw phases 4194304, 8126464 and -8126464 halve to 2097152, 4063232 and -4063232. The
        // last step drops by more than half a turn, so a full turn of 8388608 is added, giving
        // 4325376. The no-value code in the fourth phase leaves the magnitude 2 beside it empty as
        // well.
        EXPECT_EQ(c.Get(k.kind, 0), (std::vector<int32_t>{-65536, -131072, 1, kNoValue}));
        // Phases halved to the new scale and unwrapped point after point.
        EXPECT_EQ(c.Get(k.kind, 1), (std::vector<int32_t>{2097152, 4063232, 4325376, kNoValue}));
        const WvRefSnapRec& snap = k.kind == 1 ? c.rec.RefSnapMem : c.rec.RefSnap;
        EXPECT_DOUBLE_EQ(snap.RefLevel, -30.0);
        EXPECT_EQ(snap.ScaleCode, 3);
        // With -1 the header's MagPhase flag counts and the pair is one curve; with 0 the two
        // filled slots are counted separately.
        EXPECT_EQ(WvCurves(&c.rec, k.kind, -1), 1);
        EXPECT_EQ(WvCurves(&c.rec, k.kind, 0), 2);
    }
}

TEST(WvExtractRegData, MemoryBlockIsInDbmWhateverItsUnit) {
    Bytes block = Block4MagPhase();
    // Skips 3 bytes of length and version, 14 of date, and the 9 bytes of Aux5, DispRef and
    // DispScale that precede RefUnit in kFixed.
    block[3 + 14 + 9] = 0x17;  // RefUnit 23 (dBmV)
    Curve c(0);
    WvSettingsImg s = Settings();
    ASSERT_EQ(Extract(c, s, block, 1, 2), 0);
    EXPECT_EQ(c.rec.HdrMem.RefUnit, 22);
    EXPECT_DOUBLE_EQ(c.rec.HdrMem.RefLevel, -30.0);
}

// Slot 1 receives the second value in each version here. Slot 0 differs: in version 5 the point
// (-100000, 0) has its first value less than 5 dB below the second, so slot 0 takes the second
// value, 0. From version 6 on it keeps -100000.
TEST(WvExtractRegData, TwoDetectorBlocksKeepTheLowerValueBelowVersion6) {
    struct Case {
        const char* name;
        Bytes block;
        std::vector<int32_t> slot0;
    } cases[] = {
        {"version 5: first only when 5 dB below the second", Block5(), {-1000000, 0}},
        {"version 6: always the first", Block6(), {-1000000, -100000}},
        {"version 7", Block7(), {-1000000, -100000}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Curve c(0);
        WvSettingsImg s = Settings();
        ASSERT_EQ(Extract(c, s, k.block, 0, 2), 0);
        EXPECT_EQ(c.Get(0, 0), k.slot0);
        EXPECT_EQ(c.Get(0, 1), (std::vector<int32_t>{0, 0}));
        EXPECT_EQ(c.rec.Hdr.MagPhase, 0);
        EXPECT_EQ(c.rec.Hdr.Aux10, 3);
        EXPECT_EQ(c.rec.Hdr.Aux9, 7);
        EXPECT_EQ(WvCurves(&c.rec, 0, -1), 2);
    }
    Curve c(0);
    WvSettingsImg s = Settings();
    ASSERT_EQ(Extract(c, s, Block7(), 0, 2), 0);
    const WvCurveHdrRec& h = c.rec.Hdr;
    EXPECT_EQ(c.rec.XDivs, 12);
    EXPECT_EQ(c.rec.YDivs, 8);
    EXPECT_EQ(h.DataUnit, 25);
    EXPECT_EQ(h.SmithZoom, 2);
    EXPECT_EQ(h.SmithZoomFactor, 4);
    EXPECT_EQ(h.SmithCentreX, 100);
    EXPECT_EQ(h.SmithCentreY, 50);
    EXPECT_EQ(h.Aux11, 0x0B);
    EXPECT_EQ(h.PhaseWrap, 1);  // defaults below version 8
    EXPECT_DOUBLE_EQ(h.PhaseRange, 45.0);
}

// Version 5 carries no DataUnit, so it is derived from the measurement mode: 2 and 6 give 25, the
// other modes tried, a negative one among them, give 22.
TEST(WvExtractRegData, DefaultsBelowVersion6ByMeasurementMode) {
    struct Case {
        int8_t mode;
        uint8_t dataUnit;
    } cases[] = {{1, 22}, {2, 25}, {6, 25}, {9, 22}, {-2, 22}};
    for (const Case& k : cases) {
        Curve c(0);
        WvSettingsImg s = Settings();
        s.MeasMode = k.mode;
        ASSERT_EQ(Extract(c, s, Block5(), 0, 2), 0);
        EXPECT_EQ(c.rec.Hdr.DataUnit, k.dataUnit) << int(k.mode);
        EXPECT_EQ(c.rec.Hdr.SmithZoom, 0);
    }
}

TEST(WvExtractRegData, LayoutsOfOneValuePerPoint) {
    for (uint8_t format : {0x04, 0x24, 0x0C, 0x84}) {  // bits 3 and 7 do not count
        Bytes block = Block0();
        // Offset of the format byte: 2 length bytes, the date, kFixed, then the fourth byte of
        // kOne. Layout bits 0x20 are read as one value per point just like 0x00.
        block[2 + 14 + 23 + 3] = format;
        Curve c(0);
        WvSettingsImg s = Settings();
        ASSERT_EQ(Extract(c, s, block, 1, 0), 0) << int(format);
        EXPECT_EQ(c.Get(1, 0).size(), 5u);
        EXPECT_EQ(c.rec.Slots[1][1].Count, 0);
    }
}

TEST(WvExtractRegData, Version8KeepsItsPhasesAndCarriesTheWrap) {
    Curve c(0);
    WvSettingsImg s = Settings();
    ASSERT_EQ(Extract(c, s, Block8MagPhase(), 0, 2), 0);
    // The raw phase 4194304 is kept; in a version 4 block the same bytes are halved to 2097152.
    // Halving here would apply the scale change twice.
    EXPECT_EQ(c.Get(0, 1), (std::vector<int32_t>{4194304}));
    EXPECT_EQ(c.Get(0, 0), (std::vector<int32_t>{-65536}));
    EXPECT_EQ(c.rec.Hdr.PhaseWrap, 0);
    EXPECT_DOUBLE_EQ(c.rec.Hdr.PhaseRange, 30.0);
    EXPECT_EQ(c.rec.Hdr.Aux11, 0x0B);
    // The VSWR fields of later versions are read and left alone.
    EXPECT_EQ(s.VswrLimitOn, 0);
    EXPECT_DOUBLE_EQ(s.VswrLimit, 0.0);
}

TEST(WvExtractRegData, NoValueInEitherValueOfAPointEmptiesBoth) {
    Bytes block = Block6();
    // Second value of point 0 and first value of point 1 become the code.
    const size_t samples = 3 + 14 + 23 + 5 + 4 + 6;
    // The samples start at offset 55 and a point takes 8 bytes, so +4 is the second value of point
    // 0 and +8 the first value of point 1. Either half being empty has to empty both slots at that
    // point.
    for (size_t i : {samples + 4, samples + 8}) {
        block[i] = 0x80;
        block[i + 1] = block[i + 2] = block[i + 3] = 0x00;
    }
    Curve c(0);
    WvSettingsImg s = Settings();
    ASSERT_EQ(Extract(c, s, block, 0, 2), 0);
    EXPECT_EQ(c.Get(0, 0), (std::vector<int32_t>{kNoValue, kNoValue}));
    EXPECT_EQ(c.Get(0, 1), (std::vector<int32_t>{kNoValue, kNoValue}));
}

// Where the fault is found decides what becomes of the old curve. Errors in the length or header
// are reported before the slots are touched, so the earlier samples survive. Once the header is
// accepted the slots are freed first, and missing samples or a missing trailer section leave the
// kind empty.
TEST(WvExtractRegData, MalformedBlocksAreRejected) {
    const Bytes v0 = Block0();
    Bytes longN = v0;
    longN[2 + 14 + 23 + 4 + 4 + 1] = 0x06;  // N = 6, five samples follow
    Bytes layout = v0;
    layout[2 + 14 + 23 + 3] = 0x34;         // layout 0x30
    Bytes width = v0;
    width[2 + 14 + 23 + 3] = 0x02;          // two bytes per value
    Bytes shortLen = v0;
    // The buffer still holds the full block, so this fails only if the reader goes by the length
    // field and not by the size of the array.
    shortLen[1] = 0x14;                     // L = 20: ends inside the header
    Bytes shortV5 = Block5();
    shortV5.resize(shortV5.size() - 4);     // ends after the version-4 trailer
    // 101 - 4 = 97 = 0x61: length and size agree again, which leaves the absent version 5 section
    // as the reason for the rejection.
    shortV5[1] = 0x61;
    struct Case {
        const char* name;
        Bytes block;
        uint8_t version;
        bool slotsFreed;
    } cases[] = {
        {"length beyond the block", {0x01, 0x00, '2', '0'}, 0, false},
        {"a single byte", {0x00}, 0, false},
        {"version byte announced, no data", {0x00, 0x00}, 2, false},
        {"header cut short", shortLen, 0, false},
        {"unknown layout", layout, 0, false},
        {"two-byte values", width, 0, false},
        {"fewer samples than points", longN, 0, true},
        {"version 5 without its section", shortV5, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Curve c(0);
        // Samples from an earlier extraction, there to show whether a rejected block freed them.
        c.Set(0, 0, {1, 2, 3});
        WvSettingsImg s = Settings();
        EXPECT_EQ(Extract(c, s, k.block, 0, k.version), 1);
        if (k.slotsFreed)
            EXPECT_TRUE(KindEmpty(c, 0));
        else
            EXPECT_EQ(c.Get(0, 0), (std::vector<int32_t>{1, 2, 3}));
    }
}

TEST(WvExtractRegData, BadCallsAndHandles) {
    Curve c(0);
    WvSettingsImg s = Settings();
    Block good(Block2());
    GenElems handles[3] = {good.handle, 0, good.handle};
    // The fifth argument counts from 1. The values 0 and 4 are refused as numbers with code 1; a
    // permitted number whose block cannot be had, through a zero or stale handle or an array that
    // is too short, gives code 2.
    EXPECT_EQ(WvExtractRegData(&c.rec, &s, handles, 3, 0, 0, 2), 1);
    EXPECT_EQ(WvExtractRegData(&c.rec, &s, handles, 3, 4, 0, 2), 1);
    EXPECT_EQ(WvExtractRegData(&c.rec, &s, handles, 3, 2, 0, 2), 2);   // handle 0
    EXPECT_EQ(WvExtractRegData(&c.rec, &s, handles, 1, 2, 0, 2), 2);   // array too short
    EXPECT_EQ(WvExtractRegData(&c.rec, &s, nullptr, 0, 1, 0, 2), 2);
    GenElems stale = good.handle + 1000;
    EXPECT_EQ(WvExtractRegData(&c.rec, &s, &stale, 1, 1, 0, 2), 2);
    EXPECT_EQ(WvExtractRegData(&c.rec, &s, handles, 1, 1, 0, 2), 0);
}

TEST(WvExtractRegData, LaterBlockReplacesTheEarlierOne) {
    Curve c(0);
    WvSettingsImg s = Settings();
    s.MeasMode = 2;
    Block first(Block4MagPhase());
    Block second(Block2());
    GenElems handles[2] = {first.handle, second.handle};
    // The result has to be that of the second block alone. The first is a magnitude and phase
    // block, so a phase slot or a MagPhase flag left over from it would make the single-value
    // trace look like a pair.
    ASSERT_EQ(WvExtractRegData(&c.rec, &s, handles, 2, 2, 0, 2), 0);
    EXPECT_EQ(c.Get(0, 0), (std::vector<int32_t>{100 - 8156388, -200 - 8156388}));
    EXPECT_TRUE(c.Get(0, 1).empty());
    EXPECT_EQ(c.rec.Slots[0][1].Count, 0);
    EXPECT_EQ(c.rec.Hdr.MagPhase, 0);
}

TEST(WvUpgradeCurveToTraceDob, ReservedSamplesStayAndValidOnesConvert) {
    GenElems h = Array({1000, kInvalid, kNoValue, kBeyond, -2000, 2147483000});
    WvUpgradeCurveToTraceDobV4(&h, 50, 6, 25, 0);
    EXPECT_EQ(Read(h, 6), (std::vector<int32_t>{1050, kInvalid, kNoValue, kBeyond, -1950,
                                                2147483050}));
    // Unit 22 shifts by -8156388 + 102229 = -8054159 at impedance 1 although the offset passed is
    // 0. It works in place on the result of the first call, so the shifts add up.
    WvUpgradeCurveToTraceDobV4(&h, 0, 6, 22, 1);
    EXPECT_EQ(Read(h, 6), (std::vector<int32_t>{1050 - 8054159, kInvalid, kNoValue, kBeyond,
                                                -1950 - 8054159, 2147483050 - 8054159}));
    GenElemsFree(&h);

    // Halving: 0x80000001 halved would be a plausible phase of -180 degrees.
    h = Array({2097152, kNoValue, kInvalid, -8126464, 4194304});
    // Unwrapping compares with the last valid phase and steps over reserved samples: from 1048576
    // to -4063232 is a drop of more than half a turn, so 8388608 is added. The next step, from
    // 4325376 to 2097152, is smaller than half a turn and stays.
    WvUpgradeCurveToTraceDobV8(&h, 5);
    EXPECT_EQ(Read(h, 5), (std::vector<int32_t>{1048576, kNoValue, kInvalid,
                                                -4063232 + 8388608, 2097152}));
    GenElemsFree(&h);

    // A count beyond the array touches only what the array holds.
    h = Array({10, 20, 30, 40});
    WvUpgradeCurveToTraceDobV4(&h, 1, 1000000, 25, 0);
    EXPECT_EQ(Read(h, 4), (std::vector<int32_t>{11, 21, 31, 41}));
    GenElemsFree(&h);
    WvUpgradeCurveToTraceDobV8(&h, 10);  // no array: nothing happens
    WvUpgradeCurveToTraceDobV4(nullptr, 1, 10, 25, 0);
}

// The slots filled are 0 and 2, so the count cannot stop at the first empty slot. With MagPhase
// set, -1 reports one curve for them, but an empty kind still gives 0.
TEST(WvCurves, CountsFilledSlots) {
    Curve c;
    EXPECT_EQ(WvCurves(&c.rec, 0, 0), 0);
    c.Set(0, 0, {1});
    c.Set(0, 2, {1});
    EXPECT_EQ(WvCurves(&c.rec, 0, 0), 2);
    EXPECT_EQ(WvCurves(&c.rec, 7, -1), 2);  // any other kind number is the trace
    c.rec.Hdr.MagPhase = -1;
    EXPECT_EQ(WvCurves(&c.rec, 0, -1), 1);
    EXPECT_EQ(WvCurves(&c.rec, 1, -1), 0);
}

// The nearest point is limited to the segment: for (14, 3) it is the end (10, 0), giving 16 + 9 =
// 25. An end whose y is kInvalid drops out and the distance to the other end counts; with both
// gone the result is a fixed 1000. The last case gives 2 * 65534^2 = 8589410312, which does not
// fit 32 bits and has to saturate, so the sum needs a wider type.
TEST(WvDistance, SquaredDistanceFromASegment) {
    struct Case {
        int32_t x0, y0, x1, y1, x2, y2, d;
    } cases[] = {
        {5, 5, 0, 0, 10, 0, 25},                      // above the middle
        {-3, 4, 0, 0, 10, 0, 25},                     // beyond the first end
        {14, 3, 0, 0, 10, 0, 25},                     // beyond the second end
        {3, 4, 0, 0, 0, 0, 25},                       // zero-length segment
        {3, 4, 0, kInvalid, 0, 0, 25},                // first end missing
        {3, 4, 0, 0, 9, kInvalid, 25},                // second end missing
        {3, 4, 0, kInvalid, 9, kInvalid, 1000},       // no segment
        {-32767, -32767, 32767, 32767, 32767, 32767, INT32_MAX},
    };
    for (const Case& k : cases)
        EXPECT_EQ(WvDistance(k.x0, k.y0, k.x1, k.y1, k.x2, k.y2), k.d)
            << k.x0 << "," << k.y0 << " to " << k.x1 << "," << k.y1 << "-" << k.x2 << "," << k.y2;
}
