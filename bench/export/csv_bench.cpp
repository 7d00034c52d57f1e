// A four-sweep trace window as the TAB text of Copy Data and of the TXT
// file: header grid, titles and 301 rows of four groups. Goal: under 2 ms
// (the text is built once; rewriting the clipboard per line would be
// quadratic in the text's length).
#include <benchmark/benchmark.h>

#include "export/csvexport.h"
#include "windows/trace/wvalloc.h"
#include "fourwin.h"

namespace {

void BM_FourSweepsToClipboardText(benchmark::State& state) {
    const BenchWindow w = BenchFourSweeps();
    bool ok = true;
    for (auto _ : state) ok = CsvExport("", w.win, "\t", kCsvTargetClip) && ok;
    if (!ok) state.SkipWithError("the export failed");
    WvWinFreeAll(w.win);
}

BENCHMARK(BM_FourSweepsToClipboardText)->Unit(benchmark::kMicrosecond);

}  // namespace
