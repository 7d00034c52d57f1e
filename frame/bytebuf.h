// ByteBuf: the byte arrays exchanged with the instrument and stored in dataset
// files and drag-and-drop streams, with big-endian numbers. Buffers are
// values: every operation returns a new buffer and leaves its inputs alone.
// Offsets are 0-based. Text is Windows-1252, one byte per character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using ByteBuf = std::vector<uint8_t>;

// buf becomes n zero bytes (empty for n <= 0).
void GnlBufAlloc(ByteBuf& buf, int32_t n);
int32_t GnlBufLen(const ByteBuf& buf);
ByteBuf GnlBufCopy(const ByteBuf& buf);
ByteBuf GnlBufFromStr(const std::string& text);
std::string GnlBufToStr(const ByteBuf& buf);
// Value of the leading ASCII digits (0 when there are none).
int32_t GnlBufGetDigits(const ByteBuf& buf);
// count bytes from start: start < 0 counts as 0; count <= 0 or past the end
// takes the rest; a start at or past the end gives the empty buffer.
ByteBuf GnlBufMid(const ByteBuf& buf, int32_t start, int32_t count);
ByteBuf GnlBufCat(const ByteBuf& a, const ByteBuf& b);
ByteBuf GnlBufInsert(const ByteBuf& buf, const ByteBuf& part, int32_t at);
// part replaces as many bytes as it has from at; the buffer grows only when
// part reaches past its end (an at past the end appends part).
ByteBuf GnlBufOverwrite(const ByteBuf& buf, const ByteBuf& part, int32_t at);

// Tolerant readers: 0 or false outside the buffer.
uint8_t GnlBufGetByte(const ByteBuf& buf, int32_t at);
bool GnlBufIsByte(const ByteBuf& buf, int32_t at, uint8_t b);
bool GnlBufGetBool(const ByteBuf& buf, int32_t at);
// Two bytes big-endian; the last byte's value when only one is left.
uint16_t GnlBufGetWord(const ByteBuf& buf, int32_t at);

// Fixed-width big-endian readers. When fewer bytes than the width remain at
// at (or at < 0) they return 0 and raise the short-read flag below; they
// never read outside the buffer.
int16_t GnlBufGetInt(const ByteBuf& buf, int32_t at);
int32_t GnlBufGetLng(const ByteBuf& buf, int32_t at);
double GnlBufGetSng(const ByteBuf& buf, int32_t at);
double GnlBufGetDbl(const ByteBuf& buf, int32_t at);

// True when a fixed-width reader ran past the end since the last clear; a
// decoder clears it before it starts and treats it as bad data at the end.
bool GnlBufShortRead();
void GnlBufClearShortRead();

ByteBuf GnlBufFromByte(uint8_t b);
ByteBuf GnlBufFromBool(int32_t flag);
ByteBuf GnlBufFromInt(int16_t v);
ByteBuf GnlBufFromLng(int32_t v);
ByteBuf GnlBufFromSng(float v);
ByteBuf GnlBufFromDbl(double v);

// Toggles a 0/1 flag byte: 1 when it is 0, else 0.
void GnlByteNot(uint8_t& b);
