// One automation round trip as a script makes it: an execute ("FromPC") and
// a request of DDEStatus over the link, the program serving from its event
// loop. Goal: under 1 ms for the pair.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <string>

#include "app/ddelink.h"
#include "bench/benchapp.h"
#include "platform/linkframe.h"
#include "platform/linkpath.h"

namespace {

int Connect() {
    static bool started = false;
    if (!started) {
        started = true;
        BenchApp("bench_app");
        // The link's runtime folder.
        setenv("XDG_RUNTIME_DIR", BenchFolder("ddelink_bench").c_str(), 1);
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
