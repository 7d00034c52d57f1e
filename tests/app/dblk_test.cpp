/*
 * Checks at three font sizes that a margin of 0 is replaced by one derived from the line height,
 * while a given margin is kept.
 */
#include "frame/dblk.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/picturebox.h"
#include "qtapp_fixture.h"

TEST(Dblk, MarginsFromTheLineHeight) {
    NeedQtApp();
    PictureBox box;
    box.SetFontName("Arial");
    for (float size : {8.0f, 10.0f, 24.0f}) {
        box.SetFontSize(size);
        const int line = static_cast<int>(std::floor(box.TextHeight("")));
        // Integer division rounds down: a line height of 15 gives 7 + 2 = 9.
        EXPECT_EQ(DblkTextMargin(box, 0), line / 2 + 2) << size;
        EXPECT_EQ(DblkTextMargin(box, 100), 100) << size;
        EXPECT_EQ(DblkHalfHeight(box), static_cast<int>(std::floor(box.TextHeight("") + 1)) / 2) << size;
    }
}
