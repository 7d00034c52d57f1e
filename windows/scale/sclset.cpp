/*
 * Changes the x and y scale of sweeps and works out how far a view can be scrolled. The setters
 * follow one course: refuse what is not finite, round, check the range with Admit, compare with
 * the stored value and write only a real difference. They return 0 for a change, 1 when nothing
 * changed or there is no curve, and 2 for a refused value; a redraw follows only a change. The x
 * values are kept equal along the window's chain, while y steps belong to single sweeps. The
 * centre limits used by SclSetRef come from SclYScrollDivs and so depend on the current scale.
 */
#include "windows/scale/sclset.h"

#include <cmath>

#include "frame/bracket.h"
#include "frame/gnl.h"
#include "windows/registry.h"
#include "windows/scale/sclcurve.h"
#include "windows/scale/sclwalk.h"
#include "windows/scale/sclxaxis.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvmodes.h"

namespace {

constexpr uint8_t kTgSmith = 3;
constexpr double kScrollDivsMax = 2147483646;

// The value inside lo..hi at the fine exponent, or clamped into it when it
// lies inside at the display exponent; false: refused. A value that is not
// finite (settings come raw from the instrument and from files) is refused
// before it is rounded.
bool Admit(double& v, double lo, double hi, int16_t fine, int16_t coarse) {
    if (!std::isfinite(v)) return false;
    // With hi at 10, a fine exponent of -6 and a display exponent of -2, 10.001 fails here, passes
    // the coarser test and is stored as exactly 10. This way a limit entered as it is displayed is
    // not refused.
    if (GnlDblInRange(v, lo, hi, fine)) return true;
    if (!GnlDblInRange(v, lo, hi, coarse)) return false;
    v = GnlClampDbl(v, lo, hi);
    return true;
}

// An x value of every sweep of the window: a manual change of the x scale
// leaves no sweep fitted, nor the template. 0 changed, 1 all had it.
int16_t SetOnChain(const WvWindowRec& w, double WvSweepRec::*field, double v, int16_t e) {
    // The member pointer lets XDiv and XStart share this loop. Sweeps that already have the value
    // keep their Fitted mark, and the result becomes 0 as soon as one sweep differs.
    int16_t result = 1;
    SclForChain(w, [&](int16_t s) {
        WvSweepRec& sw = gWvSweepRecs[s];
        if (GnlDblEq(sw.*field, v, e)) return;
        sw.*field = v;
        sw.Fitted = 0;
        gWvSweepTmpl.Fitted = 0;
        result = 0;
    });
    return result;
}

}  // namespace

int16_t SclSetXDiv(double value, int16_t wv, bool redraw) {
    const int16_t win = SclWinOfWv(wv);
    WvWindowRec* w = WvWinRecOf(win);
    if (!w || !SclCurveOf(wv)) return 1;
    if (!std::isfinite(value)) return 2;
    // Rounding precedes the range test, so the value that is checked is the one that gets stored.
    double v = SclRoundXDiv(value, win);
    const int16_t e = SclGetXExp(win, true);
    if (!Admit(v, SclGetXDivMin(win), SclGetXDivMax(win), e, SclGetXExp(win, false))) return 2;
    int16_t result = SetOnChain(*w, &WvSweepRec::XDiv, v, e);
    if (WvSweepOf(w->ActWv)) {
        const double max = SclWinXStartMax(win);
        // A larger step shows more of the axis, so the old start may now lie beyond the last
        // permitted one and has to be pulled back.
        if (GnlDblGT(gWvSweepRecs[w->ActWv].XStart, max, e)) {
            double x = max;
            bool noRedraw = false;
            // Called without a redraw, since the one below covers both changes. A moved start
            // counts as a change even if the step stayed the same.
            if (SclSetXStart(x, w->ActWv, noRedraw) == 0) result = 0;
        }
    }
    if (redraw && result == 0) WinRedraw(win, true);
    return result;
}

int16_t SclSetXStart(double& value, int16_t wv, bool& redraw) {
    const int16_t win = SclWinOfWv(wv);
    WvWindowRec* w = WvWinRecOf(win);
    if (!w || !SclCurveOf(wv)) return 1;
    if (!std::isfinite(value)) return 2;
    const int16_t e = SclGetXExp(win, true);
    // The rounded and possibly clamped start goes back to the caller through the reference, so
    // callers pass a variable of their own.
    value = SclRoundXStart(value, win);
    double lo = 0, hi = 0;
    SclGetXLimits(win, lo, hi);
    if (!Admit(value, lo, hi, e, SclGetXExp(win, false))) return 2;
    const int16_t result = SetOnChain(*w, &WvSweepRec::XStart, value, e);
    if (redraw && result == 0) WinRedraw(win, false);
    return result;
}

int16_t SclFitX(int16_t win, bool redraw) {
    WvWindowRec* w = WvWinRecOf(win);
    if (!w || SclIsFullX(win)) return 1;
    const int16_t act = w->ActWv;
    int16_t result = 1;
    // The step goes first because SclSetXDiv may move the start itself; the start set after it
    // then has the last word.
    if (SclSetXDiv(SclGetXDivMax(win), act, false) == 0) result = 0;
    double x = WvRegWinXStart(win);
    bool noRedraw = false;
    if (SclSetXStart(x, act, noRedraw) == 0) result = 0;
    SclForChain(*w, [&](int16_t s) {
        // The marks have to be set after both setters, which clear Fitted on the sweeps they
        // change and on the template.
        if (gWvSweepRecs[s].Fitted) return;
        gWvSweepRecs[s].Fitted = kWvTrue;
        result = 0;
    });
    gWvSweepTmpl.Fitted = kWvTrue;
    if (redraw && result == 0) WinRedraw(win, true);
    return result;
}

int16_t SclSetYDiv(double value, int16_t wv, bool redraw) {
    const WvCurveRec* c = SclCurveOf(wv);
    if (!c) return 1;
    if (!std::isfinite(value)) return 2;
    WvSweepRec& sw = gWvSweepRecs[wv];
    double v = SclRoundRange(value, *c);
    if (!Admit(v, SclGetYDivMin(*c), SclGetYDivMax(*c), c->YResExp, c->YFmtExp)) return 2;
    // Compared at the fine resolution, so a difference too small for the display still counts as a
    // change.
    if (GnlDblEq(v, sw.YDiv, c->YResExp)) return 1;
    sw.YDiv = v;
    if (redraw) WinRedraw(sw.WinNo, true);
    return 0;
}

int16_t SclSetRef(double value, int16_t wv, bool redraw, bool allSweeps) {
    const WvCurveRec* c = SclCurveOf(wv);
    if (!c) return 1;
    if (!std::isfinite(value)) return 2;
    WvSweepRec& sw = gWvSweepRecs[wv];
    double v = SclRoundLvl(value, *c);
    if (!Admit(v, SclGetCentreMin(wv), SclGetCentreMax(wv), c->YResExp, c->YFmtExp)) return 2;
    int16_t result = 1;
    const WvWindowRec* w = WvWinRecOf(sw.WinNo);
    // The shift is measured in divisions of this sweep, so a YDiv of zero leaves just the
    // single-sweep way.
    if (!allSweeps || !w || sw.YDiv == 0) {
        if (!GnlDblEq(v, sw.YRef, c->YResExp)) {
            sw.YRef = v;
            result = 0;
        }
    } else {
        // The shift in divisions, applied to every sweep in its own scale.
        const double k = (v - sw.YRef) / sw.YDiv;
        SclForChain(*w, [&](int16_t s) {
            WvSweepRec& o = gWvSweepRecs[s];
            const double vs = k * o.YDiv + o.YRef;
            const WvCurveRec* oc = SclCurveOf(s);
            // Without a curve there is no resolution to compare at, so the values are compared
            // exactly.
            if (oc ? GnlDblEq(vs, o.YRef, oc->YResExp) : vs == o.YRef) return;
            o.YRef = vs;
            result = 0;
        });
    }
    if (redraw && result == 0) WinRedraw(sw.WinNo, false);
    return result;
}

// The height of the visible range in the sweep's y unit, or 0 without a curve.
double SclGetYSpan(int16_t wv) {
    const WvCurveRec* c = SclCurveOf(wv);
    return c ? c->YDivs * gWvSweepRecs[wv].YDiv : 0;
}

double SclYScrollDivs(int16_t win, bool up) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return 0;
    double r = 0;
    if (WvWinGetTgSub(win) == kTgSmith) {
        const WvSweepRec* first = WvSweepOf(w->FirstWv);
        const double ydiv = first ? first->YDiv : 0;
        if (ydiv == 0) return 0;
        const double steps = 100 / ydiv;
        // With a YDiv of 10 the full pan has 10 steps, so at a pan of 0.25 there are 7.5 divisions
        // upwards and 2.5 downwards.
        r = up ? (100 - 100 * w->SmithPanY) / steps : 100 * w->SmithPanY / steps;
    } else {
        SclForChainData(*w, [&](int16_t s, const WvCurveRec& c) {
            const WvSweepRec& sw = gWvSweepRecs[s];
            // A sweep without a step cannot express its room in divisions and is left out.
            if (sw.YDiv == 0) return;
            const WvSettingsRec* st = SclSettingsOf(s);
            const int16_t wrap = st ? st->PhaseWrap : 0;
            const double half = SclGetYSpan(s) / 2;
            // A centre may move until the highest valid level reaches the
            // bottom edge, or the lowest the top edge.
            const double d =
                up ? (SclRoundLvl(WvLvlYval(c.LvlMaxValid, c, 0, wrap) + half, c) - sw.YRef) / sw.YDiv
                   : (sw.YRef - SclRoundLvl(WvLvlYval(c.LvlMinValid, c, 0, wrap) - half, c)) / sw.YDiv;
            // The sweep with the most room decides for the whole window. For a highest level of
            // 20, a half span of 40, a centre of 0 and a step of 10, the room upwards is 6
            // divisions. Since r starts at 0, the result is not negative even when a curve lies
            // far outside the view.
            if (d > r) r = d;
        });
    }
    return r > kScrollDivsMax ? kScrollDivsMax : r;
}

// The room is that of the window, converted with this sweep's own step, so the limit can lie
// beyond the sweep's own levels when another sweep in the chain has more room.
double SclGetCentreMax(int16_t wv) {
    const WvSweepRec* s = WvSweepOf(wv);
    return s ? s->YRef + SclYScrollDivs(s->WinNo, true) * s->YDiv : 0;
}

double SclGetCentreMin(int16_t wv) {
    const WvSweepRec* s = WvSweepOf(wv);
    return s ? s->YRef - SclYScrollDivs(s->WinNo, false) * s->YDiv : 0;
}

// The top edge of the view when scrolled up as far as it goes; SclYLabelWidth measures its text to
// size the label column.
double SclGetYMax(int16_t wv) { return SclGetCentreMax(wv) + SclGetYSpan(wv) / 2; }

double SclGetYMin(int16_t wv) { return SclGetCentreMin(wv) - SclGetYSpan(wv) / 2; }

// A window that is not in use reads as false.
bool SclGetAllYscales(int16_t win) {
    const WvWindowRec* w = WinInUse(win) ? WvWinRecOf(win) : nullptr;
    return w && w->ViewAllYscales != 0;
}

void SclSetAllYscales(int16_t win, bool flag) {
    if (!WinValidNo(win)) return;
    WvWindowRec* w = WvWinRecOf(win);
    if (!w) return;
    w->ViewAllYscales = flag ? kWvTrue : 0;
    // New windows take the choice from the template; the settings file keeps it.
    gWvWinTmpl.ViewAllYscales = w->ViewAllYscales;
    // Redrawn even if the flag stays the same.
    WinRedraw(win, true);
}

void SclToggleAllYscales(int16_t win) { SclSetAllYscales(win, !SclGetAllYscales(win)); }

// Applies to the active window. The begin and end calls form a pair, so an early return added
// between them would leave the command open.
void SclCmdAllYscales() {
    StatCmdBegin();
    SclToggleAllYscales(WinGetActive());
    StatCmdEnd();
}
