/*
 * Carries a connection from the first contact to the disconnect. InstrConnectDlg puts port and
 * rate into the gInstrDlg globals and shows the dialog; InstrBaudSearch goes through the rates,
 * each attempt opening the port, waking the instrument and checking its identity and readiness,
 * and then moves both ends to the wanted rate. The short commands pass through OneCmd, which holds
 * the command bracket for them. Waits let the message loop run, so flags such as gInstrConnecting
 * turn away calls that arrive in the middle.
 */
#include "link/connect.h"

#include <QDateTime>
#include <cstdio>
#include <exception>

#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/frmhooks.h"
#include "frame/msg.h"
#include "frame/proj.h"
#include "frame/settings.h"
#include "link/comports.h"
#include "link/fmconnect.h"
#include "link/framing.h"
#include "link/identity.h"

// Already true while an attempt is under way; InstrConnect clears it again when the attempt fails.
bool gInstrConnected = false;
int32_t gInstrBaudAtConnect = 0;
bool gInstrTurnedOff = false;
bool gInstrConnecting = false;
bool gIniConnected = false;
int16_t gInstrDlgPort = 1;
int32_t gInstrDlgBaud = 0;
int16_t gInstrDlgResult = 2;

namespace {

constexpr int32_t kWaitStep = 250;  // ms between the wake-up steps

// The instrument was found but refused the change to the wanted rate: that
// has its own message, and the search's result (the refusal digit, which may
// be 2) must not also report it as not found.
bool gRateChangeFailed = false;

// The settings file's [Instrument] group belongs to the link.
void IniLoadInstrument() {
    gIniConnected = gIniInstr.connected;
    gComPortName = gIniInstr.comPort;
    gBaudTable[0] = gIniInstr.baudRate;
    gComShortTimeout = gIniInstr.shortTimeout;
    gComMediumTimeout = gIniInstr.mediumTimeout;
    gComLongTimeout = gIniInstr.longTimeout;
}

void IniSaveInstrument() {
    gIniInstr.connected = gInstrConnected;
    gIniInstr.comPort = ComPortName();
    gIniInstr.baudRate = gBaudTable[0];
    gIniInstr.shortTimeout = gComShortTimeout;
    gIniInstr.mediumTimeout = gComMediumTimeout;
    gIniInstr.longTimeout = gComLongTimeout;
}

const bool kIniHooks = [] {
    gIniLoadHook[IniGrpInstrument] = &IniLoadInstrument;
    gIniSaveHook[IniGrpInstrument] = &IniSaveInstrument;
    return true;
}();

// One command of one line, or of a command line and an argument line sent
// only when the first was accepted, in its own instrument command bracket.
CmdErrorCode OneCmd(const std::string& cmd, int32_t cmdTimeout, const std::string* arg = nullptr,
                    int32_t argTimeout = 0) {
    // A refused bracket returns before ComEndCmd, which would otherwise close a bracket this call
    // never opened.
    if (!ComBeginCmd()) return gComError;
    InstrCmd(cmd, cmdTimeout);
    if (arg && gComError == 0) InstrCmd(*arg, argTimeout);
    ComEndCmd();
    return gComError;
}

std::string Two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// The body of a connection attempt; the port is open and gInstrConnected set.
int16_t ConnectOpened(int16_t portNo, int32_t baud) {
    // Each refusal below returns 2 with the port still open; InstrConnect closes it and clears
    // gInstrConnected for a nonzero result.
    gComPortNo = portNo;
    IntvWait(kWaitStep);
    GenComInFlush(&gComPort);
    const uint8_t cr = kInstrCR;
    GenComOutput(&gComPort, &cr, 1);
    IntvWait(kWaitStep);
    // Preset to busy, so that a refused bracket counts as a failed wake-up.
    CmdErrorCode wake = kCmdBusy;
    if (ComBeginCmd()) {
        InstrCmd("", gComShortTimeout);
        wake = gComError;
        IntvWait(kWaitStep);
        // Flushed while the bracket is still held, so that no other command's reply can be thrown
        // away.
        GenComInFlush(&gComPort);
        ComEndCmd();
    }
    if (wake != 0) return 2;
    const std::string id = InstrIdentity();
    gInstrFamily = InstrIdMaker(id);
    if (gInstrFamily == -1) return 2;
    gInstrModelCode = InstrIdModelCode(id);
    if (InstrModelSupport(gInstrModelCode) == 0) return 2;
    gInstrSerial = InstrIdSerial(id);
    InstrIdOptions(id);
    bool ready = false;
    if (InstrStatusReady(ready) != 0 || !ready) return 2;
    // InstrDisconnect can restore this rate: an instrument found at 19200 and then switched to
    // 115200 goes back to 19200.
    gInstrBaudAtConnect = baud;
    return 0;
}

}  // namespace

int16_t InstrConnect(int16_t portNo, int32_t baud) {
    (void)kIniHooks;
    try {
        gInstrConnected = true;
        ComInitPort(portNo, baud);
        GenComOpen(&gComPort);
        if (gComPort.IsOpen != -1) {
            gInstrConnected = false;
            // A port the user may not open is not "in use": say what helps.
            const std::string denied = ComNoAccessText(portNo);
            if (denied.empty())
                MsgShow(12890);
            else
                MsgShowText(denied, 12890);
            return 1;
        }
        int16_t result = ConnectOpened(portNo, baud);
        if (result != 0) {
            GenComClose(&gComPort);
            gInstrConnected = false;
        }
        return result;
    } catch (const std::exception& e) {
        const bool wasSet = gInstrConnected;
        gInstrConnected = false;
        GenComClose(&gComPort);
        // The exception may have skipped a ComEndCmd; a bracket left open would have later
        // commands refused as busy.
        ComEndCmd();
        if (wasSet) MsgShowErr(0, e.what());
        return 1;
    }
}

int16_t InstrTryBaud(int16_t portNo, int32_t baud) {
    FmConnectSetTry(LangStr1Arg(10711, std::to_string(baud)));
    StatBusyLng(10110);
    int16_t result = InstrConnect(portNo, baud);
    StatBusyEnd();
    return result;
}

int16_t InstrBaudSearch(int16_t portNo, int32_t& wanted) {
    if (gComAbort) return 2;
    // With wanted 9600 the order is 19200, 9600, then the table from 115200 downwards, leaving out
    // those two. Only result 2 moves on to the next rate; a port error ends the search.
    int16_t result = InstrTryBaud(portNo, 19200);
    if (result == 2) {
        if (gComAbort) return 2;
        if (wanted != 19200 && wanted != 0) result = InstrTryBaud(portNo, wanted);
        for (int i = 5; i >= 1 && result == 2; --i) {
            const int32_t rate = gBaudTable[i];
            if (rate == wanted || rate == 19200) continue;
            if (gComAbort) return 2;
            result = InstrTryBaud(portNo, rate);
        }
    }
    if (result != 0) return result;
    const int32_t found = gComPort.BaudRate;
    if (wanted == found) return 0;
    // Zero stands for the highest rate. An instrument found at 115200 then needs no switch, while
    // one found at 19200 goes on to InstrSetBaud.
    if (wanted == 0) wanted = 115200;
    if (wanted == found) return 0;
    FmConnectSetTry(LangStr1Arg(10712, std::to_string(wanted)));
    // Preset here and read back after the call, because InstrSetBaud stores the old rate in it
    // when it falls back. That fallback can still return 0, so the result alone does not tell
    // which rate is in use.
    gInstrDlgBaud = wanted;
    CmdErrorCode err = InstrSetBaud(wanted);
    wanted = gInstrDlgBaud;
    if (err != 0) {
        gRateChangeFailed = true;
        MsgShow(12690);
        InstrDisconnect(false);
        return err;
    }
    return 0;
}

CmdErrorCode InstrBaudCmd(const std::string& rate) {
    return OneCmd("PC", gComShortTimeout, &rate, gComShortTimeout);
}

CmdErrorCode InstrSetBaud(int32_t baud) {
    const int32_t old = gComPort.BaudRate;
    const std::string rate = std::to_string(baud);
    CmdErrorCode err = InstrBaudCmd(rate);
    if (err != 0) return err;
    // The port follows only after the instrument has accepted the rate at the old speed; on a
    // refusal neither end has moved. Sending the rate once more at the new speed then proves that
    // both ends agree.
    ComSetBaud(baud);
    err = OneCmd(rate, gComShortTimeout);
    if (err == 0) return 0;
    // No answer at the new speed: back to the old one. The connection only
    // goes on there when the instrument really answers at it; else it may
    // have switched already and the change has failed.
    ComSetBaud(old);
    gInstrDlgBaud = old;
    MsgShow2Arg(12900, rate, std::to_string(old));
    // As when waking it: a lone CR ends whatever the instrument made of the
    // line at the wrong speed, then the empty command must be acknowledged.
    const uint8_t cr = kInstrCR;
    GenComOutput(&gComPort, &cr, 1);
    IntvWait(kWaitStep);
    ComFlushIn();
    if (OneCmd("", gComShortTimeout) == 0) return 0;
    return err;
}

void InstrConnectDlg(int16_t portNo, int32_t& baud, bool reportNotFound) {
    if (gInstrConnecting) return;
    // Commands run during the dialog overwrite gComError, so the caller's value is kept and put
    // back at the end.
    const CmdErrorCode saved = gComError;
    gInstrConnecting = true;
    gInstrDlgPort = portNo;
    gInstrDlgBaud = baud;
    gInstrDlgResult = 2;
    gRateChangeFailed = false;
    const int16_t shown = FmConnectShow();
    baud = gInstrDlgBaud;
    // A search stopped by the operator also ends with 2, so gComAbort is tested to keep it from
    // being reported as not found.
    if (shown != 3 && reportNotFound && gInstrDlgResult == 2 && !gComAbort && !gRateChangeFailed)
        MsgShow(12680);
    FrmRefresh();
    gInstrConnecting = false;
    gComError = saved;
}

void InstrDisconnect(bool restoreRate) {
    static bool running = false;
    // Restoring the rate waits with the message loop running, so a second disconnect can arrive
    // before the first is done.
    if (running) return;
    running = true;
    if (gInstrConnected) {
        if (gComPortNo > 0) {
            if (restoreRate) StatBusyLng(10111);
            if (gComPort.IsOpen == -1) {
                ComFlushIn();
                if (restoreRate) InstrSetBaud(gInstrBaudAtConnect);
                GenComClose(&gComPort);
            }
            StatBusyEnd();
        }
        gInstrConnected = false;
        FrmRefresh();
    }
    running = false;
}

void InstrOffCheck() {
    if (!gInstrTurnedOff || !ProjIsIdle()) return;
    // Cleared before the question, so that a call arriving while it is open does not ask again.
    gInstrTurnedOff = false;
    if (MsgAskYesNo(12810) == kMsgYes) {
        // A copy, because the dialog writes back the rate in use and the configured one must stay
        // as it is.
        int32_t baud = gBaudTable[0];
        InstrConnectDlg(gComPortNo, baud, true);
    }
}

void InstrStateReset() {
    gInstrConnected = false;
    gInstrBaudAtConnect = 0;
    gInstrTurnedOff = false;
    gInstrHasLimitLines = false;
    gInstrHasTransducers = false;
}

CmdErrorCode InstrRemote(int32_t seconds) {
    // Negative times are sent as 0.
    const std::string arg = std::to_string(seconds < 0 ? 0 : seconds);
    return OneCmd("GR", gComShortTimeout, &arg, gComMediumTimeout);
}

CmdErrorCode InstrLocal() {
    return OneCmd("GL", gComShortTimeout);
}

CmdErrorCode InstrLocalClear() {
    CmdErrorCode err = InstrLocal();
    StatBusyEnd();
    return err;
}

void InstrCommErrShow() {
    // Event 1001 silences the message only when the error itself is a line event; a time-out is
    // still shown, whatever gComLastEvent holds.
    if (gComError == kCmdLineEvent && gComLastEvent == 1001) return;
    MsgCommErr(gComError);
}

void InstrIniLoad(const std::string& file) {
    IniGetInstrument(file);
    IniLoadInstrument();
}

void InstrIniSave(const std::string& file) {
    // The link's values are gathered into gIniInstr before the write; loading goes the other way
    // round.
    IniSaveInstrument();
    IniPutInstrument(file);
}

std::string InstrTimeArg(int hour, int minute, int second) {
    // 9, 5 and 3 give "09,05,03".
    return Two(hour) + "," + Two(minute) + "," + Two(second);
}

std::string InstrDateArg(int year, int month, int day) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d", year);
    return std::string(b) + "," + Two(month) + "," + Two(day);
}

void InstrSyncTime() {
    StatCmdBegin();
    // Read once for both commands: two readings around midnight could pair 23:59:59 with the
    // following day.
    const QDateTime now = QDateTime::currentDateTime();
    const std::string t = InstrTimeArg(now.time().hour(), now.time().minute(), now.time().second());
    const std::string d = InstrDateArg(now.date().year(), now.date().month(), now.date().day());
    CmdErrorCode err = OneCmd("WT", gComShortTimeout, &t, gComMediumTimeout);
    // The date is sent only after the time was accepted; if it then fails, the new time stays set
    // and the failure message appears.
    if (err == 0) err = OneCmd("WD", gComShortTimeout, &d, gComMediumTimeout);
    if (err == 0)
        MsgShow(12780);
    else
        MsgShow(12630);
    StatCmdEnd();
}
