// Display Sweep at 115200 baud from the simulator paced exactly: the whole
// command (settings, both traces, two limit lines, results, the window
// drawn) against the time the bytes need on the line at the run's rate (10
// bits a byte), both ways: each answer waits for its command. And the ingest of one such
// sweep (301 points, two traces, limit lines, markers) into its window on
// its own, the goal well under 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <ctime>

#include "../link/pacedsim_fixture.h"
#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "decode/metrequest.h"
#include "decode/stgdecode.h"
#include "decode/stgrequest.h"
#include "files/filecmd.h"
#include "frame/gnl.h"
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
#include "windows/winlayout.h"
#include "wvsettings.h"

namespace {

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
        bytes = PacedSimLineBytes(sim);
        if (WinCount(0) != 1 || bytes <= 0) {
            state.SkipWithError("no sweep window");
            break;
        }
        CloseAll();
        lineSecs = PacedSimLineSecs(sim, kLineRate);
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

// The timed command of BM_DisplaySweepAmong under a name of its own, so that
// a profiler can collect just it (callgrind --toggle-collect).
[[gnu::noinline]] void DisplaySweepAmongTimed() { WvCmdDispWvs(false); }

// The same command among windows already open (the first argument: how many,
// made by Display Sweep itself before the timing; the second: 1 when they
// are tiled, 0 as they opened, cascaded): what the command does per
// open window shows as the difference between the arguments. 99 open
// leave the trace windows' pool its last place for the new one.
void BM_DisplaySweepAmong(benchmark::State& state) {
    PacedSim sim;
    QTimer tick;
    if (!Setup(sim, tick, "limits") || !gMfMain) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    // The program as the operator has it: menus, a main window on screen.
    MnInit();
    const int16_t started = gStarted;
    gStarted = 1;
    MnRefresh();
    gMfMain->show();
    gMfMain->activateWindow();
    QApplication::processEvents();
    const int16_t open = int16_t(state.range(0));
    while (WinCount(0) < open) {
        const int16_t had = WinCount(0);
        WvCmdDispWvs(false);
        if (WinCount(0) != had + 1) {
            state.SkipWithError("the windows to open did not come");
            CloseAll();
            gStarted = started;
            InstrTraceBlksFree();
            InstrDisconnect(false);
            SeamSetResponder({});
            return;
        }
    }
    // Tiled, every window shows its frame: what is repainted per window is
    // painted then, not hidden behind the others of a cascade.
    if (state.range(1) != 0) WinArrange(1);
    QApplication::processEvents();
    bool had[kWinMax + 1] = {};
    for (int16_t w = 1; w <= kWinMax; ++w) had[w] = WinInUse(w);
    double wall = 0, lineSecs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        sim.Ctl("transcript-clear");
        const double t0 = Now();
        DisplaySweepAmongTimed();
        const double t1 = Now();
        int16_t made = 0;
        for (int16_t w = 1; w <= kWinMax && made == 0; ++w)
            if (WinInUse(w) && !had[w]) made = w;
        if (WinCount(0) != open + 1 || made == 0) {
            state.SkipWithError("no sweep window");
            break;
        }
        lineSecs = PacedSimLineSecs(sim, kLineRate);
        WinSetModified(false, made);
        WinClose(made);
        QApplication::processEvents();
        wall += t1 - t0;
        ++runs;
        state.SetIterationTime(t1 - t0);
    }
    if (runs > 0) {
        state.counters["line_ms"] = lineSecs * 1000;
        state.counters["wall_ms"] = wall / double(runs) * 1000;
        state.counters["ratio_to_line"] = wall / double(runs) / lineSecs;
    }
    CloseAll();
    gStarted = started;
    InstrTraceBlksFree();
    InstrDisconnect(false);
    SeamSetResponder({});
}
BENCHMARK(BM_DisplaySweepAmong)
    ->Args({1, 0})
    ->Args({99, 0})
    ->Args({99, 1})
    ->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// When the line gets the command's first byte and its "GL".
double gFirstOut = 0, gLocalOut = 0;
void NoteOut(const ByteBuf& bytes) {
    if (gFirstOut == 0) gFirstOut = Now();
    if (bytes.size() >= 2 && bytes[0] == 'G' && bytes[1] == 'L') gLocalOut = Now();
}

// The same command from its key (Ctrl+W on the active main window): the
// time from the key press to the first command byte handed to the line,
// from the "GL" that releases the instrument to the end of the command, and
// from that first byte to the end against the line time of the bytes.
void BM_DisplaySweepKey(benchmark::State& state) {
    PacedSim sim;
    QTimer tick;
    if (!Setup(sim, tick, "limits") || !gMfMain) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    // The menus with their shortcuts and the keyboard filter, as the
    // program's start sets them up.
    MnInit();
    QObject* keys = GnlInstallKeyboardHook();
    const int16_t started = gStarted;
    gStarted = 1;
    MnRefresh();
    gMfMain->show();
    gMfMain->activateWindow();
    QApplication::processEvents();
    gComOutProbe = NoteOut;
    double toFirst = 0, afterLocal = 0, wall = 0, onLine = 0, lineSecs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        gFirstOut = gLocalOut = 0;
        sim.Ctl("transcript-clear");
        const double t0 = Now();
        QTest::keyClick(gMfMain, Qt::Key_W, Qt::ControlModifier);
        const double t1 = Now();
        if (WinCount(0) != 1 || gFirstOut == 0 || gLocalOut == 0) {
            state.SkipWithError("no sweep window from the key");
            break;
        }
        lineSecs = PacedSimLineSecs(sim, kLineRate);
        CloseAll();
        QApplication::processEvents();
        onLine += t1 - gFirstOut;
        toFirst += gFirstOut - t0;
        afterLocal += t1 - gLocalOut;
        wall += t1 - t0;
        ++runs;
        state.SetIterationTime(t1 - t0);
    }
    gComOutProbe = nullptr;
    GnlRemoveKeyboardHook(keys);
    gStarted = started;
    if (runs > 0) {
        state.counters["key_to_first_byte_ms"] = toFirst / double(runs) * 1000;
        state.counters["after_GL_ms"] = afterLocal / double(runs) * 1000;
        state.counters["wall_ms"] = wall / double(runs) * 1000;
        state.counters["line_ms"] = lineSecs * 1000;
        if (lineSecs > 0) state.counters["ratio_to_line"] = onLine / double(runs) / lineSecs;
    }
    InstrTraceBlksFree();
    InstrDisconnect(false);
    SeamSetResponder({});
}
BENCHMARK(BM_DisplaySweepKey)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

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
