/*
 * Turns the line height of a picture box's font into whole-pixel spacing.
 */
#include "frame/dblk.h"

#include <cmath>

#include "frame/gnl.h"
#include "platform/picturebox.h"

int16_t DblkTextMargin(PictureBox& box, int16_t minimum) {
    const int16_t line = static_cast<int16_t>(std::floor(box.TextHeight("")));
    return GnlMaxInt(static_cast<int16_t>(line / 2 + 2), minimum);
}

int16_t DblkHalfHeight(PictureBox& box) {
    // Adding 1 before halving rounds up: 15 pixels give 16 / 2 = 8.
    return static_cast<int16_t>(static_cast<int>(std::floor(box.TextHeight("") + 1)) / 2);
}
