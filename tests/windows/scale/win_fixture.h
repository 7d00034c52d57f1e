// Trace windows for the scale tests, without their forms: a registry entry,
// the window record with its mode, and sweeps whose curves are prepared
// from hand-made settings, each taking the axes its curve proposes.
#pragma once

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

namespace sclt {

// An analyzer sweep: start .. stop Hz over 301 points, reference level in
// dBm, every level 30 dB below it; set() may change the settings and the
// curve before the preparation.
struct SweepFill {
    double start = 1e9, stop = 2e9;
    double refDbm = -20;
    uint8_t scale = 0;  // 10 dB a division
    std::function<void(WvSettingsRec&, WvCurveRec&)> set = {};
};

class ScaleWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new trace window in that measurement mode; its number.
    int16_t Window(int8_t mode = 1, uint8_t sub = 0);
    // A sweep appended to the window; its number.
    int16_t Sweep(int16_t win, const SweepFill& want = {});
    static WvWindowRec& Win(int16_t win) { return *WvWinRecOf(win); }
    static WvSweepRec& Sw(int16_t wv) { return gWvSweepRecs[wv]; }
    static WvCurveRec& Cv(int16_t wv) { return gWvCurveRecs[wv - 1]; }
};

}  // namespace sclt
