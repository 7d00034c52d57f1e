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

/* ---- screen records, pictures on drawing contexts, picture files ----------
 *
 * ScScreenRec: the record of a screen window as the program keeps it, 140
 * bytes, little-endian, 4-byte packing. The two text fields are 32-bit
 * slots that stay 0; handles are orvgen's ids. The record holds one picture
 * slot (ScImgEntry, 20 bytes at offset 104 + 20 x index); ImgPngToOv and
 * ImgZqRleToOv fill its Data and Date and the record's Aux1 (the palette).
 *
 * Palettes of a record (PalNr 0 colour, 1 black and white), asked for by
 * ImgGetPalette: entry 0 background, 1 and 5 foreground (also the text), 2
 * grey; any other entry gives -1 (no colour).
 *   The picture's background is the colour covering most of its pixels (of
 *   colours covering equally many, the first in row order); its foreground
 *   the colour whose brightness differs most from the background's (of
 *   several, the most frequent), black when the picture has one colour.
 *   Brightness Y = (299 red + 587 green + 114 blue) / 1000.
 *   Colour: 0 the background, 1 and 5 the foreground, 2 0x808080.
 *   Black and white: 0 white, 1 and 5 black, 2 0x808080.
 *   A record without a picture: 0 white, 1 and 5 black, 2 0x808080.
 * Black-and-white rule (ImgOvToDC with PalNr 1): a picture whose background
 * has Y < 128 is dark and its levels are inverted: v = 255 - Y, else v = Y.
 * The background becomes white; every other colour white for v >= 170,
 * grey 0x808080 for 43 <= v < 170, black below 43. The picture comes out in
 * white, grey and black only, its background white, so dark instrument
 * screens print as dark lines on white.
 *
 * ImgOvToDC draws slot index of the record stretched (nearest pixel) onto
 * the rectangle x, y, width, height of the context in the record's palette;
 * 1 when drawn, 0 (nothing drawn) without a picture or for another slot.
 *
 * ImgChangeColor: every pixel of the rectangle 0, 0, width, height whose
 * colour in source equals oldColor becomes newColor in dest; dest's other
 * pixels stay. 1 done, 0 bad arguments. Colours 0x00BBGGRR.
 *
 * ImgGetColors counts the different colours of the rectangle 0, 0, width,
 * height (up to 32767; more are answered as 32767) and puts up to 11 of them
 * into colors[0..10]: the background (most frequent), then the foreground
 * (brightness furthest from the background's, of several the most frequent),
 * then the rest by frequency (ties in row order of first appearance).
 * Entries beyond the count stay as they were (the caller presets -1).
 *
 * Picture files. Results are 0 for success, else an ImgError. Readers take
 * the file as it is on disk and never read outside it: a header that names
 * a size above IMG_MAX_SIDE (or below 1) is refused before anything is
 * allocated, and a record, run or row reaching past the end of the file is
 * an error. Writers create (or truncate) the file at path; a failed write
 * may leave part of it there, so callers write to a temporary file.
 *   ImgGetFileInfo: kind (ImgKind...), width and height of a BMP, PCX, PNG
 *     or WMF file, recognised by content. BMP: BITMAPINFOHEADER (or a later
 *     one) or the OS/2 core header; 1, 4, 8, 16, 24 or 32 bits; uncompressed
 *     or bit fields: the rows must lie inside the file; RLE: the data offset
 *     inside it. PNG: signature and a valid IHDR. PCX: manufacturer 10, RLE,
 *     1 bit in 1 or 4 planes, 4 bits in 1 plane, 8 bits in 1 (palette) or 3
 *     planes. WMF: placeable (the bounding box at its units per inch, as
 *     pixels at 96 per inch) or plain (the first SETWINDOWEXT record); the
 *     header's file size must not exceed the file.
 *   ImgPngToDc draws the PNG file at 0, 0 of the context (rows from the
 *     top); pixels with alpha are blended onto what the context holds.
 *   ImgPcxToMem reads a PCX file (the kinds above; 8 bits in 1 plane with the
 *     256-colour palette behind the data, else the header's 16 colours; 1-bit
 *     pictures black and white) into the library's memory, replacing what it
 *     held, and gives its size. Runs may cross rows.
 *   ImgMemToDc draws that picture at 0, 0 and releases it; mode units per
 *     row drawn are added to *progress when progress is given.
 *   ImgDcToPng writes height x width pixels of the context as an 8-bit RGB
 *     PNG (note the order of the two sizes).
 *   ImgDcToPcx writes width x height pixels as a 24-bit PCX in three planes
 *     (version 5, RLE, rows padded to an even byte count); mode units per row
 *     written are added to *progress when given.
 */
#pragma pack(push, 4)
typedef struct ScImgEntry {
    int16_t Width;
    int16_t Height;
    int16_t Format;
    int16_t Filler;
    double Date;
    GenElems Data;
} ScImgEntry;

typedef struct ScScreenRec {
    int16_t WinNo;
    int16_t Slot;
    int16_t Reserved4;
    int16_t Filler6;
    double Date;
    int32_t ColBg;
    int32_t ColMg;
    int32_t ColFg;
    int32_t ColTx;
    int16_t TxPen;
    int16_t Filler34;
    int32_t ColPn[5];
    int32_t TargetLeft;
    int32_t TargetTop;
    int32_t TargetRight;
    int32_t TargetBottom;
    uint32_t Text1;
    int32_t Reserved76[4];
    int16_t ImgKind;
    int16_t ColsChangeable;
    int16_t Received;
    int16_t ImgIndex;
    int16_t Reserved100;
    int16_t Filler102;
    ScImgEntry Img[1];
    uint32_t Text2;
    int16_t InstrImage;
    int16_t PalNr;
    GenElems Aux1;
    GenElems Aux2;
} ScScreenRec;
#pragma pack(pop)

typedef struct ImgFileInfoRec {
    int32_t Kind;
    int32_t Width;
    int32_t Height;
} ImgFileInfoRec;

enum { ImgKindBmp = 1, ImgKindPcx = 2, ImgKindPng = 3, ImgKindWmf = 4 };

enum {
    ImgOk = 0,
    ImgErrOpen = 1,     /* the file cannot be opened or read */
    ImgErrFormat = 2,   /* not a picture of a kind read here, or broken */
    ImgErrSize = 3,     /* width or height outside 1..IMG_MAX_SIDE */
    ImgErrMemory = 4,
    ImgErrWrite = 5,    /* the file cannot be written completely */
    ImgErrArgument = 6  /* a null pointer, a size out of range, nothing read */
};

#define ORVIMG_FUNCTIONS(FN) \
    FN(int16_t, ImgOvToDC, (OrvDc* dc, int32_t x, int32_t y, int32_t width, int32_t height, const ScScreenRec* rec, int16_t index), (dc, x, y, width, height, rec, index)) \
    FN(int32_t, ImgGetPalette, (const ScScreenRec* rec, int16_t entry), (rec, entry)) \
    FN(int16_t, ImgChangeColor, (OrvDc* source, OrvDc* dest, int32_t width, int32_t height, OrvColor oldColor, OrvColor newColor), (source, dest, width, height, oldColor, newColor)) \
    FN(int16_t, ImgGetColors, (OrvDc* dc, int32_t width, int32_t height, int32_t* colors), (dc, width, height, colors)) \
    FN(int16_t, ImgGetFileInfo, (const char* path, ImgFileInfoRec* info), (path, info)) \
    FN(int16_t, ImgPngToDc, (const char* path, OrvDc* dc), (path, dc)) \
    FN(int16_t, ImgPcxToMem, (const char* path, int16_t* width, int16_t* height), (path, width, height)) \
    FN(int16_t, ImgMemToDc, (OrvDc* dc, int16_t mode, int32_t* progress), (dc, mode, progress)) \
    FN(int16_t, ImgDcToPng, (const char* path, OrvDc* dc, int16_t height, int16_t width), (path, dc, height, width)) \
    FN(int16_t, ImgDcToPcx, (const char* path, OrvDc* dc, int16_t width, int16_t height, int16_t mode, int32_t* progress), (path, dc, width, height, mode, progress)) \
    FN(int32_t, ImgPngToOv, (const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette, double* date), (bytes, length, picture, palette, date)) \
    FN(int32_t, ImgZqRleToOv, (const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette, double* date), (bytes, length, picture, palette, date)) \
    FN(int32_t, ImgConstellationDivToDC, (GenElems block, OrvDc* dc, int32_t w, int32_t h, int32_t dataW, int32_t dataH, int32_t x0, int32_t y0, int32_t pw, int32_t ph, int32_t left, int32_t top, OrvColor back, OrvColor fore), (block, dc, w, h, dataW, dataH, x0, y0, pw, ph, left, top, back, fore))

ORVIMG_FUNCTIONS(ORV_DECLARE_FN)

#endif
