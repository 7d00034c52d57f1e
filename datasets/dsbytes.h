// Reading the bytes of a dataset file: a cursor over bytes held in memory
// and the two field primitives of the header and the separators. Positions
// are 32-bit offsets (0 is the first byte), so a dataset of any size the
// store accepts can be addressed; nothing reads outside the bytes.
#pragma once

#include <cstdint>
#include <string>

#include "frame/bytebuf.h"
#include "link/packets.h"

// The largest dataset the store reads or writes: the largest data object the
// link accepts.
constexpr int32_t kDsFileMax = kInstrObjMax;

struct DsCursor {
    const ByteBuf& bytes;
    int32_t pos = 0;         // offset of the next byte
    bool shortRead = false;  // a read needed bytes behind the end

    int32_t Left() const { return int32_t(bytes.size()) - pos; }
};

// The bytes from the cursor up to the next comma, as characters of the same
// codes; the comma is consumed and not part of the field. False (shortRead
// set, cursor unmoved) when no comma follows.
bool DsReadField(DsCursor& cur, std::string& field);
// The byte at the cursor, consumed; behind the end it counts as 0.
uint8_t DsReadByte(DsCursor& cur);
// True when the byte at the cursor is value; the byte is consumed either
// way (DsReadByte).
bool DsReadByteIs(DsCursor& cur, uint8_t value);
// Sum of n bytes modulo 256: the checksum of a node or block record.
uint8_t DsByteSum(const uint8_t* p, size_t n);
// Steps over n bytes whose values do not matter; false (shortRead set) when
// fewer are left.
bool DsSkip(DsCursor& cur, int32_t n);
