// Painting trace windows: the repaint of a window on its form, the fixed
// drawing order every repaint runs (screen, print, preview), its picture for
// the clipboard and image files, and its graph for printing and preview.
#pragma once

#include <cstdint>
#include <string>

#include "frame/gnl.h"

class PictureBox;
struct WvWindowRec;

// Repaints on the screen so far (every WvDraw that painted).
extern int32_t gWvDrawCount;
// Pictures for the preview and for the printer drawn in black and white
// (1) or in colour (0); the page options set them.
extern int16_t gPrvBw, gPrtBw;

// False (nothing painted) before the window's first content was drawn;
// rebuild also lays the picture out again and fits its fonts.
bool WvDraw(int16_t win, bool rebuild);
// The drawing order: background, axis texts, header and footer texts,
// layout and fonts (fitLayout), grid, and in a window with a mode the
// curves, labels, panels, lines, result block, verdict and markers.
void WvDrawWin(PictureBox* box, WvWindowRec& win, bool fitLayout);
// The window's picture with its description lines below.
void WvPaintToPb(int16_t win, PictureBox* box);
// The graph into rect of another picture box, in black and white when
// printing (or previewing) asks for it; the window's records are the same
// afterwards.
void WvGraphToPbError(int16_t win, PictureBox* box, const GnlRect& rect, bool forPrint);
// Every sweep's x and y axis texts follow their defaults unless the user
// gave one of their own (a user text equal to the default stops counting as
// the user's).
void WvUpdAxisTexts(WvWindowRec& win);
std::string WvTitleFill(const std::string& templ, const std::string& text);
// Offset of text line `line` and left margin of a right-column table.
int32_t WvTableLineY(PictureBox* box, const WvWindowRec& win, int16_t line);
int32_t WvTableLeft(PictureBox* box, const WvWindowRec& win);
