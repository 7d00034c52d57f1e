// PCX files read into the library's memory and drawn from there, for every
// kind it reads, the broken files it refuses, and the 24-bit files it
// writes, compared byte for byte with what the format prescribes.
#include <gtest/gtest.h>

#include "mem_dc.h"
#include "orvimg.h"
#include "picfile.h"

namespace {

Bytes With(Bytes header, const Bytes& data) {
    header.insert(header.end(), data.begin(), data.end());
    return header;
}

// The 256-colour palette block: entries given, the rest black.
Bytes Palette256(std::initializer_list<std::pair<int, OrvColor>> entries) {
    Bytes b(769, 0);
    b[0] = 12;
    for (const auto& [i, c] : entries) {
        b[1 + 3 * i] = uint8_t(c);
        b[2 + 3 * i] = uint8_t(c >> 8);
        b[3 + 3 * i] = uint8_t(c >> 16);
    }
    return b;
}

Bytes Header16(int bits, int planes, int w, int h, int bpl) {
    Bytes b = PcxHeader(bits, planes, w, h, bpl);
    // Header palette entries 1, 2, 3, 5 and 6 (red, green, blue bytes).
    const uint8_t e[][4] = {{1, 10, 20, 30}, {2, 40, 50, 60}, {3, 70, 80, 90}, {5, 1, 2, 3}, {6, 4, 5, 6}};
    for (const auto& x : e)
        for (int k = 0; k < 3; ++k) b[16 + 3 * x[0] + k] = x[1 + k];
    return b;
}

OrvColor Rgb(int r, int g, int b) { return OrvColor(b) << 16 | OrvColor(g) << 8 | OrvColor(r); }

}  // namespace

TEST(OrvImgPcx, EveryKindIsReadAndDrawn) {
    Bytes pal8 = With(PcxHeader(8, 1, 2, 1, 2), {0x01, 0xC1, 0xC5});  // 0xC5 as a literal takes a run of one
    Bytes pal = Palette256({{1, Rgb(1, 2, 3)}, {0xC5, Rgb(9, 8, 7)}});
    pal8.insert(pal8.end(), pal.begin(), pal.end());
    struct Case {
        const char* name;
        Bytes file;
        int w, h;
        std::vector<OrvColor> want;
    } cases[] = {
        // Three planes a row; the run of row 1 goes on from green into blue.
        {"24 bit", With(PcxHeader(8, 3, 2, 2, 2), {0xC2, 10, 0xC2, 20, 0xC2, 30, 0xC2, 40, 0xC3, 50, 60}), 2, 2,
         {Rgb(10, 20, 30), Rgb(10, 20, 30), Rgb(40, 50, 50), Rgb(40, 50, 60)}},
        {"8 bit palette", pal8, 2, 1, {Rgb(1, 2, 3), Rgb(9, 8, 7)}},
        {"4 bit", With(Header16(4, 1, 3, 1, 2), {0x12, 0x30}), 3, 1, {Rgb(10, 20, 30), Rgb(40, 50, 60), Rgb(70, 80, 90)}},
        // Four planes of one bit: pixel 0 is 1 + 4, pixel 1 is 2 + 4.
        {"16 colours", With(Header16(1, 4, 2, 1, 2), {0x80, 0, 0x40, 0, 0xC1, 0xC0, 0, 0, 0}), 2, 1,
         {Rgb(1, 2, 3), Rgb(4, 5, 6)}},
        {"1 bit", With(PcxHeader(1, 1, 4, 1, 2), {0xA0, 0}), 4, 1, {0xFFFFFF, 0, 0xFFFFFF, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PicWrite("kind.pcx", c.file);
        int16_t w = 0, h = 0;
        ASSERT_EQ(ImgPcxToMem(path.c_str(), &w, &h), ImgOk);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        MemDc dc(c.w, c.h, 0x123456);
        int32_t progress = 5;
        EXPECT_EQ(ImgMemToDc(&dc.dc, 1, &progress), ImgOk);
        EXPECT_EQ(dc.px, c.want);
        EXPECT_EQ(progress, 5 + c.h);
        // The picture was drawn once; the memory is free again.
        EXPECT_EQ(ImgMemToDc(&dc.dc, 1, &progress), ImgErrArgument);
    }
}

TEST(OrvImgPcx, BrokenFilesAreRefusedAndLeaveNothingToDraw) {
    const Bytes good = With(PcxHeader(8, 3, 2, 1, 2), {0xC6, 7});
    Bytes noMarker = With(PcxHeader(8, 1, 2, 1, 2), {0xC2, 1});
    noMarker.resize(noMarker.size() + 769, 0);
    struct Case {
        const char* name;
        Bytes file;
        int16_t result;
    } cases[] = {
        {"data ends early", With(PcxHeader(8, 3, 2, 1, 2), {0xC5, 7}), ImgErrFormat},
        {"run past the picture", With(PcxHeader(8, 3, 2, 1, 2), {0xC7, 7}), ImgErrFormat},
        {"run count without its byte", With(PcxHeader(8, 3, 2, 1, 2), {0xC5, 7, 0xC1}), ImgErrFormat},
        {"palette marker missing", noMarker, ImgErrFormat},
        {"palette missing", With(PcxHeader(8, 1, 2, 1, 2), {0xC2, 1}), ImgErrFormat},
        {"too wide", With(PcxHeader(8, 3, 4097, 1, 4098), {0xC2, 1}), ImgErrSize},
        {"not a pcx", Bytes(200, 0x42), ImgErrFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ok = PicWrite("good.pcx", good);
        int16_t w = 0, h = 0;
        ASSERT_EQ(ImgPcxToMem(ok.c_str(), &w, &h), ImgOk);
        const std::string path = PicWrite("broken.pcx", c.file);
        w = h = -1;
        EXPECT_EQ(ImgPcxToMem(path.c_str(), &w, &h), c.result);
        EXPECT_EQ(w, -1);
        MemDc dc(2, 1, 0x123456);
        EXPECT_EQ(ImgMemToDc(&dc.dc, 1, nullptr), ImgErrArgument);
        EXPECT_EQ(dc.Colours(), std::vector<OrvColor>{0x123456});
    }
    int16_t w, h;
    EXPECT_EQ(ImgPcxToMem((PicTempDir() + "none.pcx").c_str(), &w, &h), ImgErrOpen);
}

TEST(OrvImgPcx, WrittenAs24BitsInThreePlanes) {
    MemDc dc(3, 2);
    // Row 0: red 200 (a literal above 0xBF needs a run of one), then two
    // pixels of one colour; row 1 all black.
    dc.Set(0, 0, Rgb(200, 1, 2));
    dc.Set(1, 0, Rgb(5, 5, 5));
    dc.Set(2, 0, Rgb(5, 5, 5));
    for (int x = 0; x < 3; ++x) dc.Set(x, 1, 0);
    const std::string path = PicTempDir() + "out.pcx";
    int32_t progress = 0;
    ASSERT_EQ(ImgDcToPcx(path.c_str(), &dc.dc, 3, 2, 2, &progress), ImgOk);
    EXPECT_EQ(progress, 4);
    const Bytes b = PicRead(path);
    ASSERT_GE(b.size(), 128u);
    Bytes header(b.begin(), b.begin() + 128);
    EXPECT_EQ(header[0], 10);
    EXPECT_EQ(header[1], 5);
    EXPECT_EQ(header[2], 1);
    EXPECT_EQ(header[3], 8);
    EXPECT_EQ(header[8] | header[9] << 8, 2);    // x max
    EXPECT_EQ(header[10] | header[11] << 8, 1);  // y max
    EXPECT_EQ(header[65], 3);
    EXPECT_EQ(header[66] | header[67] << 8, 4);  // even line length
    const Bytes data(b.begin() + 128, b.end());
    const Bytes want = {0xC1, 200, 0xC2, 5, 0,    // red plane of row 0
                        1, 0xC2, 5, 0,            // green
                        2, 0xC2, 5, 0,            // blue
                        0xC4, 0, 0xC4, 0, 0xC4, 0};
    EXPECT_EQ(data, want);
    EXPECT_EQ(ImgDcToPcx((PicTempDir() + "no/such/folder.pcx").c_str(), &dc.dc, 3, 2, 1, nullptr), ImgErrWrite);
    EXPECT_EQ(ImgDcToPcx(path.c_str(), &dc.dc, 0, 2, 1, nullptr), ImgErrArgument);
}
