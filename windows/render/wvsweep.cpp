/*
 * Edits sweeps in the shared pools and then brings the owning window into line, redrawing it if
 * the caller asks.
 */
#include "windows/render/wvsweep.h"

#include "windows/registry.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winsel.h"

bool WvInUse(int16_t wv) { return wv >= 1 && wv <= kWvSweepMax && WinInUse(gWvSweepRecs[wv].WinNo); }

bool WvWinIsEmpty(int16_t win) { return WvCount(win) == 0; }

void WvSetLabel(const std::string& label, int16_t wv, bool redraw) {
    WvSweepRec* sw = WvSweepOf(wv);
    if (label.empty() || !sw || label == sw->Label) return;
    sw->Label = label;
    const int16_t i = WvGetCvIdx(wv);
    // The curve record has its own copy of the label, updated before the table entry is rebuilt
    // from it.
    if (i >= 0) gWvCurveRecs[i].Label = label;
    if (WvWindowRec* w = WvWinRecOf(sw->WinNo)) {
        if (i >= 0) WvTscSweepBuild(*w, gWvCurveRecs[i], gWvSettingsRecs[i], wv, true);
        if (redraw) WinRedraw(sw->WinNo, true);
    }
}

void WvDelete(int16_t wv, bool redraw) {
    if (!WvInUse(wv)) return;
    // Read before WvFree, as the window is still needed for rescaling and redrawing.
    const int16_t win = gWvSweepRecs[wv].WinNo;
    WvFree(wv);
    WvWinRescale(win);
    WvWinSetMode(gWvWinRecs[WinGetPoolIndex(win)], 0, 0);
    if (redraw) WinRedraw(win, true);
}

void WvCopyTargetList(int16_t win) {
    WinBuildSelList(kWinTrace, false);
    int16_t kept = 0;
    for (int16_t i = 1; i <= gWinSelList[0]; ++i) {
        const int16_t n = gWinSelList[i];
        // Filters the list in place: kept never passes i, so no entry is overwritten before it is
        // read. Entry 0 holds the count.
        if (n != win && WvWinsCompatible(win, n, true) && WvCount(n) < kWvSweepsPerWin) gWinSelList[++kept] = n;
    }
    gWinSelList[0] = kept;
}
