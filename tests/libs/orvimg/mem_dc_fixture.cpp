/*
 * Fills a drawing context's call table with functions that work on a plain pixel array. Each finds
 * its surface through the context's user pointer and leaves out pixels beyond the edges. Bitmap
 * rows hold blue, green, red bytes, so copies convert to and from the packed colour.
 */
#include "mem_dc.h"

#include <algorithm>

namespace {

MemDc& Of(OrvDc* dc) { return *static_cast<MemDc*>(dc->user); }
bool Inside(const MemDc& m, int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < m.w && y < m.h; }

}  // namespace

MemDc::MemDc(int32_t width, int32_t height, OrvColor fill, bool bitsRead)
    : w(width), h(height), px(size_t(width) * size_t(height), fill) {
    // The context points back at this object, which therefore has to stay where it was built.
    dc.user = this;
    dc.SetPixel = [](OrvDc* d, int32_t x, int32_t y, OrvColor c) {
        if (Inside(Of(d), x, y)) Of(d).Set(x, y, c);
    };
    dc.GetPixel = [](OrvDc* d, int32_t x, int32_t y) {
        return Inside(Of(d), x, y) ? Of(d).At(x, y) : ORVDC_CLR_INVALID;
    };
    dc.FillRect = [](OrvDc* d, const OrvDcRect* r, OrvColor c) {
        for (int32_t y = r->top; y < r->bottom; ++y)
            for (int32_t x = r->left; x < r->right; ++x)
                if (Inside(Of(d), x, y)) Of(d).Set(x, y, c);
    };
    dc.StretchBits = [](OrvDc* d, int32_t xd, int32_t yd, int32_t wd, int32_t hd, const OrvDcBitmap* s,
                        int32_t xs, int32_t ys, int32_t ws, int32_t hs) {
        for (int64_t j = 0; j < hd; ++j)
            for (int64_t i = 0; i < wd; ++i) {
                // Samples at the centre of each target pixel: 2 source pixels over 4 give 0, 0, 1,
                // 1, and 4 over 2 give 1 and 3.
                const int64_t sx = xs + (2 * i + 1) * ws / (2 * int64_t(wd));
                const int64_t sy = ys + (2 * j + 1) * hs / (2 * int64_t(hd));
                if (!Inside(Of(d), xd + i, yd + j) || sx < 0 || sy < 0 || sx >= s->width || sy >= s->height) continue;
                const uint8_t* p = s->bits + sy * s->stride + 3 * sx;
                Of(d).Set(int32_t(xd + i), int32_t(yd + j), OrvColor(p[0]) << 16 | OrvColor(p[1]) << 8 | p[2]);
            }
    };
    if (bitsRead)
        dc.GetBits = [](OrvDc* d, int32_t x, int32_t y, int32_t bw, int32_t bh, uint8_t* bits, int32_t stride) {
            for (int32_t j = 0; j < bh; ++j)
                for (int32_t i = 0; i < bw; ++i) {
                    // Bytes for pixels outside the surface keep what the caller put there.
                    if (!Inside(Of(d), x + i, y + j)) continue;
                    const OrvColor c = Of(d).At(x + i, y + j);
                    uint8_t* p = bits + j * stride + 3 * i;
                    p[0] = uint8_t(c >> 16);
                    p[1] = uint8_t(c >> 8);
                    p[2] = uint8_t(c);
                }
        };
}

std::vector<OrvColor> MemDc::Colours() const {
    std::vector<OrvColor> c = px;
    // std::unique drops only neighbouring duplicates, so the copy is sorted first.
    std::sort(c.begin(), c.end());
    c.erase(std::unique(c.begin(), c.end()), c.end());
    return c;
}
