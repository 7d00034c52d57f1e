// pvxsim: options, the log, the control channel and the main loop.
//
//   pvxsim [--link PATH] [--control PATH] [--log FILE] [--baud RATE]
//          [--model CODE] [--serial TEXT] [--firmware LETTERVERSION]
//          [--options TEXT] [--id TEXT] [--status WORD] [--pace] [--pace-exact]
//          [--object-size BYTES] [--screen-size BYTES] [--screen FORM]
//          [--settings STATE] [--settings-list]
//
// "QP" answers the instrument's screen picture as PNG unless --screen (or
// the control command "screen") chooses its run-length form or the plain
// packet series of --screen-size bytes.
// Without --link the slave device is printed on standard output. Every
// exchange is logged to --log FILE ("-" for standard error). The
// control channel is a unix socket that takes one command a line and answers
// one line ("ok ..." or "error ..."); see ControlCommand for the commands.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <sstream>

#include "sim.h"
#include "simcmds.h"

namespace {

FILE* gLog = nullptr;
int gListen = -1;
std::vector<std::pair<int, std::string>> gClients;  // fd, partial input
volatile sig_atomic_t gStop = 0;
int64_t gOnAt = 0;   // when a hung-up line comes back (0: not scheduled)

void OnSignal(int) {
    gStop = 1;
}

void Usage() {
    fprintf(stderr,
            "usage: pvxsim [--link PATH] [--control PATH] [--log FILE] [--baud RATE] [--model CODE]\n"
            "              [--serial TEXT] [--firmware LETTERVERSION] [--options TEXT] [--id TEXT]\n"
            "              [--status WORD] [--pace] [--pace-exact] [--object-size BYTES] [--screen-size BYTES]\n"
            "              [--screen png|rle|plain] [--settings STATE] [--settings-list]\n");
}

bool ParseArgs(int argc, char** argv) {
    SimConfig& c = gSim.cfg;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--pace") {
            c.pace = true;
        } else if (a == "--pace-exact") {
            // Both ways at the line rate, no byte ahead of it: for timing the
            // program against the line.
            c.pace = c.paceExact = true;
        } else if (a == "--settings-list") {
            for (const std::string& n : SimSettingsNames()) printf("%s\n", n.c_str());
            exit(0);
        } else if (a == "--help" || a == "-h") {
            Usage();
            exit(0);
        } else if (!next(v)) {
            Usage();
            return false;
        } else if (a == "--link") {
            c.linkPath = v;
        } else if (a == "--control") {
            c.controlPath = v;
        } else if (a == "--log") {
            c.logPath = v;
        } else if (a == "--baud") {
            c.baud = atoi(v.c_str());
        } else if (a == "--model") {
            c.model = v;
        } else if (a == "--serial") {
            c.serial = v;
        } else if (a == "--firmware") {
            c.firmware = v;
        } else if (a == "--options") {
            c.options = v;
        } else if (a == "--id") {
            c.idOverride = v;
        } else if (a == "--status") {
            c.status = atoi(v.c_str());
        } else if (a == "--object-size") {
            c.objectSize = atoi(v.c_str());
        } else if (a == "--screen-size") {
            c.screenSize = atoi(v.c_str());
        } else if (a == "--screen") {
            if (v != "png" && v != "rle" && v != "plain") {
                fprintf(stderr, "pvxsim: --screen takes png, rle or plain\n");
                return false;
            }
            gSimScreen = v == "plain" ? "" : v;
        } else if (a == "--settings") {
            // The measurement state the instrument starts in (as the control
            // command "settings" sets it).
            if (!SimSettingsKnown(v)) {
                fprintf(stderr, "pvxsim: unknown settings state %s\n", v.c_str());
                return false;
            }
            gSimSettings = v;
        } else {
            Usage();
            return false;
        }
    }
    return true;
}

bool ControlOpen() {
    if (gSim.cfg.controlPath.empty()) return true;
    gListen = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (gListen < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (gSim.cfg.controlPath.size() >= sizeof addr.sun_path) return false;
    strcpy(addr.sun_path, gSim.cfg.controlPath.c_str());
    unlink(addr.sun_path);
    if (bind(gListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
    return listen(gListen, 4) == 0;
}

void ClientInput(size_t index) {
    auto& [fd, buf] = gClients[index];
    char tmp[1024];
    ssize_t n = read(fd, tmp, sizeof tmp);
    if (n <= 0) {
        close(fd);
        fd = -1;
        return;
    }
    buf.append(tmp, size_t(n));
    size_t nl;
    while ((nl = buf.find('\n')) != std::string::npos) {
        std::string line = buf.substr(0, nl);
        buf.erase(0, nl + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string answer = ControlCommand(line) + "\n";
        SimLog("control: " + line + " -> " + answer.substr(0, answer.size() - 1));
        ssize_t w = write(fd, answer.data(), answer.size());
        (void)w;
    }
}

}  // namespace

void SimLog(const std::string& text) {
    FILE* f = gLog;
    if (!f) return;
    fprintf(f, "%lld %s\n", static_cast<long long>(SimNowMs() % 100000000), text.c_str());
    fflush(f);
}

std::string SimEscape(const Bytes& bytes, size_t max) {
    std::string s = "\"";
    for (size_t i = 0; i < bytes.size() && i < max; ++i) {
        uint8_t b = bytes[i];
        if (b == 13)
            s += "\\r";
        else if (b >= 32 && b < 127 && b != '"' && b != '\\')
            s += char(b);
        else {
            char h[8];
            snprintf(h, sizeof h, "\\x%02X", b);
            s += h;
        }
    }
    s += "\"";
    if (bytes.size() > max) s += "... (" + std::to_string(bytes.size()) + " bytes)";
    return s;
}

std::string ControlCommand(const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    const int n = atoi(rest.c_str());
    SimConfig& c = gSim.cfg;
    SimFaults& f = gSim.faults;
    if (cmd == "ping") return "ok";
    if (cmd == "baud") {
        if (!rest.empty()) c.baud = n;
        return "ok " + std::to_string(c.baud);
    }
    if (cmd == "pace") {
        // pace on|exact|off
        c.pace = rest == "on" || rest == "exact";
        c.paceExact = rest == "exact";
        return "ok";
    }
    if (cmd == "id") { c.idOverride = rest; return "ok"; }
    if (cmd == "model") { c.model = rest; return "ok"; }
    if (cmd == "serial") { c.serial = rest; return "ok"; }
    if (cmd == "firmware") { c.firmware = rest; return "ok"; }
    if (cmd == "settings") {
        if (!rest.empty() && !SimSettingsKnown(rest)) return "error unknown settings state";
        gSimSettings = rest;
        return "ok";
    }
    if (cmd == "options") { c.options = rest; return "ok"; }
    if (cmd == "status") { c.status = n; return "ok"; }
    if (cmd == "object-size") { c.objectSize = n; return "ok"; }
    if (cmd == "screen-size") { c.screenSize = n; return "ok"; }
    if (cmd == "packet-size") { c.packetSize = n; return "ok"; }
    if (cmd == "bad-node") { f.badNode = n; return "ok"; }
    if (cmd == "bad-packets") { f.badPackets = n; return "ok"; }
    if (cmd == "drop") { f.dropBytes = n; return "ok"; }
    if (cmd == "extra") { f.extraBytes = n; return "ok"; }
    if (cmd == "silent") { f.silent = n; return "ok"; }
    if (cmd == "mute") { f.mute = rest == "on"; return "ok"; }
    if (cmd == "truncate") { f.truncate = n; return "ok"; }
    if (cmd == "delay") { f.delayMs = n; return "ok"; }
    if (cmd == "endless-line") { f.endlessLine = true; return "ok"; }
    if (cmd == "endless-object") { f.endlessObject = rest.empty() ? 1 : n; return "ok"; }
    if (cmd == "split") {
        std::istringstream a(rest);
        a >> f.splitBytes >> f.splitDelayMs;
        return "ok";
    }
    if (cmd == "refuse") {
        // refuse COMMAND DIGIT [TIMES]; an empty command is written as ""
        std::istringstream a(rest);
        std::string what;
        int digit = 2, times = 1;
        a >> what >> digit >> times;
        if (what == "\"\"") what.clear();
        f.refuse[what] = {digit, times};
        return "ok";
    }
    if (cmd == "fail-nth") {
        // fail-nth COMMAND N DIGIT: the N-th next COMMAND line is refused with DIGIT
        std::istringstream a(rest);
        std::string what;
        int nth = 0, digit = 3;
        a >> what >> nth >> digit;
        if (nth < 1) return "error fail-nth COMMAND N DIGIT";
        f.failNth[what] = {nth, digit};
        return "ok";
    }
    if (cmd == "ignore") {
        // ignore COMMAND [TIMES]: the command line goes unanswered
        std::istringstream a(rest);
        std::string what;
        int times = 1;
        a >> what >> times;
        if (what == "\"\"") what.clear();
        f.ignore[what] = times;
        return "ok";
    }
    if (cmd == "no-switch") {
        f.noSwitch = rest != "off";
        return "ok";
    }
    if (cmd == "stale") {
        LineSend(Bytes(size_t(std::max(n, 1)), '7'));
        return "ok";
    }
    if (cmd == "reset-faults") {
        f = SimFaults{};
        return "ok";
    }
    if (cmd == "off") {
        LineClose();
        ProtoReset();
        return "ok";
    }
    if (cmd == "on") {
        if (!LineIsOpen() && !LineOpen()) return "error cannot open a pseudo-terminal";
        return "ok";
    }
    if (cmd == "hangup") {
        // Switched off and, after ms milliseconds (default 200), on again.
        LineClose();
        ProtoReset();
        gOnAt = SimNowMs() + (rest.empty() ? 200 : n);
        return "ok";
    }
    if (cmd == "rates") {
        std::string s = "ok";
        for (int32_t r : gSim.ratesSeen) s += " " + std::to_string(r);
        return s;
    }
    if (cmd == "rates-clear") {
        gSim.ratesSeen.clear();
        return "ok";
    }
    if (cmd == "rx") return "ok " + SimEscape(gSim.rxAll, 1u << 20);
    if (cmd == "tx") return "ok " + SimEscape(gSim.txAll, 1u << 20);
    // Byte counts of the transcript (up to its first MiB each way).
    if (cmd == "rx-count") return "ok " + std::to_string(gSim.rxAll.size());
    if (cmd == "tx-count") return "ok " + std::to_string(gSim.txAll.size());
    if (cmd == "transcript-clear") {
        gSim.rxAll.clear();
        gSim.txAll.clear();
        return "ok";
    }
    if (cmd == "clock") return "ok " + gSim.clockTime + " " + gSim.clockDate;
    if (cmd == "remote") return "ok " + std::to_string(gSim.remote ? 1 : 0) + " " + std::to_string(gSim.remoteSecs);
    if (cmd == "commands") return "ok " + std::to_string(gSim.commands);
    if (cmd == "line") return std::string("ok ") + (LineIsOpen() ? "on" : "off");
    std::string more;
    if (SimCmdsControl(cmd, rest, more)) return more;
    return "error unknown command";
}

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    signal(SIGTERM, OnSignal);
    signal(SIGINT, OnSignal);
    if (!ParseArgs(argc, argv)) return 2;
    // Paced exactly, the loop wakes at the microsecond the line has carried
    // its bytes; the system's default slack on a timed wait (some 50 us)
    // would make every wake, and so every answer, later than the line.
    if (gSim.cfg.pace && gSim.cfg.paceExact) prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    // The log is kept only when asked for ("-": standard error).
    if (gSim.cfg.logPath == "-")
        gLog = stderr;
    else if (!gSim.cfg.logPath.empty())
        gLog = fopen(gSim.cfg.logPath.c_str(), "a");
    CommandsInit();
    SimResultsInit();
    SimCmdsInit();
    if (!ControlOpen()) {
        fprintf(stderr, "pvxsim: cannot open the control socket %s\n", gSim.cfg.controlPath.c_str());
        return 1;
    }
    if (!LineOpen()) {
        fprintf(stderr, "pvxsim: cannot open a pseudo-terminal: %s\n", strerror(errno));
        return 1;
    }
    while (!gStop) {
        // Microseconds until the line has more to do, -1 when nothing waits.
        int64_t timeout = LineFlush();
        const int64_t inputWait = LineInputWait();
        if (inputWait >= 0 && (timeout < 0 || inputWait < timeout)) timeout = inputWait;
        std::vector<pollfd> fds;
        const int master = LineMasterFd();
        if (master >= 0) fds.push_back({master, short(POLLIN | (LineBlocked() ? POLLOUT : 0)), 0});
        if (gListen >= 0) fds.push_back({gListen, POLLIN, 0});
        const size_t clientsAt = fds.size();
        for (auto& cl : gClients) fds.push_back({cl.first, POLLIN, 0});
        if (gSim.pendingBaud && !LineOutputPending()) {
            // The acknowledge went at the old speed; now the instrument follows.
            SimLog("rate: " + std::to_string(gSim.cfg.baud) + " -> " + std::to_string(gSim.pendingBaud));
            gSim.cfg.baud = gSim.pendingBaud;
            gSim.pendingBaud = 0;
        }
        if (gOnAt) {
            int64_t left = (gOnAt - SimNowMs()) * 1000;
            if (left <= 0) {
                gOnAt = 0;
                LineOpen();
                continue;
            }
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        if (timeout < 0 || timeout > 200000) timeout = 200000;
        const timespec wait{time_t(timeout / 1000000), long(timeout % 1000000) * 1000};
        if (ppoll(fds.data(), fds.size(), &wait, nullptr) < 0 && errno != EINTR) break;
        size_t at = 0;
        if (master >= 0) {
            Bytes in;
            int32_t speed = 0;
            if (fds[at].revents & POLLIN)
                LineReceive(in, speed);
            else
                LineTakeInput(in, speed);
            ProtoInput(in, speed);
            ++at;
        }
        if (gListen >= 0) {
            if (fds[at].revents & POLLIN) {
                int fd = accept4(gListen, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) gClients.push_back({fd, std::string()});
            }
        }
        for (size_t i = clientsAt; i < fds.size(); ++i)
            if (fds[i].revents & (POLLIN | POLLHUP)) ClientInput(i - clientsAt);
        std::erase_if(gClients, [](const auto& cl) { return cl.first < 0; });
    }
    LineClose();
    if (!gSim.cfg.linkPath.empty()) unlink(gSim.cfg.linkPath.c_str());
    if (!gSim.cfg.controlPath.empty()) unlink(gSim.cfg.controlPath.c_str());
    return 0;
}
