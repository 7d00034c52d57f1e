/*
 * Turns one numbered item of a settings record into three strings to show: label, value and unit.
 * The item id does double duty: it is the caption number for the label and it selects the case
 * that builds the value. Each case reads its fields from the record, asks helpers to turn codes
 * into text or numbers, and hands the result to a small formatter bound to the caller's strings.
 * Items that do not fit the current mode or switches show a "not applicable" caption or stay
 * blank. Channel centre, channel width and roll-off are worked out here from the television and
 * digital standard codes.
 */
#include "decode/stgitems.h"

#include "decode/analyzer_texts.h"
#include "decode/metstate.h"
#include "decode/stgrec.h"
#include "decode/submode_texts.h"
#include "decode/tv_texts.h"
#include "decode/units.h"
#include "decode/wvregstg.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/gnl.h"
#include "frame/operators.h"
#include "link/identity.h"

namespace {

// Caption numbers for LangStr, used inside values; the labels come from the item ids themselves.
enum : int32_t {
    kIdNotApplicable = 15983, kIdAuto = 16067, kIdCispr = 16779, kIdAtt = 16290, kIdCh = 16053,
    kIdSecs = 16721, kId8Vsb = 17164, kIdLine = 16193, kIdField = 16194,
};
// Codes for StgUnitText. The record's own unit fields, such as RefUnit and DistUnit, go through
// the same function, so they share this numbering.
constexpr uint8_t kUnitOhm = 3, kUnitSecs = 7, kUnitHz = 10, kUnitDeg = 11, kUnitPercent = 14, kUnitDbm = 22,
                  kUnitDb = 25, kUnitMetre = 27;
constexpr double kPilotOffsetHz = 2690559.5;  // 8-VSB pilot below the centre
constexpr double kVisionOffsetHz = 1250000;   // vision carrier from the channel edge
constexpr double kLightMs = 300000000;        // velocity factor 1 in m/s
constexpr int kTvStdNtsc = 3;

// Display sub-mode of the tracking generator (6 outside its mode).
int TgSub(const WvSettingsRec& r) { return r.MeasMode == 2 ? r.TgDisplay : 6; }

// The formatting routines of the item table.
struct Fmt {
    // References to the caller's output strings: each helper writes the final result directly, and
    // a later helper call overwrites an earlier one.
    std::string& value;
    std::string& unit;

    void N(double x, const std::string& u) {
        // Set before the call because the formatter is handed the output string itself, not u.
        unit = u;
        value = StrValTextByUnit(x, unit);
    }
    void NHz(double x) { N(x, StgUnitText(kUnitHz)); }
    void F(double x, int16_t r, int16_t p, const std::string& u) { value = StrValText(x, r, p, u, unit); }
    void T(double x, int16_t r, int16_t p, const std::string& u) { value = StrValTextTrim(x, r, p, u, unit); }
    void A(double x, int16_t digits, const std::string& u) { value = StrValTextAuto(x, digits, u, unit); }
    void M(double x, const std::string& u) {
        unit = u;
        value = StrMeasText(x, unit, 0, 0, 41);
    }
    // Plain text carries no unit, so the unit is cleared. A case that wants text with a unit must
    // set the unit after this call.
    void Text(const std::string& t) {
        value = t;
        unit.clear();
    }
    void NotApplicable() { Text(LangStr(kIdNotApplicable)); }
    // Leaves the item blank, in contrast to NotApplicable, which puts a visible caption in the
    // value.
    void Empty() {
        value.clear();
        unit.clear();
    }
    // Names are fixed-width character fields, and a bare pointer has lost the array size, so the
    // caller passes the width in n.
    void Name(bool on, const char* field, size_t n) {
        if (on) Text(StgFixRTrim(field, n));
        else NotApplicable();
    }
    // A span with its zero-span text.
    void SpanHz(double span) {
        if (span == 0) Text(StgSpanText(0));
        else NHz(span);
    }
};

// The channel as "band Ch: n".
std::string ChannelText(const WvSettingsRec& r, int16_t channel) {
    // Throwaway unit: the formatter wants a unit string, but a channel number has none.
    std::string none;
    return StgFixTrim(r.ChanBandName) + " " + LangStr(kIdCh) + " " + StrValTextByUnit(channel, none);
}

}  // namespace

// Channel width in Hz for a television standard code. An unknown code answers 0, which
// StgChanCenterFreq then uses as a width without further checks.
double StgTvChanBwHz(int32_t tvStd) {
    switch (tvStd) {
    case 0: return 7000000;
    case 1:
    case 2:
    case 6:
    case 7: return 8000000;
    case 3:
    case 4:
    case 5: return 6000000;
    default: return 0;
    }
}

// The vision carrier lies 1.25 MHz inside one channel edge, and side tells which. For side 0 it is
// the lower edge: with TvStd 3 (6 MHz) and vision at 55.25 MHz the centre is 55.25 + 3 - 1.25 = 57
// MHz. Side 1 mirrors this and gives 53.5 MHz. Any other side answers 0.
double StgChanCenterFreq(const WvSettingsRec& r, double visionCarrier, uint8_t side) {
    double bw = StgTvChanBwHz(r.TvStd);
    if (side == 0) return visionCarrier + bw / 2 - kVisionOffsetHz;
    if (side == 1) return visionCarrier - bw / 2 + kVisionOffsetHz;
    return 0;
}

// For standards 1 to 3 these texts belong to the bandwidth factors of item 17109 (0.150 goes with
// 1.15), so change both together. Under standard 2 only QAM codes 3 and 5 have a roll-off; other
// codes give an empty text.
std::string StgRollOffText(uint8_t dtvStd, int16_t qamCode) {
    switch (dtvStd) {
    case 0: return "0.115";
    case 1: return "0.150";
    case 2: return qamCode == 3 ? "0.180" : qamCode == 5 ? "0.120" : "";
    case 3: return "0.130";
    default: return "";
    }
}

// The record is not const because item 17078 may correct its zoom factor. The label is looked up
// before the id is examined, so even an id without a case gets one.
void StgItemText(WvSettingsRec& r, std::string& label, std::string& value, std::string& unit, int32_t id) {
    label = LangStr(id);
    unit.clear();
    Fmt f{value, unit};
    const std::string hz = StgUnitText(kUnitHz), db = StgUnitText(kUnitDb), secs = StgUnitText(kUnitSecs);
    // Cable distances are kept in metres in the record; feet are produced only for display.
    const bool metres = StgDistIsMeter(r);
    // Ids sharing a case get their own label. Where their value or unit must differ too, the case
    // tests id, as for 17098.
    switch (id) {
    case 15901: case 17043: case 16055: case 16080: f.NHz(WvRegCenter(r)); break;
    case 17144: f.A(WvRegCenter(r), 5, hz); break;
    case 15902: case 17091: f.NHz(r.StartFreq + r.FreqOffset); break;
    case 15903: case 17092: f.NHz(r.StopFreq + r.FreqOffset); break;
    // StartFreq and StopFreq hold the ends of the axis whatever it measures: the same sums are
    // shown here as seconds, and for 15906 and 15907 as metres.
    case 15904: f.N(r.StartFreq + r.FreqOffset, LangStr(kIdSecs)); break;
    case 15905: f.N(r.StopFreq + r.FreqOffset, LangStr(kIdSecs)); break;
    case 15906: f.N(r.StartFreq + r.FreqOffset, StgUnitText(kUnitMetre)); break;
    case 15907: f.N(r.StopFreq + r.FreqOffset, StgUnitText(kUnitMetre)); break;
    case 15910:
        f.Text(StgPreselText(r.PreselConnected, r.PreselBypass));
        // The attenuation is added only when the preselector is in the signal path, that is,
        // connected and not bypassed.
        if (r.PreselConnected != 0 && r.PreselBypass == 0) {
            std::string attUnit;
            value += "  (" + LangStr(kIdAtt) + " " + StrValText(r.PreselAtten, 0, 0, db, attUnit) + " " + db + ")";
            unit = db;
        }
        break;
    case 15915: f.NHz(StgChanCenterFreq(r, WvRegCenter(r), r.TvSideband)); break;
    case 15916: case 17044: f.SpanHz(WvRegSpan(r)); break;
    case 15917: case 17033:
        // Levels in these units are shown as whole numbers: 20.6 gives 21, 20.5 gives 20 and -20.5
        // gives -21. Other units keep the general formatting.
        switch (r.RefUnit) {
        case 22: case 23: case 24: case 25: case 28: case 29:
            value = std::to_string(GnlCeilInt(r.RefLevel - 0.5));  // nearest, halves downward
            unit = StgUnitText(r.RefUnit);
            break;
        default: f.N(r.RefLevel, StgUnitText(r.RefUnit)); break;
        }
        break;
    case 15918: case 17034: f.F(r.RefOffset, -1, 0, db); break;
    case 15919: case 17045: f.N(StgImpedanceOhm(r.Impedance), StgUnitText(kUnitOhm)); break;
    case 15920: case 17038: case 17098:
        // In mode 9 an automatic bandwidth is shown as a word; the break leaves the switch, so no
        // CISPR mark is added.
        if (r.MeasMode == 9 && r.RbwAuto != 0) {
            f.Text(LangStr(kIdAuto));
            break;
        }
        f.NHz(StgRbwHz(r.RbwCode, r.CisprRbwCode, r.CisprOn));
        // Must follow NHz, which overwrites the unit. The mark is appended to the unit, so the
        // value stays a plain number; 17098 goes without it.
        if (id != 17098 && r.CisprOn != 0) unit += LangStr(kIdCispr);
        break;
    case 15921: case 17039: f.NHz(StgVbwHz(r.VbwCode)); break;
    case 15922: case 17040: f.N(r.SweepTime, secs); break;
    case 15923: case 17047: f.Text(StgTrigText(r.TrigMode)); break;
    case 15933: case 17048:
        if (StgTrigIsVideo(r)) f.N(r.TrigLevel, StgUnitText(kUnitPercent));
        else f.NotApplicable();
        break;
    case 15934: case 17049:
        if (StgTrigIsOn(r)) f.N(r.TrigDelay, secs);
        else f.NotApplicable();
        break;
    case 15935: case 17050: case 17037: f.Text(StgTraceModeText(r.TraceMode)); break;
    case 15940: case 17051: f.Text(StgDetectorText(r.Detector, r.MeasMode, true)); break;
    case 15952: case 17064: f.N(r.TdmaMeasTime, secs); break;
    case 15953: case 17054:
        // Only mode 11 makes the bandwidth depend on IsoChanMeas; in other modes it is always
        // shown.
        if (r.MeasMode != 11 || r.IsoChanMeas != 0) f.NHz(r.ChpBandwidth);
        else f.NotApplicable();
        break;
    case 15954:
        // These modes are shown by name alone; the others get their sub-mode appended.
        if (r.MeasMode == 11 || r.MeasMode == -1 || r.MeasMode == -2) f.Text(StgMeasModeText(r));
        else {
            std::string mode = StgMeasModeText(r);
            f.Text(mode + " " + StgMeasSubText(r, false));
        }
        break;
    case 15974: f.NHz(r.PsFreq); break;
    case 15975:
        if (StgPsRelUnit(r)) f.F(r.PsRefLevel, -1, 0, StgUnitText(kUnitDbm));
        else f.NotApplicable();
        break;
    case 15976: f.Text(StgPsTimeText(r.PsTimeCode)); break;
    case 15980: f.F(r.PsRefOffset, -1, 0, db); break;
    case 15982: f.Text(StgMeasSubText(r, true)); break;
    case 15984: f.Text(StgFixRTrim(r.DtfCableName)); break;
    case 15985: f.N(metres ? r.DtfCableLength : GnlMToFt(r.DtfCableLength), StgUnitText(r.DistUnit)); break;
    case 15991: case 17056:
        if (r.AttenKnown != 0) {
            f.Text(StgAttenText(r.AttenCode));
            // Set after Text, which has just cleared the unit.
            unit = db;
        } else {
            f.NotApplicable();
        }
        break;
    case 15996: case 17057: f.Name(r.TransducerOn != 0, r.TransducerName, 16); break;
    case 15997: case 17058: f.Name(r.TransducerDbOn != 0, r.TransducerDbName, 16); break;
    case 15998: case 17059: f.Name(r.UpperLimitOn != 0, r.UpperLimitName, 16); break;
    case 15999: case 17060: f.Name(r.LowerLimitOn != 0, r.LowerLimitName, 16); break;
    case 16003: case 17065: f.NHz(r.FreqOffset); break;
    case 16004: case 17068: f.NHz(r.ObwBandwidth); break;
    case 16010: case 17073: case 17074: f.Text(StgRefLockText(r.ExtRefState)); break;
    case 16011: case 17046: f.Text(StgOnOffText(r.Preamp)); break;
    case 16019:
        if (r.DtfAttenByFreq != 0) f.NHz(r.DtfAttenFreq);
        else f.NotApplicable();
        break;
    case 16020:
        // Both branches yield a velocity factor. DtfVelocity already is one, while DtfPropVelocity
        // is in m/s and is divided by 300000000: 200000000 gives about 0.667.
        f.F(r.DtfAttenByFreq != 0 ? r.DtfVelocity : r.DtfPropVelocity / kLightMs, -3, 0, "");
        break;
    case 16021:
        if (r.DtfAttenByFreq == 0) f.NotApplicable();
        else if (metres) f.F(r.DtfAttenPerM, -3, 0, "dB/m");
        else f.F(r.DtfAttenPerM / GnlMToFt(1.0), -3, 0, "dB/ft");
        break;
    case 16023: f.Text(StgPsStdText(r.PsStd)); break;
    case 16036: f.Text(StgSidebandText(r.CsoRefSideband)); break;
    case 16037: f.Text(StgSidebandText(r.CsoMeasSideband)); break;
    case 16038: f.Text(StgSidebandText(r.CtbRefSideband)); break;
    case 16039: f.Text(StgSidebandText(r.CtbMeasSideband)); break;
    case 16040: f.Text(StgFixRTrim(r.PsFirmware)); break;
    case 16048: case 17087: f.Text(StgDynRangeText(r.DynRange)); break;
    case 16052:
        // Without a matching channel there is nothing to name. Mode 12 shows the band without a
        // channel number.
        if (r.ChanFound == 0) f.NotApplicable();
        else if (r.MeasMode == 12) f.Text(StgFixTrim(r.ChanBandName));
        else f.Text(ChannelText(r, r.ChanNumber));
        break;
    case 16054: f.N(r.RecvMeasTime, secs); break;
    case 16056: f.F(r.TraceOffset, -1, 0, db); break;
    case 16066:
        // Comes from the identity globals, not from r, and needs both serial number and model
        // code.
        if (!gInstrSerial.empty() && !gInstrModelCode.empty())
            f.Text(InstrModelName(gInstrFamily, gInstrModelCode) + " - " + InstrSerialShort(gInstrSerial));
        else
            f.NotApplicable();
        break;
    case 16078: case 17147: f.Text(r.DtvStd == 0 ? LangStr(kId8Vsb) : StgQamText(r.DtvQam)); break;
    case 16079: f.M(r.DtvSymbolRate, hz); break;
    case 16089: case 17135: f.NHz(r.CnBandwidth); break;
    case 16090:
        if (r.CnRefOn != 0) f.F(r.CnRefLevel, -1, 0, StgUnitText(r.CnRefUnit));
        else f.Empty();
        break;
    case 16091: case 17136:
        // Mode 9 with ChanMode 1 names the table even when no channel was found.
        if (r.ChanFound != 0 || (r.MeasMode == 9 && r.ChanMode == 1)) f.Text(StgFixTrim(r.ChanTableName));
        else f.NotApplicable();
        break;
    case 16092: f.Text(StgTvStdText(r.TvStd) + " - " + StgGrpDelayText(r.TvGrpDelay)); break;
    case 16093: f.Text(StgSoundStdText(r.SoundStd)); break;
    case 16136: {
        std::string t = LangStr(kIdLine) + " " + std::to_string(r.TvTrigLine);
        // The field is stored from 0 and shown from 1, so a stored 0 reads as field 1. Only this
        // standard mentions the field.
        if (r.TvStd == kTvStdNtsc) t += " / " + LangStr(kIdField) + " " + std::to_string(r.TvTrigField + 1);
        f.Text(t);
        break;
    }
    case 16137: case 16138: f.Text(StgTestLineText(r.TvTestLine)); break;
    case 16144: f.Text(StgTvBarLineText(r)); break;
    case 16145: f.Text(StgTvQuietLineText(r)); break;
    case 16180: case 17200: f.Text(StgTvTrigText(r)); break;
    case 16186: f.Text(StgBncModeText(r.BncMode)); break;
    case 16201: case 17201: f.Name(r.IsoTrdOn[0] != 0, r.IsoTrdName[0], 16); break;
    case 16202: case 17202: f.Name(r.IsoTrdOn[1] != 0, r.IsoTrdName[1], 16); break;
    case 16203: case 17203: f.Name(r.IsoTrdOn[2] != 0, r.IsoTrdName[2], 16); break;
    case 16208: case 17042:
        // In this display the number is the value and the scale text serves as its unit; a wrapped
        // phase uses a fixed 45 instead of PhaseRange. Otherwise the scale text is the whole
        // value.
        if (TgSub(r) == 2) {
            value = r.PhaseWrap != 0 ? "45" : StrGeneralNum(r.PhaseRange);
            unit = StgScaleText(r.ScaleCode, r.MeasMode);
        } else {
            f.Text(StgScaleText(r.ScaleCode, r.MeasMode));
        }
        break;
    case 16253: f.Text(StgTimeBaseText(r.TvTimeBase)); break;
    case 16261: case 16291: f.Text(MetScrCodeText(r)); break;
    case 16286: f.Text(MetAntDivText(r)); break;
    case 16292: f.Text(StgAudioModeText(r.TvAudioMode)); break;
    case 16307: case 17225: f.T(r.ObwPercent, -1, 0, StgUnitText(kUnitPercent)); break;
    case 16313: case 17226: f.N(r.TgApertureSteps, ""); break;
    case 16338: case 17232: f.Text(StgFixRTrim(r.CalKitName)); break;
    case 16339: case 17233: f.T(r.CalKitOffsetLen, -6, -3, StgUnitText(kUnitMetre)); break;
    case 16344: case 17238: f.Text(StgBridgeText(r.Bridge)); break;
    case 16350: case 17239: f.NHz(r.CnRefBw); break;
    case 16351: case 17240: f.NHz(r.CnNoiseBw); break;
    case 16352: case 17241: f.NHz(r.CnRatioBw); break;
    case 16353: f.Text(MeasPersonGet()); break;
    case 17077: f.M(metres ? r.DtfZoomCenter : GnlMToFt(r.DtfZoomCenter), StgUnitText(r.DistUnit)); break;
    case 17078: {
        // Guards the division below and also stores the 1.0 in the caller's record. A 100 m cable
        // with factor 4 shows 25 m; with factor 0 it shows the full 100 m.
        if (r.DtfZoomFactor == 0) r.DtfZoomFactor = 1.0;
        double s = r.DtfCableLength / r.DtfZoomFactor;
        f.M(metres ? s : GnlMToFt(s), StgUnitText(r.DistUnit));
        break;
    }
    case 17104:
        // The captions do not follow the code order, since 0 has the highest number, so they
        // cannot be computed from DtvStd.
        switch (r.DtvStd) {
        case 0: f.Text(LangStr(17108)); break;
        case 1: f.Text(LangStr(17105)); break;
        case 2: f.Text(LangStr(17106)); break;
        case 3: f.Text(LangStr(17107)); break;
        default: f.Empty(); break;
        }
        break;
    case 17109:
        // Standard 0 has a fixed 6 MHz channel. The others occupy symbol rate times (1 +
        // roll-off): 6900000 at 1.15 gives 7935000 Hz. Standard 2 without a known roll-off stays
        // blank.
        switch (r.DtvStd) {
        case 0: f.NHz(6000000); break;
        case 1: f.NHz(r.DtvSymbolRate * 1.15); break;
        case 2:
            if (r.DtvQam == 3) f.NHz(r.DtvSymbolRate * 1.18);
            else if (r.DtvQam == 5) f.NHz(r.DtvSymbolRate * 1.12);
            else f.Empty();
            break;
        case 3: f.NHz(r.DtvSymbolRate * 1.13); break;
        default: f.Empty(); break;
        }
        break;
    case 17128: f.Text(StgRollOffText(r.DtvStd, r.DtvQam)); break;
    // The pilot frequency: a centre of 503 MHz gives 500309440.5 Hz.
    case 17129: f.NHz(WvRegCenter(r) - kPilotOffsetHz); break;
    case 17148: f.Text(StgDtvSidebandText(r.DtvSideband)); break;
    case 17178:
    case 17179:
    case 17210: {
        // With no separate measuring channel switched on, the reference channel is also the
        // measured one, so its number is shown; 17179 does the same with the CTB fields.
        int16_t ch = id == 17178 ? (r.CsoMeasOn == 0 ? r.CsoRefChan : r.CsoMeasChan)
                     : id == 17179 ? (r.CtbMeasOn == 0 ? r.CtbRefChan : r.CtbMeasChan)
                                   : r.HumChan;
        if (r.ChanFound != 0) f.Text(ChannelText(r, ch));
        else f.NotApplicable();
        break;
    }
    case 17180:
        // The measuring channel's vision carrier takes precedence; without it, a manual reference
        // leaves the item blank and otherwise the reference channel's carrier is shown.
        if (r.CsoMeasOn != 0) f.NHz(r.CsoMeasVision);
        else if (r.CsoManRefOn != 0) f.Empty();
        else f.NHz(r.CsoRefVision);
        break;
    case 17181:
        if (r.CtbMeasOn != 0) f.NHz(r.CtbMeasVision);
        else if (r.CtbManRefOn != 0) f.Empty();
        else f.NHz(r.CtbRefVision);
        break;
    case 17209: f.NHz(r.HumVision); break;
    case 17182:
        // Carrier and sideband must come from the same channel, because the sideband decides on
        // which side of the carrier the centre lies.
        f.NHz(r.CsoMeasOn == 0 ? StgChanCenterFreq(r, r.CsoRefVision, r.CsoRefSideband)
                               : StgChanCenterFreq(r, r.CsoMeasVision, r.CsoMeasSideband));
        break;
    case 17183:
        f.NHz(r.CtbMeasOn == 0 ? StgChanCenterFreq(r, r.CtbRefVision, r.CtbRefSideband)
                               : StgChanCenterFreq(r, r.CtbMeasVision, r.CtbMeasSideband));
        break;
    case 17211: f.NHz(StgChanCenterFreq(r, r.HumVision, r.HumSideband)); break;
    case 17188: f.SpanHz(r.CsoRefSpan); break;
    case 17190: f.SpanHz(r.CsoMeasSpan); break;
    case 17189: f.SpanHz(r.CtbRefSpan); break;
    case 17191: f.SpanHz(r.CtbMeasSpan); break;
    case 17194: f.NHz(r.CsoRefChanBw); break;
    case 17195: f.NHz(r.CtbRefChanBw); break;
    case 17196: f.NHz(StgTvChanBwHz(r.TvStd)); break;
    case 17197: f.NHz(r.ShChanBw); break;
    case 17198: f.Text(StgSidebandText(r.TvSideband)); break;
    case 17212: f.NHz(r.CsoCarrierOffset); break;
    case 17214: f.Text(StgSidebandText(r.HumSideband)); break;
    case 17227: f.N(r.TgGdRef, StgUnitText(kUnitSecs)); break;
    case 17228: f.N(r.PhaseRefPos, StgUnitText(kUnitDeg)); break;
    // An id without a case keeps its label and an empty unit, while value stays as the caller
    // passed it.
    default: break;
    }
}
