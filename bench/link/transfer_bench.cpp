// Measurement transfers from the simulated instrument paced at 115200 baud:
// a whole screen picture (PNG and the run-length form, through the packet
// handshake) and a sweep ("QS", "QW", "QM" of the analyzer state). Reported
// as the wall time against the time the line itself needs for the bytes the
// instrument sends (10 bits a byte); the handshake's round trips and the
// gathering of chunks are what the ratio shows above 1.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QTimer>
#include <algorithm>

#include "link/comport.h"
#include "link/connect.h"
#include "link/transfer.h"
#include "pacedsim_fixture.h"

namespace {

constexpr int32_t kPacket = 1024;  // the simulator's packet size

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
    double wall = 0, lineBytes = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        ByteBuf settings, image;
        const double t0 = Now();
        const int32_t len = InstrScreenGet(settings, image);
        const double t1 = Now();
        if (len <= 0) {
            state.SkipWithError("the screen did not arrive");
            break;
        }
        // Acknowledge, "#0", the object and its byte, the length and ",",
        // then per packet its acknowledge, "#0", flag, length, checksum, CR.
        const int32_t packets = (len + kPacket - 1) / kPacket;
        lineBytes = 2 + 2 + double(settings.size()) + double(std::to_string(len).size()) + 1 + double(len) +
                    packets * (2.0 + 6 + 1);
        wall += t1 - t0;
        ++runs;
        state.SetIterationTime(t1 - t0);
    }
    state.counters["bytes"] = lineBytes;
    Report(state, wall, lineBytes * 10 / kLineRate, runs);
    InstrDisconnect(false);
}

void BM_SweepTransfer(benchmark::State& state) {
    PacedSim sim;
    QTimer tick;
    if (!Setup(sim, tick) || !sim.Ctl("settings analyzer")) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    double wall = 0, lineBytes = 0;
    int64_t runs = 0;
    GenElems trace = 0;
    for (auto _ : state) {
        ByteBuf nodes, results;
        InstrTraceHdrRec hdr;
        const double t0 = Now();
        const CmdErrorCode e1 = InstrSetupGet(nodes);
        const GenElems h = e1 == 0 ? InstrTraceGet(false, trace, hdr) : 0;
        const CmdErrorCode e3 = h ? InstrMeasGet(results) : gComError;
        const double t1 = Now();
        if (e1 != 0 || h == 0 || e3 != 0) {
            state.SkipWithError("the sweep did not arrive");
            break;
        }
        auto* p = static_cast<const uint8_t*>(GenElemsLock(&trace));
        const double len = p ? double((p[0] << 8) | p[1]) : 0;
        GenElemsUnlock(&trace);
        // QS: acknowledge, "#0", nodes, CR. QW: two acknowledges, the block
        // ("#0", flag, length, data, checksum) and CR. QM: acknowledge, the
        // records with "#0" and checksum each (the commas are in results), CR.
        const double blocks = 1 + double(std::count(results.begin(), results.end(), uint8_t(',')));
        lineBytes = (2 + 2 + double(nodes.size()) + 1) + (4 + 6 + len + 1) + (2 + double(results.size()) + blocks * 3 + 1);
        wall += t1 - t0;
        ++runs;
        state.SetIterationTime(t1 - t0);
    }
    if (trace) GenElemsFree(&trace);
    state.counters["bytes"] = lineBytes;
    Report(state, wall, lineBytes * 10 / kLineRate, runs);
    InstrDisconnect(false);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ScreenTransfer, png, "png")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenTransfer, rle, "rle")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepTransfer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
