#include "link/dataobj.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

namespace {

constexpr int32_t kMaxRecordData = 0xFFFF;

// Length field of the record at o; the caller checked the header is there.
int32_t RecordLen(const ByteBuf& list, int32_t o) {
    return (int32_t(list[size_t(o) + 1]) << 8) | list[size_t(o) + 2];
}

// Walk outcome over the records from the first node.
struct Walk {
    int32_t found = -1;      // offset of the wanted node, -1 none
    int32_t lastNode = -1;   // offset of the node marked last, -1 none
    int32_t end = 0;         // offset just behind the last record walked
    bool broken = false;     // a record ran past the end of the list
};

// Walks the records; stops at node want (when want >= 0), at the node marked
// last, at the end of the list, or at a record that does not fit.
Walk WalkNodes(const ByteBuf& list, int32_t want) {
    Walk w;
    const int32_t size = int32_t(list.size());
    const uint8_t* b = list.data();
    int32_t o = InstrNodeFirst(list);
    w.end = o;
    // One record per step: its id byte and length decide, the data is
    // stepped over.
    while (o < size) {
        if (o + kInstrNodeHdrLen > size) {
            w.broken = true;
            return w;
        }
        const uint8_t idByte = b[o];
        const int32_t next = o + ((int32_t(b[o + 1]) << 8) | b[o + 2]) + kInstrNodeOverhead;
        if (next > size) {
            w.broken = true;
            return w;
        }
        w.end = next;
        if ((idByte & kInstrNodeIdMask) == want) {
            w.found = o;
            return w;
        }
        if (idByte & kInstrNodeLastBit) {
            w.lastNode = o;
            return w;
        }
        o = next;
    }
    return w;
}

ByteBuf Slice(const ByteBuf& b, int32_t from, int32_t to) {
    return ByteBuf(b.begin() + from, b.begin() + to);
}

}  // namespace

uint8_t InstrSumBytes(const uint8_t* p, size_t n) {
    unsigned sum = 0;
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step: the sum of absolute differences to zero adds
    // each half's eight bytes into a 64-bit lane, which never overflows here.
    __m128i acc = _mm_setzero_si128();
    const __m128i zero = _mm_setzero_si128();
    for (; n - i >= 16; i += 16)
        acc = _mm_add_epi64(acc, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), zero));
    sum += unsigned(_mm_cvtsi128_si32(acc)) + unsigned(_mm_cvtsi128_si32(_mm_srli_si128(acc, 8)));
#else
    // Eight bytes a step: the even and the odd bytes of each word summed in
    // 16-bit lanes, folded before the two lanes' sum can overflow
    // (2 x 255 x 128 fits).
    constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
    while (n - i >= 8) {
        uint64_t even = 0, odd = 0;
        const size_t stop = i + std::min<size_t>((n - i) / 8, 128) * 8;
        for (; i < stop; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            even += w & kLanes;
            odd += (w >> 8) & kLanes;
        }
        const uint64_t lanes = even + odd;  // a byte sum per lane, mod 65536
        for (int k = 0; k < 4; ++k) sum += unsigned(lanes >> (16 * k)) & 0xFF;
    }
#endif
    for (; i < n; ++i) sum += p[i];
    return uint8_t(sum & 0xFF);
}

uint8_t InstrDataSum(const ByteBuf& data) {
    return InstrSumBytes(data.data(), data.size());
}

uint8_t InstrChecksum(const ByteBuf& bytes) {
    return bytes.empty() ? 0 : InstrSumBytes(bytes.data(), bytes.size() - 1);
}

bool InstrChecksumOk(const ByteBuf& bytes) {
    return !bytes.empty() && bytes.back() == InstrChecksum(bytes);
}

int32_t InstrNodeFirst(const ByteBuf& list) {
    return list.size() >= 2 && list[0] == '#' && list[1] == '0' ? 2 : 0;
}

int32_t InstrNodeFind(const ByteBuf& list, int32_t id, int32_t& length) {
    length = 0;
    if (id < 0 || id > kInstrNodeIdMask) return -1;
    Walk w = WalkNodes(list, id);
    if (w.found < 0) return -1;
    length = RecordLen(list, w.found);
    return w.found;
}

ByteBuf InstrNodeGet(const ByteBuf& list, int32_t id) {
    int32_t len = 0;
    int32_t o = InstrNodeFind(list, id, len);
    if (o < 0 || len <= 0) return {};
    return Slice(list, o + kInstrNodeHdrLen, o + kInstrNodeHdrLen + len);
}

ByteBuf InstrNodeMake(int32_t id, bool last, const ByteBuf& data) {
    ByteBuf rec;
    const size_t len = data.size();
    rec.reserve(len + kInstrNodeOverhead);
    rec.push_back(uint8_t((id & kInstrNodeIdMask) | (last ? kInstrNodeLastBit : 0)));
    rec.push_back(uint8_t(len >> 8));
    rec.push_back(uint8_t(len & 0xFF));
    rec.insert(rec.end(), data.begin(), data.end());
    rec.push_back(InstrDataSum(data));
    return rec;
}

ByteBuf InstrNodeAppend(const ByteBuf& list, int32_t id, const ByteBuf& value, bool* ok) {
    if (ok) *ok = false;
    if (id < 0 || id > kInstrNodeIdMask || int32_t(value.size()) > kMaxRecordData) return list;
    Walk w = WalkNodes(list, -1);
    if (w.broken) return list;
    ByteBuf out = Slice(list, 0, w.end);
    if (w.lastNode >= 0) out[size_t(w.lastNode)] &= uint8_t(~kInstrNodeLastBit);
    ByteBuf rec = InstrNodeMake(id, true, value);
    out.insert(out.end(), rec.begin(), rec.end());
    if (ok) *ok = true;
    return out;
}

ByteBuf InstrNodePut(const ByteBuf& list, int32_t id, const ByteBuf& value, bool* ok) {
    ByteBuf out = list;
    const bool done = InstrNodeSet(out, id, value);
    if (ok) *ok = done;
    return done ? out : list;
}

bool InstrNodeSet(ByteBuf& list, int32_t id, const ByteBuf& value) {
    if (id < 0 || id > kInstrNodeIdMask || int32_t(value.size()) > kMaxRecordData) return false;
    const Walk w = WalkNodes(list, id);
    size_t at = 0;
    bool last = true;
    if (w.found >= 0) {
        // In place: the record's room resized, the nodes behind it kept.
        at = size_t(w.found);
        last = (list[at] & kInstrNodeLastBit) != 0;
        const size_t oldSize = size_t(w.end) - at, newSize = value.size() + kInstrNodeOverhead;
        if (newSize > oldSize)
            list.insert(list.begin() + long(w.end), newSize - oldSize, uint8_t(0));
        else if (newSize < oldSize)
            list.erase(list.begin() + long(at + newSize), list.begin() + long(w.end));
    } else {
        // Appended behind the node marked last (what follows it is dropped).
        if (w.broken) return false;
        list.resize(size_t(w.end));
        if (w.lastNode >= 0) list[size_t(w.lastNode)] &= uint8_t(~kInstrNodeLastBit);
        at = list.size();
        list.resize(at + value.size() + kInstrNodeOverhead);
    }
    uint8_t* p = list.data() + at;
    const size_t len = value.size();
    p[0] = uint8_t((id & kInstrNodeIdMask) | (last ? kInstrNodeLastBit : 0));
    p[1] = uint8_t(len >> 8);
    p[2] = uint8_t(len & 0xFF);
    if (len) std::memcpy(p + kInstrNodeHdrLen, value.data(), len);
    p[kInstrNodeHdrLen + len] = InstrSumBytes(value.data(), len);
    return true;
}

bool InstrNodeSplit(const ByteBuf& list, std::vector<InstrNode>& nodes) {
    nodes.clear();
    const int32_t size = int32_t(list.size());
    int32_t o = InstrNodeFirst(list);
    while (o < size) {
        if (o + kInstrNodeHdrLen > size) return false;
        const int32_t len = RecordLen(list, o);
        const int32_t next = o + len + kInstrNodeOverhead;
        if (next > size) return false;
        if (!InstrChecksumOk(Slice(list, o + kInstrNodeHdrLen, next))) return false;
        InstrNode n;
        n.id = list[size_t(o)] & kInstrNodeIdMask;
        n.last = (list[size_t(o)] & kInstrNodeLastBit) != 0;
        n.data = Slice(list, o + kInstrNodeHdrLen, o + kInstrNodeHdrLen + len);
        nodes.push_back(std::move(n));
        if (nodes.back().last) return true;
        o = next;
    }
    return true;
}

uint8_t InstrBlockKind(uint8_t flag) {
    return flag & kInstrBlockKindMask;
}

bool InstrBlockIsLast(uint8_t flag) {
    return (flag & kInstrBlockLastBit) != 0;
}

bool InstrBlockParse(const ByteBuf& block, bool withChecksum, InstrBlock& out) {
    out = InstrBlock{};
    if (block.size() < 3) return false;
    const int32_t len = (int32_t(block[1]) << 8) | block[2];
    const int32_t need = 3 + len + (withChecksum ? 1 : 0);
    if (int32_t(block.size()) < need) return false;
    if (withChecksum && !InstrChecksumOk(Slice(block, 3, need))) return false;
    out.flag = block[0];
    out.data = Slice(block, 3, 3 + len);
    return true;
}

ByteBuf InstrBlockMake(uint8_t flag, const ByteBuf& data, bool withChecksum) {
    const size_t len = std::min<size_t>(data.size(), size_t(kMaxRecordData));
    ByteBuf b;
    b.reserve(len + 4);
    b.push_back(flag);
    b.push_back(uint8_t(len >> 8));
    b.push_back(uint8_t(len & 0xFF));
    b.insert(b.end(), data.begin(), data.begin() + long(len));
    if (withChecksum) b.push_back(InstrDataSum(ByteBuf(b.begin() + 3, b.end())));
    return b;
}
