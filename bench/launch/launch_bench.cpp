// Start-up as the operator sees it: from exec of the program to its first
// window mapped on the X server (the splash), against a trivial Qt Widgets
// program (QApplication and a QMainWindow shown) started the same way, the
// two in turn on one private Xvfb, so that the ratio holds however busy the
// machine is. Each process is killed as soon as its window maps.
//
// A second benchmark times the program alone to its main window.
//
//   bench_launch [--benchmark_repetitions=9 ...]
//
// The program gets a fresh settings folder per run (no settings file: the
// defaults, as on a new installation) and no instrument port.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Server {
    pid_t pid = 0;
    std::string display;
    xcb_connection_t* conn = nullptr;
    fs::path home;
    ~Server() {
        if (conn) xcb_disconnect(conn);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        if (!home.empty()) fs::remove_all(home, ec);
    }
};

fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A private Xvfb; -displayfd tells which display it took.
Server& TheServer() {
    static Server s;
    if (s.conn) return s;
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    if (posix_spawnp(&s.pid, "Xvfb", &fa, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench_launch: Xvfb cannot be started\n");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    char buf[32] = {};
    ssize_t n = 0, got = 0;
    while (got < ssize_t(sizeof buf - 1) && (n = read(fds[0], buf + got, sizeof buf - 1 - got)) > 0) {
        got += n;
        if (buf[got - 1] == '\n') break;
    }
    close(fds[0]);
    s.display = ":" + std::string(buf, buf + (got > 0 && buf[got - 1] == '\n' ? got - 1 : got));
    s.conn = xcb_connect(s.display.c_str(), nullptr);
    if (xcb_connection_has_error(s.conn)) {
        std::fprintf(stderr, "bench_launch: no connection to Xvfb %s\n", s.display.c_str());
        std::exit(1);
    }
    // Every top-level window of every client maps as a child of the root.
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(s.conn)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(s.conn, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(s.conn);
    s.home = fs::temp_directory_path() / ("bench_launch_" + std::to_string(getpid()));
    fs::create_directories(s.home);
    return s;
}

// Seconds from spawning the program to the nth window it maps (1: the first).
double TimeToMap(const fs::path& program, int nth) {
    Server& s = TheServer();
    const fs::path run = s.home / std::to_string(Clock::now().time_since_epoch().count());
    fs::create_directories(run / "config");
    fs::create_directories(run / "data");
    fs::create_directories(run / "runtime");
    fs::permissions(run / "runtime", fs::perms::owner_all);
    std::vector<std::string> env = {"DISPLAY=" + s.display, "HOME=" + run.string(),
                                    "XDG_CONFIG_HOME=" + (run / "config").string(),
                                    "XDG_DATA_HOME=" + (run / "data").string(),
                                    "XDG_RUNTIME_DIR=" + (run / "runtime").string(),
                                    "QT_QPA_PLATFORM=xcb"};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    if (const char* lang = std::getenv("LANG")) env.push_back(std::string("LANG=") + lang);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program.string();
    char* argv[] = {arg0.data(), nullptr};
    // Events of the previous run are stale.
    while (xcb_generic_event_t* e = xcb_poll_for_event(s.conn)) free(e);
    pid_t pid = 0;
    const auto t0 = Clock::now();
    if (posix_spawn(&pid, arg0.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        std::fprintf(stderr, "bench_launch: %s cannot be started\n", arg0.c_str());
        std::exit(1);
    }
    double seconds = -1;
    while (xcb_generic_event_t* e = xcb_wait_for_event(s.conn)) {
        const bool mapped = (e->response_type & 0x7F) == XCB_MAP_NOTIFY;
        free(e);
        if (mapped && --nth == 0) {
            seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            break;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::error_code ec;
    fs::remove_all(run, ec);
    if (seconds < 0) {
        std::fprintf(stderr, "bench_launch: the X server went away\n");
        std::exit(1);
    }
    return seconds;
}

// Program and reference in turn, each iteration one start of each; the
// ratio of the sums is the figure to hold against its goal.
void BM_StartToFirstWindow(benchmark::State& state) {
    const fs::path program = BinDir() / "orvista", trivial = BinDir() / "bench_trivialqt";
    double a = 0, b = 0;
    for (auto _ : state) {
        a += TimeToMap(program, 1);
        b += TimeToMap(trivial, 1);
    }
    const double n = double(state.iterations());
    state.counters["orvista_s"] = n > 0 ? a / n : 0;
    state.counters["trivial_s"] = n > 0 ? b / n : 0;
    state.counters["ratio"] = b > 0 ? a / b : 0;
}
BENCHMARK(BM_StartToFirstWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The program alone, to its second window: the main window, which appears
// when the splash's stay of 5 s ends. What is beyond the 5 s is start-up
// work the splash did not cover.
void BM_StartToMainWindow(benchmark::State& state) {
    const fs::path program = BinDir() / "orvista";
    double a = 0;
    for (auto _ : state) a += TimeToMap(program, 2);
    const double n = double(state.iterations());
    state.counters["orvista_s"] = n > 0 ? a / n : 0;
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
