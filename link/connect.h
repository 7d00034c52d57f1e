// Making and ending the connection: one attempt at one rate, the search over
// the rates, the switch of both ends to the wanted rate, the connection
// dialog, disconnecting, the switched-off instrument, the remote and local
// commands, the clock and the [Instrument] settings.
#pragma once

#include <cstdint>
#include <string>

#include "link/comport.h"

extern bool gInstrConnected;
extern int32_t gInstrBaudAtConnect;
extern bool gInstrTurnedOff;
extern bool gInstrConnecting;
extern bool gIniConnected;

// 0 connected, 1 port error, 2 no instrument or refused.
int16_t InstrConnect(int16_t portNo, int32_t baud);
int16_t InstrTryBaud(int16_t portNo, int32_t baud);
// The rate sequence and the switch to the wanted rate; wanted is updated to
// the rate in use afterwards.
int16_t InstrBaudSearch(int16_t portNo, int32_t& wanted);
CmdErrorCode InstrBaudCmd(const std::string& rate);
// Changes the speed of both ends. A change the instrument acknowledges at
// the new speed gives 0; any other outcome an error (the instrument's own,
// or 9 when the new speed stayed unanswered).
CmdErrorCode InstrSetBaud(int32_t baud);
void InstrConnectDlg(int16_t portNo, int32_t& baud, bool reportNotFound);
void InstrDisconnect(bool restoreRate);
void InstrOffCheck();
void InstrStateReset();
CmdErrorCode InstrRemote(int32_t seconds);
CmdErrorCode InstrLocal();
CmdErrorCode InstrLocalClear();
void InstrCommErrShow();
void InstrIniLoad(const std::string& file);
void InstrIniSave(const std::string& file);
void InstrSyncTime();
// The argument lines of the clock commands: "hh,mm,ss" and "yyyy,mm,dd".
std::string InstrTimeArg(int hour, int minute, int second);
std::string InstrDateArg(int year, int month, int day);

// The port and rate handed to the connection dialog, and its outcome: the
// rate in use afterwards and the search's result (0, 1, 2 or an error).
extern int16_t gInstrDlgPort;
extern int32_t gInstrDlgBaud;
extern int16_t gInstrDlgResult;
