// One received sweep into a sweep slot of a trace window: curves, settings
// and results, limit-line curves, thresholds and verdict, the instrument's
// markers, search range and Smith-chart view; and the sweep's axis state
// taken from its curve.
#pragma once

#include <cstdint>

#include "frame/bytebuf.h"
#include "link/transfer.h"

struct InstrFileRec;
struct WvCurveRec;
struct WvSweepRec;
struct WvWindowRec;
struct WvSettingsRec;

// What the ingest of one record needs. displayMode 2 adds a sweep to the
// window; keepOld (first record into a window that existed before the
// command) fills a fresh slot and only on success lets it take the place of
// the window's sweep, so that a failed record leaves the window as it was.
struct WvIngestArgs {
    int16_t displayMode = 1;
    bool reuse = false;
    bool keepOld = false;
    const InstrTraceBlk* blks = nullptr;   // [2]
    const InstrTraceHdrRec* hdrA = nullptr;
    const InstrTraceHdrRec* hdrR = nullptr;
    const WvSettingsRec* settings = nullptr;
    const ByteBuf* results = nullptr;
    InstrFileRec* lines = nullptr;          // [2] lower, upper
    bool first = false;
    bool resultsFetched = false;
};

// 0 or a command error: 23 no window, no free slot or no record; 16/23 from
// the trace decoding; 41/16 from the results decoding.
int16_t WvIngest(int16_t win, int16_t& wvNoState, const WvIngestArgs& a);
void WvSetFromCv(WvSweepRec& sweep, WvCurveRec& curve, WvSettingsRec& settings);
void WvSetYUnit(WvSweepRec& sweep, const WvCurveRec& curve, const WvSettingsRec& settings);
// The whole first record (head, data and, when not raw, checksum) whose kind
// byte has kind in its low 6 bits; never reads past the buffer.
bool WvFindBlock(const ByteBuf& buf, ByteBuf& out, int16_t kind, bool raw);
// The six markers of a marker block; false when a record version above 6
// occurred or the block ended early (the markers read so far are set).
bool WvMrkrsFromDs(const ByteBuf& buf, WvWindowRec& win);
int32_t WvPosAdvance(int32_t& pos, int32_t n);
