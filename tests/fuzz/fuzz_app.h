// What the fuzz targets of program modules share, made once in
// LLVMFuzzerInitialize: the fixed environment of fuzz_env.h, the program's
// regional settings and its clock fixed (the C separators and formats, one
// "now"), Qt's hashing made repeatable, and, where a target needs one, the
// application on the offscreen platform with every dialog closed as soon as
// it shows and the program's folders in the run's folder.
#pragma once

#include <stdlib.h>

#include <QApplication>
#include <QDialog>
#include <QHashSeed>
#include <string>

#include "fuzz_env.h"
#include "platform/dialogseam.h"
#include "platform/files.h"
#include "platform/locale.h"

// 2024-05-06 12:00:00 as a day serial: the program's "now" during a run.
constexpr double kFuzzNowSerial = 45418.5;

// The environment, the regional settings and the clock; the run's folder.
inline const std::string& FuzzFixProgram(const char* name) {
    const std::string& dir = FuzzFixEnvironment(name);
    QHashSeed::setDeterministicGlobalSeed();
    LocSettingsRec loc;
    loc.decimalSep = ".";
    loc.thousandSep = ",";
    loc.listSep = ",";
    loc.timeSep = ":";
    loc.shortDateFormat = "M/d/yyyy";
    loc.longTimeFormat = "h:mm:ss AP";
    loc.metric = true;
    LocSetOverride(loc);
    LocSetNow(kFuzzNowSerial);
    return dir;
}

// The above and the application; name is the target's.
inline void FuzzNeedApp(const char* name) {
    if (QCoreApplication::instance()) return;
    FuzzFixProgram(name);
    static int argc = 1;
    static std::string arg0 = name;
    static char* argv[] = {arg0.data(), nullptr};
    new QApplication(argc, argv);
}

// The application with dialogs that close at once and the program's
// settings and data folders in the run's folder; that folder.
inline std::string FuzzAppWithFolder(const char* name) {
    FuzzNeedApp(name);
    const std::string& dir = FuzzFolder();
    FsOverrideFolders("", dir, dir);
    SeamSetResponder([](QDialog*) {});
    return dir;
}
