// Margins of text blocks drawn into picture boxes, from the height of one
// text line in the box's font (pixels).
#pragma once

#include <cstdint>

class PictureBox;

// Left margin of result tables: half a line plus 2, at least minimum.
int16_t DblkTextMargin(PictureBox& box, int16_t minimum);
// Half a line, rounded up: centres text on marker and table rows.
int16_t DblkHalfHeight(PictureBox& box);
