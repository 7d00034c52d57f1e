/*
 * Keeps one finished picture per pool slot and decides by a hash whether it can stand in for a
 * repaint. The caller takes a key and asks WvDrawCacheUse; after a miss it draws and offers the
 * result to WvDrawCacheKeep with the keys from before and after. Dropping or clearing pictures
 * also empties the curve, marker text and panel layers.
 */
#include "windows/render/wvdrawcache.h"

#include <QImage>
#include <cstring>
#include <string>

#include "orvgen.h"
#include "platform/picturebox.h"
#include "windows/markers/wvmrkrtexts.h"
#include "windows/registry.h"
#include "windows/render/wvcvcache.h"
#include "windows/render/wvkeyhash.h"
#include "windows/render/wvpanels.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

int32_t gWvDrawCacheHits = 0;

namespace {

// One kept picture per pool slot of the trace windows.
struct Kept {
    uint64_t key = 0;
    // Only compared with the box being painted, never followed.
    const PictureBox* box = nullptr;
    QImage image;
};
// Slots count from 1, so entry 0 holds no picture.
Kept gWvDrawKept[kWvWinMax + 1];

}  // namespace

uint64_t WvDrawKey(PictureBox* box, const WvWindowRec& w) {
    WvKeyHash k;
    k.Word(reinterpret_cast<uintptr_t>(box));
    if (box) {
        k.Word(uint64_t(box->ScaleWidth()) << 32 | uint32_t(box->ScaleHeight()));
        k.Word(uint64_t(box->ForeColor()) << 32 | box->BackColor());
        k.Word(uint64_t(box->FillColor()) << 32 | uint32_t(box->FillStyle()));
        // Three values share one word: the mode takes the low 8 bits, the style starts at bit 8
        // and the width at bit 32.
        k.Word(uint64_t(box->DrawWidth()) << 32 | uint32_t(box->DrawStyle()) << 8 | uint32_t(box->DrawMode()));
        k.Str(box->FontName());
        float size = box->FontSize();
        uint32_t bits;
        std::memcpy(&bits, &size, 4);
        // The size goes in by its bits, moved up two places to leave room for bold (2) and italic
        // (1).
        k.Word(uint64_t(bits) << 2 | uint64_t(box->FontBold()) << 1 | uint64_t(box->FontItalic()));
    }
    k.Raw(w);
    for (const PbFontRec& f : w.Fonts) k.Str(f.FontName);
    // The number is checked first because it indexes the registry.
    if (WinValidNo(w.WinNo)) {
        const WinEntryRec& e = gWinReg[w.WinNo];
        k.Raw(e);
        k.Str(e.TitleTemplate);
    }
    for (int16_t s = w.FirstWv, n = 0; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++n)
        WvKeySweep(k, s);
    return k.h;
}

bool WvDrawCacheUse(PictureBox* box, const WvWindowRec& w, uint64_t key) {
    if (!box || w.PoolIdx < 1 || w.PoolIdx > kWvWinMax) return false;
    Kept& kept = gWvDrawKept[w.PoolIdx];
    if (kept.box != box || kept.key != key || kept.image.isNull()) {
        // Let go of it before the repaint draws: while the box still shares
        // it, the first stroke would copy the whole picture.
        kept = Kept{};
        return false;
    }
    // Shared until the box is drawn into again (a marker moved by the mouse).
    box->Image() = kept.image;
    ++gWvDrawCacheHits;
    return true;
}

void WvDrawCacheKeep(PictureBox* box, const WvWindowRec& w, uint64_t before, uint64_t after) {
    if (!box || w.PoolIdx < 1 || w.PoolIdx > kWvWinMax) return;
    Kept& kept = gWvDrawKept[w.PoolIdx];
    if (before != after) {
        kept = Kept{};
        return;
    }
    // Both keys are equal here, so the next repaint with unchanged inputs finds this one. The
    // image is shared with the box until one of them is written to.
    kept.key = after;
    kept.box = box;
    kept.image = box->Image();
}

void WvDrawCacheDrop(int16_t poolIdx) {
    if (poolIdx >= 1 && poolIdx <= kWvWinMax) gWvDrawKept[poolIdx] = Kept{};
    WvCvCacheDrop(poolIdx);
    WvMrkrTextsDrop(poolIdx);
    WvPanelsDrop(poolIdx);
}

void WvDrawCacheClear() {
    for (Kept& kept : gWvDrawKept) kept = Kept{};
    WvCvCacheClear();
    WvMrkrTextsClear();
    WvPanelsClear();
}
