/* liborvimg: conversions of the instrument's screen pictures into the
 * program's picture form.
 *
 * Picture form (what a converted picture's global block holds):
 *   ImgPictureHdr, then Width x Height pixels, rows top to bottom, each a
 *   32-bit 0xAARRGGBB value in host order.
 * Palette form (the second block, when the picture came with a palette):
 *   a 32-bit entry count, then that many 0x00RRGGBB values.
 * Dates are day serials: days from 1899-12-30 00:00, the time as the
 * fraction of the day; 0 when the picture carries none.
 *
 * The instrument's run-length picture ("ZQXRLE01"), all numbers big-endian:
 *   offset 0   8  magic "ZQXRLE01"
 *   offset 8   2  width in pixels (1..4096)
 *   offset 10  2  height in pixels (1..4096)
 *   offset 12 14  date and time as ASCII digits, yyyymmddhhmmss
 *   offset 26  2  palette entries P (1..256)
 *   offset 28 3P  palette: red, green, blue per entry
 *   then runs of two bytes each: count (1..255) and palette index (< P),
 *   running left to right, row after row, until width x height pixels are
 *   covered exactly; a run may go on into the next row. Nothing follows.
 *
 * Both conversions take the picture bytes and fill the caller's two handles
 * (a handle already set is replaced) and the date; they return 1 on success
 * and 0 on any fault of the input, leaving the handles 0.
 */
#ifndef ORVIMG_H
#define ORVIMG_H

#include "orvabi.h"
#include "orvgen.h"

typedef struct ImgPictureHdr {
    int32_t Width;
    int32_t Height;
} ImgPictureHdr;

#define IMG_MAX_SIDE 4096

#define ORVIMG_FUNCTIONS(FN) \
    FN(int32_t, ImgPngToOv, (const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette, double* date), (bytes, length, picture, palette, date)) \
    FN(int32_t, ImgZqRleToOv, (const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette, double* date), (bytes, length, picture, palette, date))

ORVIMG_FUNCTIONS(ORV_DECLARE_FN)

#endif
