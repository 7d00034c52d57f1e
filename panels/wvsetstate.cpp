// The sweep settings dialog's working state: what it edits, the copy taken
// at opening, and Close, Cancel, unloading, Restore and Default.
#include "orvwav.h"
#include "panels/wvset.h"
#include "panels/wvsethandlers.h"
#include "windows/registry.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

uint8_t UnitAtOpen() {
    switch (WvSetWin().Mode) {
    case 3: return WvSetResult().Unit;
    case -2: return WvSetResult().TvLumUnit;
    case 12: return WvSetResult().G3PowerUnit;
    default: return WvSetSettings().RefUnit;
    }
}

// A threshold from the instrument's settings: on at its level below the
// reference, or off at the top of the grid.
void Threshold(bool on, double level, int16_t& check, int32_t& data, double& y) {
    const WvCurveRec& c = WvSetCurve();
    WvCurveImg img;
    WvRegCvToImg(c, img);
    if (on) {
        check = 2;
        data = WvDbmLvl(level + c.Hdr.RefDbm, &img, 0);
        y = WvLvlYval(data, &img, 0, 0);
    } else {
        check = 0;
        y = c.YDivs * c.YDiv + c.YBottom;
        data = WvYvalLvl(y, &img, 0);
    }
}

}  // namespace

void WvSetInitState() {
    WvSetState& st = gWvSet;
    st.Win = WinGetActive();
    st.Pool = WinGetPoolIndex(st.Win);
    st.Wv = st.Pool > 0 ? gWvWinRecs[st.Pool].ActWv : 0;
    st.Idx = WvGetCvIdx(st.Wv);
    st.Open = st.Pool > 0 && st.Idx >= 0;
    st.Changed = 0;
    st.VswrEdited = 0;
    st.SavedHeight = st.Height;
    st.SavedHelpTop = st.Ctl[kWsBtHelp].Top;
    if (!st.Open) return;
    WvCurveRec& c = WvSetCurve();
    WvSettingsRec& s = WvSetSettings();
    WvSweepRec& sw = WvSetSweep();
    // The copy outside the pool holds no result data block: the live one
    // stays where it is.
    WvRegCvCopy(c, s, gWvSetBackupCurve, st.BkSettings);
    st.BkResult = WvSetResult();
    st.BkSweep = sw;
    st.DispLineAtOpen = gWinReg[st.Win].ViewDisplay;
    st.RangeRef = s.ScaleCode;
    st.UnitRef = UnitAtOpen();
    st.MemTraceAtOpen = s.MemTraceOn;
    st.VswrCheckAtOpen = sw.VswrCheck;
    st.VswrLimitAtOpen = sw.VswrLimit;
    st.TraceMathRef = sw.TraceMath;
    st.TgDisplayRef = s.TgDisplay;
    st.WrapRef = s.PhaseWrap;
    st.DegPerDivRef = s.PhaseRange;
    st.Ctl[kWsCbMemTrace].Visible = true;
    st.Ctl[kWsCbMemTrace].Enabled = false;
    WvSetArrange();
    WvSetMemTraceBox(kWsRef);
    WvSetRangeCombo(kWsRef);
    WvSetUnitCombo(kWsRef);
    WvSetTraceMathModeCombo(kWsRef);
    WvSetMeasTraceModeCombo(kWsRef);
}

void WvSetLoad() {
    gWvSet.Open = false;
    WvSetCtlsInit();
    WvSetInitState();
    WvSetArrange();
}

void WvSetCloseApply() {
    if (!gWvSet.Open) return;
    if (gWvSet.VswrEdited) {
        WvSetVswrValidate();
        gWvSet.VswrEdited = 0;
    }
    // Only a degree row the operator sees is taken: a text left over from a
    // phase display must not rescale a magnitude sweep.
    const WvSetCtl& tx = gWvSet.Ctl[kWsTxDegreePerDiv];
    double v = 0;
    if (!gWvSet.Ctl[kWsCbWrap].Checked && tx.Visible && WvSetNumber(tx.Text, v)) WvSetDegreePerDiv(v);
}

void WvSetRestore() {
    WvSetState& st = gWvSet;
    WvCurveRec& c = WvSetCurve();
    WvSettingsRec& s = WvSetSettings();
    WvResultRec& r = WvSetResult();
    // The result's data block is not part of the copy: detached while the
    // curve is copied back, so that nothing frees it.
    const int32_t block = r.DtvBlock;
    r.DtvBlock = 0;
    WvRegCvCopy(gWvSetBackupCurve, st.BkSettings, c, s);
    r = st.BkResult;
    r.DtvBlock = block;
    WvSetSweep() = st.BkSweep;
    gWinReg[st.Win].ViewDisplay = st.DispLineAtOpen;
    WvSweepRec& sw = WvSetSweep();
    if (sw.PoolIdx > 0 && sw.PoolIdx <= kWvWinMax) WvTscSweepBuild(gWvWinRecs[sw.PoolIdx], c, s, st.Wv, true);
    WinRedraw(st.Win, true);
}

void WvSetCancel() {
    if (!gWvSet.Open) return;
    if (gWvSet.Changed) {
        WvSetRestore();
        gWvSet.Changed = 0;
    }
}

void WvSetUnload(int16_t result) {
    if (!gWvSet.Open) return;
    if (result != 0 && gWvSet.Changed) {
        WvSetRestore();
        gWvSet.Changed = 0;
    }
    WvRegCvFree(gWvSetBackupCurve);
    gWvSet.Open = false;
    if (WinInUse(gWvSet.Win)) WvTscWinBuild(gWvSet.Win);
}

void WvSetDefault() {
    if (!gWvSet.Open) return;
    WvSetState& st = gWvSet;
    st.Changed = -1;
    WvCurveRec& c = WvSetCurve();
    WvSettingsRec& s = WvSetSettings();
    WvSweepRec& sw = WvSetSweep();
    WvRegRestoreStg(c, s);
    sw.VswrCheck = s.VswrLimitOn ? 2 : 1;
    sw.VswrLimit = s.VswrLimit;
    Threshold(s.LowerThrOn != 0, s.LowerThrLevel, sw.LowThrCheck, sw.LowThrLvl, sw.LowThrY);
    Threshold(s.UpperThrOn != 0, s.UpperThrLevel, sw.UppThrCheck, sw.UppThrLvl, sw.UppThrY);
    sw.TraceStyle = s.TraceStyle;
    const int8_t mode = WvSetWin().Mode;
    WvSetRangeCombo(WvGetTgSub(s) == 4 ? c.SvGdScale : c.SvScale);
    WvSetUnitCombo(mode == 3 || mode == 8 ? c.SvResUnit : mode == -2 ? c.SvResLumUnit : c.SvRefUnit);
    WvSetMemTraceBox(c.SvMemShown);
    WvSetTraceMathModeCombo(c.SvTraceMath);
    WvSetMeasTraceModeCombo(c.SvTgDisplay);
    if (c.Hdr.Aux6 != 0) {
        gWinReg[st.Win].ViewDisplay = kWvTrue;
        sw.DispLevel = WvLvlYval(c.Hdr.Aux7, c, 0, 0);
    } else {
        gWinReg[st.Win].ViewDisplay = 0;
        sw.DispLevel = c.YRef;
    }
    WvRegCvPrepare(c, s);
    WvSetFromCv(sw, c, s);
    WvSetArrange();
    WinRedraw(st.Win, true);
}
