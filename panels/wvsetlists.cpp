// The range, unit, trace-math and measurement-mode lists of the sweep
// settings dialog: their entries by mode and display, and each choice
// applied to the sweep.
#include "decode/analyzer_texts.h"
#include "decode/stgdecode.h"
#include "decode/units.h"
#include "orvgen.h"
#include "panels/wvset.h"
#include "panels/wvsethandlers.h"
#include "windows/markers/wvmrkrfmt.h"
#include "windows/registry.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvlimits.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winviewcmds.h"

namespace {

using Codes = std::vector<uint8_t>;
// The order of the codes in these sets is the order of the list entries. The first code of a list
// is also the fallback that WvSetFill selects when the wanted one is not there.
const Codes kDb = {0, 1, 2, 7, 34, 33, 22};
const Codes kVswr = {23, 24, 5, 6, 8, 9};
const Codes kRho = {17, 37, 16, 36, 15, 35, 14};
const Codes kMrho = {21, 40, 20, 39, 19, 38, 18};
const Codes kGd = {26, 27, 28, 29, 30, 31, 32};
const Codes kRcvr = {0, 1, 2, 7, 22, 3};
constexpr uint8_t kLinear = 3, kPhaseRange = 25;
constexpr uint8_t kLevelUnits[] = {22, 23, 24, 1, 4};

void Add(Codes& to, const Codes& more) { to.insert(to.end(), more.begin(), more.end()); }

// Both fields must be 2 before the mode 2 displays offer the reflection scales.
bool Reflection(const WvSettingsRec& s) { return s.TgScalarTransCal == 2 && s.TgVectorTransCal == 2; }

// A label and its list are shown and enabled together, so a label cannot stay behind when its list
// goes.
void Row(int label, int list, bool visible, bool enabled) {
    for (int id : {label, list}) {
        gWvSet.Ctl[id].Visible = visible;
        gWvSet.Ctl[id].Enabled = enabled;
    }
}

// Gives an empty text when no valid entry is selected, as with a list that has no entries.
std::string Selected(int id) {
    const WvSetCtl& c = gWvSet.Ctl[id];
    return c.Sel >= 0 && c.Sel < int32_t(c.Items.size()) ? c.Items[c.Sel] : std::string();
}

// Callers take a negative code as "no scale" and leave the sweep alone. The two further outputs of
// the lookup are not needed here.
int16_t ScaleOf(const std::string& text) {
    int16_t xd = 0, yd = 0;
    return StgScaleFromText(text, xd, yd);
}

// The impedance is the same on both sides, so the unit is the only thing that changes.
double Conv(double value, uint8_t from, uint8_t imp, uint8_t to) {
    return ConvertRefLevelUnitToUnit(value, from, imp, to, imp);
}

// A level or threshold kept at its level while the scale changes.
void ThresholdsFollow() {
    // WvSetLvlYval reads the curve, so this must come after WvRegCvPrepare has put the new scale
    // into effect.
    WvSweepRec& sw = WvSetSweep();
    sw.LowThrY = WvSetLvlYval(sw.LowThrLvl);
    sw.UppThrY = WvSetLvlYval(sw.UppThrLvl);
}

// Common end of a range, unit or display change: the controls are arranged, the zoom is dropped
// and the window is redrawn.
void Finish() {
    WvSetArrange();
    WinCmdZoomReset();
    WinRedraw(gWvSet.Win, true);
}

}  // namespace

// Collects the scale codes for the mode and lets WvSetFill select one, which runs
// WvSetRangeChosen. A range that is no longer offered is therefore replaced in the sweep too: with
// a limit check on in mode 1, linear (3) is missing, so entry 0 is chosen and applied.
void WvSetRangeCombo(uint8_t code) {
    if (code == kWsRef) code = gWvSet.RangeRef;
    const WvWindowRec& w = WvSetWin();
    const WvSettingsRec& s = WvSetSettings();
    const uint8_t tg = WvSetTg();
    // Linear scaling is not offered while a limit check is on.
    const bool linear = !FCtlLimitCheckOn(WvSetSweep());
    Codes codes;
    bool visible = true, enabled = true;
    auto dbLinear = [&] {
        Add(codes, kDb);
        if (linear) codes.push_back(kLinear);
    };
    auto reflection = [&] {
        Add(codes, kVswr);
        Add(codes, kRho);
        Add(codes, kMrho);
    };
    switch (w.Mode) {
    case 1: case 4: case 5: case 7: case 9: case 10: case 11: case -5: case -6: case -7: case -8: case -9:
        dbLinear();
        break;
    case 2:
        if (tg == 4) {
            Add(codes, kGd);
        } else if (tg == 2) {
            // This display has a single scale, so the wanted code is overridden and the list is
            // locked.
            codes = {kPhaseRange};
            code = kPhaseRange;
            enabled = false;
        } else if (tg == 3) {
            dbLinear();
            if (Reflection(s)) reflection();
            // The phase range does not exist here. The range remembered when display 0 was left
            // takes its place.
            if (code == kPhaseRange) code = uint8_t(gStgRangeMemo);
            enabled = false;
        } else if (tg == 1) {
            Add(codes, kDb);
        } else {
            dbLinear();
            if (Reflection(s)) reflection();
        }
        break;
    // The codes stay empty, so the hidden list gets no selection and its handler does not run.
    case 3: case -1: case -2: case -4: visible = false; break;
    case 6:
        if (w.Sub == 0 || w.Sub == 1) {
            dbLinear();
            reflection();
        } else if (w.Sub == 2) {
            dbLinear();
        }
        break;
    case 8: codes = kRcvr; break;
    default: break;
    }
    std::vector<std::string> texts;
    // Entries and wanted code are matched by their texts, so both have to be made with the same
    // mode.
    for (uint8_t c : codes) texts.push_back(StgScaleText(c, w.Mode));
    Row(kWsLbRange, kWsCbRange, visible, enabled);
    WvSetFill(kWsCbRange, texts, StgScaleText(code, w.Mode));
}

void WvSetRangeChosen() {
    const int16_t code = ScaleOf(Selected(kWsCbRange));
    if (code < 0) return;
    WvSetState& st = gWvSet;
    // Refilling a list selects its entry again; this test keeps that from counting as a change
    // while nothing has been edited.
    if (code == st.RangeRef && !st.Changed) return;
    st.Changed = -1;
    WvCurveRec& c = WvSetCurve();
    WvSettingsRec& s = WvSetSettings();
    WvSweepRec& sw = WvSetSweep();
    if (WvSetWin().Mode == 8) {
        // Mode 8 stores the code in the settings, the curve header and the result alike, and skips
        // the verdict, display line and table steps of the other modes.
        s.ScaleCode = c.Hdr.ScaleCode = WvSetResult().Scale = uint8_t(code);
        WvSetFromCv(sw, c, s);
    } else {
        // Taken under the old scale and turned back into a y value once the curve is prepared for
        // the new one, so the display line stays at its level.
        const int32_t d = WvSetYvalLvl(sw.DispLevel);
        s.ScaleCode = c.Hdr.ScaleCode = uint8_t(code);
        c.Verdict = WvVerdict(s, c, sw);
        st.VswrEdited = 0;
        WvRegCvPrepare(c, s);
        WvSetFromCv(sw, c, s);
        sw.DispLevel = WvSetLvlYval(d);
        if (WvSetWin().Mode == 9) ThresholdsFollow();
        WvTscWinBuild(st.Win);
    }
    // WvSetRangeCombo falls back on this value when called with kWsRef.
    st.RangeRef = uint8_t(code);
    Finish();
}

// Builds the unit list from the current unit and the mode. As with the range, selecting the entry
// runs the choice handler, so a unit that is not offered is replaced in the sweep by the first one
// that is.
void WvSetUnitCombo(uint8_t code) {
    if (code == kWsRef) code = gWvSet.UnitRef;
    const WvWindowRec& w = WvSetWin();
    const WvSettingsRec& s = WvSetSettings();
    Codes codes;
    bool enabled = true;
    Row(kWsLbUnit, kWsCbUnit, true, true);
    // Reads codes and code when it is called, so both must have their final values by then.
    auto fill = [&] {
        std::vector<std::string> texts;
        for (uint8_t c : codes) texts.push_back(StgUnitText(c));
        return WvSetFill(kWsCbUnit, texts, StgUnitText(code));
    };
    if (w.Mode != 11) {
        if (code == 28) {
            codes = {28};
            Row(kWsLbUnit, kWsCbUnit, true, false);
            fill();
            return;
        }
        // These three units are offered only among themselves, whatever the mode, so the test
        // comes before the choice by mode.
        if (code == 29 || code == 31 || code == 36) {
            codes = {29, 31, 36};
            fill();
            return;
        }
    }
    const Codes levels(std::begin(kLevelUnits), std::end(kLevelUnits));
    switch (w.Mode) {
    case 2: {
        const uint8_t tg = WvSetTg();
        // In mode 2 the display dictates the unit and the caller's code is dropped: 4 gives 7
        // (seconds), 2 gives 11 (degrees) and the others give 25.
        code = tg == 4 ? 7 : tg == 2 ? 11 : 25;
        codes = {code};
        enabled = false;
        break;
    }
    case 3: codes = {22, 4, 25}; break;
    case 6:
        if (w.Sub == 0 || w.Sub == 1) {
            codes = {25};
            enabled = false;
        } else if (w.Sub == 2) {
            codes = levels;
        }
        break;
    case 11: codes = {29, 31, 36}; break;
    case 12: case -4: case -6: codes = levels; break;
    case -2: {
        codes = {1};
        const uint8_t sync = WvSetResult().TvSyncSepState;
        // Unit 33 is offered only with sync state 1 or 2.
        if (sync == 1 || sync == 2) codes.push_back(33);
        break;
    }
    case 1: case 4: case 5: case 7: case 8: case 9: case 10: case -1: case -5: case -7: case -8: case -9:
        codes = {22, 23, 24, 1};
        // Unit 4 is left out as soon as either transducer setting is on.
        if (s.TransducerOn == 0 && s.TransducerDbOn == 0) codes.push_back(4);
        break;
    default: break;
    }
    Row(kWsLbUnit, kWsCbUnit, true, enabled);
    // When the wanted unit was not in the list, the row is opened even if the mode had locked it.
    // In mode 6 with Sub 0 and unit 1 wanted, the list holds 25 alone, 25 is selected and the list
    // stays usable.
    if (!fill()) Row(kWsLbUnit, kWsCbUnit, true, true);
}

void WvSetUnitChosen() {
    int16_t u = StgUnitFromText(Selected(kWsCbUnit));
    if (u < 0) return;
    WvSetState& st = gWvSet;
    WvCurveRec& c = WvSetCurve();
    WvSettingsRec& s = WvSetSettings();
    WvResultRec& r = WvSetResult();
    WvSweepRec& sw = WvSetSweep();
    const uint8_t tg = WvSetTg();
    // Displays 2 and 4 have a fixed unit, so any choice is turned back into the current one.
    if (s.MeasMode == 2 && (tg == 2 || tg == 4)) u = st.UnitRef;
    if (u == st.UnitRef && !st.Changed) return;
    st.Changed = -1;
    const uint8_t unit = uint8_t(u);
    const int8_t mode = WvSetWin().Mode;
    switch (mode) {
    case 3:
        s.PsUnit = unit;
        r.Unit = unit;
        WvSetFromCv(sw, c, s);
        break;
    case 8:
        // Converts from the Sv values, which this handler does not alter, and not from the last
        // result. Switching units back and forth therefore adds up no rounding errors.
        s.RefLevel = Conv(c.SvRefLevel, c.SvRefUnit, s.Impedance, unit);
        s.RefUnit = unit;
        r.Value = Conv(c.SvResValue, c.SvResUnit, r.Impedance, unit);
        r.Unit = unit;
        WvSetFromCv(sw, c, s);
        break;
    case 12:
        s.RefUnit = unit;
        r.G3PowerUnit = unit;
        WvSetFromCv(sw, c, s);
        break;
    case -2: {
        // Scale and divisions go together: unit 33 takes scale 13 with 10 divisions, otherwise
        // sync state 1 takes 11 with 8, and other states take 12 with 10.
        int16_t divs = 10;
        if (unit == 33) {
            c.Hdr.ScaleCode = 13;
        } else if (r.TvSyncSepState == 1) {
            c.Hdr.ScaleCode = 11;
            divs = 8;
        } else {
            c.Hdr.ScaleCode = 12;
        }
        c.YDivs = divs;
        r.Scale = s.ScaleCode = c.Hdr.ScaleCode;
        c.YUnit = c.Hdr.RefUnit = r.TvLumUnit = unit;
        st.UnitRef = unit;
        WvRegCvPrepare(c, s);
        WvSetFromCv(sw, c, s);
        WvTscWinBuild(st.Win);
        break;
    }
    default: {
        // Read before the reference level changes, for the same reason as in WvSetRangeChosen.
        const int32_t d = WvSetYvalLvl(sw.DispLevel);
        s.RefLevel = Conv(c.SvRefLevel, c.SvRefUnit, s.Impedance, unit);
        s.RefUnit = unit;
        // The curve header has its own reference and impedance, so it is converted separately from
        // the settings above.
        c.Hdr.RefLevel = Conv(c.InstrRef.RefLevel, c.InstrRef.RefUnit, c.Hdr.Impedance, unit);
        c.Hdr.RefUnit = unit;
        if (mode == 11) {
            r.Value = Conv(c.SvResValue, c.SvResUnit, r.Impedance, unit);
            r.Unit = unit;
        }
        WvRegCvPrepare(c, s);
        WvSetFromCv(sw, c, s);
        sw.DispLevel = WvSetLvlYval(d);
        if (mode == 9) ThresholdsFollow();
        WvTscWinBuild(st.Win);
        break;
    }
    }
    st.UnitRef = unit;
    Finish();
}

void WvSetTraceMathModeCombo(int16_t code) {
    if (code == kWsRef) code = gWvSet.TraceMathRef;
    // The entries are not in the order of their codes. That does no harm, because a choice is
    // turned back into its code by its text.
    const std::vector<std::string> texts = {WvTraceMathText(1), WvTraceMathText(3), WvTraceMathText(2)};
    // The text of an unknown code is "Off", which the list holds: only a
    // text outside the list disables it.
    if (!WvSetFill(kWsCbTraceMath, texts, WvTraceMathText(code))) {
        gWvSet.Ctl[kWsCbTraceMath].Enabled = gWvSet.Ctl[kWsLbTraceMath].Enabled = false;
    }
}

void WvSetTraceMathChosen() {
    const int16_t c = WvTraceMathFromText(Selected(kWsCbTraceMath));
    WvSetState& st = gWvSet;
    if (c == st.TraceMathRef && !st.Changed) return;
    st.Changed = -1;
    WvSetSweep().TraceMath = c;
    // Code 1 makes the limit boxes available again. Any other trace math unticks them first,
    // through WvSetCheck so that sweep, verdict and lists follow, and then locks them.
    if (c == 1) {
        WvSetLimitEnable();
    } else {
        WvSetCheck(kWsCbLowLimit, false);
        WvSetCheck(kWsCbUppLimit, false);
        st.Ctl[kWsCbLowLimit].Enabled = st.Ctl[kWsCbUppLimit].Enabled = false;
    }
    WinRedraw(st.Win, true);
    st.TraceMathRef = c;
}

void WvSetMeasTraceModeCombo(uint8_t code) {
    if (code == kWsRef) code = gWvSet.TgDisplayRef;
    const WvSettingsRec& s = WvSetSettings();
    const uint8_t tg = WvSetTg();
    std::vector<uint8_t> codes;
    bool enabled = false;
    // The display can be switched only with a single sweep in the window whose curve carries
    // magnitude and phase.
    const bool live = WvCount(gWvSet.Win) == 1 && WvSetCurve().Hdr.MagPhase != 0;
    switch (tg) {
    case 1: codes = {1}; break;
    case 4: codes = {4}; break;
    case 5: codes = {5}; break;
    case 0: case 2: case 3:
        // The calibration decides the displays: vector reflection (0 or 1) allows 0, 2 and 3,
        // vector transmission allows 0 and 2, and without either just 0 remains.
        if (s.TgVectorReflCal == 0 || s.TgVectorReflCal == 1) {
            codes = {0, 2, 3};
            enabled = live;
        } else if (s.TgVectorTransCal == 0 || s.TgVectorTransCal == 1) {
            codes = {0, 2};
            enabled = live;
        } else {
            codes = {0};
        }
        break;
    default: enabled = true; break;
    }
    std::vector<std::string> texts;
    for (uint8_t c : codes) texts.push_back(StgTgDispText(c));
    Row(kWsLbMeasTraceMode, kWsCbMeasTraceMode, true, enabled);
    if (!WvSetFill(kWsCbMeasTraceMode, texts, StgTgDispText(code)))
        Row(kWsLbMeasTraceMode, kWsCbMeasTraceMode, true, false);
}

// Applies another display of the same measurement. The old display stays in TgDisplayRef until the
// end, because the steps between still need to know where the change came from.
void WvSetMeasModeChosen() {
    const uint8_t c = uint8_t(StgTgDispFromText(Selected(kWsCbMeasTraceMode)));
    WvSetState& st = gWvSet;
    WvCurveRec& cv = WvSetCurve();
    WvSettingsRec& s = WvSetSettings();
    WvSweepRec& sw = WvSetSweep();
    const bool changes = c != st.TgDisplayRef;
    if (changes) {
        // Another display: the limit lines and the display line go.
        WvSetCheck(kWsCbLowLimit, false);
        WvSetCheck(kWsCbUppLimit, false);
        // Has to follow the two unticks: their handler writes 1 for an unticked box, which would
        // overwrite a 0 set earlier.
        sw.LowLLCheck = sw.UppLLCheck = 0;
        // Blanks are the padding of these fixed fields, so NameOf reads the result as an empty
        // name.
        for (char& ch : s.LowerLimitName) ch = ' ';
        for (char& ch : s.UpperLimitName) ch = ' ';
        s.LowerLimitOn = s.UpperLimitOn = 0;
        gWinReg[st.Win].ViewDisplay = 0;
    } else if (!st.Changed) {
        return;
    }
    st.Changed = -1;
    s.TgDisplay = c;
    cv.Verdict = WvVerdict(s, cv, sw);
    if (c != kWvTgSmith) st.VswrEdited = 0;
    WvRegCvPrepare(cv, s);
    WvSetFromCv(sw, cv, s);
    WvTscWinBuild(st.Win);
    // Display 0 takes unit and reference from the Sv values, display 2 takes degrees (11) and the
    // phase reference position. Other displays keep what they have.
    if (c == 0) {
        cv.Hdr.DataUnit = cv.SvRefUnit;
        cv.InstrRef.RefLevel = cv.SvRefLevel;
    } else if (c == 2) {
        cv.Hdr.DataUnit = 11;
        cv.InstrRef.RefLevel = s.PhaseRefPos;
    }
    // Remembers the range on leaving display 0. With scale 1 in use, a change to display 2 stores
    // 1 and shows the phase range, and the way back asks WvSetRangeCombo for 1 again.
    if (st.TgDisplayRef == 0) gStgRangeMemo = s.ScaleCode;
    WvSetRangeCombo(c == 0 ? uint8_t(gStgRangeMemo) : st.RangeRef);
    WvSetUnitCombo(st.UnitRef);
    Finish();
    st.TgDisplayRef = c;
    if (changes) sw.DispLevel = cv.YRef;
}

void WvSetRefresh() {
    // Filling a list runs choice handlers, and these can lead back here. The depth counter ends
    // such a nested call at once.
    if (!gWvSet.Open || gWvSet.RefreshDepth > 0) return;
    ++gWvSet.RefreshDepth;
    // Both selections are read before either list is rebuilt, so the first rebuild cannot change
    // what the second one is asked to keep.
    const int16_t range = ScaleOf(Selected(kWsCbRange));
    const int16_t unit = StgUnitFromText(Selected(kWsCbUnit));
    if (range >= 0) WvSetRangeCombo(uint8_t(range));
    if (unit >= 0) WvSetUnitCombo(uint8_t(unit));
    --gWvSet.RefreshDepth;
}
