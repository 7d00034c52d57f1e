// Screen records: their picture slot drawn onto a drawing context in the
// colour or the black-and-white palette, and the palette entries the
// program asks for (rules in orvimg.h).
#include <cstddef>
#include <cstring>
#include <vector>

#include "colours.h"
#include "orvimg.h"

static_assert(sizeof(ScImgEntry) == 20, "one picture slot");
static_assert(sizeof(ScScreenRec) == 140, "the record as it crosses");
static_assert(offsetof(ScScreenRec, Date) == 8 && offsetof(ScScreenRec, ColBg) == 16 &&
              offsetof(ScScreenRec, ColMg) == 20 && offsetof(ScScreenRec, ColFg) == 24 &&
              offsetof(ScScreenRec, ColTx) == 28 && offsetof(ScScreenRec, TxPen) == 32 &&
              offsetof(ScScreenRec, ColPn) == 36 && offsetof(ScScreenRec, TargetLeft) == 56 &&
              offsetof(ScScreenRec, Text1) == 72 && offsetof(ScScreenRec, Reserved76) == 76 &&
              offsetof(ScScreenRec, ImgKind) == 92 && offsetof(ScScreenRec, ColsChangeable) == 94 &&
              offsetof(ScScreenRec, Received) == 96 && offsetof(ScScreenRec, ImgIndex) == 98 &&
              offsetof(ScScreenRec, Reserved100) == 100 && offsetof(ScScreenRec, Img) == 104 &&
              offsetof(ScScreenRec, Text2) == 124 && offsetof(ScScreenRec, InstrImage) == 128 &&
              offsetof(ScScreenRec, PalNr) == 130 && offsetof(ScScreenRec, Aux1) == 132 &&
              offsetof(ScScreenRec, Aux2) == 136,
              "the layout the program and the library share");
static_assert(offsetof(ScImgEntry, Format) == 4 && offsetof(ScImgEntry, Date) == 8 &&
              offsetof(ScImgEntry, Data) == 16, "slot fields");

namespace {

// The slot's pixels as 0x00BBGGRR; false without a readable picture.
bool SlotPixels(const ScScreenRec* rec, int16_t index, int32_t& w, int32_t& h, std::vector<uint32_t>& px) {
    if (!rec || index != 0 || !rec->Img[0].Data) return false;
    GenElems block = rec->Img[0].Data;
    const int32_t size = GenElemsSize(&block);
    if (size < int32_t(sizeof(ImgPictureHdr))) return false;
    const auto* base = static_cast<const uint8_t*>(GenElemsLock(&block));
    if (!base) return false;
    ImgPictureHdr hdr;
    std::memcpy(&hdr, base, sizeof hdr);
    const bool ok = hdr.Width >= 1 && hdr.Height >= 1 && hdr.Width <= IMG_MAX_SIDE && hdr.Height <= IMG_MAX_SIDE &&
                    int64_t(size) >= int64_t(sizeof hdr) + int64_t(hdr.Width) * hdr.Height * 4;
    if (ok) {
        w = hdr.Width;
        h = hdr.Height;
        px.resize(size_t(w) * size_t(h));
        const auto* argb = reinterpret_cast<const uint32_t*>(base + sizeof hdr);
        for (size_t i = 0; i < px.size(); ++i) {
            const uint32_t p = argb[i];  // 0xAARRGGBB
            px[i] = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
        }
    }
    GenElemsUnlock(&block);
    return ok;
}

// Counting a picture's colours is the costly part of its palette, and one
// draw asks for it several times over (each palette entry, then the black-
// and-white drawing). The roles of the last picture counted are kept with a
// copy of its pixels and reused while the pixels are equal, so a changed
// picture, even in a reused block, is always counted afresh.
struct RolesMemo {
    std::vector<uint32_t> px;
    uint32_t bg = 0, fg = 0;
    bool valid = false;
};
thread_local RolesMemo gRolesMemo;

// Background and foreground of a picture's pixels.
void Roles(const std::vector<uint32_t>& px, uint32_t& bg, uint32_t& fg) {
    RolesMemo& m = gRolesMemo;
    if (!m.valid || m.px != px) {
        size_t distinct = 0;
        std::vector<ImgColourCount> c = ImgCountColours(px.data(), px.size(), 1u << 16, distinct);
        ImgOrderByRole(c);
        m.bg = c.empty() ? kImgWhite : c[0].colour;
        m.fg = c.size() < 2 ? kImgBlack : c[1].colour;
        m.px = px;
        m.valid = true;
    }
    bg = m.bg;
    fg = m.fg;
}

}  // namespace

int32_t ImgGetPalette(const ScScreenRec* rec, int16_t entry) {
    if (entry != 0 && entry != 1 && entry != 2 && entry != 5) return -1;
    if (entry == 2) return int32_t(kImgGrey);
    int32_t w = 0, h = 0;
    std::vector<uint32_t> px;
    const bool colour = rec && rec->PalNr == 0;
    if (!colour || !SlotPixels(rec, rec->ImgIndex, w, h, px)) return int32_t(entry == 0 ? kImgWhite : kImgBlack);
    uint32_t bg, fg;
    Roles(px, bg, fg);
    return int32_t(entry == 0 ? bg : fg);
}

int16_t ImgOvToDC(OrvDc* dc, int32_t x, int32_t y, int32_t width, int32_t height, const ScScreenRec* rec,
                  int16_t index) {
    int32_t w = 0, h = 0;
    std::vector<uint32_t> px;
    if (!dc || !dc->StretchBits || width < 1 || height < 1 || !SlotPixels(rec, index, w, h, px)) return 0;
    uint32_t bg = 0, fg = 0;
    const bool bw = rec->PalNr == 1;
    if (bw) Roles(px, bg, fg);
    std::vector<uint8_t> bgr(px.size() * 3);
    uint32_t last = px.empty() ? 0 : ~px[0], mapped = 0;
    for (size_t i = 0; i < px.size(); ++i) {
        if (px[i] != last) {
            last = px[i];
            mapped = bw ? ImgBlackWhite(last, bg) : last;
        }
        bgr[3 * i] = uint8_t(mapped >> 16);
        bgr[3 * i + 1] = uint8_t(mapped >> 8);
        bgr[3 * i + 2] = uint8_t(mapped);
    }
    const OrvDcBitmap bmp{w, h, 3 * w, bgr.data()};
    dc->StretchBits(dc, x, y, width, height, &bmp, 0, 0, w, h);
    return 1;
}
