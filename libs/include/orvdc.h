/* The drawing interface ("device context") through which liborvwav and the
 * program draw. The program implements it over QImage, tests as a recorder.
 *
 * The semantics are those of the window system the program was designed on:
 *   - coordinates are device pixels, x to the right, y downwards;
 *   - a line from the current position to (x, y) paints its start pixel and
 *     not its end pixel, and leaves the current position at (x, y);
 *   - rectangles, ellipses, arcs, fills and clip rectangles exclude their
 *     right and bottom edges;
 *   - a 1-pixel pen is a cosmetic pen: exactly one pixel per step;
 *   - pens and brushes go through the raster mode (copy, exclusive-or, ...);
 *     text and bitmap copies do not;
 *   - colours are 0x00BBGGRR (red in the low byte).
 * Text crosses as Windows-1252 bytes. Nothing here allocates on behalf of the
 * caller; a drawing context is owned by whoever made it. */
#ifndef ORVDC_H
#define ORVDC_H

#include "orvabi.h"

typedef uint32_t OrvColor;

typedef struct OrvDcPoint {
    int32_t x;
    int32_t y;
} OrvDcPoint;

typedef struct OrvDcRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} OrvDcRect;

/* A 24-bit picture handed to StretchBits: blue, green, red per pixel, rows
 * top to bottom, stride bytes from one row to the next. A bottom-up bitmap
 * is passed with bits at its last row and a negative stride. */
typedef struct OrvDcBitmap {
    int32_t width;
    int32_t height;
    int32_t stride;
    const uint8_t* bits;
} OrvDcBitmap;

/* Pen styles (the picture box's draw style numbers). */
enum {
    ORVDC_PEN_SOLID = 0,
    ORVDC_PEN_DASH = 1,
    ORVDC_PEN_DOT = 2,
    ORVDC_PEN_DASHDOT = 3,
    ORVDC_PEN_DASHDOTDOT = 4,
    ORVDC_PEN_NULL = 5,
    ORVDC_PEN_INSIDEFRAME = 6
};

/* Brush styles. */
enum { ORVDC_BRUSH_SOLID = 0, ORVDC_BRUSH_NULL = 1 };

/* Raster modes, numbered 1 to 16 like the picture box's draw mode. The
 * number minus one is the truth table of the result: bit (2 p + d) gives the
 * result bit for pen bit p and destination bit d. */
enum {
    ORVDC_R2_BLACK = 1,
    ORVDC_R2_NOTMERGEPEN = 2,
    ORVDC_R2_MASKNOTPEN = 3,
    ORVDC_R2_NOTCOPYPEN = 4,
    ORVDC_R2_MASKPENNOT = 5,
    ORVDC_R2_NOT = 6,
    ORVDC_R2_XORPEN = 7,
    ORVDC_R2_NOTMASKPEN = 8,
    ORVDC_R2_MASKPEN = 9,
    ORVDC_R2_NOTXORPEN = 10,
    ORVDC_R2_NOP = 11,
    ORVDC_R2_MERGENOTPEN = 12,
    ORVDC_R2_COPYPEN = 13,
    ORVDC_R2_MERGEPENNOT = 14,
    ORVDC_R2_MERGEPEN = 15,
    ORVDC_R2_WHITE = 16
};

/* Polygon fill modes. */
enum { ORVDC_FILL_ALTERNATE = 1, ORVDC_FILL_WINDING = 2 };

/* Background modes: whether text cells and the gaps of styled pens are
 * filled with the background colour. */
enum { ORVDC_BK_TRANSPARENT = 1, ORVDC_BK_OPAQUE = 2 };

/* Returned by GetPixel outside the surface or the clip rectangle. */
#define ORVDC_CLR_INVALID 0xFFFFFFFFu

typedef struct OrvDc OrvDc;

/* A fresh context has: solid black 1-pixel pen, solid white brush, copy
 * mode, alternate fill, black text on a white background, transparent
 * background mode, "MS Sans Serif" 8.25 points, no clip, position (0, 0). */
struct OrvDc {
    void* user;

    /* Saves pen, brush, modes, colours, font, clip and position on a stack;
     * RestoreDc takes the last saved state back (nothing when none). */
    void (*SaveDc)(OrvDc* dc);
    void (*RestoreDc)(OrvDc* dc);

    void (*SetPen)(OrvDc* dc, OrvColor color, int32_t width, int32_t style);
    void (*SetBrush)(OrvDc* dc, OrvColor color, int32_t style);
    void (*SetRop2)(OrvDc* dc, int32_t mode);
    void (*SetPolyFillMode)(OrvDc* dc, int32_t mode);
    void (*SetTextColor)(OrvDc* dc, OrvColor color);
    void (*SetBkColor)(OrvDc* dc, OrvColor color);
    void (*SetBkMode)(OrvDc* dc, int32_t mode);
    /* size in points; bold and italic 0 or 1. An unknown name keeps a
     * substitute of the same size. */
    void (*SetFont)(OrvDc* dc, const char* name, float size, int32_t bold, int32_t italic);

    void (*MoveTo)(OrvDc* dc, int32_t x, int32_t y);
    void (*LineTo)(OrvDc* dc, int32_t x, int32_t y);
    /* Sets one pixel in the colour, in copy mode whatever the raster mode. */
    void (*SetPixel)(OrvDc* dc, int32_t x, int32_t y, OrvColor color);
    OrvColor (*GetPixel)(OrvDc* dc, int32_t x, int32_t y);

    /* Filled with the brush by the fill mode, outlined with the pen (the
     * outline closes back to the first point). */
    void (*Polygon)(OrvDc* dc, const OrvDcPoint* points, int32_t count);
    /* Outline with the pen, interior with the brush. */
    void (*Rectangle)(OrvDc* dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void (*Ellipse)(OrvDc* dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
    /* Counter-clockwise (as seen on the screen) along the ellipse of the
     * bounding box from the ray towards the start point to the ray towards
     * the end point; equal rays draw the full ellipse. */
    void (*Arc)(OrvDc* dc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd);
    /* Fills with the colour in copy mode; pen and brush are not used. */
    void (*FillRect)(OrvDc* dc, const OrvDcRect* rect, OrvColor color);

    /* The text cell's top-left corner at (x, y); length in bytes. */
    void (*TextOut)(OrvDc* dc, int32_t x, int32_t y, const char* text, int32_t length);
    void (*TextExtent)(OrvDc* dc, const char* text, int32_t length, int32_t* width,
                       int32_t* height);

    /* Limits all drawing to the rectangle; null removes the limit. */
    void (*SetClipRect)(OrvDc* dc, const OrvDcRect* rect);

    /* Copies the source part of the picture stretched onto the destination
     * part of the surface (plain copy, nearest pixel). */
    void (*StretchBits)(OrvDc* dc, int32_t xDest, int32_t yDest, int32_t wDest, int32_t hDest,
                        const OrvDcBitmap* source, int32_t xSrc, int32_t ySrc, int32_t wSrc,
                        int32_t hSrc);

    /* Reads the pixels of the rectangle (x, y, width, height) into bits as
     * 24-bit blue, green, red, rows top to bottom, stride bytes apart; pixels
     * outside the surface are left as they are. Clip and raster mode play no
     * part. May be null: GetPixel then serves. */
    void (*GetBits)(OrvDc* dc, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* bits,
                    int32_t stride);
};

#endif
