// The measurement results of one sweep (WvResultRec): every value the
// instrument computed besides the trace, with its unit, validity and the
// reference data its levels were converted with. One record serves every
// measurement mode; each mode fills its own area of it.
//
// Conventions: levels and values are f64 in the unit whose UnitCode stands
// next to them, 1e33 = no value; a validity byte of 0 means absent, any other
// value present; state bytes hold the codes of the state texts (0 = no state);
// trace points are indexes 0..300, -1 = none.
//
// In memory the record has the compiler's natural layout. Window save files
// and drag-and-drop payloads store it as a fixed 1124-byte image
// (MetResultToImage / MetResultFromImage).
#pragma once

#include <cstdint>

// One entry of the 3GPP channel list.
struct G3ChannelRec {
    uint8_t Used = 0;
    int16_t Number1 = 0;
    int16_t Number2 = 0;
    double Power = 0;  // dBm, level offset of the 3GPP record added
};

constexpr int32_t kG3Channels = 8;
// Bytes of the constellation block of a digital-TV result.
constexpr int32_t kMetConstBytes = 8192;

struct WvResultRec {
    // ---- main --------------------------------------------------------------
    uint8_t Valid = 0;        // main result present (power sensor: see the decoder)
    uint8_t Unit = 0;         // UnitCode of Value
    int32_t VvMagnitude = 0;  // vector voltmeter: magnitude, DetectorData counts
    double Value = 0;         // main result in Unit; vector voltmeter: phase, degrees
    // ---- power sensor ------------------------------------------------------
    uint8_t PsRelUnit = 0;
    double PsRelPower = 0;
    double PsRefDb = 0;
    // ---- main --------------------------------------------------------------
    double RefLevel = 0;      // dBm
    double RefOffset = 0;     // dB; every DetectorData level is converted with it
    uint8_t Scale = 0;        // ScaleCode
    uint8_t Impedance = 0;    // ImpedanceCode of the conversions; 2 with a preselector
    // ---- receiver ----------------------------------------------------------
    double RcvValue1 = 0;
    double RcvValue2 = 0;
    // ---- power sensor ------------------------------------------------------
    uint8_t PsExtra = 0;
    // ---- C/N -----------------------------------------------------------------
    uint8_t CnCarrierUnit = 0;
    double CnCarrierLevel = 0;
    uint8_t CnMainSel = 0;    // what Value holds: 0 carrier level, 1 C/N ratio
    // ---- main --------------------------------------------------------------
    int16_t PointLeft = -1;
    int16_t PointRight = -1;
    // ---- shoulder ------------------------------------------------------------
    uint8_t ShUnit = 0;
    double ShLower = 0;
    double ShUpper = 0;
    int16_t ShPoint1 = 0;
    int16_t ShPoint2 = 0;
    int16_t ShPoint3 = 0;
    int16_t ShPoint4 = 0;
    uint8_t ShStandard = 0;
    // ---- main --------------------------------------------------------------
    uint8_t LevelKind = 0;    // 2 = the level is a maximum
    // ---- shoulder ------------------------------------------------------------
    uint8_t ShPowerValid = 0;
    uint8_t ShLowerValid = 0;
    uint8_t ShUpperValid = 0;
    uint8_t ShPoint1Valid = 0;
    uint8_t ShPoint2Valid = 0;
    uint8_t ShPoint3Valid = 0;
    uint8_t ShPoint4Valid = 0;
    // ---- TV carrier (frequencies Hz, ratios dB) ---------------------------
    uint8_t TcVisionOffsetValid = 0;
    double TcVisionOffset = 0;
    uint8_t TcAmRatioValid = 0;
    double TcAmRatio = 0;
    uint8_t TcAmFreqValid = 0;
    double TcAmFreq = 0;
    uint8_t TcFmRatioValid = 0;
    double TcFmRatio = 0;
    uint8_t TcFmFreqValid = 0;
    double TcFmFreq = 0;
    uint8_t TcFm1RatioValid = 0;
    double TcFm1Ratio = 0;
    uint8_t TcFm1FreqValid = 0;
    double TcFm1Freq = 0;
    uint8_t TcFm2RatioValid = 0;
    double TcFm2Ratio = 0;
    uint8_t TcFm2FreqValid = 0;
    double TcFm2Freq = 0;
    uint8_t TcNicamRatioValid = 0;
    double TcNicamRatio = 0;
    // ---- digital TV ------------------------------------------------------------
    uint8_t DtvStandard = 0;  // 0 8-VSB, 1 J.83/A, 2 J.83/B, 3 J.83/C
    uint8_t DtvSideband = 0;  // 0 normal, 1 inverted
    uint8_t DtvSidebandFlag = 0;
    uint8_t DtvSidebandValid = 0;
    uint8_t DtvRefState = 0;
    double DtvRefLevel = 0;   // dB to the reference level
    uint8_t DtvFecState = 0;  // 1 locked, 2 unlocked
    int32_t DtvSymbolRateOffset = 0;
    int32_t DtvCarrierOffset = 0;  // Hz
    uint8_t DtvSymbolRateOffsetValid = 0;
    uint8_t DtvCarrierOffsetValid = 0;
    uint8_t DtvPowerValid = 0;
    double DtvPower = 0;
    uint8_t DtvPowerUnit = 0;
    double DtvMerDb = 0;
    double DtvMerPct = 0;
    double DtvEvmDb = 0;
    double DtvEvmPct = 0;
    uint8_t DtvMerState = 0;     // 0 no value, 2 lower bound
    uint8_t DtvMerPctState = 0;  // 3 upper bound
    uint8_t DtvEvmState = 0;
    uint8_t DtvEvmPctState = 0;
    uint8_t DtvMerInrush = 0;
    uint8_t DtvInrush2 = 0;
    uint8_t DtvEvmInrush = 0;
    uint8_t DtvInrush4 = 0;
    double DtvBer = 0;
    int32_t DtvBerCount1 = 0;
    int32_t DtvBerCount2 = 0;
    uint8_t DtvBerValid = 0;
    double DtvPer = 0;
    int32_t DtvPerCount1 = 0;
    int32_t DtvPerCount2 = 0;
    uint8_t DtvPerValid = 0;
    double DtvTsRate = 0;
    uint8_t DtvTsRateValid = 0;
    uint8_t DtvConstFlag = 0;
    int32_t DtvBlock = 0;     // element array of kMetConstBytes constellation bytes, 0 none
    // ---- analog TV -------------------------------------------------------------
    uint8_t TvByte1 = 0;
    uint8_t TvByte2 = 0;
    uint8_t TvByte3 = 0;
    uint8_t TvLumUnit = 0;    // 33 IRE, else V
    uint8_t TvVisionDetState = 0;
    uint8_t TvSyncSepState = 0;
    double TvRefLevel = 0;
    double TvCarrierOffset = 0;  // Hz
    uint8_t TvRefState = 0;
    uint8_t TvCarrierOffsetState = 0;  // 1 value, 2 above, 3 below
    double TvLuminance = 0;   // V
    double TvSnBar = 0;
    double TvSnNom = 0;
    double TvNicamBer = 0;
    uint8_t TvLuminanceValid = 0;
    uint8_t TvSnBarValid = 0;
    uint8_t TvSnNomValid = 0;
    uint8_t TvNicamBerValid = 0;
    uint8_t TvAmCarrierState = 0;
    uint8_t TvNicamCarrierState = 0;
    uint8_t TvFmMode = 0;
    uint8_t TvBtscMode = 0;
    uint8_t TvNicamMode = 0;
    uint8_t TvFmModeValid = 0;
    uint8_t TvBtscModeValid = 0;
    uint8_t TvNicamModeValid = 0;
    uint8_t TvVisionLevelValid = 0;
    double TvVisionLevel = 0;
    uint8_t TvVisionLevelUnit = 0;
    uint8_t TvFmCarrierState = 0;
    double TvFmCarrierValue = 0;
    uint8_t TvFm1CarrierState = 0;
    double TvFm1CarrierValue = 0;
    uint8_t TvFm2CarrierState = 0;
    double TvFm2CarrierValue = 0;
    // ---- CSO -------------------------------------------------------------------
    double CsoRefOffset = 0;
    uint8_t CsoScale = 0;
    uint8_t CsoImpedance = 0;
    int16_t CsoPoint1 = 0;
    int16_t CsoPoint2 = 0;
    uint8_t CsoRefValid = 0;
    double CsoRef = 0;
    uint8_t CsoRefUnit = 0;
    uint8_t CsoValid = 0;
    double Cso = 0;
    uint8_t CsoUnit = 0;
    uint8_t CsoAux1Flag = 0;
    int32_t CsoAux1 = 0;
    uint8_t CsoAux2Flag = 0;
    int32_t CsoAux2 = 0;
    // ---- CTB -------------------------------------------------------------------
    double CtbRefOffset = 0;
    uint8_t CtbScale = 0;
    uint8_t CtbImpedance = 0;
    int16_t CtbPoint1 = 0;
    int16_t CtbPoint2 = 0;
    uint8_t CtbRefValid = 0;
    double CtbRef = 0;
    uint8_t CtbRefUnit = 0;
    uint8_t CtbValid = 0;
    double Ctb = 0;
    uint8_t CtbUnit = 0;
    uint8_t CtbAux1Flag = 0;
    int32_t CtbAux1 = 0;
    uint8_t CtbAux2Flag = 0;
    int32_t CtbAux2 = 0;
    // ---- HUM -------------------------------------------------------------------
    uint8_t HumValid = 0;
    double Hum = 0;           // in Unit (dB)
    // ---- vision modulation -----------------------------------------------------
    uint8_t VmVisionLevelValid = 0;
    double VmVisionLevel = 0;
    uint8_t VmVisionLevelUnit = 0;
    uint8_t VmModDepthValid = 0;
    double VmModDepth = 0;    // %
    uint8_t VmResidualValid = 0;
    double VmResidual = 0;    // %
    // ---- 3GPP (powers dBm with the level offset added) ------------------------
    uint8_t G3SyncValid = 0;
    int32_t G3SyncCode = 0;
    uint8_t G3SlotValid = 0;
    int32_t G3Slot = 0;
    uint8_t G3FreqErrorValid = 0;
    double G3FreqError = 0;   // Hz
    uint8_t G3TotalPowerValid = 0;
    double G3TotalPower = 0;
    uint8_t G3CpichPowerValid = 0;
    double G3CpichPower = 0;
    uint8_t G3CpichEvmValid = 0;
    double G3CpichEvm = 0;    // % rms
    uint8_t G3CcpchPowerValid = 0;
    double G3CcpchPower = 0;
    uint8_t G3CcpchEvmValid = 0;
    double G3CcpchEvm = 0;
    uint8_t G3PschPowerValid = 0;
    double G3PschPower = 0;
    uint8_t G3SschPowerValid = 0;
    double G3SschPower = 0;
    // ---- TV carrier ------------------------------------------------------------
    uint8_t TcFmDevValid = 0;
    double TcFmDev = 0;
    uint8_t TcFm1DevValid = 0;
    double TcFm1Dev = 0;
    uint8_t TcFm2DevValid = 0;
    double TcFm2Dev = 0;
    // ---- 3GPP ------------------------------------------------------------------
    uint8_t G3CpichEcIoValid = 0;
    double G3CpichEcIo = 0;   // dB
    uint8_t G3CcpchEcIoValid = 0;
    double G3CcpchEcIo = 0;
    int16_t G3ListWord = 0;
    G3ChannelRec G3Channels[kG3Channels];  // entries 1..8 at index 0..7
    // ---- CSO/CTB ---------------------------------------------------------------
    uint8_t CarrierOffsetValid = 0;
    double CarrierOffset = 0; // Hz
    // ---- C/N -------------------------------------------------------------------
    double CnNoiseBw = 0;     // Hz
    // ---- 3GPP ------------------------------------------------------------------
    uint8_t G3PowerUnit = 0;
};

// What preparing a sweep slot for a new sweep resets: the main result and
// its band, the level kind and the validity of the analog-TV sound results.
// Every other field keeps its value until a record of the instrument
// overwrites it (a record always writes the validity bytes it carries).
void MetResultPrepare(WvResultRec& rec);

// ---- stored image -----------------------------------------------------------

// Every field at its fixed offset, numbers little-endian; the bytes between
// fields are written as zeros and ignored on reading. A block handle means
// nothing outside the running program: the image holds 0 in its place and
// reading gives DtvBlock 0; the 8192 constellation bytes travel after the
// image and their reader puts them into a new block.
constexpr int32_t kMetResultImageSize = 1124;

void MetResultToImage(const WvResultRec& rec, uint8_t (&image)[kMetResultImageSize]);
void MetResultFromImage(WvResultRec& rec, const uint8_t (&image)[kMetResultImageSize]);
