// The pools behind trace windows and the access to their records.
//
// The trace window with pool index P owns the sweep slots 4(P-1)+1 .. 4P and
// never uses any other; sweep n uses curve, settings and result record n-1.
// A window's sweeps form a chain in the order they were allocated: the
// window keeps the first and the active sweep, each sweep the next one.
#pragma once

#include <cstdint>

#include "decode/metrec.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvrecs.h"
#include "wvsettings.h"

// Windows 1..100 and sweeps 1..400 (index 0 unused); records 0..399.
extern WvWindowRec gWvWinRecs[kWvWinMax + 1];
extern WvSweepRec gWvSweepRecs[kWvSweepMax + 1];
extern WvSettingsRec gWvSettingsRecs[kWvSweepMax];
extern WvResultRec gWvResultRecs[kWvSweepMax];

// The defaults of new windows and sweeps (colours, fonts, grids, all
// y-scales; the sweep template's vertical labels, trace math and fitted
// state), the colour of each slot position, and the view switches new trace
// windows start with.
extern WvWindowRec gWvWinTmpl;
extern WvSweepRec gWvSweepTmpl;
extern uint32_t gWvColWv[kWvSweepsPerWin];
extern bool gWvDefViewTrace;
extern bool gWvDefViewStatus;
extern bool gWvDefViewDisplay;
extern bool gWvDefViewCursors;

// The trace-window record of a window number; nullptr unless it is a trace
// window in use.
WvWindowRec* WvWinRecOf(int16_t win);
// The sweep record of a sweep number 1..400; nullptr otherwise.
WvSweepRec* WvSweepOf(int16_t wv);

// ---- record indexes ----------------------------------------------------------------
// wv - 1, -1 for wv <= 0.
int16_t WvRecIdx(int16_t wv);
int16_t WvSlotRecIdx(int16_t wv);
int16_t WvGetStgIdx(int16_t wv);
int16_t WvLastRecIdx(int16_t wv);
bool WvHasRecIdx(int16_t idx, int16_t wv);
// The sweep's current record, -1 when it has none: every reader of a sweep's
// curve, settings or result goes through this.
int16_t WvGetCvIdx(int16_t wv);

// ---- window queries ------------------------------------------------------------------
int16_t WvWinGetActWv(int16_t win);
int16_t WvWinGetFirstWv(int16_t win);
// Sweeps in the chain, 0..4; 0 for anything but a trace window.
int16_t WvCount(int16_t win);
// Day serial of the active sweep's curve, 0 without one.
double WvWinGetDate(int16_t win);
double WvGetDate(int16_t win);
// Grid divisions in x or y: the largest of the chain's curves (the walk stops
// at the first sweep without data), at most 100; 12 when none was found; 0
// for a number that is not a window in use.
int16_t WvGetDivs(int16_t win, bool isX);

// ---- colours -----------------------------------------------------------------------
// 0 background, 1..4 the chain's sweeps, 5 grid, 6 text, 7 header texts,
// 8 markers, 9 delta markers, 10 upper and 11 lower limit line; other numbers
// read 0xFF0000 and are not written. Setting one also makes it the default
// of new windows (a sweep colour: of its slot position).
uint32_t WvGetColor(int16_t win, int16_t colorNo);
void WvSetColor(uint32_t color, int16_t win, int16_t colorNo, bool redraw);
uint32_t WvGetBackColor(int16_t win);
uint32_t WvGetTextColor(int16_t win);
// The text colour of result tables: the text colour while the window holds
// fewer than two sweeps, else the active sweep's colour.
uint32_t WvGetResColor(const WvWindowRec& win);
