// The PC list filled from a folder of 1,000 dataset files (the goal: under
// 100 ms), and ten datasets downloaded into the PC folder from the
// simulated instrument paced exactly at 115200 baud, reported against the
// time the line needs for the bytes that crossed it both ways (the goal:
// within 10 %).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <QDialog>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "datasets/dsfolder.h"
#include "datasets/dslists.h"
#include "datasets/dsxfer.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/pacedsim_fixture.h"
#include "platform/dialogseam.h"

namespace {

struct TempFolder {
    std::string dir;
    TempFolder() {
        char tmpl[] = "/tmp/orvdslbXXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// A dataset file by the layout: header, ",#0", node 84 (last), the 0 byte.
void PutDataset(const std::string& dir, int i) {
    const std::string num = std::to_string(1000 + i % 1000).substr(1);
    const std::string stem = "LIST" + std::to_string(i / 1000);
    std::string f = "'" + stem + "." + num + "',13,2026,12,1,10,0,0,'N',12,0,'13','123456','v3.03',#0";
    f += std::string("\xD4\x00\x02\x00\x00\x00\x00", 7);
    std::ofstream(dir + "/" + stem + num + ".zqd", std::ios::binary) << f;
}

void BM_PcListFill(benchmark::State& state) {
    PacedSimApp();
    TempFolder folder;
    for (int i = 0; i < 1000; ++i) PutDataset(folder.dir, i);
    gDsFolder = folder.dir;
    QTreeWidget list;
    DsLvInit(&list);
    for (auto _ : state) {
        DsPcListFill(&list);
        benchmark::DoNotOptimize(list.topLevelItemCount());
    }
    state.counters["items"] = list.topLevelItemCount();
}

void BM_TenDownloads(benchmark::State& state) {
    PacedSimApp();
    PacedSim sim;
    QTimer tick;
    if (!PacedSimStart(sim, kLineRate, true)) {
        state.SkipWithError("the simulator did not come up");
        return;
    }
    QObject::connect(&tick, &QTimer::timeout, [] { ComPoll(); });
    tick.start(50);
    if (InstrConnect(1, kLineRate) != 0) {
        state.SkipWithError("no connection");
        return;
    }
    // Ten datasets: the eight of the simulator and two more like its first.
    sim.Ctl("ds-add-header 'MORE.009',13,2026,12,1,10,0,0,'N',1,0,'13','123456','v3.03'");
    sim.Ctl("ds-add-header 'MORE.010',13,2026,12,1,10,0,0,'N',1,0,'13','123456','v3.03'");
    SeamSetResponder([](QDialog*) {});  // a box would end the series; none is expected
    TempFolder folder;
    gDsFolder = folder.dir;
    QTreeWidget instr, pc;
    DsLvInit(&instr);
    DsLvInit(&pc);
    double wall = 0, lineSecs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        for (const auto& e : std::filesystem::directory_iterator(folder.dir)) std::filesystem::remove(e.path());
        pc.clear();
        DsInstrListFill(&instr);
        DsLvSelectAll(&instr);
        sim.Ctl("transcript-clear");
        const double t0 = Now();
        DsXferDownload(&instr, &pc);
        const double t1 = Now();
        if (pc.topLevelItemCount() != 10) {
            state.SkipWithError("the downloads did not all arrive");
            break;
        }
        wall += t1 - t0;
        lineSecs = PacedSimLineSecs(sim, kLineRate);
        ++runs;
        state.SetIterationTime(t1 - t0);
    }
    if (runs) {
        state.counters["line_ms"] = lineSecs * 1000;
        state.counters["wall_ms"] = wall / double(runs) * 1000;
        state.counters["ratio_to_line"] = wall / double(runs) / lineSecs;
    }
    SeamSetResponder({});
    InstrDisconnect(false);
}

}  // namespace

BENCHMARK(BM_PcListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenDownloads)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
