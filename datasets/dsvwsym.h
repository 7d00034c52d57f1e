// The dataset's markers drawn on the viewer's curve: a pointer with its
// letter and digit at the top of a rectangular plot and a tick at the
// curve's level, or a point symbol in a Smith chart.
#pragma once

#include <cstdint>

class PictureBox;
struct WvWindowRec;

constexpr int16_t kDsVwStyleMarker = 1, kDsVwStyleDelta = 2;

void DsVwMarkersDraw(PictureBox* box, WvWindowRec& win);
void DsVwMarkerDraw(PictureBox* box, WvWindowRec& win, int16_t m);
// The box's draw mode, style, fore colour and width are as before afterwards.
void DsVwMarkerSymbol(PictureBox* box, WvWindowRec& win, double x, int32_t xPix, int32_t yPix, int16_t style,
                      int16_t m);
