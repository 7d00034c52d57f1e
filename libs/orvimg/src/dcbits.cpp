/*
 * Moves pictures between a drawing context and packed 24-bit rows, through whichever of the
 * context's function pointers are set.
 */
#include "dcbits.h"

#include "orvimg.h"

bool ImgDcRead(OrvDc* dc, int32_t width, int32_t height, std::vector<uint8_t>& bgr) {
    if (!dc || width < 1 || height < 1 || width > IMG_MAX_SIDE || height > IMG_MAX_SIDE) return false;
    const int32_t stride = 3 * width;
    // Zero-filled first, so pixels that GetBits leaves untouched are black. The side limit above
    // keeps the buffer within 48 MiB.
    bgr.assign(size_t(stride) * size_t(height), 0);
    if (dc->GetBits) {
        dc->GetBits(dc, 0, 0, width, height, bgr.data(), stride);
        return true;
    }
    if (!dc->GetPixel) return false;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const OrvColor c = dc->GetPixel(dc, x, y);
            ImgColourBgr(c == ORVDC_CLR_INVALID ? 0 : c, bgr.data() + size_t(y) * stride + 3 * size_t(x));
        }
    return true;
}

void ImgDcWriteRows(OrvDc* dc, const uint8_t* bgr, int32_t width, int32_t height, int32_t first, int32_t count) {
    if (!dc || !dc->StretchBits || count < 1) return;
    // The bitmap describes the whole picture, so bgr must point to row 0, not to row first.
    const OrvDcBitmap bmp{width, height, 3 * width, bgr};
    dc->StretchBits(dc, 0, first, width, count, &bmp, 0, first, width, count);
}

std::vector<uint32_t> ImgBgrColours(const std::vector<uint8_t>& bgr) {
    std::vector<uint32_t> out(bgr.size() / 3);
    for (size_t i = 0; i < out.size(); ++i) out[i] = ImgBgrColour(bgr.data() + 3 * i);
    return out;
}
