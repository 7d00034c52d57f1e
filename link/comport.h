// The program's side of the serial port: the one port record, the bracket
// that lets one instrument command run at a time, the command error, reads of
// an exact number of bytes under an inactivity time-out, draining of unwanted
// input, the poll of line events and the millisecond wait of the link.
//
// Everything runs on the GUI thread; every wait lets the message loop run and
// sleeps until the port or a timer has news. The inactivity timer is the main
// window's TmCom and the wait timer its TmInterval; without a main window
// (tests, tools) the link keeps timers of its own with the same roles.
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"
#include "orvgen.h"

class QTimer;

// Status of an instrument command: 1..6 the instrument's refusal digit, the
// named codes below, -1 a line event noted during the command.
using CmdErrorCode = int16_t;
constexpr CmdErrorCode kCmdOk = 0;
constexpr CmdErrorCode kCmdBusy = 6;          // another command runs (also digit 6)
constexpr CmdErrorCode kCmdChecksum = 7;
constexpr CmdErrorCode kCmdNotConnected = 8;
constexpr CmdErrorCode kCmdTimeout = 9;
constexpr CmdErrorCode kCmdBadAck = 10;
constexpr CmdErrorCode kCmdBadData = 14;
constexpr CmdErrorCode kCmdLineEvent = -1;
// The operator stopped the transfer (Esc, Stop) while the command waited
// for the instrument; it ends at once and has no message.
constexpr CmdErrorCode kCmdStopped = -2;

// ---- link state ------------------------------------------------------------------
extern ComPortRec gComPort;
extern int16_t gComPortNo;          // 1..255
extern std::string gComPortName;    // the ComPort setting ("COM1")
// Entry 0: the configured rate (0 = the highest); 1..5: 9600 .. 115200.
extern int32_t gBaudTable[6];
extern int32_t gComShortTimeout;    // ms
extern int32_t gComMediumTimeout;
extern int32_t gComLongTimeout;
extern CmdErrorCode gComError;
extern bool gComBusy;
extern bool gComTimedOut;
extern bool gComEventPending;
extern int16_t gComLastEvent;
extern bool gComAbort;

// ---- instrument command bracket and error --------------------------------------
bool ComBeginCmd();
void ComEndCmd();
// Keeps the first error of a command.
void ComSetError(CmdErrorCode code);
// Folds a pending line event (-1), a time-out (9) and a stop requested
// since the command began (kCmdStopped) into the error. A command begun
// after the request (returning the instrument to local operation) runs.
CmdErrorCode ComGetError();

// ---- port --------------------------------------------------------------------------
void ComInitPort(int16_t portNo, int32_t baud);
void ComSetPortName(const std::string& name);
// The same from gComPortName (start-up, after the settings were read).
void ComSetPortName();
std::string ComPortName();
void ComSetBaud(int32_t baud);
int16_t ComInCount();
int16_t ComOutCount();
ByteBuf ComRead(int32_t n);
ByteBuf ComReadN(int32_t n, bool countProgress);
void ComFlushIn();
bool ComDrain();
bool ComDrainWait();
void ComWrite(const ByteBuf& bytes);
// Hands the next piece of the same line to the driver without discarding
// what is still on its way out (ComWrite discards leftovers of earlier
// commands first).
void ComWriteMore(const ByteBuf& bytes);
void ComWriteStr(const std::string& text);
// Called with the bytes of every piece handed to the driver, when set; lets
// a benchmark see when the line gets its first byte (nullptr: nothing).
extern void (*gComOutProbe)(const ByteBuf& bytes);
// Lets the message loop run once, sleeping until the port has input (or,
// with forOutput, has taken output), a timer fires or at most maxMs pass.
void ComWaitIo(bool forOutput, int maxMs = 50);
// One pass of the message loop. The running command's error is the same
// afterwards: a command that a timer or a request tries meanwhile is refused
// with 6 for its own caller only. Every wait of the link yields this way.
void ComYield();

// ---- inactivity timer and abort ----------------------------------------------------
void ComTimerStart(int32_t ms);
void ComTimerStop();
void ComTimerElapsed();
void ComAbort();

// ---- line events -------------------------------------------------------------------
void ComPoll();
void ComLineDropped();
int32_t ComEventMsgId(int16_t event);

// ---- millisecond wait ----------------------------------------------------------------
void IntvWait(int32_t ms);
void IntvStart(int32_t ms);
bool IntvDone();
void IntvTimerTick();

// The timers in use (the main window's when it exists).
QTimer* ComTmCom();
QTimer* ComTmInterval();
