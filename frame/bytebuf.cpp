#include "frame/bytebuf.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

bool gShortRead = false;

// The width bytes at at as one big-endian number, or false (and the short-read
// flag) when they are not all inside the buffer.
bool ReadBig(const ByteBuf& buf, int32_t at, int width, uint64_t& v) {
    v = 0;
    if (at < 0 || static_cast<int64_t>(at) + width > static_cast<int64_t>(buf.size())) {
        gShortRead = true;
        return false;
    }
    for (int i = 0; i < width; ++i) v = (v << 8) | buf[static_cast<size_t>(at) + static_cast<size_t>(i)];
    return true;
}

ByteBuf WriteBig(uint64_t v, int width) {
    ByteBuf out(static_cast<size_t>(width));
    for (int i = width - 1; i >= 0; --i) {
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(v & 0xFF);
        v >>= 8;
    }
    return out;
}

bool Inside(const ByteBuf& buf, int32_t at) { return at >= 0 && static_cast<size_t>(at) < buf.size(); }

}  // namespace

void GnlBufAlloc(ByteBuf& buf, int32_t n) { buf.assign(n > 0 ? static_cast<size_t>(n) : 0, 0); }

int32_t GnlBufLen(const ByteBuf& buf) { return static_cast<int32_t>(buf.size()); }

ByteBuf GnlBufCopy(const ByteBuf& buf) { return buf; }

ByteBuf GnlBufFromStr(const std::string& text) { return ByteBuf(text.begin(), text.end()); }

std::string GnlBufToStr(const ByteBuf& buf) { return std::string(buf.begin(), buf.end()); }

int32_t GnlBufGetDigits(const ByteBuf& buf) {
    int64_t v = 0;
    for (uint8_t b : buf) {
        if (b < '0' || b > '9') break;
        v = v * 10 + (b - '0');
        if (v > INT32_MAX) return INT32_MAX;  // more digits than a 32-bit number holds
    }
    return static_cast<int32_t>(v);
}

ByteBuf GnlBufMid(const ByteBuf& buf, int32_t start, int32_t count) {
    if (start < 0) start = 0;
    size_t s = static_cast<size_t>(start);
    if (s >= buf.size()) return {};
    size_t n = buf.size() - s;
    if (count > 0 && static_cast<size_t>(count) < n) n = static_cast<size_t>(count);
    return ByteBuf(buf.begin() + static_cast<std::ptrdiff_t>(s), buf.begin() + static_cast<std::ptrdiff_t>(s + n));
}

ByteBuf GnlBufCat(const ByteBuf& a, const ByteBuf& b) {
    ByteBuf out(a);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

ByteBuf GnlBufInsert(const ByteBuf& buf, const ByteBuf& part, int32_t at) {
    size_t pos = at <= 0 ? 0 : std::min(static_cast<size_t>(at), buf.size());
    ByteBuf out(buf);
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(pos), part.begin(), part.end());
    return out;
}

ByteBuf GnlBufOverwrite(const ByteBuf& buf, const ByteBuf& part, int32_t at) {
    // An at past the end keeps the whole buffer and appends part.
    size_t pos = at <= 0 ? 0 : std::min(static_cast<size_t>(at), buf.size());
    ByteBuf out(buf);
    if (out.size() < pos + part.size()) out.resize(pos + part.size(), 0);
    std::copy(part.begin(), part.end(), out.begin() + static_cast<std::ptrdiff_t>(pos));
    return out;
}

uint8_t GnlBufGetByte(const ByteBuf& buf, int32_t at) { return Inside(buf, at) ? buf[static_cast<size_t>(at)] : 0; }

bool GnlBufIsByte(const ByteBuf& buf, int32_t at, uint8_t b) {
    return Inside(buf, at) && buf[static_cast<size_t>(at)] == b;
}

bool GnlBufGetBool(const ByteBuf& buf, int32_t at) { return GnlBufGetByte(buf, at) != 0; }

uint16_t GnlBufGetWord(const ByteBuf& buf, int32_t at) {
    if (!Inside(buf, at)) return 0;
    size_t i = static_cast<size_t>(at);
    if (i + 1 >= buf.size()) return buf[i];
    return static_cast<uint16_t>((buf[i] << 8) | buf[i + 1]);
}

int16_t GnlBufGetInt(const ByteBuf& buf, int32_t at) {
    uint64_t v;
    return ReadBig(buf, at, 2, v) ? static_cast<int16_t>(static_cast<uint16_t>(v)) : 0;
}

int32_t GnlBufGetLng(const ByteBuf& buf, int32_t at) {
    uint64_t v;
    return ReadBig(buf, at, 4, v) ? static_cast<int32_t>(static_cast<uint32_t>(v)) : 0;
}

double GnlBufGetSng(const ByteBuf& buf, int32_t at) {
    uint64_t v;
    if (!ReadBig(buf, at, 4, v)) return 0;
    uint32_t bits = static_cast<uint32_t>(v);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double GnlBufGetDbl(const ByteBuf& buf, int32_t at) {
    uint64_t v;
    if (!ReadBig(buf, at, 8, v)) return 0;
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

bool GnlBufShortRead() { return gShortRead; }
void GnlBufClearShortRead() { gShortRead = false; }

ByteBuf GnlBufFromByte(uint8_t b) { return ByteBuf{b}; }
ByteBuf GnlBufFromBool(int32_t flag) { return ByteBuf{static_cast<uint8_t>(flag != 0 ? 1 : 0)}; }
ByteBuf GnlBufFromInt(int16_t v) { return WriteBig(static_cast<uint16_t>(v), 2); }
ByteBuf GnlBufFromLng(int32_t v) { return WriteBig(static_cast<uint32_t>(v), 4); }

ByteBuf GnlBufFromSng(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return WriteBig(bits, 4);
}

ByteBuf GnlBufFromDbl(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return WriteBig(bits, 8);
}

void GnlByteNot(uint8_t& b) { b = b == 0 ? 1 : 0; }
