// The image library's two conversions: a small picture written as PNG and
// in the instrument's run-length form lands as the same pixels, palette and
// date; broken input of either form converts to nothing and leaves no block.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "orvimg.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 4 x 3 pixels of a three-colour palette.
const uint8_t kIndexes[12] = {0, 0, 1, 2, 2, 2, 2, 1, 1, 0, 0, 0};
// Red, green, blue in each entry, the order that both the run-length palette and
// PNG_FORMAT_RGB_COLORMAP take.
const uint8_t kColours[3][3] = {{0, 0, 128}, {255, 255, 0}, {192, 192, 192}};

// Builds 47 bytes: magic at 0, width at 8 and height at 10 with the high byte first, 14 date
// digits at 12, the palette count at 26, nine palette bytes at 28 and the runs as count and index
// pairs from 37. The broken cases further down change bytes by these offsets, so both must move
// together.
Bytes Rle() {
    Bytes b = {'Z', 'Q', 'X', 'R', 'L', 'E', '0', '1', 0, 4, 0, 3};
    for (char c : std::string("20260307143005")) b.push_back(uint8_t(c));
    b.push_back(0);
    b.push_back(3);
    for (const auto& c : kColours) b.insert(b.end(), c, c + 3);
    // Runs: 2 x 0, 1 x 1, 4 x 2 (across the row end), 2 x 1, 3 x 0.
    b.insert(b.end(), {2, 0, 1, 1, 4, 2, 2, 1, 3, 0});
    return b;
}

Bytes Png() {
    png_image image;
    // libpng's simplified interface expects a zeroed structure with only the version and the
    // picture's own fields set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 4;
    image.height = 3;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 3;
    png_alloc_size_t size = 0;
    // With a null buffer the call only reports the size needed; the second call writes the file
    // and sets size to the bytes used.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, kIndexes, 0, kColours));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, kIndexes, 0, kColours));
    out.resize(size);
    return out;
}

// Owns both blocks and frees them when it goes out of scope, so it is passed by reference and must
// not be copied. The date starts at -1 to show whether a converter wrote it.
struct Converted {
    int32_t result = 0;
    GenElems picture = 0, palette = 0;
    double date = -1;
    std::vector<uint32_t> pixels;
    ImgPictureHdr hdr{};
    ~Converted() {
        if (picture) GenElemsFree(&picture);
        if (palette) GenElemsFree(&palette);
    }
};

void Convert(bool png, const Bytes& b, Converted& c) {
    c.result = png ? ImgPngToOv(b.data(), int32_t(b.size()), &c.picture, &c.palette, &c.date)
                   : ImgZqRleToOv(b.data(), int32_t(b.size()), &c.picture, &c.palette, &c.date);
    // After a failed conversion the header and pixels keep their empty defaults.
    if (c.result <= 0 || !c.picture) return;
    auto* p = static_cast<const uint8_t*>(GenElemsLock(&c.picture));
    std::memcpy(&c.hdr, p, sizeof c.hdr);
    c.pixels.resize(size_t(c.hdr.Width) * size_t(c.hdr.Height));
    // The pixels follow the header directly, four bytes each, and are copied out while the block
    // is still locked.
    std::memcpy(c.pixels.data(), p + sizeof c.hdr, c.pixels.size() * 4);
    GenElemsUnlock(&c.picture);
}

}  // namespace

TEST(OrvImg, BothFormsGiveTheSamePixels) {
    Converted rle, png;
    Convert(false, Rle(), rle);
    Convert(true, Png(), png);
    ASSERT_EQ(rle.result, 1);
    ASSERT_EQ(png.result, 1);
    EXPECT_EQ(rle.hdr.Width, 4);
    EXPECT_EQ(rle.hdr.Height, 3);
    ASSERT_EQ(rle.pixels.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        const auto& c = kColours[kIndexes[i]];
        // Pixels are opaque alpha, then red, green and blue from the high byte down: {255, 255, 0}
        // becomes 0xFFFFFF00.
        EXPECT_EQ(rle.pixels[i], 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]) << i;
    }
    EXPECT_EQ(png.pixels, rle.pixels);
    // Palette block: count, then the colours.
    EXPECT_EQ(GenElemsLongGet(&rle.palette, 0), 3);
    // Element 0 is the count, so element 2 is the second colour, here without alpha.
    EXPECT_EQ(GenElemsLongGet(&rle.palette, 2), 0xFFFF00);
    EXPECT_EQ(GenElemsLongGet(&png.palette, 0), 3);
    // 2026-03-07 14:30:05 as a day serial; the PNG carries no time.
    EXPECT_NEAR(rle.date, 46088.0 + (14 * 3600 + 30 * 60 + 5) / 86400.0, 1e-9);
    EXPECT_EQ(png.date, 0);
}

TEST(OrvImg, BrokenRunLengthPicturesConvertToNothing) {
    // The last run's count is at 45: 2 instead of 3 makes 11 pixels and 4 makes 13, where 12 are
    // needed. With 0x20 at 8 the width becomes 0x2004, or 8196.
    struct Case {
        const char* what;
        size_t at;       // byte changed (or the cut when value < 0); runs start at 37
        int value;
    } cases[] = {
        {"magic", 7, '2'},
        {"zero width", 9, 0},
        {"width beyond 4096", 8, 0x20},
        {"no palette", 27, 0},
        {"index outside the palette", 38, 3},
        {"zero run", 37, 0},
        {"runs one pixel short", 45, 2},
        {"runs one pixel over", 45, 4},
        {"odd run bytes", 46, -1},
        {"cut palette", 30, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = Rle();
        if (c.value < 0)
            b.resize(c.at);
        else
            b[c.at] = uint8_t(c.value);
        Converted out;
        ASSERT_EQ(GenElemsAlloc(&out.picture, 64, 1, 0), 0);  // an old block is not left behind
        // A failed conversion clears both handles but leaves the date as it was.
        out.date = 5;
        Convert(false, b, out);
        EXPECT_EQ(out.result, 0);
        EXPECT_EQ(out.picture, 0);
        EXPECT_EQ(out.palette, 0);
        EXPECT_EQ(out.date, 5);
    }
}

TEST(OrvImg, BrokenPngConvertsToNothing) {
    const Bytes good = Png();
    // The header chunk's checksum begins at 29 and the next chunk's length at 33, where 0x7F as
    // the high byte announces about 2 GB. Cutting 20 bytes removes the 12-byte end chunk and the
    // last 8 bytes before it. A value of -2 flips the byte, so it is sure to differ.
    struct Case {
        const char* what;
        size_t at;
        int value;
    } cases[] = {
        {"signature", 1, 'Q'},
        {"header checksum", 29, -2},
        {"cut in the data", good.size() - 20, -1},
        {"chunk longer than the file", 33, 0x7F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good;
        if (c.value == -1)
            b.resize(c.at);
        else if (c.value == -2)
            b[c.at] ^= 0xFF;
        else
            b[c.at] = uint8_t(c.value);
        Converted out;
        Convert(true, b, out);
        EXPECT_EQ(out.result, 0);
        EXPECT_EQ(out.picture, 0);
        EXPECT_EQ(out.palette, 0);
    }
    Converted none;
    EXPECT_EQ(ImgPngToOv(nullptr, 0, &none.picture, &none.palette, &none.date), 0);
    EXPECT_EQ(ImgZqRleToOv(good.data(), int32_t(good.size()), nullptr, &none.palette, &none.date), 0);
}
