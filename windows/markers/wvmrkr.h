// The six markers of a trace window: types, labels and colours, their XOR
// drawing in a fixed order (so overlapping markers stay consistent), their
// position and levels on the active sweep, setting and snapping x values,
// the arrow-key step and the n-dB-down band around marker 1.
#pragma once

#include <cstdint>
#include <string>

class PictureBox;
struct WvWindowRec;

int32_t WvMrkrGetType(const WvWindowRec& win, int16_t m);
int16_t WvMrkrFindRef(const WvWindowRec& win);
std::string WvMrkrLabel(int16_t m, const WvWindowRec& win);
std::string WvMrkrLabelTmpl();
// false: the table says "none" for this type in this window.
bool WvMrkrColor(const WvWindowRec& win, int16_t m, uint32_t& colour);

void WvMrkrDraw(PictureBox* box, WvWindowRec& win, int16_t m, bool draw);
void WvMrkrValues(PictureBox* box, WvWindowRec& win, int16_t m, bool show);
void WvMrkrsEraseOver(PictureBox* box, WvWindowRec& win, int16_t m, int16_t (&flags)[7]);
void WvMrkrsRedrawOver(PictureBox* box, WvWindowRec& win, int16_t m, int16_t (&flags)[7]);

// x is clamped to the window's x range and written back.
void WvMrkrSetX(int16_t win, int16_t m, double& x);
bool WvXvalToPnt(double x, int16_t win, bool clamp, double& out);
// n dB down around marker 1 at x into the active sweep's result; the window
// is redrawn when the result changed.
void WvMrkrNdbDown(int16_t win, double x);
