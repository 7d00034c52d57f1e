// The upgrade chain at speed: a version 1 analyzer dataset (two sets of 301
// samples in its trace, a reference trace, the marker buffer; cable "NONE",
// transducers and limit lines off, so no file is looked up) brought to
// version 13, goal 30,000 a second, with the time of each step; a version 11
// digital TV dataset (its 8 KB result block grows by a byte) to 13, goal
// 20,000 a second. Each prints "to_goal", its rate over the goal (1 or more
// meets it), and fails when the upgrade did not do the whole work: the
// version reached and both sample sets still in the trace.
#include <benchmark/benchmark.h>

#include <string>

#include "datasets/dsupgrade.h"

namespace {

ByteBuf Hex(const char* text) {
    ByteBuf b;
    std::string digits;
    for (const char* p = text; *p; ++p)
        if (std::isxdigit(static_cast<unsigned char>(*p))) digits += *p;
    for (size_t i = 0; i + 1 < digits.size(); i += 2) b.push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return b;
}

ByteBuf Block(uint8_t flag, const ByteBuf& data) {
    ByteBuf b = {flag, uint8_t(data.size() >> 8), uint8_t(data.size())};
    unsigned sum = 0;
    for (uint8_t c : data) sum += c;
    b.insert(b.end(), data.begin(), data.end());
    b.push_back(uint8_t(sum));
    return b;
}

struct Ds {
    DsHeaderRec hdr;
    ByteBuf nodes, act, ref, misc;
};

// Version 1: markers 1 and 2 at 1 and 1.2 GHz, reference level -10 dBm with
// offset 5, cable "NONE".
Ds AnalyzerV1() {
    Ds d;
    d.hdr.Name = "BENCH.001";
    d.hdr.Version = 1;
    d.hdr.Type = 1;
    d.nodes = Hex(
        "0A 00 08 41 CD CD 65 00 00 00 00 40  0B 00 08 41 DD CD 65 00 00 00 00 50"
        "11 00 19 01 41 CD CD 65 00 00 00 00 3F 50 62 4D D2 F1 A9 FC 40 29 00 00 00 00 00 00 50"
        "12 00 19 01 41 D1 E1 A3 00 00 00 00 3F 60 62 4D D2 F1 A9 FC 40 39 00 00 00 00 00 00 C6"
        "13 00 02 00 00 00  14 00 0C 03 04 40 04 00 00 00 00 00 00 01 2C 78"
        "15 00 12 16 01 C0 24 00 00 00 00 00 00 40 14 00 00 00 00 00 00 4F  16 00 01 00 00  19 00 01 01 01"
        "1D 00 1A 41 CD CD 65 00 00 00 00 16 C0 08 00 00 00 00 00 00 02 3F E0 00 00 00 00 00 00 3F"
        "1E 00 11 4E 4F 4E 45 00 00 00 00 00 00 00 00 00 00 00 00 00 30  D4 00 02 00 00 00");
    // Trace data of version 1: the stamp and header fields, the sample
    // format at 40 saying a second set follows, 2 x 301 samples from 47.
    ByteBuf trace(47 + 2 * 301 * 4, 0);
    const std::string stamp = "20040517140309";
    std::copy(stamp.begin(), stamp.end(), trace.begin());
    trace[40] = 0x40;
    for (size_t i = 47; i < trace.size(); i += 4) trace[i + 3] = uint8_t(i);
    d.act = Block(0x8A, trace);
    d.ref = Block(0x8A, trace);
    d.misc = Block(0x8B, Hex("31 39 39 36 30 33 30 34 30 35 30 36 30 37 00"
                             "01 00 00 00 01 00 00 00 02 41 CD CD 65 00 00 00 00 00 96"
                             "01 00 00 00 03 00 00 00 04 41 D1 E1 A3 00 00 00 00 00 C8"
                             "00 40 04 00 00 00 00 00 00 16 00 00 00 05 00 00 00 00 06 00 00 00 07 08 00"));
    return d;
}

// Version 11, class 2, digital TV receiver: mode -1 and its 8331-byte
// result block of record version 2.
Ds DigitalTvV11() {
    Ds d;
    d.hdr.Name = "BENCH.011";
    d.hdr.Version = 11;
    d.hdr.Type = 255;
    d.hdr.ModelCode = "63";
    d.nodes = Hex("0A 00 08 41 CD CD 65 00 00 00 00 40  19 00 01 FF FF  D4 00 01 00 00");
    ByteBuf data(8331, 0);
    data[0] = 2;
    d.misc = Block(0xFD, data);
    return d;
}

// Samples a trace block still holds: its data length over 4 bytes, at least.
size_t TraceBytes(const ByteBuf& act) { return act.size() < 4 ? 0 : (size_t(act[1]) << 8 | act[2]); }

void Upgrade(benchmark::State& state, const Ds& from, int16_t target, double goalPerSecond) {
    for (auto _ : state) {
        Ds d = from;
        DsUpgrade(d.hdr, target, d.nodes, d.act, d.ref, d.misc, kDsUpgAll, "", "", 0);
        benchmark::DoNotOptimize(d.misc.data());
        if (d.hdr.Version != target) state.SkipWithError("target not reached");
        // A step that gave up early would look fast: the samples must stay.
        if (TraceBytes(d.act) < TraceBytes(from.act)) state.SkipWithError("trace lost its samples");
    }
    state.SetItemsProcessed(state.iterations());
    if (goalPerSecond > 0)
        state.counters["to_goal"] = benchmark::Counter(double(state.iterations()) / goalPerSecond,
                                                       benchmark::Counter::kIsRate);
}

void BM_AnalyzerV1ToV13(benchmark::State& state) { Upgrade(state, AnalyzerV1(), 13, 30000); }
BENCHMARK(BM_AnalyzerV1ToV13);

// One step: the dataset already at version v, brought to v + 1 (the copy
// of the buffers is timed too; BM_Copy shows what that costs).
void BM_AnalyzerStep(benchmark::State& state) {
    const int16_t v = int16_t(state.range(0));
    Ds at = AnalyzerV1();
    DsUpgrade(at.hdr, v, at.nodes, at.act, at.ref, at.misc, kDsUpgAll, "", "", 0);
    Upgrade(state, at, int16_t(v + 1), 0);
}
BENCHMARK(BM_AnalyzerStep)->DenseRange(1, 12);

void BM_Copy(benchmark::State& state) {
    const Ds from = AnalyzerV1();
    for (auto _ : state) {
        Ds d = from;
        benchmark::DoNotOptimize(d.misc.data());
    }
}
BENCHMARK(BM_Copy);

void BM_DigitalTvV11ToV13(benchmark::State& state) { Upgrade(state, DigitalTvV11(), 13, 20000); }
BENCHMARK(BM_DigitalTvV11ToV13);

}  // namespace
