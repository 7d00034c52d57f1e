// Display Sweep at 115200 baud from the paced simulator: the whole command
// (settings, both traces, two limit lines, results, the window drawn)
// against the time the instrument's bytes need on the line at the run's rate
// (10 bits a byte). The serial line is full duplex and the simulator paces
// only what it sends, so the program's own bytes are not counted. And the ingest of one such
// sweep (301 points, two traces, limit lines, markers) into its window on
// its own, the goal well under 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <ctime>

#include "../link/pacedsim_fixture.h"
#include "app/mfmain.h"
#include "decode/metrequest.h"
#include "decode/stgdecode.h"
#include "decode/stgrequest.h"
#include "files/filecmd.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "link/transfer.h"
#include "platform/dialogseam.h"
#include "windows/registry.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvlimits.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvxfer.h"
#include "wvsettings.h"

namespace {

int64_t Count(const PacedSim& sim, const char* what) {
    const std::string a = sim.Answer(what);
    return a.rfind("ok ", 0) == 0 ? std::atoll(a.c_str() + 3) : -1;
}

// The simulator at the line rate in state, connected, with a main window;
// any message box is answered at once (none is expected).
bool Setup(PacedSim& sim, QTimer& tick, const char* state) {
    PacedSimApp();
    SeamSetResponder([](QDialog*) {});
    if (!PacedSimStart(sim, kLineRate, true)) return false;
    QObject::connect(&tick, &QTimer::timeout, [] { ComPoll(); });
    tick.start(50);
    if (!sim.Ctl("ping") || InstrConnect(1, kLineRate) != 0) return false;
    MfMainDestroy();
    MfMainCreate();
    WinInitReg();
    WvInitGlobals();
    return sim.Ctl(std::string("settings ") + state);
}

void CloseAll() {
    for (int16_t w = 1; w <= kWinMax; ++w)
        if (WinInUse(w)) {
            WinSetModified(false, w);
            WinClose(w);
        }
}

void BM_DisplaySweep(benchmark::State& state) {
    PacedSim sim;
    QTimer tick;
    if (!Setup(sim, tick, "limits")) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    double wall = 0, lineSecs = 0;
    int64_t runs = 0, bytes = 0;
    for (auto _ : state) {
        sim.Ctl("transcript-clear");
        const double t0 = Now();
        WvCmdDispWvs(false);
        const double t1 = Now();
        bytes = Count(sim, "tx-count");
        if (WinCount(0) != 1 || bytes <= 0) {
            state.SkipWithError("no sweep window");
            break;
        }
        CloseAll();
        lineSecs = double(bytes) * 10 / kLineRate;
        wall += t1 - t0;
        ++runs;
        state.SetIterationTime(t1 - t0);
    }
    if (runs > 0) {
        state.counters["bytes"] = double(bytes);
        state.counters["line_ms"] = lineSecs * 1000;
        state.counters["wall_ms"] = wall / double(runs) * 1000;
        state.counters["ratio_to_line"] = wall / double(runs) / lineSecs;
    }
    InstrTraceBlksFree();
    InstrDisconnect(false);
    SeamSetResponder({});
}
BENCHMARK(BM_DisplaySweep)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_IngestSweep(benchmark::State& state) {
    PacedSim sim;
    QTimer tick;
    if (!Setup(sim, tick, "markers")) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    // One sweep as Display Sweep receives it.
    ByteBuf nodes, results;
    WvSettingsRec settings{};
    InstrTraceHdrRec hdrA, hdrR;
    InstrTraceBlk blks[2];
    InstrFileRec lines[2];
    bool ok = StgRequestSettings(nodes) == 0 && StgDecode(nodes, settings, gInstrFirmware, gInstrModelCode) == 0;
    ok = ok && InstrTraceGet(true, blks[1].Mem, hdrR) && InstrTraceGet(false, blks[0].Mem, hdrA);
    if (ok) {
        FCtlLimitLineGet("DEEP_MASK", lines[0]);
        FCtlLimitLineGet("TOP_MASK", lines[1]);
        ok = lines[0].Count > 0 && lines[1].Count > 0 && MetRequestSweep(results) == 0;
    }
    InstrDisconnect(false);
    if (!ok) {
        state.SkipWithError("the sweep did not arrive");
        return;
    }
    blks[0].Loaded = blks[1].Loaded = -1;
    const int16_t p = WinFindFormSlot(kWinTrace);
    const int16_t win = WinTakeEntry(kWinTrace, p, kWinOriginInstr);
    WvWinInit(gWvWinRecs[p], win, false);
    WvIngestArgs a;
    a.blks = blks;
    a.hdrA = &hdrA;
    a.hdrR = &hdrR;
    a.settings = &settings;
    a.results = &results;
    a.lines = lines;
    a.first = true;
    a.resultsFetched = true;
    int16_t wvNoState = 0;
    for (auto _ : state) {
        if (WvIngest(win, wvNoState, a) != 0) {
            state.SkipWithError("the ingest failed");
            break;
        }
    }
    WvWinFreeAll(win);
    WinInitReg();
    for (InstrTraceBlk& b : blks)
        if (b.Mem != 0) GenElemsFree(&b.Mem);
    SeamSetResponder({});
}
BENCHMARK(BM_IngestSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
