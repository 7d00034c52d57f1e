/*
 * Keeps the pixels each panel of a trace window produced and copies them back when the same
 * drawing would come out again. A screen drawing is framed by WvPanelsBegin, which names the box
 * and clears the used marks, and WvPanelsEnd, which discards the panels not used in between.
 * WvPanelDraw either replays a kept panel or runs the drawing and records it. The kept panels and
 * the current box are stored per window slot, and outside that frame WvPanelDraw simply draws.
 */
#include "windows/render/wvpanels.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/picturebox.h"
#include "platform/qimage_dc.h"
#include "windows/render/wvkeyhash.h"
#include "windows/trace/wvpools.h"

int32_t gWvPanelHits = 0;

namespace {

// The picture box's own drawing properties, which its setters hand on to
// the context.
struct BoxState {
    OrvColor fore = 0, fill = 0;
    int fillStyle = 0, drawWidth = 0, drawStyle = 0, drawMode = 0;
    std::string fontName;
    float fontSize = 0;
    bool bold = false, italic = false;

    static BoxState Of(const PictureBox& b) {
        // The values stand in the order the fields are declared. A new field also needs its place
        // here, in Give and in KeyState.
        return {b.ForeColor(), b.FillColor(), b.FillStyle(), b.DrawWidth(), b.DrawStyle(), b.DrawMode(),
                b.FontName(), b.FontSize(), b.FontBold(), b.FontItalic()};
    }
    void Give(PictureBox& b) const {
        b.SetForeColor(fore);
        b.SetFillColor(fill);
        b.SetFillStyle(fillStyle);
        b.SetDrawWidth(drawWidth);
        b.SetDrawStyle(drawStyle);
        b.SetDrawMode(drawMode);
        b.SetFontName(fontName);
        b.SetFontSize(fontSize);
        b.SetFontBold(bold);
        b.SetFontItalic(italic);
    }
};

// One panel drawing: the box it wrote in (right, bottom excluded), the
// pixels there before and after it, and the state it left.
struct Panel {
    uint32_t panel = 0;
    uint64_t key = 0;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::vector<uint32_t> before, after;
    BoxState box;
    QImageDcState dc;
    // Set when the panel is drawn or replayed in the current drawing; WvPanelsEnd removes the
    // panels without it.
    bool used = false;
};
// Indexed by PoolIdx, which starts at 1, so entry 0 stays empty.
std::vector<Panel> gWvPanelsKept[kWvWinMax + 1];
// The box of the screen drawing under way, per slot.
const PictureBox* gWvPanelsBox[kWvWinMax + 1] = {};

bool Slot(const WvWindowRec& w) { return w.PoolIdx >= 1 && w.PoolIdx <= kWvWinMax; }

// Hashes the starting state a drawing may depend on, such as colours, fonts, clip and pen
// position. The casts to uint32_t matter for negative values: a clipTop of -1 widened directly
// would set the upper half too and hide clipLeft.
void KeyState(WvKeyHash& k, const PictureBox& box, const QImageDcState& s) {
    k.Word(uint64_t(box.ForeColor()) << 32 | box.FillColor());
    k.Word(uint64_t(uint32_t(box.FillStyle())) << 48 | uint64_t(uint32_t(box.DrawWidth())) << 16 |
           uint32_t(box.DrawStyle()) << 8 | uint32_t(box.DrawMode()));
    k.Str(box.FontName());
    uint32_t bits;
    const float size = box.FontSize();
    std::memcpy(&bits, &size, 4);
    k.Word(uint64_t(bits) << 2 | uint64_t(box.FontBold()) << 1 | uint64_t(box.FontItalic()));
    k.Word(uint64_t(uint32_t(s.width)) << 32 | uint32_t(s.height));
    k.Word(uint64_t(uint32_t(s.stride)) << 32 | uint32_t(s.clipped));
    k.Word(uint64_t(uint32_t(s.clipLeft)) << 32 | uint32_t(s.clipTop));
    k.Word(uint64_t(uint32_t(s.clipRight)) << 32 | uint32_t(s.clipBottom));
    k.Word(uint64_t(s.penColor) << 32 | uint32_t(s.penWidth));
    k.Word(uint64_t(uint32_t(s.penStyle)) << 32 | s.brushColor);
    k.Word(uint64_t(uint32_t(s.brushStyle)) << 32 | uint32_t(s.rop));
    k.Word(uint64_t(uint32_t(s.fillMode)) << 32 | s.bkColor);
    k.Word(uint64_t(uint32_t(s.bkMode)) << 32 | s.textColor);
    k.Bytes(s.fontName.constData(), size_t(s.fontName.size()) * sizeof(QChar));
    std::memcpy(&bits, &s.fontSize, 4);
    k.Word(uint64_t(bits) << 2 | uint64_t(s.bold) << 1 | uint64_t(s.italic));
    k.Word(uint64_t(uint32_t(s.x)) << 32 | uint32_t(s.y));
    k.Word(uint64_t(s.dashPos));
}

bool SameState(const QImageDcState& a, const QImageDcState& b) {
    // Without a clip its coordinates mean nothing, so they are compared only when both states are
    // clipped.
    return a.clipped == b.clipped && (!a.clipped || (a.clipLeft == b.clipLeft && a.clipTop == b.clipTop &&
                                                     a.clipRight == b.clipRight && a.clipBottom == b.clipBottom)) &&
           a.saved == b.saved;
}

// The pixels of the box l, t, r, b row after row.
void Read(const QImage& image, int32_t l, int32_t t, int32_t r, int32_t b, std::vector<uint32_t>& out) {
    out.clear();
    out.reserve(size_t(r - l) * size_t(b - t));
    for (int32_t y = t; y < b; ++y) {
        // Rows are read as QRgb, so the image must have 32 bits per pixel.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        out.insert(out.end(), row + l, row + r);
    }
}

// The ground must match as well as the key, because the kept pixels include whatever showed
// through between the drawn ones.
bool Holds(const QImage& image, const Panel& p) {
    const size_t n = size_t(p.right - p.left);
    for (int32_t y = p.top; y < p.bottom; ++y)
        if (std::memcmp(p.before.data() + size_t(y - p.top) * n,
                        reinterpret_cast<const QRgb*>(image.constScanLine(y)) + p.left, n * sizeof(QRgb)) != 0)
            return false;
    return true;
}

void Write(QImage& image, const Panel& p) {
    const size_t n = size_t(p.right - p.left);
    for (int32_t y = p.top; y < p.bottom; ++y)
        std::memcpy(reinterpret_cast<QRgb*>(image.scanLine(y)) + p.left, p.after.data() + size_t(y - p.top) * n,
                    n * sizeof(QRgb));
}

}  // namespace

void WvPanelDraw(PictureBox* box, const WvWindowRec& w, uint32_t panel, const std::function<uint64_t()>& panelKey,
                 const GnlRect& within, const std::function<void()>& draw) {
    QImageDcState start;
    // Draws without keeping anything if there is no box or slot, if the box is not the one given
    // to WvPanelsBegin, or if the context has no image state to read.
    if (!box || !Slot(w) || gWvPanelsBox[w.PoolIdx] != box || !QImageDcStateOf(box->Dc(), start)) {
        draw();
        return;
    }
    WvKeyHash k;
    // The caller's key must cover all data the drawing reads; only the panel number and the box
    // and context state are added here. A value left out of it would let an outdated picture be
    // replayed.
    k.Word(panelKey());
    k.Word(panel);
    KeyState(k, *box, start);
    const uint64_t key = k.h;
    QImage& image = *QImageDcImage(box->Dc());
    std::vector<Panel>& kept = gWvPanelsKept[w.PoolIdx];
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        // A panel number may come up more than once in a drawing. Skipping the used entries gives
        // each call its own.
        if (it->panel != panel || it->used) continue;
        if (it->key == key && Holds(image, *it)) {
            Write(image, *it);
            // The box's setters also change the context, so the context's own state has to be set
            // after them.
            it->box.Give(*box);
            QImageDcStateSet(box->Dc(), it->dc);
            it->used = true;
            ++gWvPanelHits;
            return;
        }
        // The panel drawn from another start: its kept pixels are of no use.
        kept.erase(it);
        // The erase has made the iterator invalid, so the search must stop here.
        break;
    }
    // The expected box, inside the picture (right and bottom excluded).
    const int32_t l = std::max(within.left, 0), t = std::max(within.top, 0);
    const int32_t r = std::min(within.right + 1, image.width()), b = std::min(within.bottom + 1, image.height());
    if (r <= l || b <= t) {
        draw();
        return;
    }
    Panel p;
    p.panel = panel;
    p.key = key;
    // The whole expected box is saved, because the part really written is known only after the
    // drawing.
    Read(image, l, t, r, b, p.before);
    QImageDcCapture capture;
    capture.listed = false;
    {
        // The context lets go of the capture however the drawing ends.
        struct Release {
            OrvDc* dc;
            ~Release() { QImageDcCaptureSet(dc, nullptr); }
        } release{box->Dc()};
        QImageDcCaptureSet(box->Dc(), &capture);
        draw();
    }
    QImageDcStateOf(box->Dc(), p.dc);
    // Kept only when it wrote inside the expected box, read nothing back and
    // left the clip and the saved states as it found them.
    if (capture.reads || !SameState(start, p.dc)) return;
    // Pixels written outside the expected box were not saved beforehand, so such a drawing stays
    // on screen but is not kept.
    if (capture.right > capture.left &&
        (capture.left < l || capture.top < t || capture.right > r || capture.bottom > b))
        return;
    const QImage& now = *QImageDcImage(box->Dc());
    p.left = l, p.top = t, p.right = r, p.bottom = b;
    if (capture.right > capture.left) {
        // Only the box it wrote in: what lies around it the drawing never
        // touched.
        p.left = capture.left, p.top = capture.top, p.right = capture.right, p.bottom = capture.bottom;
        std::vector<uint32_t> before;
        const size_t n = size_t(r - l);
        before.reserve(size_t(p.right - p.left) * size_t(p.bottom - p.top));
        for (int32_t y = p.top; y < p.bottom; ++y) {
            // Finds the row in the larger saved box: with l 10, t 20 and n 100, a panel at left 30
            // and top 25 starts at 5 * 100 + 20 = 520.
            const uint32_t* row = p.before.data() + size_t(y - t) * n + size_t(p.left - l);
            before.insert(before.end(), row, row + (p.right - p.left));
        }
        p.before = std::move(before);
    } else {
        // A drawing that wrote nothing is kept with zero width, so a replay still restores the
        // state it left.
        p.right = p.left;
        p.before.clear();
    }
    Read(now, p.left, p.top, p.right, p.bottom, p.after);
    p.box = BoxState::Of(*box);
    p.used = true;
    kept.push_back(std::move(p));
}

void WvPanelsBegin(const WvWindowRec& w, const PictureBox* box) {
    if (!Slot(w)) return;
    gWvPanelsBox[w.PoolIdx] = box;
    for (Panel& p : gWvPanelsKept[w.PoolIdx]) p.used = false;
}

void WvPanelsEnd(const WvWindowRec& w) {
    if (!Slot(w)) return;
    // From here on a drawing into this slot is no longer kept, until the next WvPanelsBegin.
    gWvPanelsBox[w.PoolIdx] = nullptr;
    std::erase_if(gWvPanelsKept[w.PoolIdx], [](const Panel& p) { return !p.used; });
}

void WvPanelsDrop(int16_t poolIdx) {
    // An index outside the slots is ignored.
    if (poolIdx >= 1 && poolIdx <= kWvWinMax) {
        gWvPanelsKept[poolIdx].clear();
        gWvPanelsBox[poolIdx] = nullptr;
    }
}

void WvPanelsClear() {
    for (std::vector<Panel>& kept : gWvPanelsKept) kept.clear();
    for (const PictureBox*& box : gWvPanelsBox) box = nullptr;
}
