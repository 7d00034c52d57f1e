// A four-sweep TXT of 301 rows read back into a bare trace window (no form,
// nothing drawn): lines, trace split, the header scans and the rows of all
// four sweeps. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "export/csvexport.h"
#include "export/csvimport.h"
#include "fourwin.h"
#include "windows/registry.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

namespace {

void BM_FourSweepTextImport(benchmark::State& state) {
    const BenchWindow source = BenchFourSweeps();
    const std::string path = (std::filesystem::temp_directory_path() / "bench_csvimport.txt").string();
    if (!CsvExport(path, source.win, "\t", kCsvTargetFile)) state.SkipWithError("the export failed");
    const int16_t p = WinFindFormSlot(kWinTrace);
    const int16_t win = WinTakeEntry(kWinTrace, p, kWinOriginInstr);
    WvWinInit(gWvWinRecs[p], win, false);
    bool ok = true;
    for (auto _ : state) {
        WvWinFreeAll(win);
        const int16_t wv = WvAlloc(win);
        WvInit(gWvSweepRecs[wv], win, wv, false);
        ok = CsvImportTraces(path, '\t', win) && ok;
    }
    if (!ok) state.SkipWithError("the import failed");
    WvWinFreeAll(win);
    WvWinFreeAll(source.win);
    std::filesystem::remove(path);
}

BENCHMARK(BM_FourSweepTextImport)->Unit(benchmark::kMicrosecond);

}  // namespace
