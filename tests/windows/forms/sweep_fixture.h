// Trace windows whose sweeps the tests give flat curves, so that the pixels
// a curve passes are known: the sweep hit tests and the sweep drags.
#pragma once

#include <vector>

#include "../render/render_fixture.h"
#include "windows/scale/wvcurves.h"

constexpr int32_t kSweepColumn = 150;  // the sample the tests point at

class SweepTest : public rt::RenderTest {
protected:
    // A window with the simulator's analyzer sweep.
    int16_t Analyzer();
    static WvCurveRec& CurveOf(int16_t wv);
    // Every sample of the slot at that level; the slot is made when missing.
    // Slot 0 alone is a single curve: the other slots go.
    static void Flat(int16_t wv, int16_t slot, int32_t level);
    static int32_t Sample(int16_t wv, int32_t i);
    // Pixels of a sample of the sweep (y at kSweepColumn), as the window
    // draws it.
    int32_t Xpix(int16_t win, int16_t wv, int32_t s);
    int32_t Ypix(int16_t win, int16_t wv, int16_t slot);
    // The lowest level drawn at or above pixel y (levels rise upwards); the
    // sweep's samples are left flat at from.
    int32_t LevelAt(int16_t win, int16_t wv, int32_t from, int32_t y);
    // A level drawn in the middle of the curve area.
    int32_t Middle(int16_t win, int16_t wv);
    static std::vector<int16_t> Chain(const WvWindowRec& w);
};
