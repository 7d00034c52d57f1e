// Measurement transfers from the simulated instrument paced at 115200 baud:
// a whole screen picture (PNG and the run-length form, through the packet
// handshake) and a sweep ("QS", "QW", "QM" of the analyzer state). Reported
// as the wall time against the time the line itself needs for the bytes the
// instrument sends (10 bits a byte); the handshake's round trips and the
// gathering of chunks are what the ratio shows above 1.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "link/comport.h"
#include "link/connect.h"
#include "link/transfer.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kLineRate = 115200;
constexpr int32_t kPacket = 1024;  // the simulator's packet size

struct PacedSim {
    pid_t pid = -1;
    std::string dir, control;
    ~PacedSim() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        if (!dir.empty()) fs::remove_all(dir);
    }
    bool Ctl(const std::string& command) const {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        snprintf(addr.sun_path, sizeof addr.sun_path, "%s", control.c_str());
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        const std::string line = command + "\n";
        ok = ok && write(fd, line.data(), line.size()) == ssize_t(line.size());
        char c = 0;
        std::string answer;
        while (ok && read(fd, &c, 1) == 1 && c != '\n') answer += c;
        close(fd);
        return answer.rfind("ok", 0) == 0;
    }
};

double Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The simulator at the line rate, connected; false when it did not come up.
bool Setup(PacedSim& sim, QTimer& tick) {
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_link";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    char tmpl[] = "/tmp/orvbenchXXXXXX";
    if (!mkdtemp(tmpl)) return false;
    sim.dir = tmpl;
    const std::string link = sim.dir + "/port";
    sim.control = sim.dir + "/ctl";
    const std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / "pvxsim").string();
    sim.pid = fork();
    if (sim.pid == 0) {
        execl(exe.c_str(), exe.c_str(), "--link", link.c_str(), "--control", sim.control.c_str(), "--log",
              (sim.dir + "/log").c_str(), "--pace", "--baud", std::to_string(kLineRate).c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 200 && !(fs::exists(link) && fs::exists(sim.control)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("ORVISTA_COM1", link.c_str(), 1);
    QObject::connect(&tick, &QTimer::timeout, [] { ComPoll(); });
    tick.start(50);
    return fs::exists(link) && sim.Ctl("ping") && InstrConnect(1, kLineRate) == 0;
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
