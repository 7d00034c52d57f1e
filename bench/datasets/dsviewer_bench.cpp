// The dataset viewer: DsVwLoad of an analyzer dataset with its reference
// curve and markers (brought up to version 13 on the way), at least 1,000 a
// second; DsVwDraw of the whole 792 x 560 picture with six markers and the
// marker table, under 5 ms; an arrow-key step (load into the same window
// and draw), under 10 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "bench/benchapp.h"
#include "datasets/dsviewer.h"
#include "datasets/fmdsviewer.h"
#include "platform/picturebox.h"
#include "windows/registry.h"
#include "windows/render/wvini.h"
#include "windows/trace/wvpools.h"
#include "windows/viewer/dsvwdata_fixture.cpp"

namespace {

struct Scene {
    std::string path;
    PictureBox* box = nullptr;
};

Scene& TheScene() {
    static Scene scene;
    if (scene.box) return scene;
    const std::string& dir = BenchProgram("bench_datasets", "dsviewer_bench");
    scene.path = dir + "/ref.zqd";
    const ByteBuf bytes = WithReference();
    std::ofstream(scene.path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      std::streamsize(bytes.size()));
    scene.box = new PictureBox();
    scene.box->SetInnerSize(792, 560);
    return scene;
}

// The viewer's window with the dataset and six markers on, as shown.
WvWindowRec& Shown(Scene& s) {
    if (!WinValidNo(gDsVwWinNo) || !WinInUse(gDsVwWinNo)) DsVwLoad(s.path, -1, 0);
    DsVwLoad(s.path, gDsVwWinNo, 0);
    gDsVwActive = -1;
    const int32_t types[] = {0, 4, 6, 3, 2, 0};
    for (int16_t m = 1; m <= kDsMarkerCount; ++m) {
        DsMarkerRec& r = gDsVwMarkers[m];
        r.MkOn = -1;
        r.MkType = types[m - 1];
        r.MkX = r.MkXRef = 1e9 + m * 1e6;
        r.MkXUnit = 10;
        r.MkYUnit = 22;
        r.MkCode = uint8_t(127 + m);
        r.MkCodeOn = 1;
    }
    gDsVwMarkerCount = kDsMarkerCount;
    return *WvWinRecOf(gDsVwWinNo);
}

void BM_DsVwLoad(benchmark::State& state) {
    Scene& s = TheScene();
    DsVwLoad(s.path, -1, 0);
    const int16_t win = gDsVwWinNo;
    for (auto _ : state) benchmark::DoNotOptimize(DsVwLoad(s.path, win, 0));
    state.counters["loads_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DsVwLoad)->Unit(benchmark::kMicrosecond);

void BM_DsVwDraw(benchmark::State& state) {
    Scene& s = TheScene();
    WvWindowRec& w = Shown(s);
    for (auto _ : state) DsVwDraw(s.box, w);
}
BENCHMARK(BM_DsVwDraw)->Unit(benchmark::kMicrosecond);

void BM_DsVwKeyStep(benchmark::State& state) {
    Scene& s = TheScene();
    WvWindowRec& w = Shown(s);
    for (auto _ : state) {
        DsVwLoad(s.path, gDsVwWinNo, 0);
        DsVwDraw(s.box, w);
    }
}
BENCHMARK(BM_DsVwKeyStep)->Unit(benchmark::kMicrosecond);

}  // namespace
