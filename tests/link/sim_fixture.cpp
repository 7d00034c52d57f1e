/*
 * Runs the simulator as a child process and prepares the link globals around each test case. SetUp
 * resets the link state and collects dialog texts; StartSim then launches pvxsim in a fresh
 * temporary directory and points ORVISTA_COM1 at its port, which has to happen before a connection
 * is tried. Tests steer the simulator and read its transcript through one-line commands on a
 * control socket. TearDown disconnects while the simulator still runs, then stops it and deletes
 * its directory. The application object and the polling timer are made once and serve all cases.
 */
#include "link/sim_fixture.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDialog>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <QApplication>
#include "link/comport.h"
#include "link/connect.h"
#include "platform/dialogseam.h"

namespace fs = std::filesystem;

namespace {

// The simulator is looked up beside the test executable, so the working directory does not matter.
std::string ExeDir() {
    return fs::read_symlink("/proc/self/exe").parent_path().string();
}

QTimer* gTick = nullptr;

// One application for all cases (headless under ctest).
void NeedApp() {
    if (QCoreApplication::instance()) return;
    // The final 0 keeps a platform the caller has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps referring to argc and argv, so they must be static and outlive this
    // function.
    static int argc = 1;
    static char name[] = "test_link";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace

bool SimProcess::Start(const std::vector<std::string>& args) {
    // mkdtemp writes the real name over the X characters, so this must be a writable array.
    char tmpl[] = "/tmp/orvlinkXXXXXX";
    if (!mkdtemp(tmpl)) return false;
    dir = tmpl;
    link = dir + "/port";
    control = dir + "/ctl";
    log = dir + "/log";
    std::vector<std::string> argv = {ExeDir() + "/pvxsim", "--link", link, "--control", control, "--log", log};
    argv.insert(argv.end(), args.begin(), args.end());
    pid = fork();
    if (pid == 0) {
        // A test that dies (a sanitizer report) takes its simulator along,
        // so no orphan keeps the test runner waiting on its output.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        std::vector<char*> a;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        execv(a[0], a.data());
        // Reached when execv fails; _exit skips the exit handlers and buffered output copied from
        // the parent.
        _exit(127);
    }
    if (pid < 0) return false;
    // Up to 200 tries 10 ms apart, about two seconds. The files can exist before the simulator
    // answers, so the ping decides.
    for (int i = 0; i < 200; ++i) {
        if (fs::exists(link) && fs::exists(control) && Ctl("ping") == "ok") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Can be called twice: pid and dir are reset once dealt with.
void SimProcess::Stop() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        // Waiting reaps the child and makes sure it is gone before its directory is removed.
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    if (!dir.empty()) {
        std::error_code ec;
        fs::remove_all(dir, ec);
        dir.clear();
    }
}

std::string SimProcess::Ctl(const std::string& command) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return "error socket";
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    snprintf(addr.sun_path, sizeof addr.sun_path, "%s", control.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return "error connect";
    }
    std::string line = command + "\n";
    if (write(fd, line.data(), line.size()) != ssize_t(line.size())) {
        close(fd);
        return "error write";
    }
    std::string answer;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') answer += c;
    close(fd);
    return answer;
}

std::string SimProcess::Log() const {
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string CtlValue(const std::string& answer) {
    // "ok 57600" becomes "57600"; a bare "ok" or an error line comes back unchanged.
    return answer.rfind("ok ", 0) == 0 ? answer.substr(3) : answer;
}

void LinkSimTest::SetUp() {
    NeedApp();
    // The search dialog runs its search when shown; message boxes are noted.
    SeamSetResponder([this](QDialog* d) {
        if (d->objectName() != "FmConnect") messages.push_back(SeamDialogText(d));
    });
    if (!gTick) {
        // The main window's housekeeping tick polls the line.
        gTick = new QTimer();
        QObject::connect(gTick, &QTimer::timeout, [] { ComPoll(); });
        gTick->start(50);
    }
    gComShortTimeout = 400;
    gComMediumTimeout = 400;
    gComLongTimeout = 800;
    gComAbort = false;
    gInstrTurnedOff = false;
    gComError = 0;
    ComEndCmd();
    ComSetPortName("COM1");
}

void LinkSimTest::TearDown() {
    InstrDisconnect(false);
    if (gComPort.IsOpen == -1) GenComClose(&gComPort);
    gInstrConnected = false;
    // The log has to be printed before Stop, which deletes the directory it lies in.
    if (HasFailure()) std::cerr << "---- simulator log ----\n" << sim.Log() << "----\n";
    sim.Stop();
    // The responder holds a pointer to this fixture, so it must go before the fixture does.
    SeamSetResponder({});
    unsetenv("ORVISTA_COM1");
}

void LinkSimTest::StartSim(const std::vector<std::string>& args) {
    ASSERT_TRUE(sim.Start(args)) << "pvxsim did not start beside the test";
    setenv("ORVISTA_COM1", sim.link.c_str(), 1);
}

int LinkSimTest::ConnectAt(int rate) {
    return InstrConnect(1, rate);
}

void LinkSimTest::Connect(const std::vector<std::string>& args) {
    StartSim(args);
    ASSERT_EQ(ConnectAt(19200), 0);
    sim.Ctl("transcript-clear");
}

std::string LinkSimTest::Rx() {
    std::string rx = CtlValue(sim.Ctl("rx"));
    sim.Ctl("transcript-clear");
    return rx;
}

std::vector<std::string> LinkSimTest::TakeMessages() {
    std::vector<std::string> m;
    m.swap(messages);
    return m;
}

bool LinkSimTest::SawMessage(const std::string& part) {
    // Messages are looked at but not removed, so a test calls TakeMessages before it checks for
    // the next one.
    for (auto& m : messages)
        if (m.find(part) != std::string::npos) return true;
    return false;
}
