// The print preview's two costs a user feels: one step of a picture drag
// (drag frame off, clamp, resize, frame on; the goal is under 0.2 ms so the
// frame keeps up with the mouse) and redrawing a page of ten trace pictures
// (under 100 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

#include "bench/benchapp.h"
#include "export/prtpage.h"
#include "export/prtpicts.h"
#include "export/prtprinter.h"
#include "export/prvarrange.h"
#include "export/prvdrag.h"
#include "export/prvdraw.h"
#include "export/sweepfill.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

namespace {

const PrtCapsRec kNoPrinter{};

// Ten trace windows on a preview page of 600 pixels' width, arranged by
// Default.
PictureBox* ThePage() {
    static PictureBox* box = nullptr;
    if (box) return box;
    BenchProgram("bench_export", "print_bench");
    gPrtCapsOverride = &kNoPrinter;
    gPageLeft = gPageTop = gPageRight = gPageBottom = 1;
    box = new PictureBox();
    const int width = 600, height = int(width * PrtPaperSize(false) / PrtPaperSize(true));
    box->resize(width, height);
    box->SetInnerSize(width, height);
    gPrvBox = box;
    gPrvScale = float(width * 15) / PrtPaperSize(true) / 1440.0f;
    gPrtPictCount = 0;
    for (int n = 0; n < kPrtPicts; ++n) {
        WinPlaceRec place;
        bool reuse = false;
        const int16_t win = WvWinGet(0, 1, 0, place, reuse, 0, 1);
        FillNoisySweep(WvWinGetFirstWv(win), n);
        gPrtPicts[n] = PrtPictRec{};
        gPrtPicts[n].Win = win;
        PrvAddPict(int16_t(n));
    }
    PrtSortPicts();
    PrvDefaultArrange();
    return box;
}

void BM_PreviewDragStep(benchmark::State& state) {
    ThePage();
    gPrvCurrent = 0;
    gPvDrag = PvDragRec{};
    gPvDrag.State = 4;
    int sign = 1;
    for (auto _ : state) {
        PvDragStep(sign, sign);
        sign = -sign;
        benchmark::DoNotOptimize(gPrtPicts[0].PvWidth);
    }
    PvEndDrag();
    gPvDrag.State = 0;
}
BENCHMARK(BM_PreviewDragStep)->Unit(benchmark::kMicrosecond);

void BM_PreviewRedrawTenTraces(benchmark::State& state) {
    PictureBox* box = ThePage();
    for (auto _ : state) {
        PrvRedrawAll();
        benchmark::DoNotOptimize(box->Image().constBits());
    }
}
BENCHMARK(BM_PreviewRedrawTenTraces)->Unit(benchmark::kMillisecond);

}  // namespace
