// The instrument's measurement-result block ("QM" answer, also stored in
// dataset files) decoded into the results record of a sweep, and the size of
// that block for the progress bar.
//
// A block is one or more records joined by single "," bytes. A record:
// flag byte (bits 0-5 kind; 192 and above: a version byte follows), signed
// 16-bit big-endian length of what follows it, [version], 14-digit ASCII
// time stamp, data. Numbers in the data are big-endian.
#pragma once

#include <cstdint>

#include "decode/metrec.h"
#include "frame/bytebuf.h"
#include "wvsettings.h"

// Result codes of MetDecodeResults (as the command status codes).
constexpr int16_t kMetOk = 0;
constexpr int16_t kMetRejected = 16;  // a record rejected, or of a kind not known
constexpr int16_t kMetTooNew = 41;    // a record newer than this program reads

// Decodes every record of block into results (a later record of a kind
// overwrites what an earlier one wrote). settings are the sweep's settings;
// the power-sensor decoding may clear their power-sensor offset. For a sweep
// whose data is not a curve, sweepTime becomes the first record's time stamp.
// A record whose length is negative, shorter than its header or runs past the
// end of the block ends decoding with kMetRejected; nothing is read outside
// the block, and fields a short record lacks read as 0.
int16_t MetDecodeResults(WvResultRec& results, WvSettingsRec& settings, const ByteBuf& block,
                         double& sweepTime);

// Bytes the progress bar expects for the result part of a sweep.
int32_t MetSweepSize(const WvSettingsRec& settings);
