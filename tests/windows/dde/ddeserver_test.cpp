// The program itself started as an automation server ("-s"): a client waits
// for the start, ends it with "Exit", and the settings file is written.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/linkframe.h"
#include "windows/dde/ddelink_fixture.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    std::string folder, runtime;
    pid_t pid = -1;
    // More of the program's environment: name and value.
    std::vector<std::pair<std::string, std::string>> env;

    // The program, its libraries and the client copied into a folder of
    // their own (its settings file lands there), started with args.
    bool Start(const std::vector<std::string>& args) {
        char tmpl[] = "/tmp/orvsrvXXXXXX";
        if (!mkdtemp(tmpl)) return false;
        folder = tmpl;
        if (runtime.empty()) {
            runtime = folder + "/run";
            fs::create_directory(runtime);
            fs::permissions(runtime, fs::perms::owner_all);
        }
        for (const char* f : {"orvista", "orvlink", "liborvgen.so", "liborvlng.so", "liborvwav.so", "liborvimg.so"})
            fs::copy_file(BinDir() + "/" + f, folder + "/" + f);
        pid = fork();
        if (pid == 0) {
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("ORVISTA_DIALOG_LOG", (folder + "/dialogs.log").c_str(), 1);
            for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
            if (chdir(folder.c_str()) != 0) _exit(127);
            std::vector<std::string> all = {folder + "/orvista"};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& s : all) argv.push_back(s.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid > 0;
    }
    // orvlink against this program; exit code and output.
    ClientRun Client(const std::string& verbs) {
        const std::string out = folder + "/client.out";
        const std::string cmd = "XDG_RUNTIME_DIR='" + runtime + "' '" + folder + "/orvlink' " + verbs + " >'" + out + "'";
        const int st = std::system(cmd.c_str());
        std::ifstream in(out);
        return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
    }
    // The exit code once the program ended within ms; -1 while it runs.
    int Ended(int ms) {
        for (int i = 0; i < ms / 10; ++i) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(st) ? WEXITSTATUS(st) : 128;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    ~ProgramRun() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
};

// Connects until the program serves the link (it may still be starting).
ClientRun WaitUp(ProgramRun& p, const std::string& verbs) {
    ClientRun r;
    for (int i = 0; i < 300; ++i) {
        r = p.Client(verbs);
        if (r.code != 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return r;
}

}  // namespace

TEST(DdeServer, ExitEndsAServerAndWritesItsSettings) {
    ProgramRun p;
    ASSERT_TRUE(p.Start({"-s"}));
    const ClientRun r = WaitUp(p, "wait 30 status exec Exit");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, " 0\n");
    EXPECT_EQ(p.Ended(20000), 0);
    EXPECT_TRUE(fs::exists(p.folder + "/Orvista.ini"));
    // The socket went with the program.
    EXPECT_FALSE(fs::exists(p.runtime + "/orvista/OrvistaLink"));
}

// Started as scripts/run starts it, the program keeps its settings and data
// in the user's folders although its own folder is writable.
TEST(DdeServer, AskedForTheUsersFoldersSettingsAndDataStayOutOfTheProgramFolder) {
    char tmpl[] = "/tmp/orvuserXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string user = tmpl;
    ProgramRun p;
    p.env = {{"ORVISTA_USER_FOLDERS", "xdg"},
             {"XDG_CONFIG_HOME", user + "/config"},
             {"XDG_DATA_HOME", user + "/data"}};
    ASSERT_TRUE(p.Start({"-s"}));
    const ClientRun r = WaitUp(p, "wait 30 exec Exit");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(p.Ended(20000), 0);
    const std::string ini = user + "/config/orvista/Orvista.ini";
    ASSERT_TRUE(fs::exists(ini));
    EXPECT_FALSE(fs::exists(p.folder + "/Orvista.ini"));
    // Every folder the settings name is the user's data folder.
    std::ifstream in(ini);
    int folders = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos || line.compare(eq + 1, 1, "/") != 0) continue;
        ++folders;
        EXPECT_EQ(line.substr(eq + 1), user + "/data/orvista/") << line;
    }
    EXPECT_GT(folders, 0);
    std::error_code ec;
    fs::remove_all(user, ec);
}

TEST(DdeServer, ExitIsRefusedOutsideServerMode) {
    ProgramRun p;
    ASSERT_TRUE(p.Start({}));
    const ClientRun r = WaitUp(p, "wait 30 exec Exit status");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, " 28\n");
    EXPECT_EQ(p.Ended(500), -1);
    // It runs on and answers the next client.
    EXPECT_EQ(p.Client("status").out, " 0\n");
}

TEST(DdeServer, ALiveLinkOfAnotherInstanceIsLeftAlone) {
    ProgramRun first;
    ASSERT_TRUE(first.Start({"-s"}));
    ASSERT_EQ(WaitUp(first, "wait 30").code, 0);
    // A second program with the same runtime folder finds the link served.
    ProgramRun second;
    second.runtime = first.runtime;
    ASSERT_TRUE(second.Start({"-s"}));
    EXPECT_EQ(second.Ended(3000), -1);
    // "Exit" still reaches the first.
    EXPECT_EQ(first.Client("exec Exit").code, 0);
    EXPECT_EQ(first.Ended(20000), 0);
}

namespace {

// The process that answers at the link of runtime: it accepts, and answers
// a status request; -1 when none does.
pid_t Serving(const std::string& runtime) {
    const std::string path = runtime + "/orvista/OrvistaLink";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
    pid_t pid = -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        ucred cred{};
        socklen_t len = sizeof cred;
        std::string out;
        LinkFrameAppend(out, kLinkRequest, "DDEStatus");
        pollfd p{fd, POLLIN, 0};
        char buf[64];
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 &&
            ::send(fd, out.data(), out.size(), MSG_NOSIGNAL) == ssize_t(out.size()) && ::poll(&p, 1, 10000) == 1 &&
            ::recv(fd, buf, sizeof buf, 0) > 0)
            pid = cred.pid;
    }
    ::close(fd);
    return pid;
}

// Until the link of runtime is answered by pid (or 30 s have passed).
bool ServedBy(const std::string& runtime, pid_t pid) {
    for (int i = 0; i < 600; ++i) {
        if (Serving(runtime) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Until the program pid holds the link's lock file open: it has asked for
// the link.
bool AskedForTheLink(pid_t pid, const std::string& runtime) {
    const std::string lock = runtime + "/orvista/OrvistaLink.lock";
    for (int i = 0; i < 600; ++i) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
            if (fs::read_symlink(e.path(), ec).string() == lock) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace

TEST(DdeServer, TwoInstancesStartedAndEndedInEveryOrderLeaveTheLivingOneReachable) {
    enum End { ByExit, ByTerm, ByKill };
    struct Case {
        bool firstEnds;  // the first (serving) instance ends first, else the second
        End how;
        const char* why;
    };
    const Case cases[] = {
        {true, ByExit, "the server ends as asked: the second takes the link over"},
        {true, ByTerm, "the server is terminated and leaves its socket behind"},
        {true, ByKill, "the server is killed"},
        {false, ByTerm, "the waiting instance is terminated"},
        {false, ByKill, "the waiting instance is killed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ProgramRun first;
        ASSERT_TRUE(first.Start({"-s"}));
        ASSERT_EQ(WaitUp(first, "wait 30").code, 0);
        ProgramRun second;
        second.runtime = first.runtime;
        ASSERT_TRUE(second.Start({"-s"}));
        ASSERT_TRUE(AskedForTheLink(second.pid, first.runtime));
        // A second instance starting takes nothing from the first.
        EXPECT_EQ(Serving(first.runtime), first.pid);

        ProgramRun& ends = c.firstEnds ? first : second;
        ProgramRun& lives = c.firstEnds ? second : first;
        if (c.how == ByExit)
            EXPECT_EQ(ends.Client("exec Exit").code, 0);
        else
            ::kill(ends.pid, c.how == ByTerm ? SIGTERM : SIGKILL);
        EXPECT_NE(ends.Ended(20000), -1);
        EXPECT_TRUE(ServedBy(first.runtime, lives.pid));
        EXPECT_TRUE(fs::exists(first.runtime + "/orvista/OrvistaLink"));

        // A third instance started and ended beside the living one changes
        // nothing for it.
        ProgramRun third;
        third.runtime = first.runtime;
        ASSERT_TRUE(third.Start({"-s"}));
        ASSERT_TRUE(AskedForTheLink(third.pid, first.runtime));
        ::kill(third.pid, SIGTERM);
        EXPECT_NE(third.Ended(20000), -1);
        EXPECT_EQ(Serving(first.runtime), lives.pid);

        EXPECT_EQ(lives.Client("exec Exit").code, 0);
        EXPECT_EQ(lives.Ended(20000), 0);
        EXPECT_FALSE(fs::exists(first.runtime + "/orvista/OrvistaLink"));
    }
}
