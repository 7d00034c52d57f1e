// Trace blocks come from the instrument and from dataset files: any bytes,
// with any length field, must be parsed or refused without a crash, and the
// curve left behind must be safe for every reader of the trace library.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "orvwav.h"
#include "fuzz_env.h"

namespace {

void FreeCurve(WvCurveImg* curve) {
    for (auto& kind : curve->Slots)
        for (WvCurveSlotRec& s : kind) {
            GenElemsFree(&s.SmpBuf);
            GenElemsFree(&s.PosBuf);
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixEnvironment("fuzz_extract");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint8_t version = data[0] % 10;
    const int16_t kind = int16_t(data[1] % 5);
    const int16_t blockCount = int16_t(data[2] % 3 + 1);
    const size_t split = size > 8 ? 4 + data[3] % (size - 4) : size;
    const uint8_t scale = uint8_t(data[3] % 42);
    data += 4;
    size -= 4;

    WvCurveImg curve{};
    curve.Points = 301;
    curve.XStep = 1.0;
    curve.NoValue = 1e33;
    WvSettingsImg settings{};
    settings.RefUnit = 22;
    settings.MeasMode = int8_t(version & 1 ? 2 : 9);
    settings.TgDisplay = 2;
    settings.ScaleCode = scale;
    settings.PhaseRange = 45.0;
    settings.StopFreq = 1e6;

    // Up to three blocks: the input, or its two halves.
    GenElems blocks[3] = {0, 0, 0};
    const size_t first = blockCount > 1 ? split - 4 : size;
    const uint8_t* parts[3] = {data, data + first, data};
    const size_t lens[3] = {first, size - first, size};
    for (int i = 0; i < 3; ++i) {
        if (lens[i] == 0) continue;
        GenElemsAlloc(&blocks[i], int32_t(lens[i]), 1, 0);
        GenVbStrToGlobal(blocks[i], 0, parts[i], int32_t(lens[i]));
    }
    WvExtractRegData(&curve, &settings, blocks, 3, blockCount, kind, version);

    // Every reader on whatever the parse left.
    for (int16_t k = 0; k < 4; ++k) {
        WvLvlMinMax(&settings, &curve, k);
        for (int32_t p : {0, 150, 200, 300})
            for (int16_t s = 0; s < 3; ++s) WvPntLvl(p, s, &curve, k);
        WvXvalSmp(250.0, &curve, k);
    }
    WvMrkrPeak(&curve, &settings, 2, 3, -1, 0.0, 300.0);
    WvMrkrNextPeak(&curve, &settings, 2, 1, 100.0, 0, 0.0, 300.0);
    WvMrkrMinimum(&curve, &settings, 0, 2, 10.0, 290.0);
    int16_t left, right, found;
    double bw;
    WvnDbDown(&curve, &settings, -3.0, 150, &left, &right, &bw, &found);
    WvCvsAverage(&curve.Slots[0][0], &curve.Slots[0][1], &curve.Slots[0][2]);
    WvLvlsAdd(curve.Slots[1], 3, -123456789);

    FreeCurve(&curve);
    for (GenElems& b : blocks) GenElemsFree(&b);
    return 0;
}
