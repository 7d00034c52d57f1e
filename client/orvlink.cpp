// orvlink: drives a running Orvista over its automation link. One call is one
// conversation: the verbs run in order on one connection, from the
// arguments or, without any, one per line from stdin.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/linkframe.h"
#include "platform/linkpath.h"

namespace {

// The exit codes as kUsage lists them. Two cover more than their names say: kExitUsage is also
// returned when the PNG file cannot be written, and kExitRefused also when the link closes in the
// middle of the conversation.
constexpr int kExitUsage = 1;
constexpr int kExitUnreachable = 2;
constexpr int kExitRefused = 3;
constexpr int kExitNoPicture = 4;
constexpr int kExitStillStarting = 5;

const char* kUsage =
    "usage: orvlink VERB... (or one verb per line on stdin)\n"
    "  exec COMMAND   run a command, answered when it is done\n"
    "  status         print the status (DDEStatus)\n"
    "  settings       print the settings text (DDESettings)\n"
    "  put TEXT       put TEXT on the clipboard\n"
    "  get            print the clipboard's text\n"
    "  png FILE       write the clipboard's picture as PNG (- for stdout)\n"
    "  wait [SECONDS] wait until the status is no longer 26 (default 30)\n"
    "exit codes: 0 done, 1 usage, 2 no server, 3 refused, 4 no picture, 5 still starting\n";

// One parsed verb; arg stays empty when none was given.
struct Verb {
    std::string name, arg;
};

// in holds bytes that were received but not yet taken as frames. It lives as long as the
// connection, because one recv may bring part of a frame or run on into the next.
struct Conn {
    int fd = -1;
    std::string in;
};

// send may take only part of the frame, so the loop goes on from done until all of it is out.
// MSG_NOSIGNAL makes a closed peer show up as a failed send instead of a SIGPIPE that would end
// the process.
bool SendFrame(Conn& c, char verb, const std::string& payload) {
    std::string out;
    LinkFrameAppend(out, verb, payload);
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::send(c.fd, out.data() + done, out.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// The next answer; false when the server closed the connection.
bool ReadFrame(Conn& c, LinkFrame& f) {
    char buf[65536];
    for (;;) {
        // The buffer is tried before recv: a whole frame may already be waiting there, and recv
        // could then block for bytes that never come.
        const LinkTakeResult r = LinkFrameTake(c.in, kLinkAnswerMax, f);
        if (r == LinkTakeFrame) return true;
        // A malformed frame ends like a closed connection, and Ask reports both with the same
        // message.
        if (r == LinkTakeBad) return false;
        const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        c.in.append(buf, size_t(n));
    }
}

// One question and its one answer. expect is the verb that means success; any other verb counts as
// a refusal, and its payload is printed as the reason. answer is set only when the result is 0.
int Ask(Conn& c, char verb, const std::string& payload, char expect, std::string& answer) {
    LinkFrame f;
    if (!SendFrame(c, verb, payload) || !ReadFrame(c, f)) {
        std::fprintf(stderr, "orvlink: the program closed the link\n");
        return kExitRefused;
    }
    if (f.verb != expect) {
        std::fprintf(stderr, "orvlink: refused: %s\n", f.payload.c_str());
        return kExitRefused;
    }
    answer = f.payload;
    return 0;
}

int WritePng(const std::string& bytes, const std::string& file) {
    // An answer of the right kind but without bytes means there is no picture. This is tested
    // before the file is opened, since opening truncates a file that already exists.
    if (bytes.empty()) {
        std::fprintf(stderr, "orvlink: no picture on the clipboard\n");
        return kExitNoPicture;
    }
    if (file == "-") {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return 0;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed open leaves the stream in a failed state that the write does not clear, so this
    // test catches it too.
    if (!out) {
        std::fprintf(stderr, "orvlink: cannot write %s\n", file.c_str());
        return kExitUsage;
    }
    return 0;
}

// Polls the status every 50 ms. The question comes before the look at the clock, so even "wait 0"
// asks once and succeeds if the program is ready.
int Wait(Conn& c, const std::string& arg) {
    // Fractions count: "1.5" gives 1500 ms. A line from stdin is not checked for digits, and atof
    // turns a word into 0, which leaves a single poll.
    const double seconds = arg.empty() ? 30.0 : std::atof(arg.c_str());
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(int64_t(seconds * 1000));
    for (;;) {
        std::string status;
        if (int rc = Ask(c, kLinkRequest, "DDEStatus", kLinkText, status)) return rc;
        // The whole text is compared, leading blank included; any other status ends the wait with
        // success.
        if (status != " 26") return 0;
        if (std::chrono::steady_clock::now() >= until) {
            std::fprintf(stderr, "orvlink: the program is still starting\n");
            return kExitStillStarting;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// exec, put, wait and png return on their own; the three verbs that print text share the end. The
// name must have passed Known: one that is missing here would print an empty line and return 0, so
// a new verb has to be added in both places.
int Run(Conn& c, const Verb& v) {
    std::string answer;
    int rc = 0;
    if (v.name == "exec") return Ask(c, kLinkExecute, v.arg, kLinkAck, answer);
    if (v.name == "put") return Ask(c, kLinkPutText, v.arg, kLinkAck, answer);
    if (v.name == "wait") return Wait(c, v.arg);
    if (v.name == "png") {
        if ((rc = Ask(c, kLinkGetPng, "", kLinkPng, answer))) return rc;
        return WritePng(answer, v.arg);
    }
    if (v.name == "status")
        rc = Ask(c, kLinkRequest, "DDEStatus", kLinkText, answer);
    else if (v.name == "settings")
        rc = Ask(c, kLinkRequest, "DDESettings", kLinkText, answer);
    else if (v.name == "get")
        rc = Ask(c, kLinkGetText, "", kLinkText, answer);
    if (rc) return rc;
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed after each answer, so that a reader on a pipe has it before the next verb runs.
    std::fflush(stdout);
    return 0;
}

// The verbs that cannot go without an argument. wait is not among them, as its seconds are
// optional.
bool TakesArg(const std::string& name) { return name == "exec" || name == "put" || name == "png"; }
bool Known(const std::string& name) {
    return TakesArg(name) || name == "wait" || name == "status" || name == "settings" || name == "get";
}

// Nothing is sent while parsing, so a mistake in a later verb keeps the earlier ones from running
// as well.
bool ParseArgs(int argc, char** argv, std::vector<Verb>& verbs) {
    for (int i = 1; i < argc; ++i) {
        Verb v{argv[i], ""};
        if (!Known(v.name)) return false;
        if (TakesArg(v.name)) {
            if (i + 1 >= argc) return false;
            v.arg = argv[++i];
        } else if (v.name == "wait" && i + 1 < argc && std::strspn(argv[i + 1], "0123456789.") == std::strlen(argv[i + 1])) {
            // The next word belongs to wait only if it is made of digits and dots: "wait 5 get"
            // waits 5 seconds, while "wait get" waits the default time and then runs get.
            v.arg = argv[++i];
        }
        verbs.push_back(v);
    }
    return true;
}

bool ParseLines(std::istream& in, std::vector<Verb>& verbs) {
    std::string line;
    while (std::getline(in, line)) {
        // Lines that end in CR LF keep their CR after getline; left in, it would become part of
        // the name or argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Only the first blank separates: "exec A B" gives the argument "A B". "put " with nothing
        // behind the blank is valid and puts an empty text, while "put" alone is rejected.
        const size_t blank = line.find(' ');
        Verb v{line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1)};
        if (!Known(v.name) || (TakesArg(v.name) && blank == std::string::npos)) return false;
        verbs.push_back(v);
    }
    return true;
}

int Connect(Conn& c) {
    std::string err;
    const std::string path = LinkSocketPath(false, &err);
    if (path.empty()) {
        std::fprintf(stderr, "orvlink: %s\n", err.c_str());
        return kExitUnreachable;
    }
    sockaddr_un addr{};
    // A path exactly as long as sun_path is refused too, because the closing zero copied below
    // needs a byte of its own.
    if (path.size() >= sizeof addr.sun_path) return kExitUnreachable;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    c.fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (c.fd < 0 || ::connect(c.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        std::fprintf(stderr, "orvlink: no program serves %s: %s\n", path.c_str(), std::strerror(errno));
        return kExitUnreachable;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Verb> verbs;
    // Alone at a terminal nobody is piping verbs in: list them instead of
    // waiting silently for lines.
    if (argc <= 1 && ::isatty(STDIN_FILENO)) {
        std::fputs(kUsage, stdout);
        return kExitUsage;
    }
    const bool parsed = argc > 1 ? ParseArgs(argc, argv, verbs) : ParseLines(std::cin, verbs);
    if (!parsed) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    Conn c;
    // Empty input gives no verbs but still connects, so the exit code then tells whether a server
    // is there.
    if (int rc = Connect(c)) return rc;
    int rc = 0;
    for (const Verb& v : verbs)
        if ((rc = Run(c, v)) != 0) break;
    ::close(c.fd);
    // The code of the first verb that failed; the verbs after it were not run.
    return rc;
}
