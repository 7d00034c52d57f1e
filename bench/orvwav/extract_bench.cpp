// Trace blocks into curves, one block per call as a sweep arrives, and the
// marker searches a user runs on a finished curve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "orvwav.h"

namespace {

constexpr int kPoints = 301;

void Put32(std::vector<uint8_t>* b, uint32_t v) {
    // Highest byte first: 0x80000000 becomes 80 00 00 00.
    for (int shift = 24; shift >= 0; shift -= 8) b->push_back(uint8_t(v >> shift));
}

// A version-4 block of 301 points; format 0x04 one value, 0x14 phase and
// magnitude.
std::vector<uint8_t> Block(uint8_t format) {
    const int values = format == 0x14 ? 2 : 1;
    // The first two bytes are placeholders for the length, known only at the end.
    std::vector<uint8_t> b = {0, 0, 0x04};
    for (char ch : std::string("20240315123045")) b.push_back(uint8_t(ch));
    b.insert(b.end(), 23, 0);
    b.insert(b.end(), 5, 0);
    // 0x01, 0x2D is 301, written by hand here and again below; a change of kPoints must reach
    // both.
    b.insert(b.end(), {0x00, 0x01, 0x2D, format});
    Put32(&b, 0x80000000u);
    b.insert(b.end(), {0x01, 0x2D});
    // The levels swing between -10 and -70 dB. The cast goes through int32_t because converting a
    // negative double straight to unsigned is undefined.
    for (int i = 0; i < kPoints * values; ++i)
        Put32(&b, uint32_t(int32_t(-58054.9 * (40.0 + 30.0 * std::sin(i * 0.05)))));
    b.push_back(0);
    b.insert(b.end(), {0xC0, 0x24, 0, 0, 0, 0, 0, 0, 0xC0, 0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    b.insert(b.end(), 8, 0);
    // The length leaves out its own two bytes: the 0x04 block has 1287 bytes and stores 1285, the
    // 0x14 block 2491 and 2489.
    const size_t len = b.size() - 2;
    b[0] = uint8_t(len >> 8);
    b[1] = uint8_t(len);
    return b;
}

struct Sweep {
    WvCurveImg curve{};
    WvSettingsImg settings{};
    GenElems block = 0;
    explicit Sweep(uint8_t format) {
        const std::vector<uint8_t> bytes = Block(format);
        GenElemsAlloc(&block, int32_t(bytes.size()), 1, 0);
        GenVbStrToGlobal(block, 0, bytes.data(), int32_t(bytes.size()));
        curve.Points = kPoints;
        // With XStart left at zero and a step of 1, x equals the sample index, so the marker
        // searches from 0.0 to 300.0 cover the whole curve.
        curve.XStep = 1.0;
        settings.RefUnit = 22;
        settings.MeasMode = 1;
    }
    // Releases the block and both buffers of each slot. A Sweep must not be copied, since both
    // copies would free the same handles.
    ~Sweep() {
        GenElemsFree(&block);
        for (auto& kind : curve.Slots)
            for (WvCurveSlotRec& s : kind) {
                GenElemsFree(&s.SmpBuf);
                GenElemsFree(&s.PosBuf);
            }
    }
};

void BM_ExtractBlock(benchmark::State& state) {
    Sweep s(uint8_t(state.range(0)));
    // This untimed call checks that the block is accepted and leaves the curve filled, so the loop
    // measures repeated extraction into a used curve.
    if (WvExtractRegData(&s.curve, &s.settings, &s.block, 1, 1, 0, 2) != 0) {
        state.SkipWithError("block rejected");
        return;
    }
    for (auto _ : state) {
        const int16_t r = WvExtractRegData(&s.curve, &s.settings, &s.block, 1, 1, 0, 2);
        benchmark::DoNotOptimize(r);
    }
    // Counts points, not values: 301 for format 0x14 too, although it carries 602 values.
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetLabel(state.range(0) == 0x14 ? "magnitude/phase" : "one value");
}
BENCHMARK(BM_ExtractBlock)->Arg(0x04)->Arg(0x14);

void BM_MarkerPeak(benchmark::State& state) {
    Sweep s(0x04);
    // The search reads the curve, so extraction must come first; it stays outside the timing.
    WvExtractRegData(&s.curve, &s.settings, &s.block, 1, 1, 0, 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(WvMrkrPeak(&s.curve, &s.settings, 0, 1, 0, 0.0, 300.0));
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_MarkerPeak);

void BM_MarkerNextPeak(benchmark::State& state) {
    Sweep s(0x04);
    WvExtractRegData(&s.curve, &s.settings, &s.block, 1, 1, 0, 2);
    // The highest peak is found once, untimed, and passed to each next-peak search as its
    // reference.
    const double top = WvMrkrPeak(&s.curve, &s.settings, 0, 1, 0, 0.0, 300.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            WvMrkrNextPeak(&s.curve, &s.settings, 0, 1, top, 0, 0.0, 300.0));
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_MarkerNextPeak);

}  // namespace
