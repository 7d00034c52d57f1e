// What the repaint of a trace window asks of its text panels: the header and
// footer texts of the active sweep (built, measured, painted), the trace,
// status and marker tables of the right-hand column (measured and stacked
// from a running rectangle that widens the window's TblWidth, then painted),
// and the result tables of the television, cable-TV and 3GPP modes.
#pragma once

#include <cstdint>

#include "frame/gnl.h"

class PictureBox;
struct WvWindowRec;

void WvHdFtHeaderBuild(WvWindowRec& win);
void WvHdFtFooterBuild(WvWindowRec& win);
// Pixel heights in the box's current font.
int32_t WvHdFtHeaderHeight(PictureBox* box);
int32_t WvHdFtFooterHeight(PictureBox* box);
int32_t WvHdFtHeaderWidth(PictureBox* box, WvWindowRec& win);
int32_t WvHdFtFooterWidth(PictureBox* box, WvWindowRec& win);
void WvTscHeaderDraw(PictureBox* box, WvWindowRec& win);
void WvHdFtFooterDraw(PictureBox* box, WvWindowRec& win);

void WvTscTraceWidths(PictureBox* box, WvWindowRec& win);
// Each places its table at the running rectangle's bottom and moves the
// bottom below it.
void WvTscTraceLayout(PictureBox* box, WvWindowRec& win, GnlRect& running);
void WvTscStatusLayout(PictureBox* box, WvWindowRec& win, GnlRect& running);
void WvTscMarkerLayout(PictureBox* box, WvWindowRec& win, GnlRect& running);
void WvTscTraceDraw(PictureBox* box, WvWindowRec& win, bool show);
void WvTscStatusDraw(PictureBox* box, WvWindowRec& win, bool show);
void WvTscMarkerDraw(PictureBox* box, WvWindowRec& win, bool show);
// Offset of text line `line` inside a table band, in the box's current font.
int32_t WvTscLineY(PictureBox* box, const WvWindowRec& win, int16_t line);

void Wv3GTableDraw(PictureBox* box, WvWindowRec& win);
void WvTvVisionModTable(PictureBox* box, WvWindowRec& win);
void WvTvShoulderTable(PictureBox* box, WvWindowRec& win);
void WvTvCarrierTable(PictureBox* box, WvWindowRec& win);
void WvTvAnalogTable(PictureBox* box, WvWindowRec& win);
void WvTvDigitalTable(PictureBox* box, WvWindowRec& win);
