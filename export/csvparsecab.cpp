// The cable distortion (CSO, CTB, HUM) and 3GPP labels of the import.
#include "decode/analyzer_texts.h"
#include "decode/metstate.h"
#include "decode/tv_texts.h"
#include "export/csvexport.h"
#include "export/csvimpval.h"
#include "export/csvparse.h"
#include "frame/edval.h"
#include "frame/gnl.h"
#include "windows/scale/wvcurves.h"

namespace {

constexpr uint8_t kFromFile = 255;  // the valid flag of a value the text gave
// The unit code that marks a 3GPP channel power as relative to the P-CPICH power.
constexpr uint8_t kUnitDb = 25;

// A level and its unit, marked as given.
CsvParseResult Level(const std::string& v, uint8_t& unit, uint8_t& valid, double& value) {
    // The text is read into locals first, so an unknown unit leaves the unit, flag and value of
    // the result as they were.
    double x = 0;
    uint8_t u = 0;
    if (!CsvNumUnit(v, x, u)) return kCsvInvalid;
    unit = u;
    valid = kFromFile;
    value = x;
    return kCsvHandled;
}

// A channel power in dB relative to the P-CPICH power, or absolute.
CsvParseResult G3Power(const CsvLine& l, uint8_t& valid, double& value) {
    WvResultRec& R = l.R;
    const CsvParseResult r = CsvUnitVal(l.Value(), valid, value, &R.Unit);
    // Relative powers are stored as absolute ones: -10 dB with a P-CPICH power of -60 becomes -70.
    // The P-CPICH line (11185) must therefore have been read before this one. R.Unit keeps the dB
    // code, which is how the caller can still tell that the text was relative.
    if (r == kCsvHandled && R.Unit == kUnitDb) value += R.G3CpichPower;
    return r;
}

}  // namespace

// Each label is compared with the language texts by id, and an unmatched one is answered with
// kCsvNotMine so that another parser can be asked.
CsvParseResult CsvParseCable(const CsvLine& l) {
    WvSettingsRec& S = l.S;
    WvResultRec& R = l.R;
    const std::string& v = l.Value();
    if (l.Is(11086) || l.Is(11087)) {
        const int16_t code = StgRefActFromText(v);
        if (code < 0) return kCsvInvalid;
        (l.Is(11086) ? S.CsoMeasOn : S.CtbMeasOn) = uint8_t(code);
        return kCsvHandled;
    }
    if (l.Is(11053)) {
        const CsvParseResult r = Level(v, R.CsoUnit, R.CsoValid, R.Cso);
        // A CSO level in the text turns the CSO measurement on, even when no line with label 11086
        // did.
        if (r == kCsvHandled) S.CsoMeasOn = 1;
        return r;
    }
    if (l.Is(11054)) return Level(v, R.CsoRefUnit, R.CsoRefValid, R.CsoRef);
    if (l.Is(11183)) {
        const std::string w = CsvWord(v, 0);
        // A first word that is not a number is no error: it stores offset 0 with the valid flag
        // cleared.
        const bool num = GnlIsNumText(w);
        R.CarrierOffset = num ? EdVal(w) : 0;
        R.CarrierOffsetValid = num ? kFromFile : 0;
        return kCsvHandled;
    }
    if (l.Is(15916)) {
        // One span text serves the reference and the measuring span of both CSO and CTB.
        // CsvParseFrequency reads the same label together with a centre frequency, except in modes
        // 248 and 249, where it leaves the span line to be parsed on its own.
        const double span = StgSpanFromText(v);
        S.CsoRefSpan = S.CsoMeasSpan = S.CtbRefSpan = S.CtbMeasSpan = span;
        return kCsvHandled;
    }
    if (l.Is(11055)) return Level(v, R.CtbUnit, R.CtbValid, R.Ctb);
    if (l.Is(11056)) return Level(v, R.CtbRefUnit, R.CtbRefValid, R.CtbRef);
    // The hum unit goes into R.Unit, the field that other results use too, so the last line that
    // writes it decides.
    if (l.Is(11166)) return CsvUnitVal(v, R.HumValid, R.Hum, &R.Unit);
    return kCsvNotMine;
}

CsvParseResult CsvParse3gpp(const CsvLine& l) {
    WvSettingsRec& S = l.S;
    WvResultRec& R = l.R;
    const std::string& v = l.Value();
    if (l.Is(16260)) {
        Met3gSyncFromText(v, R);
        return kCsvHandled;
    }
    if (l.Is(11203) || l.Is(11202)) {
        CsvScrCodeFromText(v, S);
        return kCsvHandled;
    }
    if (l.Is(16262)) {
        // The slot is an optional value whose flag is filled by the text reader; the number is
        // rounded half to even and throws when it does not fit 32 bits.
        R.G3Slot = CsvRoundInt32(CsvOptValFromText(v, R.G3SlotValid));
        return kCsvHandled;
    }
    struct Val {
        int32_t id;
        uint8_t WvResultRec::*valid;
        double WvResultRec::*value;
    };
    // Each row ties a label id to the flag and value members it fills, so another plain unit value
    // needs just a row here.
    static const Val kVals[] = {
        {16263, &WvResultRec::G3FreqErrorValid, &WvResultRec::G3FreqError},
        {16264, &WvResultRec::G3TotalPowerValid, &WvResultRec::G3TotalPower},
        {11185, &WvResultRec::G3CpichPowerValid, &WvResultRec::G3CpichPower},
        {11186, &WvResultRec::G3CpichEvmValid, &WvResultRec::G3CpichEvm},
        {11200, &WvResultRec::G3CpichEcIoValid, &WvResultRec::G3CpichEcIo},
        {11201, &WvResultRec::G3CcpchEcIoValid, &WvResultRec::G3CcpchEcIo},
        {11188, &WvResultRec::G3CcpchEvmValid, &WvResultRec::G3CcpchEvm},
    };
    for (const Val& x : kVals) {
        if (!l.Is(x.id)) continue;
        // The unit is read into a local and dropped, so these lines leave R.Unit alone.
        uint8_t unit = 0;
        return CsvUnitVal(v, R.*x.valid, R.*x.value, &unit);
    }
    if (l.Is(11187)) {
        const CsvParseResult r = G3Power(l, R.G3CcpchPowerValid, R.G3CcpchPower);
        // The display code follows the unit of this line: 3 for a dB text, 1 for an absolute one.
        // The P-SCH and S-SCH lines below leave it unchanged.
        if (r == kCsvHandled) S.G3Display = R.Unit == kUnitDb ? 3 : 1;
        return r;
    }
    if (l.Is(11189)) return G3Power(l, R.G3PschPowerValid, R.G3PschPower);
    if (l.Is(11190)) return G3Power(l, R.G3SschPowerValid, R.G3SschPower);
    if (l.Is(16286)) {
        S.G3AntDiv = uint8_t(MetAntDivFromText(v));
        return kCsvHandled;
    }
    return kCsvNotMine;
}
