// The blocks a window save file copies out of in-memory records, as explicit
// little-endian byte images: the 96-byte curve header (the settings, saved
// display values and results have theirs in their own modules), and the
// record sizes the file states in its length fields.
#pragma once

#include <cstdint>

#include "orvgen.h"

constexpr int32_t kZqsHdrBytes = 96;
constexpr int32_t kZqsStgBlockBytes = 1632;   // the 1376-byte image and 256 zeros
constexpr int32_t kZqsSavedBytes = 28;
constexpr int32_t kZqsResultBytes = 1124;
constexpr int32_t kZqsResBlockBytes = 8192;
constexpr int32_t kZqsSlotPointsMax = 301;

// Version 1 files hold, in place of the length-prefixed blocks, the leading
// bytes of the same images without framing: each curve header 34 bytes
// (bytes 0-33), the settings 261 bytes (bytes 0-260 of the 1376-byte image),
// the saved display values 13 bytes (bytes 0-12), the results 16 bytes (valid
// byte, unit byte, two spare bytes, a 32-bit value, the main value).
constexpr int32_t kZqsV1HdrBytes = 34;
constexpr int32_t kZqsV1StgBytes = 261;
constexpr int32_t kZqsV1SavedBytes = 13;
constexpr int32_t kZqsV1ResultBytes = 16;

void ZqsHdrToBlock(const WvCurveHdrRec& h, uint8_t (&b)[kZqsHdrBytes]);
void ZqsHdrFromBlock(WvCurveHdrRec& h, const uint8_t (&b)[kZqsHdrBytes]);
