// Command lines and their acknowledges: a command is its text and a carriage
// return, the instrument answers one digit and a carriage return ("0"
// accepted, "1".."6" refused with that digit) and, for queries, an answer line
// up to the next carriage return. Every function runs inside an instrument
// command bracket the caller opened (ComBeginCmd) and reports a
// CmdErrorCode.
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"
#include "link/comport.h"

constexpr uint8_t kInstrCR = 13;
// Longest line a command sends to the driver at once (within its send buffer).
constexpr int32_t kInstrSendPiece = 30000;
// Longest answer line taken; a line that goes on beyond it is bad data.
constexpr int32_t kInstrLineMax = 256 << 10;

// Sends text and CR, reads the acknowledge and, with readAnswer, the answer
// line (with its CR) into answer. Input waiting before the command is thrown
// away; events and time-outs noted while the link was idle are dropped.
// Returns the command's error and leaves gComError as it found it.
CmdErrorCode InstrSendLine(const std::string& text, bool readAnswer, ByteBuf& answer, int32_t timeoutMs);
// InstrSendLine without an answer; gComError := its result.
void InstrCmd(const std::string& text, int32_t timeoutMs);
// InstrSendLine; gComError := its result; the answer line when asked for and
// no error, else empty.
ByteBuf InstrQuery(const std::string& text, bool readAnswer, int32_t timeoutMs);
// Sends bytes and CR like a command line and reads the acknowledge.
CmdErrorCode InstrSendData(const ByteBuf& data, int32_t timeoutMs);
// Reads the acknowledge line and judges it into gComError.
void InstrReadAck();
// Reads bytes up to and including terminator; empty after an error (a line
// longer than kInstrLineMax is error 14).
ByteBuf InstrReadTo(uint8_t terminator);
// The judgement of a received acknowledge line: 0 for "0" CR, the digit for
// "1".."6" CR, 10 for anything else.
CmdErrorCode InstrAckJudge(const ByteBuf& line);

// A name or text that may travel between single quotes: no quote, no comma,
// no control character.
bool InstrFileTextOk(const std::string& text);
