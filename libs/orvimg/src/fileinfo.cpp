// Kind and size of a picture file from its header (what is checked is in
// orvimg.h). Nothing beyond the header is decoded.
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "fileio.h"
#include "orvimg.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool SideOk(int64_t v) { return v >= 1 && v <= IMG_MAX_SIDE; }

// The one place that writes info, and only after both sides pass, so on an error the caller's
// record keeps its old contents.
int16_t Result(ImgFileInfoRec* info, int32_t kind, int64_t w, int64_t h) {
    if (!SideOk(w) || !SideOk(h)) return ImgErrSize;
    info->Kind = kind;
    info->Width = int32_t(w);
    info->Height = int32_t(h);
    return ImgOk;
}

int16_t Bmp(const Bytes& b, ImgFileInfoRec* info) {
    // 26 bytes hold the 14-byte file header and the 12-byte core header; the longer headers need
    // 54, tested in their own branch.
    if (b.size() < 26) return ImgErrFormat;
    const uint32_t offBits = ImgLe32(&b[10]), hdrSize = ImgLe32(&b[14]);
    int64_t w, h;
    uint32_t bits, compression = 0;
    if (hdrSize == 12) {
        w = ImgLe16(&b[18]);
        h = ImgLe16(&b[20]);
        bits = ImgLe16(&b[24]);
    } else if (hdrSize >= 40 && hdrSize <= 124 && b.size() >= 54) {
        w = int32_t(ImgLe32(&b[18]));
        // A negative height marks rows stored top to bottom, so only its magnitude counts.
        // Widening to 64 bits first keeps the absolute value of the lowest int32 representable.
        h = std::llabs(int64_t(int32_t(ImgLe32(&b[22]))));
        bits = ImgLe16(&b[28]);
        compression = ImgLe32(&b[30]);
    } else {
        return ImgErrFormat;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return ImgErrFormat;
    const bool rle = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
    if (compression > 3 || ((compression == 1 || compression == 2) && !rle) || (compression == 3 && bits < 16))
        return ImgErrFormat;
    // Checked before the row sum below, which therefore works with sides of at most 4096 and
    // cannot overflow.
    if (!SideOk(w) || !SideOk(h)) return ImgErrSize;
    if (offBits < 14 + hdrSize || offBits > b.size()) return ImgErrFormat;
    // Uncompressed rows must all be in the file.
    const int64_t stride = (w * bits + 31) / 32 * 4;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, which gives a stride of 16.
    if (!rle && int64_t(offBits) + stride * h > int64_t(b.size())) return ImgErrFormat;
    // The offset test above admits an offset equal to the file size; run-length data needs at
    // least one byte there.
    if (rle && offBits >= b.size()) return ImgErrFormat;
    return Result(info, ImgKindBmp, w, h);
}

int16_t Png(const Bytes& b, ImgFileInfoRec* info) {
    // 8 bytes of signature, then the IHDR chunk of 25: length, type, 13 data bytes and checksum.
    if (b.size() < 8 + 25 || Be32(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) return ImgErrFormat;
    const uint8_t* d = &b[16];
    // The checksum covers the chunk's type and data, 4 + 13 bytes, but not its length field.
    if (crc32(crc32(0, nullptr, 0), &b[12], 17) != Be32(&b[29])) return ImgErrFormat;
    const int depth = d[8], type = d[9];
    const bool ok = (type == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                    (type == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                    ((type == 2 || type == 4 || type == 6) && (depth == 8 || depth == 16));
    if (!ok || d[10] != 0 || d[11] != 0 || d[12] > 1) return ImgErrFormat;
    // Read as unsigned and widened, so a side of 2^31 or more fails the size test instead of
    // turning negative.
    return Result(info, ImgKindPng, int64_t(Be32(d)), int64_t(Be32(d + 4)));
}

int16_t Pcx(const Bytes& b, ImgFileInfoRec* info) {
    if (b.size() <= 128 || b[0] != 10 || b[2] != 1) return ImgErrFormat;
    const int bits = b[3], planes = b[65];
    const bool known = (bits == 1 && (planes == 1 || planes == 4)) || (bits == 4 && planes == 1) ||
                       (bits == 8 && (planes == 1 || planes == 3));
    if (!known) return ImgErrFormat;
    // The window's corners are inclusive: 0 to 639 is 640 pixels. Reversed corners give 0 or less
    // and end as ImgErrSize.
    const int64_t w = int64_t(ImgLe16(&b[8])) - ImgLe16(&b[4]) + 1, h = int64_t(ImgLe16(&b[10])) - ImgLe16(&b[6]) + 1;
    if (!SideOk(w) || !SideOk(h)) return ImgErrSize;
    // The bytes per row of one plane must hold w pixels; more is allowed as padding.
    if (ImgLe16(&b[66]) < (w * bits + 7) / 8) return ImgErrFormat;
    return Result(info, ImgKindPcx, w, h);
}

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr uint16_t kSetWindowExt = 0x020C;

// The metafile header at at: type 1 or 2, header of 9 words, and a file
// size (in words) that the file holds.
bool MetaHeader(const Bytes& b, size_t at) {
    if (b.size() < at + 18) return false;
    const uint16_t type = ImgLe16(&b[at]), words = ImgLe16(&b[at + 2]);
    // Doubled in 64 bits, because a large word count would wrap in 32.
    const uint64_t size = uint64_t(ImgLe32(&b[at + 6])) * 2;
    return (type == 1 || type == 2) && words == 9 && size >= 18 && size <= b.size() - at;
}

int16_t Wmf(const Bytes& b, ImgFileInfoRec* info) {
    if (b.size() >= 22 && ImgLe32(&b[0]) == kPlaceableKey) {
        if (!MetaHeader(b, 22)) return ImgErrFormat;
        const int64_t inch = ImgLe16(&b[14]);
        const int64_t dx = std::llabs(int64_t(int16_t(ImgLe16(&b[10]))) - int16_t(ImgLe16(&b[6])));
        const int64_t dy = std::llabs(int64_t(int16_t(ImgLe16(&b[12]))) - int16_t(ImgLe16(&b[8])));
        if (inch <= 0) return ImgErrFormat;
        // Adding half of inch rounds to the nearest pixel: at 1000 units per inch, 2005 units are
        // (192480 + 500) / 1000 = 192.
        return Result(info, ImgKindWmf, (dx * 96 + inch / 2) / inch, (dy * 96 + inch / 2) / inch);
    }
    if (!MetaHeader(b, 0)) return ImgErrFormat;
    const size_t end = size_t(ImgLe32(&b[6])) * 2;
    // Each record starts with a 32-bit length in words and a 16-bit function number. A length
    // under 6 bytes cannot hold these, and 0 would keep the loop in place, so such a record ends
    // the walk, as does one running past end or the closing record with function 0.
    for (size_t at = 18; at + 6 <= end;) {
        const uint64_t len = uint64_t(ImgLe32(&b[at])) * 2;
        const uint16_t fn = ImgLe16(&b[at + 4]);
        if (len < 6 || len > end - at || fn == 0) break;
        // The record stores the vertical extent before the horizontal one, hence width from at + 8
        // and height from at + 6; 10 bytes cover both. Extents may be negative, so magnitudes are
        // taken.
        if (fn == kSetWindowExt && len >= 10)
            return Result(info, ImgKindWmf, std::abs(int16_t(ImgLe16(&b[at + 8]))), std::abs(int16_t(ImgLe16(&b[at + 6]))));
        at += size_t(len);
    }
    return ImgErrFormat;
}

}  // namespace

// The first signature that matches decides the parser, and its error is final. Whatever no
// signature claims goes to Wmf, which tests its own header, so an empty or unknown file ends as
// ImgErrFormat.
int16_t ImgGetFileInfo(const char* path, ImgFileInfoRec* info) {
    if (!path || !info) return ImgErrArgument;
    Bytes b;
    if (!ImgReadFile(path, b)) return ImgErrOpen;
    static const uint8_t kPng[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return Bmp(b, info);
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return Png(b, info);
    if (!b.empty() && b[0] == 10) return Pcx(b, info);
    return Wmf(b, info);
}
