// What the repaint of a trace window asks of the markers: they are drawn
// last (XOR, over everything), their drawn flags are cleared when the
// background is repainted under them, and the n-dB-down band around marker 1
// is found again into the active sweep's result record.
#pragma once

class PictureBox;
struct WvWindowRec;

// draw false: markers drawn are taken off; true: every marker set is drawn.
void WvMrkrsDraw(PictureBox* box, WvWindowRec& win, bool draw);
void WvMrkrsClearDrawn(WvWindowRec& win);
void WvMrkrNdbDown(WvWindowRec& win);
