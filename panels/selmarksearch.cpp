// The marker dialog's placements by search and its search range.
#include <algorithm>

#include "decode/stgrec.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/gnl.h"
#include "orvwav.h"
#include "panels/selmark.h"
#include "panels/selmarkwin.h"
#include "windows/registry.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int32_t kIdHz = 16722, kIdSecs = 16764, kIdMetres = 16748, kIdFeet = 16770;

// x of the first and the last trace point of the active sweep.
bool TraceEnds(double& x0, double& xN) {
    const int16_t idx = SmActiveIdx();
    if (idx < 0) return false;
    const WvCurveRec& c = gWvCurveRecs[idx];
    x0 = c.X0;
    // With 501 points from 100 in steps of 2 the last x is 1100; a trace without points ends where
    // it starts.
    xN = c.X0 + std::max(c.Points - 1, 0) * c.XStep;
    return true;
}

// Typed limits wait in gSm; a search has to take them first or it would run on the old range.
void PendingRange() {
    if (gSm.StartEdited || gSm.StopEdited) {
        SmApplyRange(false);
        SmRefresh();
    }
}

enum class Search { Peak, NextPeak, Minimum };

// A search on the active sweep within the window's range. While the limit
// is off the searches get the whole trace: the stored range is then not
// drawn, so confining a search to it would hide where it looked.
double Find(Search kind, double present) {
    // The caller must have checked that there is a window and an active sweep; neither is tested
    // here.
    const WvWindowRec& w = *SmWin();
    const int16_t idx = SmActiveIdx();
    WvCurveImg c;
    WvRegCvToImg(gWvCurveRecs[idx], c);
    WvSettingsImg s;
    StgRecToImg(gWvSettingsRecs[idx], s);
    const uint8_t det = gWvSettingsRecs[idx].Detector;
    const uint8_t math = uint8_t(gWvSweepRecs[w.ActWv].TraceMath);
    double start = w.SearchStart, stop = w.SearchStop;
    if (!w.SearchLimOn) TraceEnds(start, stop);
    switch (kind) {
    case Search::Peak: return WvMrkrPeak(&c, &s, det, math, w.SearchLimOn, start, stop);
    case Search::NextPeak: return WvMrkrNextPeak(&c, &s, det, math, present, w.SearchLimOn, start, stop);
    case Search::Minimum: break;
    }
    // The minimum search gets no limit flag, so with the limit off only the trace ends put in
    // above make it cover the whole trace.
    return WvMrkrMinimum(&c, &s, det, math, start, stop);
}

bool Chosen(int16_t j) { return gSm.DistanceLayout ? gSm.DeltaOn[j] : gSm.MarkerOn[j]; }

}  // namespace

int16_t SmActiveIdx() { return SmWin() ? WvGetCvIdx(SmWin()->ActWv) : int16_t(-1); }

uint8_t SmMarkerFunc(bool firstSweep) {
    const WvWindowRec* w = SmWin();
    if (!w) return 0;
    const int16_t idx = WvGetCvIdx(firstSweep ? WvWinGetFirstWv(gSm.Win) : w->ActWv);
    return idx >= 0 ? gWvSettingsRecs[idx].Markers[0].Bytes[2] : 0;
}

std::string SmXUnit() {
    const WvWindowRec* w = SmWin();
    return w && w->ActWv > 0 ? gWvSweepRecs[w->ActWv].XUnit : std::string();
}

void SmFillUnitLists() {
    const std::string u = SmXUnit();
    std::vector<std::string>& list = gSm.RangeUnits;
    list.clear();
    if (u.empty()) return;
    // The unit is recognised by comparing texts. Entries run from the smallest to the largest
    // factor of SmParseValue, and an unrecognised unit leaves the list empty.
    if (u == LangStr(kIdHz)) {
        list = {u, LangStr(16708) + u, LangStr(16709) + u, LangStr(16710) + u};
    } else if (u == LangStr(kIdSecs)) {
        list = {LangStr(16706) + u, LangStr(16707) + u, u};
    } else if (u == LangStr(kIdMetres) || u == LangStr(kIdFeet)) {
        list = {u};
    }
}

void SmInitRange() {
    WvWindowRec* w = SmWin();
    const int16_t idx = SmActiveIdx();
    if (!w || idx < 0) return;
    const WvSettingsRec& s = gWvSettingsRecs[idx];
    if (s.SearchRangeOn) {
        w->SearchLimOn = kWvTrue;
        w->SearchStart = s.SearchStart;
        w->SearchStop = s.SearchStop;
    } else {
        // With the settings' search range off, the grid gives the limits: 10 divisions of 5 from
        // 100 give 100 to 150.
        const WvCurveRec& c = gWvCurveRecs[idx];
        w->SearchLimOn = 0;
        w->SearchStart = c.XStart;
        w->SearchStop = c.XStart + c.XDivs * c.XDiv;
    }
}

// The two arrays run in parallel: 2.5 with prefix 16709 gives 2.5e6. A unit that matches no
// prefixed text, such as the plain one, counts with factor 1.
double SmParseValue(const std::string& text, const std::string& xUnit, const std::string& unit) {
    static const double factors[] = {1e-6, 1e-3, 1e3, 1e6, 1e9};
    static const int32_t prefixes[] = {16706, 16707, 16708, 16709, 16710};
    double factor = 1;
    for (int i = 0; i < 5; ++i)
        if (unit == LangStr(prefixes[i]) + xUnit) {
            factor = factors[i];
            break;
        }
    return EdVal(text) * factor;
}

// Both limits are first brought inside the trace. If they cross, an edited stop pulls the start
// down, otherwise the stop is raised to the start: 20 and 10 become 10 and 10 with StopEdited,
// else 20 and 20. Without an active sweep the stored range stays.
void SmApplyRange(bool redraw) {
    WvWindowRec* w = SmWin();
    if (!w) return;
    double x0 = 0, xN = 0;
    if (TraceEnds(x0, xN)) {
        const std::string u = SmXUnit();
        double start = GnlClampDbl(SmParseValue(gSm.StartText, u, gSm.StartUnit), x0, xN);
        double stop = GnlClampDbl(SmParseValue(gSm.StopText, u, gSm.StopUnit), x0, xN);
        if (gSm.StopEdited) {
            if (start > stop) start = stop;
        } else if (stop < start) {
            stop = start;
        }
        if (start != w->SearchStart) {
            w->SearchStart = start;
            gSm.Modified = true;
        }
        if (stop != w->SearchStop) {
            w->SearchStop = stop;
            gSm.Modified = true;
        }
    }
    if (redraw && !gSm.RefreshDepth) WinRedraw(gSm.Win, true);
}

void SmStartTyped(const std::string& text) {
    // Only noted here; SmApplyRange parses the text later, so typing alone does not move the
    // range.
    gSm.StartText = text;
    gSm.StartEdited = true;
}

void SmStopTyped(const std::string& text) {
    gSm.StopText = text;
    gSm.StopEdited = true;
}

void SmUnitChosen(bool stop, const std::string& unit) {
    // A choice that arrives while UnitFillDepth is nonzero is dropped, so it neither changes the
    // range nor sets Modified.
    if (gSm.UnitFillDepth) return;
    (stop ? gSm.StopUnit : gSm.StartUnit) = unit;
    gSm.Modified = true;
    // The first pass stores the range without drawing; the second, after the refresh, may redraw
    // the window.
    SmApplyRange(false);
    SmRefresh();
    SmApplyRange(true);
}

void SmSpin(bool stop, int16_t direction) {
    WvWindowRec* w = SmWin();
    if (!w) return;
    gSm.Modified = true;
    // Takes the limit texts first so that the step starts from them.
    SmApplyRange(false);
    const int16_t step = direction > 0 ? 1 : -1;
    if (!stop) {
        w->SearchStart = WvStepXval(gSm.Win, w->SearchStart, step);
        // Only a step towards the other limit can cross it, and then that limit moves along: with
        // both at 10, a start stepped to 11 takes the stop to 11.
        if (step > 0 && !(w->SearchStop >= w->SearchStart)) w->SearchStop = w->SearchStart;
    } else {
        w->SearchStop = WvStepXval(gSm.Win, w->SearchStop, step);
        if (step < 0 && w->SearchStart > w->SearchStop) w->SearchStart = w->SearchStop;
    }
    SmRefresh();
    SmApplyRange(true);
}

void SmLimitClick(bool ticked) {
    WvWindowRec* w = SmWin();
    if (!w) return;
    w->SearchLimOn = ticked ? kWvTrue : 0;
    if (gSm.StartEdited || gSm.StopEdited) SmApplyRange(false);
    SmRefresh();
    SmApply(false);
}

// A which of 1 goes to the peak, 2 to the next peak as seen from the marker's present x, and other
// values to the minimum. Only markers 1 to 6 can be placed.
void SmPlace(int16_t which) {
    PendingRange();
    WvWindowRec* w = SmWin();
    const int16_t m = gSm.SetMarker;
    if (!w || SmActiveIdx() < 0 || m < 1 || m > 6) return;
    const Search kind = which == 1 ? Search::Peak : which == 2 ? Search::NextPeak : Search::Minimum;
    w->Markers[m].Xval = Find(kind, w->Markers[m].Xval);
    SmApply(false);
}

// Spreads the selected markers over the peaks in index order: with 2, 4 and 5 selected, 2 gets the
// peak, 4 the next peak from there and 5 the next one from marker 4's x.
void SmAllPeak() {
    PendingRange();
    WvWindowRec* w = SmWin();
    if (!w || SmActiveIdx() < 0) return;
    int16_t j = SmFirstSel();
    if (j < 0) return;
    // Marker 1 is passed over when the first sweep's function is 2; if no other marker is
    // selected, nothing is placed.
    if (j == 1 && SmMarkerFunc(true) == 2) j = SmNextSel(1);
    if (j < 0) return;
    double x = Find(Search::Peak, 0);
    w->Markers[j].Xval = x;
    for (j = SmNextSel(j); j > 0; j = SmNextSel(j)) {
        x = Find(Search::NextPeak, x);
        w->Markers[j].Xval = x;
    }
    SmApply(false);
}

// Marker 0 is never returned, and a negative start counts as 0. SmNextSel(3) tests 4, 5 and 6,
// then answers -1.
int16_t SmNextSel(int16_t after) {
    for (int16_t j = int16_t(std::max<int16_t>(after, 0) + 1); j <= 6; ++j)
        if (Chosen(j)) return j;
    return -1;
}

int16_t SmFirstSel() { return SmNextSel(0); }
