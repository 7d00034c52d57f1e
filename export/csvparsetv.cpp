// The analog TV, TV sound, digital TV and vision-modulation labels of the
// import.
#include "decode/metstate.h"
#include "decode/tv_texts.h"
#include "export/csvimpval.h"
#include "export/csvparse.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/gnl.h"
#include "windows/scale/wvcurves.h"

namespace {

// Must equal the unit code the export uses for IRE, because the luminance line is scaled only when
// the unit read from the text matches it.
constexpr uint8_t kUnitIre = 33;
// Also applied in reverse by the export, so both copies must agree: 100 IRE is stored as 0.714 V
// and written out as 100 again.
constexpr double kVoltsPerIre = 0.00714;

// Turns the result of a text lookup into a parse result. A negative code means the text matched no
// known caption; the field then keeps its old value.
template <typename T>
CsvParseResult Code(int16_t code, T& field) {
    if (code < 0) return kCsvInvalid;
    field = static_cast<T>(code);
    return kCsvHandled;
}

// A field number 1 or 2, stored 0-based.
CsvParseResult Field(const std::string& v, uint8_t& field) {
    // The export adds 1 to the stored number, so "2" comes back as 1. A number outside 1 and 2
    // leaves the field unchanged.
    const int16_t n = CsvLocInt16(v);
    if (n != 1 && n != 2) return kCsvInvalid;
    field = uint8_t(n - 1);
    return kCsvHandled;
}

// For results that have no unit field in the record. The unit code that was read lands in a local
// and is dropped, since the export writes these values with a fixed dB, Hz or percent unit.
CsvParseResult Unit(const std::string& v, uint8_t& valid, double& value) {
    uint8_t unit = 0;
    return CsvUnitVal(v, valid, value, &unit);
}

}  // namespace

// Compares the line's label with one id after another and stores the value at the first match.
// kCsvNotMine comes back only when no id matched, while a known label with an unusable value gives
// kCsvInvalid. Some branches depend on settings taken from earlier lines, namely MeasMode,
// TvBarField and TvQuietField, so the order of the lines matters.
CsvParseResult CsvParseAnalogTv(const CsvLine& l) {
    WvSettingsRec& S = l.S;
    WvResultRec& R = l.R;
    const std::string& v = l.Value();
    if (l.Is(16093)) {
        const int16_t code = StgSoundStdFromText(v);
        if (code < 0) return kCsvInvalid;
        // The results keep no copy of their own.
        S.SoundStd = uint8_t(code);
        return kCsvHandled;
    }
    if (l.Is(16292)) {
        S.TvAudioMode = StgAudioModeFromText(v);
        return kCsvHandled;
    }
    if (l.Is(16252)) {
        // The vision modulation block writes its level under the same label as the other TV
        // blocks. Only MeasMode tells them apart, so it must already be set when this line
        // arrives.
        if (S.MeasMode == -6) return CsvUnitVal(v, R.VmVisionLevelValid, R.VmVisionLevel, &R.VmVisionLevelUnit);
        const CsvParseResult r = CsvUnitVal(v, R.TvVisionLevelValid, R.TvVisionLevel, &R.TvVisionLevelUnit);
        // The general valid flag is raised only after the level was accepted; a rejected line
        // leaves it as it was.
        if (r == kCsvHandled) R.Valid = 1;
        return r;
    }
    if (l.Is(17114)) return Unit(v, R.TcVisionOffsetValid, R.TcVisionOffset);
    if (l.Is(11095)) {
        S.TvTrigLine = CsvLocInt16(v);
        return kCsvHandled;
    }
    if (l.Is(11096)) return Field(v, S.TvTrigField);
    if (l.Is(11097)) return Code(StgExtIntFromText(v), S.TvTrigSource);
    if (l.Is(16138)) return Code(StgTestLineFromText(v), S.TvTestLine);
    if (l.Is(11098)) return Field(v, S.TvBarField);
    if (l.Is(11099)) {
        // Each field has its own line number, and the text does not say which one is meant. The
        // field line comes just before this one in the export: after "2" TvBarField is 1, and the
        // number goes to element 1.
        S.TvBarLine[S.TvBarField == 1 ? 1 : 0] = CsvLocInt16(v);
        return kCsvHandled;
    }
    if (l.Is(11100)) return Field(v, S.TvQuietField);
    if (l.Is(11101)) {
        // Same dependence on the preceding field line as for the bar, here through TvQuietField.
        S.TvQuietLine[S.TvQuietField == 1 ? 1 : 0] = CsvLocInt16(v);
        return kCsvHandled;
    }
    if (l.Is(11042)) {
        const int16_t code = StgTvStdFromText(v);
        if (code < 0) return kCsvInvalid;
        S.TvStd = uint8_t(code);
        return kCsvHandled;
    }
    if (l.Is(11122)) return Code(StgGrpDelayFromText(v), S.TvGrpDelay);
    if (l.Is(16098)) return Code(MetVisionDetFromText(v), R.TvVisionDetState);
    if (l.Is(16099)) return Code(MetSyncSepFromText(v), R.TvSyncSepState);
    if (l.Is(16100)) {
        const CsvParseResult r = CsvUnitVal(v, R.TvLuminanceValid, R.TvLuminance, &R.TvLumUnit);
        // Luminance is held in volts even when its unit is IRE. TvLumUnit stays at IRE so that the
        // export knows it has to divide the value again.
        if (r == kCsvHandled && R.TvLumUnit == kUnitIre) R.TvLuminance *= kVoltsPerIre;
        return r;
    }
    if (l.Is(16101)) return Unit(v, R.TvSnBarValid, R.TvSnBar);
    if (l.Is(16102)) return Unit(v, R.TvSnNomValid, R.TvSnNom);
    if (l.Is(16104)) {
        R.TvAmCarrierState = uint8_t(MetCarrierFromText(v));
        return kCsvHandled;
    }
    if (l.Is(16109)) {
        R.TvNicamCarrierState = uint8_t(MetCarrierFromText(v));
        return kCsvHandled;
    }
    if (l.Is(16111)) {
        R.TvNicamBer = CsvLocReal(v);
        // The export writes this line only for a valid rate, so its mere presence means valid.
        R.TvNicamBerValid = 1;
        return kCsvHandled;
    }
    // One row ties a label to its text lookup and to the pair of result fields it fills. Pointers
    // to members let a single loop serve the three sound modes.
    struct Mode {
        int32_t id;
        int16_t (*parse)(const std::string&);
        uint8_t WvResultRec::*mode;
        uint8_t WvResultRec::*valid;
    };
    static const Mode kModes[] = {
        {16112, MetBtscModeFromText, &WvResultRec::TvBtscMode, &WvResultRec::TvBtscModeValid},
        {16110, MetNicamModeFromText, &WvResultRec::TvNicamMode, &WvResultRec::TvNicamModeValid},
        {16108, MetFmModeFromText, &WvResultRec::TvFmMode, &WvResultRec::TvFmModeValid},
    };
    for (const Mode& m : kModes) {
        if (!l.Is(m.id)) continue;
        const int16_t code = m.parse(v);
        // Checked before either field is written, so an unknown mode text changes neither the mode
        // nor its valid flag.
        if (code < 0) return kCsvInvalid;
        R.*m.mode = uint8_t(code);
        R.*m.valid = 1;
        return kCsvHandled;
    }
    if (l.Is(11162)) {
        const int16_t code = StgSidebandFromText(v);
        if (code < 0) return kCsvInvalid;
        // The label is the same for the analog TV, CSO, CTB and hum blocks, and for reference and
        // actual measurements. Setting all of them means that whichever one the current
        // measurement uses holds the imported sideband.
        S.TvSideband = S.CtbRefSideband = S.CtbMeasSideband = S.CsoRefSideband = S.CsoMeasSideband =
            S.HumSideband = uint8_t(code);
        return kCsvHandled;
    }
    if (l.Is(16253)) return Code(StgTimeBaseFromText(v), S.TvTimeBase);
    if (l.Is(11175)) {
        S.TvScopeStart = CsvLocInt32(v);
        return kCsvHandled;
    }
    if (l.Is(11196)) {
        // Reverses the export's choice of caption. Any text other than these two captions counts
        // as mode 0, so this line is not rejected.
        S.ChanMode = v == LangStr(16052) ? 1 : v == LangStr(16080) ? 3 : 0;
        return kCsvHandled;
    }
    return kCsvNotMine;
}

// Looks the label up in two tables: measured ratios, frequencies and deviations first, then the
// carrier states.
CsvParseResult CsvParseTvAudio(const CsvLine& l) {
    WvResultRec& R = l.R;
    const std::string& v = l.Value();
    struct Val {
        int32_t id;
        // Picks the reader: false goes through Unit, true through CsvOptValFromText, where a lone
        // dash clears the valid flag and gives 0.
        bool optional;
        uint8_t WvResultRec::*valid;
        double WvResultRec::*value;
    };
    static const Val kVals[] = {
        {17115, false, &WvResultRec::TcFmRatioValid, &WvResultRec::TcFmRatio},
        {17116, false, &WvResultRec::TcFm1RatioValid, &WvResultRec::TcFm1Ratio},
        {17117, false, &WvResultRec::TcFm2RatioValid, &WvResultRec::TcFm2Ratio},
        {17118, true, &WvResultRec::TcNicamRatioValid, &WvResultRec::TcNicamRatio},
        {17119, true, &WvResultRec::TcAmRatioValid, &WvResultRec::TcAmRatio},
        {17120, true, &WvResultRec::TcFmFreqValid, &WvResultRec::TcFmFreq},
        {17121, true, &WvResultRec::TcFm1FreqValid, &WvResultRec::TcFm1Freq},
        {17122, true, &WvResultRec::TcFm2FreqValid, &WvResultRec::TcFm2Freq},
        {17219, false, &WvResultRec::TcFmDevValid, &WvResultRec::TcFmDev},
        {17220, false, &WvResultRec::TcFm1DevValid, &WvResultRec::TcFm1Dev},
        {17221, false, &WvResultRec::TcFm2DevValid, &WvResultRec::TcFm2Dev},
        {17124, true, &WvResultRec::TcAmFreqValid, &WvResultRec::TcAmFreq},
    };
    for (const Val& x : kVals) {
        if (!l.Is(x.id)) continue;
        if (!x.optional) return Unit(v, R.*x.valid, R.*x.value);
        R.*x.value = CsvOptValFromText(v, R.*x.valid);
        return kCsvHandled;
    }
    // A carrier can arrive under two labels. The dev label carries a number from which the state
    // is derived as well; the state label carries only a state caption and leaves the value alone.
    struct Carrier {
        int32_t dev, state;
        uint8_t WvResultRec::*st;
        double WvResultRec::*value;
    };
    static const Carrier kCarriers[] = {
        {17125, 17222, &WvResultRec::TvFmCarrierState, &WvResultRec::TvFmCarrierValue},
        {17126, 17223, &WvResultRec::TvFm1CarrierState, &WvResultRec::TvFm1CarrierValue},
        {17127, 17224, &WvResultRec::TvFm2CarrierState, &WvResultRec::TvFm2CarrierValue},
    };
    for (const Carrier& c : kCarriers) {
        if (l.Is(c.dev)) {
            // A number sets state 1, a dash state 0 and the caption for a missing carrier state 2.
            R.*c.value = CsvCarrierValFromText(v, R.*c.st);
            return kCsvHandled;
        }
        if (l.Is(c.state)) {
            R.*c.st = uint8_t(MetCarrierFromText(v));
            return kCsvHandled;
        }
    }
    return kCsvNotMine;
}

CsvParseResult CsvParseDigitalTv(const CsvLine& l) {
    WvSettingsRec& S = l.S;
    WvResultRec& R = l.R;
    const std::string& v = l.Value();
    if (l.Is(11041)) {
        const int16_t code = StgDtvStdFromText(v);
        if (code < 0) return kCsvInvalid;
        S.DtvStd = uint8_t(code);
        // The standard is copied into the results too, because the export picks the label of the
        // packet error line from R.DtvStandard and not from the settings.
        R.DtvStandard = uint8_t(code);
        R.ShStandard = uint8_t(code);
        return kCsvHandled;
    }
    if (l.Is(16078)) {
        // The file holds the QAM order, such as 64, while the setting holds a code. An order
        // without a code is rejected and DtvQam stays unchanged.
        const int16_t code = StgQamCodeFromOrder(CsvRoundInt32(EdVal(v)));
        if (code < 0) return kCsvInvalid;
        S.DtvQam = code;
        return kCsvHandled;
    }
    if (l.Is(16079)) {
        S.DtvSymbolRate = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(17153)) {
        R.DtvSymbolRateOffset = CsvRoundInt32(CsvOptValFromText(v, R.DtvSymbolRateOffsetValid));
        return kCsvHandled;
    }
    if (l.Is(11184)) return CsvUnitVal(v, R.DtvPowerValid, R.DtvPower, &R.DtvPowerUnit);
    // A quality figure is spread over three fields: kind tells a plain number from a dash, an
    // upper or a lower limit, and suffix records whether the inrush caption followed.
    struct Qual {
        int32_t id;
        uint8_t WvResultRec::*kind;
        uint8_t WvResultRec::*suffix;
        double WvResultRec::*value;
    };
    static const Qual kQuals[] = {
        {11048, &WvResultRec::DtvMerState, &WvResultRec::DtvMerInrush, &WvResultRec::DtvMerDb},
        {11049, &WvResultRec::DtvMerPctState, &WvResultRec::DtvInrush2, &WvResultRec::DtvMerPct},
        {11050, &WvResultRec::DtvEvmState, &WvResultRec::DtvEvmInrush, &WvResultRec::DtvEvmDb},
        {11051, &WvResultRec::DtvEvmPctState, &WvResultRec::DtvInrush4, &WvResultRec::DtvEvmPct},
    };
    for (const Qual& q : kQuals) {
        if (!l.Is(q.id)) continue;
        R.*q.value = CsvQualValFromText(v, R.*q.kind, R.*q.suffix);
        return kCsvHandled;
    }
    if (l.Is(17159)) {
        // CsvRatioFromText clears the valid flag and both counts before it parses, so a rejected
        // line still wipes an earlier ratio.
        return CsvRatioFromText(v, R.DtvBer, R.DtvBerValid, R.DtvBerCount1, R.DtvBerCount2) ? kCsvHandled
                                                                                           : kCsvInvalid;
    }
    // The export chooses one of these two labels by the standard; both describe the same result
    // fields.
    if (l.Is(17160) || l.Is(17161)) {
        const bool ok = CsvRatioFromText(v, R.DtvPer, R.DtvPerValid, R.DtvPerCount1, R.DtvPerCount2);
        R.DtvPer = EdVal(v);
        return ok ? kCsvHandled : kCsvInvalid;
    }
    if (l.Is(11090)) {
        // A dash is a proper value here: it gives code 0 with the valid flag cleared, and the line
        // counts as handled.
        const int16_t code = CsvNormInvFromText(v, R.DtvSidebandValid);
        R.DtvSideband = uint8_t(code);
        R.DtvSidebandFlag = 0;
        return code < 0 ? kCsvInvalid : kCsvHandled;
    }
    if (l.Is(17154)) {
        // There is no separate valid flag; a dash is itself state 0, next to 1 for locked and 2
        // for unlocked.
        const int16_t code = CsvLockFromText(v);
        R.DtvFecState = uint8_t(code);
        return code < 0 ? kCsvInvalid : kCsvHandled;
    }
    if (l.Is(17162)) {
        R.DtvTsRate = CsvOptValFromText(v, R.DtvTsRateValid);
        return kCsvHandled;
    }
    return kCsvNotMine;
}

// Covers just the two values found in no other TV block. The vision level of this measurement is
// taken by CsvParseAnalogTv when MeasMode is -6.
CsvParseResult CsvParseVisionMod(const CsvLine& l) {
    WvResultRec& R = l.R;
    if (l.Is(16206)) return Unit(l.Value(), R.VmModDepthValid, R.VmModDepth);
    if (l.Is(16207)) return Unit(l.Value(), R.VmResidualValid, R.VmResidual);
    return kCsvNotMine;
}
