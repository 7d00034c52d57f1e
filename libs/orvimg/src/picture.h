// Shared steps of the conversions: the program's picture and palette forms
// in global memory, and day serials.
#pragma once

#include <cstdint>
#include <vector>

#include "orvimg.h"

// Allocates the picture block (header and pixels); the pixel area or null.
uint32_t* ImgPictureAlloc(GenElems* picture, int32_t width, int32_t height);
// Palette block from 0x00RRGGBB entries; false when it cannot be had.
bool ImgPaletteStore(GenElems* palette, const std::vector<uint32_t>& entries);
// Frees both handles (a failed conversion leaves none behind).
void ImgRelease(GenElems* picture, GenElems* palette);
// A conversion step: 1 with both handles filled, 0 (or below) on failure.
using ImgConvertFn = int32_t (*)(const uint8_t* bytes, int32_t length, GenElems* picture, GenElems* palette,
                                 double* date);
// Runs a conversion so that no failure (nor an exception) gets out of the
// library and a failed one leaves neither handle behind; 0 when either
// handle pointer is missing.
int32_t ImgRunConversion(ImgConvertFn convert, const uint8_t* bytes, int32_t length, GenElems* picture,
                         GenElems* palette, double* date);
// Day serial of a date and time, 0 when the fields are out of range.
double ImgDaySerial(int year, int month, int day, int hour, int minute, int second);
