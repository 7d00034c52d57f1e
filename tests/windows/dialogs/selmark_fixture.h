// Trace windows for the marker dialog and the marker editor: a sweep of a
// given mode and x unit, 301 points, with a level trace of three known
// peaks and one known minimum.
#pragma once

#include <cstdint>
#include <string>

#include "../win_fixture.h"

// The trace: floor -60 dB; peaks at points 50 (-10 dB), 150 (-20 dB) and
// 250 (-30 dB); the minimum at point 200 (-80 dB).
constexpr int kPeakHigh = 50, kPeakMid = 150, kPeakLow = 250, kMinimum = 200;

class MarkerWinTest : public WinTest {
protected:
    // x of point p is x0 + p * step; the grid spans the points.
    int16_t Open(int8_t mode, const std::string& unit = "Hz", double x0 = 1e9, double step = 1e9 / 300,
                 uint8_t tg = 0, double span = 1e9);
    // Types and positions of the six markers, also as the sweep brought them.
    static void SetMarkers(int16_t win, const int32_t (&types)[7], const double (&x)[7]);
    static double X(int16_t win, int point);
    void TearDown() override;
};
