// Measurement transfers from the simulated instrument paced exactly at
// 115200 baud: a whole screen picture (PNG and the run-length form, through
// the packet handshake) and a sweep ("QS", "QW", "QM" of the analyzer
// state). Reported as the wall time against the time the line itself needs
// for the bytes that crossed it both ways (10 bits a byte); what the ratio
// shows above 1 is the program's own time between the bytes.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QTimer>

#include "link/comport.h"
#include "link/connect.h"
#include "link/transfer.h"
#include "pacedsim_fixture.h"

namespace {

// The simulator at the line rate, connected; false when it did not come up.
bool Setup(PacedSim& sim, QTimer& tick) {
    PacedSimApp();
    if (!PacedSimStart(sim, kLineRate, true)) return false;
    QObject::connect(&tick, &QTimer::timeout, [] { ComPoll(); });
    tick.start(50);
    return sim.Ctl("ping") && InstrConnect(1, kLineRate) == 0;
}

void Report(benchmark::State& state, double wall, double lineSecs, int64_t runs) {
    if (runs == 0) return;
    state.counters["line_ms"] = lineSecs * 1000;
    state.counters["wall_ms"] = wall / double(runs) * 1000;
    state.counters["ratio_to_line"] = wall / double(runs) / lineSecs;
}

void BM_ScreenTransfer(benchmark::State& state, const char* form) {
    PacedSim sim;
    QTimer tick;
    if (!Setup(sim, tick) || !sim.Ctl(std::string("screen ") + form)) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    double wall = 0, lineSecs = 0;
    int64_t runs = 0, bytes = 0;
    for (auto _ : state) {
        ByteBuf settings, image;
        sim.Ctl("transcript-clear");
        const double t0 = Now();
        const int32_t len = InstrScreenGet(settings, image);
        const double t1 = Now();
        if (len <= 0) {
            state.SkipWithError("the screen did not arrive");
            break;
        }
        bytes = PacedSimLineBytes(sim);
        lineSecs = PacedSimLineSecs(sim, kLineRate);
        wall += t1 - t0;
        ++runs;
        state.SetIterationTime(t1 - t0);
    }
    state.counters["bytes"] = double(bytes);
    Report(state, wall, lineSecs, runs);
    InstrDisconnect(false);
}

void BM_SweepTransfer(benchmark::State& state) {
    PacedSim sim;
    QTimer tick;
    if (!Setup(sim, tick) || !sim.Ctl("settings analyzer")) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    double wall = 0, lineSecs = 0;
    int64_t runs = 0, bytes = 0;
    GenElems trace = 0;
    for (auto _ : state) {
        ByteBuf nodes, results;
        InstrTraceHdrRec hdr;
        sim.Ctl("transcript-clear");
        const double t0 = Now();
        const CmdErrorCode e1 = InstrSetupGet(nodes);
        const GenElems h = e1 == 0 ? InstrTraceGet(false, trace, hdr) : 0;
        const CmdErrorCode e3 = h ? InstrMeasGet(results) : gComError;
        const double t1 = Now();
        if (e1 != 0 || h == 0 || e3 != 0) {
            state.SkipWithError("the sweep did not arrive");
            break;
        }
        bytes = PacedSimLineBytes(sim);
        lineSecs = PacedSimLineSecs(sim, kLineRate);
        wall += t1 - t0;
        ++runs;
        state.SetIterationTime(t1 - t0);
    }
    if (trace) GenElemsFree(&trace);
    state.counters["bytes"] = double(bytes);
    Report(state, wall, lineSecs, runs);
    InstrDisconnect(false);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ScreenTransfer, png, "png")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenTransfer, rle, "rle")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepTransfer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
