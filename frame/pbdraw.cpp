/*
 * Draws text, fills, lines and marker symbols on a PictureBox, mostly through the drawing context
 * from Dc(). Font, fore colour and draw style set on a box remain after the call, while fills and
 * circles keep their own pen and brush between SaveDc and RestoreDc. Plain lines and glyphs take
 * the pen the box has at that moment, so colours must be set beforehand. The font fitting steps
 * through one table of small fonts until the text is low enough. Markers are drawn as line or
 * cross first, then labelled with glyphs at an anchor point computed from it.
 */
#include "frame/pbdraw.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/parse.h"
#include "frame/settings.h"
#include "orvdc.h"
#include "platform/picturebox.h"

namespace {

const char* const kDefFontName = "MS Sans Serif";
constexpr float kDefFontSize = 8.25f;

struct SmallFont {
    const char* name;
    float size;      // the size it is set at
    float smallest;  // the smallest size the fitting tries
};
// PbFitFontHeight tries these in this order, and the index is the number PbSetSmallFont takes. The
// second font has equal sizes, so it is tried at one size only.
constexpr SmallFont kSmallFonts[] = {
    {"MS Sans Serif", 8.25f, 7.8f},
    {"MS Dialog Light", 6.0f, 6.0f},
    {"Small Fonts", 7.0f, 1.0f},
};

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int32_t Round(double v) { return int32_t(std::lround(v)); }

void Line(OrvDc* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    dc->MoveTo(dc, x1, y1);
    dc->LineTo(dc, x2, y2);
}

// ---- marker glyphs ------------------------------------------------------------

// Polylines relative to the anchor; a break starts a new polyline.
struct GlyphPt {
    int8_t dx, dy;
};
// 127 lies far outside the glyph coordinates, which end at 10. DrawGlyph tests dx alone, so no
// real point may use that dx.
constexpr GlyphPt kBreak = {127, 127};

// Letters lie between -2 and 2 across and digits between 4 and 10, so both can be drawn from the
// same anchor and stand side by side. New glyphs must keep to these columns. The tables are static
// because a reference to them is returned; an unknown character gets the empty one and draws
// nothing.
const std::vector<GlyphPt>& GlyphOf(char g) {
    static const std::vector<GlyphPt> m = {{-2, -6}, {-2, 1}, kBreak, {-1, -5}, {-1, -4}, kBreak,
                                           {0, -4},  {0, -2}, kBreak, {1, -5},  {1, -4},  kBreak,
                                           {2, -6},  {2, 1}};
    static const std::vector<GlyphPt> d = {{-2, -6}, {1, -6}, {2, -5}, {2, -1}, {1, 0}, {-2, 0}, {-2, -6}};
    static const std::vector<GlyphPt> c = {{2, -5}, {1, -6}, {0, -6}, {-2, -4}, {-2, -2},
                                           {0, 0},  {1, 0},  {2, -1}, {1, 0}};
    static const std::vector<GlyphPt> o = {{-1, -6}, {1, -6},  {2, -5},  {2, -1}, {1, 0},
                                           {-1, 0},  {-2, -1}, {-2, -5}, {-1, -6}};
    static const std::vector<GlyphPt> d1 = {{7, -6}, {7, 1}, kBreak, {6, -5}, {4, -5}};
    static const std::vector<GlyphPt> d2 = {{5, -5}, {6, -6}, {8, -6}, {9, -5}, {9, -4}, {5, 0}, {10, 0}};
    static const std::vector<GlyphPt> d3 = {{5, -5}, {6, -6}, {8, -6}, {9, -5}, {9, -4}, {9, -3}, {7, -3},
                                            {9, -3}, {9, -1}, {8, 0},  {6, 0},  {5, -1}, {6, 0}};
    static const std::vector<GlyphPt> d4 = {{9, -6}, {9, 0}, kBreak, {5, -2}, {9, -2}, kBreak, {5, -2}, {9, -6}};
    static const std::vector<GlyphPt> d5 = {{9, -6}, {5, -6}, {5, -3}, {7, -3}, {8, -3},
                                            {9, -2}, {9, -1}, {8, 0},  {6, 0},  {4, -1}};
    static const std::vector<GlyphPt> d6 = {{9, -5}, {8, -6}, {6, -6}, {5, -5}, {5, -1}, {6, 0},
                                            {8, 0},  {9, -1}, {9, -2}, {8, -3}, {5, -3}};
    static const std::vector<GlyphPt> none;
    switch (g) {
    case 'M': return m;
    case 'D': return d;
    case 'C': return c;
    case 'O': return o;  // the letter 0
    case '1': return d1;
    case '2': return d2;
    case '3': return d3;
    case '4': return d4;
    case '5': return d5;
    case '6': return d6;
    default: return none;
    }
}

void DrawGlyph(OrvDc* dc, int32_t ax, int32_t ay, char g) {
    bool start = true;
    for (const GlyphPt& p : GlyphOf(g)) {
        if (p.dx == kBreak.dx) {
            start = true;
            continue;
        }
        // The first point after a break only moves the position, so separate strokes are not
        // joined. The digit 4 comes out as three strokes this way.
        if (start) dc->MoveTo(dc, ax + p.dx, ay + p.dy);
        else dc->LineTo(dc, ax + p.dx, ay + p.dy);
        start = false;
    }
}

// 0 stands for no digit, which the callers test before drawing.
char DigitOfNumber(int16_t number) { return number >= 1 && number <= 6 ? char('0' + number) : 0; }

// The codes are not continuous: 128 to 132 give 1 to 5, 133 gives no digit and 134 gives 6.
char DigitOfCode(int16_t code) {
    switch (code) {
    case 128: return '1';
    case 129: return '2';
    case 130: return '3';
    case 131: return '4';
    case 132: return '5';
    case 134: return '6';
    default: return 0;
    }
}

// Serves the axis markers only; PbDrawMrkrPtInstr picks its letters itself and knows just the
// kinds 0 and 4.
char LetterOfKind(int16_t kind) {
    switch (kind) {
    case 0: case 1: case 8: return 'M';
    case 2: return 'C';
    case 3: case 4: case 5: return 'D';
    case 6: return 'O';
    default: return 0;
    }
}

// The vertical line and the pointer of an axis marker; the caller draws the
// label.
void AxisMarker(PictureBox* box, const GnlRect& r, int32_t x, int16_t h, bool noLine, bool solid) {
    OrvDc* dc = box->Dc();
    if (!noLine) {
        if (solid) box->SetDrawStyle(ORVDC_PEN_SOLID);
        // Outside the rectangle only this line is left out; the pointer above the top edge is
        // still drawn.
        if (x >= r.left && x <= r.right) Line(dc, x, r.top + 2, x, r.bottom);
        // The pointer is a triangle standing on its tip, built from h + 1 rows that widen upwards
        // by a pixel on each side. With h = 2 they run from x to x + 1, from x - 1 to x + 2 and
        // from x - 2 to x + 3.
        for (int32_t k = 1; k <= int32_t(h) + 1; ++k) Line(dc, x - (k - 1), r.top - k, x + k, r.top - k);
    }
    // The label glyphs drawn next need a solid pen, whatever style the line had.
    box->SetDrawStyle(ORVDC_PEN_SOLID);
}

// The cross of a point marker and its label anchor; false when the cross
// would leave the rectangle (nothing is drawn then).
bool PointMarker(PictureBox* box, const GnlRect& r, int32_t x, int32_t y, int16_t c, bool noCross,
                 int32_t& ax, int32_t& ay) {
    box->SetDrawStyle(ORVDC_PEN_SOLID);
    // The whole cross must fit, its arms of length c included. On false ax and ay are not set, so
    // callers must not draw a label.
    if (x - c < r.left || x + c > r.right || y - c < r.top || y + c > r.bottom) return false;
    OrvDc* dc = box->Dc();
    if (!noCross) {
        Line(dc, x - c, y - c, x + c + 1, y + c + 1);
        Line(dc, x - c, y + c, x + c + 1, y - c - 1);
    }
    // The anchor is set without a cross too, so the label alone stands where it would beside one.
    // The leftmost glyph column, ax - 2, is then 2 pixels right of the cross.
    ax = x + c + 4;
    ay = y + c + 4;
    return true;
}

void PointLabel(PictureBox* box, const GnlRect& r, int32_t ax, int32_t ay, char letter, char digit) {
    // Height is tested for both, width for each glyph alone, so near the right edge the letter can
    // remain without its digit: with ax = 100 and right = 110 the letter needs 106, the digit 113.
    const bool rows = ay - 6 >= r.top && ay + 6 <= r.bottom;
    if (letter && rows && ax - 6 >= r.left && ax + 6 <= r.right) DrawGlyph(box->Dc(), ax, ay, letter);
    if (digit && rows && ax + 1 >= r.left && ax + 13 <= r.right) DrawGlyph(box->Dc(), ax, ay, digit);
}

}  // namespace

// ---- text and measuring -------------------------------------------------------------

void PbTextOut(PictureBox* box, int32_t x, int32_t y, const std::string& text) {
    if (!box || text.empty()) return;
    box->Dc()->TextOut(box->Dc(), x, y, text.data(), int32_t(text.size()));
    box->update();
}

// The colour stays on the box afterwards, and is set even if the text is empty and nothing is
// drawn.
void PbTextOutColor(PictureBox* box, int32_t x, int32_t y, const std::string& text, uint32_t color) {
    if (!box) return;
    box->SetForeColor(color);
    PbTextOut(box, x, y, text);
}

void PbTextOutDec(PictureBox* box, int32_t x, int32_t y, const std::string& text) {
    if (!box || text.empty()) return;
    // x is where the decimal separator goes: a part before it 30 pixels wide starts at x - 30. A
    // text that is not cut ends at x, so whole numbers line up with the others.
    PbTextOut(box, x - Round(box->TextWidth(StrLeftOfSep(text, ""))), y, text);
}

void PbTextOutDecColor(PictureBox* box, int32_t x, int32_t y, const std::string& text, uint32_t color) {
    if (!box) return;
    box->SetForeColor(color);
    PbTextOutDec(box, x, y, text);
}

int32_t PbTextWidth(PictureBox* box, const std::string& text) { return box ? Round(box->TextWidth(text)) : 0; }

float PbNumWidth(PictureBox* box, const std::string& text) {
    if (!box) return 0;
    const std::string sep = IniDecimalSep();
    double special = 0;
    size_t k = 0;
    if (!sep.empty() && text.find(sep) != std::string::npos) {
        special += box->TextWidth(sep);
        k += sep.size();
    }
    if (text.find('-') != std::string::npos) {
        special += box->TextWidth("-");
        ++k;
    }
    // Every character but one separator and one minus sign is counted as wide as "0", so the width
    // does not depend on which digits are shown. "-12,5" gives three zeros plus the widths of
    // comma and minus.
    const double n = double(text.size()) - double(k);
    return float(n * box->TextWidth("0") + special);
}

void PbDrawTextBox(PictureBox* box, const GnlRect& r, const std::string& text, int32_t x, uint32_t back,
                   uint32_t fore, const PbFontRec& font, bool turned) {
    if (!box) return;
    PbFillRect(box, r, back);
    PbSetFontRec(box, font);
    box->SetForeColor(fore);
    const int32_t h = Round(box->TextHeight(text));
    if (!turned) {
        // The text is centred on the upper edge of r, not inside it: for top 100 and a height of
        // 13 it starts at 94.
        PbTextOut(box, x, Round(r.top - h / 2.0), text);
        return;
    }
    const int32_t w = Round(box->TextWidth(text));
    if (w <= 0 || h <= 0) return;
    // The text is drawn upright in the work box, then copied pixel by pixel
    // turned by 90 degrees counter-clockwise.
    PictureBox* work = PbWorkBox();
    PbSetSize(work, w, h);
    work->SetBackColor(back);
    PbSetFontRec(work, font);
    work->SetForeColor(fore);
    PbTextOut(work, 0, 0, text);
    // The turned text is centred on r.top along its length. For w = 40 and top 100, b is 80, so
    // column 0 lands on y = 120 and column 39 on 81: the text reads upwards.
    const int32_t b = Round(r.top - w / 2.0);
    OrvDc* wdc = work->Dc();
    OrvDc* dc = box->Dc();
    for (int32_t i = 0; i < h; ++i)
        for (int32_t j = 0; j < w; ++j) {
            const OrvColor c = wdc->GetPixel(wdc, j, i);
            // Background pixels are skipped, as the rectangle is already filled. The mask drops
            // the top byte of back so that only the three colour bytes are compared.
            if (c != (back & 0xFFFFFFu) && c != ORVDC_CLR_INVALID) dc->SetPixel(dc, x + i, w + b - j, c);
        }
    // The work box is shared, so it is left empty for its next use.
    PbClear(work);
    box->update();
}

// ---- fonts ------------------------------------------------------------------------------

void PbGetFont(PictureBox* box, PbFontRec& font) {
    if (!box) return;
    // Only name and size are recorded. Bold and italic are lost, and PbSetFont switches both off
    // when the record is applied.
    font.FontName = box->FontName();
    font.FontSize = box->FontSize();
}

// A size of 0 or less asks for no particular size and changes just the face and style.
void PbSetFont(PictureBox* box, const std::string& name, float size) {
    if (!box) return;
    // The size twice: a new face may come at another size than asked.
    if (size > 0) box->SetFontSize(size);
    box->SetFontName(name);
    if (size > 0) box->SetFontSize(size);
    box->SetFontBold(false);
    box->SetFontItalic(false);
}

void PbSetFontRec(PictureBox* box, const PbFontRec& font) { PbSetFont(box, font.FontName, font.FontSize); }

void PbSetDefFont(PictureBox* box) { PbSetFont(box, kDefFontName, kDefFontSize); }

void PbCopyFont(const PbFontRec& source, PbFontRec& destination) { destination = source; }

// Returns -1 for an unknown number and 0 for a font that is not installed, leaving the box's font
// alone in both cases; otherwise the smallest size to try. PbFitFontHeight skips a font on either.
float PbSetSmallFont(PictureBox* box, int16_t number) {
    if (number < 0 || number > 2) return -1;
    const SmallFont& f = kSmallFonts[number];
    if (!PlatFontInstalled(f.name)) return 0;
    PbSetFont(box, f.name, f.size);
    return f.smallest;
}

// A font may not exist in each size asked for, so growing multiples of step are tried until the
// size the box reports really moves, at most 5 away and not below 1. From 8.25 with step -0.1 this
// asks for 8.15, 8.05 and so on down to 3.25.
bool PbStepFontSize(PictureBox* box, float step) {
    if (!box || step == 0) return false;
    const float s0 = box->FontSize();
    // A little slack so that float steps reach the last size.
    constexpr double kSlack = 1e-4;
    if (step > 0) {
        for (int i = 1; s0 + double(i) * step <= s0 + 5 + kSlack; ++i) {
            // Each try is computed from s0 and not from the last size, which keeps rounding errors
            // from adding up.
            box->SetFontSize(float(s0 + double(i) * step));
            if (box->FontSize() > s0) return true;
        }
    } else {
        const double lowest = std::max(double(s0) - 5, 1.0);
        for (int i = 1; s0 + double(i) * step >= lowest - kSlack; ++i) {
            box->SetFontSize(float(s0 + double(i) * step));
            if (box->FontSize() < s0) return true;
        }
    }
    // No try moved the size, so the first one is restored before reporting failure.
    box->SetFontSize(s0);
    return false;
}

// Looks for the largest size, in steps, whose text is strictly lower than height; PbShrinkFont
// depends on the strict comparison. If no font fits, the box is left in the last one tried, not in
// the font it had before.
void PbFitFontHeight(PictureBox* box, float height) {
    if (!box) return;
    for (int16_t n = 0; n <= 2; ++n) {
        const float smallest = PbSetSmallFont(box, n);
        if (smallest <= 0) continue;
        const SmallFont& f = kSmallFonts[n];
        // Trying the smallest size first shows at once whether this font can fit at all, without
        // stepping through its sizes.
        PbSetFont(box, f.name, smallest);
        // The size the smallest size is really drawn with.
        const float floor = box->FontSize();
        if (box->TextHeight("") >= height) continue;
        // Back to the normal size, from which the loop steps down and stops at the first size that
        // fits.
        PbSetFont(box, f.name, f.size);
        while (box->FontSize() >= floor) {
            if (box->TextHeight("") < height) return;
            if (!PbStepFontSize(box, -0.1f)) break;
        }
    }
}

void PbFitFontLines(PictureBox* box, int32_t height, int16_t lines) {
    if (lines <= 0) return;
    // The extra 0.1 offsets the strict comparison: 39 pixels for 3 lines ask for less than 13.1,
    // so a text exactly 13 high still fits.
    PbFitFontHeight(box, float(double(height) / lines + 0.1));
}

bool PbShrinkFont(PictureBox* box) {
    if (!box) return false;
    const double before = box->TextHeight("");
    // Asking for less than the present height forces a smaller one. The face can change as well,
    // even when the result is false, because the fitting starts again from the small fonts.
    PbFitFontHeight(box, float(before));
    return box->TextHeight("") < before;
}

bool PbSetFontShrink(PictureBox* box, PbFontRec& font) {
    PbSetFontRec(box, font);
    // On false the record keeps its old values, though the box may by now have another font.
    if (!PbShrinkFont(box)) return false;
    PbGetFont(box, font);
    return true;
}

// ---- surfaces, fills and lines -------------------------------------------------------------

void PbSetSize(PictureBox* box, int32_t width, int32_t height) {
    if (box) box->SetInnerSize(width, height);
}

void PbGetInnerRect(PictureBox* box, GnlRect& r) {
    r = {};
    if (!box) return;
    // Right and bottom belong to the rectangle: a box 100 pixels wide gives 0 to 99. Without a box
    // all four stay 0.
    r.right = box->ScaleWidth() - 1;
    r.bottom = box->ScaleHeight() - 1;
}

void PbClear(PictureBox* box) {
    if (box) box->ClearPicture();
}

void PbFillRect(PictureBox* box, const GnlRect& r, uint32_t color) {
    // Edges are inclusive, so left == right is a column one pixel wide. Reversed edges mean an
    // empty rectangle; PbFillOutside counts on that being ignored.
    if (!box || r.left > r.right || r.top > r.bottom) return;
    OrvDc* dc = box->Dc();
    // A filled box one pixel larger all round, clipped to exactly the
    // rectangle, so that the box's draw width cannot spill over.
    dc->SaveDc(dc);
    // The clip's right and bottom edges are exclusive, those of r are not, hence the added 1.
    const OrvDcRect clip = {r.left, r.top, r.right + 1, r.bottom + 1};
    dc->SetClipRect(dc, &clip);
    dc->SetPen(dc, color, 1, ORVDC_PEN_SOLID);
    dc->SetBrush(dc, color, ORVDC_BRUSH_SOLID);
    dc->Rectangle(dc, r.left - 1, r.top - 1, r.right + 2, r.bottom + 2);
    // Without this, later drawing on the box would stay clipped to r.
    dc->RestoreDc(dc);
    box->update();
}

void PbFillOutside(PictureBox* box, const GnlRect& r, uint32_t color) {
    if (!box) return;
    const int32_t w = box->ScaleWidth(), h = box->ScaleHeight();
    // Four strips: left, right, above and below, with the corners painted twice. If r starts at 0,
    // the left strip ends at -1 and PbFillRect drops it.
    PbFillRect(box, {0, 0, r.left - 1, h}, color);
    PbFillRect(box, {r.right + 1, 0, w, h}, color);
    PbFillRect(box, {0, 0, w, r.top - 1}, color);
    PbFillRect(box, {0, r.bottom + 1, w, h}, color);
}

namespace {
// A circle centred on (x, y) spanning x - radius .. x + radius.
void Circle(PictureBox* box, int32_t x, int32_t y, int32_t radius, uint32_t color, int32_t style, bool filled) {
    OrvDc* dc = box->Dc();
    dc->SaveDc(dc);
    dc->SetPen(dc, color, box->DrawWidth(), style);
    dc->SetBrush(dc, color, filled ? ORVDC_BRUSH_SOLID : ORVDC_BRUSH_NULL);
    // The added 1 makes the circle symmetrical about its centre: radius 3 covers 7 pixels, from x
    // - 3 to x + 3.
    dc->Ellipse(dc, x - radius, y - radius, x + radius + 1, y + radius + 1);
    dc->RestoreDc(dc);
    box->update();
}
}  // namespace

void PbFillCircle(PictureBox* box, int32_t x, int32_t y, int32_t radius, uint32_t color) {
    if (!box || radius < 0) return;
    // The rim takes the box's current draw style, so set that first.
    Circle(box, x, y, radius, color, box->DrawStyle(), true);
}

void PbDrawDot(PictureBox* box, int32_t x, int32_t y, int32_t n, uint32_t color) {
    // The box's font is left alone: a dot has no text, and later text on the
    // box must come out in the font its owner chose.
    if (!box || n < 0) return;
    // The dotted ring has a radius 2 larger than the dot, which leaves a gap between them: n = 3
    // gives a dot 7 pixels wide in a ring of 11.
    Circle(box, x, y, n + 2, color, ORVDC_PEN_DOT, false);
    Circle(box, x, y, n, color, ORVDC_PEN_SOLID, true);
}

void PbDrawVLine(PictureBox* box, const GnlRect& r, int32_t x) {
    if (!box || x < r.left || x > r.right) return;
    Line(box->Dc(), x, r.top, x, r.bottom);
    box->update();
}

void PbDrawHLine(PictureBox* box, const GnlRect& r, int32_t y) {
    if (!box || y < r.top || y > r.bottom) return;
    Line(box->Dc(), r.left, y, r.right, y);
    box->update();
}

void PbDrawHLineMark(PictureBox* box, const GnlRect& r, int32_t y, int16_t h) {
    if (!box) return;
    PbDrawHLine(box, r, y);
    // PbDrawHLine leaves out a line beyond the rectangle, but the pointer is held at the nearest
    // edge: y = 500 with bottom 200 puts it at 200. The inner max keeps the bounds in order, as
    // clamp is undefined when the lower one is greater.
    y = std::clamp(y, r.top, std::max(r.top, r.bottom));
    OrvDc* dc = box->Dc();
    int32_t last = r.right;
    // Same triangle as in AxisMarker, turned: its tip touches the right edge and the columns grow
    // outwards. last remembers where it ends, for the mark beside it.
    for (int32_t k = 1; k <= int32_t(h) + 1; ++k) {
        Line(dc, r.right + k, y - (k - 1), r.right + k, y + k);
        last = r.right + k;
    }
    // An L-shaped mark, 2 pixels beyond the pointer. Each LineTo continues from the previous end,
    // so the order matters.
    dc->MoveTo(dc, last + 2, y - 3);
    dc->LineTo(dc, last + 2, y + 3);
    dc->LineTo(dc, last + 7, y + 3);
    box->update();
}

void PbDrawClock(PictureBox* box, int32_t x, int32_t y, int16_t c) {
    if (!box) return;
    const int32_t d = c / 2;
    OrvDc* dc = box->Dc();
    // The arc starts and ends at the same point, the top middle, which makes it a full circle.
    dc->Arc(dc, x, y, x + c, y + c, x + d, y, x + d, y);
    // Both hands are one stroke, from the top to the centre and on to the right edge; for c = 16
    // they meet at x + 8, y + 8.
    dc->MoveTo(dc, x + d, y);
    dc->LineTo(dc, x + d, y + d);
    dc->LineTo(dc, x + c, y + d);
    box->update();
}

void PbDrawLabelLine(PictureBox* box, const GnlRect& r, uint32_t back, uint32_t frame, uint32_t textColor,
                     const std::string& text) {
    if (!box) return;
    PbFillRect(box, r, back);
    // The frame below sets no pen of its own and takes this colour; the empty brush keeps it from
    // painting over the fill.
    box->SetForeColor(frame);
    OrvDc* dc = box->Dc();
    dc->SaveDc(dc);
    dc->SetBrush(dc, 0, ORVDC_BRUSH_NULL);
    dc->Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
    dc->RestoreDc(dc);
    box->update();
    if (text.empty()) return;
    const double tw = box->TextWidth(text);
    const double th = box->TextHeight(text);
    GnlRect t;
    // Centred across the frame, and half its height above r.top, so the label sits on the top
    // line. With edges 0 and 200 and a text 60 wide, it starts at 70.
    t.left = Round((r.right - r.left - tw) / 2 + r.left);
    t.top = r.top - Round(th) / 2;
    t.right = Round(t.left + tw);
    t.bottom = Round(t.top + th);
    // Interrupts the frame line behind the label, so it must come after the frame and before the
    // text.
    PbFillRect(box, t, back);
    PbTextOutColor(box, t.left, t.top, text, textColor);
}

void PbCopyDib(OrvDc* destination, const PbPosRec& destPos, [[maybe_unused]] OrvDc* source,
               const QImage& bitmap, const PbPosRec& srcPos) {
    if (!destination || bitmap.isNull()) return;
    const int32_t w = bitmap.width(), h = bitmap.height();
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16.
    const int32_t stride = (3 * w + 3) / 4 * 4;
    std::vector<uint8_t> bits(size_t(stride) * size_t(h));
    // One known pixel format lets the loop read each row as QRgb, whatever format the image came
    // in.
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
    for (int32_t y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uint8_t* out = bits.data() + size_t(stride) * size_t(y);
        for (int32_t x = 0; x < w; ++x) {
            // Bytes are stored in the order blue, green, red.
            out[3 * x] = uint8_t(qBlue(line[x]));
            out[3 * x + 1] = uint8_t(qGreen(line[x]));
            out[3 * x + 2] = uint8_t(qRed(line[x]));
        }
    }
    // bm only points into bits, so bits has to outlive the call below.
    const OrvDcBitmap bm = {w, h, stride, bits.data()};
    destination->StretchBits(destination, destPos.x, destPos.y, destPos.width, destPos.height, &bm, srcPos.x,
                             srcPos.y, srcPos.width, srcPos.height);
}

void PbCopyPicture(PictureBox* source, PictureBox* destination, bool stretch) {
    if (!source || !destination) return;
    const PbPosRec src = {0, 0, source->ScaleWidth(), source->ScaleHeight()};
    // Without stretch the target has the source's own size, so the picture is copied one to one to
    // the top left corner.
    PbPosRec dst = src;
    if (stretch) dst = {0, 0, destination->ScaleWidth(), destination->ScaleHeight()};
    PbCopyDib(destination->Dc(), dst, source->Dc(), source->Image(), src);
    destination->update();
}

// ---- marker symbols ----------------------------------------------------------------------

void PbDrawMrkr(PictureBox* box, const GnlRect& r, int32_t x, int16_t h, int16_t number, bool noLine,
                int16_t dtf, int16_t type, bool solid) {
    if (!box) return;
    AxisMarker(box, r, x, h, noLine, solid);
    // The pointer's highest row is r.top - h - 1 and glyphs reach 1 below their anchor, so the
    // label ends one row above the pointer.
    const int32_t ax = x, ay = r.top - h - 3;
    const char digit = DigitOfNumber(number);
    char letter = 0;
    bool withDigit = true;
    // The same type means different letters depending on dtf. Types not named in a branch show the
    // bare digit, while type 5 with dtf 1, and type 4 otherwise, show no label at all.
    if (dtf == 1) {
        if (type == 3) letter = 'D';
        else if (type == 4) letter = 'O', withDigit = false;
        else if (type == 5) withDigit = false;
    } else {
        if (type == 1) letter = 'M';
        else if (type == 2) letter = 'D';
        else if (type == 4) withDigit = false;
        else if (type == 5) letter = 'C', withDigit = false;
    }
    if (letter) DrawGlyph(box->Dc(), ax, ay, letter);
    if (withDigit && digit) DrawGlyph(box->Dc(), ax, ay, digit);
    box->update();
}

void PbDrawMrkrInstr(PictureBox* box, const GnlRect& r, int32_t x, int16_t h, int16_t code, bool noLine,
                     int16_t kind, bool solid) {
    if (!box) return;
    AxisMarker(box, r, x, h, noLine, solid);
    const int32_t ax = x, ay = r.top - h - 3;
    // Letter and digit are chosen independently, and either may be absent: kind 2 with code 129
    // shows C2.
    if (const char letter = LetterOfKind(kind)) DrawGlyph(box->Dc(), ax, ay, letter);
    if (const char digit = DigitOfCode(code)) DrawGlyph(box->Dc(), ax, ay, digit);
    box->update();
}

void PbDrawMrkrPt(PictureBox* box, const GnlRect& r, int32_t x, int32_t y, int16_t c, int16_t number,
                  bool noCross, int16_t type) {
    if (!box) return;
    int32_t ax = 0, ay = 0;
    // A cross that does not fit takes its label with it, so the marker disappears as a whole.
    if (!PointMarker(box, r, x, y, c, noCross, ax, ay)) return;
    PointLabel(box, r, ax, ay, type == 1 ? 'M' : type == 2 ? 'D' : 0, DigitOfNumber(number));
    box->update();
}

void PbDrawMrkrPtInstr(PictureBox* box, const GnlRect& r, int32_t x, int32_t y, int16_t c, int16_t code,
                       bool noCross, int16_t kind) {
    if (!box) return;
    int32_t ax = 0, ay = 0;
    if (!PointMarker(box, r, x, y, c, noCross, ax, ay)) return;
    // Other kinds show their digit without a letter.
    PointLabel(box, r, ax, ay, kind == 0 ? 'M' : kind == 4 ? 'D' : 0, DigitOfCode(code));
    box->update();
}

// Every caller gets the same box, so its content lasts only until the next turned text from
// PbDrawTextBox, which resizes and clears it.
PictureBox* PbWorkBox() {
    // Lives as long as the program; created on first use because it needs
    // the application object.
    static PictureBox* work = [] {
        auto* b = new PictureBox();
        b->setObjectName("PbTmp1");
        b->hide();
        return b;
    }();
    return work;
}
