/*
 * Turns values into display text by passing them with their unit to StrMeasText, edits zeros and
 * templates around the configured decimal separator, and classifies time axes from a curve's unit,
 * length and resolution.
 */
#include "windows/scale/scltexts.h"

#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/settings.h"
#include "windows/scale/wvcurves.h"

namespace {

constexpr int32_t kIdSecs = 16764;
constexpr uint8_t kUnitDbm = 22, kUnitDb = 25;

}  // namespace

void SclTrimZeros(std::string& text) {
    const std::string sep = IniDecimalSep();
    const size_t p = text.find(sep);
    if (sep.empty() || p == std::string::npos) return;
    // The loop stops at the separator, so zeros before it survive: "100.50" becomes "100.5" and
    // "100.00" becomes "100".
    size_t end = text.size();
    while (end > p + sep.size() && text[end - 1] == '0') --end;
    if (end == p + sep.size()) end = p;
    text.erase(end);
}

std::string SclValText(double value, uint8_t unitCode, std::string& unit, uint8_t scaleCode) {
    unit = StgUnitText(unitCode);
    return StrMeasText(value, unit, 0, 0, scaleCode);
}

std::string SclValUnitText(double value, const std::string& unit, std::string& outUnit) {
    outUnit = unit;
    return StrMeasText(value, outUnit, 0, 0, 41);
}

std::string SclFixedValText(uint8_t unitCode) {
    std::string t = unitCode == kUnitDbm || unitCode == kUnitDb ? "-000.00" : "-000.000";
    return t.replace(t.find('.'), 1, IniDecimalSep());
}

// Points times step counts one step per point: 600 points of 0.1 s reach 60 and pass, 599 do not
// unless XResExp is 0 or more.
bool SclCvIsLongTime(const WvCurveRec& c) {
    return c.XUnit == LangStr(kIdSecs) && (c.Points * c.XStep >= 60 || c.XResExp >= 0);
}
