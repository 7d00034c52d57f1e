// Sweep commands of the Edit and View menus, the rescale that follows a
// change of a window's content, stepping an x value along a trace, the
// vertical drag of a sweep and the size scaling of layout lengths.
#pragma once

#include <cstdint>

struct WvWindowRec;

// Edit > Delete sweep (ask false) and the Delete key (ask true: text 13810).
void WvCmdDelWv(bool ask);
// Edit > Copy sweep: the user picks one compatible window.
void WvCmdCopyWv();
void WvCmdCopyTo(int16_t wv, int16_t win);
// 0 copied, 2 failed (a full target shows text 13820 with "4").
int16_t WvCopyTo(int16_t wv, int16_t win);
bool WvHasCopyTarget(int16_t win);
void WvCmdActWv();
void WvCmdColors();
void WvWinRescale(int16_t win);
// x moved by step points along the active sweep's trace (a value between
// two points first snaps to the neighbour in the step direction); x itself
// when it cannot step.
double WvStepXval(int16_t win, double x, int16_t step);
// offset pixels of a vertical drag of sweep wv: final sets the new centre,
// else its y labels preview it. A grid lower than its division count moves
// nothing.
void WvDragRef(int16_t wv, int32_t offset, bool final);
// len design pixels scaled to the picture's present width (height) against
// the window's design graph size, limited to 1..len.
int32_t WvScaleX(const WvWindowRec& win, int32_t len);
int32_t WvScaleY(const WvWindowRec& win, int32_t len);
int32_t WvScaleFactor(const WvWindowRec& win, int32_t w0, int32_t h0);
