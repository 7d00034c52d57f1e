// The phase scale of the sweep settings dialog: degrees per division, the
// wrap, and the fit of an unwrapped phase trace.
#include <algorithm>

#include "frame/format.h"
#include "frame/gnl.h"
#include "panels/wvset.h"
#include "panels/wvsethandlers.h"
#include "windows/registry.h"
#include "windows/scale/sclset.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvlimits.h"

namespace {

constexpr double kDegStep = 45, kDegMax = 5760;

void ShowDegrees() { gWvSet.Ctl[kWsTxDegreePerDiv].Text = StrFormatNum(WvSetSettings().PhaseRange, "0"); }

}  // namespace

void WvSetDegreePerDiv(double& v) {
    WvSetState& st = gWvSet;
    v = std::clamp(v, kDegStep, kDegMax);
    // Rounds up to whole steps of 45, so 50 becomes 90. The cap is itself 128 steps, so rounding
    // cannot pass it, and the caller gets the rounded value back through v.
    v = kDegStep * GnlCeilInt(v / kDegStep);
    if (v != st.DegPerDivRef || st.Changed) {
        st.Changed = -1;
        WvCurveRec& c = WvSetCurve();
        WvSettingsRec& s = WvSetSettings();
        WvSweepRec& sw = WvSetSweep();
        // Taken before PhaseRange is overwritten, because the old top is rebuilt from them below:
        // centre 0, 90 degrees and 8 divisions give 360, and at 45 degrees the new centre is 360 -
        // 180 = 180.
        const double old = s.PhaseRange, centre = sw.YRef;
        const int16_t divs = c.YDivs;
        s.PhaseRange = v;
        WvRegCvPrepare(c, s);
        WvSetFromCv(sw, c, s);
        WvTscWinBuild(st.Win);
        WvSetRefresh();
        // The top of the grid stays where it was.
        SclSetRef(centre + old * divs / 2 - v * c.YDivs / 2, st.Wv, false, false);
        WinRedraw(st.Win, false);
        WvSetArrange();
        st.DegPerDivRef = v;
    }
    // Also reached when nothing changed, so that a typed 50 gives way to the value in use.
    ShowDegrees();
}

void WvSetDegreeLeave() {
    double v = 0;
    if (WvSetNumber(gWvSet.Ctl[kWsTxDegreePerDiv].Text, v)) {
        WvSetDegreePerDiv(v);
    } else {
        ShowDegrees();
    }
}

void WvSetDegreeArrow(int direction) {
    double v = 0;
    if (!WvSetNumber(gWvSet.Ctl[kWsTxDegreePerDiv].Text, v)) {
        ShowDegrees();
        return;
    }
    // Steps from the text in the box, and the rounding comes after: 100 stepped up is 145, which
    // becomes 180.
    v += direction > 0 ? kDegStep : -kDegStep;
    WvSetDegreePerDiv(v);
}

void WvSetWrapClick() {
    WvSetState& st = gWvSet;
    const int16_t w = st.Ctl[kWsCbWrap].Checked ? -1 : 0;
    if (w == st.WrapRef && !st.Changed) return;
    st.Changed = -1;
    WvCurveRec& c = WvSetCurve();
    WvSettingsRec& s = WvSetSettings();
    WvSweepRec& sw = WvSetSweep();
    s.PhaseWrap = w;
    WvRegCvPrepare(c, s);
    WvSetFromCv(sw, c, s);
    c.Verdict = WvVerdict(s, c, sw);
    WvTscWinBuild(st.Win);
    WvSetRefresh();
    WinRedraw(st.Win, false);
    WvSetArrange();
    // Must follow the store to PhaseWrap, since the fit returns at once while wrap is on.
    if (w == 0) LevelScaleAdjust();
    st.WrapRef = w;
}

void LevelScaleAdjust() {
    WvSetState& st = gWvSet;
    if (!st.Open) return;
    const WvSettingsRec& s = WvSetSettings();
    if (WvSetTg() != 2 || s.PhaseWrap != 0) return;
    const WvCurveRec& c = WvSetCurve();
    const double top = WvLvlYval(c.LvlMax, c, 0, 0);
    const double bottom = WvLvlYval(c.LvlMin, c, 0, s.PhaseWrap);
    const double top45 = kDegStep * GnlCeilInt(top / kDegStep);
    const int16_t divs = c.YDivs > 0 ? c.YDivs : 1;
    // With top 400, bottom -300 and 8 divisions, top45 is 405 and 705 / 8 = 88.1 rounds up to 90.
    const double per = kDegStep * GnlCeilInt(((top45 - bottom) / divs) / kDegStep);
    double applied = per;
    WvSetDegreePerDiv(applied);
    // WvSetDegreePerDiv keeps the old top, so the centre is set again after it: 405 - 8 * 90 / 2 =
    // 45, a grid from -315 to 405.
    SclSetRef(top45 - divs * per / 2, st.Wv, true, true);
}
