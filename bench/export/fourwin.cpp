/*
 * Builds a trace window directly in the program's global pools, without a form. The window's
 * registry entry comes first, then each sweep, its record and its curve, since each step needs the
 * index the one before returned. The benchmarks release the window with WvWinFreeAll.
 */
#include "fourwin.h"

#include <QApplication>
#include <cstdlib>
#include <string>

#include "orvgen.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

BenchWindow BenchFourSweeps() {
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Static because QApplication refers to them for as long as it lives.
        static int argc = 1;
        static char name[] = "bench_export";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    WinInitReg();
    BenchWindow w;
    const int16_t p = WinFindFormSlot(kWinTrace);
    w.win = WinTakeEntry(kWinTrace, p, kWinOriginInstr);
    WvWinInit(gWvWinRecs[p], w.win, false);
    for (int i = 0; i < 4; ++i) {
        const int16_t wv = WvAlloc(w.win);
        WvInit(gWvSweepRecs[wv], w.win, wv, false);
        const int16_t idx = WvRegRecsInit(wv);
        WvCurveRec& c = gWvCurveRecs[idx];
        WvRegCvInit(c, wv, idx, 0);
        gWvSettingsRecs[idx].MeasMode = 1;
        gWvSettingsRecs[idx].StartFreq = 1e9;
        gWvSettingsRecs[idx].StopFreq = 2e9;
        c.X0 = 1e9;
        // 301 points span 300 steps, so the last one lies at 2e9, the StopFreq above.
        c.XStep = 1e9 / 300;
        gWvSweepRecs[wv].RecCount = 1;
        // With a single record, first and current are the same index.
        gWvSweepRecs[wv].RecFirst = gWvSweepRecs[wv].RecCur = idx;
        gWvSweepRecs[wv].Label = "Sweep " + std::to_string(i + 1);
        for (int s = 0; s < 2; ++s) {
            WvCurveSlotRec& slot = c.Slots[0][s];
            WvRegSlotAlloc(slot, 301, true);
            slot.Count = 301;
            // Both columns get the same rising line, from -500000 to -470000.
            for (int32_t k = 0; k < 301; ++k) GenElemsLongSet(&slot.SmpBuf, k, -500000 + 100 * k);
        }
        w.sweeps.push_back(wv);
    }
    return w;
}
