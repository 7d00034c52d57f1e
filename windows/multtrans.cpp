/*
 * Drives the loop around a sweep command. MultTransBegin fixes the settings of the run,
 * MultTransStart resets the counter and notes the start time, and after a transfer MultTransNext
 * counts it, waits out the interval and tells whether another one is due. The run reads its own
 * copy of the settings, so changes to gMultTrans during a series do not reach it. The calls must
 * come in that order, because the wait is measured from the start time that the previous step
 * stored.
 */
#include "windows/multtrans.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "frame/filesvc.h"
#include "frame/frmhooks.h"
#include "frame/msg.h"
#include "frame/proj.h"
#include "frame/settings.h"
#include "link/connect.h"
#include "link/identity.h"
#include "platform/locale.h"
#include "windows/trace/mult.h"
#include "windows/wintitle.h"

MultTransRec gMultTrans;
MultTransRec gMultTransRun;
int16_t gMultRunning = 0;
int32_t gMultCounter = 0;

bool (*gMultSaveByExtHook)(std::string& path, int16_t win, bool windowFiles, bool csvTxt, bool touchstone) =
    nullptr;

namespace {

constexpr int16_t kRunNormal = 3;
int32_t gLastStart = 0;

double ClockNow() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

// Sleeps in the event loop for ms: keys, timers and the line are served
// meanwhile, and the caller sees a stop request at the end of the slice.
void WaitEvents(int32_t ms) {
    if (!QCoreApplication::instance()) return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Rounds to whole seconds, so 86399.6 becomes 86400; the midnight correction in MultTransNext
// copes with that value as well.
int32_t Now() { return int32_t(std::lround(gMultClock())); }

// The settings file reads and writes the series settings with the program's
// other groups.
const bool kIniHooks = [] {
    gIniLoadHook[IniGrpTransfer] = [] { MultIniLoad(IniFileName()); };
    gIniSaveHook[IniGrpTransfer] = [] { MultIniSave(IniFileName()); };
    gIniLoadHook[IniGrpAutoSave] = [] { MultIniLoadAutoSave(IniFileName()); };
    gIniSaveHook[IniGrpAutoSave] = [] { MultIniSaveAutoSave(IniFileName()); };
    return true;
}();

}  // namespace

std::function<double()> gMultClock = ClockNow;
std::function<void(int32_t)> gMultWait = WaitEvents;

void MultTransBegin(bool multiple) {
    (void)kIniHooks;
    if (multiple) {
        gMultTransRun = gMultTrans;
        return;
    }
    // A single transfer is a series of one: with AcqTimes 1 the first MultTransNext ends the run
    // without waiting.
    gMultTransRun.AcqMode = 0;
    gMultTransRun.AcqTimes = 1;
    gMultTransRun.AcqInterval = 0;
    gMultTransRun.DispMode = 1;
}

void MultTransStart() {
    DlgResetDepth();
    MsgAskOnceReset();
    gMultRunning = -1;
    gMultCounter = 0;
    MultStopStateUpdate();
    MultCountReset();
    gLastStart = Now();
}

bool MultTransRunning() {
    // Asking also writes: a lost link or stop state 2 clears the flag, so the run stays ended even
    // if the link comes back.
    if (!gInstrConnected || gStopState == 2) gMultRunning = 0;
    return gMultRunning != 0;
}

void MultCountShow() {
    if (gMultCounter > 0 && (gMultTransRun.AcqMode == 1 || gMultTransRun.AcqTimes != 1))
        StatPutCounter(std::to_string(gMultCounter));
    else
        StatClearCounter();
}

void MultCountReset() {
    gMultCounter = 0;
    MultCountShow();
}

bool MultTransNext() {
    ++gMultCounter;
    MultCountShow();
    ProgrEnd();
    bool running = false;
    bool counting = false;
    for (;;) {
        running = MultTransRunning() && gRunMode == kRunNormal;
        if (!running) break;
        // With AcqTimes 3 the first two calls go on to the interval and the third ends here,
        // without a wait.
        if (gMultTransRun.AcqMode == 0 && gMultCounter >= gMultTransRun.AcqTimes) {
            running = false;
            break;
        }
        // The clock starts again at midnight: a start at 86390 read at 5 gives -86385, and adding
        // 86400 yields the true 15 seconds.
        int32_t elapsed = Now() - gLastStart;
        while (elapsed < 0) elapsed += 86400;
        const int32_t remaining = std::max(0, gMultTransRun.AcqInterval - elapsed);
        // Once switched on the countdown stays on, so it runs through 1 and 0; a wait that begins
        // below two seconds shows none.
        if (remaining >= 2) counting = true;
        if (counting) StatPutCountdown(std::to_string(remaining));
        if (remaining == 0) break;
        gMultWait(250);
    }
    gMultRunning = running ? -1 : 0;
    MultStopStateUpdate();
    // Taken after the wait, so a transfer that outlasts the interval lets the next one start at
    // once, and the delay is not made up later.
    gLastStart = Now();
    return running;
}

void MultTransStop() {
    gMultRunning = 0;
    MultStopStateUpdate();
    StatCountdownEnd();
}

void MultStopStateUpdate() {
    const bool running = MultTransRunning();
    MnSetStopState(running && gDlgDepth == 0 ? 1 : 0);
}

const bool kMultFrmHooks = [] {
    gFrmDlgStateHook = MultStopStateUpdate;
    return true;
}();


namespace {

const char* const kAutoSaveTypes[] = {"ZQS", "CSV", "TXT", "BMP", "PCX", "PNG", "WMF"};

std::string Replaced(std::string text, char by) {
    // 10:05:30 becomes 10.05.30 when by is a dot. strchr also finds the terminator, so a zero
    // character in the text is replaced too.
    for (char& c : text)
        if (std::strchr("\\/:*?\"<>|", c)) c = by;
    return text;
}

}  // namespace

std::string MultAutoSavePath(const MultTransRec& run, int32_t counter, const std::string& dateText,
                             const std::string& timeText) {
    // The dialog checked name and type, but the settings file or a later
    // change may not have: a name that could leave the folder, or a type not
    // offered, gives no path at all.
    if (!FileNameValid(run.AutoSaveName)) return "";
    bool known = false;
    for (const char* t : kAutoSaveTypes) known = known || run.AutoSaveType == t;
    if (!known || run.AutoSavePath.empty()) return "";
    char number[16];
    // The counter holds finished transfers, so 0 gives 0001; MultTransNext must not have counted
    // the current transfer yet. Numbers above 9999 simply grow wider.
    std::snprintf(number, sizeof number, "%04d", int(counter + 1));
    std::string folder = run.AutoSavePath;
    if (folder.back() != '/') folder += '/';
    return folder + run.AutoSaveName + " " + number + " (" + Replaced(dateText, '-') + " " +
           Replaced(timeText, '.') + ")." + run.AutoSaveType;
}

bool MultAutoSaveFile(int16_t win) {
    try {
        const double d = WinGetDateTime(win);
        std::string path = MultAutoSavePath(gMultTransRun, gMultCounter, LocShortDate(d), LocLongTime(d));
        // A failed write comes back as an emptied path.
        return !path.empty() && gMultSaveByExtHook && gMultSaveByExtHook(path, win, true, true, false) &&
               !path.empty();
    } catch (...) {
        return false;
    }
}
