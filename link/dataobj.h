// The two checksummed record forms of the instrument's data: the node list of
// a data object (InstrNode records) and the block (InstrBlock). The same
// bytes are stored inside dataset files, so the node list functions work on
// lists held in memory, with or without the leading "#0".
//
// InstrNode record, as sent and as stored:
//   offset 0      id byte: bits 0-6 node id (0..127), bit 7 set on the last node
//   offset 1      length L, unsigned 16-bit, most significant byte first
//   offset 3      L data bytes (layout belongs to the node id)
//   offset 3 + L  checksum: sum of the L data bytes modulo 256
// A record takes L + 4 bytes; the next follows at once.
//
// InstrBlock, as sent (in memory it is handed on without the "#0"):
//   offset 0      "#0"
//   offset 2      flag byte: bits 0-5 kind, bit 7 last packet / trace block,
//                 bit 6 passed on untouched
//   offset 3      length L, unsigned 16-bit big-endian
//   offset 5      L data bytes
//   offset 5 + L  checksum: sum of the L data bytes modulo 256
//
// Every function here is bounded by the bytes it is given: a record whose
// length runs past the end of the list is broken and is never read beyond it.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/bytebuf.h"

constexpr int32_t kInstrNodeHdrLen = 3;     // id byte and 16-bit length
constexpr int32_t kInstrNodeOverhead = 4;   // header and checksum
constexpr uint8_t kInstrNodeLastBit = 0x80;
constexpr uint8_t kInstrNodeIdMask = 0x7F;

constexpr int32_t kInstrBlockHdrLen = 5;    // "#0", flag byte, 16-bit length
constexpr uint8_t kInstrBlockLastBit = 0x80;
constexpr uint8_t kInstrBlockKindMask = 0x3F;

// One node of a node list, decoded.
struct InstrNode {
    uint8_t id = 0;      // 0..127
    bool last = false;   // bit 7 of the id byte
    ByteBuf data;        // the L data bytes
};

// One block, decoded (flag byte and data; the checksum is not kept).
struct InstrBlock {
    uint8_t flag = 0;    // kind in bits 0-5, last packet in bit 7
    ByteBuf data;
};

// ---- checksums ---------------------------------------------------------------
// Sum of all bytes but the last, modulo 256 (0 for fewer than two bytes).
uint8_t InstrChecksum(const ByteBuf& bytes);
// The last byte equals the checksum of the bytes before it. An empty buffer
// is not a valid record.
bool InstrChecksumOk(const ByteBuf& bytes);
// Sum of all bytes modulo 256: the checksum a writer puts behind data.
uint8_t InstrDataSum(const ByteBuf& data);
// Sum of n bytes from p modulo 256.
uint8_t InstrSumBytes(const uint8_t* p, size_t n);

// ---- node lists ----------------------------------------------------------------
// Offset of the first node: 2 when the list begins with "#0", else 0.
int32_t InstrNodeFirst(const ByteBuf& list);
// Offset of the id byte of node id, or -1 (length 0) when the list has no
// such node before its last-marked node or its end. A node whose record runs
// past the end of the list is not found.
int32_t InstrNodeFind(const ByteBuf& list, int32_t id, int32_t& length);
// Data of node id; empty when absent or of length 0.
ByteBuf InstrNodeGet(const ByteBuf& list, int32_t id);
// The list with a new last node id carrying value appended behind the node
// marked last (bytes after that node are not kept), whose last bit is
// cleared. An empty list, or "#0" alone, gets the new node as its only one;
// a list whose records end cleanly without a last mark gets it behind its
// final record. A broken list (a record running past its end) or a value of
// more than 65535 bytes is returned unchanged with *ok false.
ByteBuf InstrNodeAppend(const ByteBuf& list, int32_t id, const ByteBuf& value, bool* ok = nullptr);
// The list with node id's data replaced (its last bit kept, length and
// checksum rewritten, the nodes behind it kept), or with the node appended
// when absent. A value of more than 65535 bytes, or a broken list when the
// node must be appended, gives the list unchanged with *ok false.
ByteBuf InstrNodePut(const ByteBuf& list, int32_t id, const ByteBuf& value, bool* ok = nullptr);
// InstrNodePut on the list itself: one walk, the bytes behind the node moved
// only when its length changes. False, with the list unchanged, where
// InstrNodePut gives *ok false.
bool InstrNodeSet(ByteBuf& list, int32_t id, const ByteBuf& value);
// One record in wire form: id byte (bit 7 when last), length, data, checksum.
ByteBuf InstrNodeMake(int32_t id, bool last, const ByteBuf& data);
// Splits a list into its nodes up to the last-marked one (or the end).
// False on a broken list or a record with a wrong checksum; nodes holds what
// was read before the fault.
bool InstrNodeSplit(const ByteBuf& list, std::vector<InstrNode>& nodes);

// ---- blocks --------------------------------------------------------------------
uint8_t InstrBlockKind(uint8_t flag);
bool InstrBlockIsLast(uint8_t flag);
// Decodes a block held in memory: flag byte, length, data and (when
// withChecksum) the checksum byte, without "#0". False when it is short or
// its checksum is wrong.
bool InstrBlockParse(const ByteBuf& block, bool withChecksum, InstrBlock& out);
// A block in memory form (flag, length, data, checksum when withChecksum).
// Data longer than 65535 bytes is cut to that length.
ByteBuf InstrBlockMake(uint8_t flag, const ByteBuf& data, bool withChecksum);
