// What the result decoder and the result texts need to know about a sweep
// beyond its results record: the preselector question, and the n-dB-down
// state of the active trace window. What a measurement mode shows (curves,
// markers, the tracking-generator sub-mode) the trace windows' mode
// predicates answer (windows/trace/wvmodes.h); span, centre and y unit the
// curve records' settings helpers (decode/wvregstg.h).
#pragma once

#include <cstdint>

#include "wvsettings.h"

bool MetPreselConnected(const WvSettingsRec& stg);

// The trace windows tell here whether a trace window is active and, when one
// is, its n-dB-down switch and level (dB, negative below the peak). Unset or
// answering false: no active window, the sweep's own settings count.
extern bool (*gMetActiveNdb)(bool& on, double& level);
