// The file control's costs: listing a PC folder of 1,000 cable models (goal
// 10 ms, and at most 1.5 times the bare floor of listing the folder and
// opening, reading and closing each file by its path, measured beside it),
// reading a 300-point transducer (goal 5,000 a second) and reading and
// writing it (goal 1,000 a second: a write replaces the file through a
// temporary one made durable, the file and its folder each synced to the
// disk, and those two syncs alone take most of a millisecond on a disk, far
// more than the text's parsing and forming), and ten uploads to the
// simulated instrument at 115200 baud against the time the bytes need on
// the line both ways: the simulator carries the program's bytes at the line
// rate too, and an upload is mostly those.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <time.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <memory>

#include "bench/link/pacedsim_fixture.h"
#include "datasets/dsfolder.h"
#include "files/filecmd.h"
#include "files/mdlfile.h"
#include "instrfiles/fctllists.h"
#include "instrfiles/fctlxfer.h"
#include "link/comport.h"
#include "link/connect.h"
#include "platform/dialogseam.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    std::string path;
    TempDir() {
        char tmpl[] = "/tmp/orvfctlbenchXXXXXX";
        if (mkdtemp(tmpl)) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void WriteCable(const std::string& dir, const std::string& name) {
    std::ofstream(dir + "/" + name + ".zqc", std::ios::binary)
        << "Cable Model Name," << name << "\r\nPropagation Velocity, 198000000\r\n1, 10, .05\r\n2, 100, .15\r\n"
        << "3, 1000, .5\r\n";
}

double Seconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_PcListFill1000(benchmark::State& state) {
    PacedSimApp();
    TempDir dir;
    for (int i = 0; i < 1000; ++i) WriteCable(dir.path, "C" + std::to_string(i));
    MdlSetKind(kFileCable);
    gDsFolder = dir.path;
    QTreeWidget list;
    const double t0 = Seconds();
    for (auto _ : state) FCtlPcListFill(&list);
    // Against the goal of 10 ms for the thousand.
    if (state.iterations() > 0) state.counters["ratio_to_goal"] = (Seconds() - t0) / double(state.iterations()) / 0.010;
    if (list.topLevelItemCount() != 1000) state.SkipWithError("not every file was listed");
}

// What no listing can go below: the folder's entries, and each file opened,
// read and closed; by its path, as every reader of a file opens it, and
// (the lower floor still) by its name in the open folder.
void PcListFloor(benchmark::State& state, bool byPath) {
    TempDir dir;
    for (int i = 0; i < 1000; ++i) WriteCable(dir.path, "C" + std::to_string(i));
    char buf[4096];
    int64_t bytes = 0;
    for (auto _ : state) {
        DIR* d = opendir(dir.path.c_str());
        if (!d) {
            state.SkipWithError("the folder did not open");
            break;
        }
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            const int fd = byPath ? open((dir.path + "/" + e->d_name).c_str(), O_RDONLY | O_CLOEXEC)
                                  : openat(dirfd(d), e->d_name, O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n > 0) bytes += n;
            close(fd);
        }
        closedir(d);
    }
    benchmark::DoNotOptimize(bytes);
}

void BM_PcListFloor1000(benchmark::State& state) { PcListFloor(state, true); }
void BM_PcListFloorAt1000(benchmark::State& state) { PcListFloor(state, false); }

void TransducerRun(benchmark::State& state, bool write) {
    PacedSimApp();
    TempDir dir;
    const std::string in = dir.path + "/t.zqt", out = dir.path + "/o.zqt";
    {
        std::ofstream f(in, std::ios::binary);
        f << "Transducer Name,T300\r\nUnit,dB\r\n";
        for (int i = 1; i <= 300; ++i) f << i << ", " << i * 1000000 << ", " << (i % 13) * .5 << "\r\n";
    }
    MdlSetKind(kFileTransducer);
    auto rec = std::make_unique<InstrFileRec>();
    for (auto _ : state) {
        int16_t failLine = 0;
        if (!MdlRead(in, *rec, failLine, false) || (write && !MdlWrite(out, *rec, true))) {
            state.SkipWithError("read or write failed");
            break;
        }
    }
    state.counters["per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TransducerRead300(benchmark::State& state) { TransducerRun(state, false); }
void BM_TransducerReadWrite300(benchmark::State& state) { TransducerRun(state, true); }

void BM_TenUploadsAtLineRate(benchmark::State& state) {
    constexpr int32_t kRate = 115200;
    PacedSimApp();
    SeamSetResponder([](QDialog*) {});
    PacedSim sim;
    if (!PacedSimStart(sim, kRate, true) || InstrConnect(1, kRate) != 0) {
        state.SkipWithError("the simulator did not answer");
        return;
    }
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] { ComPoll(); });
    tick.start(50);
    TempDir dir;
    MdlSetKind(kFileCable);
    gDsFolder = dir.path;
    for (int i = 0; i < 10; ++i) WriteCable(dir.path, "U" + std::to_string(i));
    QTreeWidget pc, instr;
    FCtlPcListFill(&pc);
    for (int i = 0; i < pc.topLevelItemCount(); ++i) pc.topLevelItem(i)->setSelected(true);
    double lineSecs = 0;
    double wall = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        sim.Ctl("files-clear");
        sim.Ctl("transcript-clear");
        instr.clear();
        const double w0 = Seconds();
        FCtlUpload(&pc, &instr);
        const double w1 = Seconds();
        if (instr.topLevelItemCount() != 10) {
            state.SkipWithError("the uploads did not all arrive");
            break;
        }
        lineSecs = PacedSimLineSecs(sim, kRate);
        wall += w1 - w0;
        ++runs;
        state.SetIterationTime(w1 - w0);
    }
    InstrDisconnect(false);
    SeamSetResponder({});
    if (runs == 0) return;
    state.counters["line_ms"] = lineSecs * 1000;
    state.counters["wall_ms"] = wall / double(runs) * 1000;
    state.counters["ratio_to_line"] = lineSecs > 0 ? wall / double(runs) / lineSecs : 0;
}

}  // namespace

BENCHMARK(BM_PcListFill1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PcListFloor1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PcListFloorAt1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransducerRead300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransducerReadWrite300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenUploadsAtLineRate)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
