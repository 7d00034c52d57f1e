// The text tables of trace windows as the window code keeps them up to date:
// a sweep's blocks after its content changed, the active sweep's settings
// and summary columns after the window got its mode, every table of a window
// after a view switch or a removed sweep.
#pragma once

#include <cstdint>

struct WvCurveRec;
struct WvSweepRec;
struct WvWindowRec;
struct WvSettingsRec;

void WvTscSweepBuild(WvWindowRec& win, WvCurveRec& curve, WvSettingsRec& settings, int16_t wv, bool rebuild);
void WvTscColumnsBuild(WvWindowRec& win);
void WvTscWinBuild(int16_t win);
