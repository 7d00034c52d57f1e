#include "windows/scale/win_fixture.h"

#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/scale/curve_fixture.h"
#include "windows/trace/wvalloc.h"

namespace sclt {

void ScaleWindows::SetUp() {
    WinInitReg();
    for (int16_t p = 1; p <= kWvWinMax; ++p) gWvWinRecs[p] = WvWindowRec{};
    for (int16_t s = 1; s <= kWvSweepMax; ++s) gWvSweepRecs[s] = WvSweepRec{};
    gWvSweepTmpl.Fitted = 0;
    gWvWinTmpl.ViewAllYscales = 0;
}

void ScaleWindows::TearDown() {
    // A test that takes a window's form (its scroll bars) gets it outside any
    // main window and numbers it by hand. Left in its pool slot, it would
    // count as loaded in the next test of the process, which would then draw
    // its window into this stray top-level form instead of a child of its
    // main window.
    for (int16_t p = 1; p <= kWvWinMax; ++p) delete gWvForms[p].data();
    for (int16_t i = 0; i < kWvSweepMax; ++i) WvRegCvFree(gWvCurveRecs[i]);
    WinInitReg();
}

int16_t ScaleWindows::Window(int8_t mode, uint8_t sub) {
    const int16_t p = WinFindFormSlot(kWinTrace);
    const int16_t win = WinTakeEntry(kWinTrace, p, kWinOriginInstr);
    WvWinInit(gWvWinRecs[p], win, false);
    WvWinSetMode(gWvWinRecs[p], mode, sub);
    WvWindowRec& w = gWvWinRecs[p];
    w.RcPict = {0, 0, 791, 559};
    w.RcGrid = w.RcCurves = {60, 40, 660, 440};
    return win;
}

int16_t ScaleWindows::Sweep(int16_t win, const SweepFill& want) {
    const int16_t wv = WvAlloc(win);
    EXPECT_GT(wv, 0);
    WvSweepRec& sw = gWvSweepRecs[wv];
    WvInit(sw, win, wv, false);
    const int16_t idx = WvRegRecsInit(wv);
    WvSettingsRec& s = gWvSettingsRecs[idx];
    s.MeasMode = WvWinRecOf(win)->Mode;
    s.StartFreq = want.start;
    s.StopFreq = want.stop;
    s.RefUnit = 22;
    s.RefLevel = want.refDbm;
    s.ScaleCode = want.scale;
    WvCurveRec& c = gWvCurveRecs[idx];
    WvRegCvInit(c, wv, idx, 0);
    c.Hdr.RefUnit = 22;
    c.Hdr.RefLevel = want.refDbm;
    c.Hdr.RefDbm = want.refDbm;
    c.Hdr.ScaleCode = want.scale;
    c.Hdr.DataUnit = 25;
    FillSlot(c.Slots[0][0], Flat(int32_t(-30 * 58054.90123374351)));
    if (want.set) want.set(s, c);
    WvRegCvPrepare(c, s);
    sw.RecCount = 1;
    sw.RecFirst = sw.RecCur = idx;
    // The axes the curve proposes.
    sw.XDiv = c.XDiv;
    sw.XStart = c.XStart;
    sw.YDiv = c.YDiv;
    sw.YRef = c.YRef;
    sw.YUnit = sw.YFmtUnit = c.YUnit;
    sw.XUnit = c.XUnit;
    sw.YText = "%s";
    return wv;
}

}  // namespace sclt
