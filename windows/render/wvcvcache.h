// The curve layer of a trace window: the pixels each curve drawing (a
// trace, a memory curve, a limit line) wrote the last time, with their
// values, kept per window under a key of everything the drawing reads (the
// curve record with its samples, the settings, the sweep, the plot
// rectangle and divisions, the colour and the context's state). A repaint
// after a change that leaves a curve's key alone (a marker moved, another
// sweep's colour) writes those pixels instead of working the curve out and
// rasterising it again; a drawing whose result depends on what lay under it
// (exclusive-or, text) is never kept.
#pragma once

#include <cstdint>

#include "orvdc.h"

struct WvCurveRec;
struct WvSettingsRec;
struct WvSweepRec;
struct WvWindowRec;

// Curve drawings answered from kept pixels (for the tests and benchmarks).
extern int32_t gWvCvCacheHits;

// WvCvsDraw with the same arguments, through the window's kept pixels.
void WvCvsDrawKept(OrvDc* dc, const WvCurveRec& curve, const WvSettingsRec& settings, const WvSweepRec& sweep,
                   int16_t kind, const WvWindowRec& win, int16_t xdivs, int16_t ydivs, OrvColor colour);
// One drawing of a window's curves lies between these: what it did not draw
// is forgotten at its end, so a window keeps only its current curves.
void WvCvCacheBegin(const WvWindowRec& win);
void WvCvCacheEnd(const WvWindowRec& win);
// Forgets a pool slot's curves (the window gives back its sweeps), or all.
void WvCvCacheDrop(int16_t poolIdx);
void WvCvCacheClear();
