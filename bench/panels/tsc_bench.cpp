// The right-hand tables of a trace window: the texts of one sweep of the
// longest row list (33 status rows; goal under 50 us), and the whole panel
// pass of a 4-sweep window at 1024 x 768 (header, footer and the three
// tables laid out and painted), reported with its ratio to a bare measure
// and draw of the same strings through QFontMetrics and QPainter (goal:
// within 2x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "panel_scene.h"
#include "app/mfmain.h"
#include "platform/files.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/render/wvini.h"
#include "windows/render/wvlayout.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvhdft.h"
#include "windows/tables/wvtsc.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

namespace {

// Two benchmarks share the one window that TheScene() makes on first use, along with the global
// record pools and table slots. The first switches the window to a longer row list and times the
// texts of a single sweep, so it has to put mode and tables back for the other. The second times
// layout and painting with PanelPass() and, with the timer paused, has Bare() draw the strings
// found in the table slots as the yardstick.
struct Scene {
    int16_t win = 0;
    PictureBox* box = nullptr;
};

// The sweeps differ only in the remark, which carries the sweep number: sweep 3 gets "SWEEP3.ZQS".
void Fill(int16_t wv, int8_t mode) {
    const int16_t idx = WvRegRecsInit(wv);
    WvSettingsRec& s = gWvSettingsRecs[idx];
    s.MeasMode = mode;
    s.StartFreq = 1e9;
    s.StopFreq = 2e9;
    s.RefUnit = 22;
    s.RefLevel = -20;
    WvCurveRec& c = gWvCurveRecs[idx];
    WvRegCvInit(c, wv, idx, 0);
    c.Model = "13";
    c.Serial = "100123/045";
    c.Remark = "SWEEP" + std::to_string(wv) + ".ZQS";
    WvSweepRec& sw = gWvSweepRecs[wv];
    sw.RecCount = 1;
    sw.RecFirst = sw.RecCur = idx;
}

Scene& TheScene() {
    static Scene scene;
    if (scene.box) return scene;
    scene.win = PanelBenchWindow("tsc_bench", [](int16_t wv, int) { Fill(wv, 1); });
    WvWindowRec& w = *WvWinRecOf(scene.win);
    gWinReg[scene.win].ViewTrace = gWinReg[scene.win].ViewStatus = gWinReg[scene.win].ViewCursors = -1;
    w.Markers[1].Type = 1;
    w.Markers[2].Type = 2;
    WvTscColumnsBuild(w);
    WvTscWinBuild(scene.win);
    scene.box = new PictureBox();
    scene.box->SetInnerSize(1024, 768);
    // Nothing is laid out or drawn here, because PanelPass() does both on each run.
    w.RcPict = {0, 0, 1023, 767};
    return scene;
}

void BM_WvTscSweepBuild33Rows(benchmark::State& state) {
    Scene& s = TheScene();
    WvWindowRec& w = *WvWinRecOf(s.win);
    // This one value later restores both the window's mode and the record's MeasMode, so the two
    // must agree on entry.
    const int8_t mode = w.Mode;
    w.Mode = -7;  // the longest row list: 33 status rows
    const int16_t wv = w.FirstWv, idx = WvGetCvIdx(wv);
    gWvSettingsRecs[idx].MeasMode = -7;
    // The columns are rebuilt for the new mode before the loop, so that only the sweep's texts are
    // timed.
    WvTscColumnsBuild(w);
    for (auto _ : state) {
        WvTscSweepBuild(w, gWvCurveRecs[idx], gWvSettingsRecs[idx], wv, true);
        benchmark::DoNotOptimize(gWvTscSlots[wv].StatusText.Lead.data());
    }
    // Read before the mode goes back, since the rebuild below sets the columns up for the old mode
    // again.
    state.counters["status_rows"] = w.StatLines;
    gWvSettingsRecs[idx].MeasMode = mode;
    w.Mode = mode;
    WvTscColumnsBuild(w);
    WvTscWinBuild(s.win);
}
BENCHMARK(BM_WvTscSweepBuild33Rows)->Unit(benchmark::kMicrosecond);

// Header and footer are built anew on each pass, but the table texts are those left by the last
// WvTscWinBuild(). Both layout calls come before the drawing.
void PanelPass(PictureBox* box, WvWindowRec& w) {
    WvHdFtHeaderBuild(w);
    WvHdFtFooterBuild(w);
    WvLayoutTables(box, w);
    WvLayoutPanel(box, w);
    WvTscHeaderDraw(box, w);
    WvHdFtFooterDraw(box, w);
    WvTscTraceDraw(box, w, true);
    WvTscStatusDraw(box, w, true);
    WvTscMarkerDraw(box, w, true);
}

// Every string the tables hold, measured once and drawn once, bare.
int64_t Bare(const WvWindowRec& w, QImage& image) {
    const auto start = std::chrono::steady_clock::now();
    QPainter p(&image);
    QFont font("Liberation Sans");
    // Qt needs a point size above zero, so a size that is not set falls back to 8.25.
    font.setPointSizeF(w.Fonts[2].FontSize > 0 ? w.Fonts[2].FontSize : 8.25);
    p.setFont(font);
    const QFontMetrics fm(font);
    int y = 0, sum = 0;
    const auto one = [&](const std::string& t) {
        const QString q = QString::fromLatin1(t.c_str());
        sum += fm.horizontalAdvance(q);
        // The strings cycle through 60 lines, from 10 down to 10 + 59 * 12 = 718, so they stay
        // inside the 768 high image; the 61st starts at 10 again.
        p.drawText(600, 10 + (y++ % 60) * 12, q);
    };
    // Labels are taken once, from the first slot, while the texts below are taken for each sweep.
    const int16_t first = WvTscFirstSlot(w);
    for (const auto& l : gWvTscSlots[first].Trace.Labels) one(l);
    for (const auto& l : gWvTscSlots[first].Status.Labels) one(l);
    // Follows the window's chain of sweeps until a link is 0. Row 0 is skipped, and Value and Unit
    // must have at least as many rows as Lead.
    for (int16_t s = w.FirstWv; s > 0; s = gWvSweepRecs[s].NextWv)
        for (const WvTscColumns* c : {&gWvTscSlots[s].TraceText, &gWvTscSlots[s].StatusText})
            for (size_t r = 1; r < c->Lead.size(); ++r) {
                one(c->Lead[r]);
                one(c->Value[r]);
                one(c->Unit[r]);
            }
    benchmark::DoNotOptimize(sum);
    // The count is in ticks of the steady clock, the same unit the caller sums for the panel, so
    // the ratio needs no conversion.
    return (std::chrono::steady_clock::now() - start).count();
}

void BM_PanelPass4Sweeps1024x768(benchmark::State& state) {
    Scene& s = TheScene();
    WvWindowRec& w = *WvWinRecOf(s.win);
    using Clock = std::chrono::steady_clock;
    int64_t panel = 0, bare = 0;
    QImage image(1024, 768, QImage::Format_RGB32);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PanelPass(s.box, w);
        panel += (Clock::now() - t0).count();
        state.PauseTiming();
        bare += Bare(w, image);
        state.ResumeTiming();
    }
    // A ratio of sums, not a mean of ratios: 600 ticks against 400 gives 1.5. Without any bare
    // time it reports 0 instead of dividing by zero.
    state.counters["to_bare"] = bare > 0 ? double(panel) / double(bare) : 0;
}
BENCHMARK(BM_PanelPass4Sweeps1024x768)->Unit(benchmark::kMicrosecond);

}  // namespace
