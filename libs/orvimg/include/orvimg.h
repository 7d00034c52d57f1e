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
 *
 * Constellation block (the digital-TV receiver's 8192 bytes): a square of
 * 256 x 256 data units, one bit per unit, set where a symbol landed. Unit
 * (x, y) is bit x % 8 (1 = lowest x) of byte y * 32 + x / 8; y grows
 * upwards, the origin of the I/Q plane is unit (128, 128).
 * ImgConstellationDivToDC draws one cell of such a square: the data units
 * x0 .. x0+w-1, y0 .. y0+h-1 of a block of dataW x dataH units onto the
 * pixels left .. left+pw-1, top .. top+ph-1 (data y upwards, pixel y
 * downwards). The cell's pixels are filled with back, every set unit with
 * fore, each as the pixels its unit covers (at least one); nothing is drawn
 * outside the pixel rectangle. 1 when drawn; 0, drawing nothing, when the
 * block is smaller than the square or the cell does not lie inside it.
 */
#ifndef ORVIMG_H
#define ORVIMG_H

#include "orvabi.h"
#include "orvdc.h"
#include "orvgen.h"

typedef struct ImgPictureHdr {
    int32_t Width;
    int32_t Height;
} ImgPictureHdr;

#define IMG_MAX_SIDE 4096

#define ORVIMG_FUNCTIONS(FN) \
    FN(int32_t, ImgPngToOv, (const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette, double* date), (bytes, length, picture, palette, date)) \
    FN(int32_t, ImgZqRleToOv, (const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette, double* date), (bytes, length, picture, palette, date)) \
    FN(int32_t, ImgConstellationDivToDC, (GenElems block, OrvDc* dc, int32_t w, int32_t h, int32_t dataW, int32_t dataH, int32_t x0, int32_t y0, int32_t pw, int32_t ph, int32_t left, int32_t top, OrvColor back, OrvColor fore), (block, dc, w, h, dataW, dataH, x0, y0, pw, ph, left, top, back, fore))

ORVIMG_FUNCTIONS(ORV_DECLARE_FN)

#endif
