// The pseudo-terminal the program opens as its COM port, and the line's
// timing: the instrument's speed against the one the program set, and output
// paced at 10 bits per byte when asked. Paced exactly, no byte goes out
// before the line could have carried it, and the program's bytes reach the
// protocol only as fast as the line carries them too.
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
int64_t gPaceStart = 0;  // us when the current paced run began
int64_t gPaceSent = 0;   // bytes written since then
int64_t gHoldUntil = 0;  // no output before this time, ms (split pauses, delays)
bool gBlocked = false;   // the last write found the terminal full
// The program's bytes read but not yet carried by the line (exact pacing).
std::deque<uint8_t> gIn;
int64_t gInStart = 0;    // us when the current run of them began
int64_t gInTaken = 0;    // bytes of that run handed on
int32_t gInSpeed = 0;    // the speed they were read at
// Exact pacing: when the line finished carrying the last input byte handed
// on, and the last output byte (us); whether the pass that is running has
// just handed on the end of the input; and when the answer queued in it may
// start on the line (0: when it is first flushed).
int64_t gInEndAt = 0;
int64_t gOutEndAt = 0;
bool gInJustEnded = false;
int64_t gAnswerFrom = 0;

// Bytes the plain pacing lets go ahead of the line, so that short answers
// are not held back; exact pacing sends none ahead.
constexpr int64_t kHeadStart = 16;
// Exact pacing wakes for this many bytes at a time (less at the end of a
// run), not for every one.
constexpr int64_t kBatch = 8;

int64_t NowUs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// Bytes of a run begun at start that the line has carried by now (10 bits a
// byte: start, 8 data, stop).
int64_t Carried(int64_t start, int64_t now, int32_t speed) {
    return (now - start) * speed / 10000000;
}

// Microseconds from now until a run begun at start has carried count bytes.
int64_t UntilCarried(int64_t start, int64_t count, int64_t now, int32_t speed) {
    const int64_t at = start + (count * 10000000 + speed - 1) / speed;
    return std::max<int64_t>(at - now, 1);
}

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
    gIn.clear();
    gAnswerFrom = 0;
    gInJustEnded = false;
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
    // An answer to the command the line has just carried starts on the line
    // at once: the time the simulator takes to make it and to wake for it is
    // not the line's. Never before the line is free, though.
    if (gOut.empty() && gInJustEnded && gSim.cfg.pace && gSim.cfg.paceExact)
        gAnswerFrom = std::max(gInEndAt, gOutEndAt);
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
    gAnswerFrom = 0;
}

int64_t LineFlush() {
    if (gMaster < 0 || gOut.empty()) {
        gPaceStart = 0;
        return -1;
    }
    const int64_t now = NowUs();
    if (now < gHoldUntil * 1000) return gHoldUntil * 1000 - now;
    size_t allowed = gOut.size();
    const int32_t speed = gSim.cfg.baud;
    const bool paced = gSim.cfg.pace && speed > 0;
    const bool exact = paced && gSim.cfg.paceExact;
    if (paced) {
        if (gPaceStart == 0) {
            const bool answer = exact && gAnswerFrom > 0 && gAnswerFrom >= gHoldUntil * 1000;
            gPaceStart = answer ? std::min(gAnswerFrom, now) : now;
            gPaceSent = 0;
        }
        gAnswerFrom = 0;
        const int64_t due = Carried(gPaceStart, now, speed) + (exact ? 0 : kHeadStart) - gPaceSent;
        if (due <= 0) {
            if (!exact) return 1000;
            const int64_t more = std::min<int64_t>(int64_t(gOut.size()), kBatch);
            return UntilCarried(gPaceStart, gPaceSent + more, now, speed);
        }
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
    if (n < 0) return gBlocked ? 200000 : -1;
    gOut.erase(gOut.begin(), gOut.begin() + n);
    gPaceSent += n;
    if (split > 0 && !gOut.empty()) gHoldUntil = SimNowMs() + gSim.faults.splitDelayMs;
    if (gOut.empty()) {
        if (exact) gOutEndAt = gPaceStart + (gPaceSent * 10000000 + speed - 1) / speed;
        gPaceStart = 0;
        return -1;
    }
    if (!paced) return 0;
    if (!exact) return 1000;
    const int64_t more = std::min<int64_t>(int64_t(gOut.size()), kBatch);
    return UntilCarried(gPaceStart, gPaceSent + more, NowUs(), speed);
}

namespace {

// The part of the held input that the line has carried by now.
void TakeCarried(Bytes& out) {
    out.clear();
    if (gIn.empty()) return;
    const int32_t speed = gSim.cfg.baud > 0 ? gSim.cfg.baud : 1;
    const int64_t due = Carried(gInStart, NowUs(), speed) - gInTaken;
    const size_t take = size_t(std::clamp<int64_t>(due, 0, int64_t(gIn.size())));
    out.assign(gIn.begin(), gIn.begin() + long(take));
    gIn.erase(gIn.begin(), gIn.begin() + long(take));
    gInTaken += int64_t(take);
    gInJustEnded = take > 0 && gIn.empty();
    if (gInJustEnded) gInEndAt = gInStart + (gInTaken * 10000000 + speed - 1) / speed;
}

}  // namespace

bool LineReceive(Bytes& out, int32_t& speedSeen) {
    out.clear();
    gInJustEnded = false;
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
    if (!(gSim.cfg.pace && gSim.cfg.paceExact)) return true;
    // The line carries what was written after what it still carries.
    if (!out.empty()) {
        if (gIn.empty()) {
            gInStart = NowUs();
            gInTaken = 0;
        }
        gIn.insert(gIn.end(), out.begin(), out.end());
        gInSpeed = speedSeen;
    }
    TakeCarried(out);
    speedSeen = gInSpeed;
    return true;
}

int64_t LineInputWait() {
    if (gIn.empty()) return -1;
    const int32_t speed = gSim.cfg.baud > 0 ? gSim.cfg.baud : 1;
    const int64_t more = std::min<int64_t>(int64_t(gIn.size()), kBatch);
    return UntilCarried(gInStart, gInTaken + more, NowUs(), speed);
}

void LineTakeInput(Bytes& out, int32_t& speedSeen) {
    gInJustEnded = false;
    TakeCarried(out);
    speedSeen = gInSpeed;
}

void LineHoldFor(int ms) {
    gHoldUntil = std::max(gHoldUntil, SimNowMs() + ms);
}
