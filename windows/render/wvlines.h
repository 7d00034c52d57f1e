// Everything inside a trace window's curve area that comes from the sweeps'
// data but the markers, labels and text tables: the curves of all sweeps
// (memory curves under every trace, the active sweep last), limit lines,
// thresholds and the VSWR circle, the x marks below the grid, the display,
// video reference, measured-band and search-range lines, and the verdict.
// Line drawings restore the box's draw mode, style and fore colour.
#pragma once

#include <cstdint>

class PictureBox;
struct WvWindowRec;

void WvDrawCvs(PictureBox* box, WvWindowRec& win);
void WvDrawLimitCvs(PictureBox* box, WvWindowRec& win, int16_t wv, int16_t idx, int16_t xdivs, int16_t ydivs);
void WvDrawThresholds(PictureBox* box, WvWindowRec& win, int16_t wv, int16_t idx);
void WvDrawLowThreshold(PictureBox* box, WvWindowRec& win, int16_t wv, int16_t idx, uint32_t colour);
void WvDrawUppThreshold(PictureBox* box, WvWindowRec& win, int16_t wv, int16_t idx, uint32_t colour);
void WvDrawXLines(PictureBox* box, WvWindowRec& win);
void WvDrawDispLineY(PictureBox* box, WvWindowRec& win);
void WvDrawRefLines(PictureBox* box, WvWindowRec& win);
void WvDrawMeasLines(PictureBox* box, WvWindowRec& win);
void WvDrawNdbLines(PictureBox* box, WvWindowRec& win);
// Vertical lines at the trace points that lie in 0..300.
void WvDrawSmpLines(PictureBox* box, WvWindowRec& win, int32_t p1, int32_t p2);
void WvDrawSearchLines(PictureBox* box, WvWindowRec& win);
void WvDrawPassFail(PictureBox* box, WvWindowRec& win);
void WvDrawClock(PictureBox* box, WvWindowRec& win, int32_t x, int32_t y, int16_t size);
// The n-dB-down band is shown: marker 1 is a normal marker whose
// instrument function allows it, n dB down is on and the span is not 0.
bool WvNdbShown(const WvWindowRec& win);
