// Screen pictures come from the instrument: either conversion must refuse
// any broken picture without reading outside it, leave no block behind when
// it fails, and hand out a picture of the size its header states.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "orvimg.h"
#include "fuzz_env.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixEnvironment("fuzz_screenimg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1 << 20)) return 0;
    const bool png = data[0] & 1;
    GenElems picture = 0, palette = 0;
    double date = 0;
    const int32_t r = png ? ImgPngToOv(data + 1, int32_t(size - 1), &picture, &palette, &date)
                          : ImgZqRleToOv(data + 1, int32_t(size - 1), &picture, &palette, &date);
    if (r <= 0) {
        if (picture || palette) abort();
        return 0;
    }
    ImgPictureHdr hdr;
    auto* p = static_cast<const uint8_t*>(GenElemsLock(&picture));
    if (!p) abort();
    std::memcpy(&hdr, p, sizeof hdr);
    GenElemsUnlock(&picture);
    if (hdr.Width < 1 || hdr.Height < 1 || hdr.Width > IMG_MAX_SIDE || hdr.Height > IMG_MAX_SIDE) abort();
    if (GenElemsSize(&picture) < int32_t(sizeof hdr) + hdr.Width * hdr.Height * 4) abort();
    GenElemsFree(&picture);
    if (palette) GenElemsFree(&palette);
    return 0;
}
