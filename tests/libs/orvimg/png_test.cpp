// PNG files drawn onto a context (opaque, and with alpha blended onto what
// the context holds) and written from one, read back through libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "mem_dc.h"
#include "orvimg.h"
#include "picfile.h"

namespace {

// A PNG written by libpng from RGBA (alpha) or RGB pixels.
Bytes LibPng(int w, int h, bool alpha, const Bytes& pixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports in size how much memory is needed. The second call
    // fills the buffer and sets size to the bytes really written, to which out is then cut.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

}  // namespace

TEST(OrvImgPng, OpaqueAndAlphaPicturesOntoTheContext) {
    const std::string rgb = PicWrite("rgb.png", LibPng(2, 1, false, {10, 20, 30, 200, 150, 100}));
    MemDc a(3, 2, 0x123456);
    ASSERT_EQ(ImgPngToDc(rgb.c_str(), &a.dc), ImgOk);
    // A colour holds red in its low byte, so 10, 20, 30 in the file becomes 0x1E140A.
    EXPECT_EQ(a.At(0, 0), 0x1E140Au);
    EXPECT_EQ(a.At(1, 0), 0x6496C8u);
    EXPECT_EQ(a.At(2, 0), 0x123456u);  // outside the picture
    EXPECT_EQ(a.At(0, 1), 0x123456u);

    // Transparent, half and opaque pixels over a white context.
    const std::string rgba =
        PicWrite("rgba.png", LibPng(3, 1, true, {255, 0, 0, 0, 0, 0, 255, 128, 0, 255, 0, 255}));
    MemDc b(3, 1, 0xFFFFFF);
    ASSERT_EQ(ImgPngToDc(rgba.c_str(), &b.dc), ImgOk);
    EXPECT_EQ(b.At(0, 0), 0xFFFFFFu);
    // Red and green are 255 * (255 - 128) / 255 = 127 = 0x7F, while blue stays at 255.
    EXPECT_EQ(b.At(1, 0), 0xFF7F7Fu);  // blue at half over white
    EXPECT_EQ(b.At(2, 0), 0x00FF00u);

    // The eight signature bytes are right and only what follows is broken, so a signature check
    // alone would not refuse this file.
    const std::string junk = PicWrite("junk.png", Bytes{137, 80, 78, 71, 13, 10, 26, 10, 1, 2, 3});
    EXPECT_EQ(ImgPngToDc(junk.c_str(), &a.dc), ImgErrFormat);
    EXPECT_EQ(ImgPngToDc((PicTempDir() + "none.png").c_str(), &a.dc), ImgErrOpen);
}

TEST(OrvImgPng, WrittenPictureReadsBackWithHeightBeforeWidth) {
    MemDc dc(3, 2);
    // Each pixel gets its own colour, from 0x010203 up to 0x060C12, so swapped channels, rows or
    // columns show up in the comparison.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) dc.Set(x, y, OrvColor(0x010203 * (x + 3 * y + 1)));
    const std::string path = PicTempDir() + "out.png";
    // The sides differ on purpose: with a square picture, swapped arguments would go unnoticed.
    ASSERT_EQ(ImgDcToPng(path.c_str(), &dc.dc, 2, 3), ImgOk);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_RGB;
    // Two rows of three pixels at 3 bytes each. The row stride of 0 passed below packs the rows
    // without gaps, so pixel i starts at 3 * i.
    Bytes px(18);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr));
    for (int i = 0; i < 6; ++i) {
        const OrvColor c = dc.px[size_t(i)];
        EXPECT_EQ(px[3 * i], uint8_t(c));
        EXPECT_EQ(px[3 * i + 1], uint8_t(c >> 8));
        EXPECT_EQ(px[3 * i + 2], uint8_t(c >> 16));
    }
    EXPECT_EQ(ImgDcToPng((PicTempDir() + "no/such/folder.png").c_str(), &dc.dc, 2, 3), ImgErrWrite);
    EXPECT_EQ(ImgDcToPng(path.c_str(), &dc.dc, 5000, 3), ImgErrArgument);
}
