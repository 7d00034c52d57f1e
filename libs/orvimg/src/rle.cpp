// The instrument's run-length screen picture (layout in orvimg.h).
#include <cstring>
#include <vector>

#include "picture.h"

namespace {

// Eight bytes of mark, width and height, 14 date digits and the palette count; the palette follows
// directly.
constexpr int32_t kHeadLen = 28;

int Be16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

// Two-digit (or four-digit) decimal field; -1 when not all digits.
int Digits(const uint8_t* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        // The -1 lies outside the ranges ImgDaySerial accepts, so an unreadable date becomes 0 and
        // the picture is still converted.
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

int32_t Convert(const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette, double* date) {
    if (!bytes || length < kHeadLen || std::memcmp(bytes, "ZQXRLE01", 8) != 0) return 0;
    const int32_t width = Be16(bytes + 8), height = Be16(bytes + 10);
    if (width < 1 || height < 1 || width > IMG_MAX_SIDE || height > IMG_MAX_SIDE) return 0;
    const uint8_t* d = bytes + 12;
    const double when = ImgDaySerial(Digits(d, 4), Digits(d + 4, 2), Digits(d + 6, 2), Digits(d + 8, 2),
                                     Digits(d + 10, 2), Digits(d + 12, 2));
    const int32_t entries = Be16(bytes + 26);
    // Run bytes can address no more than 256 entries. The length test must precede the palette
    // loop, which reads without checks.
    if (entries < 1 || entries > 256 || length < kHeadLen + 3 * entries) return 0;
    std::vector<uint32_t> colours(static_cast<size_t>(entries));
    for (int32_t i = 0; i < entries; ++i) {
        const uint8_t* c = bytes + kHeadLen + 3 * i;
        colours[size_t(i)] = (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2];
    }
    const int32_t runsAt = kHeadLen + 3 * entries;
    if ((length - runsAt) % 2 != 0) return 0;
    // The runs must cover the picture exactly before anything is allocated.
    const int64_t total = int64_t(width) * height;
    int64_t covered = 0;
    // Each pair is a run length and a palette index. For a 4 x 2 picture with two colours, runs
    // start at 34, and the pairs 5,0 and 3,1 cover its 8 pixels exactly; the first run continues
    // into the second row.
    for (int32_t at = runsAt; at < length; at += 2) {
        if (bytes[at] == 0 || bytes[at + 1] >= entries) return 0;
        covered += bytes[at];
        if (covered > total) return 0;
    }
    if (covered != total) return 0;
    uint32_t* px = ImgPictureAlloc(picture, width, height);
    if (!px) return 0;
    int64_t k = 0;
    // Needs no bounds checks, since the pass above proved the lengths and indexes. Pixels get a
    // full alpha byte, while the stored palette entries have 0 there.
    for (int32_t at = runsAt; at < length; at += 2) {
        const uint32_t colour = 0xFF000000u | colours[bytes[at + 1]];
        for (int n = 0; n < bytes[at]; ++n) px[k++] = colour;
    }
    // Unlocked before the palette is stored, because a failure there makes ImgRunConversion free
    // the picture.
    GenElemsUnlock(picture);
    if (!ImgPaletteStore(palette, colours)) return 0;
    // The date may be a field of a packed record: stored bytewise.
    if (date) std::memcpy(date, &when, sizeof when);
    return 1;
}

}  // namespace

int32_t ImgZqRleToOv(const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette, double* date) {
    return ImgRunConversion(Convert, bytes, length, picture, palette, date);
}
