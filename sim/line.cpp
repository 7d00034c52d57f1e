// The pseudo-terminal the program opens as its COM port, and the line's
// timing: the instrument's speed against the one the program set, and output
// paced at 10 bits per byte when asked.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "sim.h"

namespace {

int gMaster = -1;
int gSlave = -1;         // held open so that the program closing its end is no hang-up
std::string gSlaveName;
std::deque<uint8_t> gOut;
int64_t gPaceStart = 0;  // ms when the current paced run began
int64_t gPaceSent = 0;   // bytes written since then
int64_t gHoldUntil = 0;  // no output before this time (split pauses, delays)
bool gBlocked = false;   // the last write found the terminal full

int32_t SpeedValue(speed_t s) {
    switch (s) {
        case B1200: return 1200;
        case B2400: return 2400;
        case B4800: return 4800;
        case B9600: return 9600;
        case B19200: return 19200;
        case B38400: return 38400;
        case B57600: return 57600;
        case B115200: return 115200;
        case B230400: return 230400;
        default: return 0;
    }
}

// What a receiver at the wrong speed makes of a byte: never a CR, never a
// digit, so no garbage can pass for a command or an acknowledge.
uint8_t Garble(uint8_t b) {
    return uint8_t(0x80 | ((b * 37 + 11) & 0x7F));
}

bool MakeLink() {
    if (gSim.cfg.linkPath.empty()) return true;
    std::string tmp = gSim.cfg.linkPath + ".new";
    unlink(tmp.c_str());
    if (symlink(gSlaveName.c_str(), tmp.c_str()) != 0) return false;
    return rename(tmp.c_str(), gSim.cfg.linkPath.c_str()) == 0;
}

}  // namespace

int64_t SimNowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool LineOpen() {
    gMaster = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (gMaster < 0 || grantpt(gMaster) != 0 || unlockpt(gMaster) != 0) return false;
    const char* name = ptsname(gMaster);
    if (!name) return false;
    gSlaveName = name;
    gSlave = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (gSlave < 0) return false;
    termios t;
    if (tcgetattr(gSlave, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(gSlave, TCSANOW, &t);
    }
    gOut.clear();
    if (!MakeLink()) return false;
    SimLog("line: " + gSlaveName + (gSim.cfg.linkPath.empty() ? "" : " linked at " + gSim.cfg.linkPath));
    if (gSim.cfg.linkPath.empty()) {
        printf("%s\n", gSlaveName.c_str());
        fflush(stdout);
    }
    return true;
}

void LineClose() {
    if (gMaster >= 0) close(gMaster);
    if (gSlave >= 0) close(gSlave);
    gMaster = gSlave = -1;
    gOut.clear();
    SimLog("line: hung up");
}

bool LineIsOpen() {
    return gMaster >= 0;
}

int LineMasterFd() {
    return gMaster;
}

int32_t LineSpeed() {
    termios t;
    if (gSlave < 0 || tcgetattr(gSlave, &t) != 0) return 0;
    return SpeedValue(cfgetospeed(&t));
}

void LineSend(const Bytes& bytes) {
    gOut.insert(gOut.end(), bytes.begin(), bytes.end());
}

bool LineBlocked() {
    return gBlocked && !gOut.empty();
}

bool LineOutputPending() {
    return !gOut.empty();
}

void LineDropQueued() {
    gOut.clear();
}

int LineFlush() {
    if (gMaster < 0 || gOut.empty()) {
        gPaceStart = 0;
        return -1;
    }
    const int64_t now = SimNowMs();
    if (now < gHoldUntil) return int(gHoldUntil - now);
    size_t allowed = gOut.size();
    const int32_t speed = gSim.cfg.baud;
    if (gSim.cfg.pace && speed > 0) {
        if (gPaceStart == 0) {
            gPaceStart = now;
            gPaceSent = 0;
        }
        // One byte is 10 bits on the line (start, 8 data, stop).
        const int64_t due = (now - gPaceStart) * speed / 10000 + 16 - gPaceSent;
        if (due <= 0) return 1;
        allowed = std::min<size_t>(allowed, size_t(due));
    }
    const int split = gSim.faults.splitBytes;
    if (split > 0) allowed = std::min<size_t>(allowed, size_t(split));
    const bool match = LineSpeed() == gSim.cfg.baud;
    Bytes chunk(gOut.begin(), gOut.begin() + long(allowed));
    if (!match)
        for (auto& b : chunk) b = Garble(b);
    ssize_t n = write(gMaster, chunk.data(), chunk.size());
    gBlocked = n < 0 && errno == EAGAIN;
    if (n < 0) return gBlocked ? 200 : -1;
    gOut.erase(gOut.begin(), gOut.begin() + n);
    gPaceSent += n;
    if (split > 0 && !gOut.empty()) gHoldUntil = SimNowMs() + gSim.faults.splitDelayMs;
    if (gOut.empty()) {
        gPaceStart = 0;
        return -1;
    }
    return gSim.cfg.pace ? 1 : 0;
}

bool LineReceive(Bytes& out, int32_t& speedSeen) {
    out.clear();
    speedSeen = LineSpeed();
    if (gMaster < 0) return true;
    uint8_t buf[4096];
    for (;;) {
        ssize_t n = read(gMaster, buf, sizeof buf);
        if (n > 0) {
            out.insert(out.end(), buf, buf + n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
        if (n < 0 && errno == EIO) break;  // no reader on the slave side yet
        break;
    }
    if (!out.empty() && speedSeen != gSim.cfg.baud)
        for (auto& b : out) b = Garble(b);
    return true;
}

void LineHoldFor(int ms) {
    gHoldUntil = std::max(gHoldUntil, SimNowMs() + ms);
}
