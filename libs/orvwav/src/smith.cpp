// Smith chart: a magnitude/phase curve drawn as reflection coefficients in
// the window's chart square, the hit test of a mouse position on it, and the
// circle of the sweep's VSWR limit.
#include <algorithm>
#include <cmath>

#include "draw_internal.h"
#include "draw_path.h"
#include "orvwav.h"

namespace {

constexpr double kRadPerDegree = 0.017453292519943295;

struct SmithPixel {
    int32_t x, y;
    bool valid;
};

// Pixel of the point's reflection coefficient; valid when both its
// magnitude and its phase are.
SmithPixel SmithAt(WvWindowImg* window, int32_t magnitude, int32_t phase) {
    const double amplitude = WvLvlAmplVal(magnitude);
    const double angle = WvLvlPhaseVal(phase) * kRadPerDegree;
    const uint64_t xy = static_cast<uint64_t>(
        WvLvlsSmithChartCoords(amplitude * std::cos(angle), amplitude * std::sin(angle), window));
    return {static_cast<int32_t>(static_cast<uint32_t>(xy & 0xFFFFFFFFu)),
            static_cast<int32_t>(static_cast<uint32_t>(xy >> 32)),
            WvLvlValid(magnitude) != 0 && WvLvlValid(phase) != 0};
}

// The samples the curve holds in the array: the Count of the curve slot
// that owns the handle, so that a trace shorter than the window's points
// ends where its samples end instead of running into the block's unused
// tail. An array of no slot is bounded by its block alone.
int32_t SmithSampleCount(const WvCurveImg* curve, const GenElems* handle) {
    if (handle && *handle)
        for (const auto& kind : curve->Slots)
            for (const WvCurveSlotRec& slot : kind)
                if (slot.SmpBuf == *handle) return slot.Count;
    return INT32_MAX;
}

// Points of the walk: the curve's points, as far as both arrays hold samples.
int32_t SmithPoints(const WvCurveImg* curve, const WvLockedSamples& mag,
                    const WvLockedSamples& ph, GenElems* magnitude, GenElems* phase) {
    const int32_t n = std::min({curve->Points, SmithSampleCount(curve, magnitude),
                                SmithSampleCount(curve, phase)});
    return mag.Within(ph.Within(n));
}

}  // namespace

int16_t WvStrictlyBetween(double x, double a, double b) {
    return (std::min(a, b) < x && x < std::max(a, b)) ? 1 : 0;
}

void WvCvDrawSmith(OrvDc* dc, WvCurveImg* curve, WvWindowImg* window, GenElems* magnitude,
                   GenElems* phase, OrvColor colour) {
    WvPenScope pen(dc, colour);
    WvLockedSamples mag(magnitude), ph(phase);
    if (!mag.p || !ph.p) return;
    const int32_t n = SmithPoints(curve, mag, ph, magnitude, phase);
    if (n <= 0) return;
    WvGapPath path(dc, colour);
    const SmithPixel p0 = SmithAt(window, mag.p[0], ph.p[0]);
    path.Start(p0.x, p0.y, p0.valid);
    for (int32_t i = 1; i < n; ++i) {
        const SmithPixel p = SmithAt(window, mag.p[i], ph.p[i]);
        path.Next(p.x, p.y, p.valid);
    }
    path.Finish();
}

int16_t WvCvOnSmithChart(const OrvDcPoint* point, WvCurveImg* curve, WvWindowImg* window,
                         GenElems* magnitude, GenElems* phase) {
    if (!point || !curve || !window) return 0;
    WvLockedSamples mag(magnitude), ph(phase);
    if (!mag.p || !ph.p) return 0;
    const int32_t n = SmithPoints(curve, mag, ph, magnitude, phase);
    if (n <= 0) return 0;
    const double qx = point->x, qy = point->y;
    SmithPixel prev = SmithAt(window, mag.p[0], ph.p[0]);
    for (int32_t i = 1; i < n; ++i) {
        const SmithPixel cur = SmithAt(window, mag.p[i], ph.p[i]);
        if (cur.x == prev.x && cur.y == prev.y && cur.valid == prev.valid) continue;
        if (cur.valid && prev.valid && WvStrictlyBetween(qx, cur.x, prev.x) &&
            WvStrictlyBetween(qy, cur.y, prev.y)) {
            // Distance of Q from the line through C and P.
            const double dx = double(prev.x) - cur.x, dy = double(prev.y) - cur.y;
            const double ux = qx - cur.x, uy = qy - cur.y;
            const double t = (dx * ux + dy * uy) / (dx * dx + dy * dy);
            if (std::sqrt((ux - t * dx) * (ux - t * dx) + (uy - t * dy) * (uy - t * dy)) < 3.0) return 1;
        }
        prev = cur;
    }
    return 0;
}

void WvVSWRLimitDraw(OrvDc* dc, WvSweepImg* sweep, WvWindowImg* window, OrvColor colour) {
    if (!dc || !sweep || !window) return;
    if (sweep->VswrCheck != 2) return;
    WvPenScope pen(dc, colour);
    const OrvDcRect& sr = window->SmithRect;
    const double hw = (sr.right - sr.left) / 2.0 * window->SmithZoomFactor;
    const double hh = (sr.bottom - sr.top) / 2.0 * window->SmithZoomFactor;
    const uint64_t c = static_cast<uint64_t>(WvLvlsSmithChartCoords(0.0, 0.0, window));
    const int32_t cx = static_cast<int32_t>(static_cast<uint32_t>(c & 0xFFFFFFFFu));
    const int32_t cy = static_cast<int32_t>(static_cast<uint32_t>(c >> 32));
    if (!(sweep->VswrLimit > 1.0)) return;
    const double g = (sweep->VswrLimit - 1.0) / (sweep->VswrLimit + 1.0);
    const int32_t rx = WvRoundHalfUp(g * hw), ry = WvRoundHalfUp(g * hh);
    dc->Arc(dc, cx - rx, cy - ry, cx + rx, cy + ry, cx + rx, cy, cx + rx, cy);
}
