// The small sweep operations of the trace-window drawing module: in-use and
// empty tests, a sweep's label, deleting a sweep, and the windows a sweep
// may be copied to.
#pragma once

#include <cstdint>
#include <string>

// wv is 1..400 and its owner window is in use.
bool WvInUse(int16_t wv);
// The window holds no sweep (also for a number that is no trace window).
bool WvWinIsEmpty(int16_t win);
// An empty label, sweep 0 or the label it has already change nothing.
void WvSetLabel(const std::string& label, int16_t wv, bool redraw);
// Frees the sweep, rescales the window and gives up its mode when it became
// empty.
void WvDelete(int16_t wv, bool redraw);
// gWinSelList := the other trace windows, newest first, that take a copy of
// a sweep of win and hold fewer than four sweeps.
void WvCopyTargetList(int16_t win);
