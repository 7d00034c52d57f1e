// The simulator started on its own behind a plain terminal at 19200 baud:
// what a test writes goes to it byte by byte, and what it answers comes
// back until the line is quiet.
#pragma once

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
#include <vector>

#include <gtest/gtest.h>

class PvxSimTest : public ::testing::Test {
protected:
    void SetUp() override { Start({"--model", "63"}); }
    // Starts the simulator with these options besides its link and speed.
    void Start(const std::vector<std::string>& options) {
        namespace fs = std::filesystem;
        char tmpl[] = "/tmp/orvsimXXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        const std::string link = dir + "/port";
        const std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / "pvxsim").string();
        std::vector<std::string> args = {exe, "--link", link, "--baud", "19200"};
        args.insert(args.end(), options.begin(), options.end());
        pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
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
    void Stop() {
        if (fd >= 0) close(fd);
        fd = -1;
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
        if (!dir.empty()) std::filesystem::remove_all(dir);
        dir.clear();
    }
    void TearDown() override { Stop(); }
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
