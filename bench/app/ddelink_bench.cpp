// One automation round trip as a script makes it: an execute ("FromPC") and
// a request of DDEStatus over the link, the program serving from its event
// loop. Goal: under 1 ms for the pair.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "app/ddelink.h"
#include "platform/linkframe.h"
#include "platform/linkpath.h"

namespace {

// The link's runtime folder, removed when the bench ends.
std::string gBenchDir;
struct RemoveBenchDir {
    ~RemoveBenchDir() {
        std::error_code ec;
        if (!gBenchDir.empty()) std::filesystem::remove_all(gBenchDir, ec);
    }
} gRemoveBenchDir;

int Connect() {
    static char argv0[] = "bench_app";
    static char* argv[] = {argv0, nullptr};
    static int argc = 1;
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QApplication(argc, argv);
        char tmpl[] = "/tmp/orvlinkbXXXXXX";
        if (!mkdtemp(tmpl)) return -1;
        gBenchDir = tmpl;
        setenv("XDG_RUNTIME_DIR", tmpl, 1);
        if (!DdeLinkStart()) return -1;
    }
    const std::string path = LinkSocketPath(false);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
    return fd;
}

void BM_LinkExecuteAndStatus(benchmark::State& state) {
    const int fd = Connect();
    if (fd < 0) {
        state.SkipWithError("no link");
        return;
    }
    std::string ask;
    LinkFrameAppend(ask, kLinkExecute, "FromPC");
    LinkFrameAppend(ask, kLinkRequest, "DDEStatus");
    std::string in;
    for (auto _ : state) {
        if (::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL) != ssize_t(ask.size())) {
            state.SkipWithError("send");
            break;
        }
        int answers = 0;
        while (answers < 2) {
            QCoreApplication::processEvents();
            char buf[256];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) in.append(buf, size_t(n));
            LinkFrame f;
            while (LinkFrameTake(in, kLinkAnswerMax, f) == LinkTakeFrame) ++answers;
        }
    }
    ::close(fd);
}

}  // namespace

BENCHMARK(BM_LinkExecuteAndStatus)->Unit(benchmark::kMicrosecond);
