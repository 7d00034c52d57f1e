// The result-block decoder on hand-made records of every kind and version,
// the walk over joined records, and hostile lengths.
#include "decode/metdecode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "met_fixture.h"
#include "orvgen.h"

namespace {

// One count is about 0.000017 dB, so this leaves room for rounding in MetCounts but still catches
// a wrong offset.
constexpr double kTol = 1e-4;

// Drops the sweep date for tests that do not look at it. The settings are not const because
// decoding can change them, as the sensor offset in PowerSensorByVersion shows.
int16_t Decode(WvResultRec& r, WvSettingsRec& s, const ByteBuf& block) {
    double date = 0;
    return MetDecodeResults(r, s, block, date);
}

// The level is the count plus the offset the record carries at 32: -33.5 + 2.5 = -31. Reference,
// scale and impedance also come from the record, not from the settings, but a connected
// preselector overrides the record's impedance 0.
TEST(MetDecode, ChannelPowerVersion3ConvertsWithTheRecordsReference) {
    WvSettingsRec s = MetStg(4);
    s.PreselConnected = 1;
    WvResultRec r;
    const MetRecData d = MetRecData()
                             .U8(0, 1)
                             .U8(2, 22)
                             .I16(7, 12)
                             .I16(9, 288)
                             .I32(11, MetCounts(-33.5))
                             .F64(24, -10)
                             .F64(32, 2.5)
                             .U8(40, 7)
                             .U8(41, 0)
                             .U8(42, 2)
                             .Size(43);
    EXPECT_EQ(Decode(r, s, MetRecord(12, 4, d)), 0);
    EXPECT_EQ(r.Valid, 1);
    EXPECT_EQ(r.Unit, 22);
    EXPECT_EQ(r.PointLeft, 12);
    EXPECT_EQ(r.PointRight, 288);
    EXPECT_EQ(r.RefLevel, -10);
    EXPECT_EQ(r.RefOffset, 2.5);
    EXPECT_EQ(r.Scale, 7);
    EXPECT_EQ(r.Impedance, 2);  // a preselector is connected
    EXPECT_EQ(r.LevelKind, 2);
    EXPECT_NEAR(r.Value, -31.0, kTol);
}

// A version 2 record is read without reference fields of its own, so level, offset, scale and
// impedance are taken from the settings: -40 + 1 = -39. LevelKind starts at 2 to show that the
// decoder resets it.
TEST(MetDecode, OldChannelPowerTakesTheSettingsAndShiftsTheCount) {
    WvSettingsRec s = MetStg(4);
    s.RefLevel = -20;
    s.RefOffset = 1;
    s.ScaleCode = 2;
    s.Impedance = 1;
    s.PreselConnected = 1;  // no preselector rule for old records
    WvResultRec r;
    r.LevelKind = 2;
    // Old counts are 8156388.395 higher, less 102229.607 at impedance 1.
    const int32_t count = MetCounts(-40) + 8156388 - 102230;
    MetRecData d = MetRecData().U8(0, 1).U8(2, 22).I32(11, count).Size(43);
    EXPECT_EQ(Decode(r, s, MetRecord(12, 2, d)), 0);
    EXPECT_EQ(r.RefLevel, -20);
    EXPECT_EQ(r.RefOffset, 1);
    EXPECT_EQ(r.Scale, 2);
    EXPECT_EQ(r.Impedance, 1);
    EXPECT_EQ(r.LevelKind, 0);
    EXPECT_NEAR(r.Value, -39, 1e-3);

    // The invalid count converts without the offset into the no-value result.
    d.I32(11, 2147483647);
    EXPECT_EQ(Decode(r, s, MetRecord(12, 2, d)), 0);
    EXPECT_EQ(r.Value, 1e33);
}

// In these modes the value is the double at 15, and the unit follows from mode and display; the 99
// in the unit byte must not come through. An electrical length belongs to no pair of trace points,
// so the left point becomes -1 although the record holds 40.
TEST(MetDecode, MainValueByModeAndDisplay) {
    struct Case {
        int8_t mode;
        uint8_t tgDisplay;
        uint8_t unit;      // expected Unit
        double value;      // expected Value
        int16_t left;      // expected PointLeft
    } const cases[] = {
        {1, 0, 10, 1.25e6, 40},   // n dB down bandwidth in Hz
        {2, 0, 10, 1.25e6, 40},
        {2, 2, 27, 1.25e6, -1},   // electrical length in m
        {2, 3, 27, 1.25e6, -1},
        {7, 0, 10, 1.25e6, 40},   // occupied bandwidth
    };
    for (const Case& c : cases) {
        WvSettingsRec s = MetStg(c.mode);
        s.TgDisplay = c.tgDisplay;
        WvResultRec r;
        const MetRecData d = MetRecData().U8(0, 1).U8(2, 99).I16(7, 40).I16(9, 60).F64(15, 1.25e6).Size(43);
        SCOPED_TRACE(c.mode * 10 + c.tgDisplay);
        EXPECT_EQ(Decode(r, s, MetRecord(12, 4, d)), 0);
        EXPECT_EQ(r.Valid, 1);
        EXPECT_EQ(r.Unit, c.unit);
        EXPECT_EQ(r.Value, c.value);
        EXPECT_EQ(r.PointLeft, c.left);
    }
}

TEST(MetDecode, TrackingGeneratorVectorVoltmeterAndCableLoss) {
    WvSettingsRec s = MetStg(2);
    s.TgDisplay = 5;
    WvResultRec r;
    MetRecData d = MetRecData().U8(0, 1).U8(2, 25).I32(11, -123456).F64(15, 45.5).Size(43);
    EXPECT_EQ(Decode(r, s, MetRecord(12, 4, d)), 0);
    // Display 5 keeps the count as it is, without converting it to dB, and takes the main value
    // from the double at 15.
    EXPECT_EQ(r.VvMagnitude, -123456);
    EXPECT_EQ(r.Value, 45.5);

    s.TgDisplay = 1;  // cable loss: a level of its own
    // The fields are set on top of the earlier ones, so unit 25 at byte 2 still applies. It makes
    // the level a ratio, and the 0.5 offset at 32 is not added.
    d.I32(11, MetCounts(-3)).F64(32, 0.5).U8(41, 1);
    EXPECT_EQ(Decode(r, s, MetRecord(12, 4, d)), 0);
    EXPECT_EQ(r.Valid, 1);
    EXPECT_EQ(r.Unit, 25);
    EXPECT_EQ(r.Impedance, 1);
    EXPECT_NEAR(r.Value, -3, kTol);  // a ratio takes no reference

    s.TgDisplay = 4;  // group delay: no valid main value
    EXPECT_EQ(Decode(r, s, MetRecord(12, 4, d)), 0);
    // The validity byte in the record is still 1; the display alone makes the result invalid.
    EXPECT_EQ(r.Valid, 0);
}

TEST(MetDecode, IsotropicAntennaWithoutChannelMeasurementHasNoResult) {
    WvSettingsRec s = MetStg(11);
    WvResultRec r;
    const MetRecData d = MetRecData().U8(0, 1).U8(2, 29).I32(11, MetCounts(10)).Size(43);
    EXPECT_EQ(Decode(r, s, MetRecord(12, 3, d)), 0);
    EXPECT_EQ(r.Valid, 0);
    EXPECT_EQ(r.Unit, 0);
    // The same record is decoded again, so the switch in the settings is the only thing that turns
    // the result on.
    s.IsoChanMeas = 1;
    EXPECT_EQ(Decode(r, s, MetRecord(12, 3, d)), 0);
    EXPECT_EQ(r.Valid, 1);
    EXPECT_EQ(r.Unit, 29);
}

TEST(MetDecode, PowerSensorByVersion) {
    WvSettingsRec s = MetStg(3);
    s.PsRefOffset = 3;
    s.PsRefLevel = -7;
    WvResultRec r;
    // Version 1 in dB: the settings' sensor offset is cleared and used.
    MetRecData d = MetRecData().U8(0, 1).U8(1, 25).F32(14, 0.0f).Size(36);
    // Version 1 in dB is the case that writes to the settings: PsRefOffset goes from 3 to 0 and
    // must be set again before it is used below.
    EXPECT_EQ(Decode(r, s, MetRecord(13, 1, d)), 0);
    EXPECT_EQ(s.PsRefOffset, 0);
    EXPECT_EQ(r.RefOffset, 0);
    EXPECT_EQ(r.PsRefDb, -7);
    EXPECT_EQ(r.PsRelUnit, 25);
    EXPECT_NEAR(r.Value, 1e-3, 1e-12);  // 0 dBm in W
    EXPECT_EQ(r.Valid, 1);

    // From version 2 the validity byte arrives inverted.
    s.PsRefOffset = 3;
    // Inverting applies to the whole byte: 0 becomes 255 and 255 becomes 0. Valid must therefore
    // be tested for non-zero, not for 1. With unit 22 the settings' offset is used and left alone.
    d.U8(0, 0).U8(1, 22);
    EXPECT_EQ(Decode(r, s, MetRecord(13, 2, d)), 0);
    EXPECT_EQ(r.Valid, 255);
    EXPECT_EQ(s.PsRefOffset, 3);
    EXPECT_EQ(r.RefOffset, 3);
    d.U8(0, 255);
    EXPECT_EQ(Decode(r, s, MetRecord(13, 2, d)), 0);
    EXPECT_EQ(r.Valid, 0);

    // Version 4: every value of its own.
    d = MetRecData().U8(0, 254).U8(1, 4).U8(2, 25).F64(3, 1.5).F64(11, -2).F64(19, 0.25).F64(27, 6).U8(35, 9);
    // 254 is the inverse of 1, so Valid is exactly 1 here. The offset 1.5 is the record's own and
    // replaces the 3 in the settings.
    EXPECT_EQ(Decode(r, s, MetRecord(13, 4, d)), 0);
    EXPECT_EQ(r.Valid, 1);
    EXPECT_EQ(r.Unit, 4);
    EXPECT_EQ(r.RefOffset, 1.5);
    EXPECT_EQ(r.PsRefDb, -2);
    EXPECT_EQ(r.Value, 0.25);
    EXPECT_EQ(r.PsRelPower, 6);
    EXPECT_EQ(r.PsExtra, 9);
}

TEST(MetDecode, ReceiverAndCarrierToNoise) {
    WvSettingsRec s = MetStg(8);
    WvResultRec r;
    MetRecData d = MetRecData().U8(0, 1).F64(1, -30).F64(9, 4).U8(17, 22).U8(18, 3).U8(19, 1).F64(20, 11).F64(28, 12)
                       .I32(44, MetCounts(-50));
    EXPECT_EQ(Decode(r, s, MetRecord(15, 1, d)), 0);
    EXPECT_EQ(r.RefLevel, -30);
    EXPECT_EQ(r.Scale, 3);
    EXPECT_EQ(r.Impedance, 1);
    // The record holds two doubles from 20 on; RcvValue2 is the second, at 28. The level again
    // gets the record's offset: -50 + 4 = -46.
    EXPECT_EQ(r.RcvValue2, 12);
    EXPECT_NEAR(r.Value, -46, kTol);

    s = MetStg(10);
    s.CnUnit = 1;  // C/No: the old records' noise bandwidth is 1 Hz
    s.CnBandwidth = 4e6;
    d = MetRecData().U8(2, 22).U8(3, 25).I16(4, 5).I16(6, 290).I32(8, MetCounts(-20)).I32(12, MetCounts(35))
            .F64(24, 0).U8(34, 1).I32(37, 0x7FFFFFFF).F64(41, 3.84e6);
    EXPECT_EQ(Decode(r, s, MetRecord(18, 1, d)), 0);
    EXPECT_EQ(r.Valid, 1);
    EXPECT_NEAR(r.CnCarrierLevel, -20, kTol);
    EXPECT_EQ(r.Unit, 25);
    // Selector 1 at byte 34 makes the ratio at 12 the main value, with the unit of byte 3; the
    // carrier level at 8 is kept beside it.
    EXPECT_NEAR(r.Value, 35, kTol);
    EXPECT_EQ(r.CnNoiseBw, 1.0);
    // From version 2 the noise bandwidth at 41 is used. Version 1 ignores it and takes 1 Hz for
    // C/No or the settings' bandwidth for C/N.
    EXPECT_EQ(Decode(r, s, MetRecord(18, 2, d)), 0);
    EXPECT_EQ(r.CnNoiseBw, 3.84e6);

    s.CnUnit = 0;
    // Selector 0 makes the carrier level the main value instead, with the unit of byte 2.
    d.U8(34, 0);
    EXPECT_EQ(Decode(r, s, MetRecord(18, 1, d)), 0);
    EXPECT_EQ(r.Unit, 22);
    EXPECT_NEAR(r.Value, -20, kTol);
    EXPECT_EQ(r.CnNoiseBw, 4e6);

    // An unknown selector rejects the record, which is written all the same.
    d.U8(34, 7);
    EXPECT_EQ(Decode(r, s, MetRecord(18, 2, d)), 16);
    EXPECT_EQ(r.CnNoiseBw, 3.84e6);
}

TEST(MetDecode, ThreeGppAddsTheLevelOffset) {
    WvSettingsRec s = MetStg(12);
    WvResultRec r;
    MetRecData d = MetRecData().F64(17, 10).U8(29, 1).I32(30, 4).U8(34, 1).I32(35, 7).U8(39, 1).F64(40, -55.5);
    // Each entry is a validity byte followed by a double, so they stand 9 bytes apart. The values
    // fall from -20 to -28, which shows at once if two fields are swapped.
    const int pairs[] = {48, 57, 66, 75, 84, 93, 102, 111, 120};
    for (int i = 0; i < 9; ++i) d.U8(pairs[i], 1).F64(pairs[i] + 1, -20.0 - i);
    d.I16(129, 0x1234);
    d.U8(131, 1).I16(132, 3).I16(134, -4).F64(136, -30);
    // A list entry takes 13 bytes: used flag, two 16-bit numbers and a power. The eighth starts at
    // 131 + 91 = 222 and ends right before the power unit at 235.
    d.U8(131 + 13 * 7, 1).I16(132 + 13 * 7, 8).F64(136 + 13 * 7, -31);
    d.U8(235, 29);
    EXPECT_EQ(Decode(r, s, MetRecord(19, 3, d)), 0);
    EXPECT_EQ(r.G3SyncCode, 4);
    EXPECT_EQ(r.G3Slot, 7);
    EXPECT_EQ(r.G3FreqError, -55.5);
    EXPECT_EQ(r.G3TotalPower, -10);   // -20 + 10
    EXPECT_EQ(r.G3CpichPower, -11);
    EXPECT_EQ(r.G3CpichEvm, -22);     // no offset on an EVM
    EXPECT_EQ(r.G3SschPower, -16);
    EXPECT_EQ(r.G3CcpchEcIo, -28);
    EXPECT_EQ(r.G3ListWord, 0x1234);
    EXPECT_EQ(r.G3Channels[0].Used, 1);
    EXPECT_EQ(r.G3Channels[0].Number2, -4);
    // The list powers get the offset as well: -30 + 10 = -20.
    EXPECT_EQ(r.G3Channels[0].Power, -20);
    EXPECT_EQ(r.G3Channels[7].Number1, 8);
    EXPECT_EQ(r.G3Channels[7].Power, -21);
    EXPECT_EQ(r.G3PowerUnit, 29);

    // Version 1 carries no list and no Ec/Io.
    WvResultRec old;
    // The same bytes are decoded as version 1 into a new record, so the fields that stay 0 are
    // skipped by version and not for lack of data.
    EXPECT_EQ(Decode(old, s, MetRecord(19, 1, d)), 0);
    EXPECT_EQ(old.G3CcpchEcIoValid, 0);
    EXPECT_EQ(old.G3Channels[0].Used, 0);
    EXPECT_EQ(old.G3PowerUnit, 0);
}

TEST(MetDecode, CableTvRecords) {
    WvSettingsRec s = MetStg(-7);
    s.CsoCarrierOffset = 1.25e6;
    WvResultRec r;
    r.Impedance = 1;  // the conversions take the main impedance
    MetRecData d = MetRecData().F64(1, 2).U8(9, 5).U8(10, 0).I16(11, 100).I16(13, 200).U8(15, 1)
                       .I32(16, MetCounts(-10)).U8(20, 22).U8(21, 0).I32(22, MetCounts(-60)).U8(26, 22)
                       .U8(32, 1).I32(33, 77).U8(37, 1).I32(38, 88).U8(42, 0).F64(43, 0.75e6);
    r.Cso = 123;
    // Version 1 takes the carrier offset from the settings and marks it valid. Version 2 reads
    // both from the record at 42 and 43, where they are 0 and 0.75 MHz.
    EXPECT_EQ(Decode(r, s, MetRecord(58, 1, d)), 0);
    EXPECT_NEAR(r.CsoRef, -8, kTol);
    EXPECT_EQ(r.Cso, 123);  // not valid: not converted
    EXPECT_EQ(r.CsoPoint2, 200);
    EXPECT_EQ(r.CsoAux2, 88);
    EXPECT_EQ(r.CarrierOffsetValid, 1);
    EXPECT_EQ(r.CarrierOffset, 1.25e6);
    d.U8(21, 1);
    EXPECT_EQ(Decode(r, s, MetRecord(58, 2, d)), 0);
    EXPECT_NEAR(r.Cso, -58, kTol);
    EXPECT_EQ(r.CarrierOffsetValid, 0);
    EXPECT_EQ(r.CarrierOffset, 0.75e6);

    s = MetStg(-8);
    d.U8(21, 0);
    // Kind 57 uses the layout of 58. The flag at 21, which stops the conversion for kind 58, has
    // no such effect here: -60 + 2 = -58.
    EXPECT_EQ(Decode(r, s, MetRecord(57, 1, d)), 0);
    EXPECT_NEAR(r.Ctb, -58, kTol);  // the CTB level is converted always
    EXPECT_EQ(r.CtbScale, 5);

    d = MetRecData().U8(1, 1).F64(2, -42.5).U8(10, 1);
    EXPECT_EQ(Decode(r, s, MetRecord(59, 1, d)), 0);
    EXPECT_EQ(r.HumValid, 1);
    EXPECT_EQ(r.Hum, -42.5);
    EXPECT_EQ(r.TvSyncSepState, 1);
    // The test sets no unit in this record; the decoder supplies 25 itself.
    EXPECT_EQ(r.Unit, 25);
}

TEST(MetDecode, AnalogTvVisionModulationAndCarrier) {
    WvSettingsRec s = MetStg(-2);
    s.RefOffset = 3;
    s.Impedance = 1;
    WvResultRec r;
    MetRecData d = MetRecData().U8(4, 33).U8(5, 1).F64(6, 2.6).U8(14, 2).F64(15, 12000).U8(23, 1).U8(24, 2)
                       .U8(25, 1).F64(26, 700).F64(54, 0.05).U8(81, 1).U8(82, 2).U8(87, 4).U8(88, 1).F64(89, 3.2e-5)
                       .U8(97, 1).I32(98, MetCounts(-40)).U8(102, 22).F64(109, 5).U8(117, 0).Size(118);
    EXPECT_EQ(Decode(r, s, MetRecord(60, 2, d)), 0);
    EXPECT_EQ(r.Valid, 1);
    EXPECT_EQ(r.TvLumUnit, 33);
    // The decoder rescales these two in opposite directions: 700 becomes 0.7, and 0.05 becomes 50.
    EXPECT_NEAR(r.TvLuminance, 0.7, 1e-12);
    EXPECT_NEAR(r.TvFmCarrierValue, 50, 1e-9);
    EXPECT_EQ(r.TvNicamMode, 4);
    EXPECT_EQ(r.RefOffset, 3);  // version 2: the settings' reference
    EXPECT_NEAR(r.TvVisionLevel, -37, kTol);
    // Version 3 switches to the record's own reference: offset 5 gives -40 + 5 = -35, where the
    // settings' 3 gave -37, and impedance 0 replaces the settings' 1.
    EXPECT_EQ(Decode(r, s, MetRecord(60, 3, d)), 0);
    EXPECT_EQ(r.RefOffset, 5);
    EXPECT_EQ(r.Impedance, 0);
    EXPECT_NEAR(r.TvVisionLevel, -35, kTol);

    s = MetStg(-6);
    d = MetRecData().F64(1, 1).U8(11, 1).I32(12, MetCounts(-21)).U8(16, 22).U8(17, 1).F64(18, 87.5).U8(26, 1)
            .F64(27, 10.5).U8(35, 3);
    EXPECT_EQ(Decode(r, s, MetRecord(56, 1, d)), 0);
    EXPECT_NEAR(r.VmVisionLevel, -20, kTol);
    EXPECT_EQ(r.VmModDepth, 87.5);
    EXPECT_EQ(r.TvSyncSepState, 3);

    s = MetStg(-4);
    d = MetRecData().U8(4, 1).I32(5, MetCounts(-30)).U8(9, 1).F64(10, -1500).U8(18, 1).I32(19, MetCounts(-13))
            .U8(32, 0).I32(33, MetCounts(-10)).U8(46, 1).F64(47, 25e3).U8(106, 22).F64(107, 0.5).U8(115, 2)
            .U8(116, 0).U8(117, 3).F64(118, 4);
    // The flag at 32 is 0, so this earlier value has to survive the decode. Callers must look at
    // the validity flag before using such a field, since it may be left over from another record.
    r.TcFmRatio = 99;
    EXPECT_EQ(Decode(r, s, MetRecord(62, 1, d)), 0);
    EXPECT_NEAR(r.TvVisionLevel, -29.5, kTol);
    EXPECT_NEAR(r.TcAmRatio, -13, kTol);  // a ratio takes no reference
    EXPECT_EQ(r.TcFmRatio, 99);  // not valid: not converted
    EXPECT_EQ(r.TcFmDev, 25e3);
    EXPECT_EQ(r.TvRefState, 3);
}

// The flag at 3 lets the first point in, while the 0 at 6 keeps the earlier 55 although the record
// holds 20. Both levels get the offset at 30: -20 + 1 and -45 + 1.
TEST(MetDecode, ShoulderReadsPointsOnlyWhenSet) {
    WvSettingsRec s = MetStg(-5);
    WvResultRec r;
    r.ShPoint2 = 55;
    const MetRecData d = MetRecData().U8(0, 1).U8(1, 22).U8(2, 22).U8(3, 1).I16(4, 10).U8(6, 0).I16(7, 20)
                             .U8(15, 1).I32(16, MetCounts(-20)).U8(20, 1).I32(21, MetCounts(-45)).U8(25, 0)
                             .F64(30, 1).U8(40, 2);
    EXPECT_EQ(Decode(r, s, MetRecord(63, 1, d)), 0);
    EXPECT_EQ(r.ShPoint1, 10);
    EXPECT_EQ(r.ShPoint2, 55);
    EXPECT_NEAR(r.Value, -19, kTol);
    EXPECT_NEAR(r.ShLower, -44, kTol);
    EXPECT_EQ(r.ShStandard, 2);
}

// length is the value of the record's length field, so the stamp and any version byte are taken
// off first. For version 2, 8331 leaves 8316 bytes, which is just enough for the offset at 8307
// and the byte at 8315.
MetRecData DtvData(int32_t length, int16_t version) {
    const int32_t dataLen = length - 14 - (version >= 0 ? 1 : 0);
    MetRecData d;
    d.U8(1, 1).U8(2, 1).U8(4, 1).I32(15, -2500).U8(24, 1).U8(25, 2).F64(27, 38.5).U8(108, 1)
        .I32(109, MetCounts(-50)).U8(113, 22).U8(114, 1);
    d.Size(dataLen);
    // Steps of 7 repeat only after 256 bytes, so a copy that starts one byte off shows up at once.
    for (int32_t i = 0; i < kMetConstBytes && 115 + i < dataLen; ++i) d.b[115 + i] = static_cast<uint8_t>(i * 7);
    if (version >= 2) d.F64(8307, 6).U8(8315, 1);
    return d;
}

TEST(MetDecode, DigitalTvMakesAConstellationBlockOnlyForTheRightLength) {
    WvSettingsRec s = MetStg(-1);
    s.RefOffset = 2;
    struct Case {
        int16_t version;
        int32_t length;
        int16_t result;
    } const cases[] = {{-1, 8322, 0}, {1, 8322, 0}, {2, 8331, 0}, {3, 8332, 0}, {2, 8332, 16}, {1, 8331, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length * 10 + c.version);
        WvResultRec r;
        EXPECT_EQ(Decode(r, s, MetRecord(61, c.version, DtvData(c.length, c.version))), c.result);
        EXPECT_EQ(r.DtvCarrierOffset, -2500);
        EXPECT_EQ(r.DtvMerState, 2);
        EXPECT_EQ(r.DtvMerDb, 38.5);
        // Below version 2 the settings' offset applies, -50 + 2 = -48; from version 2 the record's
        // own, -50 + 6 = -44. This is checked for rejected lengths as well: only the constellation
        // is refused, the other fields are filled.
        EXPECT_NEAR(r.DtvPower, c.version >= 2 ? -44 : -48, kTol);
        if (c.result != 0) {
            EXPECT_EQ(r.DtvBlock, 0);
            continue;
        }
        ASSERT_NE(r.DtvBlock, 0);
        ASSERT_GE(GenElemsSize(&r.DtvBlock), kMetConstBytes);
        const uint8_t* p = static_cast<const uint8_t*>(GenElemsLock(&r.DtvBlock));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0], 0);
        EXPECT_EQ(p[1], 7);
        EXPECT_EQ(p[8191], static_cast<uint8_t>(8191 * 7));
        // The lock is released before the next decode writes to the same block.
        GenElemsUnlock(&r.DtvBlock);

        // A second result keeps its block in the same handle.
        const int32_t block = r.DtvBlock;
        EXPECT_EQ(Decode(r, s, MetRecord(61, c.version, DtvData(c.length, c.version))), 0);
        EXPECT_EQ(r.DtvBlock, block);
        // One call is enough because the second decode reused the handle. A record that holds a
        // block has to be freed by whoever decoded it, as here.
        GenElemsFree(&r.DtvBlock);
    }
}

TEST(MetDecode, WalkOverJoinedRecords) {
    WvResultRec r;
    WvSettingsRec s = MetStg(4);
    const ByteBuf main = MetRecord(12, 3, MetRecData().U8(0, 1).U8(2, 22).I32(11, MetCounts(-5)).Size(43));
    const ByteBuf carrier = MetRecord(62, 1, MetRecData().U8(117, 2).Size(126));
    const ByteBuf sensor = MetRecord(13, 1, MetRecData().Size(36));

    // A record the mode does not take is skipped, the rest is decoded.
    EXPECT_EQ(Decode(r, s, MetBlock({sensor, carrier})), 16);
    EXPECT_EQ(r.TvRefState, 2);

    // An unknown kind ends decoding at once; what came before stays.
    for (uint8_t kind : {uint8_t(17), uint8_t(20), uint8_t(55), uint8_t(0)}) {
        WvResultRec q;
        // The carrier record behind the unknown kind would set TvRefState to 2, so 0 proves that
        // the walk stopped there.
        EXPECT_EQ(Decode(q, s, MetBlock({main, MetRecord(kind, 0, MetRecData().Size(4)), carrier})), 16);
        EXPECT_EQ(q.Valid, 1);
        EXPECT_EQ(q.TvRefState, 0);
    }
    // Too new ends decoding with 41.
    WvResultRec q;
    // The newest version taken depends on the kind: 5 is too new for kind 12, while kind 11
    // accepts 6 and refuses 7.
    EXPECT_EQ(Decode(q, s, MetBlock({MetRecord(12, 5, MetRecData().Size(43)), carrier})), 41);
    EXPECT_EQ(q.TvRefState, 0);
    EXPECT_EQ(Decode(q, s, MetBlock({MetRecord(11, 7, MetRecData().Size(10))})), 41);
    EXPECT_EQ(Decode(q, s, MetBlock({MetRecord(11, 6, MetRecData().Size(10)), carrier})), 0);

    // A flag with one top bit has no version byte: version 0 of its kind.
    ByteBuf noVersion = MetRecord(62, -1, MetRecData().U8(117, 1).Size(126));
    // A version byte is announced by both top bits together. With one of them set the stamp still
    // starts at byte 3, or the flag at 117 would be read one byte off.
    noVersion[0] = 62 | 0x40;
    EXPECT_EQ(Decode(q, s, noVersion), 0);
    EXPECT_EQ(q.TvRefState, 1);

    // Version 0 with the version byte: an 18-byte header, and the next
    // record is found behind it.
    const ByteBuf v0 = MetRecord(62, 0, MetRecData().U8(117, 3).Size(126));
    EXPECT_EQ(Decode(q, s, MetBlock({v0, main})), 0);
    EXPECT_EQ(q.TvRefState, 3);
    EXPECT_NEAR(q.Value, -5, kTol);

    // Bytes after a record without "," are not read.
    ByteBuf tail = main;
    tail.push_back('x');
    tail.insert(tail.end(), carrier.begin(), carrier.end());
    WvResultRec t;
    EXPECT_EQ(Decode(t, s, tail), 0);
    EXPECT_EQ(t.TvRefState, 0);
}

TEST(MetDecode, HostileLengthsEndInTheErrorResult) {
    WvSettingsRec s = MetStg(4);
    const MetRecData d = MetRecData().U8(0, 1).U8(2, 22).I32(11, MetCounts(-5)).Size(43);
    const ByteBuf good = MetRecord(12, 3, d);
    // The true length is 14 + 1 + 43 = 58. The list holds negative values, values too short for
    // the stamp and version byte, 59, which claims a single byte past the end, and far larger
    // ones.
    const int16_t lengths[] = {-1, -32768, 0, 3, 14, 59, 600, 32767};
    for (int16_t len : lengths) {
        SCOPED_TRACE(len);
        WvResultRec r;
        EXPECT_EQ(Decode(r, s, MetRecordLen(12, 3, d, len)), 16);
        // also as a second record behind a good one
        WvResultRec q;
        EXPECT_EQ(Decode(q, s, MetBlock({good, MetRecordLen(12, 3, d, len)})), 16);
        // The first record was decoded before the bad length was met, and its result is kept.
        EXPECT_EQ(q.Valid, 1);
    }
    // Blocks cut anywhere decode without reading past their end.
    const ByteBuf block = MetBlock({good, good});
    for (size_t n = 0; n < block.size(); ++n) {
        WvResultRec r;
        const ByteBuf cut(block.begin(), block.begin() + n);
        const int16_t res = Decode(r, s, cut);
        // Only a cut exactly behind the first record, at 61 bytes, leaves a complete block. One
        // byte more ends in a comma with no record after it, and zero bytes are an error as well.
        EXPECT_EQ(res, n == good.size() ? 0 : 16) << n;
    }
}

TEST(MetDecode, ShortRecordsReadMissingFieldsAsZero) {
    WvSettingsRec s = MetStg(12);
    WvResultRec r;
    r.G3PowerUnit = 7;
    // A 3GPP record of version 3 that ends before its power unit.
    EXPECT_EQ(Decode(r, s, MetRecord(19, 3, MetRecData().F64(17, 1).U8(29, 1).Size(40))), 0);
    EXPECT_EQ(r.G3SyncValid, 1);
    EXPECT_EQ(r.G3PowerUnit, 0);
    EXPECT_EQ(r.G3TotalPower, 1);
}

TEST(MetDecode, SweepTimeFromTheFirstStampWhenTheSweepIsNoCurve) {
    WvSettingsRec s = MetStg(3);
    // Version -1 and version 1 place the stamp one byte apart, so both positions are covered.
    for (int16_t version : {int16_t(-1), int16_t(1)}) {
        WvResultRec r;
        double date = 5;
        EXPECT_EQ(MetDecodeResults(r, s, MetRecord(13, version, MetRecData().Size(36), "20071231235959"), date), 0);
        EXPECT_NEAR(date, GenStrToDate("2007 12 31", "23 59 59"), 1e-9) << version;
    }
    // A curve sweep keeps the date of its trace.
    s = MetStg(4);
    WvResultRec r;
    double date = 5;
    MetDecodeResults(r, s, MetRecord(12, 3, MetRecData().Size(43)), date);
    EXPECT_EQ(date, 5);
}

TEST(MetDecode, SweepSizeByMode) {
    // Modes 0 and -3, for which StgMeasModeText has no name, get 800 like mode 9 and not an error.
    const std::pair<int8_t, int32_t> cases[] = {{-1, 8310}, {3, 60},  {5, 60},   {7, 60},  {8, 60},  {12, 130},
                                                {-4, 130},  {1, 900}, {2, 900},  {6, 900}, {-9, 900}, {9, 800},
                                                {0, 800},   {-3, 800}};
    for (const auto& [mode, size] : cases) EXPECT_EQ(MetSweepSize(MetStg(mode)), size) << int(mode);
}

}  // namespace
