// What every dataset upgrade step from version 5 on does the same way: read
// and replace settings nodes, rewrite one block record, shift a level value
// and walk the blocks of MiscBuf. Damaged data never makes them read or write
// outside a buffer: fields past the end read 0, a record too short for what a
// step touches is left as it was, a block that would grow past 65,535 data
// bytes is left as it was. Offsets are 32-bit throughout, so buffers of any
// size are handled alike.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "frame/bytebuf.h"

// True when part code part (0 all, 1 nodes, 2 traces, 3 MiscBuf) includes
// the buffers of code which.
inline bool DsUpgPartHas(int16_t part, int16_t which) {
    return part == 0 || part == which;
}

// ---- nodes -----------------------------------------------------------------------
// The node functions find nodes as InstrNodeFind does and replace or append
// them as InstrNodeSet does (link's dataobj), with the same bytes. While a
// DsUpgNodeScope of a list lives, they find that list's nodes through an
// index by id built once and kept in step with every DsUpgNodePut, instead
// of walking the list from its start each time: an upgrade reads and writes
// some hundred nodes of a list that grows to about ninety. Other lists are
// walked as before. The bound list must change only through DsUpgNodePut
// while the scope lives (any other change of its size or place is noticed
// and the index built again). Scopes nest; one thread's scope is its own.
class DsUpgNodeScope {
public:
    explicit DsUpgNodeScope(ByteBuf& nodes);
    ~DsUpgNodeScope();
    DsUpgNodeScope(const DsUpgNodeScope&) = delete;
    DsUpgNodeScope& operator=(const DsUpgNodeScope&) = delete;

private:
    const ByteBuf* outer_;
};
// Data of node id of the list (empty when absent).
ByteBuf DsUpgNodeGet(const ByteBuf& nodes, int32_t id);
// Replaces node id's data, or appends the node when it is absent.
void DsUpgNodePut(ByteBuf& nodes, int32_t id, const ByteBuf& data);
void DsUpgNodePut(ByteBuf& nodes, int32_t id, std::initializer_list<uint8_t> data);
// The data bytes of node id read in place, and their number in len; nullptr
// (len 0) when the node is absent. Valid until the list changes.
const uint8_t* DsUpgNodeData(const ByteBuf& nodes, int32_t id, int32_t& len);
// Fields of node id read straight from the list, without a copy of the
// node: what DsUpgByte (DsUpgInt, ...) give on DsUpgNodeGet(nodes, id).
uint8_t DsUpgNodeByte(const ByteBuf& nodes, int32_t id, int32_t at);
int16_t DsUpgNodeInt(const ByteBuf& nodes, int32_t id, int32_t at);
int32_t DsUpgNodeLng(const ByteBuf& nodes, int32_t id, int32_t at);
double DsUpgNodeDbl(const ByteBuf& nodes, int32_t id, int32_t at);
// Big-endian fields of node data; 0 when the field runs past its end.
uint8_t DsUpgByte(const ByteBuf& data, int32_t at);
int16_t DsUpgInt(const ByteBuf& data, int32_t at);
int32_t DsUpgLng(const ByteBuf& data, int32_t at);
double DsUpgDbl(const ByteBuf& data, int32_t at);
// data with the bytes at `at` overwritten by part; grows with zero bytes when
// the field lies past its end (a node is always written whole).
ByteBuf DsUpgFieldPut(const ByteBuf& data, int32_t at, const ByteBuf& part);
// text as n bytes: cut to n, padded with 0 bytes.
ByteBuf DsUpgText(const std::string& text, int32_t n);
// Appends part to data.
void DsUpgAdd(ByteBuf& data, const ByteBuf& part);
// An int32 level value shifted by d. The invalid value 0x7FFFFFFF stays; the
// sum saturates instead of overflowing and never becomes the invalid value.
int32_t DsUpgShift(int32_t value, int32_t d);

// ---- records under construction ---------------------------------------------------
// Appends big-endian fields to a record under construction. The fields go
// straight into one buffer, which may be given its room at the start.
struct DsUpgRec {
    ByteBuf b;
    DsUpgRec() = default;
    explicit DsUpgRec(size_t room) { b.reserve(room); }
    DsUpgRec& Byte(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    DsUpgRec& Bytes(std::initializer_list<uint8_t> v) {
        b.insert(b.end(), v.begin(), v.end());
        return *this;
    }
    DsUpgRec& Int(int16_t v) { return Big(uint16_t(v), 2); }
    DsUpgRec& Lng(int32_t v) { return Big(uint32_t(v), 4); }
    DsUpgRec& Sng(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return Big(bits, 4);
    }
    DsUpgRec& Dbl(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return Big(bits, 8);
    }
    // width bytes copied from src at offset at, or width zero bytes where
    // they are not all there: any bit pattern passes unchanged.
    DsUpgRec& From(const ByteBuf& src, int32_t at, int32_t width);
    // Eight bytes copied from src at offset (0 where src ends).
    DsUpgRec& DblFrom(const ByteBuf& src, int32_t at) { return From(src, at, 8); }
    // text one byte per character, cut or padded with pad to width.
    DsUpgRec& Text(const std::string& text, int32_t width, uint8_t pad);
    DsUpgRec& Zeros(int32_t n);
    DsUpgRec& Cat(const ByteBuf& bytes);

private:
    // The n low bytes of v, most significant first.
    DsUpgRec& Big(uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
};

// ---- one block record ----------------------------------------------------------
// A record being rewritten: its flag byte and its working bytes (the data
// bytes followed by the old checksum byte). Data offset 0 is the first data
// byte, normally the record-version byte.
struct DsUpgBlock {
    uint8_t flag = 0;
    ByteBuf work;
};

// Opens the record held in rec (flag byte, 16-bit length, data, checksum);
// the working bytes are everything from offset 3 to the end of rec. False
// when rec is shorter than a flag byte, its length and one more byte.
bool DsUpgBlockOpen(const ByteBuf& rec, DsUpgBlock& blk);
// Number of data bytes (the working bytes without the checksum byte).
int32_t DsUpgBlockLen(const DsUpgBlock& blk);
// True when the data hold width bytes from data offset at.
bool DsUpgBlockHas(const DsUpgBlock& blk, int32_t at, int32_t width);
// Data fields (0 past the data).
uint8_t DsUpgBlockByte(const DsUpgBlock& blk, int32_t at);
int32_t DsUpgBlockLng(const DsUpgBlock& blk, int32_t at);
double DsUpgBlockDbl(const DsUpgBlock& blk, int32_t at);
// Overwrites data bytes from at; bytes that would pass the data are dropped.
void DsUpgBlockPut(DsUpgBlock& blk, int32_t at, const ByteBuf& part);
// The same for one byte.
void DsUpgBlockPutByte(DsUpgBlock& blk, int32_t at, uint8_t value);
// Inserts before data offset at; an at at or past the end of the data
// inserts in front of the checksum byte.
void DsUpgBlockInsert(DsUpgBlock& blk, int32_t at, const ByteBuf& part);
// Appends in front of the checksum byte.
void DsUpgBlockAppend(DsUpgBlock& blk, const ByteBuf& part);
// Shifts the int32 at data offset at by d (DsUpgShift); nothing when the data
// end before it.
void DsUpgBlockShift(DsUpgBlock& blk, int32_t at, int32_t d);
// The same for count int32 values one after the other from at; those the
// data end before are left alone.
void DsUpgBlockShiftRun(DsUpgBlock& blk, int32_t at, int32_t count, int32_t d);
// Builds the record: flag byte, length and working bytes, the checksum byte
// recomputed in one pass (assertText names the step for a failed check; a
// sum just computed cannot fail, so none runs). False, with rec untouched,
// when the data pass 65,535 bytes.
bool DsUpgBlockClose(const DsUpgBlock& blk, std::string_view assertText, ByteBuf& rec);

// Opens rec as DsUpgBlockOpen does and hands the block to fn; when fn
// returns true, rec becomes what DsUpgBlockClose builds of it. rec stays as
// it was when it cannot be opened, when fn returns false or when the data
// pass 65,535 bytes.
void DsUpgBlockRewrite(ByteBuf& rec, std::string_view assertText, const std::function<bool(DsUpgBlock&)>& fn);

// A new block record: flag byte, length, data and checksum (as
// DsUpgBlockClose).
ByteBuf DsUpgBlockNew(uint8_t flag, const ByteBuf& data, std::string_view assertText);

// ---- MiscBuf ------------------------------------------------------------------
// Length of the first block record of buf (flag, length, data, checksum), or
// -1 when buf is shorter than three bytes or the length runs past its end.
int32_t DsUpgRecordLen(const ByteBuf& buf, int32_t start);
// Rewrites the first record of buf by fn and keeps whatever follows it (a
// buffer the step expects to hold one block may hold several). Unchanged
// when the record's length runs past the buffer, when fn returns false or
// when the new record would be too long.
void DsUpgFirstBlock(ByteBuf& buf, std::string_view assertText, const std::function<bool(DsUpgBlock&)>& fn);

// A block handler of the walk: gets the opened block, returns true when it
// changed it; may put into `behind` bytes to place right behind the block
// (such as ",#0" and a new block), whether or not it changed the block; the
// walk then steps over them.
using DsUpgWalkFn = std::function<bool(DsUpgBlock& blk, ByteBuf& behind)>;
// Walks the blocks of misc (separated by ",#0") from offset 0 and hands each
// to fn; a changed block replaces the old record in place. The walk ends
// behind a block not followed by a comma, and at a block whose length runs
// past the buffer (that block is left as it was).
void DsUpgMiscWalk(ByteBuf& misc, std::string_view assertText, const DsUpgWalkFn& fn);
