/*
 * Keeps the marker dialog's choices in gSm and carries them over to the window record. SmOpen must
 * come first: it resets gSm, fixes the window and lets SmInit take the copy that SmCancel later
 * puts back. A marker choice applies pending range texts, changes the on flags, rebuilds the view
 * in SmRefresh and writes marker types in SmApply. SmRefresh also adjusts the flags' dependents,
 * such as the search limit and the marker to be placed, before it calls Paint.
 */
#include "panels/selmark.h"

#include <regex>

#include "frame/edval.h"
#include "frame/parse.h"
#include "frame/settings.h"
#include "panels/selmarkwin.h"
#include "windows/markers/wvmrkr.h"
#include "windows/registry.h"
#include "windows/scale/scltexts.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

SelMarkState gSm;

WvWindowRec* SmWin() { return WvWinRecOf(gSm.Win); }

bool SmNumeric(const std::string& text, double& value) {
    std::string t = StrTrimBlanks(text);
    const std::string dec = IniDecimalSep();
    // With a comma as separator, "1,5" becomes "1.5" before the match; a text already using "."
    // passes as well.
    if (!dec.empty() && dec != ".") t = StrReplace(t, dec, ".");
    static const std::regex number(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
    // The whole text has to match, so "12." and ".5" pass but "1 2" fails, and value then stays
    // untouched.
    if (!std::regex_match(t, number)) return false;
    value = EdVal(t);
    return true;
}

namespace {

// The working state of one marker type by the layout's mapping.
void MapType(int32_t type, bool& on, bool& delta) {
    // The same two flags serve both layouts: types 4 and 3 with distance, types 1 or 5 and 2
    // without. Any other type leaves both flags off.
    if (gSm.DistanceLayout) {
        on = type == 4;
        delta = type == 3;
    } else {
        on = type == 1 || type == 5;
        delta = type == 2;
    }
}

void MapAll(bool fromSweep) {
    const WvWindowRec* w = SmWin();
    if (!w) return;
    for (int16_t j = 1; j <= 6; ++j)
        MapType(fromSweep ? w->MrkInstr[j].Type : w->Markers[j].Type, gSm.MarkerOn[j], gSm.DeltaOn[j]);
}

bool AnyOf(const bool (&flags)[7]) {
    for (int16_t j = 1; j <= 6; ++j)
        if (flags[j]) return true;
    return false;
}

// The texts typed into the range boxes and not yet applied.
void PendingRange() {
    // No redraw is requested here because the caller draws later.
    if (gSm.StartEdited || gSm.StopEdited) SmApplyRange(false);
}

// Every marker choice: pending texts, the change, refresh and write-back.
template <class Change>
void Choose(Change change) {
    // This has to come before SmRefresh, which rewrites the range texts from the window and clears
    // the edited flags, losing what was typed.
    PendingRange();
    change();
    SmRefresh();
    SmApply(false);
}

void RefreshMarkers(WvWindowRec& w, SelMarkView& v, int16_t& candidate) {
    const bool centre = SmMarkerFunc(true) == 2;
    for (int16_t j = 1; j <= 6; ++j) {
        v.DeltaTick[j] = gSm.DeltaOn[j];
        if (gSm.DistanceLayout) {
            if (gSm.MarkerOn[j]) v.Offset = j;
            v.SetEnabled[j] = gSm.DeltaOn[j] && !v.Smith;
            // The candidate is the lowest marker that could be placed; RefreshSetMarker falls back
            // to it.
            if (!candidate && gSm.DeltaOn[j]) candidate = j;
        } else {
            v.MarkerTick[j] = gSm.MarkerOn[j];
            v.SetEnabled[j] = gSm.MarkerOn[j] && !v.Smith && !(j == 1 && centre);
            if (!candidate && v.SetEnabled[j]) candidate = j;
        }
    }
    if (gSm.DistanceLayout) {
        if (!AnyOf(gSm.MarkerOn)) v.Offset = 0;
        // The limit is switched off in the window record itself, not just in the view, once no
        // marker is left to search with.
        if (!AnyOf(gSm.DeltaOn)) w.SearchLimOn = 0;
    } else if (!AnyOf(gSm.MarkerOn)) {
        w.SearchLimOn = 0;
    }
}

void RefreshSetMarker(SelMarkView& v, int16_t candidate) {
    if (gSm.SetMarker >= 1) {
        // The choice survives while its marker stays enabled. If marker 3 was chosen and is
        // switched off with 2 and 5 still enabled, the choice moves to 2.
        if (!v.SetEnabled[gSm.SetMarker]) gSm.SetMarker = !candidate || v.Smith ? 0 : candidate;
    } else if (candidate && !v.Smith) {
        gSm.SetMarker = candidate;
    }
    v.SetChosen = gSm.SetMarker;
    v.FrSetEnabled = !v.Smith;
    v.PlaceEnabled = gSm.SetMarker >= 1 && !v.Smith;
    v.AllPeakEnabled = candidate && !v.Smith;
}

void RefreshRange(const WvWindowRec& w, SelMarkView& v) {
    v.FrLimitEnabled = !v.Smith;
    v.LimitTicked = w.SearchLimOn != 0;
    v.LimitBoxEnabled = gSm.SetMarker >= 1 && !v.Smith;
    v.RangeEnabled = v.LimitBoxEnabled && v.LimitTicked;
    // Raised here but lowered in SmRefresh, so the two must stay paired.
    ++gSm.UnitFillDepth;
    const std::string unit = SmXUnit();
    gSm.StartText = SclValUnitText(w.SearchStart, unit, gSm.StartUnit);
    gSm.StopText = SclValUnitText(w.SearchStop, unit, gSm.StopUnit);
    gSm.StartEdited = gSm.StopEdited = false;
}

}  // namespace

void SmOpen() {
    gSm = SelMarkState{};
    gSm.Win = WinGetActive();
    WvWindowRec* w = SmWin();
    if (!w) return;
    gSm.DistanceLayout = WvIsMode6Plain(*w) ? 1 : 0;
    // Done before SmInit copies the range, so that a cancel returns to an initialised range and
    // not to the unset value.
    if (w->SearchStart == kWvXUnset || w->SearchStop == kWvXUnset) SmInitRange();
    gSm.Marker1C = !gSm.DistanceLayout && w->Markers[1].Type == 5;
    SmInit();
}

void SmInit() {
    WvWindowRec* w = SmWin();
    if (!w) return;
    for (int16_t j = 1; j <= 6; ++j) {
        gSm.OpenType[j] = w->Markers[j].Type;
        gSm.OpenX[j] = w->Markers[j].Xval;
    }
    gSm.OpenLimOn = w->SearchLimOn;
    gSm.OpenStart = w->SearchStart;
    gSm.OpenStop = w->SearchStop;
    gSm.OpenFormat = w->MrkFormat;
    gSm.OpenZ0 = w->Z0;
    gSm.OpenNdbOn = w->NdbOn;
    gSm.OpenNdb = w->NdbLevel;
    gSm.Modified = gSm.StartEdited = gSm.StopEdited = false;
    gSm.RefreshDepth = gSm.UnitFillDepth = 0;
    gSm.SetMarker = 0;
    MapAll(false);
    // The first marker in use becomes the one to place: a delta flag counts in the distance
    // layout, a marker flag otherwise.
    for (int16_t j = 1; j <= 6 && !gSm.SetMarker; ++j)
        if (gSm.DistanceLayout ? gSm.DeltaOn[j] : gSm.MarkerOn[j]) gSm.SetMarker = j;
    SmFillUnitLists();
    FmSetMarkerFormatCombo(255);
    SmRefresh();
}

void SmRefresh() {
    WvWindowRec* w = SmWin();
    if (!w) return;
    // While this is above zero, SmApply and SmHelp skip their own redraw.
    ++gSm.RefreshDepth;
    SelMarkView v;
    v.Smith = WvWinIdxGetTgSub(w->PoolIdx) == kWvTgSmith;
    v.FormatShown = v.Smith;
    v.FormatEnabled = !gSm.FormatLocked;
    int16_t candidate = 0;
    RefreshMarkers(*w, v, candidate);
    RefreshSetMarker(v, candidate);
    RefreshRange(*w, v);
    // FmSetImpedance takes a non-const reference, so it is given a copy and not the window's
    // field.
    double z0 = w->Z0;
    FmSetImpedance(z0);
    SmNdbView(v);
    --gSm.UnitFillDepth;
    --gSm.RefreshDepth;
    // The view is stored whole before Paint runs, so a form does not see a half-built one.
    gSm.View = v;
    if (gSm.Paint) gSm.Paint();
}

void SmApply(bool restorePositions) {
    WvWindowRec* w = SmWin();
    if (!w) return;
    gSm.Modified = true;
    const bool centre = SmMarkerFunc(true) == 2;
    for (int16_t j = 1; j <= 6; ++j) {
        int32_t type = 0;
        // MarkerOn wins over DeltaOn when both are set. Without distance layout, marker 1 becomes
        // type 5 when SmMarkerFunc gives 2, otherwise type 1.
        if (gSm.DistanceLayout)
            type = gSm.MarkerOn[j] ? 4 : gSm.DeltaOn[j] ? 3 : 0;
        else
            type = gSm.MarkerOn[j] ? (j == 1 && centre ? 5 : 1) : gSm.DeltaOn[j] ? 2 : 0;
        w->Markers[j].Type = type;
        if (restorePositions) w->Markers[j].Xval = w->MrkInstr[j].Xval;
    }
    // Runs after the types and positions are written and before the redraw that shows them.
    WvMrkrNdbDown(gSm.Win, w->Markers[1].Xval);
    if (!gSm.RefreshDepth) WinRedraw(gSm.Win, true);
}

void SmClose() {
    if (gSm.StartEdited || gSm.StopEdited) {
        SmApplyRange(true);
        // Clearing the flags makes a second close do nothing.
        gSm.StartEdited = gSm.StopEdited = false;
    }
}

void SmCancel() {
    WvWindowRec* w = SmWin();
    if (!w || !gSm.Modified) return;
    for (int16_t j = 1; j <= 6; ++j) {
        w->Markers[j].Type = gSm.OpenType[j];
        w->Markers[j].Xval = gSm.OpenX[j];
    }
    w->SearchLimOn = gSm.OpenLimOn;
    w->SearchStart = gSm.OpenStart;
    w->SearchStop = gSm.OpenStop;
    w->MrkFormat = gSm.OpenFormat;
    w->Z0 = gSm.OpenZ0;
    w->NdbOn = gSm.OpenNdbOn;
    w->NdbLevel = gSm.OpenNdb;
    gSm.Modified = false;
    WinRedraw(gSm.Win, true);
}

void SmRestore() {
    WvWindowRec* w = SmWin();
    if (!w) return;
    // The flags are loaded from the sweep first because SmRefresh and SmApply work from them;
    // SmApply(true) at the end writes types and positions.
    MapAll(true);
    FmSetMarkerFormatCombo(w->MrkFormat2);
    double z0 = w->Z0b;
    FmSetImpedance(z0);
    if (SmActiveIdx() >= 0) SmInitRange();
    w->NdbLevel = w->NdbLevel2;
    w->NdbOn = w->NdbOn2;
    WvTscWinBuild(gSm.Win);
    SmRefresh();
    SmApply(true);
}

void SmHelp() {
    // Pending range texts are taken, shown and drawn before help appears.
    if (gSm.StartEdited || gSm.StopEdited) {
        SmApplyRange(false);
        SmRefresh();
        if (!gSm.RefreshDepth) WinRedraw(gSm.Win, true);
    }
}

void SmMarkerClick(int16_t j, bool ticked) {
    if (j < 1 || j > 6) return;
    if (gSm.DistanceLayout) {
        // The flags stay as they are, but pending texts are still applied and the view is painted
        // again.
        Choose([] {});
        return;
    }
    Choose([&] {
        gSm.MarkerOn[j] = ticked;
        if (ticked) gSm.DeltaOn[j] = false;
        // Deltas are measured from marker 1, so switching it off clears them all.
        if (!ticked && j == 1)
            for (bool& d : gSm.DeltaOn) d = false;
    });
}

void SmDeltaClick(int16_t j, bool ticked) {
    if (j < 1 || j > 6) return;
    Choose([&] {
        gSm.DeltaOn[j] = ticked;
        if (!ticked) return;
        gSm.MarkerOn[j] = false;
        // A delta needs marker 1 as its reference, so that is switched on with it.
        if (!gSm.DistanceLayout) gSm.MarkerOn[1] = true;
    });
}

void SmOffsetChosen(int16_t k) {
    if (k < 0 || k > 6 || !gSm.DistanceLayout) return;
    Choose([&] {
        // At most one offset marker exists; k = 0 stops here and leaves none.
        for (bool& m : gSm.MarkerOn) m = false;
        if (k >= 1) {
            gSm.MarkerOn[k] = true;
            gSm.DeltaOn[k] = false;
        }
    });
}

void SmAllMarkOff() {
    Choose([] {
        if (gSm.DistanceLayout) return;
        for (int16_t j = 0; j <= 6; ++j) gSm.MarkerOn[j] = gSm.DeltaOn[j] = false;
    });
}

void SmAllDeltaOff() {
    Choose([] {
        for (bool& d : gSm.DeltaOn) d = false;
    });
}

void SmSetMrkrChosen(int16_t j) {
    SmHelp();  // the same taking of pending texts
    // The view is updated by hand because no refresh follows.
    if (j >= 1 && j <= 6) gSm.SetMarker = gSm.View.SetChosen = j;
}
