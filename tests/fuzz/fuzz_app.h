// What the fuzz targets that need Qt share: the application on the offscreen
// platform, made once; and, for targets that write files or show dialogs, a
// private temporary folder (gone when the run ends) with every dialog closed
// as soon as it shows.
#pragma once

#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dialogseam.h"

// The application, made at the first call; name is the target's.
inline void FuzzNeedApp(const char* name) {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static std::string arg0 = name;
    static char* argv[] = {arg0.data(), nullptr};
    new QApplication(argc, argv);
}

// The application with a temporary folder of the run (also Qt's runtime
// folder) and dialogs that close at once; the folder's path.
inline std::string FuzzAppWithFolder(const char* name) {
    static std::string dir;
    if (!dir.empty()) return dir;
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) std::abort();
    dir = tmpl;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
    FuzzNeedApp(name);
    SeamSetResponder([](QDialog*) {});
    return dir;
}
