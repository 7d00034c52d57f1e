// The measurement transfers: the complete settings ("QS"), the screen picture
// with its settings ("QP"), a trace ("QW") and the measurement results
// ("QM"). Each is one instrument command in its own bracket and hands out the
// raw bytes; decoding belongs to the settings and results decoders, the trace
// library and the image library. Also the transfer-size figures behind the
// progress bar and the instrument's remote time.
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"
#include "link/comport.h"
#include "orvgen.h"

// Summary of a received trace. Data offsets below count from the first data
// byte of the block (behind its 16-bit length). The sweep transfer reads the
// fields in their order as the current and total count of the acquisition
// (Count1, Count2: equal when the trace is complete), the value kind of the
// size estimate (Detector) and the two averaging counts of kinds 5..8, the
// sweeps averaged so far and the sweeps to average (Tail1, Tail2).
struct InstrTraceHdrRec {
    uint8_t Kind = 0;       // record version byte when the instrument sends one, else 0
    int16_t Count1 = 0;     // 16-bit value at data offset 38 (kind 0) or 44
    int16_t Count2 = 0;     // 16-bit value at data offset 45 (kind 0) or 51
    int16_t Detector = 0;   // byte at data offset 28 (kind 0) or 29; 2 = Auto Peak
    int16_t Tail1 = 0;      // kinds 5..8: value at L + t + 2
    int16_t Tail2 = 0;      // kinds 5..8: value at L + t
};

// A trace record newer than this program reads: the reply's kind byte is 9
// or more.
constexpr CmdErrorCode kCmdTooNew = 41;

// The two trace slots of a received sweep: 0 the actual trace ('a'), 1 the
// reference trace ('r'). The caller clears Loaded before a request and sets
// it after a successful one; the block stays for the next request to reuse.
struct InstrTraceBlk {
    GenElems Mem = 0;
    int16_t Loaded = 0;
};
extern InstrTraceBlk gInstrTraceBlks[2];
// Gives back the memory the two slots keep between requests (at exit).
void InstrTraceBlksFree();

// Bytes of a transfer for progress and remote-time estimates.
constexpr int32_t kInstrSetupSize = 1140;
constexpr int32_t kInstrScreenSizeEst = 12000;
constexpr int16_t kInstrDetAutoPeak = 2;
// Longest screen picture accepted; a larger announcement is bad data.
constexpr int32_t kInstrScreenMax = 4 << 20;

int32_t InstrSetupSize();
int32_t InstrScreenSizeEst();
// part 0: header, 1: samples (twice for Auto Peak), 2: both; others 0.
int32_t InstrTraceSize(int16_t part, int16_t detector);
// part 0: header, 1: data, 2: both; others 0.
int32_t InstrMeasSize(int16_t part);
// Seconds the instrument stays remote for a transfer: "QS" its settings,
// "QW" nothing but the minimum, any other command a whole trace.
int32_t InstrTransferSecs(const std::string& command, int16_t detector);

// "QS": the node list of the settings object (without "#0").
CmdErrorCode InstrSetupGet(ByteBuf& nodes);
// "QP": the settings bytes and the picture; the picture's length, 0 after an
// error (gComError holds it; both buffers are then emptied).
int32_t InstrScreenGet(ByteBuf& settings, ByteBuf& image);
// "QW" 'a' (reference false) or 'r': the trace's 16-bit length and data in the
// caller's global block (allocated or replaced as needed). The handle, or 0
// after an error (gComError holds it; kCmdTooNew for a kind of 9 or more).
GenElems InstrTraceGet(bool reference, GenElems& handle, InstrTraceHdrRec& hdr);
// "QM": the result blocks (flag, length, data) joined by ",".
CmdErrorCode InstrMeasGet(ByteBuf& result);

// Fills the trace summary from block data (length field first). False when
// the kind is not accepted or the data is too short for its fields.
bool InstrTraceHdrFill(const ByteBuf& lenAndData, InstrTraceHdrRec& hdr);
// Copies bytes into movable global memory: a block smaller than the bytes is
// replaced, a larger one reused. False when no block could be had.
bool InstrBufToGlobal(GenElems& handle, const ByteBuf& bytes);
// Five mantissa digits and an exponent, pattern "00000E-0".
std::string InstrFmtExp(double value);
