/*
 * Turns a sweep's axis settings and marker levels into display text, and supplies sample texts for
 * measuring column widths. Sweep functions look the record up by number and answer an empty text
 * if there is none. Most return the number and hand the unit back separately, so a caller that
 * joins them must finish the call first.
 */
#include "windows/scale/sclaxistexts.h"

#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/gnl.h"
#include "frame/parse.h"
#include "frame/settings.h"
#include "windows/scale/scltexts.h"
#include "windows/scale/sclwalk.h"
#include "windows/scale/sclxaxis.h"
#include "windows/scale/wvcurveimg.h"

namespace {

enum : int32_t {
    kIdNano = 16705, kIdMilli = 16707, kIdGiga = 16710, kIdSecs = 16721, kIdDegree = 16731, kIdOhm = 16736,
    kIdPercent = 16741, kIdDb = 16744, kIdVswr = 16763, kIdPerDiv = 17011, kIdNoValue = 17024,
    kIdOverRange = 17025, kIdUnderRange = 17026, kId3gSample = 17231,
};
// Levels that stand for a condition instead of a reading. SclMrkrYText answers each with a fixed
// text before any conversion.
constexpr int32_t kLvlInvalid = 0x7FFFFFFF, kLvlNoValue = int32_t(0x80000001), kLvlBeyond = int32_t(0x80000002);

// A sample pattern with the locale's decimal separator.
std::string Sample(std::string pattern) {
    // The separator is a string, so it is added whole: with a comma, "-000.0" becomes "-000,0".
    const std::string sep = IniDecimalSep();
    std::string out;
    for (char c : pattern) out += c == '.' ? sep : std::string(1, c);
    return out;
}

}  // namespace

std::string SclGetYUnitText(int16_t wv) {
    const WvSweepRec* s = WvSweepOf(wv);
    if (!s) return "";
    const WvSettingsRec* st = SclSettingsOf(wv);
    // Without settings 41 is used, which lies outside the ranges below and so gives the plain
    // unit.
    const uint8_t c = st ? st->ScaleCode : 41;
    // This code means degrees whatever unit the sweep holds.
    if (c == 25) return StgUnitText(11);
    const std::string unit = StgUnitText(s->YUnit);
    // These scale codes show thousandths of the unit, and 26 to 32 billionths, so the prefix goes
    // in front.
    if ((c >= 18 && c <= 21) || (c >= 38 && c <= 40)) return StrPrefixText(-3) + unit;
    if (c >= 26 && c <= 32) return StrPrefixText(-9) + unit;
    return unit;
}

std::string SclGetYTitle(int16_t wv) {
    const WvSweepRec* s = WvSweepOf(wv);
    return s ? StrReplace(s->YText, "%s", SclGetYUnitText(wv)) : "";
}

std::string SclXDivText(double value, int16_t wv, bool perDiv, std::string& unit) {
    const WvSweepRec* s = WvSweepOf(wv);
    if (!s) return "";
    const int16_t win = s->WinNo;
    std::string t;
    // The time format applies to the whole window: a single sweep with another kind of axis puts
    // all its labels back to plain numbers.
    if (SclWinIsTimeAxis(win)) {
        t = StrSecsToText(value, -1, SclGetXExp(win, false), unit);
    } else {
        t = StrValText(value, SclGetXExp(win, false), GnlEngExponent(value), s->XUnit, unit);
    }
    SclTrimZeros(t);
    // Added last, after the formatting call has filled the unit.
    if (perDiv) unit += LangStr(kIdPerDiv);
    return t;
}

std::string SclXDivLabel(double value, int16_t wv, bool perDiv) {
    std::string unit;
    // A statement of its own, so that unit is filled before the texts are joined.
    const std::string t = SclXDivText(value, wv, perDiv, unit);
    return t + " " + unit;
}

std::string SclXDivAxisText(int16_t wv) {
    const WvSweepRec* s = WvSweepOf(wv);
    return s ? SclXDivLabel(s->XDiv, wv, true) : "";
}

bool SclWinIsTimeAxis(int16_t win) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return false;
    // all starts true and would stay so for a window without curves; any makes that case answer
    // false.
    bool any = false, all = true;
    SclForChainData(*w, [&](int16_t, const WvCurveRec& c) {
        any = true;
        all = all && SclCvIsLongTime(c);
    });
    return any && all;
}

std::string SclMrkrYText(int32_t level, int16_t wv, std::string& unit) {
    // Cleared first, so the early answers below carry no unit left from an earlier call.
    unit.clear();
    const WvCurveRec* c = SclCurveOf(wv);
    if (!c || c->Points == 0) return "";
    if (level == kLvlNoValue) return LangStr(kIdNoValue);
    if (level == kLvlBeyond) return LangStr(kIdUnderRange);
    if (level == kLvlInvalid) return LangStr(kIdOverRange);
    // Not tested again: it relies on SclCurveOf having found a curve for wv.
    const int16_t i = WvGetCvIdx(wv);
    const WvSettingsRec& st = gWvSettingsRecs[i];
    const double y = WvCLvlYval(level, *c, st, gWvResultRecs[i]);
    return SclValText(y, gWvSweepRecs[wv].YFmtUnit, unit, st.ScaleCode);
}

std::string Scl3gValText(const WvWindowRec& w, const std::string& unit, std::string& outUnit) {
    if (w.Mode == 12) {
        outUnit.clear();
        return LangStr(kId3gSample);
    }
    // The prefix belongs to the sample: unit code 7 is shown in thousandths and the default in
    // billions, while 27 and 30 keep the plain unit.
    switch (StgUnitFromText(unit)) {
    case 7:
        outUnit = LangStr(kIdMilli) + unit;
        return Sample("-000.000000");
    case 27:
        outUnit = unit;
        return Sample("-0000.00");
    case 30:
        outUnit = unit;
        return Sample("-0000.0");
    default:
        outUnit = LangStr(kIdGiga) + unit;
        return Sample("-000.000000000");
    }
}

// The digits are placeholders that reserve room for sign, places and separator; no measured value
// enters them.
std::string SclResultValText(const WvWindowRec& w, uint8_t unitCode, int16_t subFmt, std::string& unit) {
    if (w.Mode == 12) {
        unit = LangStr(kIdDb);
        return Sample("0000/0000 : -000.0");
    }
    switch (unitCode) {
    case 26:
        unit = LangStr(kIdVswr);
        return Sample("-0.0000");
    case 35:
        // Called for the unit alone; the text it returns is dropped.
        SclValText(0.001, 35, unit, 21);
        return Sample("-0.000");
    case 14:
        unit = LangStr(kIdPercent);
        return Sample("-0000.0");
    case 7:
        unit = LangStr(kIdNano) + LangStr(kIdSecs);
        return Sample("-000.0");
    case 3:
        if (subFmt == 0 || subFmt == 1) {
            // As wide as the widest reading: both parts with one decimal
            // and up to three digits and a sign, spaced as the reading is
            // (two blanks after "dB", one after "%").
            unit = LangStr(kIdDegree);
            // For subFmt 0 and a point as separator this gives "-000.0 dB  -000.0". The first unit
            // is inside the text, so only the second, degrees, goes into unit.
            return Sample("-000.0") + " " + LangStr(subFmt == 0 ? kIdDb : kIdPercent) + (subFmt == 0 ? "  " : " ") +
                   Sample("-000.0");
        }
        unit = LangStr(kIdMilli) + LangStr(kIdOhm);
        // Other formats show a complex value, "-000.00 + j00.00", with one unit for both parts.
        return Sample("-000.00") + " + j" + Sample("00.00");
    default:
        SclValText(0.001, unitCode, unit, 41);
        return Sample("-00.00");
    }
}
