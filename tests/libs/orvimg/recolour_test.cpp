// Recolouring between two contexts and the colour count of a picture, with
// the bits read of the context and without it (pixel by pixel).
#include <gtest/gtest.h>

#include <vector>

#include "mem_dc.h"
#include "orvimg.h"

namespace {

constexpr OrvColor kYellow = 0x00FFFF, kBlue = 0xFF0000, kRed = 0x0000FF, kGreen = 0x00FF00;

// 6 x 4: a yellow background, a blue bar in row 1, one red pixel.
void Paint(MemDc& m) {
    for (OrvColor& c : m.px) c = kYellow;
    for (int x = 1; x < 5; ++x) m.Set(x, 1, kBlue);
    m.Set(2, 3, kRed);
}

}  // namespace

TEST(OrvImgColours, ChangeColorMatchesTheSourceAndKeepsTheRestOfDest) {
    for (bool bitsRead : {true, false}) {
        SCOPED_TRACE(bitsRead ? "bits read" : "pixel reads");
        MemDc src(6, 4, 0, bitsRead), dst(6, 4, 0, bitsRead);
        Paint(src);
        Paint(dst);
        // Two rows recoloured one after the other, both matched in the
        // untouched source: the second leaves the first one's pixels alone.
        ASSERT_EQ(ImgChangeColor(&src.dc, &dst.dc, 6, 4, kYellow, kGreen), 1);
        ASSERT_EQ(ImgChangeColor(&src.dc, &dst.dc, 6, 4, kBlue, kRed), 1);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const OrvColor was = src.At(x, y);
                const OrvColor want = was == kYellow ? kGreen : was == kBlue ? kRed : was;
                EXPECT_EQ(dst.At(x, y), want) << x << "," << y;
            }
        // Back to the old colours: the picture as it was, pixel for pixel.
        ImgChangeColor(&src.dc, &dst.dc, 6, 4, kYellow, kYellow);
        ImgChangeColor(&src.dc, &dst.dc, 6, 4, kBlue, kBlue);
        EXPECT_EQ(dst.px, src.px);
    }
    MemDc a(2, 2), b(2, 2);
    EXPECT_EQ(ImgChangeColor(nullptr, &b.dc, 2, 2, 0, 1), 0);
    EXPECT_EQ(ImgChangeColor(&a.dc, &b.dc, 0, 2, 0, 1), 0);
}

TEST(OrvImgColours, GetColorsCountsAndOrdersByRole) {
    struct Case {
        const char* name;
        std::vector<OrvColor> pixels;  // 4 x 2
        int16_t count;
        std::vector<int32_t> table;    // first entries
    } cases[] = {
        {"one", {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed}, 1, {int32_t(kRed), -1}},
        // Blue is darker than yellow but the most frequent: the background.
        {"two", {kBlue, kBlue, kBlue, kYellow, kBlue, kBlue, kBlue, kYellow}, 2,
         {int32_t(kBlue), int32_t(kYellow), -1}},
        // Yellow background; black is further from it than red: foreground.
        {"three", {kYellow, kYellow, kYellow, kRed, kRed, 0, kYellow, kYellow}, 3,
         {int32_t(kYellow), 0, int32_t(kRed), -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemDc m(4, 2);
        m.px = c.pixels;
        std::vector<int32_t> table(11, -1);
        EXPECT_EQ(ImgGetColors(&m.dc, 4, 2, table.data()), c.count);
        for (size_t k = 0; k < c.table.size(); ++k) EXPECT_EQ(table[k], c.table[k]) << "entry " << k;
    }
    // More colours than the table holds: all counted, eleven listed.
    MemDc many(20, 1);
    for (int x = 0; x < 20; ++x) many.Set(x, 0, OrvColor(x * 10));
    std::vector<int32_t> table(12, -1);
    EXPECT_EQ(ImgGetColors(&many.dc, 20, 1, table.data()), 20);
    EXPECT_NE(table[10], -1);
    EXPECT_EQ(table[11], -1);
}
