// The simulator on its own, through a plain terminal: what it answers, that
// bytes at a speed other than its own are garbage both ways, and that it
// follows a rate change only after acknowledging it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class PvxSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/orvsimXXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        const std::string link = dir + "/port";
        const std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / "pvxsim").string();
        pid = fork();
        if (pid == 0) {
            execl(exe.c_str(), exe.c_str(), "--link", link.c_str(), "--baud", "19200", "--model", "63",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && !fs::exists(link); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        fd = open(link.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        termios t;
        ASSERT_EQ(tcgetattr(fd, &t), 0);
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
        Speed(19200);
    }
    void TearDown() override {
        if (fd >= 0) close(fd);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(dir);
    }
    void Speed(int rate) {
        termios t;
        tcgetattr(fd, &t);
        speed_t s = rate == 19200 ? B19200 : rate == 38400 ? B38400 : B9600;
        cfsetispeed(&t, s);
        cfsetospeed(&t, s);
        tcsetattr(fd, TCSANOW, &t);
    }
    // Sends text and collects what comes back until the line is quiet.
    std::string Say(const std::string& text) {
        if (write(fd, text.data(), text.size()) != ssize_t(text.size())) return "write failed";
        std::string got;
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, 200) > 0) {
            char buf[512];
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, size_t(n));
        }
        return got;
    }

    std::string dir;
    pid_t pid = -1;
    int fd = -1;
};

}  // namespace

TEST_F(PvxSimTest, AnswersIdentityStatusAndArguments) {
    EXPECT_EQ(Say("\r"), "0\r");
    EXPECT_EQ(Say("ID\r"), "0\rTessarin PVX,63,123456,v3.03,TrackingGenerator\r");
    EXPECT_EQ(Say("IS\r"), "0\r8192\r");
    EXPECT_EQ(Say("WT\r"), "0\r");
    EXPECT_EQ(Say("25,00,00\r"), "2\r");  // no such hour
    EXPECT_EQ(Say("WD\r"), "0\r");
    EXPECT_EQ(Say("2026,12,21\r"), "0\r");
    EXPECT_EQ(Say("XX\r"), "1\r");
}

TEST_F(PvxSimTest, WrongSpeedIsGarbageAndRateChangeFollowsTheAcknowledge) {
    Speed(9600);
    std::string junk = Say("\rID\r");
    EXPECT_TRUE(junk.empty()) << junk;  // nothing it could read as a command
    Speed(19200);
    EXPECT_EQ(Say("\r"), "1\r");  // the garbage line ends here, not understood
    EXPECT_EQ(Say("PC\r"), "0\r");
    EXPECT_EQ(Say("38400\r"), "0\r");  // acknowledged at the old speed
    std::string at19200 = Say("\r");
    EXPECT_EQ(at19200.find('0'), std::string::npos) << "still answers at the old speed";
    Speed(38400);
    Say("\r");
    EXPECT_EQ(Say("\r"), "0\r");
    // Its answers at the wrong speed are garbage too.
    Speed(19200);
    std::string reply = Say("\r");
    EXPECT_EQ(reply.find('\r'), std::string::npos);
}
