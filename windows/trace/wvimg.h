// The library images of the trace-window records. The libraries take a
// sweep and a window in their own compact layout (WvSweepImg, WvWindowImg);
// a call gets an image made from the program's record and whatever the
// library changed is copied back afterwards.
#pragma once

#include "windows/trace/wvrecs.h"
#include "wvrec.h"

void WvSweepToImg(const WvSweepRec& sweep, WvSweepImg& img);
void WvSweepFromImg(const WvSweepImg& img, WvSweepRec& sweep);
// The plot rectangle of the image is the grid, over which x and y values map
// to pixels; the Smith-chart square is RcSquare.
void WvWindowToImg(const WvWindowRec& win, WvWindowImg& img);
void WvWindowFromImg(const WvWindowImg& img, WvWindowRec& win);
