/*
 * Writes a picture as a Windows metafile and plays metafiles into a drawing context. The writer
 * wraps the picture in a single bitmap copy between fixed header and end records. The player
 * checks the headers, then walks the records by their stated lengths and hands each one's
 * parameters to an interpreter, which keeps the window mapping, the selected pen, brush and font
 * and the object table, and draws in target pixels. Parameters are read through a bounds-checked
 * reader, so a short record ends the play instead of reading past its end.
 */
#include "platform/wmf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr uint32_t kSrcCopy = 0x00CC0020u;
constexpr int32_t kMaxSide = 4096;  // as IMG_MAX_SIDE of the image library

// Record functions.
enum : uint16_t {
    kEof = 0x0000, kSaveDc = 0x001E, kSetBkMode = 0x0102, kSetMapMode = 0x0103, kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106, kRestoreDc = 0x0127, kSelectObject = 0x012D, kSetTextAlign = 0x012E,
    kDeleteObject = 0x01F0, kSetBkColor = 0x0201, kSetTextColor = 0x0209, kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C, kLineTo = 0x0213, kMoveTo = 0x0214, kCreatePen = 0x02FA, kCreateFont = 0x02FB,
    kCreateBrush = 0x02FC, kPolygon = 0x0324, kPolyline = 0x0325, kEllipse = 0x0418, kRectangle = 0x041B,
    kSetPixel = 0x041F, kTextOut = 0x0521, kPolyPolygon = 0x0538, kRoundRect = 0x061C, kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32, kDibStretchBlt = 0x0B41, kStretchDib = 0x0F43,
    // Records that create an object this reader does not draw with: they
    // still take a place in the object table.
    kCreatePalette = 0x00F7, kCreatePatternBrush = 0x01F9, kCreateRegion = 0x06FF, kDibCreatePatternBrush = 0x0142,
};

// ---- writing ------------------------------------------------------------------

void Put16(std::string& s, uint32_t v) {
    // Low byte first, whatever the host's byte order. Bits above the sixteenth are dropped, so
    // longer values must be split as Put32 does.
    s.push_back(char(v & 0xFF));
    s.push_back(char((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
void Words(std::string& s, std::initializer_list<uint32_t> words) {
    for (uint32_t v : words) Put16(s, v);
}

// ---- reading --------------------------------------------------------------------

// Little-endian fields of one record's parameters; any read past them
// marks the reader failed and gives 0.
struct Params {
    const uint8_t* p;
    size_t n;
    size_t at = 0;
    bool ok = true;

    // Dib may set at beyond n, so min keeps the subtraction from wrapping. Once ok is false it
    // stays false, and every later read gives 0 or nullptr.
    bool Have(size_t k) {
        if (k > n - std::min(at, n)) ok = false;
        return ok;
    }
    uint16_t U16() {
        if (!Have(2)) return 0;
        const uint16_t v = uint16_t(p[at] | (p[at + 1] << 8));
        at += 2;
        return v;
    }
    int16_t I16() { return int16_t(U16()); }
    uint32_t U32() {
        // Two statements fix the order of the reads; in one expression the high word could be read
        // first.
        const uint32_t lo = U16();
        return lo | (uint32_t(U16()) << 16);
    }
    // The pointer leads into the caller's metafile data; nothing is copied.
    const uint8_t* Bytes(size_t k) {
        if (!Have(k)) return nullptr;
        const uint8_t* b = p + at;
        at += k;
        return b;
    }
    size_t Left() const { return n - std::min(at, n); }
};

// Width is in logical units; ApplyPen turns it into pixels, so the default 0 draws one pixel wide.
struct Pen {
    OrvColor colour = 0;
    int32_t width = 0, style = ORVDC_PEN_SOLID;
};
struct Brush {
    OrvColor colour = 0xFFFFFF;
    int32_t style = ORVDC_BRUSH_SOLID;
};
// Height is in logical units, and its sign is ignored when it is scaled. 0 stands for 12 units.
struct Font {
    int32_t height = 0;
    bool bold = false, italic = false;
    std::string face = "Arial";
};
// Only the member that matches kind carries meaning. kOther merely fills a slot.
struct Object {
    enum Kind { kPen, kBrush, kFont, kOther } kind = kOther;
    Pen pen;
    Brush brush;
    Font font;
};

// The logical rectangle that covers the whole target. A negative extent mirrors its axis.
struct Window {
    int32_t orgX = 0, orgY = 0, extX = 1, extY = 1;
};

// The part of the drawing state the player keeps itself. Background, text colour, raster and fill
// modes live only in the context, so a save must cover both.
struct State {
    Window win;
    Pen pen;
    Brush brush;
    Font font;
    uint16_t align = 0;
};

// Interprets records one at a time. Begin must come first: it sets the window and gives the object
// table its size, which never changes afterwards. The context is borrowed.
class Player {
public:
    Player(OrvDc* dc, int32_t w, int32_t h) : dc_(dc), w_(w), h_(h) {}

    void Begin(const Window& win, size_t objects) {
        s_.win = win;
        objects_.assign(objects, std::nullopt);
        // Needs the window set above, since the pen's pixel width is scaled by it.
        ApplyPen();
        ApplyBrush();
    }
    bool Record(uint16_t fn, Params& a);

private:
    // With origin 100, extent 200 and a target 400 wide, x = 150 gives 50 * 400 / 200 = 100. The
    // 64-bit product cannot overflow with 16-bit coordinates, and a zero extent counts as 1.
    int32_t X(int64_t x) const { return int32_t((x - s_.win.orgX) * w_ / (s_.win.extX ? s_.win.extX : 1)); }
    int32_t Y(int64_t y) const { return int32_t((y - s_.win.orgY) * h_ / (s_.win.extY ? s_.win.extY : 1)); }
    // Scales a length without origin or sign: 10 units of an extent of 1000 on 500 pixels give 5.
    int32_t Len(int64_t v, bool vertical) const {
        const int64_t ext = std::abs(vertical ? s_.win.extY : s_.win.extX);
        return int32_t(std::llabs(v) * (vertical ? h_ : w_) / (ext ? ext : 1));
    }
    // Widths scale by the horizontal extent, and one that rounds down to 0 is still drawn one
    // pixel wide.
    void ApplyPen() { dc_->SetPen(dc_, s_.pen.colour, std::max(1, Len(s_.pen.width, false)), s_.pen.style); }
    void ApplyBrush() { dc_->SetBrush(dc_, s_.brush.colour, s_.brush.style); }
    void ApplyFont() {
        // The context takes points, at 96 pixels per inch: 16 pixels become 12 points.
        const double px = std::max(1, Len(s_.font.height ? s_.font.height : 12, true));
        dc_->SetFont(dc_, s_.font.face.c_str(), float(px * 72.0 / 96.0), s_.font.bold, s_.font.italic);
    }
    // The lowest free slot is taken, because records select objects by that number: with 0, 1 and
    // 2 in use and 1 deleted, the next object becomes 1. When the table is full the object is
    // dropped.
    void Store(Object o) {
        for (auto& slot : objects_)
            if (!slot) {
                slot = std::move(o);
                return;
            }
    }
    // Reads x before y, unlike the records that hold a single position. The vector is emptied
    // first, so one can serve several polygons.
    bool Points(Params& a, int32_t count, std::vector<OrvDcPoint>& pts) {
        if (count < 0) return false;
        pts.clear();
        for (int32_t i = 0; i < count && a.ok; ++i) {
            const int16_t x = a.I16(), y = a.I16();
            pts.push_back({X(x), Y(y)});
        }
        return a.ok;
    }
    // Takes the edges in the order the record stores them. A mirrored window or reversed corners
    // would give a negative size, hence the swaps.
    void Box(int16_t b, int16_t r, int16_t t, int16_t l, bool ellipse) {
        int32_t x0 = X(l), x1 = X(r), y0 = Y(t), y1 = Y(b);
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        (ellipse ? dc_->Ellipse : dc_->Rectangle)(dc_, x0, y0, x1, y1);
    }
    void Text(int32_t x, int32_t y, const uint8_t* text, int32_t length);
    bool Dib(Params& a, int32_t xs, int32_t ys, int32_t ws, int32_t hs, int32_t xd, int32_t yd, int32_t wd, int32_t hd);

    OrvDc* dc_;
    int32_t w_, h_;
    State s_;
    std::vector<State> saved_;
    std::vector<std::optional<Object>> objects_;
};

// Moves the reference point to the text's top left corner before drawing. The font is set first
// because the measured extent depends on it.
void Player::Text(int32_t x, int32_t y, const uint8_t* text, int32_t length) {
    if (length <= 0 || !text) return;
    ApplyFont();
    int32_t tw = 0, th = 0;
    dc_->TextExtent(dc_, reinterpret_cast<const char*>(text), length, &tw, &th);
    // Bits 2 and 4 hold the horizontal alignment (6 centre, 2 right), bits 8 and 16 the vertical
    // one (24 baseline, 8 bottom).
    const uint16_t horizontal = s_.align & 6, vertical = s_.align & 24;
    if (horizontal == 6) x -= tw / 2;
    else if (horizontal == 2) x -= tw;
    if (vertical == 8) y -= th;
    else if (vertical == 24) y -= int32_t(std::lround(th * 0.8));
    dc_->TextOut(dc_, x, y, reinterpret_cast<const char*>(text), length);
}

// A device-independent bitmap (header, colour table, rows) from the
// parameters, copied from its source rectangle onto the destination's.
bool Player::Dib(Params& a, int32_t xs, int32_t ys, int32_t ws, int32_t hs, int32_t xd, int32_t yd, int32_t wd,
                 int32_t hd) {
    const size_t start = a.at;
    const uint32_t hdrSize = a.U32();
    int32_t w = 0, h = 0;
    uint16_t bits = 0;
    uint32_t compression = 0, used = 0;
    // The short header has 16-bit sizes and no compression field, and its colour table has three
    // bytes per entry instead of four.
    if (hdrSize == 12) {
        w = a.U16();
        h = a.I16();
        a.U16();
        bits = a.U16();
    } else if (hdrSize >= 40) {
        w = int32_t(a.U32());
        h = int32_t(a.U32());
        a.U16();
        bits = a.U16();
        compression = a.U32();
        a.U32();
        a.U32();
        a.U32();
        used = a.U32();
        a.U32();
        // Longer headers carry more fields than are read here; the colour table starts after the
        // size the header states.
        a.at = start + hdrSize;
    } else {
        return false;
    }
    const bool topDown = h < 0;
    h = std::abs(h);
    // The bound comes before any allocation and keeps the pixel buffer to at most 4096 * 4096 * 3
    // bytes.
    if (!a.ok || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    if (compression != 0 && !(compression == 3 && bits == 32)) return false;
    // A count of 0, or one too large for the depth, means the full table: 256 entries at 8 bits.
    const size_t entries = bits <= 8 ? (used && used <= (1u << bits) ? used : (1u << bits)) : 0;
    const size_t entrySize = hdrSize == 12 ? 3 : 4;
    const uint8_t* table = a.Bytes(entries * entrySize);
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes.
    const size_t stride = (size_t(w) * bits + 31) / 32 * 4;
    const uint8_t* rows = a.Bytes(stride * size_t(h));
    // From here the table and every row are known to lie inside the record, so the loops index
    // them without checks.
    if (!a.ok) return false;
    std::vector<uint8_t> bgr(size_t(w) * size_t(h) * 3);
    for (int32_t y = 0; y < h; ++y) {
        // Whatever the stored order, bgr is filled with the top row first.
        const uint8_t* row = rows + stride * size_t(topDown ? y : h - 1 - y);
        uint8_t* out = bgr.data() + size_t(y) * size_t(w) * 3;
        for (int32_t x = 0; x < w; ++x, out += 3) {
            if (bits >= 24) {
                // Blue, green and red come first at both depths; the fourth byte of a 32-bit pixel
                // is left out.
                std::memcpy(out, row + size_t(x) * (bits / 8), 3);
                continue;
            }
            const size_t bit = size_t(x) * bits;
            // The leftmost pixel sits in the high bits. At 4 bits, x = 1 starts at bit 4, the
            // shift is 8 - 4 - 4 = 0 and the low half of the byte is taken.
            const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            // A table shorter than the depth allows can be overrun by an index; such pixels become
            // black.
            if (index < entries)
                std::memcpy(out, table + index * entrySize, 3);
            else
                std::memset(out, 0, 3);
        }
    }
    // A bottom-up bitmap counts its source rows from the bottom.
    const int32_t top = topDown ? ys : h - ys - hs;
    // Both corners are mapped rather than the size, so pictures that touch in logical units share
    // the same pixel edge.
    int32_t x0 = X(xd), x1 = X(int64_t(xd) + wd), y0 = Y(yd), y1 = Y(int64_t(yd) + hd);
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    const OrvDcBitmap bmp{w, h, w * 3, bgr.data()};
    dc_->StretchBits(dc_, x0, y0, x1 - x0, y1 - y0, &bmp, xs, top, ws, hs);
    return true;
}

// Plays one record; false stops the whole play. The parameters mostly come in the reverse order of
// the drawing call's arguments, y before x, so the order of the reads must stay.
bool Player::Record(uint16_t fn, Params& a) {
    switch (fn) {
    case kSetWindowOrg: s_.win.orgY = a.I16(); s_.win.orgX = a.I16(); ApplyPen(); break;
    // The pen's pixel width depends on the extent, so it is set again. The font needs no such
    // step, as each text sets it.
    case kSetWindowExt: s_.win.extY = a.I16(); s_.win.extX = a.I16(); ApplyPen(); break;
    // The mode is read and ignored: the window is stretched onto the target in every mode.
    case kSetMapMode: a.U16(); break;
    case kSaveDc:
        dc_->SaveDc(dc_);
        saved_.push_back(s_);
        break;
    case kRestoreDc:
        // A restore without a save in the file is skipped, or it would undo the save WmfPlay made
        // around the play.
        if (!saved_.empty()) {
            dc_->RestoreDc(dc_);
            s_ = saved_.back();
            saved_.pop_back();
        }
        break;
    case kSetBkMode: dc_->SetBkMode(dc_, a.U16()); break;
    case kSetRop2: dc_->SetRop2(dc_, std::clamp<int32_t>(a.U16(), 1, 16)); break;
    case kSetPolyFillMode: dc_->SetPolyFillMode(dc_, a.U16() == 2 ? ORVDC_FILL_WINDING : ORVDC_FILL_ALTERNATE); break;
    case kSetTextAlign: s_.align = a.U16(); break;
    case kSetBkColor: dc_->SetBkColor(dc_, a.U32() & 0xFFFFFF); break;
    case kSetTextColor: dc_->SetTextColor(dc_, a.U32() & 0xFFFFFF); break;
    case kCreatePen: {
        Object o;
        o.kind = Object::kPen;
        o.pen.style = std::min<int32_t>(a.U16() & 0x0F, ORVDC_PEN_INSIDEFRAME);
        // The width is stored as a point; its x counts and its y is read over.
        o.pen.width = a.I16();
        a.I16();
        o.pen.colour = a.U32() & 0xFFFFFF;
        if (a.ok) Store(o);
        break;
    }
    case kCreateBrush: {
        Object o;
        o.kind = Object::kBrush;
        const uint16_t style = a.U16();
        o.brush.colour = a.U32() & 0xFFFFFF;
        // Hatches are drawn as their colour; patterns are not drawn.
        o.brush.style = style == 0 || style == 2 ? ORVDC_BRUSH_SOLID : ORVDC_BRUSH_NULL;
        if (a.ok) Store(o);
        break;
    }
    case kCreateFont: {
        Object o;
        o.kind = Object::kFont;
        // After the height come width, escapement and orientation, which are read over, then the
        // weight (400 normal, 700 bold).
        o.font.height = a.I16();
        a.I16();
        a.I16();
        a.I16();
        o.font.bold = a.I16() >= 600;
        // Eight one-byte fields, of which only the first, italic, is used.
        const uint8_t* flags = a.Bytes(8);
        if (flags) o.font.italic = flags[0] != 0;
        const size_t n = std::min<size_t>(a.Left(), 32);
        const uint8_t* face = a.Bytes(n);
        if (face && n) {
            o.font.face.assign(reinterpret_cast<const char*>(face), n);
            // The name may fill its field without a closing zero, so it is taken by length and
            // then cut at the first zero.
            o.font.face.resize(std::strlen(o.font.face.c_str()));
        }
        if (a.ok) Store(o);
        break;
    }
    case kCreatePalette:
    case kCreatePatternBrush:
    case kCreateRegion:
    case kDibCreatePatternBrush: Store(Object{}); break;
    case kSelectObject: {
        const uint16_t i = a.U16();
        // An empty slot or a number beyond the table leaves the current selection as it was.
        if (i >= objects_.size() || !objects_[i]) break;
        const Object& o = *objects_[i];
        // The object is copied into the state, so deleting it afterwards does not change what is
        // drawn.
        if (o.kind == Object::kPen) s_.pen = o.pen, ApplyPen();
        if (o.kind == Object::kBrush) s_.brush = o.brush, ApplyBrush();
        if (o.kind == Object::kFont) s_.font = o.font;
        break;
    }
    case kDeleteObject: {
        const uint16_t i = a.U16();
        if (i < objects_.size()) objects_[i].reset();
        break;
    }
    case kMoveTo: {
        const int16_t y = a.I16(), x = a.I16();
        dc_->MoveTo(dc_, X(x), Y(y));
        break;
    }
    case kLineTo: {
        const int16_t y = a.I16(), x = a.I16();
        dc_->LineTo(dc_, X(x), Y(y));
        break;
    }
    case kRectangle:
    case kEllipse: {
        const int16_t b = a.I16(), r = a.I16(), t = a.I16(), l = a.I16();
        if (a.ok) Box(b, r, t, l, fn == kEllipse);
        break;
    }
    case kRoundRect: {
        // The corner sizes are read over; the box is drawn with square corners.
        a.I16();
        a.I16();
        const int16_t b = a.I16(), r = a.I16(), t = a.I16(), l = a.I16();
        if (a.ok) Box(b, r, t, l, false);
        break;
    }
    case kPolygon:
    case kPolyline: {
        std::vector<OrvDcPoint> pts;
        if (!Points(a, a.I16(), pts)) return false;
        if (fn == kPolygon) {
            if (pts.size() >= 2) dc_->Polygon(dc_, pts.data(), int32_t(pts.size()));
        } else if (!pts.empty()) {
            dc_->MoveTo(dc_, pts[0].x, pts[0].y);
            for (size_t i = 1; i < pts.size(); ++i) dc_->LineTo(dc_, pts[i].x, pts[i].y);
        }
        break;
    }
    case kPolyPolygon: {
        const uint16_t polys = a.U16();
        std::vector<uint16_t> counts;
        // All the counts stand before the first point, so they are gathered before any polygon is
        // read.
        for (uint16_t i = 0; i < polys && a.ok; ++i) counts.push_back(a.U16());
        std::vector<OrvDcPoint> pts;
        for (uint16_t c : counts) {
            if (!Points(a, c, pts)) return false;
            if (pts.size() >= 2) dc_->Polygon(dc_, pts.data(), int32_t(pts.size()));
        }
        break;
    }
    case kSetPixel: {
        const OrvColor c = a.U32() & 0xFFFFFF;
        const int16_t y = a.I16(), x = a.I16();
        if (a.ok) dc_->SetPixel(dc_, X(x), Y(y), c);
        break;
    }
    case kTextOut: {
        const int16_t n = a.I16();
        // The string is padded to an even length: 5 characters take 6 bytes, and the position
        // follows them.
        const uint8_t* text = n > 0 ? a.Bytes(size_t(n + (n & 1))) : nullptr;
        const int16_t y = a.I16(), x = a.I16();
        if (!a.ok || n < 0) return false;
        Text(X(x), Y(y), text, n);
        break;
    }
    case kExtTextOut: {
        const int16_t y = a.I16(), x = a.I16(), n = a.I16();
        const uint16_t options = a.U16();
        if (options & 6) a.Bytes(8);  // opaque or clipping rectangle
        // Whatever follows the text, such as character spacing, is left unread; WmfPlay moves on
        // by the record's length.
        const uint8_t* text = n > 0 ? a.Bytes(size_t(n)) : nullptr;
        if (!a.ok || n < 0) return false;
        Text(X(x), Y(y), text, n);
        break;
    }
    case kDibBitBlt:
    case kDibStretchBlt:
    case kStretchDib: {
        const uint32_t rop = a.U32();
        (void)rop;  // every raster operation is played as a plain copy
        // This record has an extra word here that tells how the colour table is used.
        if (fn == kStretchDib) a.U16();
        int32_t hs = 0, ws = 0;
        if (fn != kDibBitBlt) {
            hs = a.I16();
            ws = a.I16();
        }
        const int16_t ys = a.I16(), xs = a.I16();
        const int16_t hd = a.I16(), wd = a.I16(), yd = a.I16(), xd = a.I16();
        if (!a.ok) return false;
        // A record without a bitmap paints with the brush; not drawn here.
        if (a.Left() == 0) break;
        if (fn == kDibBitBlt) {
            // This record has no source size of its own; the destination's numbers are taken as
            // bitmap pixels.
            hs = hd;
            ws = wd;
        }
        if (!Dib(a, xs, ys, ws, hs, xd, yd, wd, hd)) return false;
        break;
    }
    // An unknown record is passed over, so the rest of the picture still plays.
    default: break;
    }
    return a.ok;
}

}  // namespace

// Expects rows from the top, stride bytes apart. A side above kMaxSide can be written but is
// refused by Dib when played.
std::string WmfWrite(const uint8_t* bgr, int32_t width, int32_t height, int32_t stride) {
    const uint32_t dibStride = (uint32_t(width) * 3 + 3) / 4 * 4;
    const uint32_t dibBytes = 40 + dibStride * uint32_t(height);
    // Counted in 16-bit words: size and function, raster operation, six parameters, bitmap. A 2 by
    // 2 picture has rows of 8 bytes, so 56 bitmap bytes and 11 + 28 = 39 words.
    const uint32_t bltWords = 3 + 2 + 6 + dibBytes / 2;
    // Header, two setup records, copy and end record; the 22 placeable bytes are not counted. The
    // 2 by 2 picture gives 9 + 4 + 5 + 39 + 3 = 60.
    const uint32_t fileWords = 9 + 4 + 5 + bltWords + 3;
    std::string s;
    const uint32_t w = uint32_t(width), h = uint32_t(height);
    // Placeable header: key, handle, box, units per inch, reserved, checksum.
    Words(s, {kPlaceableKey & 0xFFFF, kPlaceableKey >> 16, 0, 0, 0, w, h, 96, 0, 0});
    uint16_t sum = 0;
    // The checksum is the exclusive-or of the ten words before it, so it is formed from the bytes
    // already written.
    for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(uint8_t(s[i]) | (uint8_t(s[i + 1]) << 8));
    Words(s, {sum});
    // Metafile header: on disk, 9 words, version 3, sizes in words.
    Words(s, {1, 9, 0x0300, fileWords & 0xFFFF, fileWords >> 16, 0, bltWords & 0xFFFF, bltWords >> 16, 0});
    Put32(s, 4);
    Words(s, {kSetMapMode, 8});  // anisotropic
    Put32(s, 5);
    Words(s, {kSetWindowExt, h, w});
    // The copy: source y and x, height, width, destination y and x.
    Put32(s, bltWords);
    Words(s, {kDibBitBlt, kSrcCopy & 0xFFFF, kSrcCopy >> 16, 0, 0, h, w, 0, 0});
    // The bitmap: a 24-bit bottom-up DIB at 96 per inch (3780 per metre).
    for (uint32_t v : {40u, w, h}) Put32(s, v);
    Words(s, {1, 24});
    for (uint32_t v : {0u, dibStride * h, 3780u, 3780u, 0u, 0u}) Put32(s, v);
    const std::string pad(dibStride - uint32_t(width) * 3, '\0');
    // The positive height in the header promises the bottom row first.
    for (int32_t y = height - 1; y >= 0; --y) {
        s.append(reinterpret_cast<const char*>(bgr + size_t(y) * size_t(stride)), size_t(width) * 3);
        s.append(pad);
    }
    Put32(s, 3);
    Put16(s, kEof);
    return s;
}

// True only when the end record is reached. What was drawn before a failure stays on the target.
bool WmfPlay(const uint8_t* data, size_t size, OrvDc* dc, int32_t width, int32_t height) {
    if (!data || !dc || width < 1 || height < 1) return false;
    size_t h0 = 0;
    // Without a placeable header one unit is one pixel until a record sets another window.
    Window win{0, 0, width, height};
    auto le16 = [&](size_t at) { return uint16_t(data[at] | (data[at + 1] << 8)); };
    auto le32 = [&](size_t at) { return uint32_t(le16(at)) | (uint32_t(le16(at + 2)) << 16); };
    if (size >= 22 && le32(0) == kPlaceableKey) {
        h0 = 22;
        const int16_t l = int16_t(le16(6)), t = int16_t(le16(8)), r = int16_t(le16(10)), b = int16_t(le16(12));
        // An empty box gets an extent of 1. Reversed edges stay negative and mirror the picture.
        win = {l, t, r - l ? r - l : 1, b - t ? b - t : 1};
    }
    if (size < h0 + 18) return false;
    const uint16_t type = le16(h0), words = le16(h0 + 2);
    // Sizes are stored in 16-bit words; 64 bits keep the doubling from wrapping.
    const uint64_t total = uint64_t(le32(h0 + 6)) * 2;
    // Type 1 is a metafile in memory, 2 one on disk. The stated size must cover the 18-byte header
    // and fit the data; bytes after it are ignored.
    if ((type != 1 && type != 2) || words != 9 || total < 18 || total > size - h0) return false;
    const size_t end = h0 + size_t(total);
    Player play(dc, width, height);
    play.Begin(win, le16(h0 + 10));
    dc->SaveDc(dc);
    bool ok = false;
    // The loop is left only by its condition or a break, so the RestoreDc below always runs.
    for (size_t at = h0 + 18; at + 6 <= end;) {
        const uint64_t len = uint64_t(le32(at)) * 2;
        const uint16_t fn = le16(at + 4);
        // A length below 6 cannot hold the record's own size and function, and 0 would keep the
        // loop on the same record forever.
        if (len < 6 || len > end - at) break;
        if (fn == kEof) {
            ok = true;
            break;
        }
        Params a{data + at + 6, size_t(len) - 6};
        if (!play.Record(fn, a)) break;
        at += size_t(len);
    }
    dc->RestoreDc(dc);
    return ok;
}
