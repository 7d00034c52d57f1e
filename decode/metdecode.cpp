/*
 * Decodes a block of measurement records into one results record. MetDecodeResults walks the
 * comma-separated records, checks length, kind, version and measuring mode, and hands the data to
 * the decoder for that kind through a RecData view. Decoders add to the same results, so a later
 * record can overwrite fields of an earlier one, and some fill gaps in older versions from the
 * settings. Raw level counts become values through Convert, which needs the reference offset, unit
 * and impedance first. MetSweepSize stands apart and gives a size figure per mode.
 */
#include "decode/metdecode.h"

#include <cmath>
#include <cstring>
#include <string>

#include "decode/metmodes.h"
#include "decode/stgmodes.h"
#include "frame/parse.h"
#include "orvgen.h"

namespace {

constexpr uint8_t kUnitDbm = 22;
constexpr uint8_t kUnitDb = 25;
constexpr uint8_t kUnitHz = 10;
constexpr uint8_t kUnitMetre = 27;
constexpr uint8_t kImpedancePresel = 2;
constexpr int32_t kStampLen = 14;

// Counts of records of older firmware were relative to another zero: the
// offset in DetectorData counts, and 1.7609 dB in counts for impedance 1.
constexpr double kOldCountOffset = 8156388.395065026;
// Added by OldCount only when the settings have impedance 1.
constexpr double kOldCountImp1 = 102229.60652603101;

// The data of one record: reads at d+n inside the record only; a field that
// does not fit reads as 0.
struct RecData {
    // The view does not own the bytes; it is valid only while the block passed to MetDecodeResults
    // exists.
    const uint8_t* bytes;
    int32_t start;  // block offset of d+0
    int32_t end;    // one past the record's last byte

    // The whole field must fit, not just its first byte. With 10 data bytes, I32(6) is read and
    // I32(7) gives 0.
    bool Fits(int32_t n, int32_t width) const {
        return n >= 0 && start + n <= end - width;
    }
    // Assembles the bytes most significant first, so the result does not depend on the byte order
    // of the host.
    uint64_t Be(int32_t n, int32_t width) const {
        if (!Fits(n, width)) return 0;
        uint64_t v = 0;
        for (int32_t i = 0; i < width; ++i) v = (v << 8) | bytes[start + n + i];
        return v;
    }
    uint8_t U8(int32_t n) const { return static_cast<uint8_t>(Be(n, 1)); }
    int16_t I16(int32_t n) const { return static_cast<int16_t>(Be(n, 2)); }
    int32_t I32(int32_t n) const { return static_cast<int32_t>(Be(n, 4)); }
    // Copies the bit pattern instead of converting the integer's value; memcpy avoids the aliasing
    // trouble of a pointer cast.
    double F32(int32_t n) const {
        const uint32_t bits = static_cast<uint32_t>(Be(n, 4));
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    double F64(int32_t n) const {
        const uint64_t bits = Be(n, 8);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
};

struct KindRule {
    uint8_t kind;
    int16_t newest;  // -1: any version
};

constexpr KindRule kKinds[] = {
    {11, 6}, {12, 4}, {13, 4}, {14, -1}, {15, 1}, {16, 1}, {18, 2}, {19, 3},
    {56, 1}, {57, 1}, {58, 2}, {59, 1}, {60, 3}, {61, 3}, {62, 1}, {63, 1},
};

// Answers nullptr for an unlisted kind, which ends the walk in MetDecodeResults. A new kind
// therefore needs an entry in kKinds as well as a case in the switch there.
const KindRule* FindKind(uint8_t kind) {
    for (const KindRule& k : kKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

bool ModeIn(int8_t mode, std::initializer_list<int8_t> modes) {
    for (int8_t m : modes)
        if (m == mode) return true;
    return false;
}

// Tells whether a known kind belongs to the measuring mode of the settings. A refusal skips only
// that record.
bool KindAccepts(uint8_t kind, const WvSettingsRec& stg) {
    const int8_t m = stg.MeasMode;
    switch (kind) {
    case 11: return WvHasMarkers(stg) || m == -4;
    case 12: return ModeIn(m, {1, 2, 4, 5, 7, 11});
    case 13: return m == 3;
    case 15: return m == 8;
    case 16: return ModeIn(m, {1, 2, 6, 9, 10, 11, -2, -4, -5, -6, -7, -8, -9});
    case 18: return m == 10;
    case 19: return m == 12;
    case 60: return m == -2;
    case 61: return m == -1;
    default: return true;  // 14 and 56..63 but 60 and 61: every mode
    }
}

double Convert(int32_t count, uint8_t dataUnit, double ref, uint8_t unit, uint8_t impedance) {
    return ConvertDetectorDataToUnit(count, dataUnit, ref, unit, impedance);
}

// With a preselector connected, the impedance code is forced to 2 whatever the record says, and
// the level conversions that follow use it.
uint8_t PreselRule(uint8_t received, const WvSettingsRec& stg) {
    return MetPreselConnected(stg) ? kImpedancePresel : received;
}

// Level of an older record in today's counts (the invalid count stays).
int32_t OldCount(int32_t count, const WvSettingsRec& stg) {
    // The invalid marker is not a level, so it must pass through unshifted.
    if (count == DETECTOR_DATA_INVALID) return count;
    // Worked example: count 8156388 becomes about -0.4 and rounds to 0; with impedance 1 it
    // becomes about 102229.2 and rounds to 102229.
    double c = count - kOldCountOffset;
    if (stg.Impedance == 1) c += kOldCountImp1;
    c = std::round(c);
    // The limits are applied while the value is still a double, because converting an out-of-range
    // double to int32_t is undefined.
    if (c < INT32_MIN) return INT32_MIN;
    if (c > INT32_MAX - 1) return INT32_MAX - 1;  // never turn into the invalid count
    return static_cast<int32_t>(c);
}

int16_t DecodeMain(WvResultRec& r, const WvSettingsRec& stg, const RecData& d, int16_t ver) {
    const int8_t mode = stg.MeasMode;
    const uint8_t tg = WvGetTgSub(stg);
    // The branch order matters in mode 2: tracking generator sub-modes 0, 2, 3 and 5 are taken out
    // first, and the general mode 2 branch further down handles the rest.
    if (mode == 1 || (mode == 2 && tg == 0)) {
        r.Valid = d.U8(0);
        r.PointLeft = d.I16(7);
        r.PointRight = d.I16(9);
        r.Value = d.F64(15);
        r.Unit = kUnitHz;
        return kMetOk;
    }
    if (mode == 2 && (tg == 2 || tg == 3)) {
        r.Valid = d.U8(0);
        r.Unit = kUnitMetre;
        r.Value = d.F64(15);
        return kMetOk;
    }
    if (mode == 2 && tg == 5) {
        r.Valid = d.U8(0);
        // Here offset 11 is kept as a raw integer and not converted to a level. Unit is left as it
        // was.
        r.VvMagnitude = d.I32(11);
        r.Value = d.F64(15);
        return kMetOk;
    }
    if (mode == 2) {
        // Only sub-mode 1 can be valid here. Other sub-modes still get their fields decoded but
        // are marked invalid.
        r.Valid = tg == 1 ? d.U8(0) : 0;
        r.Unit = d.U8(2);
        const int32_t count = d.I32(11);
        r.RefLevel = d.F64(24);
        r.RefOffset = d.F64(32);
        r.Scale = d.U8(40);
        r.Impedance = PreselRule(d.U8(41), stg);
        r.Value = Convert(count, kUnitDbm, r.RefOffset, r.Unit, r.Impedance);
        return kMetOk;
    }
    if (mode == 4 || mode == 5 || mode == 11) {
        r.Valid = d.U8(0);
        r.Unit = d.U8(2);
        r.PointLeft = d.I16(7);
        r.PointRight = d.I16(9);
        int32_t count = d.I32(11);
        // Records before version 3 carry no reference data of their own. Their counts are shifted
        // by OldCount, and reference level, offset, scale and impedance come from the settings,
        // which must therefore be decoded beforehand.
        if (ver >= 3) {
            r.RefLevel = d.F64(24);
            r.RefOffset = d.F64(32);
            r.Scale = d.U8(40);
            r.Impedance = PreselRule(d.U8(41), stg);
        } else {
            count = OldCount(count, stg);
            r.RefLevel = stg.RefLevel;
            r.RefOffset = stg.RefOffset;
            r.Scale = stg.ScaleCode;
            r.Impedance = stg.Impedance;
        }
        r.Value = Convert(count, kUnitDbm, r.RefOffset, r.Unit, r.Impedance);
        r.LevelKind = ver >= 4 ? d.U8(42) : 0;
        // Valid and Unit are withdrawn after the conversion, so Value and the reference fields
        // still hold what was decoded.
        if (mode == 11 && stg.IsoChanMeas == 0) {
            r.Valid = 0;
            r.Unit = 0;
        }
        return kMetOk;
    }
    if (mode == 7) {
        r.Valid = d.U8(0);
        r.PointLeft = d.I16(7);
        r.PointRight = d.I16(9);
        r.Value = d.F64(15);
        r.Unit = kUnitHz;
        r.LevelKind = ver >= 4 ? d.U8(42) : 0;
        return kMetOk;
    }
    // The modes KindAccepts admits for kind 12 all return above. This line catches a mode that is
    // added there but not here.
    return kMetRejected;
}

// Unlike the other decoders, this one may change the settings: it can reset PsRefOffset for older
// records.
void DecodePowerSensor(WvResultRec& r, WvSettingsRec& stg, const RecData& d, int16_t ver) {
    r.Valid = d.U8(0);
    r.Unit = d.U8(1);
    // From version 2 the instrument sends the byte inverted.
    if (ver >= 2) r.Valid = static_cast<uint8_t>(~r.Valid);
    if (ver < 3) {
        // Older versions send dBm as a 4-byte float. 30 dBm gives 10^0 = 1 W, and 0 dBm gives
        // 0.001 W.
        const double dbm = d.F32(14);
        r.Value = std::pow(10.0, (dbm - 30) / 10);  // W
        r.PsRelUnit = kUnitDb;
        r.PsRelPower = 0;
        // Must stand before the next line, which copies the offset into the results. With dB as
        // the unit, both records end up with 0.
        if (r.Unit == kUnitDb) stg.PsRefOffset = 0;
        r.RefOffset = stg.PsRefOffset;
        r.PsRefDb = stg.PsRefLevel;
    } else {
        r.Value = d.F64(19);
        r.PsRelUnit = d.U8(2);
        r.PsRelPower = d.F64(27);
        r.RefOffset = d.F64(3);
        r.PsRefDb = d.F64(11);
    }
    r.PsExtra = ver >= 4 ? d.U8(35) : 0;
}

// The level count lies at 44, after the two doubles; the bytes from 36 to 43 are not read.
void DecodeReceiver(WvResultRec& r, const WvSettingsRec& stg, const RecData& d) {
    r.Valid = d.U8(0);
    r.RefLevel = d.F64(1);
    r.RefOffset = d.F64(9);
    r.Unit = d.U8(17);
    r.Scale = d.U8(18);
    r.Impedance = PreselRule(d.U8(19), stg);
    r.RcvValue1 = d.F64(20);
    r.RcvValue2 = d.F64(28);
    r.Value = Convert(d.I32(44), kUnitDbm, r.RefOffset, r.Unit, r.Impedance);
}

int16_t DecodeCn(WvResultRec& r, const WvSettingsRec& stg, const RecData& d, int16_t ver) {
    int16_t result = kMetOk;
    r.Valid = 1;
    r.CnCarrierUnit = d.U8(2);
    const uint8_t secondUnit = d.U8(3);
    r.PointLeft = d.I16(4);
    r.PointRight = d.I16(6);
    const int32_t carrier = d.I32(8);
    const int32_t second = d.I32(12);
    r.RefLevel = d.F64(16);
    r.RefOffset = d.F64(24);
    r.Scale = d.U8(32);
    r.Impedance = PreselRule(d.U8(33), stg);
    r.CnMainSel = d.U8(34);
    r.CnCarrierLevel = Convert(carrier, kUnitDbm, r.RefOffset, r.CnCarrierUnit, r.Impedance);
    // The selector names the main reading: 0 is the carrier, 1 the second level in its own unit.
    // Any other value rejects the record, but decoding goes on, so the noise bandwidth is still
    // stored.
    if (r.CnMainSel == 0) {
        r.Unit = r.CnCarrierUnit;
        r.Value = r.CnCarrierLevel;
    } else if (r.CnMainSel == 1) {
        r.Unit = secondUnit;
        r.Value = Convert(second, kUnitDbm, r.RefOffset, secondUnit, r.Impedance);
    } else {
        result = kMetRejected;
    }
    // Version 2 carries an int32 (d+37, invalid as written by the upgrade)
    // in front of the noise bandwidth.
    if (ver >= 2)
        r.CnNoiseBw = d.F64(41);
    else
        r.CnNoiseBw = stg.CnUnit != 0 ? 1.0 : stg.CnBandwidth;
    return result;
}

void Decode3gpp(WvResultRec& r, const RecData& d, int16_t ver) {
    r.Valid = 1;
    // This offset is added to every power of the record, including the channel list, but not to
    // the EVM, Ec/Io and frequency error values.
    const double offset = d.F64(17);
    r.G3SyncValid = d.U8(29);
    r.G3SyncCode = d.I32(30);
    r.G3SlotValid = d.U8(34);
    r.G3Slot = d.I32(35);
    r.G3FreqErrorValid = d.U8(39);
    r.G3FreqError = d.F64(40);
    r.G3TotalPowerValid = d.U8(48);
    r.G3TotalPower = d.F64(49);
    r.G3CpichPowerValid = d.U8(57);
    r.G3CpichPower = d.F64(58);
    r.G3CpichEvmValid = d.U8(66);
    r.G3CpichEvm = d.F64(67);
    r.G3CcpchPowerValid = d.U8(75);
    r.G3CcpchPower = d.F64(76);
    r.G3CcpchEvmValid = d.U8(84);
    r.G3CcpchEvm = d.F64(85);
    r.G3PschPowerValid = d.U8(93);
    r.G3PschPower = d.F64(94);
    r.G3SschPowerValid = d.U8(102);
    r.G3SschPower = d.F64(103);
    // For version 1 and older the Ec/Io values and the channel list are left as they were in the
    // results record.
    if (ver >= 2) {
        r.G3CpichEcIoValid = d.U8(111);
        r.G3CpichEcIo = d.F64(112);
        r.G3CcpchEcIoValid = d.U8(120);
        r.G3CcpchEcIo = d.F64(121);
        r.G3ListWord = d.I16(129);
        for (int32_t k = 0; k < kG3Channels; ++k) {
            // An entry takes 1 + 2 + 2 + 8 = 13 bytes, so entry 1 starts at 144. Eight entries
            // would fill 131 to 234, right up to the unit byte at 235.
            const int32_t at = 131 + 13 * k;
            G3ChannelRec& c = r.G3Channels[k];
            c.Used = d.U8(at);
            c.Number1 = d.I16(at + 1);
            c.Number2 = d.I16(at + 3);
            c.Power = d.F64(at + 5) + offset;
        }
    }
    // Added whatever the validity flags say, so a power must not be used without checking its
    // flag.
    r.G3TotalPower += offset;
    r.G3CpichPower += offset;
    r.G3CcpchPower += offset;
    r.G3PschPower += offset;
    r.G3SschPower += offset;
    if (ver >= 3) r.G3PowerUnit = d.U8(235);
}

void DecodeVisionMod(WvResultRec& r, const WvSettingsRec& stg, const RecData& d) {
    r.RefOffset = d.F64(1);
    r.Scale = d.U8(9);
    r.Impedance = PreselRule(d.U8(10), stg);
    r.VmVisionLevelValid = d.U8(11);
    const int32_t level = d.I32(12);
    r.VmVisionLevelUnit = d.U8(16);
    r.VmModDepthValid = d.U8(17);
    r.VmModDepth = d.F64(18);
    r.VmResidualValid = d.U8(26);
    r.VmResidual = d.F64(27);
    r.TvSyncSepState = d.U8(35);
    // An invalid level is not converted, and VmVisionLevel then keeps its earlier value.
    if (r.VmVisionLevelValid)
        r.VmVisionLevel = Convert(level, kUnitDbm, r.RefOffset, r.VmVisionLevelUnit, r.Impedance);
}

// CSO and CTB records share one layout; the conversions use the main
// impedance of the results record, not the record's own.
struct BeatFields {
    // The members are references into the results record, so DecodeBeat can take this struct by
    // value and still write the caller's fields.
    double& refOffset;
    uint8_t& scale;
    uint8_t& impedance;
    int16_t& point1;
    int16_t& point2;
    uint8_t& refValid;
    double& ref;
    uint8_t& refUnit;
    uint8_t& valid;
    double& level;
    uint8_t& unit;
    uint8_t& aux1Flag;
    int32_t& aux1;
    uint8_t& aux2Flag;
    int32_t& aux2;
};

void DecodeBeat(WvResultRec& r, BeatFields f, bool alwaysConvert, const WvSettingsRec& stg,
                const RecData& d) {
    f.refOffset = d.F64(1);
    f.scale = d.U8(9);
    f.impedance = PreselRule(d.U8(10), stg);
    f.point1 = d.I16(11);
    f.point2 = d.I16(13);
    f.refValid = d.U8(15);
    const int32_t refCount = d.I32(16);
    f.refUnit = d.U8(20);
    f.valid = d.U8(21);
    const int32_t count = d.I32(22);
    f.unit = d.U8(26);
    f.aux1Flag = d.U8(32);
    f.aux1 = d.I32(33);
    f.aux2Flag = d.U8(37);
    f.aux2 = d.I32(38);
    // The conversion waits until offset and units are read. r.Impedance must come from an earlier
    // record or the caller, since this record sets only its own impedance field.
    f.ref = Convert(refCount, kUnitDbm, f.refOffset, f.refUnit, r.Impedance);
    if (alwaysConvert || f.valid)
        f.level = Convert(count, kUnitDbm, f.refOffset, f.unit, r.Impedance);
}

void DecodeCtb(WvResultRec& r, const WvSettingsRec& stg, const RecData& d) {
    // The braces fill BeatFields by position. Several neighbours share a type, so a swapped pair
    // would compile and store values in the wrong fields.
    DecodeBeat(r,
               {r.CtbRefOffset, r.CtbScale, r.CtbImpedance, r.CtbPoint1, r.CtbPoint2, r.CtbRefValid,
                r.CtbRef, r.CtbRefUnit, r.CtbValid, r.Ctb, r.CtbUnit, r.CtbAux1Flag, r.CtbAux1,
                r.CtbAux2Flag, r.CtbAux2},
               true, stg, d);
}

void DecodeCso(WvResultRec& r, const WvSettingsRec& stg, const RecData& d, int16_t ver) {
    // Passes false for alwaysConvert, so the level is converted only when its valid byte is set;
    // the CTB decoder converts it in every case.
    DecodeBeat(r,
               {r.CsoRefOffset, r.CsoScale, r.CsoImpedance, r.CsoPoint1, r.CsoPoint2, r.CsoRefValid,
                r.CsoRef, r.CsoRefUnit, r.CsoValid, r.Cso, r.CsoUnit, r.CsoAux1Flag, r.CsoAux1,
                r.CsoAux2Flag, r.CsoAux2},
               false, stg, d);
    if (ver >= 2) {
        r.CarrierOffsetValid = d.U8(42);
        r.CarrierOffset = d.F64(43);
    } else {
        // Before version 2 the record had no carrier offset; the value from the settings takes its
        // place and counts as valid.
        r.CarrierOffsetValid = 1;
        r.CarrierOffset = stg.CsoCarrierOffset;
    }
}

void DecodeHum(WvResultRec& r, const RecData& d) {
    r.HumValid = d.U8(1);
    r.Hum = d.F64(2);
    r.TvSyncSepState = d.U8(10);
    // The result goes to Hum and not to Value, yet the shared Unit field is set to dB here.
    r.Unit = kUnitDb;
}

void DecodeAnalogTv(WvResultRec& r, const WvSettingsRec& stg, const RecData& d, int16_t ver) {
    r.Valid = 1;
    r.TvByte1 = d.U8(1);
    r.TvByte2 = d.U8(2);
    r.TvByte3 = d.U8(3);
    r.TvLumUnit = d.U8(4);
    r.TvRefState = d.U8(5);
    r.TvRefLevel = d.F64(6);
    r.TvCarrierOffsetState = d.U8(14);
    r.TvCarrierOffset = d.F64(15);
    r.TvVisionDetState = d.U8(23);
    r.TvSyncSepState = d.U8(24);
    r.TvLuminanceValid = d.U8(25);
    r.TvLuminance = d.F64(26) / 1000;  // mV on the wire
    r.TvSnBarValid = d.U8(34);
    r.TvSnBar = d.F64(35);
    r.TvSnNomValid = d.U8(43);
    r.TvSnNom = d.F64(44);
    r.TvAmCarrierState = d.U8(52);
    r.TvFmCarrierState = d.U8(53);
    // Multiplied by 1000 on storing, like the FM1 and FM2 values below.
    r.TvFmCarrierValue = d.F64(54) * 1000;
    r.TvFm1CarrierState = d.U8(62);
    r.TvFm1CarrierValue = d.F64(63) * 1000;
    r.TvFm2CarrierState = d.U8(71);
    r.TvFm2CarrierValue = d.F64(72) * 1000;
    r.TvNicamCarrierState = d.U8(80);
    r.TvFmModeValid = d.U8(81);
    r.TvFmMode = d.U8(82);
    r.TvBtscModeValid = d.U8(83);
    r.TvBtscMode = d.U8(84);
    r.TvNicamModeValid = d.U8(85);
    r.TvNicamMode = d.U8(87);
    r.TvNicamBerValid = d.U8(88);
    r.TvNicamBer = d.F64(89);
    r.TvVisionLevelValid = d.U8(97);
    // The offset and impedance must be settled here, before the vision level further down is
    // converted with them. Older records borrow them from the settings.
    if (ver >= 3) {
        r.RefOffset = d.F64(109);
        r.Impedance = d.U8(117);
    } else {
        r.RefOffset = stg.RefOffset;
        r.Impedance = stg.Impedance;
    }
    // The unit is read only along with a valid level, so both keep their earlier contents
    // otherwise.
    if (r.TvVisionLevelValid) {
        r.TvVisionLevelUnit = d.U8(102);
        r.TvVisionLevel = Convert(d.I32(98), kUnitDbm, r.RefOffset, r.TvVisionLevelUnit, r.Impedance);
    }
}

int16_t DecodeDigitalTv(WvResultRec& r, const WvSettingsRec& stg, const RecData& d, int16_t ver,
                        int32_t length) {
    r.Valid = 1;
    r.DtvStandard = d.U8(1);
    r.DtvSidebandValid = d.U8(2);
    r.DtvSidebandFlag = d.U8(3);
    r.DtvSideband = d.U8(4);
    r.DtvRefState = d.U8(5);
    r.DtvRefLevel = d.F64(6);
    r.DtvCarrierOffsetValid = d.U8(14);
    r.DtvCarrierOffset = d.I32(15);
    r.DtvSymbolRateOffsetValid = d.U8(19);
    r.DtvSymbolRateOffset = d.I32(20);
    r.DtvFecState = d.U8(24);
    struct Group {
        uint8_t& state;
        uint8_t& inrush;
        double& value;
    };
    // The order follows the record: each group is a state byte, an inrush byte and a double, 10
    // bytes in all. The third group, EVM in dB, starts at 25 + 2 * 10 = 45.
    const Group groups[] = {
        {r.DtvMerState, r.DtvMerInrush, r.DtvMerDb},
        {r.DtvMerPctState, r.DtvInrush2, r.DtvMerPct},
        {r.DtvEvmState, r.DtvEvmInrush, r.DtvEvmDb},
        {r.DtvEvmPctState, r.DtvInrush4, r.DtvEvmPct},
    };
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t at = 25 + 10 * i;
        groups[i].state = d.U8(at);
        groups[i].inrush = d.U8(at + 1);
        groups[i].value = d.F64(at + 2);
    }
    r.DtvBerValid = d.U8(65);
    r.DtvBer = d.F64(66);
    r.DtvBerCount1 = d.I32(74);
    r.DtvBerCount2 = d.I32(78);
    r.DtvPerValid = d.U8(82);
    r.DtvPer = d.F64(83);
    r.DtvPerCount1 = d.I32(91);
    r.DtvPerCount2 = d.I32(95);
    r.DtvTsRateValid = d.U8(99);
    r.DtvTsRate = d.F64(100);
    r.DtvPowerValid = d.U8(108);
    const int32_t power = d.I32(109);
    r.DtvPowerUnit = d.U8(113);
    r.DtvConstFlag = d.U8(114);
    // These two fields lie behind the constellation block. Version 1 data ends there: 8322 less
    // the 15 header bytes is 8307, the offset where version 2 continues.
    if (ver >= 2) {
        r.RefOffset = d.F64(8307);
        r.Impedance = d.U8(8315);
    } else {
        r.RefOffset = stg.RefOffset;
        r.Impedance = stg.Impedance;
    }
    r.DtvPower = Convert(power, kUnitDbm, r.RefOffset, r.DtvPowerUnit, r.Impedance);

    // Version 2 adds a double and a byte, 8322 + 9 = 8331, and version 3 one more byte. The length
    // must match exactly, but the check comes late, so a rejected record has already filled the
    // fields above.
    const int32_t expected = ver <= 1 ? 8322 : ver == 2 ? 8331 : 8332;
    if (length != expected || !d.Fits(115, kMetConstBytes)) return kMetRejected;
    // A block the record still holds is reused, so that none is lost.
    if (GenElemsAlloc(&r.DtvBlock, kMetConstBytes, 1, 1) == 0)
        GenVbStrToGlobal(r.DtvBlock, 0, d.bytes + d.start + 115, kMetConstBytes);
    return kMetOk;
}

void DecodeTvCarrier(WvResultRec& r, const WvSettingsRec& stg, const RecData& d) {
    r.TvByte1 = d.U8(1);
    r.TvByte2 = d.U8(2);
    r.TvByte3 = d.U8(3);
    r.TvVisionLevelValid = d.U8(4);
    // The counts are held in locals because the reference offset and impedance needed to convert
    // them come only at 107 and 116.
    const int32_t vision = d.I32(5);
    r.TcVisionOffsetValid = d.U8(9);
    r.TcVisionOffset = d.F64(10);
    r.TcAmRatioValid = d.U8(18);
    const int32_t am = d.I32(19);
    r.TcAmFreqValid = d.U8(23);
    r.TcAmFreq = d.F64(24);
    r.TcFmRatioValid = d.U8(32);
    const int32_t fm = d.I32(33);
    r.TcFmFreqValid = d.U8(37);
    r.TcFmFreq = d.F64(38);
    r.TcFmDevValid = d.U8(46);
    r.TcFmDev = d.F64(47);
    r.TcFm1RatioValid = d.U8(55);
    const int32_t fm1 = d.I32(56);
    r.TcFm1FreqValid = d.U8(60);
    r.TcFm1Freq = d.F64(61);
    r.TcFm1DevValid = d.U8(69);
    r.TcFm1Dev = d.F64(70);
    r.TcFm2RatioValid = d.U8(78);
    const int32_t fm2 = d.I32(79);
    r.TcFm2FreqValid = d.U8(83);
    r.TcFm2Freq = d.F64(84);
    r.TcFm2DevValid = d.U8(92);
    r.TcFm2Dev = d.F64(93);
    r.TcNicamRatioValid = d.U8(101);
    const int32_t nicam = d.I32(102);
    r.TvVisionLevelUnit = d.U8(106);
    r.RefOffset = d.F64(107);
    r.Scale = d.U8(115);
    r.Impedance = PreselRule(d.U8(116), stg);
    r.TvRefState = d.U8(117);
    r.TvRefLevel = d.F64(118);
    if (r.TvVisionLevelValid)
        r.TvVisionLevel = Convert(vision, kUnitDbm, r.RefOffset, r.TvVisionLevelUnit, r.Impedance);
    // Converts from dB to dB, unlike the vision level, which starts from dBm. An invalid ratio
    // leaves its target unchanged.
    auto ratio = [&](uint8_t valid, int32_t count, double& out) {
        if (valid) out = Convert(count, kUnitDb, r.RefOffset, kUnitDb, r.Impedance);
    };
    ratio(r.TcAmRatioValid, am, r.TcAmRatio);
    ratio(r.TcFmRatioValid, fm, r.TcFmRatio);
    ratio(r.TcFm1RatioValid, fm1, r.TcFm1Ratio);
    ratio(r.TcFm2RatioValid, fm2, r.TcFm2Ratio);
    ratio(r.TcNicamRatioValid, nicam, r.TcNicamRatio);
}

void DecodeShoulder(WvResultRec& r, const WvSettingsRec& stg, const RecData& d) {
    r.Valid = d.U8(0);
    r.Unit = d.U8(1);
    r.ShUnit = d.U8(2);
    struct Point {
        uint8_t& valid;
        int16_t& point;
    };
    const Point points[] = {
        {r.ShPoint1Valid, r.ShPoint1},
        {r.ShPoint2Valid, r.ShPoint2},
        {r.ShPoint3Valid, r.ShPoint3},
        {r.ShPoint4Valid, r.ShPoint4},
    };
    // A point takes a valid byte and an int16, so point 3 (index 2) has its flag at 9 and its
    // number at 10. An invalid point keeps its earlier number.
    for (int32_t i = 0; i < 4; ++i) {
        points[i].valid = d.U8(3 + 3 * i);
        if (points[i].valid) points[i].point = d.I16(4 + 3 * i);
    }
    r.ShPowerValid = d.U8(15);
    const int32_t power = d.I32(16);
    r.ShLowerValid = d.U8(20);
    const int32_t lower = d.I32(21);
    r.ShUpperValid = d.U8(25);
    const int32_t upper = d.I32(26);
    r.RefOffset = d.F64(30);
    r.Scale = d.U8(38);
    r.Impedance = PreselRule(d.U8(39), stg);
    r.ShStandard = d.U8(40);
    // The channel power uses Unit, while both shoulders use ShUnit. Each is stored only when its
    // own flag is set.
    if (r.ShPowerValid) r.Value = Convert(power, kUnitDbm, r.RefOffset, r.Unit, r.Impedance);
    if (r.ShLowerValid) r.ShLower = Convert(lower, kUnitDbm, r.RefOffset, r.ShUnit, r.Impedance);
    if (r.ShUpperValid) r.ShUpper = Convert(upper, kUnitDbm, r.RefOffset, r.ShUnit, r.Impedance);
}

}  // namespace

// Answers kMetOk, kMetRejected or kMetTooNew. Nothing is rolled back on failure: fields from
// records already decoded stay in the results.
int16_t MetDecodeResults(WvResultRec& results, WvSettingsRec& settings, const ByteBuf& block,
                         double& sweepTime) {
    const int32_t size = static_cast<int32_t>(block.size());
    const uint8_t* bytes = block.data();
    int16_t result = kMetOk;
    bool first = true;
    int32_t p = 0;
    // The walk always ends, because an accepted record has a length of at least 14 and so moves p
    // forward by 18 bytes or more.
    for (;;) {
        if (p + 3 > size) return kMetRejected;  // no header: the empty block is a kind 0
        const uint8_t flag = bytes[p];
        // The low six bits are the kind, and both top bits together announce a version byte. 0xCC
        // is kind 12 with a version, 0x8C is kind 12 without one and counts as version 0.
        const uint8_t kind = flag & 0x3F;
        const bool hasVersion = flag >= 192;
        // The length is signed and counts everything after these three bytes: version, stamp and
        // data. Values from 0x8000 up turn negative and fail the check against the header.
        const int32_t length = static_cast<int16_t>((bytes[p + 1] << 8) | bytes[p + 2]);
        const int32_t header = hasVersion ? 1 + kStampLen : kStampLen;
        const int32_t end = p + 3 + length;
        // The length comes from the instrument or a file: it must cover the
        // header and stay inside the block, or the walk could leave it.
        if (length < header || end > size) return kMetRejected;
        const int16_t version = hasVersion ? bytes[p + 3] : 0;
        const int32_t stamp = p + (hasVersion ? 4 : 3);
        // Only the first record sets the time, and only when the settings are not trace settings.
        // This happens before the kind is checked, so sweepTime may change even if the block is
        // then rejected.
        if (first && !WvIsTraceStg(settings)) sweepTime = StrStampToDate(std::string(reinterpret_cast<const char*>(bytes + stamp), kStampLen));
        first = false;

        const KindRule* rule = FindKind(kind);
        if (!rule) return kMetRejected;
        // A version that is too new ends the walk at once, since its layout is unknown. A kind
        // that does not suit the mode, below, only marks the result and lets later records be
        // decoded.
        if (rule->newest >= 0 && version > rule->newest) return kMetTooNew;

        const RecData d{bytes, stamp + kStampLen, end};
        if (!KindAccepts(kind, settings)) {
            result = kMetRejected;
        } else {
            int16_t r = kMetOk;
            switch (kind) {
            case 12: r = DecodeMain(results, settings, d, version); break;
            case 13: DecodePowerSensor(results, settings, d, version); break;
            case 15: DecodeReceiver(results, settings, d); break;
            case 18: r = DecodeCn(results, settings, d, version); break;
            case 19: Decode3gpp(results, d, version); break;
            case 56: DecodeVisionMod(results, settings, d); break;
            case 57: DecodeCtb(results, settings, d); break;
            case 58: DecodeCso(results, settings, d, version); break;
            case 59: DecodeHum(results, d); break;
            case 60: DecodeAnalogTv(results, settings, d, version); break;
            case 61: r = DecodeDigitalTv(results, settings, d, version, length); break;
            case 62: DecodeTvCarrier(results, settings, d); break;
            case 63: DecodeShoulder(results, settings, d); break;
            default: break;  // 11, 14, 16: nothing stored here
            }
            // A later good record does not clear an earlier failure; among several failures the
            // last one is reported.
            if (r != kMetOk) result = r;
        }
        // Only a comma right behind the record continues the walk. Other trailing bytes are
        // ignored, but a comma with nothing after it leads to a missing header and so to
        // kMetRejected.
        if (end < size && bytes[end] == ',')
            p = end + 1;
        else
            return result;
    }
}

// Depends on the measuring mode alone. Modes without a case, such as 0, 9 and -3, get 800.
int32_t MetSweepSize(const WvSettingsRec& settings) {
    switch (settings.MeasMode) {
    case -1:
        return 8310;
    case 3: case 5: case 7: case 8:
        return 60;
    case 12: case -4:
        return 130;
    case 1: case 2: case 4: case 6: case 10: case 11:
    case -2: case -5: case -6: case -7: case -8: case -9:
        return 900;
    default:
        return 800;
    }
}
