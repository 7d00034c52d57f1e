// The header lines of one exported sweep: the common head and the block of
// its measurement mode, built from the groups of lines the blocks share.
#include <cstdlib>

#include "decode/analyzer_texts.h"
#include "decode/metstate.h"
#include "decode/stgrec.h"
#include "decode/submode_texts.h"
#include "decode/units.h"
#include "export/csvexport.h"
#include "export/csvgroups.h"
#include "export/csvval.h"
#include "frame/captions.h"
#include "frame/gnl.h"
#include "frame/settings.h"
#include "orvgen.h"
#include "decode/wvregstg.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

// A head row grows across sweeps: each sweep starts at index 0 again and appends its part to what
// the sweep before left there. Index, prefix and separator must be set before a block runs, since
// CsvHeadAdd reads them from here instead of taking them as arguments.
std::string gCsvHeadLines[kCsvHeadMax];
int16_t gCsvHeadIdx = 0;
std::string gCsvHeadPrefix;
std::string gCsvSep;

namespace {

// Vector voltmeter magnitudes: DetectorData counts per dB.
constexpr double kVvmCountsPerDb = 58054.901233743505;
constexpr uint8_t kUnitNone = 0, kUnitHz = 10, kUnitDeg = 11, kUnitPercent = 14, kUnitDbm = 22, kUnitDb = 25,
                  kUnitFt = 30;

// ---- blocks of the measurement modes ---------------------------------------

void BlkAnalyzer(CsvSrc& s) {
    CsvGrpFreq(s);
    CsvGrpLevel(s);
    CsvGrpTrig(s);
    CsvGrpTrans(s);
    CsvGrpInput(s);
}

void BlkTrackGen(CsvSrc& s) {
    CsvLineMeasurement(s);
    CsvAdd(11199, StgTgDispText(s.S.TgDisplay));
    CsvGrpCenterSpan(s);
    CsvGrpLevel(s);
    CsvGrpTrig(s);
    CsvGrpInput(s);
    CsvAdd(16056, CsvNum(s.S.TraceOffset));
    const uint8_t tg = WvGetTgSub(s.S);
    // The rest hangs on the result: without a valid one the block ends here, and even the
    // voltmeter offsets, which are settings, are left out.
    if (s.R.Valid == 0) return;
    if (tg == 0 || tg == 2 || tg == 3) {
        // Stored in metres; shown in feet as the user chose.
        if (StgDistIsMeter(s.S)) CsvAdd(17229, CsvNu(s.R.Value, s.R.Unit));
        else CsvAdd(17229, CsvNum(GnlMToFt(s.R.Value)) + " " + StgUnitText(kUnitFt));
    } else if (tg == 1) {
        CsvAdd(17088, CsvNu(s.R.Value, s.R.Unit));
    } else if (tg == kWvTgVvm) {
        if (s.S.VvmOffsetOn != 0) {
            CsvHeadAdd(LangStr(17237) + " " + LangStr(17235), CsvNu(s.S.VvmMagOffset, kUnitDb));
            CsvHeadAdd(LangStr(17237) + " " + LangStr(17236), CsvNu(s.S.VvmPhaseOffset, kUnitDeg));
        }
        // The magnitude arrives in detector counts and is divided to dB, so 116109.80 counts print
        // as about 2 dB; the phase is written as degrees without conversion.
        CsvAdd(17235, CsvNu(s.R.VvMagnitude / kVvmCountsPerDb, kUnitDb));
        CsvAdd(17236, CsvNu(s.R.Value, kUnitDeg));
    }
}

void BlkPowerSensor(CsvSrc& s) {
    const bool directional = StgSensorIsDirectional();
    CsvAdd(11016, CsvNum(s.S.PsRefOffset));
    CsvAdd(11012, CsvNum(s.S.PsFreq));
    CsvAdd(11014, CsvNum(s.S.PsRefLevel));
    CsvAdd(11019, CsvStored(s.S.PsModel));
    if (directional) {
        CsvAdd(11020, StgPsStdText(s.S.PsStd));
        CsvAdd(11027, CsvAvgPepText(s.R.PsExtra));
    }
    // An invalid result drops the number but keeps the unit, so the line is there either way.
    // CsvGrpMeasValue differs: it writes no line at all then.
    const std::string value =
        s.R.Valid != 0 ? CsvNum(CalcPWRSAbsValue(s.R.Value, s.R.RefOffset, s.R.PsRefDb, s.R.Unit)) + " " : "";
    CsvAdd(11018, value + StgUnitText(s.R.Unit));
    // One row with two uses: directional sensors give the relative power here, the others their
    // time setting.
    if (directional)
        CsvAdd(11021, (s.R.Valid != 0 ? CsvNum(s.R.PsRelPower) + " " : "") + StgUnitText(s.R.PsRelUnit));
    else
        CsvAdd(11015, StgPsTimeText(s.S.PsTimeCode));
}

// The shared start of BlkChanPower, BlkTdma, BlkObw and BlkCarrierNoise: the groups of BlkAnalyzer
// behind a line naming the measurement. A line added here moves the rest of all four blocks down.
void BlkMeasured(CsvSrc& s) {
    CsvLineMeasurement(s);
    CsvGrpFreq(s);
    CsvGrpLevel(s);
    CsvGrpTrig(s);
    CsvGrpTrans(s);
    CsvGrpInput(s);
}

void BlkChanPower(CsvSrc& s) {
    BlkMeasured(s);
    CsvAdd(11035, CsvNum(s.S.ChpBandwidth));
    CsvLinePositions(s);
    CsvAdd(11031, StgTraceModeText(s.R.LevelKind));
    CsvGrpMeasValue(s);
}

void BlkTdma(CsvSrc& s) {
    BlkMeasured(s);
    CsvAdd(11011, CsvNum(s.S.TdmaMeasTime));
    CsvLinePositions(s);
    CsvGrpMeasValue(s);
}

void BlkDtf(CsvSrc& s) {
    const bool meter = StgDistIsMeter(s.S);
    CsvLineMeasurement(s);
    CsvGrpCenterSpan(s);
    CsvGrpLevel(s);
    CsvGrpInput(s);
    CsvAdd(15984, CsvStored(s.S.DtfCableName));
    // Attenuation by frequency brings three lines, the other case a single velocity line, so the
    // rows below sit two higher in the second case.
    if (s.S.DtfAttenByFreq != 0) {
        CsvAdd(11193, CsvNum(s.S.DtfVelocity));
        CsvAdd(11191, CsvNum(s.S.DtfAttenFreq));
        if (meter) CsvAdd(11192, CsvNum(s.S.DtfAttenPerM) + " " + LangStr(16771));
        else CsvAdd(11192, CsvNum(s.S.DtfAttenPerM / 3.28084) + " " + LangStr(16772));
    } else {
        // Written as a fraction of the rounded speed of light in m/s: a stored 198000000 gives
        // 0.66.
        CsvAdd(11194, CsvNum(s.S.DtfPropVelocity / 300000000.0));
    }
    if (meter) CsvAdd(15985, CsvNu(s.S.DtfCableLength, s.S.DistUnit));
    else CsvAdd(15985, CsvNum(GnlMToFt(s.S.DtfCableLength)) + " " + StgUnitText(s.S.DistUnit));
    // A factor of 1 means no zoom; zero and negative factors are treated the same way, and both
    // zoom lines are left out.
    if (s.S.DtfZoomFactor != 1 && s.S.DtfZoomFactor > 0) {
        CsvAdd(16002, CsvNum(s.S.DtfZoomCenter));
        CsvAdd(16001, CsvNum(s.S.DtfZoomFactor));
    }
}

void BlkObw(CsvSrc& s) {
    BlkMeasured(s);
    CsvAdd(11035, CsvNum(s.S.ObwBandwidth));
    CsvLinePositions(s);
    CsvAdd(11197, CsvNum(s.S.ObwPercent));
    CsvGrpMeasValue(s);
}

// Spells out its groups instead of using CsvGrpLevel, because that would add the sweep time, trace
// mode, write pointer and averaging lines. The centre always has the label 16055 here, so
// CsvGrpCenterSpan does not fit either.
void BlkFixedChan(CsvSrc& s) {
    CsvGrpChan(s, s.S.ChanNumber);
    CsvAdd(16055, CsvNum(WvRegCenter(s.S)));
    CsvAdd(15916, StgSpanText(WvRegSpan(s.S)));
    CsvAdd(16003, CsvNum(s.S.FreqOffset));
    CsvGrpBw(s);
    CsvGrpRef(s);
    CsvLineRefRange(s);
    CsvLineDetector(s);
    CsvLineAtten(s);
    CsvGrpTrig(s);
    CsvGrpTrans(s);
    CsvGrpInput(s);
    CsvAdd(11022, CsvNum(s.S.RecvMeasTime));
    CsvGrpMeasValue(s);
}

// Names the channel table under the same condition as CsvGrpChan but gives no band or channel
// number, since the block describes a scan and not one channel.
void BlkChanScan(CsvSrc& s) {
    if (s.S.ChanMode == 1) CsvAdd(17136, CsvTrimmed(s.S.ChanTableName));
    CsvGrpCenterSpan(s);
    CsvAdd(16003, CsvNum(s.S.FreqOffset));
    CsvGrpBw(s);
    CsvGrpRef(s);
    CsvLineRefRange(s);
    CsvLineTraceMode(s);
    CsvLineDetector(s);
    CsvLineAtten(s);
    CsvLineWritePointer(s);
    CsvGrpAvg(s);
    CsvGrpTrig(s);
    CsvGrpTrans(s);
    CsvGrpInput(s);
    CsvAdd(11022, CsvNum(s.S.RecvMeasTime));
    CsvAdd(11023, StgTraceStyleText(s.S.TraceStyle));
}

void BlkCarrierNoise(CsvSrc& s) {
    BlkMeasured(s);
    CsvAdd(11035, CsvNum(s.S.CnBandwidth));
    CsvLinePositions(s);
    CsvGrpMeasValue(s);
    CsvAdd(11032, StgCnRefText(s.R.CnMainSel));
    CsvAdd(11036, CsvNu(s.R.CnCarrierLevel, s.R.CnCarrierUnit));
    // The reference level is optional, so the three bandwidth lines below have no fixed row
    // number.
    if (s.S.CnRefOn != 0) CsvAdd(11037, CsvNu(s.S.CnRefLevel, s.S.CnRefUnit));
    CsvAdd(11205, CsvNum(s.S.CnRefBw));
    CsvAdd(11206, CsvNum(s.S.CnNoiseBw));
    CsvAdd(11204, CsvNum(s.S.CnRatioBw));
}

void BlkIsoAnt(CsvSrc& s) {
    // The flag turns the plain block into one with a channel power measurement: it adds the
    // measurement line at the top and, at the end, the same lines that BlkChanPower puts after its
    // common part.
    const bool chp = s.S.IsoChanMeas != 0;
    if (chp) CsvLineMeasurement(s);
    CsvGrpFreq(s);
    CsvGrpLevel(s);
    CsvGrpTrig(s);
    // The three labels have consecutive ids, 16201 to 16203, so k picks both the label and the
    // transducer slot.
    for (int k = 0; k < 3; ++k) CsvAdd(16201 + k, StgOptNameText(s.S.IsoTrdOn[k] != 0, CsvStored(s.S.IsoTrdName[k])));
    CsvAdd(15997, StgOptNameText(s.S.TransducerDbOn != 0, CsvStored(s.S.TransducerDbName)));
    CsvAdd(16000, CsvNum(s.S.TransducerOffset));
    CsvGrpInput(s);
    if (!chp) return;
    CsvAdd(11035, CsvNum(s.S.ChpBandwidth));
    CsvLinePositions(s);
    CsvAdd(11031, StgTraceModeText(s.R.LevelKind));
    CsvGrpMeasValue(s);
}

void Blk3gpp(CsvSrc& s) {
    const WvResultRec& r = s.R;
    CsvAdd(16260, Met3gSyncText(r));
    CsvAdd(11203, MetScrCodeText(s.S));
    CsvAdd(16262, CsvUnitValText(r.G3Slot, r.G3SlotValid, kUnitNone));
    CsvGrpChan(s, s.S.ChanNumber);
    CsvGrpCenterSpan(s);
    CsvAdd(16263, CsvUnitValText(r.G3FreqError, r.G3FreqErrorValid, kUnitHz));
    CsvGrpTrans(s);
    CsvAdd(16264, CsvUnitValText(r.G3TotalPower, r.G3TotalPowerValid, kUnitDbm));
    CsvAdd(11185, CsvUnitValText(r.G3CpichPower, r.G3CpichPowerValid, kUnitDbm));
    CsvAdd(11200, CsvUnitValText(r.G3CpichEcIo, r.G3CpichEcIoValid, kUnitDb));
    CsvAdd(11186, CsvUnitValText(r.G3CpichEvm, r.G3CpichEvmValid, kUnitPercent));
    const uint8_t disp = s.S.G3Display;
    // Power display 2 and 3 show the channels relative to the P-CPICH.
    const auto power = [&](int32_t id, double value, uint8_t valid) {
        // Displays 0 and 1 give absolute dBm. For 2 and 3, a channel at -30 dBm with the P-CPICH
        // at -20 dBm prints as -10 dB. A display above 3 writes no line, and the rows below move
        // up.
        if (disp <= 1) CsvAdd(id, CsvUnitValText(value, valid, kUnitDbm));
        else if (disp <= 3) CsvAdd(id, CsvUnitValText(value - r.G3CpichPower, valid, kUnitDb));
    };
    power(11187, r.G3CcpchPower, r.G3CcpchPowerValid);
    CsvAdd(11201, CsvUnitValText(r.G3CcpchEcIo, r.G3CcpchEcIoValid, kUnitDb));
    CsvAdd(11188, CsvUnitValText(r.G3CcpchEvm, r.G3CcpchEvmValid, kUnitPercent));
    power(11189, r.G3PschPower, r.G3PschPowerValid);
    power(11190, r.G3SschPower, r.G3SschPowerValid);
    CsvAdd(16286, MetAntDivText(s.S));
    CsvLineAtten(s);
    CsvGrpRef(s);
    CsvGrpInput(s);
}

}  // namespace

void CsvAdd(int32_t id, const std::string& value) { CsvHeadAdd(LangStr(id), value); }
std::string CsvNum(double x) { return CsvNumText(x); }
std::string CsvInt(int64_t x) { return std::to_string(x); }
std::string CsvNu(double x, uint8_t unit) { return CsvNum(x) + " " + StgUnitText(unit); }

void CsvLineMeasurement(CsvSrc& s) { CsvAdd(15982, StgMeasSubText(s.S, false)); }

// Callers use this without testing the mode themselves: unless ChanMode is 1 it adds nothing, and
// the head is two rows shorter.
void CsvGrpChan(CsvSrc& s, int16_t channel) {
    if (s.S.ChanMode != 1) return;
    CsvAdd(17136, CsvTrimmed(s.S.ChanTableName));
    CsvAdd(16052, CsvTrimmed(s.S.ChanBandName) + " " + LangStr(16053) + " " + CsvInt(channel));
}

void CsvGrpCenterSpan(CsvSrc& s) {
    const int8_t m = s.S.MeasMode;
    // Only the label differs for modes -2, -4 and -6; the number is the same centre in every mode.
    CsvAdd(m == -2 || m == -4 || m == -6 ? 16080 : 15901, CsvNum(WvRegCenter(s.S)));
    CsvAdd(15916, StgSpanText(WvRegSpan(s.S)));
}

void CsvGrpFreq(CsvSrc& s) {
    CsvGrpChan(s, s.S.ChanNumber);
    CsvGrpCenterSpan(s);
    CsvAdd(16003, CsvNum(s.S.FreqOffset));
}

void CsvGrpRef(CsvSrc& s) {
    CsvAdd(11005, StgUnitText(s.S.RefUnit));
    CsvAdd(15917, CsvNum(s.S.RefLevel));
    CsvAdd(15918, CsvNum(s.S.RefOffset));
}

void CsvGrpBw(CsvSrc& s) {
    CsvAdd(15920, StgRbwText(s.S.RbwCode, s.S.CisprRbwCode, s.S.CisprOn, s.S.RbwAuto, s.S.MeasMode));
    CsvAdd(15921, CsvInt(StgVbwHz(s.S.VbwCode)));
}

void CsvLineRefRange(CsvSrc& s) { CsvAdd(16208, StgScaleText(s.S.ScaleCode, s.S.MeasMode)); }
void CsvLineTraceMode(CsvSrc& s) { CsvAdd(15935, StgTraceModeText(s.S.TraceMode)); }
void CsvLineDetector(CsvSrc& s) { CsvAdd(11024, StgDetectorText(s.S.Detector, s.S.MeasMode, true)); }
void CsvLineAtten(CsvSrc& s) { CsvAdd(15991, StgAttenText(s.S.AttenCode)); }
void CsvLineWritePointer(CsvSrc& s) { CsvAdd(11004, CsvInt(s.C.Hdr.SweepPos)); }

void CsvGrpAvg(CsvSrc& s) {
    // Joins two counters from the curve header into one text, so 3 and 10 print as 3/10. With a
    // total of 0, or in another trace mode, there is no line.
    if (s.S.TraceMode == 1 && s.C.Hdr.Aux10 > 0) CsvAdd(11038, CsvInt(s.C.Hdr.Aux9) + "/" + CsvInt(s.C.Hdr.Aux10));
}

void CsvGrpLevel(CsvSrc& s) {
    CsvGrpBw(s);
    CsvAdd(15922, CsvNum(s.S.SweepTime));
    CsvGrpRef(s);
    const uint8_t tg = WvGetTgSub(s.S);
    // The number of rows depends on the sub mode: the vector voltmeter loses the range line, sub
    // modes 0, 2 and 3 gain the phase wrap state, and 4 gains its own reference value.
    if (tg != kWvTgVvm) CsvLineRefRange(s);
    if (tg == 0 || tg == 2 || tg == 3) CsvAdd(16317, CsvOnOffText(uint8_t(s.S.PhaseWrap != 0)));
    else if (tg == 4) CsvAdd(16315, CsvNum(s.S.TgGdRef));
    CsvLineTraceMode(s);
    CsvLineDetector(s);
    CsvLineAtten(s);
    CsvLineWritePointer(s);
    CsvGrpAvg(s);
}

void CsvGrpTrig(CsvSrc& s) {
    CsvAdd(15923, StgTrigText(s.S.TrigMode));
    // A dash stands in for a delay or level that does not apply, so the trigger group has three
    // rows in every mode.
    CsvAdd(15934, StgTrigIsOn(s.S) ? CsvNum(s.S.TrigDelay) : "-");
    CsvAdd(15933, StgTrigIsVideo(s.S) ? CsvInt(s.S.TrigLevel) : "-");
}

void CsvGrpInput(CsvSrc& s) {
    const int8_t m = s.S.MeasMode;
    CsvAdd(16011, StgOnOffText(s.S.Preamp));
    CsvAdd(17087, StgDynRangeText(s.S.DynRange));
    CsvAdd(11006, CsvInt(StgImpedanceOhm(s.S.Impedance)));
    if (m != 12) {
        CsvAdd(16186, StgBncModeText(s.S.BncMode));
        CsvAdd(17074, StgRefLockText(s.S.ExtRefState));
    }
    // Five modes get no preselector lines. In the others the attenuation is written only while the
    // preselector is connected and not bypassed, since otherwise it does not act on the signal.
    if (m != 2 && m != 3 && m != 6 && m != 11 && m != 12) {
        CsvAdd(15910, StgPreselText(s.S.PreselConnected, s.S.PreselBypass));
        if (s.S.PreselConnected != 0 && s.S.PreselBypass == 0) CsvAdd(11195, CsvUnitValText(s.S.PreselAtten, 1, kUnitDb));
    }
}

void CsvGrpTrans(CsvSrc& s) {
    CsvAdd(15996, StgOptNameText(s.S.TransducerOn != 0, CsvStored(s.S.TransducerName)));
    CsvAdd(15997, StgOptNameText(s.S.TransducerDbOn != 0, CsvStored(s.S.TransducerDbName)));
    CsvAdd(16000, CsvNum(s.S.TransducerOffset));
}

void CsvGrpMeasValue(CsvSrc& s) {
    if (s.R.Valid != 0) CsvAdd(11017, CsvNum(s.R.Value) + " " + StgUnitText(s.R.Unit));
}

void CsvLinePositions(CsvSrc& s) {
    CsvAdd(11039, CsvInt(s.R.PointLeft));
    CsvAdd(11040, CsvInt(s.R.PointRight));
}


// Needed once before the first sweep, because CsvHeadAdd appends and would otherwise extend the
// rows of the previous export. The separator is not reset; CsvWriteHeader sets it for each sweep.
void CsvHeadClear() {
    for (std::string& l : gCsvHeadLines) l.clear();
    gCsvHeadIdx = 0;
    gCsvHeadPrefix.clear();
}

// Appending puts sweeps side by side: with ";" as separator and ";;;" as prefix, a row "A;1"
// becomes "A;1;;;A;2" after the second sweep. Each call uses up one row, even with empty texts,
// and calls beyond kCsvHeadMax are dropped without notice.
void CsvHeadAdd(const std::string& label, const std::string& value) {
    if (gCsvHeadIdx < 0 || gCsvHeadIdx >= kCsvHeadMax) return;
    gCsvHeadLines[gCsvHeadIdx] += gCsvHeadPrefix + label + gCsvSep + value;
    ++gCsvHeadIdx;
}

// Adds one sweep's columns to the head rows: wv selects the sweep record, idx the settings, result
// and curve that belong together. Both must be in range already; CsvWriteHeader gets idx from
// FirstRec for that reason.
bool CsvHeadSweep(int16_t wv, int16_t idx) {
    CsvSrc s{gWvSettingsRecs[idx], gWvResultRecs[idx], gWvCurveRecs[idx], gWvSweepRecs[wv]};
    void (*block)(CsvSrc&) = nullptr;
    switch (s.S.MeasMode) {
    case 1: block = BlkAnalyzer; break;
    case 2: block = BlkTrackGen; break;
    case 3: block = BlkPowerSensor; break;
    case 4: block = BlkChanPower; break;
    case 5: block = BlkTdma; break;
    case 6: block = BlkDtf; break;
    case 7: block = BlkObw; break;
    case 8: block = BlkFixedChan; break;
    case 9: block = BlkChanScan; break;
    case 10: block = BlkCarrierNoise; break;
    case 11: block = BlkIsoAnt; break;
    case 12: block = Blk3gpp; break;
    default: block = CsvTvBlock(s.S.MeasMode); break;
    }
    // Decided before the first CsvAdd, so a mode without a block leaves the head rows untouched
    // and the caller can report it.
    if (!block) return false;
    CsvAdd(11001, s.W.Label.empty() ? LangStr(11002) : s.W.Label);
    CsvAdd(17005, IniShortDate(s.C.Date));
    CsvAdd(17006, IniLongTime(s.C.Date));
    CsvAdd(11025, s.C.Model);
    CsvAdd(11026, s.C.Serial);
    CsvAdd(11007, StgMeasModeText(s.S));
    block(s);
    return true;
}

// Splits at the first slash and reads both parts as decimal numbers: "12/3" gives 12 and 3, while
// "12" without a slash gives 12 and 0. A part that does not start with a number also becomes 0.
void CsvScrCodeFromText(const std::string& text, WvSettingsRec& stg) {
    const size_t slash = text.find('/');
    const std::string a = text.substr(0, slash);
    const std::string b = slash == std::string::npos ? "" : text.substr(slash + 1);
    stg.G3PrimScr = int16_t(std::strtol(a.c_str(), nullptr, 10));
    stg.G3SecScr = int16_t(std::strtol(b.c_str(), nullptr, 10));
}
