// Curves, sweeps and windows for the drawing tests, laid out so that pixels
// are easy to read: point p of the trace lies at x = 10 p in a 100 x 100
// plot, and a level of -D dB (0 <= D <= 50) at y = D.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "orvwav.h"

namespace drawfx {

constexpr int32_t kInvalid = 0x7FFFFFFF;
constexpr int32_t kNoValue = static_cast<int32_t>(0x80000001u);
constexpr OrvColor kColour = 0x0000FF;

// Sample of a level in dB relative to the reference (0 dBm).
int32_t Db(double db);

struct DrawCurve {
    WvCurveImg rec{};

    explicit DrawCurve(int32_t points = 11);
    ~DrawCurve();
    DrawCurve(const DrawCurve&) = delete;
    DrawCurve& operator=(const DrawCurve&) = delete;

    WvCurveSlotRec& Slot(int kind, int slot) { return rec.Slots[kind][slot]; }
    void SetSamples(int kind, int slot, const std::vector<int32_t>& samples);
    void SetPositions(int kind, int slot, const std::vector<int32_t>& positions);
};

struct DrawView {
    WvSettingsImg settings{};
    WvSweepImg sweep{};
    WvWindowImg window{};
    int16_t xdivs = 10;
    int16_t ydivs = 10;

    DrawView();
};

}  // namespace drawfx
