// PNG files onto drawing contexts and back, through libpng.
#include <png.h>

#include <cstring>
#include <vector>

#include "dcbits.h"
#include "fileio.h"
#include "orvimg.h"

int16_t ImgPngToDc(const char* path, OrvDc* dc) {
    if (!path || !dc || !dc->StretchBits) return ImgErrArgument;
    std::vector<uint8_t> file;
    if (!ImgReadFile(path, file)) return ImgErrOpen;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return ImgErrFormat;
    const int32_t w = int32_t(image.width), h = int32_t(image.height);
    // From here on, each early return has to free the image that libpng opened.
    if (w < 1 || h < 1 || w > IMG_MAX_SIDE || h > IMG_MAX_SIDE) {
        png_image_free(&image);
        return ImgErrSize;
    }
    // Must be read before format is overwritten with the wanted output layout.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> bgra(size_t(w) * size_t(h) * 4);
    const int ok = png_image_finish_read(&image, nullptr, bgra.data(), 0, nullptr);
    png_image_free(&image);
    if (!ok) return ImgErrFormat;
    // Blended onto the context only where the picture is not opaque.
    std::vector<uint8_t> under;
    // under stays empty for a picture without alpha. That works because libpng then fills the
    // alpha byte with 255, and the loop below reads under only for other values.
    if (alpha && !ImgDcRead(dc, w, h, under)) return ImgErrArgument;
    std::vector<uint8_t> bgr(size_t(w) * size_t(h) * 3);
    // Colours are weighted by alpha, and the 127 rounds to the nearest value: 200 over 100 at
    // alpha 128 gives (25600 + 12700 + 127) / 255 = 150.
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
        const uint8_t* p = &bgra[4 * i];
        const unsigned a = p[3];
        for (int c = 0; c < 3; ++c)
            bgr[3 * i + c] = a == 255 ? p[c] : uint8_t((p[c] * a + under[3 * i + c] * (255 - a) + 127) / 255);
    }
    ImgDcWriteRows(dc, bgr.data(), w, h, 0, h);
    return ImgOk;
}

// Height comes before width here, the reverse of ImgDcToPcx.
int16_t ImgDcToPng(const char* path, OrvDc* dc, int16_t height, int16_t width) {
    if (!path) return ImgErrArgument;
    std::vector<uint8_t> bgr;
    if (!ImgDcRead(dc, width, height, bgr)) return ImgErrArgument;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_BGR;
    png_alloc_size_t size = 0;
    // The first pass only measures the encoded size, the second writes into a buffer of that size.
    // The second pass also sets size to the bytes it wrote, which is why size and not out.size()
    // goes to the file.
    if (!png_image_write_get_memory_size(image, size, 0, bgr.data(), 0, nullptr)) return ImgErrMemory;
    std::vector<uint8_t> out(size);
    const int ok = png_image_write_to_memory(&image, out.data(), &size, 0, bgr.data(), 0, nullptr);
    png_image_free(&image);
    // A failed encoding is reported as ImgErrMemory, whatever its cause; ImgErrWrite is kept for
    // the file itself.
    if (!ok) return ImgErrMemory;
    return ImgWriteFile(path, out.data(), size) ? ImgOk : ImgErrWrite;
}
