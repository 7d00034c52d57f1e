/*
 * Turns a PNG or ZQXRLE01 image, told apart by its first eight bytes, into the first picture of a
 * screen record, which is marked as an instrument picture only after a conversion that gave a
 * positive result.
 */
#include <cstring>

#include "link/screenrec.h"
#include "orvimg.h"

ScScreenRec* (*gInstrScreenRecOf)(int16_t winNo) = nullptr;

namespace {

const uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

}  // namespace

bool InstrScreenImageRec(ScScreenRec& rec, int16_t slot, const ByteBuf& image) {
    // Both signature tests read eight bytes, so shorter input has to be turned away first.
    if (slot != 0 || image.size() < 8) return false;
    ScImgEntry& s = rec.Img[0];
    const int32_t n = int32_t(image.size());
    int32_t result = 0;
    if (std::memcmp(image.data(), kPngSignature, 8) == 0)
        result = ImgPngToOv(image.data(), n, &s.Data, &rec.Aux1, &s.Date);
    else if (std::memcmp(image.data(), "ZQXRLE01", 8) == 0)
        result = ImgZqRleToOv(image.data(), n, &s.Data, &rec.Aux1, &s.Date);
    if (result <= 0) return false;
    // A picture that did not convert must not pass for an instrument screen
    // whose blocks the record then frees.
    s.Width = kScInstrWidth;
    s.Height = kScInstrHeight;
    s.Format = kScFormatInstrument;
    rec.InstrImage = 1;
    return true;
}

bool InstrScreenImage(int16_t winNo, int16_t slot, const ByteBuf& image) {
    // With no hook set, or no record for the window, the call simply returns false.
    ScScreenRec* rec = gInstrScreenRecOf ? gInstrScreenRecOf(winNo) : nullptr;
    return rec && InstrScreenImageRec(*rec, slot, image);
}
