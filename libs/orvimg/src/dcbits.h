// Pixels in and out of drawing contexts: 24-bit rows (blue, green, red, top
// to bottom, 3 x width bytes a row) and colours 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <vector>

#include "orvdc.h"

// The rectangle 0, 0, width, height of dc as 24-bit rows (through GetBits,
// else GetPixel; pixels outside the surface read as black). False for a
// null context or a size outside 1..IMG_MAX_SIDE.
bool ImgDcRead(OrvDc* dc, int32_t width, int32_t height, std::vector<uint8_t>& bgr);
// Rows first .. first + count - 1 of a 24-bit picture of that width onto
// the same rows of dc at x 0, pixel for pixel.
void ImgDcWriteRows(OrvDc* dc, const uint8_t* bgr, int32_t width, int32_t height, int32_t first, int32_t count);
// A 24-bit pixel as 0x00BBGGRR, and back.
inline uint32_t ImgBgrColour(const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }
inline void ImgColourBgr(uint32_t c, uint8_t* p) {
    p[0] = uint8_t(c >> 16);
    p[1] = uint8_t(c >> 8);
    p[2] = uint8_t(c);
}
// Every pixel of a 24-bit picture as 0x00BBGGRR.
std::vector<uint32_t> ImgBgrColours(const std::vector<uint8_t>& bgr);
