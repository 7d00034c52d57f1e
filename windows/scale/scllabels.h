// The y scale columns left of a trace window's curves: one column of labels
// per shown sweep (every sweep with View > All Yscales, else the active one)
// with the sweep's y title above it; a Smith chart carries the values of its
// circles and arcs instead. box is the window's graph picture box.
#pragma once

#include <cstdint>

class PictureBox;
struct WvWindowRec;
struct WvSweepRec;

void SclLayoutYLabels(PictureBox* box, WvWindowRec& win);
int32_t SclYTitleHeightMax(PictureBox* box, WvWindowRec& win);
void SclDrawYLabels(PictureBox* box, WvWindowRec& win);
// The labels of one sweep for the centre value ref (the vertical scroll and
// a dragged sweep preview other centres through it).
void SclDrawYScale(PictureBox* box, WvWindowRec& win, WvSweepRec& sweep, double& ref);
void SclDrawSmithLabels(PictureBox* box, WvWindowRec& win, WvSweepRec& sweep);
void SclDrawYTitle(PictureBox* box, WvWindowRec& win, WvSweepRec& sweep);
int32_t SclYLabelWidth(PictureBox* box, WvWindowRec& win, WvSweepRec& sweep);
int32_t SclYUnitWidth(PictureBox* box, WvWindowRec& win, WvSweepRec& sweep);
int32_t SclYTitleSize(PictureBox* box, WvWindowRec& win, WvSweepRec& sweep, bool width);
