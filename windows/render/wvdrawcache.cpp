#include "windows/render/wvdrawcache.h"

#include <QImage>
#include <cstring>
#include <string>

#include "orvgen.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

int32_t gWvDrawCacheHits = 0;

namespace {

// One kept picture per pool slot of the trace windows.
struct Kept {
    uint64_t key = 0;
    const PictureBox* box = nullptr;
    QImage image;
};
Kept gWvDrawKept[kWvWinMax + 1];

// A 64-bit running hash over 8-byte words: cheap enough to key every repaint
// (a window's records and samples are some tens of kilobytes).
struct Hash {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Word(uint64_t v) {
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        Word(n);
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t v;
            std::memcpy(&v, b, 8);
            Word(v);
        }
        uint64_t v = 0;
        std::memcpy(&v, b, n);
        Word(v);
    }
    // The object's bytes: every plain field; a string member adds its text
    // through Str, since its bytes may only hold a pointer to it.
    template <class T>
    void Raw(const T& rec) {
        Bytes(&rec, sizeof rec);
    }
    void Str(const std::string& s) { Bytes(s.data(), s.size()); }
    void Block(const OrvHandle& handle) {
        auto* hd = const_cast<OrvHandle*>(&handle);
        const int32_t size = handle ? GenElemsSize(hd) : 0;
        Word(uint64_t(size));
        if (size <= 0) return;
        if (const void* p = GenElemsLock(hd)) Bytes(p, size_t(size));
        GenElemsUnlock(hd);
    }
};

void Record(Hash& k, int16_t idx) {
    const WvCurveRec& c = gWvCurveRecs[idx];
    k.Raw(c);
    for (const std::string* s : {&c.Label, &c.YNote, &c.XUnit, &c.XNote, &c.Model, &c.Serial, &c.Operator, &c.Remark})
        k.Str(*s);
    for (const auto& kind : c.Slots)
        for (const WvCurveSlotRec& slot : kind) {
            k.Block(slot.PosBuf);
            k.Block(slot.SmpBuf);
        }
    k.Raw(gWvSettingsRecs[idx]);
    const WvResultRec& r = gWvResultRecs[idx];
    k.Raw(r);
    k.Block(OrvHandle(r.DtvBlock));
}

}  // namespace

uint64_t WvDrawKey(PictureBox* box, const WvWindowRec& w) {
    Hash k;
    k.Word(reinterpret_cast<uintptr_t>(box));
    if (box) {
        k.Word(uint64_t(box->ScaleWidth()) << 32 | uint32_t(box->ScaleHeight()));
        k.Word(uint64_t(box->ForeColor()) << 32 | box->BackColor());
        k.Word(uint64_t(box->FillColor()) << 32 | uint32_t(box->FillStyle()));
        k.Word(uint64_t(box->DrawWidth()) << 32 | uint32_t(box->DrawStyle()) << 8 | uint32_t(box->DrawMode()));
        k.Str(box->FontName());
        float size = box->FontSize();
        uint32_t bits;
        std::memcpy(&bits, &size, 4);
        k.Word(uint64_t(bits) << 2 | uint64_t(box->FontBold()) << 1 | uint64_t(box->FontItalic()));
    }
    k.Raw(w);
    for (const PbFontRec& f : w.Fonts) k.Str(f.FontName);
    if (WinValidNo(w.WinNo)) {
        const WinEntryRec& e = gWinReg[w.WinNo];
        k.Raw(e);
        k.Str(e.TitleTemplate);
    }
    for (int16_t s = w.FirstWv, n = 0; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++n) {
        const WvSweepRec& sw = gWvSweepRecs[s];
        k.Raw(sw);
        for (const std::string* t : {&sw.Label, &sw.YText, &sw.XText, &sw.XUnit}) k.Str(*t);
        const int16_t last = WvLastRecIdx(s);
        for (int16_t i = std::max<int16_t>(sw.RecFirst, 0); i <= last && i < kWvSweepMax; ++i) Record(k, i);
    }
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
    kept.key = after;
    kept.box = box;
    kept.image = box->Image();
}

void WvDrawCacheDrop(int16_t poolIdx) {
    if (poolIdx >= 1 && poolIdx <= kWvWinMax) gWvDrawKept[poolIdx] = Kept{};
}

void WvDrawCacheClear() {
    for (Kept& kept : gWvDrawKept) kept = Kept{};
}
