// A C library number locale with a decimal comma, as the GUI toolkit sets
// it from LANG on a German desktop: an installed one, or one built for the
// test when the system has the locale sources.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

// Switches LC_NUMERIC to a decimal-comma locale; false when none can be had.
// dir receives a folder to pass to CommaLocaleEnd.
inline bool CommaLocaleBegin(std::string& dir) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (setlocale(LC_NUMERIC, name)) return true;
    char tmpl[] = "/tmp/orvlocXXXXXX";
    if (!mkdtemp(tmpl)) return false;
    dir = tmpl;
    const std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    (void)std::system(cmd.c_str());  // warnings make it answer 1 even when the locale was written
    setenv("LOCPATH", dir.c_str(), 1);
    return setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

// Back to the C number locale.
inline void CommaLocaleEnd(const std::string& dir) {
    setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    if (!dir.empty()) std::filesystem::remove_all(dir);
}
