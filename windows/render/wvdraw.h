// Painting trace windows: the repaint of a window on its form, its picture
// for the clipboard and image files, and its graph for printing and preview.
#pragma once

#include <cstdint>

#include "app/gnl.h"

class PictureBox;

// False (nothing painted) before the window's first content was drawn.
bool WvDraw(int16_t win, bool rebuild);
// The window's picture with its description lines below.
void WvPaintToPb(int16_t win, PictureBox* box);
// The graph into rect of another picture box; the window's records are the
// same afterwards.
void WvGraphToPbError(int16_t win, PictureBox* box, const GnlRect& rect, bool forPrint);
