// One cell of a constellation diagram: set units land at their pixels with
// data y upwards, cells take only their own units, and nothing is painted
// outside the cell's pixel rectangle whatever the scale.
#include <gtest/gtest.h>

#include <vector>

#include "orvimg.h"

namespace {

constexpr OrvColor kUntouched = 0x123456, kBack = 0xA00000, kFore = 0x80FFFF;

// A surface that only knows FillRect, the one call a cell needs; any other
// call would crash the test.
struct PixelDc {
    OrvDc dc{};
    int width, height;
    std::vector<OrvColor> px;
    PixelDc(int w, int h) : width(w), height(h), px(size_t(w) * h, kUntouched) {
        dc.user = this;
        dc.FillRect = [](OrvDc* d, const OrvDcRect* r, OrvColor c) {
            auto* self = static_cast<PixelDc*>(d->user);
            for (int y = r->top; y < r->bottom; ++y)
                for (int x = r->left; x < r->right; ++x)
                    if (x >= 0 && y >= 0 && x < self->width && y < self->height) self->px[size_t(y) * self->width + x] = c;
        };
    }
    OrvColor At(int x, int y) const { return px[size_t(y) * width + x]; }
};

// The 8192-byte block in the library's layout, written bit by bit here.
struct Block {
    GenElems h = 0;
    explicit Block(int32_t bytes = 8192) {
        EXPECT_EQ(GenElemsAlloc(&h, bytes, 1, 0), 0);
        std::vector<uint8_t> zero(size_t(bytes), 0);
        GenVbStrToGlobal(h, 0, zero.data(), bytes);
    }
    ~Block() { GenElemsFree(&h); }
    void Set(int x, int y) {
        auto* p = static_cast<uint8_t*>(GenElemsLock(&h));
        p[y * 32 + x / 8] |= uint8_t(1u << (x % 8));
        GenElemsUnlock(&h);
    }
    void Fill() {
        std::vector<uint8_t> ones(8192, 0xFF);
        GenVbStrToGlobal(h, 0, ones.data(), 8192);
    }
};

int32_t Draw(const Block& b, PixelDc& dc, int w, int h, int x0, int y0, int pw, int ph, int left, int top) {
    return ImgConstellationDivToDC(b.h, &dc.dc, w, h, 256, 256, x0, y0, pw, ph, left, top, kBack, kFore);
}

}  // namespace

TEST(OrvImgConstellation, UnitsLandAtTheirPixelsWithDataYUpwards) {
    Block b;
    b.Set(0, 0);      // bottom left of the square
    b.Set(255, 255);  // top right
    b.Set(130, 7);
    PixelDc dc(280, 280);
    ASSERT_EQ(Draw(b, dc, 256, 256, 0, 0, 256, 256, 10, 20), 1);
    EXPECT_EQ(dc.At(10, 20 + 255), kFore);
    EXPECT_EQ(dc.At(10 + 255, 20), kFore);
    EXPECT_EQ(dc.At(10 + 130, 20 + 255 - 7), kFore);
    int fore = 0, back = 0;
    for (OrvColor c : dc.px) fore += c == kFore, back += c == kBack;
    EXPECT_EQ(fore, 3);
    EXPECT_EQ(back, 256 * 256 - 3);
}

TEST(OrvImgConstellation, ACellTakesOnlyItsOwnUnits) {
    Block b;
    b.Set(128, 128);  // the cell's bottom-left unit
    b.Set(255, 255);  // its top-right unit
    b.Set(127, 128);  // just left of the cell
    b.Set(128, 127);  // just below it
    b.Set(20, 200);
    PixelDc dc(100, 100);
    // The upper-right quadrant of a 4-QAM diagram shrunk to 64 x 64 pixels.
    ASSERT_EQ(Draw(b, dc, 128, 128, 128, 128, 64, 64, 30, 5), 1);
    int fore = 0;
    for (OrvColor c : dc.px) fore += c == kFore;
    EXPECT_EQ(fore, 2);
    EXPECT_EQ(dc.At(30, 5 + 63), kFore);
    EXPECT_EQ(dc.At(30 + 63, 5), kFore);
}

TEST(OrvImgConstellation, AnEnlargedUnitCoversItsBlockOfPixels) {
    Block b;
    b.Set(3, 250);  // unit 3 of 16, row 10 of 16 counted from the cell's bottom (y0 240)
    PixelDc dc(70, 70);
    ASSERT_EQ(Draw(b, dc, 16, 16, 0, 240, 64, 64, 2, 2), 1);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inUnit = x >= 12 && x < 16 && y >= 64 - 44 && y < 64 - 40;
            ASSERT_EQ(dc.At(2 + x, 2 + y), inUnit ? kFore : kBack) << x << "," << y;
        }
}

TEST(OrvImgConstellation, NothingOutsideThePixelRectangleAtAnyScale) {
    Block b;
    b.Fill();
    struct Case { int w, h, x0, y0, pw, ph; } cases[] = {
        {128, 128, 128, 128, 13, 50},  // shrunk unevenly
        {16, 16, 112, 0, 37, 5},       // enlarged across, shrunk down
        {128, 16, 0, 240, 1, 1},       // one pixel
        {37, 91, 3, 160, 200, 173},    // enlarged by odd factors
    };
    for (const Case& c : cases) {
        PixelDc dc(240, 240);
        ASSERT_EQ(Draw(b, dc, c.w, c.h, c.x0, c.y0, c.pw, c.ph, 17, 11), 1);
        for (int y = 0; y < dc.height; ++y)
            for (int x = 0; x < dc.width; ++x) {
                const bool inside = x >= 17 && x < 17 + c.pw && y >= 11 && y < 11 + c.ph;
                ASSERT_EQ(dc.At(x, y), inside ? kFore : kUntouched) << c.pw << "x" << c.ph << " at " << x << "," << y;
            }
    }
}

TEST(OrvImgConstellation, RefusesACellOutsideTheSquareOrASmallBlock) {
    Block b, small(4096);
    b.Fill();
    small.Fill();
    PixelDc dc(50, 50);
    EXPECT_EQ(Draw(small, dc, 16, 16, 0, 0, 20, 20, 0, 0), 0);   // half a square
    EXPECT_EQ(Draw(b, dc, 16, 16, 250, 0, 20, 20, 0, 0), 0);     // beyond the right edge
    EXPECT_EQ(Draw(b, dc, 16, 16, 0, -1, 20, 20, 0, 0), 0);
    EXPECT_EQ(Draw(b, dc, 0, 16, 0, 0, 20, 20, 0, 0), 0);
    EXPECT_EQ(Draw(b, dc, 16, 16, 0, 0, 0, 20, 0, 0), 0);
    EXPECT_EQ(ImgConstellationDivToDC(0, &dc.dc, 16, 16, 256, 256, 0, 0, 20, 20, 0, 0, kBack, kFore), 0);
    EXPECT_EQ(ImgConstellationDivToDC(b.h, nullptr, 16, 16, 256, 256, 0, 0, 20, 20, 0, 0, kBack, kFore), 0);
    for (OrvColor c : dc.px) ASSERT_EQ(c, kUntouched);
}
