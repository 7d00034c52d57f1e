// The client run by hand: alone at a terminal it lists its verbs at once; with
// verbs piped in it still reads them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

std::string ClientPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orvlink").string();
}

struct Ran {
    bool ended = false;
    int code = -1;
    std::string out;
};

// Runs the client with no argument, its stdin the given descriptor, and reads
// what it prints for at most two seconds.
Ran RunAlone(int stdinFd) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(stdinFd, STDIN_FILENO);
        dup2(pipeFd[1], STDOUT_FILENO);
        dup2(pipeFd[1], STDERR_FILENO);
        // No server is reachable here, so a client that read verbs would fail
        // with "no server", not list its verbs.
        setenv("XDG_RUNTIME_DIR", "/nonexistent-orvlink-test", 1);
        const std::string path = ClientPath();
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFd[1]);
    Ran r;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{pipeFd[0], POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) break;
        char buf[512];
        const ssize_t n = read(pipeFd[0], buf, sizeof buf);
        if (n <= 0) break;
        r.out.append(buf, size_t(n));
    }
    close(pipeFd[0]);
    // Its output ends as it exits, a moment before it can be reaped.
    int st = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &st, WNOHANG) == pid) {
            r.ended = true;
            r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            return r;
        }
        usleep(1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
    return r;
}

}  // namespace

TEST(OrvlinkAlone, AtATerminalListsItsVerbsAtOnce) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    const Ran r = RunAlone(slave);
    close(slave);
    close(master);
    EXPECT_TRUE(r.ended) << "the client waits on the terminal";
    EXPECT_EQ(r.code, 1);
    for (const char* verb : {"exec COMMAND", "status", "settings", "put TEXT", "get", "png FILE", "wait"})
        EXPECT_NE(r.out.find(verb), std::string::npos) << verb << " missing in:\n" << r.out;
}

TEST(OrvlinkAlone, VerbsPipedInAreStillRead) {
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(write(in[1], "status\n", 7), 7);
    close(in[1]);
    const Ran r = RunAlone(in[0]);
    close(in[0]);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.code, 2) << r.out;  // read the verb, then found no server
    EXPECT_EQ(r.out.find("usage:"), std::string::npos) << r.out;
}
