// The background of a trace window's graph: the rectangular grid of curve
// windows, the Smith chart of tracking-generator sweeps shown as one, and
// the square constellation grid of digital-TV sweeps with its points, drawn
// cell by cell through the image library.
#pragma once

class PictureBox;
struct WvWindowRec;

void WvDrawGrid(PictureBox* box, WvWindowRec& win);
void WvDrawSmithGrid(PictureBox* box, WvWindowRec& win);
void WvDrawConstGrid(PictureBox* box, WvWindowRec& win);
void WvDrawConstDiagram(PictureBox* box, WvWindowRec& win);
// CstDivX, CstDivY, CstScaleX, CstScaleY from the active sweep's digital-TV
// standard and QAM order; all 0 without an active sweep with data.
void WvConstDivs(WvWindowRec& win);
