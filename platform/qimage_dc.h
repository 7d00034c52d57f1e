// The drawing context of picture boxes, graphics files and printing: the
// drawing interface of orvdc.h over a QImage, with the pixel rules of the
// window system the program was designed on (lines without their last pixel,
// cosmetic 1-pixel pens, alternate polygon fill, raster modes such as
// exclusive-or).
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "orvdc.h"

// A context drawing into the image, which must outlive it. An image that is
// not 32 bits per pixel is converted to Format_RGB32 first.
OrvDc* QImageDcOpen(QImage* image);
void QImageDcClose(OrvDc* dc);

// The image a context draws into (nullptr for a context of another kind).
QImage* QImageDcImage(OrvDc* dc);

// Texts drawn in a row share one painter on the image, which ends at the
// next other drawing. Anyone who changes, replaces, copies or paints the
// image outside the context ends it first with this (QImageDcImage does).
void QImageDcEndText(OrvDc* dc);

// The pixels written while a capture is set: their offsets into the image
// (row * bytesPerLine / 4 + column) in the order written, and whether each
// write was plain, its result not depending on what the pixel held (no
// exclusive-or, no text, no filled boxes, no copied or read bits). A plain
// capture's pixels with their values afterwards are the whole effect of the
// drawing, on any picture with the same context state.
// Every capture also bounds what was written and not listed (texts, filled
// boxes, copied bits; with listed false, every pixel): left, top, right,
// bottom (right and bottom excluded; empty while right <= left), and tells
// whether the drawing read pixels back (then its result depends on more
// than what lay under the pixels it wrote).
struct QImageDcCapture {
    std::vector<uint32_t> pixels;
    bool listed = true;
    bool plain = true;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool reads = false;
};
// nullptr ends the capture; false for a context of another kind.
bool QImageDcCaptureSet(OrvDc* dc, QImageDcCapture* capture);

// What a drawing's pixels depend on besides its own calls: the image's
// size, the clip rectangle, pen, brush and raster modes.
struct QImageDcState {
    int32_t width = 0, height = 0, stride = 0;
    int32_t clipped = 0, clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    uint32_t penColor = 0;
    int32_t penWidth = 0, penStyle = 0;
    uint32_t brushColor = 0;
    int32_t brushStyle = 0, rop = 0, fillMode = 0;
    uint32_t bkColor = 0;
    int32_t bkMode = 0;
    // The rest of what a later drawing takes from the context: the text
    // colour and font, the current position with the pen pattern's place,
    // and how many states SaveDc holds.
    uint32_t textColor = 0;
    QString fontName;
    float fontSize = 0;
    int32_t bold = 0, italic = 0;
    int32_t x = 0, y = 0;
    int64_t dashPos = 0;
    int32_t saved = 0;
};
bool QImageDcStateOf(OrvDc* dc, QImageDcState& state);
// Gives the context the state taken by QImageDcStateOf back (all but the
// saved states, which it cannot make).
bool QImageDcStateSet(OrvDc* dc, const QImageDcState& state);

// Writes the image pixels at the offsets (as a capture lists them) with
// their 0xAARRGGBB values.
void QImageDcPut(OrvDc* dc, const uint32_t* pixels, const uint32_t* values, size_t count);

// The family a design font name is drawn with on this system.
QString QImageDcFontFamily(const QString& name);
