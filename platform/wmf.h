// Windows metafiles (WMF) of our own: the writer of window pictures and the
// reader that plays a metafile onto a drawing context. No Qt: the reader
// draws through orvdc.h.
//
// Writer: the 22-byte placeable header (key 9AC6CDD7h, bounding box 0, 0,
// width, height at 96 units per inch, the XOR checksum of its first ten
// words), the metafile header, SETMAPMODE anisotropic, SETWINDOWEXT width by
// height, one DIBBITBLT of the picture (24-bit bottom-up DIB, SRCCOPY) and
// the end record.
//
// Reader: placeable or plain files (the picture's size is what the image
// library's file information reports). Records played: window origin and extent, map mode,
// saving and restoring the context, pens, brushes and fonts (created,
// selected, deleted), colours, background and raster modes, text alignment,
// move and line, polyline, polygon, polypolygon, rectangle, round rectangle,
// ellipse, set pixel, text (TEXTOUT, EXTTEXTOUT) and device-independent
// bitmaps (DIBBITBLT, DIBSTRETCHBLT, STRETCHDIB of 1, 4, 8, 24 or 32 bits,
// uncompressed); other records are skipped by their length. A record that
// reaches past the end of the file or of the header's size, a record
// shorter than its parameters, a bitmap whose rows lie outside its record,
// or a size above IMG_MAX_SIDE makes the whole file unreadable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "orvdc.h"

// The metafile of a picture of width x height pixels, 24-bit rows blue,
// green, red, top to bottom, stride bytes apart.
std::string WmfWrite(const uint8_t* bgr, int32_t width, int32_t height, int32_t stride);
// Plays the file onto dc, its window (the placeable bounding box until a
// SETWINDOWORG or SETWINDOWEXT says otherwise) mapped onto 0, 0, width,
// height; false (drawing may have begun) when the file cannot be read.
bool WmfPlay(const uint8_t* data, size_t size, OrvDc* dc, int32_t width, int32_t height);
