/*
 * Carries out the sweep commands and the changes of scale that go with them. The WvCmd functions
 * put StatCmdBegin and StatCmdEnd around the work, and these pairs nest when WvCmdCopyWv calls
 * WvCmdCopyTo; WvCopyTo does the copying itself and reports the outcome. A copy takes a slot from
 * WvAlloc, duplicates the records and then brings the x scale into line with the target's active
 * sweep. Rescaling, stepping and dragging read the same global window, sweep and curve records and
 * pass new scale values through the Scl functions.
 */
#include "windows/trace/wvcmds.h"

#include "frame/bracket.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "orvwav.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/markers/wvmarkers.h"
#include "windows/registry.h"
#include "windows/render/fmwvcolor.h"
#include "windows/render/wvsweep.h"
#include "windows/scale/scl.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winsel.h"
#include "windows/winviewcmds.h"

namespace {

constexpr int16_t kDegree = 11;

// Every sweep of the chain of window record w.
template <class F>
void ForChain(const WvWindowRec& w, F f) {
    // The count ends the walk after four sweeps even if the links form a loop. NextWv is read
    // after f returns, so f must not change the links.
    int guard = 0;
    for (int16_t s = w.FirstWv; s > 0 && guard++ < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv) f(gWvSweepRecs[s]);
}

}  // namespace

void WvCmdDelWv(bool ask) {
    const int16_t wv = WvWinGetActWv(WinGetActive());
    if (wv == 0) return;
    StatCmdBegin();
    if (!ask || MsgAskYesNo(13810) == kMsgYes) WvDelete(wv, true);
    StatCmdEnd();
}

void WvCmdCopyWv() {
    StatCmdBegin();
    const int16_t a = WinGetActive();
    WvCopyTargetList(a);
    // Element 0 of the list is the number of windows and the entries start at 1. A dialog result
    // other than 0 empties the list, and the copy runs only if exactly one window is left in it.
    if (gWinSelList[0] > 0) {
        gWinSelKind = 3;
        gWinSelPreselect = gWinSelList[1];
        if (FmWinSelShow() != 0) gWinSelList[0] = 0;
    }
    if (gWinSelList[0] == 1) WvCmdCopyTo(WvWinGetActWv(a), gWinSelList[1]);
    StatCmdEnd();
}

void WvCmdCopyTo(int16_t wv, int16_t win) {
    StatCmdBegin();
    WvCopyTo(wv, win);
    StatCmdEnd();
}

int16_t WvCopyTo(int16_t wv, int16_t win) {
    WvWindowRec* target = WvWinRecOf(win);
    WvSweepRec* src = WvSweepOf(wv);
    if (!target || !src || !WvInUse(wv)) return 2;
    // A target without a mode takes the source's before it gets its first sweep; one that has a
    // mode keeps it.
    if (target->Mode == 0) {
        const WvWindowRec& from = gWvWinRecs[src->PoolIdx];
        WvWinSetMode(*target, from.Mode, from.Sub);
    }
    const int16_t n = WvAlloc(win);
    if (n == 0) {
        MsgShow1Arg(13820, "4");
        return 2;
    }
    WvSweepRec& dst = gWvSweepRecs[n];
    WvInit(dst, win, n, false);
    WvAssignKeepLinks(*src, dst);
    if (src->RecFirst >= 0 && src->RecFirst < kWvSweepMax)
        WvTscSweepBuild(*target, gWvCurveRecs[src->RecFirst], gWvSettingsRecs[src->RecFirst], n, true);
    // One record per sweep: the source's records go to the slot's own.
    for (int16_t i = src->RecFirst, j = WvRecIdx(n); src->RecFirst >= 0 && i <= WvLastRecIdx(wv); ++i, ++j) {
        if (WvRegCvCopy(gWvCurveRecs[i], gWvSettingsRecs[i], gWvCurveRecs[j], gWvSettingsRecs[j]) != 0) {
            // Gives the new slot back and unlinks it, so a failed record copy leaves no
            // half-filled sweep in the chain.
            WvFree(n);
            return 2;
        }
        gWvCurveRecs[j].Idx = j;
        gWvCurveRecs[j].WvNo = n;
        // The first record copied opens the range and becomes the current one; later ones only
        // raise the count.
        if (dst.RecCount++ == 0) dst.RecFirst = dst.RecCur = j;
    }
    // True only when the target had no active sweep, as WvAlloc then made the new one active. It
    // keeps its own x scale; otherwise it takes over that of the active sweep.
    if (target->ActWv == n) {
        if (dst.Fitted) {
            dst.Fitted = 0;
            SclFitX(win, false);
        }
    } else {
        const WvSweepRec& act = gWvSweepRecs[target->ActWv];
        dst.XStart = act.XStart;
        dst.XDiv = act.XDiv;
        dst.Fitted = act.Fitted;
        dst.XTextUser = act.XTextUser;
        dst.XText = act.XText;
        dst.VertYlabel = act.VertYlabel;
        bool refit = false;
        ForChain(*target, [&](WvSweepRec& s) {
            if (!s.Fitted) return;
            s.Fitted = 0;
            // The new sweep has just inherited Fitted from the active one, so it does not count; a
            // refit needs another sweep that was fitted.
            refit |= s.WvNo != n;
        });
        if (refit) SclFitX(win, false);
    }
    WinDrawNew(win);
    WinFocus(win);
    return 0;
}

bool WvHasCopyTarget(int16_t win) {
    if (!WinHoldsSweeps(win)) return false;
    for (int16_t n = WinNext(0); n != 0; n = WinNext(n))
        if (n != win && WinGetKind(n) == kWinTrace && WvWinsCompatible(win, n, true) && WvCount(n) < kWvSweepsPerWin)
            return true;
    return false;
}

void WvCmdActWv() {
    StatCmdBegin();
    FmWvActShow(WinGetActive());
    StatCmdEnd();
}

void WvCmdColors() {
    StatCmdBegin();
    FmWvColorShow(WinGetActive());
    StatCmdEnd();
}

void WvWinRescale(int16_t win) {
    WvWindowRec* w = WvWinRecOf(win);
    if (!w) return;
    if (const int16_t a = w->ActWv; a > 0) {
        WvSweepRec& s = gWvSweepRecs[a];
        // Division before start value here, and division before centre below: each second value is
        // clamped with the first already in force.
        SclSetXDiv(GnlClampDbl(s.XDiv, SclGetXDivMin(win), SclGetXDivMax(win)), a, false);
        double x = SclClampXStart(s.XStart, win);
        bool redraw = false;
        SclSetXStart(x, a, redraw);
    }
    ForChain(*w, [](WvSweepRec& s) {
        const int16_t i = WvGetCvIdx(s.WvNo);
        if (i < 0) return;
        SclSetYDiv(GnlClampDbl(s.YDiv, SclGetYDivMin(gWvCurveRecs[i]), SclGetYDivMax(gWvCurveRecs[i])), s.WvNo, false);
        SclSetRef(GnlClampDbl(s.YRef, SclGetCentreMin(s.WvNo), SclGetCentreMax(s.WvNo)), s.WvNo, false, false);
    });
    if (WvWinGetTgSub(win) != kWvTgSmith) WinCmdZoomReset();
    const double lo = WvRegWinXStart(win), hi = WvRegWinXEnd(win);
    const int16_t e = SclGetXExp(win, true);
    for (int m = 1; m <= kWvMarkers; ++m) {
        WvMarkerRec& mk = w->Markers[m];
        // Markers outside the window's new x range are switched off, not moved to its edge. The
        // comparison uses the window's x exponent, so rounding noise at the edge does not drop
        // one.
        if (GnlDblLT(mk.Xval, lo, e) || GnlDblGT(mk.Xval, hi, e)) {
            mk.Type = 0;
            mk.Xval = kWvXUnset;
            mk.Drawn = 0;
        }
    }
    if (WinIsEmpty(win)) WinSetModified(false, win);
}

double WvStepXval(int16_t win, double x, int16_t step) {
    const int16_t wv = WvWinGetActWv(win);
    const int16_t i = WvGetCvIdx(wv);
    if (WvWinIsEmpty(win) || x == kWvXUnset || wv == 0 || i < 0) return x;
    const WvCurveRec& cv = gWvCurveRecs[i];
    WvCurveImg img;
    WvRegCvToImg(cv, img);
    const int32_t n = cv.Points;
    if (n <= 0) return x;
    const int16_t res = cv.XResExp;
    int32_t e;
    double xe;
    // Outside the trace, e starts one place beyond the end, so a step of 1 from the left gives -1
    // + 1 = 0, the first point, and a step of -1 from the right gives n - 1, the last.
    if (GnlDblLT(x, WvPntXval(0, &img), res)) {
        e = -1;
        xe = x;
    } else if (GnlDblGT(x, WvPntXval(n - 1, &img), res)) {
        e = n;
        xe = x;
    } else {
        e = WvXvalPnt(x, &img);
        xe = WvPntXval(e, &img);
    }
    // With points at 10, 20, 30 and x at 28, a step of 1 ends at 30 whether the lookup gave 20 or
    // 30: from 20 it moves on, from 30 it stays, as 28 is still short of it.
    if (step < 1) {
        if (GnlDblLE(x, xe, res)) e = std::max(e + step, 0);
    } else if (GnlDblGE(x, xe, res)) {
        e = std::min(e + step, n - 1);
    }
    return e >= 0 && e <= n - 1 ? WvPntXval(e, &img) : x;
}

void WvDragRef(int16_t wv, int32_t offset, bool final) {
    if (!WvInUse(wv)) return;
    WvSweepRec& s = gWvSweepRecs[wv];
    WvWindowRec& w = gWvWinRecs[s.PoolIdx];
    const int16_t i = WvGetCvIdx(wv);
    if (i < 0) return;
    const int32_t h = w.RcGrid.bottom - w.RcGrid.top;
    const int16_t d = WvGetDivs(s.WinNo, false);
    // Pixels per division: a grid lower than its division count has none,
    // and such a drag cannot move the centre.
    const int32_t perDiv = d > 0 ? h / d : 0;
    if (perDiv <= 0) return;
    // Multiplied before the integer division to keep tenths: 30 pixels at 40 per division give 300
    // / 40 = 7. With YDiv 10 and YRef 0 the centre becomes -7, or -7.8 before rounding in the
    // kDegree unit.
    const int32_t tenths = offset * 10 / perDiv;
    double y = s.YRef - s.YDiv * (s.YUnit == kDegree ? tenths / 9.0 : tenths * 0.1);
    y = GnlClampDbl(SclRoundLvl(y, gWvCurveRecs[i]), SclGetCentreMin(wv), SclGetCentreMax(wv));
    if (final) {
        SclSetRef(y, wv, true, false);
        return;
    }
    // The preview leaves YRef alone, so each offset during the drag counts from the centre the
    // sweep had at its start.
    if (MfWv* form = WvWinForm(s.WinNo)) {
        SclDrawYScale(form->PbGraph, w, s, y);
        form->PbGraph->update();
    }
}

int32_t WvScaleX(const WvWindowRec& w, int32_t len) {
    const int32_t design = WinValidNo(w.WinNo) ? gWinReg[w.WinNo].GraphWidth : 0;
    return GnlScaleDown(len, w.RcPict.right, design);
}

int32_t WvScaleY(const WvWindowRec& w, int32_t len) {
    const int32_t design = WinValidNo(w.WinNo) ? gWinReg[w.WinNo].GraphHeight : 0;
    return GnlScaleDown(len, w.RcPict.bottom, design);
}

// Measures the grid, whereas WvScaleX and WvScaleY go by the picture.
int32_t WvScaleFactor(const WvWindowRec& w, int32_t w0, int32_t h0) {
    return GnlFitRatio(w.RcGrid.right - w.RcGrid.left, w.RcGrid.bottom - w.RcGrid.top, w0, h0);
}
