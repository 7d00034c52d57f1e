// Arbitrary bytes as the trace record of a drag payload (memory encoding,
// version 15) read into a sweep of a bare trace window: the reader either
// fails or fills the sweep, and nothing is read past the payload, no slot
// holds more than a window's points and no handle is lost once the window's
// sweeps are freed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "export/zqsstream.h"
#include "orvgen.h"
#include "windows/ddformats.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzNeedApp("fuzz_zqstrace");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GenElems first = 0;
    GenElemsAlloc(&first, 1, 1, 0);
    WinInitReg();
    const int16_t p = WinFindFormSlot(kWinTrace);
    const int16_t win = WinTakeEntry(kWinTrace, p, kWinOriginInstr);
    WvWinInit(gWvWinRecs[p], win, false);
    const int16_t wv = WvAlloc(win);
    WvInit(gWvSweepRecs[wv], win, wv, false);
    const int16_t idx = WvRegRecsInit(wv);
    WvRegCvInit(gWvCurveRecs[idx], wv, idx, 0);
    gWvSweepRecs[wv].RecCount = 1;
    gWvSweepRecs[wv].RecFirst = gWvSweepRecs[wv].RecCur = idx;
    gDdPayload.assign(data, data + size);
    gDdPayloadPos = 0;
    bool active = false;
    if (ZqsGetTrace(0, win, wv, active, 15) && ZqsGetSamples(0, idx, 15)) {
        if (gDdPayloadPos < 0 || size_t(gDdPayloadPos) > size) __builtin_trap();
        for (auto& kind : gWvCurveRecs[idx].Slots)
            for (WvCurveSlotRec& s : kind)
                if (s.Count < 0 || s.Count > 301) __builtin_trap();
    }
    gWvSweepRecs[wv].NextWv = 0;
    WvWinFreeAll(win);
    WinInitReg();
    GenElems mark = 0;
    GenElemsAlloc(&mark, 1, 1, 0);
    for (GenElems h = first + 1; h > 0 && h < mark; ++h)
        if (GenElemsSize(&h) != 0) __builtin_trap();
    GenElemsFree(&mark);
    GenElemsFree(&first);
    return 0;
}
