// A four-sweep trace window encoded into the memory stream of drag payloads
// (each sweep's trace record with both columns of 301 points) and decoded
// again into fresh sweep records; the goal for each is well under 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <vector>

#include "export/zqsstream.h"
#include "orvgen.h"
#include "windows/ddformats.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

namespace {

struct Window {
    int16_t win = 0;
    std::vector<int16_t> sweeps;
};

// A bare trace window (no form) with four sweeps of two 301-point columns.
Window Make() {
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "bench_export";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    WinInitReg();
    Window w;
    const int16_t p = WinFindFormSlot(kWinTrace);
    w.win = WinTakeEntry(kWinTrace, p, kWinOriginInstr);
    WvWinInit(gWvWinRecs[p], w.win, false);
    for (int i = 0; i < 4; ++i) {
        const int16_t wv = WvAlloc(w.win);
        WvInit(gWvSweepRecs[wv], w.win, wv, false);
        const int16_t idx = WvRegRecsInit(wv);
        WvCurveRec& c = gWvCurveRecs[idx];
        WvRegCvInit(c, wv, idx, 0);
        gWvSweepRecs[wv].RecCount = 1;
        gWvSweepRecs[wv].RecFirst = gWvSweepRecs[wv].RecCur = idx;
        gWvSweepRecs[wv].Label = "Sweep " + std::to_string(i + 1);
        for (int s = 0; s < 2; ++s) {
            WvCurveSlotRec& slot = c.Slots[0][s];
            WvRegSlotAlloc(slot, 301, true);
            slot.Count = 301;
            for (int32_t k = 0; k < 301; ++k) GenElemsLongSet(&slot.SmpBuf, k, -500000 + 100 * k);
        }
        w.sweeps.push_back(wv);
    }
    return w;
}

std::vector<ByteBuf> Encode(const Window& w) {
    std::vector<ByteBuf> out;
    for (int16_t wv : w.sweeps) {
        gDdPayload.clear();
        ZqsPutTrace(0, wv);
        out.push_back(gDdPayload);
    }
    return out;
}

void BM_EncodeFourSweeps(benchmark::State& state) {
    const Window w = Make();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<ByteBuf> p = Encode(w);
        bytes = 0;
        for (const ByteBuf& b : p) bytes += b.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
    WvWinFreeAll(w.win);
}

void BM_DecodeFourSweeps(benchmark::State& state) {
    const Window w = Make();
    const std::vector<ByteBuf> payloads = Encode(w);
    bool ok = true;
    for (auto _ : state) {
        for (size_t i = 0; i < payloads.size(); ++i) {
            const int16_t wv = w.sweeps[i];
            const int16_t idx = WvRegRecsInit(wv);
            WvRegCvInit(gWvCurveRecs[idx], wv, idx, 0);
            gDdPayload = payloads[i];
            gDdPayloadPos = 0;
            bool active = false;
            ok = ZqsGetTrace(0, w.win, wv, active, 15) && ZqsGetSamples(0, idx, 15) && ok;
            gWvSweepRecs[wv].NextWv = i + 1 < w.sweeps.size() ? w.sweeps[i + 1] : 0;
        }
    }
    if (!ok) state.SkipWithError("a payload did not read back");
    WvWinFreeAll(w.win);
}

BENCHMARK(BM_EncodeFourSweeps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeFourSweeps)->Unit(benchmark::kMicrosecond);

}  // namespace
