// Arbitrary bytes dropped as a sweep payload onto a trace window: a payload
// may come from any process, so whatever it holds, the drop either refuses
// it or ends with the window as it was, or with the one sweep it carried
// (no other slot kept, no handle lost).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "orvgen.h"
#include "windows/ddformats.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzNeedApp("fuzz_dd");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GenElems first = 0;
    GenElemsAlloc(&first, 1, 1, 0);
    WinInitReg();
    const int16_t p = WinFindFormSlot(kWinTrace);
    const int16_t win = WinTakeEntry(kWinTrace, p, kWinOriginInstr);
    WvWindowRec& w = gWvWinRecs[p];
    WvWinInit(w, win, false);
    // An empty window takes any mode, so the payload's header decides.
    gDdPayload.assign(data, data + size);
    DdDrop(win);
    // A well-formed payload adds its one sweep; nothing else may stay.
    if (WvCount(win) > 1) __builtin_trap();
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
