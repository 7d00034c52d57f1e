// PNG screen pictures: pixels through libpng, the palette and the time stamp
// from the picture's own chunks.
#include <png.h>

#include <cstring>
#include <vector>

#include "picture.h"

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "BGRA bytes read as 0xAARRGGBB");

const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Walks the chunks for PLTE and tIME; false when a chunk runs past the end.
bool ReadChunks(const uint8_t* bytes, int32_t length, std::vector<uint32_t>& colours, double& when) {
    int64_t at = 8;
    while (at + 12 <= length) {
        const uint32_t len = Be32(bytes + at);
        if (int64_t(len) > length - at - 12) return false;
        const uint8_t* type = bytes + at + 4;
        const uint8_t* data = bytes + at + 8;
        if (std::memcmp(type, "PLTE", 4) == 0 && len % 3 == 0 && len <= 768) {
            colours.clear();
            for (uint32_t i = 0; i < len; i += 3)
                colours.push_back((uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2]);
        } else if (std::memcmp(type, "tIME", 4) == 0 && len == 7) {
            when = ImgDaySerial((data[0] << 8) | data[1], data[2], data[3], data[4], data[5], data[6]);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return true;
        }
        at += 12 + int64_t(len);
    }
    return true;
}

int32_t Convert(const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette, double* date) {
    if (!bytes || length < 8 || std::memcmp(bytes, kSignature, 8) != 0) return 0;
    std::vector<uint32_t> colours;
    double when = 0;
    if (!ReadChunks(bytes, length, colours, when)) return 0;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size_t(length))) return 0;
    if (image.width < 1 || image.height < 1 || image.width > IMG_MAX_SIDE || image.height > IMG_MAX_SIDE) {
        png_image_free(&image);
        return 0;
    }
    // In memory B, G, R, A: a 32-bit 0xAARRGGBB value on this little-endian host.
    image.format = PNG_FORMAT_BGRA;
    uint32_t* px = ImgPictureAlloc(picture, int32_t(image.width), int32_t(image.height));
    if (!px) {
        png_image_free(&image);
        return 0;
    }
    const int ok = png_image_finish_read(&image, nullptr, px, 0, nullptr);
    GenElemsUnlock(picture);
    png_image_free(&image);
    if (!ok) return 0;
    if (!colours.empty()) {
        if (!ImgPaletteStore(palette, colours)) return 0;
    } else if (*palette) {
        GenElemsFree(palette);
    }
    // The date may be a field of a packed record: stored bytewise.
    if (date) std::memcpy(date, &when, sizeof when);
    return 1;
}

}  // namespace

int32_t ImgPngToOv(const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette, double* date) {
    return ImgRunConversion(Convert, bytes, length, picture, palette, date);
}
