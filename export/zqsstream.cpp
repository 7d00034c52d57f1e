/*
 * Turns typed values into bytes and back for two streams behind one set of functions, the file
 * number choosing the stream on each call. Writes end in Append and reads in Take, which alone
 * moves the read position; scalars are byte-swapped on the way for the memory stream. A failed
 * read yields a zero or empty value and leaves a lasting mark, so a caller can read a run of
 * fields and ask ZqsFailed once. At start-up the trace functions are also hooked into gDdCodecs.
 */
#include "export/zqsstream.h"

#include <cstring>

#include "export/zqsfile.h"
#include "frame/gnl.h"
#include "platform/cp1252.h"
#include "windows/ddformats.h"

namespace {

// The typed-value framing of a byte array in files: VT_ARRAY | VT_UI1, one
// dimension, the element count, lower bound 0.
constexpr uint16_t kVtByteArray = 0x2011;

// The memory stream has no ZqsFileRec to keep its mark in. Once set, Take refuses further reads
// until ZqsClearFailed is called.
bool gZqsMemFailed = false;

bool Mem(int16_t file) { return file <= 0; }

// Bytes for an unknown file number, or for a file open for reading, are dropped without a mark.
void Append(int16_t file, const uint8_t* p, size_t n) {
    if (Mem(file)) {
        gDdPayload.insert(gDdPayload.end(), p, p + n);
    } else if (ZqsFileRec* f = ZqsFileOf(file); f && f->writing) {
        f->data.insert(f->data.end(), p, p + n);
    }
}

// The scalar's bytes in the mode's order.
template <typename T>
void PutScalar(int16_t file, T v) {
    // Swapping for the big-endian stream presumes a little-endian machine: the 32-bit value 1 is
    // 01 00 00 00 in memory and goes out as 00 00 00 01.
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    if (Mem(file))
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
    Append(file, b, sizeof(T));
}

void Fail(int16_t file) {
    if (Mem(file)) gZqsMemFailed = true;
    else if (ZqsFileRec* f = ZqsFileOf(file)) f->failed = true;
}

// n bytes at the read position, nullptr (and the stream failed) when fewer
// remain.
const uint8_t* Take(int16_t file, size_t n) {
    if (Mem(file)) {
        // The position is tested against the size first, because the unsigned subtraction would
        // wrap if it lay beyond the end. With 10 bytes and position 8, a 4-byte read fails and the
        // position stays at 8.
        if (gZqsMemFailed || gDdPayloadPos < 0 || size_t(gDdPayloadPos) > gDdPayload.size() ||
            gDdPayload.size() - size_t(gDdPayloadPos) < n) {
            gZqsMemFailed = true;
            return nullptr;
        }
        // The pointer leads into the payload itself, so it must be used before the payload
        // changes; the callers here copy from it at once.
        const uint8_t* p = gDdPayload.data() + gDdPayloadPos;
        gDdPayloadPos += int32_t(n);
        return p;
    }
    ZqsFileRec* f = ZqsFileOf(file);
    if (!f || f->writing || f->failed || f->data.size() - f->pos < n) {
        Fail(file);
        return nullptr;
    }
    const uint8_t* p = f->data.data() + f->pos;
    f->pos += n;
    return p;
}

template <typename T>
T GetScalar(int16_t file) {
    const uint8_t* p = Take(file, sizeof(T));
    if (!p) return T{};
    uint8_t b[sizeof(T)];
    std::memcpy(b, p, sizeof(T));
    if (Mem(file))
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
    T v;
    std::memcpy(&v, b, sizeof(T));
    return v;
}

}  // namespace

void ZqsPut(int16_t file, int16_t v) { PutScalar(file, v); }
void ZqsPut(int16_t file, int32_t v) { PutScalar(file, v); }
void ZqsPut(int16_t file, float v) { PutScalar(file, v); }
void ZqsPut(int16_t file, double v) { PutScalar(file, v); }
void ZqsPut(int16_t file, uint8_t v) { Append(file, &v, 1); }

void ZqsPut(int16_t file, bool v) {
    // True is 1 in the memory stream but -1, bytes FF FF, in a file. The reader accepts any
    // nonzero value.
    if (Mem(file)) ZqsPut(file, uint8_t(v ? 1 : 0));
    else ZqsPut(file, int16_t(v ? -1 : 0));
}

// Five bytes take 4 + 5 = 9 in the memory stream and 12 + 5 = 17 in a file, where type,
// dimensions, count and lower bound come first.
void ZqsPutBytes(int16_t file, const uint8_t* data, size_t n) {
    if (Mem(file)) {
        ZqsPut(file, int32_t(n));
    } else {
        ZqsPut(file, int16_t(kVtByteArray));
        ZqsPut(file, int16_t(1));
        ZqsPut(file, int32_t(n));
        ZqsPut(file, int32_t(0));
    }
    Append(file, data, n);
}

void ZqsPut(int16_t file, const ByteBuf& v) { ZqsPutBytes(file, v.data(), v.size()); }

void ZqsPutText(int16_t file, const std::string& text) {
    ByteBuf b;
    b.reserve(text.size() * 2);
    // The low byte goes first in both modes, since array bytes are not swapped: the euro sign,
    // 0x80, becomes AC 20.
    for (unsigned char c : text) {
        const char16_t u = Cp1252ToUnicode(c);
        b.push_back(uint8_t(u & 0xFF));
        b.push_back(uint8_t(u >> 8));
    }
    ZqsPut(file, b);
}

void ZqsGet(int16_t file, int16_t& v) { v = GetScalar<int16_t>(file); }
void ZqsGet(int16_t file, int32_t& v) { v = GetScalar<int32_t>(file); }
void ZqsGet(int16_t file, double& v) { v = GetScalar<double>(file); }
// It needs a name of its own because its parameters are the same as those of the double overload.
void ZqsGetFloat(int16_t file, double& v) { v = double(GetScalar<float>(file)); }

void ZqsGet(int16_t file, uint8_t& v) {
    const uint8_t* p = Take(file, 1);
    v = p ? *p : 0;
}

void ZqsGet(int16_t file, bool& v) {
    if (Mem(file)) {
        uint8_t b = 0;
        ZqsGet(file, b);
        v = b != 0;
    } else {
        v = GetScalar<int16_t>(file) != 0;
    }
}

void ZqsGet(int16_t file, ByteBuf& v) {
    v.clear();
    int32_t n = 0;
    if (Mem(file)) {
        n = GetScalar<int32_t>(file);
    } else {
        const uint16_t type = uint16_t(GetScalar<int16_t>(file));
        const int16_t dims = GetScalar<int16_t>(file);
        n = GetScalar<int32_t>(file);
        const int32_t lower = GetScalar<int32_t>(file);
        if (type != kVtByteArray || dims != 1 || lower != 0) {
            Fail(file);
            return;
        }
    }
    // A failed length read gives 0, which would otherwise look like a valid empty array.
    if (ZqsFailed(file)) return;
    // Checked while still signed: a negative length cast to size_t would become huge.
    if (n < 0 || n > ZqsRemaining(file)) {
        Fail(file);
        return;
    }
    if (const uint8_t* p = Take(file, size_t(n))) v.assign(p, p + n);
}

void ZqsGetRaw(int16_t file, ByteBuf& v, int32_t n) {
    v.clear();
    if (n < 0 || n > ZqsRemaining(file)) {
        Fail(file);
        return;
    }
    if (const uint8_t* p = Take(file, size_t(n))) v.assign(p, p + n);
}

void ZqsGetText(int16_t file, std::string& text) {
    ByteBuf b;
    ZqsGet(file, b);
    QString q;
    q.reserve(int(b.size() / 2));
    // Steps through whole code units, so an odd last byte is ignored.
    for (size_t i = 0; i + 1 < b.size(); i += 2) q.append(QChar(char16_t(b[i] | (b[i + 1] << 8))));
    text = Cp1252FromQ(q);
}

// Goes by the position alone, so a failed stream can still report bytes left; a file being written
// reports 0.
int64_t ZqsRemaining(int16_t file) {
    if (Mem(file)) {
        if (gDdPayloadPos < 0 || size_t(gDdPayloadPos) > gDdPayload.size()) return 0;
        return int64_t(gDdPayload.size() - size_t(gDdPayloadPos));
    }
    const ZqsFileRec* f = ZqsFileOf(file);
    return f && !f->writing ? int64_t(f->data.size() - f->pos) : 0;
}

bool ZqsFailed(int16_t file) {
    if (Mem(file)) return gZqsMemFailed;
    const ZqsFileRec* f = ZqsFileOf(file);
    // A number without an open file counts as failed, which is how writers notice that their bytes
    // went nowhere.
    return !f || f->failed;
}

void ZqsClearFailed(int16_t file) {
    if (Mem(file)) gZqsMemFailed = false;
    else if (ZqsFileRec* f = ZqsFileOf(file)) f->failed = false;
}

void ZqsPutRect(int16_t file, const GnlRect& r) {
    for (int32_t v : {r.left, r.top, r.right, r.bottom}) ZqsPut(file, v);
}

void ZqsGetRect(int16_t file, GnlRect& r) {
    for (int32_t* v : {&r.left, &r.top, &r.right, &r.bottom}) ZqsGet(file, *v);
}

// The initializer is run for its side effect during static initialization; the pointers are not
// set by it before then.
const bool kZqsDdHooks = [] {
    gDdCodecs.putTrace = ZqsPutTrace;
    gDdCodecs.getTrace = ZqsGetTrace;
    gDdCodecs.getSamples = ZqsGetSamples;
    return true;
}();
