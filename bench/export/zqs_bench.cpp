// A four-sweep trace window encoded into the memory stream of drag payloads
// (each sweep's trace record with both columns of 301 points) and decoded
// again into fresh sweep records; the goal for each is well under 1 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "export/zqsstream.h"
#include "orvgen.h"
#include "windows/ddformats.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "fourwin.h"

namespace {

std::vector<ByteBuf> Encode(const BenchWindow& w) {
    std::vector<ByteBuf> out;
    for (int16_t wv : w.sweeps) {
        gDdPayload.clear();
        ZqsPutTrace(0, wv);
        out.push_back(gDdPayload);
    }
    return out;
}

void BM_EncodeFourSweeps(benchmark::State& state) {
    const BenchWindow w = BenchFourSweeps();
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
    const BenchWindow w = BenchFourSweeps();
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
