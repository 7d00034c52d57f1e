// Raster drawing context over a QImage. Lines, fills and outlines are
// rasterised here pixel by pixel so that the pictures match the window
// system's rules exactly (QPainter is used only for text and for the outline
// of pens wider than one pixel, whose coverage is then put through the same
// raster modes as everything else).
#include "platform/qimage_dc.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/cp1252.h"

namespace {

struct FontEntry;

struct DcState {
    OrvColor penColor = 0;
    int32_t penWidth = 1;
    int32_t penStyle = ORVDC_PEN_SOLID;
    OrvColor brushColor = 0xFFFFFF;
    int32_t brushStyle = ORVDC_BRUSH_SOLID;
    int32_t rop = ORVDC_R2_COPYPEN;
    int32_t fillMode = ORVDC_FILL_ALTERNATE;
    OrvColor textColor = 0;
    OrvColor bkColor = 0xFFFFFF;
    int32_t bkMode = ORVDC_BK_TRANSPARENT;
    QString fontName = QStringLiteral("MS Sans Serif");
    float fontSize = 8.25f;
    bool bold = false;
    bool italic = false;
    FontEntry* font = nullptr;  // FontOf's answer for the fields above
    bool clipped = false;
    int32_t clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // right, bottom excluded
    int32_t x = 0, y = 0;
};

struct ImageDc {
    OrvDc dc;
    QImage* image = nullptr;
    DcState s;
    std::vector<DcState> saved;
    int64_t dashPos = 0;  // pixels into the pen's pattern; MoveTo starts it anew
    QImage mask;          // coverage of shapes drawn with wide pens
    // Texts drawn one after another share a painter: it begins at the first
    // and ends before anything else touches the pixels (the other drawing
    // writes them directly) or the image leaves the context.
    std::unique_ptr<QPainter> text;
    QRect textClip;
    const FontEntry* textFont = nullptr;
    QRgb textPen = 0;
    QImageDcCapture* capture = nullptr;
};

ImageDc& Of(OrvDc* dc) { return *static_cast<ImageDc*>(dc->user); }

void TextEnd(ImageDc& d) { d.text.reset(); }

// 0x00BBGGRR to and from the image's 0xAARRGGBB.
uint32_t ToRgb(OrvColor c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
OrvColor FromRgb(QRgb p) { return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16); }

// Raster mode m applied bit by bit: (m - 1) is the truth table, bit 2p + d.
uint32_t RopApply(int32_t mode, uint32_t pen, uint32_t dst) {
    const unsigned t = static_cast<unsigned>(mode - 1) & 15u;
    uint32_t r = 0;
    if (t & 1u) r |= ~pen & ~dst;
    if (t & 2u) r |= ~pen & dst;
    if (t & 4u) r |= pen & ~dst;
    if (t & 8u) r |= pen & dst;
    return r & 0xFFFFFFu;
}

// Raster modes whose result does not depend on what the pixel held.
bool RopIgnoresDst(int32_t mode) {
    const unsigned t = static_cast<unsigned>(mode - 1) & 15u;
    return ((t & 1u) != 0) == ((t & 2u) != 0) && ((t & 4u) != 0) == ((t & 8u) != 0);
}

// The writable part of the image for one drawing call: image bounds and
// clip rectangle, right and bottom excluded.
struct Surface {
    uchar* bits;
    qsizetype bpl;
    int32_t l, t, r, b;
    QImageDcCapture* capture;

    bool Inside(int64_t x, int64_t y) const { return x >= l && x < r && y >= t && y < b; }
    QRgb* At(int32_t x, int32_t y) const {
        return reinterpret_cast<QRgb*>(bits + bpl * y) + x;
    }
    void Captured(int64_t x, int64_t y, int32_t rop) const {
        if (capture) [[unlikely]]
            Capture(x, y, rop);
    }
    // Out of the drawing loops: a drawing without a capture pays one test
    // a pixel.
    [[gnu::noinline]] void Capture(int64_t x, int64_t y, int32_t rop) const {
        if (!RopIgnoresDst(rop)) capture->plain = false;
        if (capture->listed)
            capture->pixels.push_back(uint32_t(y * (bpl / 4) + x));
        else
            Bound(capture, x, y, x + 1, y + 1);
    }
    // Widens the capture's bounds by the box l, t, r, b (r, b excluded).
    static void Bound(QImageDcCapture* c, int64_t l, int64_t t, int64_t r, int64_t b) {
        if (!c || r <= l || b <= t) return;
        if (c->right <= c->left) {
            c->left = int32_t(l), c->top = int32_t(t), c->right = int32_t(r), c->bottom = int32_t(b);
            return;
        }
        c->left = std::min(c->left, int32_t(l));
        c->top = std::min(c->top, int32_t(t));
        c->right = std::max(c->right, int32_t(r));
        c->bottom = std::max(c->bottom, int32_t(b));
    }
    void Plot(int64_t x, int64_t y, uint32_t rgb, int32_t rop) const {
        if (!Inside(x, y)) return;
        Captured(x, y, rop);
        QRgb* p = At(static_cast<int32_t>(x), static_cast<int32_t>(y));
        *p = 0xFF000000u | RopApply(rop, rgb, *p & 0xFFFFFFu);
    }
};

// A drawing whose pixels a capture cannot list (text, copied bits, reads).
void NotCapturable(ImageDc& d) {
    if (d.capture) d.capture->plain = false;
}

Surface SurfaceOf(ImageDc& d) {
    TextEnd(d);
    Surface s{d.image->bits(), d.image->bytesPerLine(), 0, 0, d.image->width(),
              d.image->height(), d.capture};
    if (d.s.clipped) {
        s.l = std::max(s.l, d.s.clipLeft);
        s.t = std::max(s.t, d.s.clipTop);
        s.r = std::min(s.r, d.s.clipRight);
        s.b = std::min(s.b, d.s.clipBottom);
    }
    if (s.r < s.l) s.r = s.l;
    if (s.b < s.t) s.b = s.t;
    return s;
}

// ---- pens ------------------------------------------------------------------

bool PenIsNull(const DcState& s) { return s.penStyle == ORVDC_PEN_NULL; }
bool PenIsWide(const DcState& s) { return !PenIsNull(s) && s.penWidth > 1; }

// On and off runs of the styled cosmetic pens, in pixels.
bool PatternOn(int32_t style, int64_t pos) {
    static const int dash[] = {18, 6};
    static const int dot[] = {3, 3};
    static const int dashDot[] = {9, 6, 3, 6};
    static const int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    const int* runs = nullptr;
    int n = 0;
    switch (style) {
    case ORVDC_PEN_DASH: runs = dash; n = 2; break;
    case ORVDC_PEN_DOT: runs = dot; n = 2; break;
    case ORVDC_PEN_DASHDOT: runs = dashDot; n = 4; break;
    case ORVDC_PEN_DASHDOTDOT: runs = dashDotDot; n = 6; break;
    default: return true;
    }
    int period = 0;
    for (int i = 0; i < n; ++i) period += runs[i];
    int p = static_cast<int>(pos % period);
    for (int i = 0; i < n; ++i) {
        if (p < runs[i]) return (i % 2) == 0;
        p -= runs[i];
    }
    return true;
}

// One pixel of a cosmetic pen at pattern position pos.
void PenPixel(const ImageDc& d, const Surface& s, int64_t x, int64_t y, int64_t pos) {
    if (PatternOn(d.s.penStyle, pos))
        s.Plot(x, y, ToRgb(d.s.penColor), d.s.rop);
    else if (d.s.bkMode == ORVDC_BK_OPAQUE)
        s.Plot(x, y, ToRgb(d.s.bkColor), d.s.rop);
}

// The pixels of the line (x0, y0)-(x1, y1) from step first to step last:
// one pixel per step along the major axis, the minor coordinate rounded to
// the nearest pixel (halves away from the start). Step i lies at minor
// offset floor((2 i minor + major) / (2 major)), kept as a quotient and a
// remainder so that each step costs an addition.
template <class Fn>
void LineSteps(int64_t x0, int64_t y0, int64_t dx, int64_t dy, int64_t first, int64_t last,
               Fn&& pixel) {
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const int64_t major = xMajor ? (dx < 0 ? -dx : dx) : (dy < 0 ? -dy : dy);
    const int64_t minor = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
    const int64_t sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t den = 2 * major;
    const int64_t num = 2 * first * minor + major;
    int64_t q = num / den, rem = num % den;
    for (int64_t i = first; i <= last; ++i) {
        const int64_t a = sMajor * i, b = sMinor * q;
        if (xMajor)
            pixel(x0 + a, y0 + b, i);
        else
            pixel(x0 + b, y0 + a, i);
        rem += 2 * minor;
        if (rem >= den) {
            rem -= den;
            ++q;
        }
    }
}

// Cosmetic line without its end pixel. Only the steps that can reach the
// surface are walked, so far-away end points cost nothing.
void CosmeticLine(ImageDc& d, const Surface& s, int64_t x0, int64_t y0, int64_t x1,
                  int64_t y1) {
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t n = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    if (n == 0) return;
    // Parameter range [lo, hi] of the segment inside the surface, widened by
    // two pixels against rounding.
    double lo = 0.0, hi = 1.0;
    auto clip = [&](double p0, double dp, double minV, double maxV) {
        if (dp == 0.0) {
            if (p0 < minV || p0 > maxV) hi = -1.0;
            return;
        }
        double a = (minV - p0) / dp, b = (maxV - p0) / dp;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
    };
    clip(double(x0), double(dx), s.l - 2.0, s.r + 1.0);
    clip(double(y0), double(dy), s.t - 2.0, s.b + 1.0);
    if (hi >= lo) {
        const int64_t first = std::max<int64_t>(0, int64_t(std::floor(lo * n)) - 2);
        const int64_t last = std::min<int64_t>(n - 1, int64_t(std::ceil(hi * n)) + 2);
        const bool solid = d.s.penStyle == ORVDC_PEN_SOLID || d.s.penStyle == ORVDC_PEN_INSIDEFRAME;
        if (solid && d.s.rop == ORVDC_R2_COPYPEN) {
            const QRgb rgb = 0xFF000000u | ToRgb(d.s.penColor);
            if (s.capture)
                LineSteps(x0, y0, dx, dy, first, last, [&](int64_t x, int64_t y, int64_t) {
                    if (!s.Inside(x, y)) return;
                    s.Capture(x, y, ORVDC_R2_COPYPEN);
                    *s.At(int32_t(x), int32_t(y)) = rgb;
                });
            else
                LineSteps(x0, y0, dx, dy, first, last, [&](int64_t x, int64_t y, int64_t) {
                    if (s.Inside(x, y)) *s.At(int32_t(x), int32_t(y)) = rgb;
                });
        } else {
            const int64_t base = d.dashPos;
            LineSteps(x0, y0, dx, dy, first, last,
                      [&](int64_t x, int64_t y, int64_t i) { PenPixel(d, s, x, y, base + i); });
        }
    }
    d.dashPos += n;
}

// ---- coverage masks for wide pens --------------------------------------------

struct MaskBox {
    int32_t l, t, r, b;  // right, bottom excluded; empty when r <= l or b <= t
};

MaskBox MaskBegin(ImageDc& d, const Surface& s, int64_t l, int64_t t, int64_t r, int64_t b) {
    const int64_t m = d.s.penWidth + 2;
    MaskBox box{int32_t(std::max<int64_t>(s.l, l - m)), int32_t(std::max<int64_t>(s.t, t - m)),
                int32_t(std::min<int64_t>(s.r, r + m)), int32_t(std::min<int64_t>(s.b, b + m))};
    if (box.r <= box.l || box.b <= box.t) return box;
    if (d.mask.size() != d.image->size()) d.mask = QImage(d.image->size(), QImage::Format_Grayscale8);
    for (int32_t y = box.t; y < box.b; ++y)
        std::memset(d.mask.scanLine(y) + box.l, 0, size_t(box.r - box.l));
    return box;
}

QPainter* MaskPainter(ImageDc& d, const MaskBox& box, QPainter& p) {
    p.begin(&d.mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(QRect(box.l, box.t, box.r - box.l, box.b - box.t));
    p.setPen(QPen(Qt::white, d.s.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    return &p;
}

void MaskApply(ImageDc& d, const Surface& s, const MaskBox& box) {
    const uint32_t rgb = ToRgb(d.s.penColor);
    for (int32_t y = box.t; y < box.b; ++y) {
        const uchar* m = d.mask.constScanLine(y);
        for (int32_t x = box.l; x < box.r; ++x)
            if (m[x]) s.Plot(x, y, rgb, d.s.rop);
    }
}

int32_t Clamp16(int64_t v) { return int32_t(std::clamp<int64_t>(v, -1000000, 1000000)); }

void WideLine(ImageDc& d, const Surface& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    MaskBox box = MaskBegin(d, s, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1,
                            std::max(y0, y1) + 1);
    if (box.r <= box.l || box.b <= box.t) return;
    QPainter p;
    MaskPainter(d, box, p)->drawLine(QPoint(Clamp16(x0), Clamp16(y0)), QPoint(Clamp16(x1), Clamp16(y1)));
    p.end();
    MaskApply(d, s, box);
}

// ---- polygon fill ------------------------------------------------------------

// Pixel centres lie on whole coordinates; an edge covers the rows from its
// upper end up to, not including, its lower end, and a span covers the
// pixels from its left crossing up to, not including, its right crossing.
void FillPolygon(const Surface& s, const OrvDcPoint* pts, int32_t n, bool winding,
                 uint32_t rgb, int32_t rop) {
    if (n < 3) return;
    int64_t ymin = pts[0].y, ymax = pts[0].y;
    for (int32_t i = 1; i < n; ++i) {
        ymin = std::min<int64_t>(ymin, pts[i].y);
        ymax = std::max<int64_t>(ymax, pts[i].y);
    }
    ymin = std::max<int64_t>(ymin, s.t);
    ymax = std::min<int64_t>(ymax, s.b);
    struct Cross {
        double x;
        int dir;
    };
    std::vector<Cross> xs;
    for (int64_t y = ymin; y < ymax; ++y) {
        xs.clear();
        for (int32_t i = 0; i < n; ++i) {
            const OrvDcPoint& a = pts[i];
            const OrvDcPoint& b = pts[(i + 1) % n];
            if (a.y == b.y) continue;
            const int64_t ya = std::min(a.y, b.y), yb = std::max(a.y, b.y);
            if (y < ya || y >= yb) continue;
            const double x = a.x + double(y - a.y) * double(int64_t(b.x) - a.x) / double(int64_t(b.y) - a.y);
            xs.push_back({x, b.y > a.y ? 1 : -1});
        }
        std::sort(xs.begin(), xs.end(), [](const Cross& p, const Cross& q) { return p.x < q.x; });
        auto span = [&](double xa, double xb) {
            const int64_t from = std::max<int64_t>(int64_t(std::ceil(xa)), s.l);
            const int64_t to = std::min<int64_t>(int64_t(std::ceil(xb)), s.r);
            for (int64_t x = from; x < to; ++x) s.Plot(x, y, rgb, rop);
        };
        if (!winding) {
            for (size_t k = 0; k + 1 < xs.size(); k += 2) span(xs[k].x, xs[k + 1].x);
        } else {
            int wn = 0;
            for (size_t k = 0; k + 1 < xs.size(); ++k) {
                wn += xs[k].dir;
                if (wn != 0) span(xs[k].x, xs[k + 1].x);
            }
        }
    }
}

// ---- ellipses ----------------------------------------------------------------

// Outline pixels of the ellipse that fills the box l..r-1 x t..b-1, in the
// order of their angle counter-clockwise from the ray at angle a0 (radians,
// y upwards), with that angle difference.
struct ArcPixel {
    int32_t x, y;
    double a;
};

std::vector<ArcPixel> EllipseOutline(int32_t l, int32_t t, int32_t r, int32_t b, double a0) {
    std::vector<ArcPixel> out;
    const int32_t w = r - l, h = b - t;
    if (w <= 0 || h <= 0) return out;
    const double ra = (w - 1) / 2.0, rb = (h - 1) / 2.0;
    const double cx = l + ra, cy = t + rb;
    std::vector<uint8_t> on(size_t(w) * size_t(h), 0);
    auto mark = [&](int64_t x, int64_t y) {
        if (x >= l && x < r && y >= t && y < b) on[size_t(y - t) * size_t(w) + size_t(x - l)] = 1;
    };
    if (w <= 2 || h <= 2) {
        std::fill(on.begin(), on.end(), 1);
    } else {
        // Both the column-wise and the row-wise points of the centre line, so
        // that the outline has no gap on steep or flat stretches; halves go
        // towards the centre.
        for (int32_t x = l; x < r; ++x) {
            const double u = (x - cx) / ra;
            const double v = rb * std::sqrt(std::max(0.0, 1.0 - u * u));
            mark(x, int64_t(std::floor(cy - v + 0.5)));
            mark(x, int64_t(std::ceil(cy + v - 0.5)));
        }
        for (int32_t y = t; y < b; ++y) {
            const double v = (y - cy) / rb;
            const double u = ra * std::sqrt(std::max(0.0, 1.0 - v * v));
            mark(int64_t(std::floor(cx - u + 0.5)), y);
            mark(int64_t(std::ceil(cx + u - 0.5)), y);
        }
    }
    const double twoPi = 2.0 * M_PI;
    for (int32_t y = t; y < b; ++y)
        for (int32_t x = l; x < r; ++x)
            if (on[size_t(y - t) * size_t(w) + size_t(x - l)]) {
                double a = std::atan2(-(y - cy), x - cx) - a0;
                a = std::fmod(a, twoPi);
                if (a < 0) a += twoPi;
                out.push_back({x, y, a});
            }
    std::sort(out.begin(), out.end(), [](const ArcPixel& p, const ArcPixel& q) { return p.a < q.a; });
    return out;
}

void Normalize(int32_t* l, int32_t* t, int32_t* r, int32_t* b) {
    if (*l > *r) std::swap(*l, *r);
    if (*t > *b) std::swap(*t, *b);
}

// ---- fonts -------------------------------------------------------------------

// A text as it is drawn: pieces laid out once, each at its whole-pixel
// offset from the text's start, and the width of them all.
struct TextRun {
    std::vector<std::pair<int, QStaticText>> pieces;
    int width = 0;
};

// A font with its metrics and the texts measured and laid out in it. A
// repaint draws and measures a few hundred strings in three or four fonts;
// building a QFont and its metrics for each was most of a repaint's time.

struct FontEntry {
    QFont font;
    QFontMetrics fm;
    QFontMetricsF fmf;
    int ascent = 0;
    int height = 0;
    std::unordered_map<QString, TextRun> runs;  // texts shaped once for drawing and measuring
    // Per digit and decimal sign, either way round: where the second must
    // start after the first's own start (SecondAt).
    std::unordered_map<uint32_t, int> secondAt;
    std::unordered_map<QString, QRect> inks;  // the texts' glyph ink boxes, as drawn

    explicit FontEntry(const QFont& f) : font(f), fm(f), fmf(f), ascent(fm.ascent()), height(fm.height()) {}

    QStaticText Laid(const QString& text) const {
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        st.prepare(QTransform(), font);
        return st;
    }

    // A text drawn alone at x = 0, with room for overhangs on both sides.
    QImage Ink(const QString& text) const {
        QImage img(fm.horizontalAdvance(text) + 4 * height, 2 * height, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawStaticText(QPoint(height, height / 2), Laid(text));
        return img;
    }

    // At small sizes without smoothing the foot of a 1 (and at some sizes
    // other digits) runs into a decimal point next to it, and "1.5" reads
    // "15": the second of the two then starts a whole pixel further on, as
    // far as a clear column between them needs. 0: the two laid out in one
    // piece are apart already.
    int SecondAt(QChar first, QChar second) {
        const uint32_t key = (uint32_t(first.unicode()) << 16) | second.unicode();
        const auto it = secondAt.find(key);
        if (it != secondAt.end()) return it->second;
        const QImage head = Ink(QString(first)), both = Ink(QString(first) + second), alone = Ink(QString(second));
        // The rightmost column of the first's ink and the leftmost of the
        // second's: in the two drawn whole, the pixels the first leaves dark.
        int headRight = -1, tailLeft = both.width(), aloneLeft = alone.width();
        for (int y = 0; y < both.height(); ++y)
            for (int x = 0; x < both.width(); ++x) {
                const bool h = x < head.width() && (head.pixel(x, y) & 0xFFFFFF);
                if (h) headRight = std::max(headRight, x);
                if (!h && (both.pixel(x, y) & 0xFFFFFF)) tailLeft = std::min(tailLeft, x);
                if (x < alone.width() && (alone.pixel(x, y) & 0xFFFFFF)) aloneLeft = std::min(aloneLeft, x);
            }
        int at = 0;
        if (headRight >= 0 && tailLeft <= headRight + 1 && aloneLeft < alone.width())
            at = std::max(int(std::floor(fmf.horizontalAdvance(first))), headRight + 2 - aloneLeft);
        secondAt.emplace(key, at);
        return at;
    }

    const TextRun& Run(const QString& text) {
        const auto it = runs.find(text);
        if (it != runs.end()) return it->second;
        // Labels and readouts repeat; numbers that change on every sweep
        // must not make the table grow without end.
        if (runs.size() >= 4096) runs.clear();
        auto sign = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); };
        TextRun run;
        int start = 0, x = 0;  // the piece being gathered: its first character and offset
        for (int i = 0; i + 1 < text.size(); ++i) {
            const QChar a = text[i], b = text[i + 1];
            if (!((a.isDigit() && sign(b)) || (sign(a) && b.isDigit()))) continue;
            const int at = SecondAt(a, b);
            if (at == 0) continue;
            const QString before = text.mid(start, i - start);
            const int aX = x + int(std::lround(fmf.horizontalAdvance(before)));
            if (!before.isEmpty()) run.pieces.emplace_back(x, Laid(before));
            run.pieces.emplace_back(aX, Laid(QString(a)));
            x = aX + at;
            start = i + 1;
        }
        const QString rest = text.mid(start);
        run.pieces.emplace_back(x, Laid(rest));
        run.width = start == 0 ? fm.horizontalAdvance(text) : x + fm.horizontalAdvance(rest);
        return runs.emplace(text, std::move(run)).first->second;
    }

    int Width(const QString& text) { return Run(text).width; }

    // The glyphs' ink box of the text as drawn, relative to its baseline
    // start: the font engine's box of the text in one piece, its right edge
    // moved on by what the clear columns beside decimal signs add.
    const QRect& InkBox(const QString& text) {
        const auto it = inks.find(text);
        if (it != inks.end()) return it->second;
        if (inks.size() >= 4096) inks.clear();
        const int shift = Width(text) - fm.horizontalAdvance(text);
        return inks.emplace(text, fm.boundingRect(text).adjusted(0, 0, std::max(0, shift), 0)).first->second;
    }
};

FontEntry& FontOf(DcState& s) {
    if (s.font) return *s.font;
    // Points at the window system's 96 pixels per inch.
    const int pixels = std::max(1, int(std::lround(s.fontSize * 96.0 / 72.0)));
    const QString family = QImageDcFontFamily(s.fontName);
    const QString key = family + QLatin1Char('/') + QString::number(pixels) +
                        QLatin1Char(s.bold ? 'b' : '-') + QLatin1Char(s.italic ? 'i' : '-');
    // Fonts live as long as the program: the program uses a handful.
    static auto* fonts = new std::unordered_map<QString, std::unique_ptr<FontEntry>>;
    auto it = fonts->find(key);
    if (it == fonts->end()) {
        QFont f(family);
        f.setPixelSize(pixels);
        f.setBold(s.bold);
        f.setItalic(s.italic);
        f.setStyleStrategy(QFont::NoAntialias);
        it = fonts->emplace(key, std::make_unique<FontEntry>(f)).first;
    }
    s.font = it->second.get();
    return *it->second;
}

QString TextOf(const char* text, int32_t length) {
    if (!text || length <= 0) return QString();
    return Cp1252ToQ(std::string(text, size_t(length)));
}

// ---- the interface -----------------------------------------------------------

void DcSaveDc(OrvDc* dc) { Of(dc).saved.push_back(Of(dc).s); }
void DcRestoreDc(OrvDc* dc) {
    ImageDc& d = Of(dc);
    if (d.saved.empty()) return;
    d.s = d.saved.back();
    d.saved.pop_back();
}

void DcSetPen(OrvDc* dc, OrvColor color, int32_t width, int32_t style) {
    ImageDc& d = Of(dc);
    d.s.penColor = color & 0xFFFFFFu;
    d.s.penWidth = std::max(1, width);
    d.s.penStyle = (style >= ORVDC_PEN_SOLID && style <= ORVDC_PEN_INSIDEFRAME) ? style : ORVDC_PEN_SOLID;
    // Wide pens draw solid whatever the style asked.
    if (d.s.penWidth > 1 && d.s.penStyle != ORVDC_PEN_NULL) d.s.penStyle = ORVDC_PEN_SOLID;
}
void DcSetBrush(OrvDc* dc, OrvColor color, int32_t style) {
    Of(dc).s.brushColor = color & 0xFFFFFFu;
    Of(dc).s.brushStyle = style == ORVDC_BRUSH_NULL ? ORVDC_BRUSH_NULL : ORVDC_BRUSH_SOLID;
}
void DcSetRop2(OrvDc* dc, int32_t mode) {
    if (mode >= ORVDC_R2_BLACK && mode <= ORVDC_R2_WHITE) Of(dc).s.rop = mode;
}
void DcSetPolyFillMode(OrvDc* dc, int32_t mode) {
    Of(dc).s.fillMode = mode == ORVDC_FILL_WINDING ? ORVDC_FILL_WINDING : ORVDC_FILL_ALTERNATE;
}
void DcSetTextColor(OrvDc* dc, OrvColor color) { Of(dc).s.textColor = color & 0xFFFFFFu; }
void DcSetBkColor(OrvDc* dc, OrvColor color) { Of(dc).s.bkColor = color & 0xFFFFFFu; }
void DcSetBkMode(OrvDc* dc, int32_t mode) {
    Of(dc).s.bkMode = mode == ORVDC_BK_OPAQUE ? ORVDC_BK_OPAQUE : ORVDC_BK_TRANSPARENT;
}
void DcSetFont(OrvDc* dc, const char* name, float size, int32_t bold, int32_t italic) {
    DcState& s = Of(dc).s;
    if (name && *name) s.fontName = Cp1252ToQ(name);
    if (size > 0) s.fontSize = size;
    s.bold = bold != 0;
    s.italic = italic != 0;
    s.font = nullptr;
}

void DcMoveTo(OrvDc* dc, int32_t x, int32_t y) {
    ImageDc& d = Of(dc);
    d.s.x = x;
    d.s.y = y;
    d.dashPos = 0;
}

void DcLineTo(OrvDc* dc, int32_t x, int32_t y) {
    ImageDc& d = Of(dc);
    const int64_t x0 = d.s.x, y0 = d.s.y;
    d.s.x = x;
    d.s.y = y;
    if (PenIsNull(d.s)) return;
    const Surface s = SurfaceOf(d);
    if (PenIsWide(d.s))
        WideLine(d, s, x0, y0, x, y);
    else
        CosmeticLine(d, s, x0, y0, x, y);
}

void DcSetPixel(OrvDc* dc, int32_t x, int32_t y, OrvColor color) {
    SurfaceOf(Of(dc)).Plot(x, y, ToRgb(color), ORVDC_R2_COPYPEN);
}

OrvColor DcGetPixel(OrvDc* dc, int32_t x, int32_t y) {
    NotCapturable(Of(dc));
    if (Of(dc).capture) Of(dc).capture->reads = true;
    const Surface s = SurfaceOf(Of(dc));
    if (!s.Inside(x, y)) return ORVDC_CLR_INVALID;
    return FromRgb(*s.At(x, y));
}

void PolyOutline(ImageDc& d, const Surface& s, const OrvDcPoint* pts, int32_t n) {
    if (PenIsNull(d.s) || n < 2) return;
    if (PenIsWide(d.s)) {
        int64_t l = pts[0].x, t = pts[0].y, r = l, b = t;
        QPolygon poly;
        for (int32_t i = 0; i < n; ++i) {
            l = std::min<int64_t>(l, pts[i].x);
            r = std::max<int64_t>(r, pts[i].x);
            t = std::min<int64_t>(t, pts[i].y);
            b = std::max<int64_t>(b, pts[i].y);
            poly << QPoint(Clamp16(pts[i].x), Clamp16(pts[i].y));
        }
        MaskBox box = MaskBegin(d, s, l, t, r + 1, b + 1);
        if (box.r <= box.l || box.b <= box.t) return;
        QPainter p;
        MaskPainter(d, box, p)->drawPolygon(poly);
        p.end();
        MaskApply(d, s, box);
        return;
    }
    d.dashPos = 0;
    for (int32_t i = 0; i < n; ++i) {
        const OrvDcPoint& a = pts[i];
        const OrvDcPoint& b = pts[(i + 1) % n];
        CosmeticLine(d, s, a.x, a.y, b.x, b.y);
    }
}

void DcPolygon(OrvDc* dc, const OrvDcPoint* pts, int32_t count) {
    ImageDc& d = Of(dc);
    if (!pts || count < 2) return;
    const Surface s = SurfaceOf(d);
    if (d.s.brushStyle != ORVDC_BRUSH_NULL)
        FillPolygon(s, pts, count, d.s.fillMode == ORVDC_FILL_WINDING, ToRgb(d.s.brushColor), d.s.rop);
    PolyOutline(d, s, pts, count);
}

void FillBox(const Surface& s, int64_t l, int64_t t, int64_t r, int64_t b, uint32_t rgb,
             int32_t rop) {
    l = std::max<int64_t>(l, s.l);
    t = std::max<int64_t>(t, s.t);
    r = std::min<int64_t>(r, s.r);
    b = std::min<int64_t>(b, s.b);
    if (r <= l || b <= t) return;
    const int64_t n = r - l;
    if (s.capture) s.capture->plain = false;
    Surface::Bound(s.capture, l, t, r, b);
    if (rop == ORVDC_R2_COPYPEN) {
        // A plain fill (the picture background: every repaint of a trace
        // window fills most of it): the first row, then copies of it.
        QRgb* const first = s.At(static_cast<int32_t>(l), static_cast<int32_t>(t));
        std::fill(first, first + n, 0xFF000000u | rgb);
        for (int64_t y = t + 1; y < b; ++y)
            std::memcpy(s.At(static_cast<int32_t>(l), static_cast<int32_t>(y)), first, size_t(n) * sizeof(QRgb));
        return;
    }
    for (int64_t y = t; y < b; ++y) {
        QRgb* p = s.At(static_cast<int32_t>(l), static_cast<int32_t>(y));
        for (QRgb* const end = p + n; p < end; ++p) *p = 0xFF000000u | RopApply(rop, rgb, *p & 0xFFFFFFu);
    }
}

void DcRectangle(OrvDc* dc, int32_t l, int32_t t, int32_t r, int32_t b) {
    ImageDc& d = Of(dc);
    Normalize(&l, &t, &r, &b);
    const Surface s = SurfaceOf(d);
    const bool brush = d.s.brushStyle != ORVDC_BRUSH_NULL;
    const uint32_t fill = ToRgb(d.s.brushColor);
    if (PenIsNull(d.s)) {
        // Without a pen the filled box is one pixel smaller each way.
        if (brush) FillBox(s, l, t, int64_t(r) - 1, int64_t(b) - 1, fill, d.s.rop);
        return;
    }
    if (r - l < 1 || b - t < 1) return;
    if (brush) FillBox(s, int64_t(l) + 1, int64_t(t) + 1, int64_t(r) - 1, int64_t(b) - 1, fill, d.s.rop);
    if (PenIsWide(d.s)) {
        OrvDcPoint pts[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
        PolyOutline(d, s, pts, 4);
        return;
    }
    // Each frame pixel once, so that exclusive-or frames erase themselves.
    d.dashPos = 0;
    if (r - l == 1 || b - t == 1) {
        FillBox(s, l, t, r, b, ToRgb(d.s.penColor), d.s.rop);
        return;
    }
    OrvDcPoint pts[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
    PolyOutline(d, s, pts, 4);
}

double RayAngle(double x, double y, double cx, double cy) {
    if (x == cx && y == cy) return 0.0;
    return std::atan2(-(y - cy), x - cx);
}

void EllipticPath(OrvDc* dc, int32_t l, int32_t t, int32_t r, int32_t b, bool fill,
                  bool arc, int32_t xs, int32_t ys, int32_t xe, int32_t ye) {
    ImageDc& d = Of(dc);
    Normalize(&l, &t, &r, &b);
    if (r - l < 1 || b - t < 1) return;
    const Surface s = SurfaceOf(d);
    const double cx = l + (r - l - 1) / 2.0, cy = t + (b - t - 1) / 2.0;
    const double twoPi = 2.0 * M_PI;
    double a0 = 0.0, sweep = twoPi;
    if (arc) {
        a0 = RayAngle(xs, ys, cx, cy);
        sweep = std::fmod(RayAngle(xe, ye, cx, cy) - a0, twoPi);
        if (sweep < 0) sweep += twoPi;
        if (sweep < 1e-12) sweep = twoPi;
    }
    const std::vector<ArcPixel> outline = EllipseOutline(l, t, r, b, a0);
    if (fill && d.s.brushStyle != ORVDC_BRUSH_NULL) {
        const int32_t h = b - t;
        std::vector<int32_t> lo(size_t(h), INT32_MAX), hi(size_t(h), INT32_MIN);
        std::vector<std::vector<int32_t>> rowPix(static_cast<size_t>(h));
        for (const ArcPixel& p : outline) {
            lo[size_t(p.y - t)] = std::min(lo[size_t(p.y - t)], p.x);
            hi[size_t(p.y - t)] = std::max(hi[size_t(p.y - t)], p.x);
            rowPix[size_t(p.y - t)].push_back(p.x);
        }
        const uint32_t rgb = ToRgb(d.s.brushColor);
        const bool withPen = !PenIsNull(d.s);
        for (int32_t k = 0; k < h; ++k) {
            if (lo[size_t(k)] > hi[size_t(k)]) continue;
            std::vector<int32_t>& row = rowPix[size_t(k)];
            std::sort(row.begin(), row.end());
            for (int32_t x = lo[size_t(k)]; x <= hi[size_t(k)]; ++x) {
                const bool onOutline = std::binary_search(row.begin(), row.end(), x);
                if (onOutline && withPen) continue;
                s.Plot(x, t + k, rgb, d.s.rop);
            }
        }
    }
    if (PenIsNull(d.s)) return;
    if (PenIsWide(d.s)) {
        MaskBox box = MaskBegin(d, s, l, t, r, b);
        if (box.r <= box.l || box.b <= box.t) return;
        QPainter p;
        const QRectF rect(l, t, r - l - 1, b - t - 1);
        if (arc && sweep < twoPi)
            MaskPainter(d, box, p)->drawArc(rect, int(std::lround(a0 * 180.0 / M_PI * 16.0)),
                                            int(std::lround(sweep * 180.0 / M_PI * 16.0)));
        else
            MaskPainter(d, box, p)->drawEllipse(rect);
        p.end();
        MaskApply(d, s, box);
        return;
    }
    int64_t pos = 0;
    for (const ArcPixel& p : outline) {
        if (p.a > sweep + 1e-9) break;
        PenPixel(d, s, p.x, p.y, pos++);
    }
}

void DcEllipse(OrvDc* dc, int32_t l, int32_t t, int32_t r, int32_t b) {
    EllipticPath(dc, l, t, r, b, true, false, 0, 0, 0, 0);
}

void DcArc(OrvDc* dc, int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys,
           int32_t xe, int32_t ye) {
    EllipticPath(dc, l, t, r, b, false, true, xs, ys, xe, ye);
}

void DcFillRect(OrvDc* dc, const OrvDcRect* rect, OrvColor color) {
    if (!rect) return;
    FillBox(SurfaceOf(Of(dc)), rect->left, rect->top, rect->right, rect->bottom, ToRgb(color),
            ORVDC_R2_COPYPEN);
}

void DcTextOut(OrvDc* dc, int32_t x, int32_t y, const char* text, int32_t length) {
    NotCapturable(Of(dc));
    ImageDc& d = Of(dc);
    const QString str = TextOf(text, length);
    if (str.isEmpty()) return;
    int32_t l = 0, t = 0, r = d.image->width(), b = d.image->height();
    if (d.s.clipped) {
        l = std::max(l, d.s.clipLeft);
        t = std::max(t, d.s.clipTop);
        r = std::min(r, d.s.clipRight);
        b = std::min(b, d.s.clipBottom);
    }
    if (r <= l || b <= t) return;
    FontEntry& font = FontOf(d.s);
    const QRect clip(l, t, r - l, b - t);
    if (d.capture) {
        // A capture bounds what the text writes: its advance box and the
        // glyphs' ink box (overhangs, italics) from the font engine that
        // draws them, with two pixels to spare.
        const QRect ink = font.InkBox(str).translated(x, y + font.ascent);
        const QRect box = QRect(x, y, font.Width(str), font.height).united(ink).adjusted(-2, -2, 2, 2).intersected(clip);
        if (!box.isEmpty())
            Surface::Bound(d.capture, box.left(), box.top(), int64_t(box.left()) + box.width(),
                           int64_t(box.top()) + box.height());
    }
    const QRgb pen = ToRgb(d.s.textColor);
    if (!d.text) {
        d.text = std::make_unique<QPainter>(d.image);
        d.text->setRenderHint(QPainter::TextAntialiasing, false);
        d.text->setClipRect(clip);
        d.text->setFont(font.font);
        d.text->setPen(QColor::fromRgb(pen));
        d.textClip = clip;
        d.textFont = &font;
        d.textPen = pen;
    } else {
        if (clip != d.textClip) d.text->setClipRect(d.textClip = clip);
        if (&font != d.textFont) {
            d.text->setFont(font.font);
            d.textFont = &font;
        }
        if (pen != d.textPen) d.text->setPen(QColor::fromRgb(d.textPen = pen));
    }
    QPainter& p = *d.text;
    if (d.s.bkMode == ORVDC_BK_OPAQUE)
        p.fillRect(QRect(x, y, font.Width(str), font.height), QColor::fromRgb(ToRgb(d.s.bkColor)));
    for (const auto& [at, piece] : font.Run(str).pieces) p.drawStaticText(QPoint(x + at, y), piece);
}

void DcTextExtent(OrvDc* dc, const char* text, int32_t length, int32_t* width, int32_t* height) {
    FontEntry& font = FontOf(Of(dc).s);
    if (width) *width = font.Width(TextOf(text, length));
    if (height) *height = font.height;
}

void DcSetClipRect(OrvDc* dc, const OrvDcRect* rect) {
    DcState& s = Of(dc).s;
    s.clipped = rect != nullptr;
    if (rect) {
        s.clipLeft = rect->left;
        s.clipTop = rect->top;
        s.clipRight = rect->right;
        s.clipBottom = rect->bottom;
    }
}

void DcStretchBits(OrvDc* dc, int32_t xd, int32_t yd, int32_t wd, int32_t hd,
                   const OrvDcBitmap* src, int32_t xs, int32_t ys, int32_t ws, int32_t hs) {
    NotCapturable(Of(dc));
    if (!src || !src->bits || wd <= 0 || hd <= 0 || ws <= 0 || hs <= 0) return;
    const Surface s = SurfaceOf(Of(dc));
    Surface::Bound(s.capture, std::max<int64_t>(xd, s.l), std::max<int64_t>(yd, s.t),
                   std::min<int64_t>(int64_t(xd) + wd, s.r), std::min<int64_t>(int64_t(yd) + hd, s.b));
    for (int64_t j = 0; j < hd; ++j) {
        const int64_t y = int64_t(yd) + j;
        if (y < s.t || y >= s.b) continue;
        const int64_t sy = ys + (2 * j + 1) * hs / (2 * int64_t(hd));
        if (sy < 0 || sy >= src->height) continue;
        const uint8_t* row = src->bits + sy * int64_t(src->stride);
        for (int64_t i = 0; i < wd; ++i) {
            const int64_t x = int64_t(xd) + i;
            if (x < s.l || x >= s.r) continue;
            const int64_t sx = xs + (2 * i + 1) * ws / (2 * int64_t(wd));
            if (sx < 0 || sx >= src->width) continue;
            const uint8_t* px = row + 3 * sx;
            *s.At(int32_t(x), int32_t(y)) = 0xFF000000u | (uint32_t(px[2]) << 16) |
                                            (uint32_t(px[1]) << 8) | px[0];
        }
    }
}

void DcGetBits(OrvDc* dc, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t* bits, int32_t stride) {
    NotCapturable(Of(dc));
    if (Of(dc).capture) Of(dc).capture->reads = true;
    if (!bits || w <= 0 || h <= 0) return;
    TextEnd(Of(dc));
    const QImage& image = *Of(dc).image;
    const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(int64_t(x) + w, image.width());
    for (int64_t j = std::max<int64_t>(y, 0); j < std::min<int64_t>(int64_t(y) + h, image.height()); ++j) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(int(j)));
        uint8_t* out = bits + (j - y) * int64_t(stride) + 3 * (x0 - x);
        for (int64_t i = x0; i < x1; ++i, out += 3) {
            const QRgb p = row[i];
            out[0] = uint8_t(p);
            out[1] = uint8_t(p >> 8);
            out[2] = uint8_t(p >> 16);
        }
    }
}

}  // namespace

QString QImageDcFontFamily(const QString& name) {
    // The design's fonts and their metric-compatible or same-size stand-ins.
    static const struct {
        const char* design;
        const char* here;
    } map[] = {
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"MS Shell Dlg", "Liberation Sans"},
        {"MS Shell Dlg 2", "Liberation Sans"},
        {"MS Dialog Light", "Liberation Sans"},
        {"Small Fonts", "Liberation Sans"},
    };
    for (const auto& m : map)
        if (name.compare(QLatin1String(m.design), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.here);
    return name;
}

OrvDc* QImageDcOpen(QImage* image) {
    if (!image) return nullptr;
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32)
        *image = image->convertToFormat(QImage::Format_RGB32);
    ImageDc* d = new ImageDc;
    d->image = image;
    d->dc.user = d;
    d->dc.SaveDc = DcSaveDc;
    d->dc.RestoreDc = DcRestoreDc;
    d->dc.SetPen = DcSetPen;
    d->dc.SetBrush = DcSetBrush;
    d->dc.SetRop2 = DcSetRop2;
    d->dc.SetPolyFillMode = DcSetPolyFillMode;
    d->dc.SetTextColor = DcSetTextColor;
    d->dc.SetBkColor = DcSetBkColor;
    d->dc.SetBkMode = DcSetBkMode;
    d->dc.SetFont = DcSetFont;
    d->dc.MoveTo = DcMoveTo;
    d->dc.LineTo = DcLineTo;
    d->dc.SetPixel = DcSetPixel;
    d->dc.GetPixel = DcGetPixel;
    d->dc.Polygon = DcPolygon;
    d->dc.Rectangle = DcRectangle;
    d->dc.Ellipse = DcEllipse;
    d->dc.Arc = DcArc;
    d->dc.FillRect = DcFillRect;
    d->dc.TextOut = DcTextOut;
    d->dc.TextExtent = DcTextExtent;
    d->dc.SetClipRect = DcSetClipRect;
    d->dc.StretchBits = DcStretchBits;
    d->dc.GetBits = DcGetBits;
    return &d->dc;
}

void QImageDcClose(OrvDc* dc) {
    if (dc && dc->SaveDc == DcSaveDc) delete static_cast<ImageDc*>(dc->user);
}

QImage* QImageDcImage(OrvDc* dc) {
    if (!dc || dc->SaveDc != DcSaveDc) return nullptr;
    ImageDc& d = *static_cast<ImageDc*>(dc->user);
    TextEnd(d);
    return d.image;
}

void QImageDcEndText(OrvDc* dc) {
    if (dc && dc->SaveDc == DcSaveDc) TextEnd(*static_cast<ImageDc*>(dc->user));
}

bool QImageDcCaptureSet(OrvDc* dc, QImageDcCapture* capture) {
    if (!dc || dc->SaveDc != DcSaveDc) return false;
    static_cast<ImageDc*>(dc->user)->capture = capture;
    return true;
}

bool QImageDcStateOf(OrvDc* dc, QImageDcState& out) {
    if (!dc || dc->SaveDc != DcSaveDc) return false;
    const ImageDc& d = *static_cast<const ImageDc*>(dc->user);
    const DcState& s = d.s;
    out = QImageDcState{};
    out.width = d.image->width();
    out.height = d.image->height();
    out.stride = int32_t(d.image->bytesPerLine());
    out.clipped = s.clipped ? 1 : 0;
    if (s.clipped) {
        out.clipLeft = s.clipLeft;
        out.clipTop = s.clipTop;
        out.clipRight = s.clipRight;
        out.clipBottom = s.clipBottom;
    }
    out.penColor = s.penColor;
    out.penWidth = s.penWidth;
    out.penStyle = s.penStyle;
    out.brushColor = s.brushColor;
    out.brushStyle = s.brushStyle;
    out.rop = s.rop;
    out.fillMode = s.fillMode;
    out.bkColor = s.bkColor;
    out.bkMode = s.bkMode;
    out.textColor = s.textColor;
    out.fontName = s.fontName;
    out.fontSize = s.fontSize;
    out.bold = s.bold ? 1 : 0;
    out.italic = s.italic ? 1 : 0;
    out.x = s.x;
    out.y = s.y;
    out.dashPos = d.dashPos;
    out.saved = int32_t(d.saved.size());
    return true;
}

bool QImageDcStateSet(OrvDc* dc, const QImageDcState& in) {
    if (!dc || dc->SaveDc != DcSaveDc) return false;
    ImageDc& d = *static_cast<ImageDc*>(dc->user);
    DcState& s = d.s;
    s.clipped = in.clipped != 0;
    s.clipLeft = in.clipLeft;
    s.clipTop = in.clipTop;
    s.clipRight = in.clipRight;
    s.clipBottom = in.clipBottom;
    s.penColor = in.penColor;
    s.penWidth = in.penWidth;
    s.penStyle = in.penStyle;
    s.brushColor = in.brushColor;
    s.brushStyle = in.brushStyle;
    s.rop = in.rop;
    s.fillMode = in.fillMode;
    s.bkColor = in.bkColor;
    s.bkMode = in.bkMode;
    s.textColor = in.textColor;
    if (s.fontName != in.fontName || s.fontSize != in.fontSize || s.bold != (in.bold != 0) ||
        s.italic != (in.italic != 0)) {
        s.fontName = in.fontName;
        s.fontSize = in.fontSize;
        s.bold = in.bold != 0;
        s.italic = in.italic != 0;
        s.font = nullptr;
    }
    s.x = in.x;
    s.y = in.y;
    d.dashPos = in.dashPos;
    return true;
}

void QImageDcPut(OrvDc* dc, const uint32_t* pixels, const uint32_t* values, size_t count) {
    if (!dc || dc->SaveDc != DcSaveDc || count == 0) return;
    ImageDc& d = *static_cast<ImageDc*>(dc->user);
    TextEnd(d);
    auto* bits = reinterpret_cast<QRgb*>(d.image->bits());
    const size_t size = size_t(d.image->bytesPerLine() / 4) * size_t(d.image->height());
    for (size_t i = 0; i < count; ++i)
        if (pixels[i] < size) bits[pixels[i]] = values[i];
}
