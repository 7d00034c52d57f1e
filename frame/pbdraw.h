// Drawing primitives that all windows share on their picture boxes: text at
// a pixel position (also aligned on its decimal separator), filled boxes and
// circles, clipped lines, a line with an end mark, the clock symbol, framed
// boxes with a title, turned text, picture copies, font handling and the
// marker symbols of the trace windows and the dataset viewer.
//
// Lines follow the device context's rule: a segment paints its start pixel
// and not its end pixel. Rectangles are inclusive (left, top, right, bottom)
// unless said otherwise. Colours are 0x00BBGGRR. Marker operations use the
// box's current pen, so in exclusive-or mode a second identical call erases
// the first.
#pragma once

#include <cstdint>
#include <string>

#include "frame/gnl.h"

class PictureBox;
struct OrvDc;
class QImage;

struct PbFontRec {
    std::string FontName;
    float FontSize = 0;
};

// Position and size of a bitmap copy.
struct PbPosRec {
    int32_t x = 0, y = 0, width = 0, height = 0;
};

// ---- text and measuring ---------------------------------------------------------
void PbTextOut(PictureBox* box, int32_t x, int32_t y, const std::string& text);
void PbTextOutColor(PictureBox* box, int32_t x, int32_t y, const std::string& text, uint32_t color);
// The decimal separator (else the second time separator) stands at x; a
// text with neither ends at x.
void PbTextOutDec(PictureBox* box, int32_t x, int32_t y, const std::string& text);
void PbTextOutDecColor(PictureBox* box, int32_t x, int32_t y, const std::string& text, uint32_t color);
int32_t PbTextWidth(PictureBox* box, const std::string& text);
// Width as if every character were "0", except the decimal separator and "-".
float PbNumWidth(PictureBox* box, const std::string& text);
// Fills r with back, writes text from x centred vertically on r.top; turned
// text reads upwards, its length centred on r.top.
void PbDrawTextBox(PictureBox* box, const GnlRect& r, const std::string& text, int32_t x, uint32_t back,
                   uint32_t fore, const PbFontRec& font, bool turned);

// ---- fonts -------------------------------------------------------------------------
void PbGetFont(PictureBox* box, PbFontRec& font);
void PbSetFont(PictureBox* box, const std::string& name, float size);
void PbSetFontRec(PictureBox* box, const PbFontRec& font);
void PbSetDefFont(PictureBox* box);
void PbCopyFont(const PbFontRec& source, PbFontRec& destination);
// Small font 0, 1 or 2 at its usual size; returns its smallest size, 0 when
// not installed, -1 for another number.
float PbSetSmallFont(PictureBox* box, int16_t number);
bool PbStepFontSize(PictureBox* box, float step);
void PbFitFontHeight(PictureBox* box, float height);
void PbFitFontLines(PictureBox* box, int32_t height, int16_t lines);
bool PbShrinkFont(PictureBox* box);
bool PbSetFontShrink(PictureBox* box, PbFontRec& font);

// ---- surfaces, fills and lines ----------------------------------------------------------
void PbSetSize(PictureBox* box, int32_t width, int32_t height);
void PbGetInnerRect(PictureBox* box, GnlRect& r);
void PbClear(PictureBox* box);
void PbFillRect(PictureBox* box, const GnlRect& r, uint32_t color);
void PbFillOutside(PictureBox* box, const GnlRect& r, uint32_t color);
void PbFillCircle(PictureBox* box, int32_t x, int32_t y, int32_t radius, uint32_t color);
// A dotted circle of radius n + 2 around a filled circle of radius n.
void PbDrawDot(PictureBox* box, int32_t x, int32_t y, int32_t n, uint32_t color);
void PbDrawVLine(PictureBox* box, const GnlRect& r, int32_t x);
void PbDrawHLine(PictureBox* box, const GnlRect& r, int32_t y);
// The line of PbDrawHLine, then a left-pointing triangle of height h and the
// letter L beyond the right edge.
void PbDrawHLineMark(PictureBox* box, const GnlRect& r, int32_t y, int16_t h);
void PbDrawClock(PictureBox* box, int32_t x, int32_t y, int16_t c);
void PbDrawLabelLine(PictureBox* box, const GnlRect& r, uint32_t back, uint32_t frame, uint32_t textColor,
                     const std::string& text);
// Copies the source picture as 24-bit colour, stretched from the source
// part onto the destination part.
void PbCopyDib(OrvDc* destination, const PbPosRec& destPos, OrvDc* source, const QImage& bitmap,
               const PbPosRec& srcPos);
void PbCopyPicture(PictureBox* source, PictureBox* destination, bool stretch);

// ---- marker symbols ----------------------------------------------------------------------
// On the frequency axis: a vertical line in r and a pointer of height h above
// r.top, labelled by the marker type (trace windows) or kind and number code
// 128..134 (dataset viewer). dtf is 1 for a distance-to-fault window in its
// plain view.
void PbDrawMrkr(PictureBox* box, const GnlRect& r, int32_t x, int16_t h, int16_t number, bool noLine,
                int16_t dtf, int16_t type, bool solid);
void PbDrawMrkrInstr(PictureBox* box, const GnlRect& r, int32_t x, int16_t h, int16_t code, bool noLine,
                     int16_t kind, bool solid);
// At a point: a diagonal cross of half size c and the label beside it.
void PbDrawMrkrPt(PictureBox* box, const GnlRect& r, int32_t x, int32_t y, int16_t c, int16_t number,
                  bool noCross, int16_t type);
void PbDrawMrkrPtInstr(PictureBox* box, const GnlRect& r, int32_t x, int32_t y, int16_t c, int16_t code,
                       bool noCross, int16_t kind);

// The hidden work box that turned text is drawn in first (owned here).
PictureBox* PbWorkBox();
