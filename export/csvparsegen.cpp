// The general, frequency and trace/trigger labels of the import.
#include <cmath>

#include "decode/analyzer_texts.h"
#include "decode/metstate.h"
#include "decode/stgrec.h"
#include "decode/submode_texts.h"
#include "decode/units.h"
#include "export/csvimpval.h"
#include "export/csvparse.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/gnl.h"
#include "frame/parse.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvrecs.h"

namespace {

// Bit of S.Flags that is set when the header holds measurement points or a measured value.
constexpr uint8_t kFlagMeas = 0x10;
// Scale between a magnitude in dB and the integer counts in which R.VvMagnitude holds it.
constexpr double kCountsPerDb = 58054.90123374351;

// A negative code of a text parser is an invalid value.
template <typename T, typename F>
CsvParseResult Code(int16_t code, T& field, F&& more) {
    // The sign has to be tested before the cast: the fields are often unsigned, and -1 would turn
    // into 255. On a negative code neither the field nor the follow-up step is touched.
    if (code < 0) return kCsvInvalid;
    field = static_cast<T>(code);
    more(code);
    return kCsvHandled;
}
template <typename T>
CsvParseResult Code(int16_t code, T& field) {
    return Code(code, field, [](int16_t) {});
}

// True for a label made of text 17237, a space and the second text. It tells an offset line from
// the line of the plain value, whose label is the second text alone.
bool Composed(const CsvLine& l, int32_t second) { return l.Label() == LangStr(17237) + " " + LangStr(second); }

}  // namespace

// Fields are written straight into the records as the lines come, so a line that fails later does
// not undo earlier ones. Where two labels write the same field, the later line wins, and some
// branches read what an earlier line has set.
CsvParseResult CsvParseGeneral(const CsvLine& l) {
    WvSettingsRec& S = l.S;
    WvCurveRec& C = l.C;
    WvResultRec& R = l.R;
    const std::string& v = l.Value();
    // The empty label is tested before any id, since it closes the header rather than naming a
    // value.
    if (l.Label().empty()) return kCsvHeaderEnd;
    if (l.Is(11007)) {
        const int16_t code = StgMeasModeFromText(v);
        if (code < 0) return kCsvInvalid;
        // Codes above 127 become negative in this signed field: 254 is stored as -2. Other parsers
        // cast it back to uint8_t before they compare, so both spellings mean the same mode.
        S.MeasMode = static_cast<int8_t>(uint8_t(code & 0xFF));
        // The data unit is derived from the mode just stored: 25 for modes 2 and 6, 1 for mode -2
        // and 22 for the rest.
        C.Hdr.DataUnit = (S.MeasMode == 2 || S.MeasMode == 6) ? 25 : S.MeasMode == -2 ? 1 : 22;
        return kCsvHandled;
    }
    if (l.Is(15982)) {
        // The settings must be filled first, because WvGetTgSub reads the sub-mode back from them.
        // MagPhase becomes -1 when that result is at most 3 and at least one of the two
        // calibration fields is 0.
        StgMeasSubFromText(S, v);
        const uint8_t tg = WvGetTgSub(S);
        C.Hdr.MagPhase = (tg <= 3 && (S.TgScalarTransCal == 0 || S.TgScalarReflCal == 0)) ? -1 : 0;
        return kCsvHandled;
    }
    if (l.Is(11032)) return Code(StgCnRefFromText(v), R.CnMainSel);
    if (l.Is(11001)) {
        l.W.Label = v;
        C.Label = v;
        return kCsvHandled;
    }
    // A date or time the line gives but that is none ends the import: the
    // sweep would otherwise show a date it never had. An empty one (a sweep
    // without a date) stays without.
    if (l.Is(17005)) {
        double d = 0;
        // The date replaces the whole serial, while the time line below adds its fraction. Date
        // 45000 followed by 18:00 gives 45000.75; in the reverse order the date would wipe out the
        // time.
        if (CsvDateFromText(v, d)) C.Date = d;
        else if (!StrTrimBlanks(v).empty()) return kCsvInvalid;
        return kCsvHandled;
    }
    if (l.Is(17006)) {
        double t = 0;
        if (CsvDateFromText(v, t)) C.Date += t;
        else if (!StrTrimBlanks(v).empty()) return kCsvInvalid;
        return kCsvHandled;
    }
    if (l.Is(11025)) {
        C.Model = v;
        // Besides filling the record, this line acts on the window given by l.win, so parsing a
        // header has an effect outside the four records.
        WinSetModel(1, l.win);
        return kCsvHandled;
    }
    if (l.Is(11026)) {
        C.Serial = v;
        return kCsvHandled;
    }
    if (l.Is(15991)) return Code(StgAttenFromText(v), S.AttenCode, [&](int16_t) { S.AttenKnown = 1; });
    if (l.Is(11003)) {
        // The locale readers throw on a text that is not a number, which ends the import by
        // exception instead of by kCsvInvalid.
        C.Hdr.LevelOffset = CsvLocInt32(v);
        return kCsvHandled;
    }
    if (l.Is(16011)) return Code(StgOnOffFromText(v), S.Preamp);
    if (l.Is(11004)) {
        // Read as signed and stored as unsigned, so -1 is kept as 65535.
        C.Hdr.SweepPos = static_cast<uint16_t>(CsvLocInt16(v));
        return kCsvHandled;
    }
    if (l.Is(11039) || l.Is(11040)) {
        const int16_t p = CsvLocInt16(v);
        // The marker points also serve as the CSO and CTB points, so one line fills the left or
        // the right point of each of the three.
        if (l.Is(11039)) R.PointLeft = R.CsoPoint1 = R.CtbPoint1 = p;
        else R.PointRight = R.CsoPoint2 = R.CtbPoint2 = p;
        S.Flags |= kFlagMeas;
        return kCsvHandled;
    }
    if (l.Is(17087)) return Code(StgDynRangeFromText(v), S.DynRange);
    if (l.Is(11038)) {
        const size_t slash = v.find('/');
        // Exactly one slash is required: "3/5" gives 3 and 5, while "3" and "3/5/7" are invalid.
        if (slash == std::string::npos || v.find('/', slash + 1) != std::string::npos) return kCsvInvalid;
        C.Hdr.Aux9 = CsvLocInt16(v.substr(0, slash));
        C.Hdr.Aux10 = CsvLocInt16(v.substr(slash + 1));
        return kCsvHandled;
    }
    if (l.Is(11005)) return Code(StgUnitFromText(v), S.RefUnit);
    if (l.Is(16208)) {
        const int16_t code = StgScaleFromText(v, C.XDivs, C.YDivs);
        if (code < 0) return kCsvInvalid;
        // The scale code is kept in settings, curve header and results, and the three must agree.
        // Code 13 also selects luminance unit 33; the other codes select 1.
        S.ScaleCode = C.Hdr.ScaleCode = R.Scale = uint8_t(code);
        R.TvLumUnit = code == 13 ? 33 : 1;
        return kCsvHandled;
    }
    if (l.Is(15917)) {
        S.RefLevel = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(16315)) {
        S.TgGdRef = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(16317)) {
        // Any text but the Off text turns the wrap on.
        S.PhaseWrap = CsvOnOffFromText(v) != 0 ? -1 : 0;
        return kCsvHandled;
    }
    if (l.Is(11076)) {
        double level = 0;
        const int16_t code = MetLevelStateFromText(v, level);
        if (code < 0) return kCsvInvalid;
        // The reference state and level are stored for digital and analog TV alike, whatever the
        // mode. An unknown text leaves both pairs unchanged.
        R.DtvRefState = R.TvRefState = uint8_t(code);
        R.DtvRefLevel = R.TvRefLevel = level;
        return kCsvHandled;
    }
    if (l.Is(15918)) {
        S.RefOffset = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(11006) || l.Is(17045)) {
        // The impedance is rounded to a whole 16-bit number before its code is looked up; a value
        // that does not fit throws.
        const int16_t ohm = CsvRoundInt16(EdVal(v));
        return Code(StgImpedanceCode(ohm), S.Impedance);
    }
    if (l.Is(11017) || l.Is(17053)) {
        double value = 0;
        uint8_t unit = 0;
        if (!CsvNumUnit(v, value, unit)) return kCsvInvalid;
        // The result is marked valid after number and unit have both been read, so an unknown unit
        // leaves the old result standing.
        R.Valid = 1;
        R.Unit = unit;
        R.Value = value;
        // Both labels carry a value with a unit, but 11017 alone also sets the measurement flag.
        if (l.Is(11017)) S.Flags |= kFlagMeas;
        return kCsvHandled;
    }
    if (l.Is(15996) || l.Is(15997)) {
        bool on = false;
        const std::string name = StgOptNameFromText(v, on);
        if (l.Is(15996)) {
            S.TransducerOn = on ? 1 : 0;
            StgFixSet(S.TransducerName, name);
        } else {
            S.TransducerDbOn = on ? 1 : 0;
            StgFixSet(S.TransducerDbName, name);
        }
        return kCsvHandled;
    }
    for (int i = 0; i < 3; ++i) {
        // The three transducer slots have consecutive ids: 16201, 16202 and 16203 fill slots 0, 1
        // and 2.
        if (!l.Is(16201 + i)) continue;
        bool on = false;
        const std::string name = StgOptNameFromText(v, on);
        S.IsoTrdOn[i] = on ? 1 : 0;
        StgFixSet(S.IsoTrdName[i], name);
        return kCsvHandled;
    }
    if (l.Is(16000)) {
        S.TransducerOffset = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(15920)) {
        const int16_t code = StgRbwFromText(v, S.CisprOn, S.RbwAuto);
        if (code < 0) return kCsvInvalid;
        // The text reader decides between the CISPR and the normal filter. The code goes into the
        // field of the chosen kind, and the other field gets its fixed code: 6 for RbwCode, 13 for
        // CisprRbwCode.
        if (S.CisprOn) {
            S.CisprRbwCode = uint8_t(code);
            S.RbwCode = 6;
        } else {
            S.RbwCode = uint8_t(code);
            S.CisprRbwCode = 13;
        }
        return kCsvHandled;
    }
    // The bandwidth text is turned into whole hertz first, as the code is looked up from an
    // integer.
    if (l.Is(15921)) return Code(StgVbwCodeFromHz(CsvRoundInt32(EdVal(v))), S.VbwCode);
    if (l.Is(17074)) return Code(StgRefLockFromText(v), S.ExtRefState);
    if (l.Is(15910)) return Code(StgPreselFromText(v, S.PreselBypass), S.PreselConnected);
    if (l.Is(11195)) {
        uint8_t valid = 0;
        // The valid flag is read into a local and dropped; just the attenuation value is kept.
        return CsvUnitVal(v, valid, S.PreselAtten);
    }
    if (l.Is(16186)) return Code(StgBncModeFromText(v), S.BncMode);
    if (l.Is(11197)) {
        S.ObwPercent = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(11199)) {
        S.TgDisplay = uint8_t(StgTgDispFromText(v));
        // The display setting has to be stored before this call, which works from the settings.
        // Sub-mode 4 changes the data unit to 7 and sub-mode 2 to 11; otherwise the unit set by
        // the mode line stays.
        const uint8_t tg = WvGetTgSub(S);
        if (tg == 4) C.Hdr.DataUnit = 7;
        else if (tg == 2) C.Hdr.DataUnit = 11;
        return kCsvHandled;
    }
    // The composed labels carry the magnitude and phase offsets. Either one switches the offsets
    // on, and just the first word, the number, is used.
    if (Composed(l, 17235) || Composed(l, 17236)) {
        const double x = EdVal(CsvWord(v, 0));
        if (Composed(l, 17235)) S.VvmMagOffset = x;
        else S.VvmPhaseOffset = x;
        S.VvmOffsetOn = 1;
        return kCsvHandled;
    }
    if (l.Is(17235)) {
        R.Valid = 1;
        R.Unit = 0;
        // The magnitude is stored as whole counts: 2 dB times 58054.90 is 116109.80 and is rounded
        // to 116110.
        R.VvMagnitude = CsvRoundInt32(EdVal(CsvWord(v, 0)) * kCountsPerDb);
        return kCsvHandled;
    }
    if (l.Is(17236)) {
        R.Valid = 1;
        R.Unit = 0;
        R.Value = EdVal(CsvWord(v, 0));
        return kCsvHandled;
    }
    return kCsvNotMine;
}

// The mode line must come before the centre frequency, since S.MeasMode decides which fields that
// frequency fills and whether the span line is read along with it.
CsvParseResult CsvParseFrequency(const CsvLine& l) {
    WvSettingsRec& S = l.S;
    const std::string& v = l.Value();
    if (l.Is(17136)) {
        StgFixSet(S.ChanTableName, v);
        S.ChanMode = 1;
        return kCsvHandled;
    }
    if (l.Is(16052)) {
        // The band name and the channel number are separated by text 16053 with a blank on both
        // sides; without it the value is invalid.
        const std::string sep = " " + LangStr(16053) + " ";
        if (v.find(sep) == std::string::npos) return kCsvInvalid;
        const std::string band = StrLeftOfSep(v, sep);
        const std::string after = StrRightAfterSep(v, sep);
        int16_t ch = 0;
        // A "-" in place of the channel number is accepted and stored as channel 0. Other texts
        // must be a number from 0 to 9999.
        if (after != "-") {
            ch = CsvLocInt16(after);
            if (!GnlIntInRange(ch, 0, 9999)) return kCsvInvalid;
        }
        StgFixSet(S.ChanBandName, band);
        // The one channel number is copied to the CTB, CSO and hum measurements, so they start
        // from the same channel.
        S.ChanNumber = S.CtbRefChan = S.CtbMeasChan = S.CsoRefChan = S.CsoMeasChan = S.HumChan = ch;
        S.ChanMode = 1;
        S.ChanBandFixed = 1;
        return kCsvHandled;
    }
    if (l.Is(15901) || l.Is(16055) || l.Is(16080)) {
        const double f = EdVal(v);
        // The cast maps the signed field back to the code: -7, -8 and -9 are 249, 248 and 247. The
        // first two store the frequency as vision carriers and return, leaving the next line
        // unread; 247 stores it and still goes on to the span.
        const uint8_t mode = uint8_t(S.MeasMode);
        if (mode == 249) {
            S.CsoRefVision = S.CsoMeasVision = f;
            return kCsvHandled;
        }
        if (mode == 248) {
            S.CtbRefVision = S.CtbMeasVision = f;
            return kCsvHandled;
        }
        if (mode == 247) S.HumVision = f;
        // The centre needs its span on the next line.
        const size_t n = l.k + 1;
        if (n >= l.cols.label.size() || l.cols.label[n] != LangStr(15916)) return kCsvInvalid;
        const double span = StgSpanFromText(l.cols.value[n]);
        // Centre and span become the sweep limits: centre 100 with span 20 gives 90 to 110.
        // Returning kCsvHandledTwo tells the caller that the span line has been used up.
        S.StartFreq = f - span / 2;
        S.StopFreq = f + span / 2;
        return kCsvHandledTwo;
    }
    // The label is accepted without storing anything, so that it does not count as unknown.
    if (l.Is(15915)) return kCsvHandled;
    if (l.Is(15922) || l.Is(17040)) {
        S.SweepTime = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(11035) || l.Is(11010)) {
        const double bw = EdVal(v);
        // One bandwidth fills the fields of several measurements. The labels 11205, 11206 and
        // 11204 below set the three C/N bandwidths singly, and they hold when they follow this
        // line.
        S.ChpBandwidth = S.ObwBandwidth = S.CnBandwidth = S.ShChanBw = S.CsoRefChanBw = S.CtbRefChanBw = bw;
        S.CnRefBw = S.CnNoiseBw = S.CnRatioBw = bw;
        return kCsvHandled;
    }
    if (l.Is(16003)) {
        const double off = EdVal(v);
        S.FreqOffset = off;
        // The limits are shifted down by the offset, so 90 to 110 with offset 10 becomes 80 to
        // 100. The centre line must come earlier, because it overwrites both limits without regard
        // to the offset.
        S.StartFreq -= off;
        S.StopFreq -= off;
        return kCsvHandled;
    }
    if (l.Is(11205)) {
        S.CnRefBw = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(11206)) {
        S.CnNoiseBw = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(11204)) {
        S.CnRatioBw = EdVal(v);
        return kCsvHandled;
    }
    return kCsvNotMine;
}

// Several labels lead to the same field here, so a trace mode, detector or trigger text is read
// alike under each of its names.
CsvParseResult CsvParseTraceTrigger(const CsvLine& l) {
    WvSettingsRec& S = l.S;
    const std::string& v = l.Value();
    if (l.Is(15935) || l.Is(17050)) return Code(StgTraceModeFromText(v), S.TraceMode);
    if (l.Is(11024) || l.Is(17051) || l.Is(15940)) return Code(StgDetectorFromText(v), S.Detector);
    if (l.Is(11023)) return Code(StgTraceStyleFromText(v), S.TraceStyle);
    if (l.Is(16056)) {
        S.TraceOffset = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(15923) || l.Is(17047)) return Code(StgTrigFromText(v), S.TrigMode);
    if (l.Is(15933) || l.Is(17048)) {
        // A text that is not a number leaves the trigger level as it was and still counts as
        // handled; the delay below follows the same rule.
        if (GnlIsNumText(v)) S.TrigLevel = CsvRoundInt16(EdVal(v));
        return kCsvHandled;
    }
    if (l.Is(15934) || l.Is(17049)) {
        if (GnlIsNumText(v)) S.TrigDelay = EdVal(v);
        return kCsvHandled;
    }
    return kCsvNotMine;
}
