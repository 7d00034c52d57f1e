// The trace as the marker searches read it. Not exported.
#pragma once

#include "arith_internal.h"

struct WvMarkerTrace {
    const WvCurveImg* Curve;
    const WvSettingsImg* Settings;
    uint8_t Detector;  // 2 = Auto Peak
    uint8_t Math;      // 2 memory - trace, 3 trace - memory
    WvView Primary;    // slot 1 when it holds samples, else slot 0
    WvView Secondary;  // slot 0 when slot 1 holds samples, else none
    // A magnitude/phase trace: the slot the display shows (1 the phase in
    // the phase display, else 0 the magnitude), searched alone; -1 for every
    // other trace.
    int16_t Shown;
};

// Locks the trace's arrays; false when it has none.
bool WvMarkerTraceLock(WvMarkerTrace* t, const WvCurveImg* curve, const WvSettingsImg* settings,
                       uint8_t detector, uint8_t math);
void WvMarkerTraceUnlock(WvMarkerTrace* t);
// The level the searches see at index i; false when it is a reserved value.
bool WvTraceLvl(const WvMarkerTrace* t, int32_t i, int32_t* level);
// A phase sample folded into (-180, 180] degrees when the settings wrap
// phases; reserved samples stay as they are.
int32_t WvWrapLvl(const WvMarkerTrace* t, int32_t phase);
// The trace-math level at point i of primary value p and secondary value s.
int32_t WvMathLvl(const WvMarkerTrace* t, int32_t i, int32_t p, int32_t s);
int32_t WvMrkrPeakSearch(const WvMarkerTrace* t, int32_t c, int32_t start, int32_t stop);
int32_t WvMrkrMinSearch(const WvMarkerTrace* t, int32_t c, int32_t start, int32_t stop);
int32_t WvMrkrMaxBelow(const WvMarkerTrace* t, int32_t c, bool limited, int32_t start,
                       int32_t stop);
