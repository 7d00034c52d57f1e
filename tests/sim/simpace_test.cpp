// The simulator paced exactly: no byte of an answer comes before the line
// could have carried the command and the answer up to it, in either
// direction (10 bits a byte at 19200 baud). Only lower bounds are checked: a
// loaded machine makes everything later, never earlier.
#include <time.h>

#include "pty_fixture.h"

namespace {

double Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

class ExactPace : public PvxSimTest {
protected:
    void SetUp() override { Start({"--model", "63", "--pace-exact"}); }
};

}  // namespace

TEST_F(ExactPace, NoByteComesBeforeTheLineCarriedIt) {
    const struct {
        const char* name;
        std::string command, answer;
    } cases[] = {
        // The command's own bytes take 99 ms on the line.
        {"a long command line", std::string(189, 'X') + "\r", "1\r"},
        // The answer's 50 bytes take 26 ms; none of them goes ahead.
        {"a long answer", "ID\r", "0\rTessarin PVX,63,123456,v3.03,TrackingGenerator\r"},
    };
    constexpr double kByteSecs = 10.0 / 19200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double t0 = Now();
        ASSERT_EQ(write(fd, c.command.data(), c.command.size()), ssize_t(c.command.size()));
        std::string got;
        double early = 1;  // the least margin of a byte over its line time
        pollfd p{fd, POLLIN, 0};
        while (got.size() < c.answer.size() && poll(&p, 1, 2000) > 0) {
            char buf[512];
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            const double at = Now() - t0;
            got.append(buf, size_t(n));
            early = std::min(early, at - double(c.command.size() + got.size()) * kByteSecs);
        }
        EXPECT_EQ(got, c.answer);
        EXPECT_GE(early, 0) << "a byte came that many seconds ahead of the line";
    }
}
