/*
 * Changes the visible part of a trace window, in one of two ways. On an ordinary grid SclZoomIn
 * and SclZoomOut only work out one target per sweep, in chain order, and SclZoomRect applies them
 * through the setters, stores the old values if asked and redraws once. A Smith chart has no
 * history: its factor and centre sit in the window record and are changed there directly. The
 * enabling tests read the same history depth, factor and limits that the zoom steps use.
 */
#include "windows/scale/sclzoom.h"

#include <cmath>

#include "frame/frmhooks.h"
#include "frame/gnl.h"
#include "windows/registry.h"
#include "windows/render/wvsweep.h"
#include "windows/scale/sclcurve.h"
#include "windows/scale/sclladder.h"
#include "windows/scale/sclset.h"
#include "windows/scale/sclwalk.h"
#include "windows/scale/sclxaxis.h"
#include "windows/trace/wvmodes.h"

namespace {

constexpr int16_t kSmithZoomMax = 8;

// A trace window in use, else nullptr: nothing zooms anything else.
WvWindowRec* TraceWin(int16_t win) {
    return WinInUse(win) && WinGetKind(win) == kWinTrace ? WvWinRecOf(win) : nullptr;
}

bool IsSmith(int16_t win) { return WvWinGetTgSub(win) == kWvTgSmith; }

// Half the factor, halves rounded to the even neighbour (3 and 5 give 2).
int HalfFactor(int f) {
    const int h = f / 2;
    return f % 2 == 0 ? h : (h % 2 == 0 ? h : h + 1);
}

// Clamps while the factor is still an int: 8 * 2 = 16 becomes 8, and half of 1, which is 0,
// becomes 1.
uint8_t ClampFactor(int f) { return uint8_t(f < 1 ? 1 : f > kSmithZoomMax ? kSmithZoomMax : f); }

SclZoomEntry Current(const WvSweepRec& s) { return {s.XStart, s.XDiv, s.YRef, s.YDiv, s.Fitted}; }

}  // namespace

void SclZoomIn(int16_t win, bool in) {
    WvWindowRec* w = TraceWin(win);
    if (!w) return;
    const int16_t act = w->ActWv;
    const WvCurveRec* c = SclCurveOf(act);
    if (!c) return;
    if (IsSmith(win)) {
        uint8_t factor = ClampFactor(in ? w->SmithZoom * 2 : HalfFactor(w->SmithZoom));
        // Copies, because SclSetSmithZoom takes the centre by reference and writes the clamped
        // values back.
        double y = w->SmithPanY, x = w->SmithPanX;
        SclSetSmithZoom(win, true, factor, y, x);
        return;
    }
    const WvSweepRec& s = gWvSweepRecs[act];
    int16_t e = SclGetXExp(win, true), dbl = 0;
    const double d = in ? SclPrevStep(s.XDiv, c->XDiv, c->XLadder, e, dbl)
                        : SclNextStep(s.XDiv, c->XDiv, c->XLadder, e, dbl);
    // The centre of the x axis stays where it is.
    const double x = (s.XDiv - d) * WvGetDivs(win, true) / 2 + s.XStart;
    // All sweeps get the same x values but keep their own y values. With XStart 0 and 10
    // divisions, a step from 2 to 1 gives x = 5: the view 0..20 becomes 5..15, both centred on 10.
    std::vector<SclZoomEntry> targets;
    SclForChain(*w, [&](int16_t i) {
        targets.push_back({x, d, gWvSweepRecs[i].YRef, gWvSweepRecs[i].YDiv, 0});
    });
    // Only a step in is stored in the history; a step out is applied without a trace.
    SclZoomRect(win, targets, in);
}

void SclZoomRect(int16_t win, std::vector<SclZoomEntry>& targets, bool push) {
    WvWindowRec* w = TraceWin(win);
    if (!w || IsSmith(win)) return;
    std::vector<SclZoomEntry> before;
    // Taken before the first setter runs: setting x for one sweep can change the others too, and
    // their old values would then be lost.
    if (push) SclForChain(*w, [&](int16_t s) { before.push_back(Current(gWvSweepRecs[s])); });
    const double lo = SclGetXDivMin(win), hi = SclGetXDivMax(win);
    bool changed = false;
    size_t i = 0;
    SclForChain(*w, [&](int16_t s) {
        // A list shorter than the chain is filled up with empty entries instead of being read past
        // its end.
        const SclZoomEntry t = i < targets.size() ? targets[i] : SclZoomEntry{};
        ++i;
        if (t.XDiv == 0) return;
        bool noRedraw = false;
        // The division goes before the start, because SclClampXStart derives the greatest start
        // from the XDiv then in the records. The setters are told not to redraw; the window is
        // drawn once at the end.
        if (SclSetXDiv(GnlClampDbl(SclRoundXDiv(t.XDiv, win), lo, hi), s, false) == 0) changed = true;
        // Once one value has changed, the later starts are always applied.
        if (changed) {
            double x = SclClampXStart(SclRoundXStart(t.XStart, win), win);
            if (SclSetXStart(x, s, noRedraw) == 0) changed = true;
        }
        if (const WvCurveRec* c = SclCurveOf(s)) {
            // The y limits come from the curve, so a sweep without data keeps its y values. The
            // limits of the centre are read only once the new YDiv is in place.
            const double yd = GnlClampDbl(SclRoundRange(t.YDiv, *c), SclGetYDivMin(*c), SclGetYDivMax(*c));
            if (SclSetYDiv(yd, s, false) == 0) changed = true;
            if (changed) {
                const double yr = GnlClampDbl(SclRoundLvl(t.YRef, *c), SclGetCentreMin(s), SclGetCentreMax(s));
                if (SclSetRef(yr, s, false, false) == 0) changed = true;
            }
        }
        // Comes last, so that a fit recorded in the entry overrides the x values set above.
        if (t.Fitted && SclFitX(win, false) == 0) changed = true;
    });
    if (!push && !changed) {
        // Nothing to undo: the x axis goes back to the full span. A fit that
        // changed something has redrawn the window itself.
        if (SclFitX(win, true) == 0) return;
    } else if (!changed) {
        return;
    }
    if (push) {
        size_t k = 0;
        // Sweeps whose target left them alone get an entry too, so one step back later covers the
        // whole chain.
        SclForChain(*w, [&](int16_t s) {
            WvSweepRec& sw = gWvSweepRecs[s];
            // A step beyond the tenth is taken but not stored.
            if (sw.ZoomDepth < kSclZoomSteps && k < before.size()) {
                sw.ZoomHist[sw.ZoomDepth] = before[k];
                ++sw.ZoomDepth;
            }
            ++k;
        });
    }
    WinRedraw(win, true);
    FrmRefresh();
}

void SclZoomOut(int16_t win, bool all) {
    WvWindowRec* w = TraceWin(win);
    if (!w) return;
    if (IsSmith(win)) {
        // The centre is left as it is, so the next step in starts from the same place.
        w->SmithZoom = all ? 1 : ClampFactor(HalfFactor(w->SmithZoom));
        w->SmithZoomed = w->SmithZoom == 1 ? 1 : 2;
        WinRedraw(win, false);
        FrmRefresh();
        return;
    }
    std::vector<SclZoomEntry> targets;
    bool any = false;
    SclForChain(*w, [&](int16_t s) {
        const WvSweepRec& sw = gWvSweepRecs[s];
        const int16_t depth = std::min<int16_t>(sw.ZoomDepth, kSclZoomSteps);
        if (depth > 0) {
            // With three steps stored, one step back takes ZoomHist[2] and leaves a depth of 2;
            // all takes ZoomHist[0] and leaves 0.
            targets.push_back(all ? sw.ZoomHist[0] : sw.ZoomHist[depth - 1]);
            any = true;
        } else {
            targets.push_back(SclZoomEntry{});
        }
    });
    if (any) {
        // The targets are copies, so the depth can drop before they are applied; with push false
        // SclZoomRect does not touch the history.
        SclForChain(*w, [&](int16_t s) {
            WvSweepRec& sw = gWvSweepRecs[s];
            if (sw.ZoomDepth > 0) sw.ZoomDepth = all ? 0 : int16_t(std::min<int16_t>(sw.ZoomDepth, kSclZoomSteps) - 1);
        });
        SclZoomRect(win, targets, false);
    } else if (!all) {
        // No history: one ladder step out around the centre, not stored.
        SclZoomIn(win, false);
    }
    FrmRefresh();
}

void SclSetSmithZoom(int16_t win, bool, uint8_t& factor, double& centreY, double& centreX) {
    WvWindowRec* w = TraceWin(win);
    if (!w || !IsSmith(win)) return;
    centreX = GnlClampDbl(centreX, 0, 1);
    centreY = GnlClampDbl(centreY, 0, 1);
    factor = ClampFactor(factor);
    w->SmithPanX = centreX;
    w->SmithPanY = centreY;
    w->SmithZoom = factor;
    w->SmithZoomed = factor == 1 ? 1 : 2;
    WinRedraw(win, true);
    FrmRefresh();
}

bool SclCanZoomIn(int16_t win) {
    const WvWindowRec* w = TraceWin(win);
    if (!w) return false;
    if (IsSmith(win)) return w->SmithZoom < kSmithZoomMax;
    return WvInUse(w->ActWv) && SclGetXDivMin(win) < gWvSweepRecs[w->ActWv].XDiv;
}

bool SclCanZoomOut(int16_t win) {
    const WvWindowRec* w = TraceWin(win);
    if (!w) return false;
    if (IsSmith(win)) return w->SmithZoom > 1;
    // Hidden points are enough without any history, since SclZoomOut then takes a ladder step
    // outwards.
    return SclIsZoomed(win) || !SclIsFullX(win);
}

bool SclIsZoomed(int16_t win) {
    const WvWindowRec* w = TraceWin(win);
    if (!w) return false;
    if (IsSmith(win)) return w->SmithZoom > 1;
    bool zoomed = false;
    // Looks at stored steps, not at the visible range: a scale narrowed by a setter alone does not
    // count as zoomed.
    SclForChain(*w, [&](int16_t s) { zoomed = zoomed || gWvSweepRecs[s].ZoomDepth > 0; });
    return zoomed;
}
