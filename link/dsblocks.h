// The blocks of a dataset behind its node list, as the instrument sends them
// after "QD" and as a dataset file keeps them: each block is introduced by a
// "," and "#0"; the trace and reference blocks come first, by the dataset's
// type, and every further block belongs to MiscBuf (joined there by ",#0").
// One walk serves the download and the file reader; each supplies how it
// reads a separator byte and a block.
#pragma once

#include <cstdint>
#include <functional>

#include "frame/bytebuf.h"
#include "link/dscmd.h"

// Which trace block the blocks begin with: on download any type but 3, 8,
// 12, 252 and 255 sends one; on upload and in files type 254 has one only
// with subtype 201.
enum InstrDsTraceRule : int8_t { kInstrDsDownload, kInstrDsStored };
bool InstrDsHasTrace(int16_t type, int16_t subtype, InstrDsTraceRule rule);
// Type 1 carries a reference trace when node 84 of its settings begins
// with 2 or 3.
bool InstrDsHasRefTrace(const DsHeaderRec& hdr, const ByteBuf& nodes);
// The record-version byte of a block (flag, length, data...): its first
// data byte when flag bit 6 says it has one, else 0.
uint8_t InstrDsRecVer(const ByteBuf& block);

struct InstrDsBlockSource {
    // The next separator byte; false on a read error.
    std::function<bool(uint8_t& sep)> sep;
    // The next block appended to into ("#0" read and not kept), with its
    // record-version byte; false on a read error.
    std::function<bool(ByteBuf& into, uint8_t& recVer)> block;
};

struct InstrDsBlocksSeen {
    uint8_t last = 0;          // the separator byte that ended the walk
    bool traceRead = false;    // a trace block was read; its record version:
    uint8_t traceRecVer = 0;   //   that of the last one (reference after trace)
    bool miscRead = false;     // a further block was read; the last one's:
    uint8_t miscRecVer = 0;
};

enum InstrDsWalkEnd : int8_t {
    kInstrDsWalkOk,         // ended at a separator that is not ","
    kInstrDsWalkFailed,     // a read failed
    kInstrDsWalkMiscSep,    // the read of the separator behind a further block failed
    kInstrDsWalkTooLarge,   // MiscBuf would grow beyond kInstrObjMax
};

// Reads the blocks into the three buffers (emptied first).
InstrDsWalkEnd InstrDsBlocksRead(const DsHeaderRec& hdr, const ByteBuf& nodes, InstrDsTraceRule rule,
                                 const InstrDsBlockSource& src, ByteBuf& actTrace, ByteBuf& refTrace, ByteBuf& misc,
                                 InstrDsBlocksSeen& seen);
