// One cell of a constellation diagram: the set units of the cell's part of
// the data square become filled pixel blocks inside the cell's rectangle.
#include <cstdint>

#include "orvimg.h"

namespace {

// Pixel span [first, end) of data unit u of n units over length pixels: the
// pixels the unit covers, at least the one it starts in.
void UnitSpan(int64_t u, int64_t n, int64_t length, int32_t& first, int32_t& end) {
    first = int32_t(u * length / n);
    end = int32_t((u + 1) * length / n);
    if (end == first) ++end;
}

}  // namespace

int32_t ImgConstellationDivToDC(GenElems block, OrvDc* dc, int32_t w, int32_t h, int32_t dataW, int32_t dataH,
                                int32_t x0, int32_t y0, int32_t pw, int32_t ph, int32_t left, int32_t top,
                                OrvColor back, OrvColor fore) {
    if (!dc || !block || w < 1 || h < 1 || pw < 1 || ph < 1 || dataW < 1 || dataH < 1) return 0;
    if (x0 < 0 || y0 < 0 || int64_t(x0) + w > dataW || int64_t(y0) + h > dataH) return 0;
    const int64_t stride = (int64_t(dataW) + 7) / 8;
    if (GenElemsSize(&block) < stride * dataH) return 0;
    const auto* bits = static_cast<const uint8_t*>(GenElemsLock(&block));
    if (!bits) return 0;

    const OrvDcRect cell{left, top, left + pw, top + ph};
    dc->FillRect(dc, &cell, back);
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* row = bits + (int64_t(y0) + r) * stride;
        int32_t yFirst, yEnd;  // counted upwards from the cell's bottom
        UnitSpan(r, h, ph, yFirst, yEnd);
        for (int32_t u = 0; u < w; ++u) {
            const int32_t x = x0 + u;
            if (!(row[x / 8] & (1u << (x % 8)))) continue;
            int32_t xFirst, xEnd;
            UnitSpan(u, w, pw, xFirst, xEnd);
            const OrvDcRect point{left + xFirst, top + ph - yEnd, left + xEnd, top + ph - yFirst};
            dc->FillRect(dc, &point, fore);
        }
    }
    GenElemsUnlock(&block);
    return 1;
}
