// Arbitrary bytes as a window save file, read the way File > Open reads one
// (header, placement, window part, the sweep chain) into a bare trace window:
// whatever the file holds, the reader ends, keeps at most four sweeps, gives
// the texts of its title and date (empty for a date out of range), opens
// no file read-write (the input file is read-only) and leaves no handle
// once the window's sweeps are freed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

#include "export/zqs.h"
#include "export/zqsfile.h"
#include "orvgen.h"
#include "frame/settings.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "windows/wintitle.h"
#include "fuzz_app.h"

namespace {

// The input as a read-only file of the run's folder, under one name.
std::string TempFile(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "/in.zqs";
    unlink(path.c_str());
    if (!FuzzWriteFile(path, data, size)) return {};
    chmod(path.c_str(), 0400);
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzNeedApp("fuzz_zqsfile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = TempFile(data, size);
    if (path.empty()) return 0;
    GenElems first = 0;
    GenElemsAlloc(&first, 1, 1, 0);
    WinInitReg();
    const int16_t p = WinFindFormSlot(kWinTrace);
    const int16_t win = WinTakeEntry(kWinTrace, p, kWinOriginFile);
    WvWindowRec& w = gWvWinRecs[p];
    WvWinInit(w, win, false);
    const int16_t wv = WvAlloc(win);
    WvInit(gWvSweepRecs[wv], win, wv, false);
    int16_t file = 0;
    if (ZqsFileOpen(path, file)) {
        ZqsHeaderRec h;
        WinPlaceRec place;
        const bool header = ZqsGetHeader(file, h);
        const int16_t version = header ? ZqsHeaderVersion(h) : 0;
        if (version > 0 && ZqsGetPlace(file, place) && ZqsGetWindow(file, win, version) && w.FirstWv != 0)
            ZqsGetTraces(file, win, version);
        ZqsFileClose(file, false);
    }
    if (WvCount(win) > 4) __builtin_trap();
    // The texts the window shows of what it read: its title, and the date
    // and time of its sweep, whatever the file held there.
    (void)WinBuildTitle(win);
    (void)IniShortDate(WvWinGetDate(win));
    (void)IniLongTime(WvWinGetDate(win));
    WvWinFreeAll(win);
    WinInitReg();
    unlink(path.c_str());
    GenElems mark = 0;
    GenElemsAlloc(&mark, 1, 1, 0);
    for (GenElems h = first + 1; h > 0 && h < mark; ++h)
        if (GenElemsSize(&h) != 0) __builtin_trap();
    GenElemsFree(&mark);
    GenElemsFree(&first);
    return 0;
}
