// One received sweep from arbitrary bytes: the 'a' and 'r' trace blocks and
// the result blocks come from the instrument, so whatever they hold, the
// ingest fills a new window's sweep or fails, and never reads outside them.
// Input: a selector byte (bits 0-1 the settings' mode: analyzer, Smith
// chart, distance to fault, channel power; bit 2 a reference trace; bit 3
// results fetched; bit 4 lower and bit 5 upper limit line on; bits 6-7 the
// limit lines' point count: 0, 2, 25 or 26), then the 'a' block and the 'r'
// block each as a 16-bit big-endian length and its data, then the result
// blocks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "decode/stgrec.h"
#include "files/filecmd.h"
#include "link/transfer.h"
#include "orvgen.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvpools.h"
#include "wvsettings.h"
#include "fuzz_app.h"

namespace {

// The next length-prefixed block (length field kept, as the link stores it).
ByteBuf TakeBlock(const uint8_t*& at, const uint8_t* end) {
    if (end - at < 2) return {};
    const size_t n = size_t(at[0]) << 8 | at[1];
    const size_t take = std::min(n, size_t(end - at - 2));
    ByteBuf b(at, at + 2 + take);
    at += 2 + take;
    return b;
}

void Line(InstrFileRec& line, int16_t points, double level) {
    line = InstrFileRec{};
    line.Name = "LINE";
    line.XUnit = 1;
    line.YUnit = 22;
    line.Count = points;
    for (int i = 0; i < points && i < kInstrFilePointsMax; ++i) {
        line.X[i] = 1e9 + i * 4e7;
        line.Y[i] = level;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzNeedApp("fuzz_wvingest");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t sel = data[0];
    const uint8_t* at = data + 1;
    const uint8_t* end = data + size;
    const ByteBuf a = TakeBlock(at, end), r = TakeBlock(at, end);
    const ByteBuf results(at, end);

    GenElems first = 0;
    GenElemsAlloc(&first, 1, 1, 0);
    InstrTraceBlk blks[2];
    InstrTraceHdrRec hdrA, hdrR;
    bool ok = InstrTraceHdrFill(a, hdrA) && InstrBufToGlobal(blks[0].Mem, a);
    blks[0].Loaded = ok ? -1 : 0;
    if (ok && (sel & 4) && InstrTraceHdrFill(r, hdrR) && InstrBufToGlobal(blks[1].Mem, r)) blks[1].Loaded = -1;

    WvSettingsRec stg{};
    StgUpgradeRec(stg, 0);
    stg.StartFreq = 1e9;
    stg.StopFreq = 2e9;
    static const int8_t kModes[4] = {1, 2, 6, 4};
    stg.MeasMode = kModes[sel & 3];
    if (stg.MeasMode == 2) stg.TgDisplay = 3;
    stg.LowerLimitOn = (sel & 0x10) != 0;
    stg.UpperLimitOn = (sel & 0x20) != 0;
    static const int16_t kPoints[4] = {0, 2, 25, 26};
    InstrFileRec lines[2];
    Line(lines[0], kPoints[sel >> 6], -90);
    Line(lines[1], kPoints[sel >> 6], -10);

    if (ok) {
        WinInitReg();
        const int16_t p = WinFindFormSlot(kWinTrace);
        const int16_t win = WinTakeEntry(kWinTrace, p, kWinOriginInstr);
        WvWinInit(gWvWinRecs[p], win, false);
        WvIngestArgs args;
        args.blks = blks;
        args.hdrA = &hdrA;
        args.hdrR = &hdrR;
        args.settings = &stg;
        args.results = &results;
        args.lines = lines;
        args.first = true;
        args.resultsFetched = (sel & 8) != 0;
        int16_t wvNoState = 0;
        WvIngest(win, wvNoState, args);
        WvWinFreeAll(win);
        WinInitReg();
    }
    for (InstrTraceBlk& b : blks)
        if (b.Mem != 0) GenElemsFree(&b.Mem);
    // Every block the ingest took is given back with the window.
    GenElems mark = 0;
    GenElemsAlloc(&mark, 1, 1, 0);
    for (GenElems h = first + 1; h > 0 && h < mark; ++h)
        if (GenElemsSize(&h) != 0) __builtin_trap();
    GenElemsFree(&mark);
    GenElemsFree(&first);
    return 0;
}
