// Screen records drawn through the image library: the picture slot
// stretched into a rectangle, the palette entries the program asks for, and
// the black-and-white palette that leaves only white, grey and black with
// the background white, inverting a dark screen.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "mem_dc.h"
#include "orvimg.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Rgb = std::array<uint8_t, 3>;

// A run-length screen picture of w x h from a palette and one index a pixel.
Bytes Rle(int w, int h, const std::vector<Rgb>& palette, const std::vector<uint8_t>& index) {
    Bytes b = {'Z', 'Q', 'X', 'R', 'L', 'E', '0', '1', 0, uint8_t(w), 0, uint8_t(h)};
    for (char c : std::string("20260101120000")) b.push_back(uint8_t(c));
    b.push_back(0);
    b.push_back(uint8_t(palette.size()));
    for (const Rgb& c : palette) b.insert(b.end(), c.begin(), c.end());
    for (uint8_t i : index) b.insert(b.end(), {1, i});
    return b;
}

OrvColor Colour(const Rgb& c) { return OrvColor(c[2]) << 16 | OrvColor(c[1]) << 8 | c[0]; }

struct Screen {
    ScScreenRec rec{};
    explicit Screen(const Bytes& picture) {
        EXPECT_EQ(ImgZqRleToOv(picture.data(), int32_t(picture.size()), &rec.Img[0].Data, &rec.Aux1,
                               &rec.Img[0].Date),
                  1);
    }
    ~Screen() {
        GenElemsFree(&rec.Img[0].Data);
        GenElemsFree(&rec.Aux1);
    }
};

// Navy background (8 pixels), white text, a grey grid pixel, a yellow trace.
const std::vector<Rgb> kDark = {{0, 0, 128}, {255, 255, 255}, {128, 128, 128}, {255, 255, 0}};
const std::vector<uint8_t> kDarkPx = {0, 0, 0, 1, 0, 2, 0, 3, 0, 0, 3, 0};
// White background, black text, a mid grey and a light grey.
const std::vector<Rgb> kLight = {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}, {200, 200, 200}};

}  // namespace

TEST(OrvImgScreen, PictureIsStretchedIntoTheRectangleOnly) {
    Screen s(Rle(4, 3, kDark, kDarkPx));
    MemDc dc(10, 8, 0x123456);
    ASSERT_EQ(ImgOvToDC(&dc.dc, 1, 1, 8, 6, &s.rec, 0), 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 1 && x < 9 && y >= 1 && y < 7;
            const OrvColor want = inside ? Colour(kDark[kDarkPx[size_t((y - 1) / 2 * 4 + (x - 1) / 2)]]) : 0x123456;
            EXPECT_EQ(dc.At(x, y), want) << x << "," << y;
        }
    // Only slot 0 exists, and a record without a picture draws nothing.
    MemDc other(10, 8, 0x123456);
    EXPECT_EQ(ImgOvToDC(&other.dc, 0, 0, 10, 8, &s.rec, 1), 0);
    ScScreenRec empty{};
    EXPECT_EQ(ImgOvToDC(&other.dc, 0, 0, 10, 8, &empty, 0), 0);
    EXPECT_EQ(ImgOvToDC(&other.dc, 0, 0, 10, 8, nullptr, 0), 0);
    EXPECT_EQ(other.Colours(), std::vector<OrvColor>{0x123456});
}

TEST(OrvImgScreen, PaletteEntriesByPaletteAndPicture) {
    Screen s(Rle(4, 3, kDark, kDarkPx));
    ScScreenRec none{};
    struct Case {
        ScScreenRec* rec;
        int16_t pal, entry;
        int32_t want;
    } cases[] = {
        {&s.rec, 0, 0, int32_t(Colour(kDark[0]))},  // the most frequent colour
        {&s.rec, 0, 1, 0xFFFFFF},                   // white is brighter than yellow
        {&s.rec, 0, 5, 0xFFFFFF},
        {&s.rec, 0, 2, 0x808080},
        {&s.rec, 0, 3, -1},
        {&s.rec, 1, 0, 0xFFFFFF},
        {&s.rec, 1, 1, 0},
        {&s.rec, 1, 5, 0},
        {&none, 0, 0, 0xFFFFFF},
        {&none, 0, 1, 0},
        {nullptr, 0, 0, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        if (c.rec) c.rec->PalNr = c.pal;
        EXPECT_EQ(ImgGetPalette(c.rec, c.entry), c.want) << "palette " << c.pal << " entry " << c.entry;
    }
}

// Two pictures of one size in turn, the second written into the first's
// block: each palette answer is that of the picture now in the record.
TEST(OrvImgScreen, PaletteFollowsThePictureInTheRecord) {
    const std::vector<Rgb> pal = {{0, 0, 255}, {255, 255, 255}, {0, 0, 0}};
    const Bytes redFirst = Rle(2, 2, pal, {0, 0, 0, 1});
    const Bytes blackFirst = Rle(2, 2, pal, {2, 2, 2, 1});
    Screen a(redFirst), b(blackFirst);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ImgGetPalette(&a.rec, 0), int32_t(Colour(pal[0])));
        EXPECT_EQ(ImgGetPalette(&b.rec, 0), int32_t(Colour(pal[2])));
    }
    // The same block rewritten with the other picture.
    void* data = GenElemsLock(&a.rec.Img[0].Data);
    void* other = GenElemsLock(&b.rec.Img[0].Data);
    ASSERT_EQ(GenElemsSize(&a.rec.Img[0].Data), GenElemsSize(&b.rec.Img[0].Data));
    std::memcpy(data, other, size_t(GenElemsSize(&a.rec.Img[0].Data)));
    GenElemsUnlock(&b.rec.Img[0].Data);
    GenElemsUnlock(&a.rec.Img[0].Data);
    EXPECT_EQ(ImgGetPalette(&a.rec, 0), int32_t(Colour(pal[2])));
    EXPECT_EQ(ImgGetPalette(&a.rec, 1), int32_t(Colour(pal[1])));
}

TEST(OrvImgScreen, BlackAndWhiteLeavesWhiteGreyAndBlack) {
    struct Case {
        const char* name;
        std::vector<Rgb> palette;
        std::vector<OrvColor> want;  // by palette index
    } cases[] = {
        // Dark screen: inverted, the background white, bright lines black.
        {"dark", kDark, {0xFFFFFF, 0, 0x808080, 0}},
        {"light", kLight, {0xFFFFFF, 0, 0x808080, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(Rle(4, 3, c.palette, kDarkPx));
        s.rec.PalNr = 1;
        MemDc dc(4, 3, 0x123456);
        ASSERT_EQ(ImgOvToDC(&dc.dc, 0, 0, 4, 3, &s.rec, 0), 1);
        for (size_t i = 0; i < kDarkPx.size(); ++i)
            EXPECT_EQ(dc.px[i], c.want[kDarkPx[i]]) << "pixel " << i;
        for (OrvColor col : dc.Colours()) EXPECT_TRUE(col == 0 || col == 0x808080 || col == 0xFFFFFF) << col;
    }
}
