// A 20 KB data object from the simulated instrument paced exactly at 115200
// baud: the wall time against the line's own byte time (10 bits a byte, both
// ways), and the
// program's CPU time while it waits. The wait should cost little more than
// the line itself and almost no CPU.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QTimer>

#include "link/comport.h"
#include "link/connect.h"
#include "link/framing.h"
#include "link/packets.h"
#include "pacedsim_fixture.h"

namespace {

constexpr int32_t kRate = 115200;
constexpr int32_t kObjectData = 20 * 1024;

double Seconds(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_DataObjectAtLineRate(benchmark::State& state) {
    PacedSimApp();
    PacedSim sim;
    if (!PacedSimStart(sim, kRate, true, {"--object-size", std::to_string(kObjectData)}) ||
        InstrConnect(1, kRate) != 0) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] { ComPoll(); });
    tick.start(50);
    double wall = 0, cpu = 0, lineSecs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        sim.Ctl("transcript-clear");
        const double w0 = Seconds(CLOCK_MONOTONIC), c0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        ComBeginCmd();
        InstrCmd("QS", gComLongTimeout);
        ByteBuf list = gComError == 0 ? InstrObjRead(kInstrSettingsObjMax) : ByteBuf();
        ComEndCmd();
        const double w1 = Seconds(CLOCK_MONOTONIC), c1 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        if (ComGetError() != 0 || int32_t(list.size()) < kObjectData) {
            state.SkipWithError("the object did not arrive");
            break;
        }
        lineSecs = PacedSimLineSecs(sim, kRate);
        wall += w1 - w0;
        cpu += c1 - c0;
        ++runs;
        state.SetIterationTime(w1 - w0);
    }
    InstrDisconnect(false);
    if (runs == 0) return;
    state.counters["line_ms"] = lineSecs * 1000;
    state.counters["wall_ms"] = wall / double(runs) * 1000;
    state.counters["over_line_pct"] = (wall / double(runs) / lineSecs - 1) * 100;
    state.counters["cpu_pct"] = cpu / wall * 100;
}

}  // namespace

BENCHMARK(BM_DataObjectAtLineRate)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
