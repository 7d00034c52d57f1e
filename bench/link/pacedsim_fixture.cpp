/*
 * Forks the simulator found beside the running executable, waits for its files to appear and talks
 * to it over a Unix socket, with a new connection for each command. PacedSimStart fills the
 * record's folder, control path and pid; Answer and the destructor work from those. The byte and
 * time figures come from two counter queries, so they need a simulator started with a control
 * socket.
 */
#include "pacedsim_fixture.h"

#include <ctime>

#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

PacedSim::~PacedSim() {
    // The guard matters: pid stays -1 without a successful fork, and kill(-1) would signal every
    // process the user may signal. Waiting before the folder goes keeps the child from writing
    // into it during removal.
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (!dir.empty()) fs::remove_all(dir);
}

bool PacedSim::Ctl(const std::string& command) const { return Answer(command).rfind("ok", 0) == 0; }

std::string PacedSim::Answer(const std::string& command) const {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return "";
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
    return answer;
}

void PacedSimApp() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps references to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "bench_link";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

bool PacedSimStart(PacedSim& sim, int32_t baud, bool control, const std::vector<std::string>& args) {
    char tmpl[] = "/tmp/orvbenchXXXXXX";
    if (!mkdtemp(tmpl)) return false;
    sim.dir = tmpl;
    const std::string link = sim.dir + "/port";
    if (control) sim.control = sim.dir + "/ctl";
    const std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / "pvxsim").string();
    // The whole command line is built before the fork: the child only execs.
    std::vector<std::string> words = {exe, "--link", link};
    if (control) words.insert(words.end(), {"--control", sim.control});
    words.insert(words.end(), {"--log", sim.dir + "/log", "--pace-exact", "--baud", std::to_string(baud)});
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    sim.pid = fork();
    if (sim.pid == 0) {
        execv(exe.c_str(), argv.data());
        // _exit skips the exit handlers and stdio buffers inherited from the parent.
        _exit(127);
    }
    const auto up = [&] { return fs::exists(link) && (!control || fs::exists(sim.control)); };
    // At most 200 sleeps of 10 ms, about 2 s.
    for (int i = 0; i < 200 && !up(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("ORVISTA_COM1", link.c_str(), 1);
    return fs::exists(link);
}

int64_t PacedSimLineBytes(const PacedSim& sim) {
    int64_t total = 0;
    for (const char* what : {"tx-count", "rx-count"}) {
        const std::string a = sim.Answer(what);
        // Either count missing makes the total 0, not a one-way figure.
        if (a.rfind("ok ", 0) != 0) return 0;
        total += std::atoll(a.c_str() + 3);
    }
    return total;
}

double PacedSimLineSecs(const PacedSim& sim, int32_t baud) {
    // For example, 11520 bytes are 115200 bits, 1 s at 115200 baud.
    return double(PacedSimLineBytes(sim)) * 10 / baud;
}

double Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
