// The repaint of a trace window as the user sees it after Peak on six
// markers: WvDrawWin of four sweeps of 301 points each, with lower and upper
// limit lines, both thresholds and the verdict, six markers on the six
// carriers of the active sweep, the trace and status tables and the marker
// table, into the raster context of a 792 x 560 picture box, with the layout and
// fonts as they are (nothing changed since the last repaint; and with a
// colour changed before each repaint, which the picture must show) and with
// them laid out again (a content or size change, reported as a ratio to the
// plain repaint), after a marker move; the marker drag step and the hover
// hit test on that window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

#include "bench/benchapp.h"
#include "orvgen.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv_sweep.h"
#include "windows/markers/wvmrkr.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvini.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int kPoints = 301;
// The active sweep's six carriers, highest first: where Peak, then Next
// Peak five times, puts markers 1 to 6.
constexpr int kCarrier[6] = {60, 105, 150, 195, 240, 285};
constexpr double kCountsPerDb = 58054.90123374351;

struct Scene {
    int16_t win = 0;
    PictureBox* box = nullptr;
};

// A column of levels in dB relative to the reference: a noisy trace with
// one carrier, or a limit line with one step.
template <class F>
void Column(WvCurveSlotRec& slot, F db) {
    WvRegSlotAlloc(slot, kPoints, true);
    auto* s = static_cast<int32_t*>(GenElemsLock(&slot.SmpBuf));
    for (int i = 0; i < kPoints; ++i) s[i] = int32_t(db(i) * kCountsPerDb);
    GenElemsUnlock(&slot.SmpBuf);
    slot.Count = kPoints;
}

void Fill(int16_t wv, int n) {
    const int16_t idx = WvRegRecsInit(wv);
    WvSettingsRec& s = gWvSettingsRecs[idx];
    s.MeasMode = 1;
    s.StartFreq = 1e9;
    s.StopFreq = 2e9;
    s.RefUnit = 22;
    s.RefLevel = -20;
    WvCurveRec& c = gWvCurveRecs[idx];
    WvRegCvInit(c, wv, idx, 0);
    Column(c.Slots[0][0], [n](int i) {
        double db = -60 + 5 * std::sin(i * 0.7 + n) + 45 * std::exp(-std::pow((i - 60 - 50 * n) / 4.0, 2));
        if (n == 0)
            for (int k = 1; k < 6; ++k) db += (40 - 4 * k) * std::exp(-std::pow((i - kCarrier[k]) / 3.0, 2));
        return db;
    });
    Column(c.Slots[2][0], [](int) { return -75.0; });
    Column(c.Slots[3][0], [n](int i) { return i < 100 + 20 * n ? -30.0 : -10.0; });
    c.Hdr.RefUnit = 22;
    c.Hdr.DataUnit = 22;
    c.Hdr.RefDbm = -20;
    c.Hdr.SweepPos = kPoints;
    c.Points = kPoints;
    c.XDivs = c.YDivs = 10;
    WvRegCvPrepare(c, s);
    c.Verdict = 2;
    WvSweepRec& sw = gWvSweepRecs[wv];
    sw.RecCount = 1;
    sw.RecFirst = sw.RecCur = idx;
    sw.XStart = c.XStart;
    sw.XDiv = c.XDiv;
    sw.YRef = c.YRef;
    sw.YDiv = c.YDiv;
    sw.LowLLCheck = sw.UppLLCheck = sw.LowThrCheck = sw.UppThrCheck = 2;
    sw.LowThrY = c.YRef - 2 * c.YDiv;
    sw.UppThrY = c.YRef + 3 * c.YDiv;
    sw.DispLevel = c.YRef;
    c.XUnit = sw.XUnit = "Hz";
    sw.YFmtUnit = 22;
}

Scene& TheScene() {
    static Scene scene;
    if (scene.box) return scene;
    BenchProgram("bench_windows", "draw_bench");
    WinPlaceRec place;
    bool reuse = false;
    scene.win = WvWinGet(0, 1, 0, place, reuse, 0, 4);
    for (int n = 0; n < 4; ++n) {
        const int16_t wv = n == 0 ? WvWinGetFirstWv(scene.win) : WvAlloc(scene.win);
        if (n > 0) WvInit(gWvSweepRecs[wv], scene.win, wv, false);
        Fill(wv, n);
    }
    gWinReg[scene.win].ViewPassFail = -1;
    gWinReg[scene.win].ViewTrace = gWinReg[scene.win].ViewStatus = 1;
    gWinReg[scene.win].ViewCursors = -1;
    WvWindowRec& mw = *WvWinRecOf(scene.win);
    const WvCurveRec& active = gWvCurveRecs[WvGetCvIdx(mw.ActWv)];
    for (int m = 1; m <= 6; ++m) mw.Markers[m].Type = 1;
    scene.box = new PictureBox();
    scene.box->SetInnerSize(792, 560);
    WvWindowRec& w = *WvWinRecOf(scene.win);
    w.RcPict = {0, 0, 791, 559};
    WvDrawWin(scene.box, w, true);
    // The markers are placed the way the marker dialog places them, with
    // their readouts; then the window is laid out again for the table.
    for (int16_t m = 1; m <= 6; ++m) {
        double x = active.X0 + kCarrier[m - 1] * active.XStep;
        WvMrkrSetX(scene.win, m, x);
    }
    WvDrawWin(scene.box, w, true);
    // ORV_DRAW_DUMP=file.png keeps the picture, so that two builds can be
    // compared pixel for pixel.
    if (const char* dump = std::getenv("ORV_DRAW_DUMP")) scene.box->Image().save(QString::fromLocal8Bit(dump));
    return scene;
}

void BM_WvDrawWin(benchmark::State& state) {
    Scene& s = TheScene();
    WvWindowRec& w = *WvWinRecOf(s.win);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        WvDrawWin(s.box, w, false);
        benchmark::DoNotOptimize(s.box->Image().constBits());
    }
    // Against the goal of half a millisecond a redraw.
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
    if (state.iterations() > 0) state.counters["ratio_to_goal"] = ms.count() / double(state.iterations()) / 0.5;
}
BENCHMARK(BM_WvDrawWin)->Unit(benchmark::kMicrosecond);

// The same repaint after a change it must show: the active sweep's colour
// flips between two values each time (the colour dialog's repaint), so no
// repaint can be answered from the last picture.
void BM_WvDrawWinColour(benchmark::State& state) {
    Scene& s = TheScene();
    WvWindowRec& w = *WvWinRecOf(s.win);
    WvSweepRec& active = gWvSweepRecs[w.ActWv];
    const uint32_t colour = active.Color;
    for (auto _ : state) {
        active.Color ^= 0x000080;
        WvDrawWin(s.box, w, false);
        benchmark::DoNotOptimize(s.box->Image().constBits());
    }
    active.Color = colour;
}
BENCHMARK(BM_WvDrawWinColour)->Unit(benchmark::kMicrosecond);

// The repaint after a marker move (the marker dialog or a key): marker 1
// goes back and forth between two trace points and the window is drawn
// again, the layout as it was; only the moved marker's readouts and what
// it covers have changed.
void BM_WvDrawWinMarkerMoved(benchmark::State& state) {
    Scene& s = TheScene();
    WvWindowRec& w = *WvWinRecOf(s.win);
    const WvCurveRec& active = gWvCurveRecs[WvGetCvIdx(w.ActWv)];
    const double x0 = active.X0 + kCarrier[0] * active.XStep, x1 = active.X0 + (kCarrier[0] + 7) * active.XStep;
    bool flip = false;
    for (auto _ : state) {
        double x = flip ? x0 : x1;
        WvMrkrSetX(s.win, 1, x);
        flip = !flip;
        WvDrawWin(s.box, w, false);
        benchmark::DoNotOptimize(s.box->Image().constBits());
    }
    double back = x0;
    WvMrkrSetX(s.win, 1, back);
}
BENCHMARK(BM_WvDrawWinMarkerMoved)->Unit(benchmark::kMicrosecond);

void BM_WvDrawWinRebuild(benchmark::State& state) {
    Scene& s = TheScene();
    WvWindowRec& w = *WvWinRecOf(s.win);
    using Clock = std::chrono::steady_clock;
    Clock::duration rebuild{}, plain{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        WvDrawWin(s.box, w, true);
        const auto t1 = Clock::now();
        state.PauseTiming();
        WvDrawWin(s.box, w, false);
        plain += Clock::now() - t1;
        state.ResumeTiming();
        rebuild += t1 - t0;
    }
    state.counters["rebuild_to_plain"] = plain.count() > 0 ? double(rebuild.count()) / double(plain.count()) : 0;
}
BENCHMARK(BM_WvDrawWinRebuild)->Unit(benchmark::kMicrosecond);

// A marker drag step: marker 1 moved to another trace point, with its
// erase and redraw over the other five markers and its readouts on four sweeps
// (the goal: well under 1 ms, so a drag keeps up with the mouse).
void BM_MarkerMove(benchmark::State& state) {
    Scene& s = TheScene();
    WvWindowRec& w = *WvWinRecOf(s.win);
    WvDrawWin(s.box, w, false);
    const WvSweepRec& a = gWvSweepRecs[w.ActWv];
    const double x0 = a.XStart + 2 * a.XDiv, x1 = a.XStart + 5 * a.XDiv;
    bool flip = false;
    for (auto _ : state) {
        double x = flip ? x0 : x1;
        WvMrkrSetX(s.win, 1, x);
        flip = !flip;
        benchmark::DoNotOptimize(w.Markers[1].Xpix);
    }
}
BENCHMARK(BM_MarkerMove)->Unit(benchmark::kMicrosecond);

// The hover hit test over the four sweeps: the pointer walks along the plot
// at the height of the noise, so that each call tests all four curves near
// it (the goal: under 20 us, so hovering never lags).
void BM_HoverHitSweep(benchmark::State& state) {
    Scene& s = TheScene();
    const WvWindowRec& w = *WvWinRecOf(s.win);
    const int32_t y = w.RcCurves.top + (w.RcCurves.bottom - w.RcCurves.top) * 6 / 10;
    int32_t x = w.RcCurves.left;
    int64_t hits = 0;
    for (auto _ : state) {
        hits += GraphHitSweep(s.win, x, y) != 0;
        if (++x > w.RcCurves.right) x = w.RcCurves.left;
    }
    state.counters["hit_share"] = state.iterations() ? double(hits) / double(state.iterations()) : 0;
}
BENCHMARK(BM_HoverHitSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
