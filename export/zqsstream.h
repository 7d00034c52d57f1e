// The typed field stream of window save files and of the sweep drag payload.
// A field is written by its value type alone. File numbers above 0 are the
// open window files of zqsfile.h (file encoding: little-endian, Booleans as
// 2 bytes, byte arrays in the typed-value form); 0 or below is the memory
// stream gDdPayload, read from gDdPayloadPos (big-endian, Booleans as 1 byte,
// byte arrays as a 4-byte length and the bytes).
//
// Everything read comes from outside: a read past the end, or a byte array
// longer than what remains, reads 0 or an empty array and marks the stream
// failed (ZqsFailed); nothing is allocated for a length before it is checked.
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"

struct GnlRect;

void ZqsPut(int16_t file, int16_t v);
void ZqsPut(int16_t file, int32_t v);
void ZqsPut(int16_t file, float v);
void ZqsPut(int16_t file, double v);
void ZqsPut(int16_t file, bool v);
void ZqsPut(int16_t file, uint8_t v);
void ZqsPut(int16_t file, const ByteBuf& v);
void ZqsPutBytes(int16_t file, const uint8_t* data, size_t n);
// A text as a byte array of its UTF-16LE code units (the text is Windows-1252).
void ZqsPutText(int16_t file, const std::string& text);

void ZqsGet(int16_t file, int16_t& v);
void ZqsGet(int16_t file, int32_t& v);
// A 32-bit float, widened.
void ZqsGetFloat(int16_t file, double& v);
void ZqsGet(int16_t file, double& v);
void ZqsGet(int16_t file, bool& v);
void ZqsGet(int16_t file, uint8_t& v);
void ZqsGet(int16_t file, ByteBuf& v);
// n raw bytes without framing (file mode only: the plain blocks of old files).
void ZqsGetRaw(int16_t file, ByteBuf& v, int32_t n);
void ZqsGetText(int16_t file, std::string& text);
// A rectangle as four 32-bit values: left, top, right, bottom.
void ZqsPutRect(int16_t file, const GnlRect& r);
void ZqsGetRect(int16_t file, GnlRect& r);
// Bytes left to read.
int64_t ZqsRemaining(int16_t file);

// The failure mark of the stream (memory mode: of gDdPayload's reading).
bool ZqsFailed(int16_t file);
void ZqsClearFailed(int16_t file);

// The trace-record writer and reader of the drag payload (zqsput.cpp,
// zqsgettrace.cpp); file 0 or below is the memory stream.
bool ZqsPutTrace(int16_t file, int16_t wv);
bool ZqsGetTrace(int16_t file, int16_t win, int16_t wv, bool& active, int16_t version);
bool ZqsGetSamples(int16_t file, int16_t idx, int16_t version);
