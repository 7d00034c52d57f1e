// The transducer editor's costs: sorting 300 rows that stand in reverse
// order (goal under 20 ms) and one scroll step of the grid, the refill of
// its 20 lines (goal under 2 ms).
#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <memory>

#include "app/qtapp_fixture.h"
#include "editors/fmtf.h"
#include "editors/trdgrid.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"

namespace {

void Reversed(InstrFileRec& rec) {
    TrdRecReset(rec);
    for (int i = 0; i < kTrdRows; ++i) {
        rec.X[i] = double(kTrdRows - i) * 1000;
        rec.Y[i] = (i % 40) - 20;
    }
}

void BM_TrdSortReversed(benchmark::State& state) {
    NeedQtApp();
    MdlSetKind(2);
    auto rec = std::make_unique<InstrFileRec>();
    for (auto _ : state) {
        state.PauseTiming();
        Reversed(*rec);
        state.ResumeTiming();
        TrdRecSort(*rec);
        benchmark::DoNotOptimize(rec->Count);
    }
}
BENCHMARK(BM_TrdSortReversed)->Unit(benchmark::kMillisecond);

void BM_TrdScrollStep(benchmark::State& state) {
    NeedQtApp();
    MdlSetKind(2);
    gEdKind = 2;
    gEdExt = ".zqt";
    gEdRowLimit = 300;
    gEdPath.clear();
    auto form = std::make_unique<FmEditorTransducer>();
    form->FormLoad();
    Reversed(form->TrdRec);
    int top = 0;
    for (auto _ : state) {
        top = (top + 1) % 281;
        form->VScroll1->blockSignals(true);
        form->VScroll1->setValue(top);
        form->VScroll1->blockSignals(false);
        form->TrdShowRows();
    }
    gEdDirty = false;
}
BENCHMARK(BM_TrdScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
