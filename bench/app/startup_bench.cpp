// Start-up of the program to its idle main window (menus built, toolbar and
// status bar laid out, settings read, first full menu refresh), with the
// splash and the connection dialog answered at once instead of after their
// 5 s and a user's choice. Also the resident memory after a start, and the
// cost of one menu refresh while idle and while busy. The start is put
// against a trivial window (a QMainWindow shown and painted) made in the same
// run: ratio_to_trivial.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/fmlogo.h"
#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "platform/app_qt.h"
#include "platform/dialogseam.h"
#include "platform/files.h"

namespace {

void NeedApp() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_app";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

std::string gDir;
// The settings folder of the runs goes when the program ends.
struct RemoveDir {
    ~RemoveDir() {
        std::error_code ec;
        if (!gDir.empty()) std::filesystem::remove_all(gDir, ec);
    }
} gRemoveDir;

void Prepare() {
    NeedApp();
    if (gDir.empty()) {
        gDir = (std::filesystem::temp_directory_path() / ("startup_bench_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(gDir);
        FsOverrideFolders(gDir, gDir, gDir);
        AppQtSetCommandLine("");
        // The splash closes at once; the connection dialog is cancelled.
        SeamSetResponder([](QDialog* d) {
            if (auto* logo = dynamic_cast<FmLogo*>(d))
                DlgUnload(logo, 0);
            else
                d->close();
        });
    }
}

void Shutdown() {
    if (gMfMain) {
        gMfMain->unloading = true;
        gMfMain->hide();
    }
    ProjUnload();
    MfMainDestroy();
    DlgResetDepth();
}

bool StartOnce() {
    MfMainCreate();
    return MfMainLoad();
}

long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_StartToIdleWindow(benchmark::State& state) {
    Prepare();
    using Clock = std::chrono::steady_clock;
    Clock::duration own{}, trivial{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!StartOnce()) {
            state.SkipWithError("start-up failed");
            break;
        }
        QCoreApplication::processEvents();
        own += Clock::now() - t0;
        state.PauseTiming();
        Shutdown();
        const auto t1 = Clock::now();
        {
            QMainWindow plain;
            plain.resize(640, 480);
            plain.show();
            QCoreApplication::processEvents();
        }
        trivial += Clock::now() - t1;
        state.ResumeTiming();
    }
    if (trivial.count() > 0) state.counters["ratio_to_trivial"] = double(own.count()) / double(trivial.count());
    StartOnce();
    QCoreApplication::processEvents();
    state.counters["resident_KiB"] = static_cast<double>(ResidentKiB());
    Shutdown();
}
BENCHMARK(BM_StartToIdleWindow)->Unit(benchmark::kMillisecond);

void BM_MenuRefresh(benchmark::State& state) {
    Prepare();
    StartOnce();
    const bool busy = state.range(0) != 0;
    if (busy) StatCmdBegin();
    for (auto _ : state) MnRefresh();
    if (busy) StatCmdEnd();
    Shutdown();
}
BENCHMARK(BM_MenuRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
