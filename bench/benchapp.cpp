/*
 * Sets up, once per process, what the window benchmarks run on. BenchProgram makes the application
 * first, then the folder, and redirects the program's folders there before the main window is
 * made. The folder's path is shared, so a later call with another tag still gets the first folder.
 */
#include "benchapp.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/mfmain.h"
#include "platform/files.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace {

std::string gBenchDir;
// Defined after gBenchDir, so it is destroyed before it and can still read the path.
struct RemoveBenchDir {
    ~RemoveBenchDir() {
        std::error_code ec;
        if (!gBenchDir.empty()) std::filesystem::remove_all(gBenchDir, ec);
    }
} gRemoveBenchDir;

}  // namespace

void BenchApp(const char* name) {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static std::string arg0;
    // QApplication keeps using argc and argv after its constructor, so they must be static.
    static char* argv[] = {nullptr, nullptr};
    arg0 = name;
    argv[0] = arg0.data();
    new QApplication(argc, argv);
}

const std::string& BenchFolder(const std::string& tag) {
    if (gBenchDir.empty()) {
        gBenchDir = (std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(gBenchDir);
    }
    return gBenchDir;
}

const std::string& BenchProgram(const char* name, const std::string& tag) {
    static bool started = false;
    if (!started) {
        started = true;
        BenchApp(name);
        const std::string& dir = BenchFolder(tag);
        FsOverrideFolders(dir, dir, dir);
        if (!gMfMain) MfMainCreate();
        WinInitReg();
        WvInitGlobals();
    }
    return gBenchDir;
}
