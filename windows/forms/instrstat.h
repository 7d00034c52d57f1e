// The instrument status panel of a screen window: under the picture a head
// row (the picture's date, "INSTRUMENT STATUS", its time), a line, and the
// settings text one line per setting. Shown while the window's status view
// is on; placed, coloured and sized here, measured for the window's sizing
// and printing, and drawn into other pictures.
//
// Every operation takes the window number and selects the window's form.
#pragma once

#include <cstdint>

class PictureBox;

// Head captions, then shows or hides the panel by the view flag (hiding also
// re-places the description). A call made while one runs returns at once.
void InstrStatUpdate(int16_t win);
void InstrStatShow(int16_t win);
void InstrStatHide(int16_t win);
void InstrStatFitHeight(int16_t win);
// line height x (lines + 1) + 4 while the panel is on, else 0 (also for
// trace windows); the line height is PbGraph's text height.
int32_t InstrStatHeight(int16_t win);
// Lines of the settings text (0 for none).
int16_t InstrStatLines(int16_t win);
void InstrStatLayout(int16_t win);
void InstrStatColors(int16_t win);
// The panel font for width pixels (1 or less: the form's inner width): Arial
// when installed, else Courier New, bold, width / 336 x 9 points rounded
// (halves to even), at least 1. Only while the panel is on.
void InstrStatFonts(int16_t win, int32_t width);
// The point size the panel font takes for width pixels.
int32_t InstrStatFontSize(int32_t width);
// Draws the panel into target below the picture (from PbGraph's height) in
// colour; the height drawn, 0 (nothing drawn) while the panel is off.
int16_t InstrStatRender(int16_t win, PictureBox* target, uint32_t colour);
