// What the steps up to version 5 share: the buffers of those versions hold
// one block each, and a step rewrites that block's data and gives it a new
// length and checksum. A buffer damaged past repair is left exactly as it
// was: a step never reads or writes outside a buffer and never pads one.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "frame/bytebuf.h"

// The first block of a buffer, taken apart: flag byte, data and the bytes
// behind its checksum (further blocks a buffer should not hold but might).
struct DsUpgOldBlock {
    uint8_t flag = 0;
    ByteBuf data;
    ByteBuf rest;
};

// False when the buffer is too short for a header, or for the data and the
// checksum byte its length field announces.
bool DsUpgOldBlockTake(const ByteBuf& buf, DsUpgOldBlock& block);
// Writes the block back: flag, the data length, the data, their checksum,
// then the rest. The self-check of the new checksum shows
// "Assert: <step>: Checksum on <bufName> failed". Data of more than 65535
// bytes cannot be stored: the buffer stays as it was and the result is false.
bool DsUpgOldBlockPut(ByteBuf& buf, const DsUpgOldBlock& block, const char* step, const char* bufName);

// Inserts part at data offset at; an offset past the data appends it, so it
// lands in front of the checksum byte.
void DsUpgInsert(ByteBuf& data, int32_t at, const ByteBuf& part);
// Overwrites the bytes from at; the caller has made sure they exist.
void DsUpgPut(ByteBuf& data, int32_t at, const ByteBuf& part);
// width bytes from at, or width zero bytes when the field does not fit: a
// field past the end of a node reads 0. Fields are copied as bytes, so a
// value passes through a step bit for bit.
ByteBuf DsUpgField(const ByteBuf& buf, int32_t at, int32_t width);

// The parts one after the other.
ByteBuf DsUpgJoin(std::initializer_list<ByteBuf> parts);

// The buffer is rewritten when it is not empty and part is 0 or names it.
bool DsUpgPartWanted(const ByteBuf& buf, int16_t part, int16_t which);

// The x position of marker 1 and of marker 2 as the settings give them:
// distance in fault location shown over distance, frequency with a span,
// time in zero span. Written over data offsets 25 and 44 of a marker buffer
// of at least 52 data bytes.
void DsUpgMarkerXWrite(const ByteBuf& nodes, ByteBuf& data);
constexpr int32_t kDsUpgMarkerXEnd = 52;
