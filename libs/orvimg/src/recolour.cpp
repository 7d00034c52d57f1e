// Recolouring one colour between drawing contexts, and the colour count of
// a picture (rules in orvimg.h).
#include <algorithm>
#include <vector>

#include "colours.h"
#include "dcbits.h"
#include "orvimg.h"

namespace {
// The largest int16_t, so the count that ImgGetColors returns fits its result type.
constexpr size_t kCountCap = 32767;
constexpr int kTableSize = 11;
}  // namespace

int16_t ImgChangeColor(OrvDc* source, OrvDc* dest, int32_t width, int32_t height, OrvColor oldColor,
                       OrvColor newColor) {
    std::vector<uint8_t> src, dst;
    // Both contexts are read before anything is written, so the matching works on source as it was
    // at the start. Pixels are matched in source but replaced in dest; other dest pixels keep
    // their colour.
    if (!ImgDcRead(source, width, height, src) || !ImgDcRead(dest, width, height, dst)) return 0;
    uint8_t from[3], to[3];
    // The mask drops the top byte, leaving the three colour bytes to compare.
    ImgColourBgr(oldColor & 0xFFFFFF, from);
    ImgColourBgr(newColor & 0xFFFFFF, to);
    // Only the rows that change go back.
    const size_t stride = 3 * size_t(width);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* s = src.data() + y * stride;
        uint8_t* d = dst.data() + y * stride;
        bool changed = false;
        for (size_t i = 0; i < stride; i += 3) {
            if (s[i] == from[0] && s[i + 1] == from[1] && s[i + 2] == from[2]) {
                d[i] = to[0];
                d[i + 1] = to[1];
                d[i + 2] = to[2];
                changed = true;
            }
        }
        // The whole buffer is passed with a start row and a count of 1.
        if (changed) ImgDcWriteRows(dest, dst.data(), width, height, y, 1);
    }
    return 1;
}

int16_t ImgGetColors(OrvDc* dc, int32_t width, int32_t height, int32_t* colors) {
    std::vector<uint8_t> bgr;
    if (!colors || !ImgDcRead(dc, width, height, bgr)) return 0;
    const std::vector<uint32_t> px = ImgBgrColours(bgr);
    size_t distinct = 0;
    std::vector<ImgColourCount> c = ImgCountColours(px.data(), px.size(), kCountCap, distinct);
    ImgOrderByRole(c);
    // colors needs room for 11 entries. With fewer colours found, the remaining entries are left
    // as they were, so callers should not read them as results.
    for (size_t k = 0; k < c.size() && k < size_t(kTableSize); ++k) colors[k] = int32_t(c[k].colour);
    return int16_t(std::min(distinct, kCountCap));
}
