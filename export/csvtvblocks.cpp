// The header blocks of the television and cable measurements.
#include "decode/analyzer_texts.h"
#include "decode/metstate.h"
#include "decode/stgitems.h"
#include "decode/tv_texts.h"
#include "decode/units.h"
#include "decode/wvregstg.h"
#include "export/csvexport.h"
#include "export/csvgroups.h"
#include "export/csvval.h"
#include "frame/captions.h"
#include "windows/trace/wvmodes.h"

namespace {

// Passed to CsvUnitValText for results that store no unit code of their own. Results with a unit
// field pass that field instead.
constexpr uint8_t kUnitHz = 10, kUnitPercent = 14, kUnitDb = 25;
// The vision carrier lies 1.25 MHz inside the channel's lower (sideband 0)
// or upper (sideband 1) edge.
constexpr double kVisionInset = 1250000;
// The import compares with the same code before it converts luminance to volts, so the two must
// stay equal.
constexpr uint8_t kUnitIre = 33;
// Volts per IRE of the luminance bar.
constexpr double kVoltsPerIre = 0.00714;

// The channel centre of a vision carrier frequency.
double ChannelCenter(const WvSettingsRec& s, double vision, uint8_t sideband) {
    // With a channel 8 MHz wide, h is 4 MHz and the centre lies 2.75 MHz from the vision carrier:
    // a carrier at 175.25 MHz with sideband 0 gives 178 MHz. Sideband 1 mirrors this downwards.
    const double h = StgTvChanBwHz(s.TvStd) / 2;
    if (sideband == 0) return vision + h - kVisionInset;
    if (sideband == 1) return vision - h + kVisionInset;
    // Any other sideband code has no defined offset here, so the carrier frequency itself is
    // returned.
    return vision;
}

// Takes the centre frequency of the settings as the vision carrier and writes the channel centre
// derived from it. The width comes from TvStd, so the standard affects this line too.
void GrpSideband(CsvSrc& s) {
    CsvAdd(11162, StgSidebandText(s.S.TvSideband));
    CsvAdd(15915, CsvNum(ChannelCenter(s.S, WvRegCenter(s.S), s.S.TvSideband)));
}

void GrpTvStd(CsvSrc& s) {
    CsvAdd(11042, StgTvStdText(s.S.TvStd));
    CsvAdd(11122, StgGrpDelayText(s.S.TvGrpDelay));
}

void GrpDtvStd(CsvSrc& s) {
    CsvAdd(11041, StgDtvStdText(s.S.DtvStd));
    // Standard 0 gets no QAM line. For the others the stored code is turned into the order, which
    // the import maps back with StgQamCodeFromOrder.
    if (s.S.DtvStd != 0) CsvAdd(16078, CsvInt(StgQamOrder(uint8_t(s.S.DtvQam))));
    CsvAdd(16079, CsvNum(s.S.DtvSymbolRate));
}

// Shared by the analog scope view and the vision modulation block. Fields are stored from 0 and
// written from 1, so a stored 1 appears as 2.
void TvTrigger(CsvSrc& s) {
    CsvAdd(11096, CsvInt(s.S.TvTrigField + 1));
    CsvAdd(11095, CsvInt(s.S.TvTrigLine));
    CsvAdd(11097, StgExtIntText(s.S.TvTrigSource));
}

void FreqInputMode(CsvSrc& s) {
    // The value written is itself a caption. Modes 1 and 3 have their own, and every other mode
    // shares 15915, which the import reads back as mode 0.
    const int32_t id = s.S.ChanMode == 1 ? 16052 : s.S.ChanMode == 3 ? 16080 : 15915;
    CsvAdd(11196, LangStr(id));
}

void SoundStd(CsvSrc& s) { CsvAdd(16093, StgSoundStdText(s.S.SoundStd)); }

void Nicam(CsvSrc& s) {
    CsvAdd(16109, MetCarrierText(s.R.TvNicamCarrierState));
    // An invalid mode suppresses the bit error rate as well, even if that has its own valid flag
    // set. The import raises both flags on sight of the lines, so an invalid result must be left
    // out and not written as a dash.
    if (s.R.TvNicamModeValid == 0) return;
    CsvAdd(16110, MetNicamModeText(s.R.TvNicamMode, s.R.TvNicamModeValid));
    if (s.R.TvNicamBerValid != 0) CsvAdd(16111, CsvNum(s.R.TvNicamBer));
}

void GrpSound(CsvSrc& s) {
    const WvResultRec& r = s.R;
    // The sound standard decides which carriers exist: two FM carriers for the first group, then
    // FM with NICAM, FM with BTSC, AM with NICAM, AM alone and a single FM carrier. GrpRatios
    // sorts the same codes, so a new standard needs a place in both switches. An unlisted code
    // writes nothing.
    switch (s.S.SoundStd) {
    case 0: case 3: case 4: case 9:
        CsvAdd(17223, MetCarrierText(r.TvFm1CarrierState));
        CsvAdd(17224, MetCarrierText(r.TvFm2CarrierState));
        if (r.TvFmModeValid != 0) CsvAdd(16108, MetFmModeText(r.TvFmMode, r.TvFmModeValid));
        break;
    case 1: case 5: case 11:
        CsvAdd(17222, MetCarrierText(r.TvFmCarrierState));
        Nicam(s);
        break;
    case 7: case 8:
        CsvAdd(17222, MetCarrierText(r.TvFmCarrierState));
        if (r.TvBtscModeValid != 0) CsvAdd(16112, MetBtscModeText(r.TvBtscMode, r.TvBtscModeValid));
        break;
    case 13:
        CsvAdd(16104, MetCarrierText(r.TvAmCarrierState));
        Nicam(s);
        break;
    case 14: CsvAdd(16104, MetCarrierText(r.TvAmCarrierState)); break;
    case 2: case 6: case 10: case 12: CsvAdd(17222, MetCarrierText(r.TvFmCarrierState)); break;
    default: break;
    }
}

// Writes the sound standard itself before the values that depend on it, so a block calling this
// must not write that line a second time.
void GrpRatios(CsvSrc& s) {
    const WvResultRec& r = s.R;
    SoundStd(s);
    // An invalid ratio still gets its line, as a dash followed by the unit.
    const auto ratio = [](int32_t id, double v, uint8_t valid) { CsvAdd(id, CsvUnitValText(v, valid, kUnitDb)); };
    // Frequencies go out as a bare number or a lone dash, without a unit.
    const auto freq = [](int32_t id, double v, uint8_t valid) { CsvAdd(id, CsvOptValText(v, valid)); };
    switch (s.S.SoundStd) {
    case 0: case 3: case 4: case 9:
        ratio(17116, r.TcFm1Ratio, r.TcFm1RatioValid);
        freq(17121, r.TcFm1Freq, r.TcFm1FreqValid);
        ratio(17117, r.TcFm2Ratio, r.TcFm2RatioValid);
        freq(17122, r.TcFm2Freq, r.TcFm2FreqValid);
        break;
    case 1: case 5: case 11:
        ratio(17115, r.TcFmRatio, r.TcFmRatioValid);
        freq(17120, r.TcFmFreq, r.TcFmFreqValid);
        ratio(17118, r.TcNicamRatio, r.TcNicamRatioValid);
        break;
    case 13: case 14:
        ratio(17119, r.TcAmRatio, r.TcAmRatioValid);
        freq(17124, r.TcAmFreq, r.TcAmFreqValid);
        // Codes 13 and 14 share the AM lines, but only 13 also has a NICAM carrier.
        if (s.S.SoundStd == 13) ratio(17118, r.TcNicamRatio, r.TcNicamRatioValid);
        break;
    case 2: case 6: case 7: case 8: case 10: case 12:
        ratio(17115, r.TcFmRatio, r.TcFmRatioValid);
        freq(17120, r.TcFmFreq, r.TcFmFreqValid);
        break;
    default: break;
    }
}

void BlkDigitalTv(CsvSrc& s) {
    const WvResultRec& r = s.R;
    CsvLineMeasurement(s);
    CsvGrpFreq(s);
    CsvGrpRef(s);
    CsvLineAtten(s);
    CsvGrpInput(s);
    GrpDtvStd(s);
    // The offset is a whole number, so it bypasses CsvOptValText but uses the same dash for an
    // invalid value, which the import recognises.
    CsvAdd(17153, r.DtvSymbolRateOffsetValid != 0 ? CsvInt(r.DtvSymbolRateOffset) : "-");
    CsvAdd(11090, CsvNormInvText(r.DtvSideband, r.DtvSidebandValid));
    CsvAdd(11076, MetLevelStateText(r.DtvRefLevel, r.DtvRefState));
    CsvAdd(11184, CsvUnitValText(r.DtvPower, r.DtvPowerValid, r.DtvPowerUnit));
    CsvAdd(11077, r.DtvCarrierOffsetValid != 0 ? CsvInt(r.DtvCarrierOffset) : "-");
    CsvAdd(17154, CsvLockText(r.DtvFecState));
    CsvAdd(11048, CsvQualValText(r.DtvMerDb, r.DtvMerState, r.DtvMerInrush));
    CsvAdd(11049, CsvQualValText(r.DtvMerPct, r.DtvMerPctState, r.DtvInrush2));
    CsvAdd(11050, CsvQualValText(r.DtvEvmDb, r.DtvEvmState, r.DtvEvmInrush));
    CsvAdd(11051, CsvQualValText(r.DtvEvmPct, r.DtvEvmPctState, r.DtvInrush4));
    CsvAdd(17159, CsvRatioText(r.DtvBer, r.DtvBerValid, r.DtvBerCount1, r.DtvBerCount2));
    // Taken from the standard stored with the results, not from the current setting, so the label
    // fits the measurement that produced the numbers. Standards 0 and 2 use 17160, the rest 17161.
    const bool segments = r.DtvStandard == 0 || r.DtvStandard == 2;
    CsvAdd(segments ? 17160 : 17161, CsvRatioText(r.DtvPer, r.DtvPerValid, r.DtvPerCount1, r.DtvPerCount2));
    CsvAdd(17162, CsvOptValText(r.DtvTsRate, r.DtvTsRateValid));
}

void BlkAnalogTv(CsvSrc& s) {
    const WvResultRec& r = s.R;
    // Sub-measurement 1 is the scope view. It adds the scale, trace, detector, averaging and
    // trigger lines, and replaces the list of measured values with the time base and start
    // position.
    const bool scope = WvGetMeasSub(s.S) == 1;
    CsvLineMeasurement(s);
    CsvGrpFreq(s);
    GrpSideband(s);
    GrpTvStd(s);
    SoundStd(s);
    CsvAdd(16292, StgAudioModeText(s.S.TvAudioMode));
    CsvGrpRef(s);
    if (scope) {
        CsvAdd(16208, StgScaleText(s.C.Hdr.ScaleCode, s.S.MeasMode));
        CsvLineTraceMode(s);
        CsvLineDetector(s);
    }
    CsvLineAtten(s);
    if (scope) {
        CsvLineWritePointer(s);
        CsvGrpAvg(s);
        CsvAdd(15923, StgTrigText(s.S.TrigMode));
        TvTrigger(s);
    }
    CsvGrpTrans(s);
    CsvGrpInput(s);
    CsvAdd(11076, MetLevelStateText(r.TvRefLevel, r.TvRefState));
    CsvAdd(16098, MetVisionDetText(r.TvVisionDetState));
    CsvAdd(16099, MetSyncSepText(r.TvSyncSepState));
    if (!scope) {
        CsvAdd(16252, CsvUnitValText(r.TvVisionLevel, r.TvVisionLevelValid, r.TvVisionLevelUnit));
        CsvAdd(11077, CsvQualNumText(r.TvCarrierOffset, r.TvCarrierOffsetState));
        // Luminance is stored in volts whatever its unit code says. With the IRE unit a stored
        // 0.714 is divided back to 100 before it is written.
        const double lum = r.TvLumUnit == kUnitIre ? r.TvLuminance / kVoltsPerIre : r.TvLuminance;
        CsvAdd(16100, CsvUnitValText(lum, r.TvLuminanceValid, r.TvLumUnit));
        CsvAdd(16101, CsvUnitValText(r.TvSnBar, r.TvSnBarValid, kUnitDb));
        CsvAdd(16102, CsvUnitValText(r.TvSnNom, r.TvSnNomValid, kUnitDb));
        GrpSound(s);
        CsvAdd(16138, StgTestLineText(s.S.TvTestLine));
        // The field has to come before its line number, because the import uses the field just
        // read to choose the array element. The same holds for the quiet line below.
        CsvAdd(11098, CsvInt(s.S.TvBarField + 1));
        // Only the line number of the selected field is written; the one kept for the other field
        // does not reach the file.
        CsvAdd(11099, CsvInt(s.S.TvBarLine[s.S.TvBarField == 1 ? 1 : 0]));
        CsvAdd(11100, CsvInt(s.S.TvQuietField + 1));
        CsvAdd(11101, CsvInt(s.S.TvQuietLine[s.S.TvQuietField == 1 ? 1 : 0]));
    } else {
        CsvAdd(16253, StgTimeBaseText(s.S.TvTimeBase));
        CsvAdd(11175, CsvInt(s.S.TvScopeStart));
    }
    FreqInputMode(s);
}

void BlkTvCarrier(CsvSrc& s) {
    const WvResultRec& r = s.R;
    CsvGrpFreq(s);
    GrpTvStd(s);
    // Also supplies the sound standard line, which is why SoundStd is not called here as it is in
    // the other analog blocks.
    GrpRatios(s);
    CsvGrpInput(s);
    CsvGrpRef(s);
    CsvGrpTrans(s);
    CsvAdd(11076, MetLevelStateText(r.TvRefLevel, r.TvRefState));
    CsvLineAtten(s);
    CsvAdd(11035, CsvNum(s.S.ChpBandwidth));
    CsvAdd(16252, CsvUnitValText(r.TvVisionLevel, r.TvVisionLevelValid, r.TvVisionLevelUnit));
    CsvAdd(17114, CsvUnitValText(r.TcVisionOffset, r.TcVisionOffsetValid, kUnitHz));
    CsvAdd(17219, CsvUnitValText(r.TcFmDev, r.TcFmDevValid, kUnitHz));
    CsvAdd(17220, CsvUnitValText(r.TcFm1Dev, r.TcFm1DevValid, kUnitHz));
    CsvAdd(17221, CsvUnitValText(r.TcFm2Dev, r.TcFm2DevValid, kUnitHz));
    CsvGrpAvg(s);
}

void BlkShoulder(CsvSrc& s) {
    const WvResultRec& r = s.R;
    CsvGrpFreq(s);
    CsvGrpLevel(s);
    CsvGrpTrig(s);
    CsvGrpTrans(s);
    CsvGrpInput(s);
    GrpDtvStd(s);
    CsvAdd(11035, CsvNum(s.S.ShChanBw));
    // The channel power sits in the general result value and unit, though its valid flag is the
    // shoulder's own. The lower and upper shoulder distances share ShUnit.
    CsvAdd(11176, CsvUnitValText(r.Value, r.ShPowerValid, r.Unit));
    CsvAdd(11177, CsvUnitValText(r.ShLower, r.ShLowerValid, r.ShUnit));
    CsvAdd(11178, CsvUnitValText(r.ShUpper, r.ShUpperValid, r.ShUnit));
    // The four points are whole numbers with separate valid flags, so any of them can be a dash
    // while the others are written.
    CsvAdd(11179, r.ShPoint1Valid != 0 ? CsvInt(r.ShPoint1) : "-");
    CsvAdd(11180, r.ShPoint2Valid != 0 ? CsvInt(r.ShPoint2) : "-");
    CsvAdd(11181, r.ShPoint3Valid != 0 ? CsvInt(r.ShPoint3) : "-");
    CsvAdd(11182, r.ShPoint4Valid != 0 ? CsvInt(r.ShPoint4) : "-");
}

void BlkVisionMod(CsvSrc& s) {
    const WvResultRec& r = s.R;
    CsvGrpFreq(s);
    GrpSideband(s);
    GrpTvStd(s);
    SoundStd(s);
    CsvGrpLevel(s);
    CsvGrpTrig(s);
    TvTrigger(s);
    CsvGrpTrans(s);
    CsvGrpInput(s);
    CsvAdd(16099, MetSyncSepText(r.TvSyncSepState));
    // Same label as the level of the analog TV block but different fields; the import separates
    // the two by measurement mode -6.
    CsvAdd(16252, CsvUnitValText(r.VmVisionLevel, r.VmVisionLevelValid, r.VmVisionLevelUnit));
    CsvAdd(16206, CsvUnitValText(r.VmModDepth, r.VmModDepthValid, kUnitPercent));
    CsvAdd(16207, CsvUnitValText(r.VmResidual, r.VmResidualValid, kUnitPercent));
    FreqInputMode(s);
}

// One reference or actual measurement of the CSO or CTB block.
struct DistMeas {
    int16_t chan;
    double vision, span;
    uint8_t sideband;
};

// Serves CSO (-7), CTB (-8) and, for any other mode, hum. The first part describes the channel,
// the middle is common to all three and the last part writes the results.
void BlkCableDist(CsvSrc& s) {
    const WvSettingsRec& g = s.S;
    const WvResultRec& r = s.R;
    const int8_t mode = g.MeasMode;
    if (mode == -7 || mode == -8) {
        const bool cso = mode == -7;
        // 1 selects the actual measurement; any other value is treated as the reference.
        const uint8_t sel = cso ? g.CsoMeasOn : g.CtbMeasOn;
        const DistMeas ref = cso ? DistMeas{g.CsoRefChan, g.CsoRefVision, g.CsoRefSpan, g.CsoRefSideband}
                                 : DistMeas{g.CtbRefChan, g.CtbRefVision, g.CtbRefSpan, g.CtbRefSideband};
        const DistMeas act = cso ? DistMeas{g.CsoMeasChan, g.CsoMeasVision, g.CsoMeasSpan, g.CsoMeasSideband}
                                 : DistMeas{g.CtbMeasChan, g.CtbMeasVision, g.CtbMeasSpan, g.CtbMeasSideband};
        // Both records are filled and one is picked, so the lines below need not distinguish
        // reference from actual.
        const DistMeas& m = sel == 1 ? act : ref;
        CsvLineMeasurement(s);
        CsvAdd(cso ? 11086 : 11087, StgRefActText(sel));
        CsvGrpChan(s, m.chan);
        CsvAdd(16080, CsvNum(m.vision));
        CsvAdd(15916, StgSpanText(m.span));
        CsvAdd(11162, StgSidebandText(m.sideband));
        // Only the reference measurement has a channel bandwidth to write. The centre below does
        // not use it; its width comes from the TV standard.
        if (sel != 1) CsvAdd(11035, CsvNum(cso ? g.CsoRefChanBw : g.CtbRefChanBw));
        CsvAdd(15915, CsvNum(ChannelCenter(g, m.vision, m.sideband)));
    } else {
        CsvGrpChan(s, g.HumChan);
        CsvAdd(16080, CsvNum(g.HumVision));
        CsvAdd(15916, StgSpanText(WvRegSpan(g)));
        CsvAdd(11162, StgSidebandText(g.HumSideband));
        CsvAdd(15915, CsvNum(ChannelCenter(g, g.HumVision, g.HumSideband)));
    }
    GrpTvStd(s);
    SoundStd(s);
    CsvGrpLevel(s);
    CsvGrpTrig(s);
    CsvGrpTrans(s);
    CsvGrpInput(s);
    if (mode == -7) {
        CsvAdd(11039, CsvInt(r.CsoPoint1));
        CsvAdd(11040, CsvInt(r.CsoPoint2));
        // The carrier offset belongs to the actual measurement and is left out for the reference.
        if (g.CsoMeasOn == 1) CsvAdd(11183, CsvUnitValText(r.CarrierOffset, r.CarrierOffsetValid, kUnitHz));
        // An invalid CSO is dropped altogether, whereas the reference on the next line is always
        // written, with a dash when invalid.
        if (g.CsoMeasOn == 1 && r.CsoValid != 0) CsvAdd(11053, CsvUnitValText(r.Cso, r.CsoValid, r.CsoUnit));
        CsvAdd(11054, CsvUnitValText(r.CsoRef, r.CsoRefValid, r.CsoRefUnit));
        if (g.CsoManRefOn != 0) CsvAdd(11037, CsvNu(g.CsoManRefLevel, g.CsoManRefUnit));
    } else if (mode == -8) {
        CsvAdd(11039, CsvInt(r.CtbPoint1));
        CsvAdd(11040, CsvInt(r.CtbPoint2));
        // Follows the CSO rule: the result needs both the actual measurement and a valid value.
        if (g.CtbMeasOn == 1 && r.CtbValid != 0) CsvAdd(11055, CsvUnitValText(r.Ctb, r.CtbValid, r.CtbUnit));
        CsvAdd(11056, CsvUnitValText(r.CtbRef, r.CtbRefValid, r.CtbRefUnit));
        if (g.CtbManRefOn != 0) CsvAdd(11037, CsvNu(g.CtbManRefLevel, g.CtbManRefUnit));
    } else {
        CsvAdd(16099, MetSyncSepText(r.TvSyncSepState));
        CsvAdd(11166, CsvUnitValText(r.Hum, r.HumValid, r.Unit));
    }
}

}  // namespace

// Maps a measurement mode to the function that writes its header block. Modes without a television
// block, -3 among them, give nullptr, so the result must be tested before it is called.
CsvBlockFn CsvTvBlock(int8_t mode) {
    switch (mode) {
    case -1: return BlkDigitalTv;
    case -2: return BlkAnalogTv;
    case -4: return BlkTvCarrier;
    case -5: return BlkShoulder;
    case -6: return BlkVisionMod;
    case -7: case -8: case -9: return BlkCableDist;
    default: return nullptr;
    }
}
