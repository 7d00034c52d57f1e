// The header and footer part of a trace window's panel pass: both built
// from the active sweep's settings, laid out for the window's fit (widths
// and heights) and painted, in a 4-sweep analyzer window at 1024 x 768;
// reported beside the bare cost of its strings (one font measure and one
// painter draw per string) as "to_bare" (the goal: 2 or less).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "panel_scene.h"
#include "app/mfmain.h"
#include "frame/captions.h"
#include "frame/pbdraw.h"
#include "platform/files.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvini.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvhdcols.h"
#include "windows/tables/wvhdft.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

namespace {

// Sets the cost of a build, measure and draw pass against plain drawing of the same text. Scene()
// makes one window and picture box on first use and keeps them. Pass() runs once untimed before
// Strings() collects the texts from the global column tables. The loop then clocks Pass() and,
// with the benchmark's own timer paused, the plain drawing, and the ratio is taken from the two
// sums.
struct HdFtScene {
    int16_t win = 0;
    PictureBox* box = nullptr;
};

// One index picks both the settings and the curve record, and the sweep's first and current record
// are that same one. Only the start depends on n: sweep 0 begins at 1e9, sweep 3 at 1.3e9.
void Settings(int16_t wv, int n) {
    const int16_t idx = WvRegRecsInit(wv);
    WvSettingsRec& s = gWvSettingsRecs[idx];
    s.MeasMode = 1;
    s.StartFreq = 1e9 + n * 1e8;
    s.StopFreq = 2e9;
    s.RefUnit = 22;
    s.RefLevel = -20;
    s.Flags = 0x2F;
    WvCurveRec& c = gWvCurveRecs[idx];
    WvRegCvInit(c, wv, idx, 0);
    c.XDivs = c.YDivs = 10;
    WvSweepRec& sw = gWvSweepRecs[wv];
    sw.RecCount = 1;
    sw.RecFirst = sw.RecCur = idx;
}

HdFtScene& Scene() {
    static HdFtScene scene;
    if (scene.box) return scene;
    scene.win = PanelBenchWindow("hdft_bench", Settings);
    scene.box = new PictureBox();
    scene.box->SetInnerSize(1024, 768);
    WvWindowRec& w = *WvWinRecOf(scene.win);
    w.RcPict = {0, 0, 1023, 767};
    WvDrawWin(scene.box, w, true);
    return scene;
}

void Pass(PictureBox* box, WvWindowRec& w) {
    WvHdFtHeaderBuild(w);
    WvHdFtFooterBuild(w);
    // The two height calls below get the box but not the window, so the font has to be on the box
    // before they run.
    PbSetFontRec(box, w.Fonts[1]);
    benchmark::DoNotOptimize(WvHdFtHeaderHeight(box) + WvHdFtFooterHeight(box) + WvHdFtHeaderWidth(box, w) +
                             WvHdFtFooterWidth(box, w));
    WvTscHeaderDraw(box, w);
    WvHdFtFooterDraw(box, w);
}

// Every string the pass paints: label, ": ", value and unit of each cell.
std::vector<std::string> Strings() {
    std::vector<std::string> out;
    auto add = [&out](const WvHdFtColRec& c, int16_t rows) {
        for (int16_t r = 1; r <= rows; ++r) {
            // A cell without label and value is left out even if it has a unit. Each kept cell
            // adds four strings, so 10 cells count as 40.
            if (c.CellLabel[r].empty() && c.CellValue[r].empty()) continue;
            out.insert(out.end(), {c.CellLabel[r], LangStr(17032), c.CellValue[r], c.CellUnit[r]});
        }
    };
    for (int16_t c = 1; c <= kHdrCols; ++c) add(gWvHdrCols[c], kHdrRows);
    for (int16_t c = 1; c <= kFtrCols; ++c) add(gWvFtrCols[c], kFtrRows);
    return out;
}

void BM_HeaderFooterPass(benchmark::State& state) {
    HdFtScene& s = Scene();
    WvWindowRec& w = *WvWinRecOf(s.win);
    Pass(s.box, w);
    const std::vector<std::string> strings = Strings();
    QImage image(1024, 768, QImage::Format_RGB32);
    // Read after Pass(), so the plain drawing uses the font the pass left on the box.
    QFont font(QString::fromStdString(s.box->FontName()));
    font.setPointSizeF(s.box->FontSize());
    using Clock = std::chrono::steady_clock;
    Clock::duration pass{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Pass(s.box, w);
        const auto t1 = Clock::now();
        state.PauseTiming();
        {
            // The inner scope ends the painter before the clock is read again, so its work falls
            // into bare.
            QPainter p(&image);
            p.setFont(font);
            const QFontMetrics fm(font);
            int x = 0;
            for (const std::string& t : strings) {
                const QString q = QString::fromLatin1(t.data(), int(t.size()));
                // The width feeds the next position, so the measurement has a use, and the
                // remainder keeps the start inside the image: 880 plus a width of 50 gives 30.
                x = (x + fm.horizontalAdvance(q)) % 900;
                p.drawText(x, 400, q);
            }
        }
        bare += Clock::now() - t1;
        state.ResumeTiming();
        pass += t1 - t0;
    }
    state.counters["strings"] = double(strings.size());
    state.counters["to_bare"] = bare.count() > 0 ? double(pass.count()) / double(bare.count()) : 0;
}
BENCHMARK(BM_HeaderFooterPass)->Unit(benchmark::kMicrosecond);

}  // namespace
