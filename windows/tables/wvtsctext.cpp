// The texts of the trace and status tables: for every row of the window's
// lists, a lead text (the separator and anything that is not a number), a
// value aligned on its decimal separator and a unit, per sweep.
#include <cctype>

#include "decode/mettext.h"
#include "decode/stgitems.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/settings.h"
#include "link/identity.h"
#include "windows/markers/wvmrkrfmt.h"
#include "windows/registry.h"
#include "windows/scale/scltexts.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvtsc.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvlimits.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

namespace {

// Fills the text columns in a sweep's own slot by walking the row lists in the window's first slot
// and sending each row to the formatter its kind names. A full build starts in WvTscWinBuild,
// which follows the sweep chain; WvTscSweepBuild makes the lists anew for each sweep and then
// writes the texts. The refresh functions rewrite texts only and rely on lists that are already
// there. The trace pass also writes labels, clock flags and secondary ids back into the shared
// lists, and a rebuild restores them.
constexpr int32_t kIdSep = 17003;
constexpr int32_t kIdNone = 15983;  // "- - -"
constexpr int16_t kCheckOn = 2;
constexpr uint8_t kUnitPercent = 14;

std::string None() { return LangStr(kIdNone); }

void Dimension(WvTscColumns& c, int16_t rows) {
    // Element 0 is kept even for a count of 0, so row r is always at index r. Old texts are lost
    // here.
    const size_t n = rows > 0 ? size_t(rows) + 1 : 1;
    c.Lead.assign(n, "");
    c.Value.assign(n, "");
    c.Unit.assign(n, "");
}

// Writing row r of columns that were never dimensioned to this count
// (resize false after a row list changed) must not write past the end.
void Store(WvTscColumns& c, size_t r, std::string lead, std::string value, std::string unit) {
    // The size of Lead stands for all three columns, which are only resized together. Storing row
    // 3 in columns of size 1 grows each to 4.
    if (r >= c.Lead.size()) {
        c.Lead.resize(r + 1);
        c.Value.resize(r + 1);
        c.Unit.resize(r + 1);
    }
    c.Lead[r] = std::move(lead);
    c.Value[r] = std::move(value);
    c.Unit[r] = std::move(unit);
}

const WvResultRec& ResultOf(const WvCurveRec& curve) { return gWvResultRecs[curve.Idx]; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Valid(int16_t slot) { return slot >= 1 && slot <= kWvSweepMax; }

}  // namespace

// Accepts blanks at either end, a sign, digits with one decimal separator, and an exponent. With
// "." as separator, "-12.5", ".5" and "5." pass. "1E" fails for want of exponent digits, and
// "1,000" fails because grouping is not read.
bool WvTscIsNumber(const std::string& text) {
    const std::string dec = IniDecimalSep();
    size_t i = text.find_first_not_of(' ');
    size_t end = text.find_last_not_of(' ');
    // Must come before the increment of end, which for a blank text would wrap round to 0.
    if (i == std::string::npos) return false;
    ++end;
    if (text[i] == '+' || text[i] == '-') ++i;
    bool digits = false;
    for (; i < end && IsDigit(text[i]); ++i) digits = true;
    if (i < end && !dec.empty() && text.compare(i, dec.size(), dec) == 0) {
        i += dec.size();
        for (; i < end && IsDigit(text[i]); ++i) digits = true;
    }
    // Digits may stand on either side of the separator, but one is required, so a lone sign or
    // separator is no number.
    if (!digits) return false;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        bool exp = false;
        for (; i < end && IsDigit(text[i]); ++i) exp = true;
        if (!exp) return false;
    }
    return i == end;
}

// A sweep that is not in the chain gives the position after the last one: 3 for a chain of two,
// and 5 for a full chain of four.
int16_t WvTscPosition(const WvWindowRec& w, int16_t wv) {
    int16_t pos = 1;
    int16_t s = w.FirstWv;
    // The chain holds at most four sweeps; the bound keeps a damaged chain
    // from looping.
    while (s > 0 && s != wv && pos <= kWvSweepsPerWin) {
        s = gWvSweepRecs[s].NextWv;
        ++pos;
    }
    return pos;
}

std::string WvTscSepText(const WvWindowRec& w, int16_t wv, bool hide) {
    const int16_t pos = WvTscPosition(w, wv);
    // Positions 1 and 3 carry the separator, 2 and 4 do not. Position 3 loses it when hide is set,
    // which the callers do when another of the window's tables is on.
    if (pos % 2 == 1 && !(pos == 3 && hide)) return LangStr(kIdSep);
    return "";
}

// Most cases append to lead, which already holds the separator, so plain assignment there would
// lose it.
void WvTscInfoText(const WvWindowRec& w, const WvCurveRec& curve, const WvSettingsRec& settings, std::string& lead,
                   std::string& value, std::string& unit, int32_t id) {
    switch (id) {
    case 17242: lead += curve.Remark; break;
    case 17004: lead += curve.Label; break;
    case 17005: lead += IniShortDate(curve.Date); break;
    case 17006: lead += IniLongTime(curve.Date); break;
    case 17061: lead += FCtlLimitResultText(curve.Verdict); break;
    case 16353: lead += curve.Operator; break;
    case 17093:
        if (!curve.Model.empty() && !curve.Serial.empty())
            lead += InstrModelName(WinGetModel(w.WinNo), curve.Model) + " - " + InstrSerialShort(curve.Serial);
        else
            lead += None();
        break;
    case 17137: {
        const int16_t done = curve.Hdr.Aux9, count = curve.Hdr.Aux10;
        // With 3 done of 10 in trace mode 1 the text is "Sweep 3 of 10"; a count of 0 or another
        // mode shows the dashes.
        if (settings.TraceMode == 1 && count > 0)
            lead += "Sweep " + std::to_string(done) + " of " + std::to_string(count);
        else
            lead += None();
        break;
    }
    case 17079: {
        const WvResultRec& r = ResultOf(curve);
        // The unit has to be set first, because StrLvlText is handed it.
        unit = StgUnitText(r.PsRelUnit);
        value = StrLvlText(r.PsRelPower, unit);
        break;
    }
    default:
        break;
    }
}

void WvTscCheckText(const WvCurveRec& curve, const WvSettingsRec& settings, int16_t wv, int32_t id,
                    std::string& lead, std::string& value, std::string& unit) {
    const WvSweepRec& s = gWvSweepRecs[wv];
    // A threshold that is on has two sources. On a percent axis the stored percentage is formatted
    // as it is; on other axes the stored level is first converted to a y value of this curve.
    const auto threshold = [&](int16_t check, double percent, int32_t level) {
        if (check != kCheckOn) {
            lead += None();
            return;
        }
        if (s.YUnit == kUnitPercent) {
            value = SclValText(percent, kUnitPercent, unit, 3);
        } else {
            const double y = WvCLvlYval(level, curve, settings, ResultOf(curve));
            value = SclValText(y, s.YUnit, unit, settings.ScaleCode);
        }
    };
    switch (id) {
    case 17085:
        if (s.VswrCheck == kCheckOn) {
            std::string none;
            lead += StrValText(s.VswrLimit, -2, 0, "", none);
        } else {
            lead += None();
        }
        break;
    case 17094: threshold(s.UppThrCheck, s.UppThrY, s.UppThrLvl); break;
    case 17095: threshold(s.LowThrCheck, s.LowThrY, s.LowThrLvl); break;
    case 17215:
        // Returned as value although it is usually words; WvTscStatusValues moves a text that is
        // not a number into lead.
        value = WvTraceMathText(s.TraceMath);
        unit.clear();
        break;
    default:
        lead.clear();
        unit.clear();
        break;
    }
}

void WvTscTraceValues(WvWindowRec& w, const WvCurveRec& curve, WvSettingsRec& settings, int16_t wv, bool resize) {
    const int16_t first = WvTscFirstSlot(w);
    if (!Valid(first) || !Valid(wv)) return;
    WvTscSlotRec& rows = gWvTscSlots[first];
    WvTscColumns& out = gWvTscSlots[wv].TraceText;
    const std::string sep = WvTscSepText(w, wv, WvTscMarkersOn(w) || WvTscStatusOn(w));
    if (resize) Dimension(out, w.ResLines);
    const WvResultRec& result = ResultOf(curve);
    // Bounded by the count and by the list size, so a count out of step with the lists cannot read
    // past their end.
    for (int16_t r = 1; r <= w.ResLines && size_t(r) < rows.Trace.Ids.size(); ++r) {
        const int32_t id = rows.Trace.Ids[r];
        std::string lead = sep, value, unit, label;
        switch (rows.Trace.Kinds[r]) {
        case kTscSetting: StgItemText(settings, label, value, unit, id); break;
        case kTscResult: MetResultText(result, settings, label, value, unit, id); break;
        case kTscInfo: WvTscInfoText(w, curve, settings, lead, value, unit, id); break;
        case kTscReference:
            if (id == 17192) {
                label = LangStr(17192);
                MetValueText(result.CsoRef, result.CsoRefValid != 0, result.CsoRefUnit, value, unit);
            } else if (id == 17193) {
                label = LangStr(17193);
                MetValueText(result.CtbRef, result.CtbRefValid != 0, result.CtbRefUnit, value, unit);
            }
            break;
        default: lead.clear(); break;
        }
        // Either branch sets one of the two entries to 0, so a row is decided once until the lists
        // are rebuilt. This keeps a refresh from adding another four blanks to the label each
        // time.
        if (rows.ClockFlags[r] != 0 && rows.SecondaryIds[r] != 0) {
            std::string l2, v2, u2;
            MetResultText(result, settings, l2, v2, u2, rows.SecondaryIds[r]);
            if (!v2.empty()) {
                rows.Trace.Labels[r] += "    ";
                rows.SecondaryIds[r] = 0;
            } else {
                rows.ClockFlags[r] = 0;
            }
        }
        // Only numbers stay in value, where they are aligned. The unit is kept here, whereas the
        // status table clears it along with the value.
        if (!WvTscIsNumber(value)) {
            lead += value;
            value.clear();
        }
        // This row's label comes from the formatter and replaces the caption set when the list was
        // built. The list is shared, so the sweep written last decides it.
        if (id == 17160 || id == 17161) rows.Trace.Labels[r] = label;
        Store(out, size_t(r), std::move(lead), std::move(value), std::move(unit));
    }
}

void WvTscStatusValues(WvWindowRec& w, const WvCurveRec& curve, WvSettingsRec& settings, int16_t wv,
                       bool resize) {
    const int16_t first = WvTscFirstSlot(w);
    if (!Valid(first) || !Valid(wv)) return;
    const WvTscSlotRec& rows = gWvTscSlots[first];
    WvTscColumns& out = gWvTscSlots[wv].StatusText;
    const std::string sep = WvTscSepText(w, wv, WvTscTraceOn(w) || WvTscMarkersOn(w));
    // The count comes from RowShown, which WvTscStatusRowsBuild sizes to the rows plus one; an
    // empty list means no rows.
    const int16_t n = rows.RowShown.empty() ? 0 : int16_t(rows.RowShown.size() - 1);
    if (resize && n > 0) Dimension(out, n);
    const WvResultRec& result = ResultOf(curve);
    for (int16_t r = 1; r <= n && size_t(r) < rows.Status.Ids.size(); ++r) {
        const int32_t id = rows.Status.Ids[r];
        std::string lead = sep, value, unit, label;
        bool numericRule = true;
        switch (rows.Status.Kinds[r]) {
        case kTscSetting: StgItemText(settings, label, value, unit, id); break;
        case kTscResult: MetResultText(result, settings, label, value, unit, id); break;
        case kTscCheck: WvTscCheckText(curve, settings, wv, id, lead, value, unit); break;
        case kTscInfo:
            WvTscInfoText(w, curve, settings, lead, value, unit, id);
            numericRule = false;
            break;
        default:
            lead.clear();
            numericRule = false;
            break;
        }
        if (numericRule && !WvTscIsNumber(value)) {
            lead += value;
            value.clear();
            unit.clear();
        }
        Store(out, size_t(r), std::move(lead), std::move(value), std::move(unit));
    }
}

void WvTscTraceRefresh(WvWindowRec& w, int16_t wv) {
    const int16_t idx = WvGetCvIdx(wv);
    if (idx < 0) return;
    // Passing false keeps the columns as they are dimensioned, and the row lists are not rebuilt.
    // After a change of mode the lists must be built first.
    WvTscTraceValues(w, gWvCurveRecs[idx], gWvSettingsRecs[idx], wv, false);
}

void WvTscStatusRefresh(WvWindowRec& w, int16_t wv) {
    const int16_t idx = WvGetCvIdx(wv);
    if (idx < 0) return;
    WvTscStatusValues(w, gWvCurveRecs[idx], gWvSettingsRecs[idx], wv, false);
}

void WvTscColumnsBuild(WvWindowRec& w) {
    WvTscStatusRowsBuild(w);
    WvTscTraceRowsBuild(w);
}

void WvTscSweepBuild(WvWindowRec& w, WvCurveRec& curve, WvSettingsRec& settings, int16_t wv, bool resize) {
    // Both counts at 0 mean there is nothing to write, and the lists are not rebuilt either. A
    // window has to get its first counts elsewhere, as from WvTscColumnsBuild.
    if (w.ResLines == 0 && w.StatLines == 0) return;
    WvTscStatusRowsBuild(w);
    WvTscTraceRowsBuild(w);
    if (w.ResLines > 0) WvTscTraceValues(w, curve, settings, wv, resize);
    // The status columns are dimensioned afresh on each build; the caller's resize reaches only
    // the trace columns.
    if (w.StatLines > 0) WvTscStatusValues(w, curve, settings, wv, true);
}

void WvTscWinBuild(int16_t win) {
    if (!WinInUse(win) || gWinReg[win].Kind != kWinTrace) return;
    WvWindowRec* w = WvWinRecOf(win);
    if (!w) return;
    int16_t n = 0;
    // The count stops the walk after four sweeps even if the chain loops. Each pass rebuilds the
    // shared lists, so the labels settled by the last sweep are the ones that remain.
    for (int16_t s = w->FirstWv; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++n) {
        const int16_t idx = WvGetCvIdx(s);
        // A sweep without a record ends the whole walk, and sweeps after it keep their earlier
        // texts.
        if (idx < 0) return;
        WvTscSweepBuild(*w, gWvCurveRecs[idx], gWvSettingsRecs[idx], s, true);
    }
}
