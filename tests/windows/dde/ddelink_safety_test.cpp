// The automation link keeps to its user: folder and socket permissions, other
// users' connections, malformed frames, and requests that arrive together.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/dde.h"
#include "link/dscmd.h"
#include "platform/eventloop.h"
#include "platform/linkframe.h"
#include "platform/linkpath.h"
#include "platform/linkserver.h"
#include "windows/dde/ddelink_fixture.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

int RawConnect() {
    const std::string path = LinkSocketPath(false);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Serves the link until the socket has something to read or is closed; what
// was read, and whether the server closed it.
std::string ServeAndRead(int fd, bool& closed, int ms = 3000) {
    std::string got;
    closed = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        DoEvents();
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n == 0) {
            closed = true;
            break;
        }
        if (n > 0) {
            got.append(buf, size_t(n));
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

std::string Frame(char verb, const std::string& payload) {
    std::string f;
    LinkFrameAppend(f, verb, payload);
    return f;
}

}  // namespace

TEST_F(DdeLinkTest, SocketIsTheOwnersAlone) {
    const std::string folder = runtime + "/orvista";
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder + "/OrvistaLink"), 0600u);
    EXPECT_TRUE(S_ISSOCK([&] {
        struct stat st {};
        ::lstat((folder + "/OrvistaLink").c_str(), &st);
        return st.st_mode;
    }()));
}

TEST_F(DdeLinkTest, AnotherUserGetsNoAnswer) {
    if (::getuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "needs the superuser and setpriv";
    // The client refuses a folder that is not its user's, and cannot enter it.
    const ClientRun r = RunClient({"exec", "Settings", "status"}, "", 65534);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    // With the folders opened up, the peer check closes the connection
    // unanswered and nothing runs.
    const std::string folder = runtime + "/orvista";
    const std::string sock = folder + "/OrvistaLink";
    ASSERT_EQ(::chmod(runtime.c_str(), 0711), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0711), 0);
    ASSERT_EQ(::chmod(sock.c_str(), 0666), 0);
    DdeSetStatus(kDdeStatusUnknown);
    QProcess p;
    p.start("setpriv", {"--reuid", "65534", "--regid", "65534", "--clear-groups", "/usr/bin/python3", "-c",
                        "import socket,sys\n"
                        "s=socket.socket(socket.AF_UNIX)\n"
                        "s.connect(sys.argv[1])\n"
                        "s.sendall(b'\\x09\\x00\\x00\\x00R' + b'DDEStatus')\n"
                        "s.settimeout(5)\n"
                        "try:\n"
                        "    print(repr(s.recv(100)))\n"
                        "except ConnectionResetError:\n"
                        "    print(repr(b''))\n",
                        QString::fromStdString(sock)});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (p.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < until) {
        DoEvents();
        p.waitForFinished(10);
    }
    ::chmod(sock.c_str(), 0600);
    ::chmod(folder.c_str(), 0700);
    ::chmod(runtime.c_str(), 0700);
    EXPECT_EQ(p.readAllStandardOutput().trimmed().toStdString(), "b''") << p.readAllStandardError().toStdString();
    // Not even the link's opening reached the program.
    EXPECT_EQ(DdeGetStatus(), kDdeStatusUnknown);
}

TEST_F(DdeLinkTest, MalformedFrameClosesOnlyItsConnection) {
    const std::string bad[] = {
        std::string("\0\0\0\0", 4),                 // empty frame
        std::string("\xFF\xFF\xFF\x7F", 4),         // beyond the cap
        Frame('Z', "what"),                         // no verb of a client
        Frame(kLinkAck, ""),                        // an answer sent as request
    };
    for (const std::string& b : bad) {
        const int good = RawConnect();
        const int evil = RawConnect();
        ASSERT_GE(good, 0);
        ASSERT_GE(evil, 0);
        ASSERT_EQ(::send(evil, b.data(), b.size(), MSG_NOSIGNAL), ssize_t(b.size()));
        bool closed = false;
        EXPECT_EQ(ServeAndRead(evil, closed), "");
        EXPECT_TRUE(closed);
        const std::string ask = Frame(kLinkRequest, "DDEStatus");
        ASSERT_EQ(::send(good, ask.data(), ask.size(), MSG_NOSIGNAL), ssize_t(ask.size()));
        std::string got = ServeAndRead(good, closed, 300);
        EXPECT_EQ(got, Frame(kLinkText, " 0"));
        EXPECT_FALSE(closed);
        ::close(evil);
        ::close(good);
        DoEvents();
    }
    // Unknown items are refused on a connection that stays open.
    const int fd = RawConnect();
    const std::string ask = Frame(kLinkRequest, "Password");
    ASSERT_EQ(::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL), ssize_t(ask.size()));
    bool closed = false;
    EXPECT_EQ(ServeAndRead(fd, closed, 300).substr(4, 1), std::string(1, kLinkRefused));
    EXPECT_FALSE(closed);
    ::close(fd);
}

TEST_F(DdeLinkTest, TwoClientsAreServedOneAfterTheOther) {
    Connect();
    ByteBuf answer;
    ASSERT_EQ(InstrDsList(answer), 0);
    const std::string catalogue(answer.begin(), answer.end());
    // A slow instrument: each catalogue waits in the message loop long
    // enough for the other client's request to arrive meanwhile.
    ASSERT_EQ(sim.Ctl("delay 150"), "ok");
    bool busyLost = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The tick comes only through a command's wait: while the link
        // serves, the flag is up.
        if (LinkServerServing() && !gDdeBusy) busyLost = true;
    });
    watch.start(1);
    QProcess a, b;
    const QString client = QString::fromStdString(BinDir() + "/orvlink");
    const QStringList verbs = {"exec", "ListDatasets", "get", "exec", "ListDatasets", "get"};
    a.start(client, verbs);
    b.start(client, verbs);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((a.state() != QProcess::NotRunning || b.state() != QProcess::NotRunning) &&
           std::chrono::steady_clock::now() < until)
        DoEvents();
    watch.stop();
    const std::string expect = catalogue + "\n" + catalogue + "\n";
    EXPECT_EQ(a.readAllStandardOutput().toStdString(), expect);
    EXPECT_EQ(b.readAllStandardOutput().toStdString(), expect);
    EXPECT_FALSE(busyLost);
    EXPECT_FALSE(gDdeBusy);
}

TEST_F(DdeLinkTest, AClientThatNeverReadsGetsItsAnswersOnlyAsItReads) {
    // A big settings text, asked for many times by a client that reads
    // nothing until it has sent every request.
    const std::string text(1000000, 'S');
    DdeSetSettings(text);
    const int greedy = RawConnect();
    ASSERT_GE(greedy, 0);
    const int small = 4096;
    ::setsockopt(greedy, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    const int asks = 100;
    std::string all;
    for (int i = 0; i < asks; ++i) all += Frame(kLinkRequest, "DDESettings");
    ASSERT_EQ(::send(greedy, all.data(), all.size(), MSG_NOSIGNAL), ssize_t(all.size()));
    int64_t most = 0;
    for (int i = 0; i < 2000; ++i) {
        DoEvents();
        most = std::max(most, LinkServerUnsent());
    }
    // A few answers wait for it, not all hundred.
    EXPECT_LT(most, int64_t(10) * int64_t(text.size()));
    // Another client is served meanwhile.
    const int other = RawConnect();
    ASSERT_GE(other, 0);
    const std::string ask = Frame(kLinkRequest, "DDEStatus");
    ASSERT_EQ(::send(other, ask.data(), ask.size(), MSG_NOSIGNAL), ssize_t(ask.size()));
    bool closed = false;
    EXPECT_EQ(ServeAndRead(other, closed, 300), Frame(kLinkText, " 0"));
    ::close(other);
    // Reading, it gets every answer, whole and in order.
    const std::string one = Frame(kLinkText, text);
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (got.size() < one.size() * asks && std::chrono::steady_clock::now() < until) {
        DoEvents();
        char buf[65536];
        const ssize_t n = ::recv(greedy, buf, sizeof buf, 0);
        if (n > 0) got.append(buf, size_t(n));
        if (n == 0) break;
    }
    ASSERT_EQ(got.size(), one.size() * asks);
    for (int i = 0; i < asks; ++i) EXPECT_EQ(got.compare(size_t(i) * one.size(), one.size(), one), 0) << i;
    ::close(greedy);
    DoEvents();
}
