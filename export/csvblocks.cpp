// The header lines of one exported sweep: the common head and the block of
// its measurement mode, built from the groups of lines the blocks share.
#include <cstdlib>

#include "app/captions.h"
#include "app/gnl.h"
#include "app/settings.h"
#include "decode/analyzer_texts.h"
#include "decode/metstate.h"
#include "decode/stgrec.h"
#include "decode/submode_texts.h"
#include "decode/units.h"
#include "export/csvexport.h"
#include "export/csvval.h"
#include "orvgen.h"
#include "windows/scale/wvcurves.h"
#include "windows/scale/wvregstg.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

std::string gCsvHeadLines[kCsvHeadMax];
int16_t gCsvHeadIdx = 0;
std::string gCsvHeadPrefix;
std::string gCsvSep;

namespace {

// Vector voltmeter magnitudes: DetectorData counts per dB.
constexpr double kVvmCountsPerDb = 58054.901233743505;
constexpr uint8_t kUnitNone = 0, kUnitHz = 10, kUnitDeg = 11, kUnitPercent = 14, kUnitDbm = 22, kUnitDb = 25,
                  kUnitFt = 30;

// The records of the sweep being written.
struct Src {
    WvSettingsRec& S;
    const WvResultRec& R;
    const WvCurveRec& C;
    const WvSweepRec& W;
};

void Add(int32_t id, const std::string& value) { CsvHeadAdd(LangStr(id), value); }
std::string Num(double x) { return CsvNumText(x); }
std::string Int(int64_t x) { return std::to_string(x); }
std::string Nu(double x, uint8_t unit) { return Num(x) + " " + StgUnitText(unit); }
template <size_t N>
std::string Trimmed(const char (&field)[N]) {
    return StgFixTrimBoth(field, N);
}
template <size_t N>
std::string Stored(const char (&field)[N]) {
    return StgFixGet(field, N);
}

void Measurement(Src& s) { Add(15982, StgMeasSubText(s.S, false)); }

void GrpChan(Src& s, int16_t channel) {
    if (s.S.ChanMode != 1) return;
    Add(17136, Trimmed(s.S.ChanTableName));
    Add(16052, Trimmed(s.S.ChanBandName) + " " + LangStr(16053) + " " + Int(channel));
}

void GrpCenterSpan(Src& s) {
    const int8_t m = s.S.MeasMode;
    Add(m == -2 || m == -4 || m == -6 ? 16080 : 15901, Num(WvRegCenter(s.S)));
    Add(15916, StgSpanText(WvRegSpan(s.S)));
}

void GrpFreq(Src& s) {
    GrpChan(s, s.S.ChanNumber);
    GrpCenterSpan(s);
    Add(16003, Num(s.S.FreqOffset));
}

void GrpRef(Src& s) {
    Add(11005, StgUnitText(s.S.RefUnit));
    Add(15917, Num(s.S.RefLevel));
    Add(15918, Num(s.S.RefOffset));
}

void GrpBw(Src& s) {
    Add(15920, StgRbwText(s.S.RbwCode, s.S.CisprRbwCode, s.S.CisprOn, s.S.RbwAuto, s.S.MeasMode));
    Add(15921, Int(StgVbwHz(s.S.VbwCode)));
}

void RefRange(Src& s) { Add(16208, StgScaleText(s.S.ScaleCode, s.S.MeasMode)); }
void TraceMode(Src& s) { Add(15935, StgTraceModeText(s.S.TraceMode)); }
void Detector(Src& s) { Add(11024, StgDetectorText(s.S.Detector, s.S.MeasMode, true)); }
void Atten(Src& s) { Add(15991, StgAttenText(s.S.AttenCode)); }
void WritePointer(Src& s) { Add(11004, Int(s.C.Hdr.SweepPos)); }

void GrpAvg(Src& s) {
    if (s.S.TraceMode == 1 && s.C.Hdr.Aux10 > 0) Add(11038, Int(s.C.Hdr.Aux9) + "/" + Int(s.C.Hdr.Aux10));
}

void GrpLevel(Src& s) {
    GrpBw(s);
    Add(15922, Num(s.S.SweepTime));
    GrpRef(s);
    const uint8_t tg = WvGetTgSub(s.S);
    if (tg != kWvTgVvm) RefRange(s);
    if (tg == 0 || tg == 2 || tg == 3) Add(16317, CsvOnOffText(uint8_t(s.S.PhaseWrap != 0)));
    else if (tg == 4) Add(16315, Num(s.S.TgGdRef));
    TraceMode(s);
    Detector(s);
    Atten(s);
    WritePointer(s);
    GrpAvg(s);
}

void GrpTrig(Src& s) {
    Add(15923, StgTrigText(s.S.TrigMode));
    Add(15934, StgTrigIsOn(s.S) ? Num(s.S.TrigDelay) : "-");
    Add(15933, StgTrigIsVideo(s.S) ? Int(s.S.TrigLevel) : "-");
}

void GrpInput(Src& s) {
    const int8_t m = s.S.MeasMode;
    Add(16011, StgOnOffText(s.S.Preamp));
    Add(17087, StgDynRangeText(s.S.DynRange));
    Add(11006, Int(StgImpedanceOhm(s.S.Impedance)));
    if (m != 12) {
        Add(16186, StgBncModeText(s.S.BncMode));
        Add(17074, StgRefLockText(s.S.ExtRefState));
    }
    if (m != 2 && m != 3 && m != 6 && m != 11 && m != 12) {
        Add(15910, StgPreselText(s.S.PreselConnected, s.S.PreselBypass));
        if (s.S.PreselConnected != 0 && s.S.PreselBypass == 0) Add(11195, CsvUnitValText(s.S.PreselAtten, 1, kUnitDb));
    }
}

void GrpTrans(Src& s) {
    Add(15996, StgOptNameText(s.S.TransducerOn != 0, Stored(s.S.TransducerName)));
    Add(15997, StgOptNameText(s.S.TransducerDbOn != 0, Stored(s.S.TransducerDbName)));
    Add(16000, Num(s.S.TransducerOffset));
}

void GrpMeasValue(Src& s) {
    if (s.R.Valid != 0) Add(11017, Num(s.R.Value) + " " + StgUnitText(s.R.Unit));
}

void Positions(Src& s) {
    Add(11039, Int(s.R.PointLeft));
    Add(11040, Int(s.R.PointRight));
}

// ---- blocks of the measurement modes ---------------------------------------

void BlkAnalyzer(Src& s) {
    GrpFreq(s);
    GrpLevel(s);
    GrpTrig(s);
    GrpTrans(s);
    GrpInput(s);
}

void BlkTrackGen(Src& s) {
    Measurement(s);
    Add(11199, StgTgDispText(s.S.TgDisplay));
    GrpCenterSpan(s);
    GrpLevel(s);
    GrpTrig(s);
    GrpInput(s);
    Add(16056, Num(s.S.TraceOffset));
    const uint8_t tg = WvGetTgSub(s.S);
    if (s.R.Valid == 0) return;
    if (tg == 0 || tg == 2 || tg == 3) {
        // Stored in metres; shown in feet as the user chose.
        if (StgDistIsMeter(s.S)) Add(17229, Nu(s.R.Value, s.R.Unit));
        else Add(17229, Num(GnlMToFt(s.R.Value)) + " " + StgUnitText(kUnitFt));
    } else if (tg == 1) {
        Add(17088, Nu(s.R.Value, s.R.Unit));
    } else if (tg == kWvTgVvm) {
        if (s.S.VvmOffsetOn != 0) {
            CsvHeadAdd(LangStr(17237) + " " + LangStr(17235), Nu(s.S.VvmMagOffset, kUnitDb));
            CsvHeadAdd(LangStr(17237) + " " + LangStr(17236), Nu(s.S.VvmPhaseOffset, kUnitDeg));
        }
        Add(17235, Nu(s.R.VvMagnitude / kVvmCountsPerDb, kUnitDb));
        Add(17236, Nu(s.R.Value, kUnitDeg));
    }
}

void BlkPowerSensor(Src& s) {
    const bool directional = StgSensorIsDirectional();
    Add(11016, Num(s.S.PsRefOffset));
    Add(11012, Num(s.S.PsFreq));
    Add(11014, Num(s.S.PsRefLevel));
    Add(11019, Stored(s.S.PsModel));
    if (directional) {
        Add(11020, StgPsStdText(s.S.PsStd));
        Add(11027, CsvAvgPepText(s.R.PsExtra));
    }
    const std::string value =
        s.R.Valid != 0 ? Num(CalcPWRSAbsValue(s.R.Value, s.R.RefOffset, s.R.PsRefDb, s.R.Unit)) + " " : "";
    Add(11018, value + StgUnitText(s.R.Unit));
    if (directional)
        Add(11021, (s.R.Valid != 0 ? Num(s.R.PsRelPower) + " " : "") + StgUnitText(s.R.PsRelUnit));
    else
        Add(11015, StgPsTimeText(s.S.PsTimeCode));
}

void BlkMeasured(Src& s) {
    Measurement(s);
    GrpFreq(s);
    GrpLevel(s);
    GrpTrig(s);
    GrpTrans(s);
    GrpInput(s);
}

void BlkChanPower(Src& s) {
    BlkMeasured(s);
    Add(11035, Num(s.S.ChpBandwidth));
    Positions(s);
    Add(11031, StgTraceModeText(s.R.LevelKind));
    GrpMeasValue(s);
}

void BlkTdma(Src& s) {
    BlkMeasured(s);
    Add(11011, Num(s.S.TdmaMeasTime));
    Positions(s);
    GrpMeasValue(s);
}

void BlkDtf(Src& s) {
    const bool meter = StgDistIsMeter(s.S);
    Measurement(s);
    GrpCenterSpan(s);
    GrpLevel(s);
    GrpInput(s);
    Add(15984, Stored(s.S.DtfCableName));
    if (s.S.DtfAttenByFreq != 0) {
        Add(11193, Num(s.S.DtfVelocity));
        Add(11191, Num(s.S.DtfAttenFreq));
        if (meter) Add(11192, Num(s.S.DtfAttenPerM) + " " + LangStr(16771));
        else Add(11192, Num(s.S.DtfAttenPerM / 3.28084) + " " + LangStr(16772));
    } else {
        Add(11194, Num(s.S.DtfPropVelocity / 300000000.0));
    }
    if (meter) Add(15985, Nu(s.S.DtfCableLength, s.S.DistUnit));
    else Add(15985, Num(GnlMToFt(s.S.DtfCableLength)) + " " + StgUnitText(s.S.DistUnit));
    if (s.S.DtfZoomFactor != 1 && s.S.DtfZoomFactor > 0) {
        Add(16002, Num(s.S.DtfZoomCenter));
        Add(16001, Num(s.S.DtfZoomFactor));
    }
}

void BlkObw(Src& s) {
    BlkMeasured(s);
    Add(11035, Num(s.S.ObwBandwidth));
    Positions(s);
    Add(11197, Num(s.S.ObwPercent));
    GrpMeasValue(s);
}

void BlkFixedChan(Src& s) {
    GrpChan(s, s.S.ChanNumber);
    Add(16055, Num(WvRegCenter(s.S)));
    Add(15916, StgSpanText(WvRegSpan(s.S)));
    Add(16003, Num(s.S.FreqOffset));
    GrpBw(s);
    GrpRef(s);
    RefRange(s);
    Detector(s);
    Atten(s);
    GrpTrig(s);
    GrpTrans(s);
    GrpInput(s);
    Add(11022, Num(s.S.RecvMeasTime));
    GrpMeasValue(s);
}

void BlkChanScan(Src& s) {
    if (s.S.ChanMode == 1) Add(17136, Trimmed(s.S.ChanTableName));
    GrpCenterSpan(s);
    Add(16003, Num(s.S.FreqOffset));
    GrpBw(s);
    GrpRef(s);
    RefRange(s);
    TraceMode(s);
    Detector(s);
    Atten(s);
    WritePointer(s);
    GrpAvg(s);
    GrpTrig(s);
    GrpTrans(s);
    GrpInput(s);
    Add(11022, Num(s.S.RecvMeasTime));
    Add(11023, StgTraceStyleText(s.S.TraceStyle));
}

void BlkCarrierNoise(Src& s) {
    BlkMeasured(s);
    Add(11035, Num(s.S.CnBandwidth));
    Positions(s);
    GrpMeasValue(s);
    Add(11032, StgCnRefText(s.R.CnMainSel));
    Add(11036, Nu(s.R.CnCarrierLevel, s.R.CnCarrierUnit));
    if (s.S.CnRefOn != 0) Add(11037, Nu(s.S.CnRefLevel, s.S.CnRefUnit));
    Add(11205, Num(s.S.CnRefBw));
    Add(11206, Num(s.S.CnNoiseBw));
    Add(11204, Num(s.S.CnRatioBw));
}

void BlkIsoAnt(Src& s) {
    const bool chp = s.S.IsoChanMeas != 0;
    if (chp) Measurement(s);
    GrpFreq(s);
    GrpLevel(s);
    GrpTrig(s);
    for (int k = 0; k < 3; ++k) Add(16201 + k, StgOptNameText(s.S.IsoTrdOn[k] != 0, Stored(s.S.IsoTrdName[k])));
    Add(15997, StgOptNameText(s.S.TransducerDbOn != 0, Stored(s.S.TransducerDbName)));
    Add(16000, Num(s.S.TransducerOffset));
    GrpInput(s);
    if (!chp) return;
    Add(11035, Num(s.S.ChpBandwidth));
    Positions(s);
    Add(11031, StgTraceModeText(s.R.LevelKind));
    GrpMeasValue(s);
}

void Blk3gpp(Src& s) {
    const WvResultRec& r = s.R;
    Add(16260, Met3gSyncText(r));
    Add(11203, MetScrCodeText(s.S));
    Add(16262, CsvUnitValText(r.G3Slot, r.G3SlotValid, kUnitNone));
    GrpChan(s, s.S.ChanNumber);
    GrpCenterSpan(s);
    Add(16263, CsvUnitValText(r.G3FreqError, r.G3FreqErrorValid, kUnitHz));
    GrpTrans(s);
    Add(16264, CsvUnitValText(r.G3TotalPower, r.G3TotalPowerValid, kUnitDbm));
    Add(11185, CsvUnitValText(r.G3CpichPower, r.G3CpichPowerValid, kUnitDbm));
    Add(11200, CsvUnitValText(r.G3CpichEcIo, r.G3CpichEcIoValid, kUnitDb));
    Add(11186, CsvUnitValText(r.G3CpichEvm, r.G3CpichEvmValid, kUnitPercent));
    const uint8_t disp = s.S.G3Display;
    // Power display 2 and 3 show the channels relative to the P-CPICH.
    const auto power = [&](int32_t id, double value, uint8_t valid) {
        if (disp <= 1) Add(id, CsvUnitValText(value, valid, kUnitDbm));
        else if (disp <= 3) Add(id, CsvUnitValText(value - r.G3CpichPower, valid, kUnitDb));
    };
    power(11187, r.G3CcpchPower, r.G3CcpchPowerValid);
    Add(11201, CsvUnitValText(r.G3CcpchEcIo, r.G3CcpchEcIoValid, kUnitDb));
    Add(11188, CsvUnitValText(r.G3CcpchEvm, r.G3CcpchEvmValid, kUnitPercent));
    power(11189, r.G3PschPower, r.G3PschPowerValid);
    power(11190, r.G3SschPower, r.G3SschPowerValid);
    Add(16286, MetAntDivText(s.S));
    Atten(s);
    GrpRef(s);
    GrpInput(s);
}

}  // namespace

void CsvHeadClear() {
    for (std::string& l : gCsvHeadLines) l.clear();
    gCsvHeadIdx = 0;
    gCsvHeadPrefix.clear();
}

void CsvHeadAdd(const std::string& label, const std::string& value) {
    if (gCsvHeadIdx < 0 || gCsvHeadIdx >= kCsvHeadMax) return;
    gCsvHeadLines[gCsvHeadIdx] += gCsvHeadPrefix + label + gCsvSep + value;
    ++gCsvHeadIdx;
}

bool CsvHeadSweep(int16_t wv, int16_t idx) {
    Src s{gWvSettingsRecs[idx], gWvResultRecs[idx], gWvCurveRecs[idx], gWvSweepRecs[wv]};
    void (*block)(Src&) = nullptr;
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
    default: break;
    }
    if (!block) return false;
    Add(11001, s.W.Label.empty() ? LangStr(11002) : s.W.Label);
    Add(17005, IniShortDate(s.C.Date));
    Add(17006, IniLongTime(s.C.Date));
    Add(11025, s.C.Model);
    Add(11026, s.C.Serial);
    Add(11007, StgMeasModeText(s.S));
    block(s);
    return true;
}

void CsvScrCodeFromText(const std::string& text, WvSettingsRec& stg) {
    const size_t slash = text.find('/');
    const std::string a = text.substr(0, slash);
    const std::string b = slash == std::string::npos ? "" : text.substr(slash + 1);
    stg.G3PrimScr = int16_t(std::strtol(a.c_str(), nullptr, 10));
    stg.G3SecScr = int16_t(std::strtol(b.c_str(), nullptr, 10));
}
