// Receiving the instrument's checksummed data: a data object ("#0" and node
// records up to the one marked last), a single block, and a series of blocks
// fetched one packet at a time through the packet handshake ("0" next, "1"
// repeat, "2" abort). Runs inside the caller's instrument command bracket;
// errors go to gComError, keeping the first one (a time-out stays 9).
#pragma once

#include <cstdint>

#include "frame/bytebuf.h"
#include "link/dataobj.h"

// Largest data object, and largest packet series, that any reader takes;
// one that goes on beyond it is bad data. Dataset files are held to it too.
constexpr int32_t kInstrObjMax = 4 << 20;

// The largest settings object the instrument can send ("QS", the settings
// of "QP" and the node list of a dataset). Every node id at most once (128
// ids); no node of the settings layouts holds more than 256 data bytes (the
// marker node, the largest, 231) but the transducer node, which carries
// three transducer tables of at most 300 points of 8 bytes, each behind a
// 65-byte head, after 3 leading bytes. Twice that, for the nodes of firmware
// newer than this program: about 80 KiB, a few seconds of line at 115200
// and a little over a minute at 9600, where an object that never marks its
// last node would otherwise be read for minutes.
constexpr int32_t kInstrSettingsObjMax =
    2 * (128 * (256 + kInstrNodeOverhead) + (3 + 3 * (65 + 300 * 8)) + kInstrNodeOverhead);
// The largest results answer ("QM"): the results transfer holds up to 8310
// bytes (a 118-byte head and 8192 bytes of data); eight times that, for the
// result blocks of newer firmware, with their flag, length and separators.
constexpr int32_t kInstrResultsMax = 8 * 8310;
// Packet failures in a row after which the series is aborted.
constexpr int kInstrPacketTries = 5;

// One data object of at most maxBytes bytes of node records; the node list
// without "#0" (incomplete after an error, which the caller discards). An
// object that would grow beyond maxBytes is bad data (14) as soon as a
// record's length says so, before its bytes are waited for.
ByteBuf InstrObjRead(int32_t maxBytes);
// One block without "#0": flag, length, data and, unless dropChecksum, the
// checksum byte. With kind10Only the flag (bit 6 ignored) must be 0x8A.
ByteBuf InstrPacketRead(bool kind10Only, bool dropChecksum);
// A packet series of at most maxBytes data bytes; the blocks' data joined,
// empty after an error. A series that goes on beyond maxBytes is aborted
// ("2") as bad data.
ByteBuf InstrPacketsRead(int32_t maxBytes);
