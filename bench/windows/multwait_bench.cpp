// The interval wait of a series sleeps on the event loop: the processor
// time it takes while two seconds pass, as a share of those seconds (the
// goal is below 2 %). Also the block and marker walk of an ingest.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <ctime>

#include "app/menus.h"
#include "app/startup.h"
#include "frame/bytebuf.h"
#include "link/connect.h"
#include "windows/multtrans.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvrecs.h"

namespace {

void NeedApp() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_windows";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

double CpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

void IntervalWait(benchmark::State& state) {
    NeedApp();
    gInstrConnected = true;
    gRunMode = 3;
    double share = 0;
    for (auto _ : state) {
        gStopState = 0;
        gMultTrans = MultTransRec{};
        gMultTrans.AcqTimes = 2;
        gMultTrans.AcqInterval = 2;
        MultTransBegin(true);
        MultTransStart();
        const double cpu = CpuSeconds();
        benchmark::DoNotOptimize(MultTransNext());
        share = (CpuSeconds() - cpu) / 2.0;
        MultTransStop();
    }
    state.counters["cpu_share_percent"] = share * 100;
    gInstrConnected = false;
}
BENCHMARK(IntervalWait)->Iterations(2)->Unit(benchmark::kMillisecond);

// A "QM" answer of five result records with the marker block last.
void FindMarkersInResults(benchmark::State& state) {
    ByteBuf buf;
    for (int k = 0; k < 4; ++k) {
        const ByteBuf rec = {uint8_t(0xC0 | (20 + k)), 0, 100};
        buf.insert(buf.end(), rec.begin(), rec.end());
        buf.insert(buf.end(), 100, 0);
        buf.push_back(',');
    }
    buf.insert(buf.end(), {11, uint8_t((6 * 147) >> 8), uint8_t(6 * 147)});
    for (int i = 0; i < 6; ++i) {
        ByteBuf m(147, 0);
        m[0] = 6;
        m[16] = 1;
        m[17] = 1;
        buf.insert(buf.end(), m.begin(), m.end());
    }
    WvWindowRec win;
    for (auto _ : state) {
        ByteBuf out;
        benchmark::DoNotOptimize(WvFindBlock(buf, out, 11, true));
        benchmark::DoNotOptimize(WvMrkrsFromDs(out, win));
    }
}
BENCHMARK(FindMarkersInResults);

}  // namespace
