#include "link/comport.h"

#include <poll.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "frame/bracket.h"
#include "frame/frmmain.h"
#include "frame/gnl.h"
#include "frame/proj.h"
#include "link/connect.h"
#include "platform/eventloop.h"

ComPortRec gComPort{};
int16_t gComPortNo = 1;
std::string gComPortName = "COM1";
int32_t gBaudTable[6] = {19200, 9600, 19200, 38400, 57600, 115200};
int32_t gComShortTimeout = 4000;
int32_t gComMediumTimeout = 8000;
int32_t gComLongTimeout = 20000;
CmdErrorCode gComError = 0;
bool gComBusy = false;
bool gComTimedOut = false;
bool gComEventPending = false;
int16_t gComLastEvent = 0;
bool gComAbort = false;

namespace {

constexpr int16_t kRxCapacity = 12288;
constexpr int16_t kTxCapacity = 32000;
constexpr int64_t kGatherMs = 8;  // longest pause to let a chunk grow

constexpr int16_t kStopRequested = 2;  // gStopState after Esc or Stop

// A stop was already requested when the running command began.
bool gComStopAtBegin = false;

// Timers of the link when no main window is there to own them.
QTimer* gOwnTmCom = nullptr;
QTimer* gOwnTmInterval = nullptr;

// When the running TmCom and TmInterval periods are due. The timers' own
// events are not trusted to that: a timer of the coarse kind may fire some
// per cent early, and a time-out or a pause of the line must not be shorter
// than asked for.
using ComClock = std::chrono::steady_clock;
ComClock::time_point gComDue;
ComClock::time_point gIntvDue;

// Starts t for ms milliseconds as a precise timer; due := when it ends.
void TimerStartDue(QTimer* t, int32_t ms, ComClock::time_point& due) {
    ms = std::max(ms, 0);
    t->setTimerType(Qt::PreciseTimer);
    due = ComClock::now() + std::chrono::milliseconds(ms);
    t->start(ms);
}

// A timer event before the period is due restarts the timer for what is
// left of it; true then, and the event is to be ignored.
bool TimerEarly(QTimer* t, ComClock::time_point due) {
    const auto left = due - ComClock::now();
    if (left <= ComClock::duration::zero()) return false;
    t->setTimerType(Qt::PreciseTimer);
    t->start(int(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    return true;
}

QTimer* OwnTimer(QTimer*& slot, void (*handler)()) {
    if (!slot && QCoreApplication::instance()) {
        slot = new QTimer(QCoreApplication::instance());
        QObject::connect(slot, &QTimer::timeout, [handler] { handler(); });
    }
    return slot;
}

int32_t SerialEventMsgId() {
    return ComEventMsgId(gComLastEvent);
}

// The frame looks up the message of a line event through the link.
const bool kHooksInstalled = [] {
    gGnlSerialEventMsgId = &SerialEventMsgId;
    return true;
}();

// The error of the running command as it stood before a pass of the message
// loop. A timer or an automation request that tries a command of its own
// meanwhile is refused with 6 through the same gComError; that refusal is
// the other caller's, and must not end the command that is waiting here.
struct ComErrorKeep {
    CmdErrorCode saved = gComError;
    ~ComErrorKeep() { gComError = saved; }
};

}  // namespace

QTimer* ComTmCom() {
    if (gFrmMain && gFrmMain->TmCom) return gFrmMain->TmCom;
    return OwnTimer(gOwnTmCom, &ComTimerElapsed);
}

QTimer* ComTmInterval() {
    if (gFrmMain && gFrmMain->TmInterval) return gFrmMain->TmInterval;
    return OwnTimer(gOwnTmInterval, &IntvTimerTick);
}

// ---- bracket and error ---------------------------------------------------------------

bool ComBeginCmd() {
    (void)kHooksInstalled;
    gComError = 0;
    if (!gInstrConnected) {
        gComError = kCmdNotConnected;
        return false;
    }
    if (gComBusy) {
        gComError = kCmdBusy;
        return false;
    }
    gComBusy = true;
    gComStopAtBegin = gStopState == kStopRequested;
    return true;
}

void ComEndCmd() {
    ComTimerStop();
    gComBusy = false;
}

void ComSetError(CmdErrorCode code) {
    if (gComError == 0) gComError = code;
}

CmdErrorCode ComGetError() {
    if (gComBusy && !gComStopAtBegin && gStopState == kStopRequested) ComSetError(kCmdStopped);
    if (gComEventPending) {
        ComSetError(kCmdLineEvent);
        gComEventPending = false;
    }
    if (gComTimedOut) {
        ComSetError(kCmdTimeout);
        gComTimedOut = false;
    }
    return gComError;
}

// ---- port ----------------------------------------------------------------------------

void ComInitPort(int16_t portNo, int32_t baud) {
    gComPort.PortNo = portNo;
    gComPort.BaudRate = baud;
    gComPort.FlowControl = 0;
    gComPort.RxCapacity = kRxCapacity;
    gComPort.RxWanted = 1;
    gComPort.TxCapacity = kTxCapacity;
    gComPort.EventCode = 0;
    gComTimedOut = false;
    gComEventPending = false;
}

void ComSetPortName(const std::string& name) {
    gBaudTable[1] = 9600;
    gBaudTable[2] = 19200;
    gBaudTable[3] = 38400;
    gBaudTable[4] = 57600;
    gBaudTable[5] = 115200;
    // "COM7" -> 7: the number after the first three characters, rounded.
    double v = name.size() > 3 ? std::atof(name.c_str() + 3) : 0.0;
    double r = std::nearbyint(v);
    gComPortNo = (r <= 0 || r >= 256 || std::isnan(r)) ? 1 : int16_t(r);
}

void ComSetPortName() {
    ComSetPortName(gComPortName);
}

std::string ComPortName() {
    return "COM" + std::to_string(gComPortNo);
}

void ComSetBaud(int32_t baud) {
    if (gComPort.IsOpen != -1) return;
    gComPort.BaudRate = baud;
    GenComSettingsSet(&gComPort);
    IntvWait(50);
    gBaudTable[0] = baud;
}

int16_t ComInCount() {
    if (gComPort.IsOpen != -1) return 0;
    return GenComInBufferCount(&gComPort);
}

int16_t ComOutCount() {
    if (gComPort.IsOpen != -1) return 0;
    // A non-blocking write hands the system only what fits; offering no new
    // bytes lets the driver pass on what it still holds, as a port's own
    // output queue would on its own.
    GenComOutput(&gComPort, nullptr, 0);
    return GenComOutBufferCount(&gComPort);
}

ByteBuf ComRead(int32_t n) {
    if (gComPort.IsOpen != -1 || n <= 0) return {};
    // The driver hands out min(held, wanted) bytes; held only grows between
    // the count and the copy, so exactly take bytes come out.
    const int32_t take = std::min<int32_t>({n, GenComInBufferCount(&gComPort), INT16_MAX});
    if (take <= 0) return {};
    ByteBuf buf(size_t(take), 0);
    gComPort.RxWanted = int16_t(take);
    GenComInput(&gComPort, buf.data(), take);
    return buf;
}

void ComWaitIo(bool forOutput, int maxMs) {
    const int fd = gComPort.IsOpen == -1 ? int(gComPort.PortHandle) : -1;
    if (!QCoreApplication::instance()) {
        if (fd >= 0) {
            pollfd p{fd, short(forOutput ? POLLOUT : POLLIN), 0};
            poll(&p, 1, maxMs);
        } else {
            EvSleep(maxMs);
        }
        return;
    }
    // The notifier ends the wait as soon as the port has news; the timer
    // bounds it, so that the caller's own checks run at least that often.
    QSocketNotifier* note = nullptr;
    if (fd >= 0)
        note = new QSocketNotifier(fd, forOutput ? QSocketNotifier::Write : QSocketNotifier::Read);
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(std::max(maxMs, 0));
    {
        ComErrorKeep keep;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    delete note;
}

void ComYield() {
    ComErrorKeep keep;
    DoEvents();
}

ByteBuf ComReadN(int32_t n, bool countProgress) {
    ByteBuf result;
    if (n <= 0) return result;
    result.reserve(size_t(n));
    ComTimerStart(gComMediumTimeout);
    while (ComGetError() == 0) {
        int32_t k = ComInCount();
        if (k == 0) {
            ComWaitIo(false);
            continue;
        }
        if (k < n && gComPort.BaudRate > 0) {
            // The rest cannot be here before the line has carried it (10 bits
            // a byte): letting a few milliseconds of it gather costs no time
            // and saves waking for every handful of bytes.
            const int64_t restMs = int64_t(n - k) * 10000 / gComPort.BaudRate;
            const int gather = int(std::min<int64_t>(restMs, kGatherMs));
            if (gather > 0) {
                {
                    ComErrorKeep keep;
                    EvSleep(gather);
                }
                k = ComInCount();
            }
        }
        k = std::min(k, n);
        ByteBuf part = ComRead(k);
        if (part.empty()) {
            ComWaitIo(false);
            continue;
        }
        k = int32_t(part.size());
        result.insert(result.end(), part.begin(), part.end());
        if (countProgress) ProgrStep(k);
        n -= k;
        if (n == 0) return result;
        ComTimerStart(gComMediumTimeout);
    }
    return {};
}

void ComFlushIn() {
    while (ComInCount() > 0) GenComInFlush(&gComPort);
}

bool ComDrain() {
    bool dropped = false;
    int16_t k;
    while ((k = ComInCount()) > 0) {
        if (ComRead(k).empty()) break;
        dropped = true;
    }
    return dropped;
}

bool ComDrainWait() {
    IntvWait(200);
    bool dropped = false;
    // Dropping comes before the further wait, so that the loop ends only
    // after 200 ms in which nothing more came, not in the gap between two
    // bytes of a stream that is still running.
    while (ComInCount() > 0) {
        if (ComDrain()) dropped = true;
        IntvWait(200);
    }
    return dropped;
}

void ComWrite(const ByteBuf& bytes) {
    if (gComPort.IsOpen != -1) return;
    GenComOutFlush(&gComPort);
    ComWriteMore(bytes);
}

void (*gComOutProbe)(const ByteBuf& bytes) = nullptr;

void ComWriteMore(const ByteBuf& bytes) {
    if (gComPort.IsOpen != -1) return;
    if (gComOutProbe) gComOutProbe(bytes);
    // The driver takes at most a 16-bit count at once; senders hand it no
    // more than its send buffer holds.
    size_t at = 0;
    while (at < bytes.size()) {
        size_t piece = std::min<size_t>(bytes.size() - at, INT16_MAX);
        GenComOutput(&gComPort, bytes.data() + at, int16_t(piece));
        at += piece;
    }
}

void ComWriteStr(const std::string& text) {
    ComWrite(ByteBuf(text.begin(), text.end()));
}

// ---- inactivity timer ---------------------------------------------------------------

void ComTimerStart(int32_t ms) {
    QTimer* t = ComTmCom();
    if (t && t->isActive()) t->stop();
    ComYield();
    if (t) {
        t->setSingleShot(false);
        TimerStartDue(t, ms, gComDue);
    }
    gComTimedOut = false;
}

void ComTimerStop() {
    if (QTimer* t = ComTmCom()) t->stop();
}

void ComTimerElapsed() {
    QTimer* t = ComTmCom();
    if (t && t->isActive()) {
        if (TimerEarly(t, gComDue)) return;
        ComTimerStop();
        gComTimedOut = true;
    }
}

void ComAbort() {
    gComAbort = true;
    ComTimerStart(15);
}

// ---- line events ---------------------------------------------------------------------

void ComPoll() {
    static bool running = false;
    if (running) return;
    running = true;
    if (gInstrConnected) {
        GenComTrigger(&gComPort);
        const int16_t e = gComPort.EventCode;
        gComPort.EventCode = 0;
        if (e >= 1001 && e <= 1011 && e != 1008) {
            if (e == 1001) ComLineDropped();
            gComLastEvent = e;
            gComEventPending = true;
        }
    }
    running = false;
}

void ComLineDropped() {
    if (gInstrConnecting) return;
    ProgrEnd();
    InstrDisconnect(false);
    gInstrTurnedOff = true;
}

int32_t ComEventMsgId(int16_t event) {
    switch (event) {
        case 1001: return 0;
        case 1004: return 12830;
        case 1006: return 12840;
        case 1008: return 12860;
        case 1009: return 12870;
        case 1010: return 12880;
        default: return 12800;
    }
}

// ---- millisecond wait ----------------------------------------------------------------

void IntvWait(int32_t ms) {
    while (ms > 0) {
        const int32_t chunk = std::min<int32_t>(ms, 60000);
        if (!ComTmInterval()) {
            // No message loop to yield to (a tool without an application).
            std::this_thread::sleep_for(std::chrono::milliseconds(chunk));
        } else {
            IntvStart(chunk);
            ComErrorKeep keep;
            EvWaitFor([] { return IntvDone(); }, -1);
        }
        ms -= chunk;
    }
}

void IntvStart(int32_t ms) {
    QTimer* t = ComTmInterval();
    if (!t || t->isActive()) return;
    TimerStartDue(t, ms, gIntvDue);
}

bool IntvDone() {
    QTimer* t = ComTmInterval();
    return !t || !t->isActive();
}

void IntvTimerTick() {
    QTimer* t = ComTmInterval();
    if (!t || (t->isActive() && TimerEarly(t, gIntvDue))) return;
    t->stop();
}
