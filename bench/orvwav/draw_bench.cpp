// WvCvsDraw of the four curves of a trace window (301 points each) into the
// raster drawing context, as a window repaint does.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cmath>

#include "orvgen.h"
#include "orvwav.h"
#include "platform/qimage_dc.h"

namespace {

void BM_WvCvsDrawFourCurves(benchmark::State& state) {
    constexpr int kPoints = 301;
    constexpr int kCurves = 4;
    WvCurveImg curves[kCurves] = {};
    for (int c = 0; c < kCurves; ++c) {
        WvCurveImg& cv = curves[c];
        cv.Points = kPoints;
        cv.XStart = 100e6;
        // The 300 steps between 301 points span 100e6, which is ten XDiv of 10e6 starting at the
        // same XLeft. Change these together or the curves no longer fit the sweep.
        cv.XStep = 1e6 / 3.0;
        cv.NoValue = 1e33;
        cv.Hdr.RefUnit = 22;
        cv.Hdr.DataUnit = 22;
        WvCurveSlotRec& slot = cv.Slots[0][0];
        GenElemsAlloc(&slot.SmpBuf, kPoints, 4, 0);
        auto* s = static_cast<int32_t*>(GenElemsLock(&slot.SmpBuf));
        if (!s) {
            state.SkipWithError("no sample array");
            return;
        }
        // A noisy trace with a few peaks, between -100 and -10 dB.
        for (int i = 0; i < kPoints; ++i) {
            const double db = -80.0 + 6.0 * std::sin(i * 0.7 + c) + 50.0 * std::exp(-std::pow((i - 60 - 50 * c) / 4.0, 2));
            s[i] = static_cast<int32_t>(db * 58054.90123374351);
        }
        GenElemsUnlock(&slot.SmpBuf);
        slot.Count = kPoints;
    }
    WvSettingsImg settings{};
    settings.MeasMode = 1;
    WvSweepImg sweep{};
    sweep.XLeft = 100e6;
    sweep.XDiv = 10e6;
    sweep.YMid = -50.0;
    sweep.YDiv = 10.0;
    sweep.TraceMath = 1;
    WvWindowImg window{};
    window.PlotRect = {40, 20, 640, 420};

    QImage image(680, 460, QImage::Format_RGB32);
    // Filled once only: later iterations draw over the curves already there, so clearing is not
    // part of the time.
    image.fill(0xFF000000u);
    OrvDc* dc = QImageDcOpen(&image);
    // One more than PlotRect on the right and bottom edges; keep the two in step.
    const OrvDcRect clip{40, 20, 641, 421};
    dc->SetClipRect(dc, &clip);
    // The shift gives each curve its own colour value: 0x00FFFF, 0x000FFF, 0x0000FF, 0x00000F.
    for (auto _ : state) {
        for (int c = 0; c < kCurves; ++c)
            WvCvsDraw(dc, &curves[c], &settings, &sweep, 0, &window, 10, 10, 0x00FFFF >> (4 * c));
        benchmark::DoNotOptimize(image.constBits());
    }
    // Time per curve (shown in seconds with a metric prefix).
    state.counters["per_curve"] = benchmark::Counter(
        double(kCurves), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Closed while the image it was opened on still exists.
    QImageDcClose(dc);
    for (WvCurveImg& cv : curves) GenElemsFree(&cv.Slots[0][0].SmpBuf);
}
BENCHMARK(BM_WvCvsDrawFourCurves)->Unit(benchmark::kMicrosecond);

}  // namespace
