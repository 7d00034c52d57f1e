// Kind and size of picture files from their headers: every kind read, the
// sizes refused above the limit, and files that stop before their data.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "orvimg.h"
#include "picfile.h"

namespace {

// A BMP of w x h at bits per pixel with an info header of hdr bytes (12 the
// core header); cut bytes fewer than its rows need.
Bytes Bmp(int32_t w, int32_t h, int bits, uint32_t hdr = 40, size_t cut = 0, uint32_t compression = 0) {
    const uint32_t palette = bits <= 8 ? (1u << bits) * (hdr == 12 ? 3 : 4) : 0;
    const uint32_t off = 14 + hdr + palette;
    const uint32_t stride = (uint32_t(std::abs(w)) * uint32_t(bits) + 31) / 32 * 4;
    Bytes b = {'B', 'M'};
    Le32(b, off + stride * uint32_t(std::abs(h)));
    Le32(b, 0);
    Le32(b, off);
    Le32(b, hdr);
    if (hdr == 12) {
        Le16(b, uint32_t(w));
        Le16(b, uint32_t(h));
        Le16(b, 1);
        Le16(b, uint32_t(bits));
    } else {
        Le32(b, uint32_t(w));
        Le32(b, uint32_t(h));
        Le16(b, 1);
        Le16(b, uint32_t(bits));
        Le32(b, compression);
        b.resize(14 + hdr, 0);
    }
    b.resize(off + stride * uint32_t(std::abs(h)) - cut, 0x55);
    return b;
}

// A placeable metafile whose header announces extra words more than it holds.
Bytes Placeable(int16_t right, int16_t bottom, uint16_t inch, uint32_t extra = 0) {
    Bytes b;
    Le32(b, 0x9AC6CDD7u);
    Le16(b, 0);
    Le16(b, 0);
    Le16(b, 0);
    Le16(b, uint16_t(right));
    Le16(b, uint16_t(bottom));
    Le16(b, inch);
    Le32(b, 0);
    Le16(b, 0);  // the checksum is not checked by the reader
    const Bytes h = WmfHeader(9 + 3 + extra);
    b.insert(b.end(), h.begin(), h.end());
    Le32(b, 3);  // the end record
    Le16(b, 0);
    return b;
}

// A plain metafile: header, SETWINDOWEXT (height, width) when given, end.
Bytes Plain(bool ext, int16_t width = 0, int16_t height = 0) {
    Bytes body;
    if (ext) {
        Le32(body, 5);
        Le16(body, 0x020C);
        Le16(body, uint16_t(height));
        Le16(body, uint16_t(width));
    }
    Le32(body, 3);
    Le16(body, 0);
    Bytes b = WmfHeader(uint32_t(9 + body.size() / 2));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

}  // namespace

TEST(OrvImgFileInfo, KindAndSizeOfEachFormat) {
    Bytes pcx24 = PcxHeader(8, 3, 320, 240, 320);
    pcx24.push_back(0);
    Bytes pcxNarrowLine = PcxHeader(8, 1, 320, 240, 319);
    pcxNarrowLine.push_back(0);
    Bytes pcx2bit = PcxHeader(2, 1, 8, 8, 2);
    pcx2bit.push_back(0);
    Bytes pcxBig = PcxHeader(8, 3, 5000, 10, 5000);
    pcxBig.push_back(0);
    const Bytes png = PngHeader(320, 240, 8, 6);

    struct Case {
        const char* name;
        Bytes file;
        int16_t result;
        int32_t kind = 0, w = 0, h = 0;
    } cases[] = {
        {"bmp 24", Bmp(3, 2, 24), ImgOk, ImgKindBmp, 3, 2},
        {"bmp top-down", Bmp(3, -2, 24), ImgOk, ImgKindBmp, 3, 2},
        {"bmp 8 core", Bmp(5, 4, 8, 12), ImgOk, ImgKindBmp, 5, 4},
        {"bmp 1 v5", Bmp(9, 1, 1, 124), ImgOk, ImgKindBmp, 9, 1},
        {"bmp cut", Bmp(3, 2, 24, 40, 1), ImgErrFormat},
        {"bmp too wide", Bmp(5000, 1, 24), ImgErrSize},
        {"bmp 7 bits", Bmp(3, 2, 7), ImgErrFormat},
        {"bmp rle at 24 bits", Bmp(3, 2, 24, 40, 0, 1), ImgErrFormat},
        {"png", png, ImgOk, ImgKindPng, 320, 240},
        {"png bad crc", PngHeader(320, 240, 8, 6, false), ImgErrFormat},
        {"png rgb 4 bits", PngHeader(4, 4, 4, 2), ImgErrFormat},
        {"png too high", PngHeader(10, 4097, 8, 2), ImgErrSize},
        {"png zero", PngHeader(0, 10, 8, 2), ImgErrSize},
        {"pcx 24", pcx24, ImgOk, ImgKindPcx, 320, 240},
        {"pcx short line", pcxNarrowLine, ImgErrFormat},
        {"pcx 2 bits", pcx2bit, ImgErrFormat},
        {"pcx too wide", pcxBig, ImgErrSize},
        {"pcx header only", PcxHeader(8, 3, 4, 4, 4), ImgErrFormat},
        {"wmf placeable", Placeable(200, 100, 96), ImgOk, ImgKindWmf, 200, 100},
        // The bounding box in its own units per inch, as pixels at 96.
        {"wmf twips", Placeable(2880, 1440, 1440), ImgOk, ImgKindWmf, 192, 96},
        {"wmf cut", Placeable(200, 100, 96, 1), ImgErrFormat},
        {"wmf plain", Plain(true, 80, 50), ImgOk, ImgKindWmf, 80, 50},
        {"wmf plain no extent", Plain(false), ImgErrFormat},
        {"wmf plain too wide", Plain(true, 30000, 50), ImgErrSize},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, ImgErrFormat},
        {"empty", Bytes{}, ImgErrFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PicWrite("info", c.file);
        ImgFileInfoRec info{-7, -7, -7};
        EXPECT_EQ(ImgGetFileInfo(path.c_str(), &info), c.result);
        if (c.result != ImgOk) continue;
        EXPECT_EQ(info.Kind, c.kind);
        EXPECT_EQ(info.Width, c.w);
        EXPECT_EQ(info.Height, c.h);
    }
    ImgFileInfoRec info{};
    EXPECT_EQ(ImgGetFileInfo((PicTempDir() + "missing.png").c_str(), &info), ImgErrOpen);
    EXPECT_EQ(ImgGetFileInfo(nullptr, &info), ImgErrArgument);
    // Only regular files are read, and never waited for: a named pipe that
    // nobody writes to, a folder, a device, a file above the size limit
    // (sparse, so nothing is written).
    const std::string pipe = PicTempDir() + "pipe.png";
    ::unlink(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string big = PicWrite("big.png", PngHeader(320, 240, 8, 6));
    ASSERT_EQ(::truncate(big.c_str(), off_t(161) << 20), 0);
    for (const std::string& path : {pipe, PicTempDir(), std::string("/dev/zero"), big})
        EXPECT_EQ(ImgGetFileInfo(path.c_str(), &info), ImgErrOpen) << path;
    ::unlink(pipe.c_str());
    ::unlink(big.c_str());
}
