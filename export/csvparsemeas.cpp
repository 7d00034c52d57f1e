// The power-sensor, measurement-result and fault-location labels of the
// import.
#include "decode/analyzer_texts.h"
#include "decode/stgrec.h"
#include "decode/units.h"
#include "export/csvimpval.h"
#include "export/csvparse.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/gnl.h"
#include "orvgen.h"
#include "windows/scale/wvcurves.h"

namespace {

// Bit of S.Flags that marks a sweep with a measured value; CsvParseGeneral sets the same bit.
constexpr uint8_t kFlagMeas = 0x10;
constexpr uint8_t kUnitM = 27;
constexpr uint8_t kUnitFt = 30;

// The signed result is kept so that callers can test for a negative code before they narrow it to
// a byte.
int16_t UnitOf(const std::string& word) { return StgUnitFromText(word); }

}  // namespace

CsvParseResult CsvParsePowerSensor(const CsvLine& l) {
    WvSettingsRec& S = l.S;
    WvResultRec& R = l.R;
    const std::string& v = l.Value();
    if (l.Is(11016)) {
        S.PsRefOffset = R.RefOffset = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(11012)) {
        S.PsFreq = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(11014)) {
        S.PsRefLevel = R.PsRefDb = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(11015)) {
        const int16_t code = StgPsTimeFromText(v);
        if (code < 0) return kCsvInvalid;
        S.PsTimeCode = uint8_t(code);
        return kCsvHandled;
    }
    if (l.Is(11020)) {
        const int16_t code = StgPsStdFromText(v);
        // A standard without a known name may be given by its number; a text that is neither name
        // nor byte throws.
        S.PsStd = code < 0 ? CsvLocByte(v) : uint8_t(code);
        return kCsvHandled;
    }
    if (l.Is(11019)) {
        StgFixSet(S.PsModel, v);
        return kCsvHandled;
    }
    if (l.Is(11018)) {
        const std::vector<std::string> w = CsvWords(v);
        // One word is a unit without a reading: the unit is kept in results and settings, and the
        // result is marked as not valid.
        if (w.size() == 1) {
            const int16_t unit = UnitOf(w[0]);
            if (unit < 0) return kCsvInvalid;
            R.Valid = 0;
            R.Unit = S.PsUnit = uint8_t(unit);
            return kCsvHandled;
        }
        double x = 0;
        uint8_t unit = 0;
        if (!CsvNumUnit(v, x, unit)) return kCsvInvalid;
        R.Valid = 1;
        R.Unit = S.PsUnit = unit;
        // The text holds the reading as displayed, so it is turned back into the absolute value
        // with the reference offset and level already in the results.
        R.Value = CalcPWRSAbsValueDob(x, R.RefOffset, R.PsRefDb, unit);
        return kCsvHandled;
    }
    if (l.Is(11021)) {
        const std::vector<std::string> w = CsvWords(v);
        const bool one = w.size() == 1;
        // A single word is the unit alone and gives power 0 with Valid 0. With more words the
        // first is the number, which throws when unreadable, and the second is the unit.
        R.PsRelPower = one ? 0 : CsvLocReal(w[0]);
        R.Valid = one ? 0 : 1;
        const int16_t unit = UnitOf(one ? w[0] : w[1]);
        if (unit < 0) return kCsvInvalid;
        R.PsRelUnit = S.PsRelUnit = uint8_t(unit);
        return kCsvHandled;
    }
    if (l.Is(11027)) {
        // A text that is not one of the known forms is tried as a plain byte before the import is
        // given up.
        const int16_t code = CsvAvgPepFromText(v);
        R.PsExtra = code < 0 ? CsvLocByte(v) : uint8_t(code);
        return kCsvHandled;
    }
    return kCsvNotMine;
}

CsvParseResult CsvParseMeasure(const CsvLine& l) {
    WvSettingsRec& S = l.S;
    WvResultRec& R = l.R;
    const std::string& v = l.Value();
    if (l.Is(11031)) {
        // The kind of the measured level is written with the trace mode texts, so the same reader
        // serves here.
        const int16_t code = StgTraceModeFromText(v);
        if (code < 0) return kCsvInvalid;
        R.LevelKind = uint8_t(code);
        S.Flags |= kFlagMeas;
        return kCsvHandled;
    }
    if (l.Is(11022)) {
        S.RecvMeasTime = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(11011)) {
        S.TdmaMeasTime = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(17088)) {
        // The label alone fixes the display setting, before its value is looked at.
        S.TgDisplay = 1;
        double x = 0;
        uint8_t unit = 0;
        if (!CsvNumUnit(v, x, unit)) return kCsvInvalid;
        R.Valid = 1;
        R.Unit = unit;
        R.Value = x;
        return kCsvHandled;
    }
    if (l.Is(17229)) {
        double x = 0;
        uint8_t unit = 0;
        if (!CsvNumUnit(v, x, unit)) return kCsvInvalid;
        // DistUnit remembers the unit of the text for display, while the result itself is held in
        // metres. Every unit other than metres is converted as feet.
        S.DistUnit = unit;
        R.Valid = 1;
        R.Unit = kUnitM;
        R.Value = unit == kUnitM ? x : GnlFtToM(x);
        return kCsvHandled;
    }
    if (l.Is(11036)) {
        double x = 0;
        uint8_t unit = 0;
        if (!CsvNumUnit(v, x, unit)) return kCsvInvalid;
        S.CnRefUnit = R.CnCarrierUnit = unit;
        R.CnCarrierLevel = x;
        return kCsvHandled;
    }
    if (l.Is(11037)) {
        double x = 0;
        uint8_t unit = 0;
        if (!CsvNumUnit(v, x, unit)) return kCsvInvalid;
        S.CnRefUnit = S.CsoManRefUnit = S.CtbManRefUnit = unit;
        S.CnRefLevel = x;
        S.CsoManRefLevel = S.CtbManRefLevel = EdVal(v);
        S.CnRefOn = S.CsoManRefOn = S.CtbManRefOn = 1;
        return kCsvHandled;
    }
    // Both labels are accepted and their values are not stored.
    if (l.Is(15998) || l.Is(15999)) return kCsvHandled;
    struct Pos {
        int32_t id;
        uint8_t WvResultRec::*valid;
        int16_t WvResultRec::*value;
    };
    static const Pos kPos[] = {
        {11179, &WvResultRec::ShPoint1Valid, &WvResultRec::ShPoint1},
        {11180, &WvResultRec::ShPoint2Valid, &WvResultRec::ShPoint2},
        {11181, &WvResultRec::ShPoint3Valid, &WvResultRec::ShPoint3},
        {11182, &WvResultRec::ShPoint4Valid, &WvResultRec::ShPoint4},
    };
    // The table ties each position label to its flag and value member. The optional value is
    // rounded to 16 bits and throws when it does not fit.
    for (const Pos& p : kPos) {
        if (!l.Is(p.id)) continue;
        R.*p.value = CsvRoundInt16(CsvOptValFromText(v, R.*p.valid));
        return kCsvHandled;
    }
    // The first of these three powers goes into the general R.Value and R.Unit. The lower and
    // upper values share R.ShUnit, so the later line sets the unit for both.
    if (l.Is(11176)) return CsvUnitVal(v, R.ShPowerValid, R.Value, &R.Unit);
    if (l.Is(11177)) return CsvUnitVal(v, R.ShLowerValid, R.ShLower, &R.ShUnit);
    if (l.Is(11178)) return CsvUnitVal(v, R.ShUpperValid, R.ShUpper, &R.ShUnit);
    if (l.Is(11077)) {
        // The same label names a different field in each TV mode, so the mode line must have been
        // read before. Stored modes -2 and -1 appear here as 254 and 255; under any other mode the
        // label is invalid.
        const uint8_t mode = uint8_t(S.MeasMode);
        if (mode == 254) {
            R.TvCarrierOffset = CsvQualNumFromText(v, R.TvCarrierOffsetState);
            return kCsvHandled;
        }
        if (mode == 255) {
            R.DtvCarrierOffset = CsvRoundInt32(CsvOptValFromText(v, R.DtvCarrierOffsetValid));
            return kCsvHandled;
        }
        return kCsvInvalid;
    }
    return kCsvNotMine;
}

CsvParseResult CsvParseDtf(const CsvLine& l) {
    WvSettingsRec& S = l.S;
    const std::string& v = l.Value();
    if (l.Is(15984)) {
        StgFixSet(S.DtfCableName, v);
        return kCsvHandled;
    }
    if (l.Is(11191)) {
        S.DtfAttenFreq = CsvLocReal(v);
        // Giving a frequency also selects the attenuation by frequency.
        S.DtfAttenByFreq = 1;
        return kCsvHandled;
    }
    if (l.Is(11193)) {
        S.DtfVelocity = CsvLocReal(v);
        return kCsvHandled;
    }
    if (l.Is(11194)) {
        // The text gives the velocity as a fraction of the speed of light, taken as 300000000 m/s:
        // 0.66 becomes 198000000 m/s.
        S.DtfPropVelocity = CsvLocReal(v) * 300000000.0;
        return kCsvHandled;
    }
    if (l.Is(11192)) {
        const double x = CsvLocReal(CsvWord(v, 0));
        // The attenuation is stored per metre. Unless the second word is text 16771, the number is
        // taken as per foot and scaled by the feet in a metre, so 0.1 becomes about 0.328. A
        // missing second word throws.
        S.DtfAttenPerM = CsvWord(v, 1) == LangStr(16771) ? x : x * GnlMToFt(1);
        return kCsvHandled;
    }
    if (l.Is(15985)) {
        const std::vector<std::string> w = CsvWords(v);
        // A length without a unit is in metres and must fit 16 bits.
        if (w.size() == 1) {
            S.DistUnit = kUnitM;
            S.DtfCableLength = CsvLocInt16(w[0]);
            return kCsvHandled;
        }
        const int16_t unit = UnitOf(w[1]);
        // Units other than metres and feet are refused here, before DistUnit is changed.
        if (unit != kUnitM && unit != kUnitFt) return kCsvInvalid;
        S.DistUnit = uint8_t(unit);
        // Whole metres, for feet too.
        S.DtfCableLength = unit == kUnitM ? CsvLocInt16(w[0]) : CsvRoundInt16(GnlFtToM(EdVal(w[0])));
        return kCsvHandled;
    }
    if (l.Is(16002)) {
        S.DtfZoomCenter = EdVal(v);
        return kCsvHandled;
    }
    if (l.Is(16001)) {
        S.DtfZoomFactor = EdVal(v);
        return kCsvHandled;
    }
    return kCsvNotMine;
}
