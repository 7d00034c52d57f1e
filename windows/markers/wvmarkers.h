// What the window commands use of the markers and of the sweep and window
// selection dialogs.
#pragma once

#include <cstdint>

struct WvWindowRec;

// Markers whose type is not 0.
int16_t WvMrkrCount(const WvWindowRec& win);
// Moves marker 1..6 along the active sweep by step points; skip passes over
// points without a valid level.
void WvMrkrStep(int16_t win, int16_t marker, int16_t step, bool skip);
// The window selection dialog on gWinSelList (mode gWinSelKind, first
// selection gWinSelPreselect); it leaves the chosen numbers in the list.
// 0 when the user confirmed.
int16_t FmWinSelShow();
// The active-sweep dialog of a trace window.
int16_t FmWvActShow(int16_t win);
