#include <cstring>
#include <unordered_map>

#include "decode/units.h"
#include "export/csvimpval.h"
#include "export/csvparse.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/msg.h"
#include "wvsettings.h"

namespace {

// The settings bytes every import clears before its header: the item flags
// and the manual-reference flags of CSO and CTB.
void ClearFlags(WvSettingsRec& S) {
    S.Flags = 0;
    S.CsoManRefOn = 0;
    S.CtbManRefOn = 0;
}

constexpr CsvParser kParsers[] = {
    CsvParseGeneral,  CsvParseFrequency,   CsvParseTraceTrigger, CsvParseAnalogTv,
    CsvParseTvAudio,  CsvParseDigitalTv,   CsvParseCable,        CsvParsePowerSensor,
    CsvParseMeasure,  CsvParseDtf,         CsvParseVisionMod,    CsvParse3gpp,
};

// The labels of the current language, looked up once per header: a header
// line is offered to a few hundred labels.
std::unordered_map<int32_t, std::string> gLabels;

}  // namespace

bool CsvLine::Is(int32_t id) const {
    auto it = gLabels.find(id);
    if (it == gLabels.end()) it = gLabels.emplace(id, LangStr(id)).first;
    return Label() == it->second;
}

bool CsvImportHeader(const CsvTraceCols& cols, WvSettingsRec& S, WvCurveRec& C, WvResultRec& R, WvSweepRec& W,
                     int16_t win) {
    ClearFlags(S);
    gLabels.clear();
    for (size_t k = 0; k < cols.label.size();) {
        const CsvLine line{cols, k, S, C, R, W, win};
        CsvParseResult answer = kCsvNotMine;
        for (CsvParser p : kParsers)
            if ((answer = p(line)) != kCsvNotMine) break;
        switch (answer) {
        case kCsvHeaderEnd:
            return true;
        case kCsvInvalid:
            // The label goes in as an argument, never as the message's format.
            MsgShow1Arg(14120, line.Label());
            return false;
        case kCsvNotMine:
            MsgShow1Arg(14120, line.Label() + " " + line.Value());
            ++k;
            break;
        case kCsvHandledTwo:
            k += 2;
            break;
        default:
            ++k;
        }
    }
    return false;
}

CsvParseResult CsvUnitVal(const std::string& text, uint8_t& valid, double& value, uint8_t* unitOut) {
    // A value without its unit word cannot be read at all.
    if (CsvWords(text).size() < 2) throw CsvImportError();
    uint8_t result = 0;
    uint8_t unit = unitOut ? *unitOut : 0;
    value = CsvUnitValFromText(text, valid, unit, result);
    if (result == 4) return kCsvInvalid;
    if (unitOut) *unitOut = unit;
    return kCsvHandled;
}

bool CsvNumUnit(const std::string& text, double& value, uint8_t& unit) {
    const std::vector<std::string> w = CsvWords(text);
    if (w.size() < 2) throw CsvImportError();
    value = EdVal(w[0]);
    const int16_t code = StgUnitFromText(w[1]);
    if (code < 0) return false;
    unit = uint8_t(code);
    return true;
}
