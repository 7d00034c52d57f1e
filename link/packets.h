// Receiving the instrument's checksummed data: a data object ("#0" and node
// records up to the one marked last), a single block, and a series of blocks
// fetched one packet at a time through the packet handshake ("0" next, "1"
// repeat, "2" abort). Runs inside the caller's instrument command bracket;
// errors go to gComError, keeping the first one (a time-out stays 9).
#pragma once

#include <cstdint>

#include "frame/bytebuf.h"
#include "link/dataobj.h"

// Largest data object, and largest packet series, accepted; one that goes
// on beyond it is bad data.
constexpr int32_t kInstrObjMax = 4 << 20;
// Packet failures in a row after which the series is aborted.
constexpr int kInstrPacketTries = 5;

// One data object; the node list without "#0" (incomplete after an error,
// which the caller discards).
ByteBuf InstrObjRead();
// One block without "#0": flag, length, data and, unless dropChecksum, the
// checksum byte. With kind10Only the flag (bit 6 ignored) must be 0x8A.
ByteBuf InstrPacketRead(bool kind10Only, bool dropChecksum);
// A packet series; the blocks' data joined, empty after an error. A series
// longer than kInstrObjMax is aborted ("2") as bad data.
ByteBuf InstrPacketsRead();
