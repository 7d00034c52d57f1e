/*
 * Reads fields and bytes through a cursor that only moves forward, and adds up checksums. A
 * missing comma or too long a skip sets shortRead and leaves the cursor in place. DsReadByte gives
 * 0 behind the end without setting the flag, so a caller that must tell this from a real 0 has to
 * ask Left() first.
 */
#include "datasets/dsbytes.h"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

bool DsReadField(DsCursor& cur, std::string& field) {
    const auto begin = cur.bytes.begin() + cur.pos;
    const auto comma = std::find(begin, cur.bytes.end(), uint8_t(','));
    if (comma == cur.bytes.end()) {
        cur.shortRead = true;
        return false;
    }
    field.assign(begin, comma);
    cur.pos = int32_t(comma - cur.bytes.begin()) + 1;
    return true;
}

uint8_t DsReadByte(DsCursor& cur) { return cur.Left() > 0 ? cur.bytes[size_t(cur.pos++)] : 0; }

bool DsReadByteIs(DsCursor& cur, uint8_t value) { return DsReadByte(cur) == value; }

bool DsSkip(DsCursor& cur, int32_t n) {
    if (n < 0 || cur.Left() < n) {
        cur.shortRead = true;
        return false;
    }
    cur.pos += n;
    return true;
}

// Checksums run over every byte of a dataset: where the processor has it,
// the sum of absolute differences against zero adds sixteen bytes at a time.
uint8_t DsByteSum(const uint8_t* p, size_t n) {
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
    // For n = 100, one step of 64 and two of 16 leave 4 bytes to the plain loop, which without
    // SSE2 adds them all.
    for (; n >= 16; p += 16, n -= 16) a = _mm_add_epi64(a, sad(p));
    const __m128i acc = _mm_add_epi64(_mm_add_epi64(a, b), _mm_add_epi64(c, d));
    total = uint64_t(_mm_cvtsi128_si64(acc)) + uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(acc, acc)));
#endif
    while (n--) total += *p++;
    // Only the low byte is kept: 200 + 100 = 300 gives 44.
    return uint8_t(total);
}
