// Where a marker stands on a sweep: its levels at an x value (with the
// sweep's trace math), its pixels on the window's axes and its default
// position. Shared by the drawing and the readouts.
#pragma once

#include <cstdint>

struct WvWindowRec;

struct WvMrkrPos {
    int32_t xpix = 0;
    int32_t ypix[3] = {};
    int32_t lvl[3] = {};
    int16_t count = 0;
};

// Filled trace slots of the active curve (one in a phase display).
int16_t WvMrkrSlots(const WvWindowRec& win);
// Levels of the sweep at x, slot by slot (trace math folded into a running
// maximum); returns the number of slots read.
int16_t WvMrkrSweepLvls(int16_t wv, double x, int32_t (&lvl)[3]);
// The marker's default x value (marker number x span / 7 from the start).
double WvMrkrDefaultX(const WvWindowRec& win, int16_t m);
// Position and levels of marker m on the active sweep; a marker without a
// position gets its default one (stored); pending: a marker outside the
// visible range goes back to its default position. false without curve.
bool WvMrkrPlace(WvWindowRec& win, int16_t m, bool pending, WvMrkrPos& pos);
