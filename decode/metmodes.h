// What the result decoder and the result texts need to know about a sweep
// beyond its results record: a few questions on its settings, and the
// n-dB-down state of the active trace window.
//
// The settings questions answer exactly as the trace windows' mode
// predicates and settings helpers do; they live here so that results can be
// decoded and shown before and without any trace window.
#pragma once

#include <cstdint>

#include "wvsettings.h"

// Tracking-generator display sub-mode: the display byte in mode 2, else 6.
uint8_t MetTgSub(const WvSettingsRec& stg);
// The sweep's data is a curve (not only a result block).
bool MetIsTraceStg(const WvSettingsRec& stg);
// The measurement mode reads markers.
bool MetHasMarkers(const WvSettingsRec& stg);
// |stop - start|; 0 is a zero-span (time-domain) sweep.
double MetSpan(const WvSettingsRec& stg);
// |start + stop| / 2 plus the frequency offset.
double MetCenter(const WvSettingsRec& stg);
// UnitCode of the sweep's y axis.
uint8_t MetYUnitCode(const WvSettingsRec& stg);
bool MetPreselConnected(const WvSettingsRec& stg);

// The trace windows tell here whether a trace window is active and, when one
// is, its n-dB-down switch and level (dB, negative below the peak). Unset or
// answering false: no active window, the sweep's own settings count.
extern bool (*gMetActiveNdb)(bool& on, double& level);
