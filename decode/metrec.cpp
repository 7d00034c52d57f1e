/*
 * Turns a results record into a fixed byte image and back, and resets the few fields that a new
 * sweep must not inherit. One template pairs the fields with their image offsets, and the writer
 * and the reader are both run through it, so the two directions share a single table and cannot
 * drift apart. The writer takes values and the reader takes references, which lets the same list
 * serve a const and a mutable record. The offsets belong to the stored format and not to the
 * struct: members may be reordered in memory, but a changed offset makes existing images read
 * wrongly.
 */
#include "decode/metrec.h"

#include <cstring>

namespace {

// Walks the fields with their offsets in the stored image.
template <class Rec, class V>
void MetVisit(Rec& r, V& v) {
    // The width follows from the call: U8 takes 1 byte, I16 2, I32 4 and F64 8. Gaps are part of
    // the format, for example Unit ends before 2 while VvMagnitude starts at 4. Doubles may sit at
    // offsets that are not multiples of 8, such as 20, which is why the helpers move single bytes
    // instead of casting the image pointer to a double pointer.
    v.U8(0, r.Valid);
    v.U8(1, r.Unit);
    v.I32(4, r.VvMagnitude);
    v.F64(8, r.Value);
    v.U8(16, r.PsRelUnit);
    v.F64(20, r.PsRelPower);
    v.F64(36, r.PsRefDb);
    v.F64(44, r.RefLevel);
    v.F64(52, r.RefOffset);
    v.U8(60, r.Scale);
    v.U8(61, r.Impedance);
    v.F64(64, r.RcvValue1);
    v.F64(72, r.RcvValue2);
    v.U8(80, r.PsExtra);
    v.U8(81, r.CnCarrierUnit);
    v.F64(84, r.CnCarrierLevel);
    v.U8(92, r.CnMainSel);
    v.I16(94, r.PointLeft);
    v.I16(96, r.PointRight);
    v.U8(98, r.ShUnit);
    v.F64(100, r.ShLower);
    v.F64(108, r.ShUpper);
    v.I16(116, r.ShPoint1);
    v.I16(118, r.ShPoint2);
    v.I16(120, r.ShPoint3);
    v.I16(122, r.ShPoint4);
    v.U8(124, r.ShStandard);
    // The offset jumps here from 124 to 228; bytes 125 to 227 belong to no field and stay zero in
    // a written image.
    v.U8(228, r.LevelKind);
    v.U8(229, r.ShPowerValid);
    v.U8(230, r.ShLowerValid);
    v.U8(231, r.ShUpperValid);
    v.U8(232, r.ShPoint1Valid);
    v.U8(233, r.ShPoint2Valid);
    v.U8(234, r.ShPoint3Valid);
    v.U8(235, r.ShPoint4Valid);
    v.U8(236, r.TcVisionOffsetValid);
    v.F64(240, r.TcVisionOffset);
    v.U8(248, r.TcAmRatioValid);
    v.F64(252, r.TcAmRatio);
    v.U8(260, r.TcAmFreqValid);
    v.F64(264, r.TcAmFreq);
    v.U8(272, r.TcFmRatioValid);
    v.F64(276, r.TcFmRatio);
    v.U8(284, r.TcFmFreqValid);
    v.F64(288, r.TcFmFreq);
    v.U8(296, r.TcFm1RatioValid);
    v.F64(300, r.TcFm1Ratio);
    v.U8(308, r.TcFm1FreqValid);
    v.F64(312, r.TcFm1Freq);
    v.U8(320, r.TcFm2RatioValid);
    v.F64(324, r.TcFm2Ratio);
    v.U8(332, r.TcFm2FreqValid);
    v.F64(336, r.TcFm2Freq);
    v.U8(344, r.TcNicamRatioValid);
    v.F64(348, r.TcNicamRatio);
    v.U8(368, r.DtvStandard);
    v.U8(369, r.DtvSideband);
    v.U8(370, r.DtvSidebandFlag);
    v.U8(371, r.DtvSidebandValid);
    v.U8(372, r.DtvRefState);
    v.F64(376, r.DtvRefLevel);
    v.U8(384, r.DtvFecState);
    v.I32(388, r.DtvSymbolRateOffset);
    v.I32(392, r.DtvCarrierOffset);
    v.U8(396, r.DtvSymbolRateOffsetValid);
    v.U8(397, r.DtvCarrierOffsetValid);
    v.U8(398, r.DtvPowerValid);
    v.F64(400, r.DtvPower);
    v.U8(408, r.DtvPowerUnit);
    v.F64(412, r.DtvMerDb);
    v.F64(420, r.DtvMerPct);
    v.F64(428, r.DtvEvmDb);
    v.F64(436, r.DtvEvmPct);
    v.U8(444, r.DtvMerState);
    v.U8(445, r.DtvMerPctState);
    v.U8(446, r.DtvEvmState);
    v.U8(447, r.DtvEvmPctState);
    v.U8(448, r.DtvMerInrush);
    v.U8(449, r.DtvInrush2);
    v.U8(450, r.DtvEvmInrush);
    v.U8(451, r.DtvInrush4);
    v.F64(452, r.DtvBer);
    v.I32(460, r.DtvBerCount1);
    v.I32(464, r.DtvBerCount2);
    v.U8(468, r.DtvBerValid);
    v.F64(472, r.DtvPer);
    v.I32(480, r.DtvPerCount1);
    v.I32(484, r.DtvPerCount2);
    v.U8(488, r.DtvPerValid);
    v.F64(492, r.DtvTsRate);
    v.U8(500, r.DtvTsRateValid);
    v.U8(501, r.DtvConstFlag);
    // Visited as Handle and not as I32, because an integer visit would bring a handle of an
    // earlier program run back to life.
    v.Handle(504, r.DtvBlock);
    v.U8(508, r.TvByte1);
    v.U8(509, r.TvByte2);
    v.U8(510, r.TvByte3);
    v.U8(511, r.TvLumUnit);
    v.U8(512, r.TvVisionDetState);
    v.U8(513, r.TvSyncSepState);
    v.F64(516, r.TvRefLevel);
    v.F64(524, r.TvCarrierOffset);
    v.U8(532, r.TvRefState);
    v.U8(533, r.TvCarrierOffsetState);
    v.F64(536, r.TvLuminance);
    v.F64(544, r.TvSnBar);
    v.F64(552, r.TvSnNom);
    v.F64(560, r.TvNicamBer);
    v.U8(568, r.TvLuminanceValid);
    v.U8(569, r.TvSnBarValid);
    v.U8(570, r.TvSnNomValid);
    v.U8(571, r.TvNicamBerValid);
    v.U8(572, r.TvAmCarrierState);
    v.U8(576, r.TvNicamCarrierState);
    v.U8(577, r.TvFmMode);
    v.U8(578, r.TvBtscMode);
    v.U8(579, r.TvNicamMode);
    v.U8(580, r.TvFmModeValid);
    v.U8(581, r.TvBtscModeValid);
    v.U8(582, r.TvNicamModeValid);
    v.U8(583, r.TvVisionLevelValid);
    v.F64(584, r.TvVisionLevel);
    v.U8(592, r.TvVisionLevelUnit);
    v.U8(593, r.TvFmCarrierState);
    v.F64(596, r.TvFmCarrierValue);
    v.U8(604, r.TvFm1CarrierState);
    v.F64(608, r.TvFm1CarrierValue);
    v.U8(616, r.TvFm2CarrierState);
    v.F64(620, r.TvFm2CarrierValue);
    v.F64(628, r.CsoRefOffset);
    v.U8(636, r.CsoScale);
    v.U8(637, r.CsoImpedance);
    v.I16(638, r.CsoPoint1);
    v.I16(640, r.CsoPoint2);
    v.U8(642, r.CsoRefValid);
    v.F64(644, r.CsoRef);
    v.U8(652, r.CsoRefUnit);
    v.U8(653, r.CsoValid);
    v.F64(656, r.Cso);
    v.U8(664, r.CsoUnit);
    v.U8(672, r.CsoAux1Flag);
    v.I32(676, r.CsoAux1);
    v.U8(680, r.CsoAux2Flag);
    v.I32(684, r.CsoAux2);
    v.F64(688, r.CtbRefOffset);
    v.U8(696, r.CtbScale);
    v.U8(697, r.CtbImpedance);
    v.I16(698, r.CtbPoint1);
    v.I16(700, r.CtbPoint2);
    v.U8(702, r.CtbRefValid);
    v.F64(704, r.CtbRef);
    v.U8(712, r.CtbRefUnit);
    v.U8(713, r.CtbValid);
    v.F64(716, r.Ctb);
    v.U8(724, r.CtbUnit);
    v.U8(732, r.CtbAux1Flag);
    v.I32(736, r.CtbAux1);
    v.U8(740, r.CtbAux2Flag);
    v.I32(744, r.CtbAux2);
    v.U8(748, r.HumValid);
    v.F64(752, r.Hum);
    v.U8(760, r.VmVisionLevelValid);
    v.F64(764, r.VmVisionLevel);
    v.U8(772, r.VmVisionLevelUnit);
    v.U8(773, r.VmModDepthValid);
    v.F64(776, r.VmModDepth);
    v.U8(784, r.VmResidualValid);
    v.F64(788, r.VmResidual);
    v.U8(796, r.G3SyncValid);
    v.I32(800, r.G3SyncCode);
    v.U8(804, r.G3SlotValid);
    v.I32(808, r.G3Slot);
    v.U8(812, r.G3FreqErrorValid);
    v.F64(816, r.G3FreqError);
    v.U8(824, r.G3TotalPowerValid);
    v.F64(828, r.G3TotalPower);
    v.U8(836, r.G3CpichPowerValid);
    v.F64(840, r.G3CpichPower);
    v.U8(848, r.G3CpichEvmValid);
    v.F64(852, r.G3CpichEvm);
    v.U8(860, r.G3CcpchPowerValid);
    v.F64(864, r.G3CcpchPower);
    v.U8(872, r.G3CcpchEvmValid);
    v.F64(876, r.G3CcpchEvm);
    v.U8(884, r.G3PschPowerValid);
    v.F64(888, r.G3PschPower);
    v.U8(896, r.G3SschPowerValid);
    v.F64(900, r.G3SschPower);
    v.U8(908, r.TcFmDevValid);
    v.F64(912, r.TcFmDev);
    v.U8(920, r.TcFm1DevValid);
    v.F64(924, r.TcFm1Dev);
    v.U8(932, r.TcFm2DevValid);
    v.F64(936, r.TcFm2Dev);
    v.U8(944, r.G3CpichEcIoValid);
    v.F64(948, r.G3CpichEcIo);
    v.U8(956, r.G3CcpchEcIoValid);
    v.F64(960, r.G3CcpchEcIo);
    v.I16(968, r.G3ListWord);
    for (int32_t k = 0; k < kG3Channels; ++k) {
        // Entries are 16 bytes apart: k = 0 starts at 972 and k = 7 at 1084, whose Power fills
        // 1092 to 1099, right up to CarrierOffsetValid at 1100. Raising kG3Channels would
        // therefore overwrite the fields behind the list.
        const int32_t at = 972 + 16 * k;
        v.U8(at, r.G3Channels[k].Used);
        v.I16(at + 2, r.G3Channels[k].Number1);
        v.I16(at + 4, r.G3Channels[k].Number2);
        v.F64(at + 8, r.G3Channels[k].Power);
    }
    v.U8(1100, r.CarrierOffsetValid);
    v.F64(1104, r.CarrierOffset);
    v.F64(1112, r.CnNoiseBw);
    // The last field: 1120 plus three unused bytes gives the 1124 of kMetResultImageSize. The
    // visitors check no offset against that size, so a field placed further out needs a larger
    // image.
    v.U8(1120, r.G3PowerUnit);
}

// Shifting puts the lowest byte first whatever the byte order of the machine: 300 in 2 bytes
// becomes 44, 1.
void PutLe(uint8_t* at, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t GetLe(const uint8_t* at, int bytes) {
    uint64_t v = 0;
    // Each byte is widened before the shift, since the 8-byte reads shift by up to 56 and a plain
    // int is too narrow for that.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(at[i]) << (8 * i);
    return v;
}

// Borrows the image; the caller keeps it alive and provides the full image size.
struct ImageWriter {
    uint8_t* img;
    void U8(int32_t at, uint8_t v) { img[at] = v; }
    void I16(int32_t at, int16_t v) { PutLe(img + at, static_cast<uint16_t>(v), 2); }
    void I32(int32_t at, int32_t v) { PutLe(img + at, static_cast<uint32_t>(v), 4); }
    void F64(int32_t at, double v) {
        // The bit pattern is stored, not a converted number, so the 1e33 marker comes back exactly
        // and can still be compared for equality.
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        PutLe(img + at, bits, 8);
    }
    void Handle(int32_t at, int32_t) { I32(at, 0); }
};

struct ImageReader {
    const uint8_t* img;
    void U8(int32_t at, uint8_t& v) { v = img[at]; }
    // The narrowing cast restores the sign: -1 is stored as 255, 255, is read as 65535 and becomes
    // -1 again.
    void I16(int32_t at, int16_t& v) { v = static_cast<int16_t>(GetLe(img + at, 2)); }
    void I32(int32_t at, int32_t& v) { v = static_cast<int32_t>(GetLe(img + at, 4)); }
    void F64(int32_t at, double& v) {
        const uint64_t bits = GetLe(img + at, 8);
        std::memcpy(&v, &bits, 8);
    }
    // Ignores the stored bytes, so even an image with a nonzero number there yields no block.
    void Handle(int32_t, int32_t& v) { v = 0; }
};

}  // namespace

// Value and the other numbers keep what the previous sweep left, so they mean something only
// together with their validity. DtvBlock is neither cleared nor released here.
void MetResultPrepare(WvResultRec& rec) {
    rec.Valid = 0;
    rec.Unit = 0;
    // 0 is a real trace index, so an absent band needs -1.
    rec.PointLeft = -1;
    rec.PointRight = -1;
    rec.LevelKind = 0;
    rec.TvNicamBerValid = 0;
    rec.TvFmModeValid = 0;
    rec.TvBtscModeValid = 0;
    rec.TvNicamModeValid = 0;
}

void MetResultToImage(const WvResultRec& rec, uint8_t (&image)[kMetResultImageSize]) {
    // The array reference keeps the size in the type, so sizeof gives 1124 and not the size of a
    // pointer. Clearing first is what makes the gaps zero, and equal records give identical
    // images.
    std::memset(image, 0, sizeof image);
    ImageWriter w{image};
    MetVisit(rec, w);
}

// Overwrites the visited fields, including DtvBlock, without releasing a block the record held; a
// caller that still needs that handle must save it first.
void MetResultFromImage(WvResultRec& rec, const uint8_t (&image)[kMetResultImageSize]) {
    ImageReader r{image};
    MetVisit(rec, r);
}
