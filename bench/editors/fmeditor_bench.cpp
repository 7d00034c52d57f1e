// Opening the limit line editor on a 25-point file, from EdOpen until the
// form is shown and filled (goal under 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>

#include "instrfiles/edopen.h"
#include "instrfiles/mdlcmds.h"
#include "platform/dialogseam.h"

namespace {

QApplication* App() {
    static int argc = 1;
    static char name[] = "bench_editors";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return app;
}

void BM_OpenLimitLine25(benchmark::State& state) {
    App();
    const std::string path = std::string(ORV_TESTS_DIR) + "/editors/fixtures/full.zql";
    // The editor closes as soon as it is shown.
    SeamSetResponder([](QDialog* d) { d->done(QDialog::Rejected); });
    for (auto _ : state) {
        gEdPath = path;
        EdOpen(1);
    }
    SeamSetResponder({});
}
BENCHMARK(BM_OpenLimitLine25)->Unit(benchmark::kMillisecond);

}  // namespace
