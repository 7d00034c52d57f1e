#include "panel_scene.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/mfmain.h"
#include "platform/files.h"
#include "windows/registry.h"
#include "windows/render/wvini.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

namespace {

// The bench's folder, removed when the bench ends.
std::string gBenchDir;
struct RemoveBenchDir {
    ~RemoveBenchDir() {
        std::error_code ec;
        if (!gBenchDir.empty()) std::filesystem::remove_all(gBenchDir, ec);
    }
} gRemoveBenchDir;

}  // namespace

int16_t PanelBenchWindow(const char* tag, void (*fill)(int16_t wv, int n)) {
    static bool started = false;
    if (!started) {
        started = true;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_panels";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QApplication(argc, argv);
        gBenchDir =
            (std::filesystem::temp_directory_path() / (std::string(tag) + "_" + std::to_string(getpid()))).string();
        const std::string& dir = gBenchDir;
        std::filesystem::create_directories(dir);
        FsOverrideFolders(dir, dir, dir);
        if (!gMfMain) MfMainCreate();
        WinInitReg();
        WvInitGlobals();
    }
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
