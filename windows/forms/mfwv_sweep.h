// Picking sweeps with the mouse in a trace window: the curve hit tests
// (curves, Smith charts, windows without curves), the pick of a sweep's
// column in a text block, and the press steps that make a sweep active and
// start dragging it. Points are graph pixels.
#pragma once

#include <cstdint>

#include "windows/trace/wvrecs.h"

class MfWv;

// The window's measurement shows curves (else tables or constellations).
bool GraphShowsCurves(const WvWindowRec& w);
// RcCurves widened 3 px left and right and 8 px up, the bottom and right
// edges excluded: where a press or hover reaches the plot.
bool GraphInPlot(const WvWindowRec& w, int32_t x, int32_t y);

// The sweep whose curve passes within 3 px of the point (the active sweep
// wins ties); 0 none. Smith charts go to GraphHitSmithSweep.
int16_t GraphHitSweep(int16_t win, int32_t x, int32_t y);
int16_t GraphHitSmithSweep(int16_t win, int32_t x, int32_t y);
// Windows without curves: the active sweep when the point is on its grid
// (its square for a constellation diagram); 0 otherwise.
int16_t GraphHitBlockSweep(int16_t win, int32_t x, int32_t y);
// A click on a text block makes the sweep of the column under it active.
void GraphSelectBlockSweep(MfWv* form, int16_t win, int32_t x, int32_t y);

// Press steps: when a sweep is under the point it becomes active and its
// drag runs (mouse state 3, then 4 when the drag is over). False when no
// sweep was hit.
bool GraphStartSweepDrag(MfWv* form, int16_t win, int32_t x, int32_t y);
bool GraphStartBlockSweepDrag(MfWv* form, int16_t win, int32_t x, int32_t y);
// The y-scale labels drawn again without a previewed shift.
void GraphShiftPreviewReset(int16_t wv);

// Hover over a sweep: pointer and status help; false when no sweep is under
// the point.
bool GraphHoverSweep(MfWv* form, int16_t win, int32_t x, int32_t y);
