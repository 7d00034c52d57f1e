// PCX files: read into the library's memory and drawn from there, and
// written from a drawing context (kinds and layout in orvimg.h).
#include <algorithm>
#include <vector>

#include "dcbits.h"
#include "fileio.h"
#include "orvimg.h"

namespace {

constexpr size_t kHeader = 128;
constexpr size_t kPalette256 = 769;  // marker 12 and 256 x red, green, blue

// The picture ImgPcxToMem read last, 24-bit rows.
struct PcxPicture {
    // ImgPcxToMem fills this and ImgMemToDc draws and then clears it, so the two calls go in that
    // order. An empty bgr means that no picture is held.
    int32_t width = 0, height = 0;
    std::vector<uint8_t> bgr;
};
PcxPicture gPcx;

// Decodes the run-length data [at, end) into exactly total bytes; false
// when the data ends first or a run reaches beyond the picture.
bool Unpack(const std::vector<uint8_t>& b, size_t at, size_t end, size_t total, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(total);
    while (out.size() < total) {
        // Stops at end rather than at the buffer's end, so an 8-bit picture's palette is not taken
        // for run data.
        if (at >= end) return false;
        uint8_t v = b[at++];
        size_t count = 1;
        // Both top bits set mark a count byte with the length in the low six bits: C3 07 gives 07
        // 07 07, while 07 alone stands for itself. A count of 0 adds nothing.
        if ((v & 0xC0) == 0xC0) {
            count = v & 0x3F;
            if (at >= end) return false;
            v = b[at++];
        }
        // The loop condition keeps out.size() below total, so this subtraction cannot wrap.
        if (count > total - out.size()) return false;
        out.insert(out.end(), count, v);
    }
    return true;
}

// i counts pixels, not bytes; the colour comes in as red, green, blue and is stored reversed.
void SetPixel(std::vector<uint8_t>& bgr, size_t i, const uint8_t* rgb) {
    bgr[3 * i] = rgb[2];
    bgr[3 * i + 1] = rgb[1];
    bgr[3 * i + 2] = rgb[0];
}

int16_t Read(const char* path, PcxPicture& pic) {
    std::vector<uint8_t> b;
    if (!ImgReadFile(path, b)) return ImgErrOpen;
    ImgFileInfoRec info{};
    // This length test must come first: the header fields below are read by fixed offset, up to
    // byte 67.
    if (b.size() <= kHeader || b[0] != 10) return ImgErrFormat;
    if (const int16_t r = ImgGetFileInfo(path, &info); r != ImgOk) return r;
    if (info.Kind != ImgKindPcx) return ImgErrFormat;
    const int bits = b[3], planes = b[65];
    const size_t bpl = ImgLe16(&b[66]), w = size_t(info.Width), h = size_t(info.Height);
    size_t end = b.size();
    const uint8_t* palette = &b[16];
    // The 256-colour palette is the last 769 bytes of the file. Moving end to its marker keeps it
    // out of the run data; other kinds keep the palette at header byte 16.
    if (bits == 8 && planes == 1) {
        if (b.size() < kHeader + kPalette256 || b[b.size() - kPalette256] != 12) return ImgErrFormat;
        end = b.size() - kPalette256;
        palette = &b[end + 1];
    }
    std::vector<uint8_t> data;
    // The picture is unpacked as one stream, so a run may cross from one line or plane into the
    // next. bpl may exceed the bytes the width needs; the loops below stop at w and skip that
    // padding.
    if (!Unpack(b, kHeader, end, bpl * size_t(planes) * h, data)) return ImgErrFormat;
    pic.width = int32_t(w);
    pic.height = int32_t(h);
    pic.bgr.assign(w * h * 3, 0);
    static const uint8_t kMono[2][3] = {{0, 0, 0}, {255, 255, 255}};
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* line = data.data() + y * bpl * size_t(planes);
        for (size_t x = 0; x < w; ++x) {
            const size_t i = y * w + x;
            if (bits == 8 && planes == 3) {
                // A line holds its planes one after another: the reds, then bpl bytes on the
                // greens, then the blues.
                const uint8_t rgb[3] = {line[x], line[bpl + x], line[2 * bpl + x]};
                SetPixel(pic.bgr, i, rgb);
            } else if (bits == 8) {
                SetPixel(pic.bgr, i, palette + 3 * size_t(line[x]));
            } else if (bits == 4) {
                // Two pixels share a byte, the left one in the high half: 3A gives index 3, then
                // 10.
                const int v = (line[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
                SetPixel(pic.bgr, i, palette + 3 * v);
            } else {
                int v = 0;
                // Plane p supplies bit p of the index, and the leftmost pixel is a byte's top bit.
                // Pixel 10 is in byte 1, shifted by 5; set in planes 0 and 2 it gives index 5.
                for (int p = 0; p < planes; ++p) v |= ((line[size_t(p) * bpl + x / 8] >> (7 - x % 8)) & 1) << p;
                SetPixel(pic.bgr, i, planes == 1 ? kMono[v] : palette + 3 * v);
            }
        }
    }
    return ImgOk;
}

// One plane line, run-length encoded.
void Pack(const uint8_t* line, size_t n, std::vector<uint8_t>& out) {
    // A run stops at 63 because the count has six bits: 100 equal bytes become runs of 63 and 37.
    // A single byte with both top bits set also needs a count, or Unpack would read it as one: C5
    // is written as C1 C5.
    for (size_t i = 0; i < n;) {
        size_t run = 1;
        while (i + run < n && run < 63 && line[i + run] == line[i]) ++run;
        if (run > 1 || (line[i] & 0xC0) == 0xC0) out.push_back(uint8_t(0xC0 | run));
        out.push_back(line[i]);
        i += run;
    }
}

}  // namespace

int16_t ImgPcxToMem(const char* path, int16_t* width, int16_t* height) {
    if (!path || !width || !height) return ImgErrArgument;
    // The previous picture goes first, so after a failed read ImgMemToDc finds nothing to draw.
    gPcx = PcxPicture{};
    try {
        const int16_t r = Read(path, gPcx);
        if (r != ImgOk) {
            gPcx = PcxPicture{};
            return r;
        }
    } catch (...) {
        gPcx = PcxPicture{};
        return ImgErrMemory;
    }
    *width = int16_t(gPcx.width);
    *height = int16_t(gPcx.height);
    return ImgOk;
}

int16_t ImgMemToDc(OrvDc* dc, int16_t mode, int32_t* progress) {
    if (!dc || gPcx.bgr.empty()) return ImgErrArgument;
    constexpr int32_t kRowsAtOnce = 64;
    // Draws in bands so that progress moves on in between: 150 rows go as 64, 64 and 22. Over the
    // whole picture progress grows by height times mode.
    for (int32_t y = 0; y < gPcx.height; y += kRowsAtOnce) {
        const int32_t n = std::min(kRowsAtOnce, gPcx.height - y);
        ImgDcWriteRows(dc, gPcx.bgr.data(), gPcx.width, gPcx.height, y, n);
        if (progress) *progress += n * mode;
    }
    // Drawing uses the picture up; a second call without a new read returns ImgErrArgument.
    gPcx = PcxPicture{};
    return ImgOk;
}

int16_t ImgDcToPcx(const char* path, OrvDc* dc, int16_t width, int16_t height, int16_t mode, int32_t* progress) {
    if (!path) return ImgErrArgument;
    std::vector<uint8_t> bgr;
    if (!ImgDcRead(dc, width, height, bgr)) return ImgErrArgument;
    // Line length is rounded up to an even number: width 5 gives 6. The extra byte stays 0, as
    // line starts zeroed and is filled only up to w.
    const size_t w = size_t(width), bpl = (w + 1) / 2 * 2;
    std::vector<uint8_t> out(kHeader, 0);
    out[0] = 10;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    auto put16 = [&](size_t at, uint32_t v) {
        out[at] = uint8_t(v);
        out[at + 1] = uint8_t(v >> 8);
    };
    // The header stores the last column and row, not the size; the first ones, at 4 and 6, stay 0.
    put16(8, uint32_t(width - 1));
    put16(10, uint32_t(height - 1));
    put16(12, 96);
    put16(14, 96);
    // Three planes of 8 bits carry the colours themselves, so no palette follows the data.
    out[65] = 3;
    put16(66, uint32_t(bpl));
    put16(68, 1);
    std::vector<uint8_t> line(bpl, 0);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = bgr.data() + size_t(y) * 3 * w;
        for (int plane = 0; plane < 3; ++plane) {
            for (size_t x = 0; x < w; ++x) line[x] = row[3 * x + 2 - plane];  // red, green, blue
            // Packing each plane line on its own keeps runs from crossing line ends.
            Pack(line.data(), bpl, out);
        }
        if (progress) *progress += mode;
    }
    return ImgWriteFile(path, out.data(), out.size()) ? ImgOk : ImgErrWrite;
}
