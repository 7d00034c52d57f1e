#include "datasets/dsrecords.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "app/msg.h"
#include "link/dataobj.h"

namespace {

constexpr uint8_t kFlagRecVer = 0x40;

// Length of the record whose head is at the cursor; -1 (shortRead set) when
// the head or the L data bytes and checksum behind it are not all there.
int32_t RecordLen(DsCursor& cur) {
    if (cur.Left() < 3) {
        cur.shortRead = true;
        return -1;
    }
    const int32_t len = (int32_t(cur.bytes[size_t(cur.pos) + 1]) << 8) | cur.bytes[size_t(cur.pos) + 2];
    if (cur.Left() < 3 + len + 1) {
        cur.shortRead = true;
        return -1;
    }
    return len;
}

// Sum of n bytes modulo 256. Checksums run over every byte of a dataset, so
// where the processor has it the sum of absolute differences against zero
// adds sixteen bytes at a time.
uint8_t Sum(const uint8_t* p, size_t n) {
    uint64_t total = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    auto sad = [&zero](const uint8_t* q) {
        return _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), zero);
    };
    __m128i a = zero, b = zero, c = zero, d = zero;
    for (; n >= 64; p += 64, n -= 64) {
        a = _mm_add_epi64(a, sad(p));
        b = _mm_add_epi64(b, sad(p + 16));
        c = _mm_add_epi64(c, sad(p + 32));
        d = _mm_add_epi64(d, sad(p + 48));
    }
    for (; n >= 16; p += 16, n -= 16) a = _mm_add_epi64(a, sad(p));
    const __m128i acc = _mm_add_epi64(_mm_add_epi64(a, b), _mm_add_epi64(c, d));
    total = uint64_t(_mm_cvtsi128_si64(acc)) + uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc)));
#endif
    while (n--) total += *p++;
    return uint8_t(total);
}

// The checksum of the record at the cursor is the sum of its data bytes.
bool SumOk(const DsCursor& cur, int32_t len) {
    const uint8_t* data = cur.bytes.data() + cur.pos + 3;
    return Sum(data, size_t(len)) == data[len];
}

void Take(ByteBuf& into, DsCursor& cur, int32_t n) {
    into.insert(into.end(), cur.bytes.begin() + cur.pos, cur.bytes.begin() + cur.pos + n);
}

}  // namespace

bool DsGetSuNodes(DsCursor& cur, ByteBuf& nodes) {
    nodes.clear();
    if (!DsSkip(cur, 2)) return false;
    for (;;) {
        const int32_t len = RecordLen(cur);
        if (len < 0) return false;
        const bool last = (cur.bytes[size_t(cur.pos)] & kInstrNodeLastBit) != 0;
        if (!SumOk(cur, len)) MsgAssertBox("Assert: DsGetSuNodes: Checksum on node failed");
        Take(nodes, cur, 3 + len + 1);
        cur.pos += 3 + len + 1;
        if (last) return true;
    }
}

bool DsGetBlock(DsCursor& cur, ByteBuf& into, uint8_t& recVer) {
    recVer = 0;
    if (!DsSkip(cur, 2)) return false;
    const int32_t len = RecordLen(cur);
    if (len < 0) return false;
    if ((cur.bytes[size_t(cur.pos)] & kFlagRecVer) && len > 0) recVer = cur.bytes[size_t(cur.pos) + 3];
    if (SumOk(cur, len)) {
        Take(into, cur, 3 + len + 1);
    } else {
        MsgAssertBox("Assert: DsGetBlock: Checksum on block failed");
        Take(into, cur, 3);
    }
    cur.pos += 3 + len + 1;
    return true;
}
