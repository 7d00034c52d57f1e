// The marker table of the dataset viewer's window in the right-hand column:
// the dataset's markers (reference marker first) with the readouts the
// instrument stored, or for a 3GPP sweep its scrambling codes. Every
// operation does nothing for any other window.
#pragma once

#include <cstdint>

#include "frame/gnl.h"

class PictureBox;
struct WvWindowRec;

// Places RcMrkTable below the tables above it (the running rectangle).
void WvVwMrkrLayout(PictureBox* box, WvWindowRec& win, GnlRect& running);
// Measures the columns and widens TblWidth.
void WvDraw3gTable(PictureBox* box, WvWindowRec& win);
// Draws the table (show) or clears its area.
void WvDraw3gCodes(PictureBox* box, WvWindowRec& win, bool show);
void WvVwMrkrValuesDraw(PictureBox* box, WvWindowRec& win);
// y of table line `line` (from 0).
int32_t WvVwLineY(PictureBox* box, const WvWindowRec& win, int16_t line);
// The lines the table writes: one per code entry, or one per dataset marker
// with a label and a second one for a marker line of a Smith chart.
int16_t WvVwMrkrLines(const WvWindowRec& win);
