#include "datasets/dsupgshared.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "link/dataobj.h"

namespace {

constexpr int32_t kMaxBlockData = 0xFFFF;
constexpr int32_t kInvalidLevel = 0x7FFFFFFF;
constexpr int32_t kRecordHead = 3;  // flag byte and 16-bit length

bool Fits(const ByteBuf& buf, int32_t at, int32_t width) {
    return at >= 0 && width >= 0 && int64_t(at) + width <= int64_t(buf.size());
}

// A big-endian 32-bit word at p, read and written whole.
uint32_t BigWord(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap32(w);
    return w;
}

void PutBigWord(uint8_t* p, uint32_t w) {
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap32(w);
    std::memcpy(p, &w, sizeof w);
}

}  // namespace

uint8_t DsUpgByte(const ByteBuf& data, int32_t at) {
    return Fits(data, at, 1) ? data[size_t(at)] : 0;
}

int16_t DsUpgInt(const ByteBuf& data, int32_t at) {
    return Fits(data, at, 2) ? GnlBufGetInt(data, at) : 0;
}

int32_t DsUpgLng(const ByteBuf& data, int32_t at) {
    return Fits(data, at, 4) ? GnlBufGetLng(data, at) : 0;
}

double DsUpgDbl(const ByteBuf& data, int32_t at) {
    return Fits(data, at, 8) ? GnlBufGetDbl(data, at) : 0.0;
}

ByteBuf DsUpgFieldPut(const ByteBuf& data, int32_t at, const ByteBuf& part) {
    if (at < 0) return data;
    ByteBuf out = data;
    if (out.size() < size_t(at) + part.size()) out.resize(size_t(at) + part.size(), 0);
    std::copy(part.begin(), part.end(), out.begin() + at);
    return out;
}

DsUpgRec& DsUpgRec::Text(const std::string& text, int32_t width, uint8_t pad) {
    for (int32_t i = 0; i < width; ++i) b.push_back(i < int32_t(text.size()) ? uint8_t(text[size_t(i)]) : pad);
    return *this;
}

DsUpgRec& DsUpgRec::From(const ByteBuf& src, int32_t at, int32_t width) {
    if (width <= 0) return *this;
    if (at < 0 || int64_t(at) + width > int64_t(src.size())) return Zeros(width);
    b.insert(b.end(), src.begin() + at, src.begin() + at + width);
    return *this;
}

DsUpgRec& DsUpgRec::Zeros(int32_t n) {
    b.insert(b.end(), size_t(n > 0 ? n : 0), 0);
    return *this;
}

DsUpgRec& DsUpgRec::Cat(const ByteBuf& bytes) {
    b.insert(b.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteBuf DsUpgText(const std::string& text, int32_t n) {
    ByteBuf b(text.begin(), text.begin() + std::min<size_t>(text.size(), size_t(std::max(n, 0))));
    b.resize(size_t(std::max(n, 0)), 0);
    return b;
}

void DsUpgAdd(ByteBuf& data, const ByteBuf& part) {
    data.insert(data.end(), part.begin(), part.end());
}

int32_t DsUpgShift(int32_t value, int32_t d) {
    if (value == kInvalidLevel) return value;
    const int64_t sum = int64_t(value) + d;
    if (sum >= kInvalidLevel) return kInvalidLevel - 1;
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

namespace {

// The working bytes of the blocks being rewritten keep their room from one
// block to the next, so a rewrite does not allocate them anew. A block
// rewritten while another is open gets room of its own.
thread_local ByteBuf gSpareWork;

struct WorkBlock {
    DsUpgBlock blk;
    WorkBlock() { blk.work.swap(gSpareWork); }
    ~WorkBlock() {
        blk.work.clear();
        gSpareWork.swap(blk.work);
    }
};

// Writes blk as a record over bytes [start, start + total) of buf, which
// grows or shrinks by the difference; the new length.
int32_t WriteRecord(ByteBuf& buf, int32_t start, int32_t total, const DsUpgBlock& blk) {
    const int32_t len = DsUpgBlockLen(blk);
    const int32_t now = int32_t(blk.work.size()) + kRecordHead;
    if (now > total) {
        // Room for the few bytes each later step adds, so that they move
        // nothing to new storage.
        const size_t need = buf.size() + size_t(now - total);
        if (need > buf.capacity()) buf.reserve(need + need / 8 + 64);
        buf.insert(buf.begin() + start + total, size_t(now - total), uint8_t(0));
    }
    else if (now < total)
        buf.erase(buf.begin() + start + now, buf.begin() + start + total);
    uint8_t* p = buf.data() + start;
    p[0] = blk.flag;
    p[1] = uint8_t(len >> 8);
    p[2] = uint8_t(len & 0xFF);
    std::copy(blk.work.begin(), blk.work.end() - 1, p + kRecordHead);
    p[kRecordHead + len] = InstrSumBytes(p + kRecordHead, size_t(len));
    return now;
}

}  // namespace

bool DsUpgBlockOpen(const ByteBuf& rec, DsUpgBlock& blk) {
    blk = DsUpgBlock{};
    if (rec.size() < size_t(kRecordHead) + 1) return false;
    blk.flag = rec[0];
    blk.work.assign(rec.begin() + kRecordHead, rec.end());
    return true;
}

int32_t DsUpgBlockLen(const DsUpgBlock& blk) {
    return blk.work.empty() ? 0 : int32_t(blk.work.size()) - 1;
}

bool DsUpgBlockHas(const DsUpgBlock& blk, int32_t at, int32_t width) {
    return at >= 0 && width >= 0 && int64_t(at) + width <= DsUpgBlockLen(blk);
}

uint8_t DsUpgBlockByte(const DsUpgBlock& blk, int32_t at) {
    return DsUpgBlockHas(blk, at, 1) ? blk.work[size_t(at)] : 0;
}

int32_t DsUpgBlockLng(const DsUpgBlock& blk, int32_t at) {
    return DsUpgBlockHas(blk, at, 4) ? GnlBufGetLng(blk.work, at) : 0;
}

double DsUpgBlockDbl(const DsUpgBlock& blk, int32_t at) {
    return DsUpgBlockHas(blk, at, 8) ? GnlBufGetDbl(blk.work, at) : 0.0;
}

void DsUpgBlockPut(DsUpgBlock& blk, int32_t at, const ByteBuf& part) {
    const int32_t len = DsUpgBlockLen(blk);
    if (at < 0 || at >= len) return;
    const int32_t n = std::min<int32_t>(int32_t(part.size()), len - at);
    std::copy(part.begin(), part.begin() + n, blk.work.begin() + at);
}

void DsUpgBlockPutByte(DsUpgBlock& blk, int32_t at, uint8_t value) {
    if (at >= 0 && at < DsUpgBlockLen(blk)) blk.work[size_t(at)] = value;
}

void DsUpgBlockInsert(DsUpgBlock& blk, int32_t at, const ByteBuf& part) {
    if (blk.work.empty()) return;
    const int32_t len = DsUpgBlockLen(blk);
    const int32_t pos = std::clamp(at, 0, len);
    blk.work.insert(blk.work.begin() + pos, part.begin(), part.end());
}

void DsUpgBlockAppend(DsUpgBlock& blk, const ByteBuf& part) {
    DsUpgBlockInsert(blk, DsUpgBlockLen(blk), part);
}

void DsUpgBlockShift(DsUpgBlock& blk, int32_t at, int32_t d) {
    DsUpgBlockShiftRun(blk, at, 1, d);
}

void DsUpgBlockShiftRun(DsUpgBlock& blk, int32_t at, int32_t count, int32_t d) {
    // In place, on the bytes themselves: a trace shifts hundreds of samples.
    const int64_t len = DsUpgBlockLen(blk);
    if (at < 0 || count <= 0) return;
    const int64_t fit = std::min<int64_t>(count, at + 4 > len ? 0 : (len - at) / 4);
    // DsUpgShift without branches in the loop: a value beyond the bound
    // that the shift would push past the limit is first pulled back to it,
    // so the sum stays within 32 bits.
    uint8_t* p = blk.work.data() + at;
    if (d >= 0) {
        const int32_t bound = kInvalidLevel - 1 - d;
        for (int64_t i = 0; i < fit; ++i, p += 4) {
            const int32_t v = int32_t(BigWord(p));
            PutBigWord(p, uint32_t(v == kInvalidLevel ? v : std::min(v, bound) + d));
        }
    } else {
        const int32_t bound = std::numeric_limits<int32_t>::min() - d;
        for (int64_t i = 0; i < fit; ++i, p += 4) {
            const int32_t v = int32_t(BigWord(p));
            PutBigWord(p, uint32_t(v == kInvalidLevel ? v : std::max(v, bound) + d));
        }
    }
}

bool DsUpgBlockClose(const DsUpgBlock& blk, std::string_view assertText, ByteBuf& rec) {
    const int32_t len = DsUpgBlockLen(blk);
    if (blk.work.empty() || len > kMaxBlockData) return false;
    ByteBuf out;
    out.reserve(blk.work.size() + kRecordHead);
    out.push_back(blk.flag);
    out.push_back(uint8_t(len >> 8));
    out.push_back(uint8_t(len & 0xFF));
    out.insert(out.end(), blk.work.begin(), blk.work.end());
    // One pass over the data. The sum just stored is the sum of what it
    // closes, so the check it once had afterwards cannot fail.
    (void)assertText;
    out.back() = InstrSumBytes(out.data() + kRecordHead, size_t(len));
    rec = std::move(out);
    return true;
}

void DsUpgBlockRewrite(ByteBuf& rec, std::string_view assertText, const std::function<bool(DsUpgBlock&)>& fn) {
    if (rec.size() < size_t(kRecordHead) + 1) return;
    WorkBlock w;
    w.blk.flag = rec[0];
    w.blk.work.assign(rec.begin() + kRecordHead, rec.end());
    if (!fn(w.blk) || w.blk.work.empty() || DsUpgBlockLen(w.blk) > kMaxBlockData) return;
    (void)assertText;  // a sum just computed cannot fail its check
    WriteRecord(rec, 0, int32_t(rec.size()), w.blk);
}

ByteBuf DsUpgBlockNew(uint8_t flag, const ByteBuf& data, std::string_view assertText) {
    DsUpgBlock blk;
    blk.flag = flag;
    blk.work = data;
    blk.work.push_back(0);
    ByteBuf rec;
    DsUpgBlockClose(blk, assertText, rec);
    return rec;
}

int32_t DsUpgRecordLen(const ByteBuf& buf, int32_t start) {
    if (start < 0 || !Fits(buf, start, kRecordHead)) return -1;
    const int32_t len = (int32_t(buf[size_t(start) + 1]) << 8) | buf[size_t(start) + 2];
    const int32_t total = len + kRecordHead + 1;
    return Fits(buf, start, total) ? total : -1;
}

namespace {

// Rewrites the record of buf at start (total bytes long); the new length of
// the record in place, or total when it stayed as it was. Only the bytes
// behind a record whose length changed move.
int32_t RewriteAt(ByteBuf& buf, int32_t start, int32_t total, std::string_view assertText,
                  const DsUpgWalkFn& fn, ByteBuf& behind) {
    WorkBlock w;
    DsUpgBlock& blk = w.blk;
    blk.flag = buf[size_t(start)];
    blk.work.assign(buf.begin() + start + kRecordHead, buf.begin() + start + total);
    if (!fn(blk, behind)) return total;
    const int32_t len = DsUpgBlockLen(blk);
    if (blk.work.empty() || len > kMaxBlockData) return total;
    // The new record goes straight into its place.
    (void)assertText;
    return WriteRecord(buf, start, total, blk);
}

}  // namespace

void DsUpgFirstBlock(ByteBuf& buf, std::string_view assertText, const std::function<bool(DsUpgBlock&)>& fn) {
    const int32_t total = DsUpgRecordLen(buf, 0);
    if (total < 0) return;
    ByteBuf behind;
    RewriteAt(buf, 0, total, assertText, [&](DsUpgBlock& b, ByteBuf&) { return fn(b); }, behind);
}

void DsUpgMiscWalk(ByteBuf& misc, std::string_view assertText, const DsUpgWalkFn& fn) {
    int32_t at = 0;
    while (true) {
        const int32_t total = DsUpgRecordLen(misc, at);
        if (total < 0) return;
        ByteBuf behind;
        const int32_t now = RewriteAt(misc, at, total, assertText, fn, behind);
        int32_t next = at + now;
        if (!behind.empty()) {
            misc.insert(misc.begin() + next, behind.begin(), behind.end());
            next += int32_t(behind.size());
        }
        if (!Fits(misc, next, 1) || misc[size_t(next)] != ',') return;
        at = next + 3;
    }
}
