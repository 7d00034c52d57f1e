// The walks of the axis code over a trace window's sweeps: the window and
// sweep records of a number, the curve of a sweep with data, and every
// sweep of the chain in chain order.
#pragma once

#include <cstdint>

#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

// The window that owns the sweep, 0 for a number outside 1..400.
inline int16_t SclWinOfWv(int16_t wv) { return WvSweepOf(wv) ? WvSweepOf(wv)->WinNo : 0; }

// The sweep's current curve record; nullptr for a sweep without data.
inline WvCurveRec* SclCurveOf(int16_t wv) {
    const int16_t i = WvGetCvIdx(wv);
    return i >= 0 && i < kWvSweepMax ? &gWvCurveRecs[i] : nullptr;
}

inline WvSettingsRec* SclSettingsOf(int16_t wv) {
    const int16_t i = WvGetCvIdx(wv);
    return i >= 0 && i < kWvSweepMax ? &gWvSettingsRecs[i] : nullptr;
}

// f(sweep number) for every sweep of the window's chain; a chain is at
// most four sweeps long, which also ends a damaged (circular) one.
template <class F>
void SclForChain(const WvWindowRec& w, F f) {
    int16_t s = w.FirstWv;
    for (int n = 0; s > 0 && s <= kWvSweepMax && n < kWvSweepsPerWin; ++n) {
        const int16_t next = gWvSweepRecs[s].NextWv;
        f(s);
        s = next;
    }
}

// f(sweep number, curve) for every sweep of the chain that has data.
template <class F>
void SclForChainData(const WvWindowRec& w, F f) {
    SclForChain(w, [&](int16_t s) {
        if (WvCurveRec* c = SclCurveOf(s)) f(s, *c);
    });
}
