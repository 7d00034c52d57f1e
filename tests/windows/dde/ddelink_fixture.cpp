/*
 * Serves the automation link inside the test process and gives the tests two ways to talk to it:
 * the real client as a child process, or a bare socket. Server and test share one thread, so every
 * wait for an answer has to run the event loop, or the request would never be served. The first
 * SetUp makes a private runtime folder and starts the server, which then stays up for later tests;
 * each SetUp resets the program's link state, and TearDown takes down the viewer, the connection
 * and the simulator.
 */
#include "windows/dde/ddelink_fixture.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/dde.h"
#include "app/ddelink.h"
#include "app/startup.h"
#include "datasets/fmdsviewer.h"
#include "frame/dialogs.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"
#include "platform/linkframe.h"
#include "platform/linkpath.h"
#include "platform/linkserver.h"
#include "windows/win_fixture.h"

namespace fs = std::filesystem;

// Empty until the first SetUp makes the folder, then shared by all tests of the process, as the
// server's socket lives in it.
std::string DdeLinkTest::runtime;

namespace {

// The tests' runtime folder goes when the tests end.
std::string gRuntimeMade;
// The destructor of this static object runs at process exit. The error code overload keeps a
// failed removal from throwing there.
struct RemoveRuntime {
    ~RemoveRuntime() {
        std::error_code ec;
        if (!gRuntimeMade.empty()) fs::remove_all(gRuntimeMade, ec);
    }
} gRemoveRuntime;

}  // namespace

std::string BinDir() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

// Waits at most 60 seconds; a client still running then is killed and the result is the default
// one, code -1 and no output. A client that crashed also gives -1.
ClientRun RunClient(const std::vector<std::string>& args, const std::string& input, int asUser) {
    QProcess p;
    QStringList a;
    QString program = QString::fromStdString(BinDir() + "/orvlink");
    // setpriv becomes the program and orvlink its first plain argument, so the client's own
    // arguments must be added after this.
    if (asUser) {
        a << "--reuid" << QString::number(asUser) << "--regid" << QString::number(asUser) << "--clear-groups"
          << program;
        program = "setpriv";
    }
    for (const std::string& s : args) a << QString::fromStdString(s);
    p.setProgram(program);
    p.setArguments(a);
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    p.start();
    p.write(input.data(), qint64(input.size()));
    // Gives the client the end of its input, so that one reading stdin does not wait for more.
    p.closeWriteChannel();
    // A start that failed at once has already sent its quit, which a loop not yet running would
    // miss; without this check the wait would last the full 60 seconds.
    if (p.state() != QProcess::NotRunning) loop.exec();
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    // The link's closing reaches the program after the client has ended.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (std::chrono::steady_clock::now() < until) DoEvents();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString()};
}

RawClient::RawClient() {
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string path = LinkSocketPath(false);
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
    // On failure fd is left at -1, which tests check and the destructor skips.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        fd = -1;
    }
}

RawClient::~RawClient() {
    if (fd >= 0) ::close(fd);
}

bool RawClient::Send(char verb, const std::string& payload) {
    std::string out;
    LinkFrameAppend(out, verb, payload);
    // With MSG_NOSIGNAL a connection closed by the server makes send fail instead of ending the
    // test process with SIGPIPE.
    return ::send(fd, out.data(), out.size(), MSG_NOSIGNAL) == ssize_t(out.size());
}

// Tries the bytes already received first, since one read can bring more than one answer. Otherwise
// it reads without blocking while the event loop serves the link, until a frame is whole, the
// server closes (recv gives 0) or 30 seconds pass.
std::string RawClient::Answer() {
    LinkFrame frame;
    bool got = LinkFrameTake(in, kLinkAnswerMax, frame) == LinkTakeFrame;
    if (!got)
        EvWaitFor([&] {
            char buf[65536];
            ssize_t n;
            while ((n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT)) > 0) in.append(buf, size_t(n));
            got = LinkFrameTake(in, kLinkAnswerMax, frame) == LinkTakeFrame;
            return got || n == 0;
        }, 30000);
    return got ? frame.payload : "<no answer>";
}

std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

void DdeLinkTest::SetUp() {
    DsVwTest::SetUp();
    if (runtime.empty()) {
        char tmpl[] = "/tmp/orvrunXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        runtime = tmpl;
        gRuntimeMade = runtime;
        // Must be set before the server starts, because the socket's place is derived from it.
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    // One server for the whole process, as the program has.
    if (!LinkServerListening()) { ASSERT_TRUE(DdeLinkStart()); }
    gRunMode = kRunModeNormal;
    gStarted = 1;  // the program has started: requests are served
    gDdeSettings.clear();
    gDdeFromInstr = false;
    gDdeColor = -1;
    gDlgModeless = false;
    DdeSetStatus(kDdeStatusDone);
    QGuiApplication::clipboard()->clear();
    closer = new QTimer();
    QObject::connect(closer, &QTimer::timeout, [this] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            // Modal boxes are left alone; only visible modeless ones named FmMsg are noted and
            // closed, every 20 ms.
            if (!d || !d->isVisible() || d->isModal() || d->objectName() != "FmMsg") continue;
            modeless.push_back(SeamDialogText(d));
            d->close();
        }
    });
    closer->start(20);
}

std::vector<std::string> DdeLinkTest::ModelessTexts() {
    std::vector<std::string> t;
    // The swap hands over the texts and empties the list, so the next call returns only newer
    // ones.
    t.swap(modeless);
    return t;
}

void DdeLinkTest::TearDown() {
    // The timer goes first, as its callback uses this fixture. The connection and the port are
    // closed before the simulator at their other end stops.
    delete closer;
    closer = nullptr;
    if (gFmDsViewer) DlgUnload(gFmDsViewer, 0);
    InstrDisconnect(false);
    if (gComPort.IsOpen == -1) GenComClose(&gComPort);
    gInstrConnected = false;
    sim.Stop();
    unsetenv("ORVISTA_COM1");
    DsVwTest::TearDown();
}

void DdeLinkTest::Connect() {
    // The simulator has to be running with its settings and screen loaded before SimLinkUp
    // connects to it.
    ASSERT_TRUE(sim.Start({"--firmware", "v12.00", "--model", "13"}));
    ASSERT_EQ(sim.Ctl("settings analyzer"), "ok");
    ASSERT_EQ(sim.Ctl("screen png"), "ok");
    SimLinkUp(sim);
    gInstrFamily = 1;
}
