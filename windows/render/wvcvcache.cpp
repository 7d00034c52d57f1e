#include "windows/render/wvcvcache.h"

#include <QImage>
#include <vector>

#include "platform/qimage_dc.h"
#include "windows/render/wvkeyhash.h"
#include "windows/render/wvrlib.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvpools.h"

int32_t gWvCvCacheHits = 0;

namespace {

// One curve drawing: the pixels it wrote (offsets into the image) and their
// values afterwards, the last write of a pixel being the one it shows.
struct Curve {
    uint64_t key = 0;
    bool used = false;
    std::vector<uint32_t> pixels, values;
};
std::vector<Curve> gWvCvKept[kWvWinMax + 1];
// Whether the slot's window has drawn its curves since it was made: its
// first drawing has nothing to put back, and a capture then would be paid
// for nothing when the window is never drawn again (a sweep shown once).
bool gWvCvDrawn[kWvWinMax + 1] = {};

bool Slot(const WvWindowRec& w) { return w.PoolIdx >= 1 && w.PoolIdx <= kWvWinMax; }

uint64_t Key(const QImageDcState& state, const WvCurveRec& c, const WvSettingsRec& st, const WvSweepRec& sw,
             int16_t kind, const WvWindowRec& win, int16_t xdivs, int16_t ydivs, OrvColor colour) {
    WvKeyHash k;
    // The drawing chooses its own pen, brush and fill mode and gives the
    // context back as it found it; what it takes from the context is the
    // image, the clip and the raster and background modes.
    k.Word(uint64_t(uint32_t(state.width)) << 32 | uint32_t(state.height));
    k.Word(uint64_t(uint32_t(state.stride)) << 32 | uint32_t(state.clipped));
    k.Word(uint64_t(uint32_t(state.clipLeft)) << 32 | uint32_t(state.clipTop));
    k.Word(uint64_t(uint32_t(state.clipRight)) << 32 | uint32_t(state.clipBottom));
    k.Word(uint64_t(uint32_t(state.rop)) << 32 | uint32_t(state.bkMode));
    k.Word(state.bkColor);
    k.Raw(c);
    for (const std::string* s : {&c.Label, &c.YNote, &c.XUnit, &c.XNote, &c.Model, &c.Serial, &c.Operator, &c.Remark})
        k.Str(*s);
    for (const auto& kindSlots : c.Slots)
        for (const WvCurveSlotRec& slot : kindSlots) {
            k.Block(slot.PosBuf);
            k.Block(slot.SmpBuf);
        }
    k.Raw(st);
    // The sweep as the drawing sees it (without its colour: a limit line
    // stays as it was when only the trace's colour changed).
    WvSweepImg si;
    WvSweepToImg(sw, si);
    k.Raw(si);
    WvWindowImg g;
    WvWindowToImg(win, g);
    k.Raw(g);
    k.Word(uint64_t(uint16_t(kind)) << 48 | uint64_t(uint16_t(xdivs)) << 32 | uint64_t(uint16_t(ydivs)) << 16);
    k.Word(colour);
    return k.h;
}

}  // namespace

void WvCvsDrawKept(OrvDc* dc, const WvCurveRec& curve, const WvSettingsRec& settings, const WvSweepRec& sweep,
                   int16_t kind, const WvWindowRec& win, int16_t xdivs, int16_t ydivs, OrvColor colour) {
    QImageDcState state;
    if (!Slot(win) || !gWvCvDrawn[win.PoolIdx] || !QImageDcStateOf(dc, state)) {
        WvCvsDraw(dc, curve, settings, sweep, kind, win, xdivs, ydivs, colour);
        return;
    }
    const uint64_t key = Key(state, curve, settings, sweep, kind, win, xdivs, ydivs, colour);
    std::vector<Curve>& kept = gWvCvKept[win.PoolIdx];
    for (Curve& c : kept)
        if (c.key == key && !c.used) {
            QImageDcPut(dc, c.pixels.data(), c.values.data(), c.pixels.size());
            c.used = true;
            ++gWvCvCacheHits;
            return;
        }
    QImageDcCapture capture;
    {
        // The context lets go of the capture however the drawing ends.
        struct Release {
            OrvDc* dc;
            ~Release() { QImageDcCaptureSet(dc, nullptr); }
        } release{dc};
        QImageDcCaptureSet(dc, &capture);
        WvCvsDraw(dc, curve, settings, sweep, kind, win, xdivs, ydivs, colour);
    }
    if (!capture.plain) return;
    Curve c;
    c.key = key;
    c.used = true;
    c.pixels = std::move(capture.pixels);
    c.values.reserve(c.pixels.size());
    const QImage* image = QImageDcImage(dc);
    const auto* bits = reinterpret_cast<const QRgb*>(image->constBits());
    for (uint32_t p : c.pixels) c.values.push_back(bits[p]);
    kept.push_back(std::move(c));
}

void WvCvCacheBegin(const WvWindowRec& w) {
    if (!Slot(w)) return;
    for (Curve& c : gWvCvKept[w.PoolIdx]) c.used = false;
}

void WvCvCacheEnd(const WvWindowRec& w) {
    if (!Slot(w)) return;
    std::vector<Curve>& kept = gWvCvKept[w.PoolIdx];
    std::erase_if(kept, [](const Curve& c) { return !c.used; });
    gWvCvDrawn[w.PoolIdx] = true;
}

void WvCvCacheDrop(int16_t poolIdx) {
    if (poolIdx >= 1 && poolIdx <= kWvWinMax) {
        gWvCvKept[poolIdx].clear();
        gWvCvDrawn[poolIdx] = false;
    }
}

void WvCvCacheClear() {
    for (std::vector<Curve>& kept : gWvCvKept) kept.clear();
    for (bool& drawn : gWvCvDrawn) drawn = false;
}
