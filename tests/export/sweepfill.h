// A sweep the print tests and benchmarks can see: a noisy trace around
// -40 dB with one carrier in the middle, 301 points over 1 to 2 GHz,
// reference -20 dBm, in sweep wv's records.
#pragma once

#include <cmath>
#include <cstdint>

#include "orvgen.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

inline void FillNoisySweep(int16_t wv, int n = 0) {
    constexpr int kPoints = 301;
    const int16_t idx = WvRegRecsInit(wv);
    WvSettingsRec& stg = gWvSettingsRecs[idx];
    stg.MeasMode = 1;
    stg.StartFreq = 1e9;
    stg.StopFreq = 2e9;
    stg.RefUnit = 22;
    stg.RefLevel = -20;
    WvCurveRec& c = gWvCurveRecs[idx];
    WvRegCvInit(c, wv, idx, 0);
    WvCurveSlotRec& slot = c.Slots[0][0];
    WvRegSlotAlloc(slot, kPoints, true);
    auto* v = static_cast<int32_t*>(GenElemsLock(&slot.SmpBuf));
    for (int i = 0; i < kPoints; ++i)
        v[i] = int32_t((-40 + 6 * std::sin(i * 2.9 + n) + 30 * std::exp(-std::pow((i - 150) / 6.0, 2))) *
                       58054.90123374351);
    GenElemsUnlock(&slot.SmpBuf);
    slot.Count = kPoints;
    c.Hdr.RefUnit = c.Hdr.DataUnit = 22;
    c.Hdr.RefDbm = -20;
    c.Hdr.SweepPos = kPoints;
    c.XDivs = c.YDivs = 10;
    WvRegCvPrepare(c, stg);
    WvSweepRec& sw = gWvSweepRecs[wv];
    sw.RecCount = 1;
    sw.RecFirst = sw.RecCur = idx;
    sw.XStart = c.XStart;
    sw.XDiv = c.XDiv;
    sw.YRef = c.YRef;
    sw.YDiv = c.YDiv;
}
