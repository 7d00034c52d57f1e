// The life of trace windows and their sweep slots: allocating, initialising,
// linking and freeing sweeps, initialising a window and giving it its
// measurement mode, finding the window for an incoming sweep, the active
// sweep, and showing and unloading a window's form.
#pragma once

#include <cstdint>

struct WinPlaceRec;
struct WvSweepRec;
struct WvWindowRec;

// The first free slot of the window's four, appended to its chain (and made
// active when the window had no active sweep); 0 when all four are taken.
int16_t WvAlloc(int16_t win);
// keep: a reused window's slot keeps everything but the record links and
// the zoom history.
void WvInit(WvSweepRec& sweep, int16_t win, int16_t wv, bool keep);
// Everything of src but the destination's links and record range.
void WvAssignKeepLinks(const WvSweepRec& src, WvSweepRec& dst);
void WvFree(int16_t wv);
void WvWinFreeAll(int16_t win);
void WvWinInit(WvWindowRec& rec, int16_t win, bool reuse);
// A window without a mode takes mode and sub; a window without sweeps gives
// its mode up for mode 0; an existing mode is never replaced.
void WvWinSetMode(WvWindowRec& rec, int8_t mode, uint8_t sub);
// The trace window for an incoming sweep (allocMode is the origin handed to
// WinAlloc), with its first sweep initialised and its form loaded; 0 when
// none results.
int16_t WvWinGet(int16_t allocMode, int8_t mode, uint8_t sub, const WinPlaceRec& place, bool& reuse,
                 int16_t reuseNo, int16_t count);
void WvSetActive(int16_t wv);
void WvWinShow(int16_t win);
void WvWinUnload(int16_t win);
