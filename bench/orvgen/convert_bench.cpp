// The per-redraw work of a trace window: four sweeps of 301 samples turned
// into display values and rows, and the limit curves filled from a line.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "orvgen.h"

namespace {

constexpr int kSweeps = 4;
constexpr int kPoints = 301;

// Time per sample, shown as seconds with an SI prefix ("8n" = 8 ns).
void SetPerSample(benchmark::State& state, int64_t samplesPerIteration) {
    state.SetItemsProcessed(state.iterations() * samplesPerIteration);
    // The rate flag multiplies the count by the iterations and divides by the time; kInvert turns
    // that into time per sample. 1204 samples in 9.632 us per iteration give 8 ns.
    state.counters["per_sample"] = benchmark::Counter(
        static_cast<double>(samplesPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The values are the same on each run, so results can be compared. Sample 733 is -5804627; at 734
// the product passes the modulus and wraps to -7056.
std::vector<int32_t> MakeSamples() {
    std::vector<int32_t> s(kSweeps * kPoints);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = -static_cast<int32_t>((i * 7919) % 5805490);  // 0 to -100 dB
    // The other samples are zero or negative; this one is the largest int32_t.
    s[17] = 0x7FFFFFFF;
    return s;
}

void BM_DetectorDataToUnit(benchmark::State& state) {
    const auto samples = MakeSamples();
    const uint8_t unit = static_cast<uint8_t>(state.range(0));
    double sum = 0;
    for (auto _ : state) {
        // Summing and handing over the sum keeps the compiler from dropping the conversions.
        for (int32_t s : samples) sum += ConvertDetectorDataToUnit(s, 22, -20.0, unit, 0);
        benchmark::DoNotOptimize(sum);
    }
    SetPerSample(state, static_cast<int64_t>(samples.size()));
    state.SetLabel("items = samples; unit " + std::to_string(unit));
}
BENCHMARK(BM_DetectorDataToUnit)->Arg(22)->Arg(1)->Arg(26);

void BM_DetectorDataToPixel(benchmark::State& state) {
    const auto samples = MakeSamples();
    const uint8_t code = static_cast<uint8_t>(state.range(0));
    double sum = 0;
    for (auto _ : state) {
        for (int32_t s : samples) sum += ConvertDetectorDataToPixel(s, 22, -20.0, -20.0, 22, code, 45.0);
        benchmark::DoNotOptimize(sum);
    }
    SetPerSample(state, static_cast<int64_t>(samples.size()));
    state.SetLabel("items = samples; scale code " + std::to_string(code));
}
BENCHMARK(BM_DetectorDataToPixel)->Arg(0)->Arg(3)->Arg(5);

void BM_FillLimitLineTrace(benchmark::State& state) {
    // Count starts at zero and serves as the index while filling, so it ends equal to the array's
    // capacity. The levels cycle from -30 down to -34.
    LimitLineRec line{};
    line.YUnit = 22;
    for (int k = 0; k < LIMIT_LINE_MAX_POINTS; ++k)
        line.Points[line.Count++] = {1e6 + k * 4e4, -30.0 - (k % 5)};
    // Both slots live across the iterations, so later fills receive what earlier ones left; the
    // buffers are freed once, after the loop.
    WvCurveSlotRec lower{0, 0, 0, 0};
    WvCurveSlotRec upper{0, 0, 0, 0};
    for (auto _ : state) {
        FillLimitLineTrace(1e6, 2e6, -20.0, -20.0, 1, 22, &line, &lower);
        FillLimitLineTrace(1e6, 2e6, -20.0, -20.0, 0, 22, &line, &upper);
        benchmark::ClobberMemory();
    }
    GenElemsFree(&lower.SmpBuf);
    GenElemsFree(&upper.SmpBuf);
    // Two fills of 301 samples count as 602 items.
    SetPerSample(state, 2 * kPoints);
    state.SetLabel("items = limit samples, lower and upper line");
}
BENCHMARK(BM_FillLimitLineTrace);

}  // namespace
