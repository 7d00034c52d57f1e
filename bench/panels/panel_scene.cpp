/*
 * Starts the bench program, opens a window and hands its sweeps to the callback one by one: sweep
 * 0 comes with the window, 1 to 3 are allocated and initialised before filling.
 */
#include "panel_scene.h"

#include <string>

#include "bench/benchapp.h"
#include "windows/registry.h"
#include "windows/render/wvini.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

int16_t PanelBenchWindow(const char* tag, void (*fill)(int16_t wv, int n)) {
    BenchProgram("bench_panels", tag);
    WinPlaceRec place;
    bool reuse = false;
    const int16_t win = WvWinGet(0, 1, 0, place, reuse, 0, 4);
    for (int n = 0; n < 4; ++n) {
        const int16_t wv = n == 0 ? WvWinGetFirstWv(win) : WvAlloc(win);
        if (n > 0) WvInit(gWvSweepRecs[wv], win, wv, false);
        fill(wv, n);
    }
    return win;
}
