// What every fuzz target does once, in LLVMFuzzerInitialize, so that a run
// depends on its seed and its corpus alone: the time zone, the locale and
// every variable of the environment the program reads are fixed, and the run
// gets a folder of a fixed name (in TMPDIR, gone when the run ends) that is the
// home, configuration, data and runtime folder. Nothing here is read again
// inside LLVMFuzzerTestOneInput. Files the targets write carry one fixed
// modification time, since readers show a file's date.
#pragma once

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// 2024-05-06 12:00:00 UTC: the modification time of every file a target
// writes.
constexpr time_t kFuzzFileTime = 1714996800;

namespace fuzz_detail {
inline std::string& Folder() {
    static std::string dir;
    return dir;
}
}  // namespace fuzz_detail

// Fixes the environment and makes the run's folder; name is the target's.
// Call it first in LLVMFuzzerInitialize. The folder's path.
inline const std::string& FuzzFixEnvironment(const char* name) {
    std::string& dir = fuzz_detail::Folder();
    if (!dir.empty()) return dir;
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    base = std::filesystem::absolute(base).string();
    // One fixed name: paths reach the texts the program shows (and lays out),
    // so a random one would change what a run does.
    dir = base + "/" + name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (mkdir(dir.c_str(), 0700) != 0) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(fuzz_detail::Folder(), ec);
    });
    const std::string runtime = dir + "/run";
    mkdir(runtime.c_str(), 0700);
    setenv("TMPDIR", dir.c_str(), 1);
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("TZ", "UTC", 1);
    tzset();
    for (const char* v : {"LANGUAGE", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY",
                          "LC_MESSAGES", "LC_PAPER", "LC_MEASUREMENT"})
        unsetenv(v);
    setenv("LC_ALL", "C", 1);
    setenv("LANG", "C", 1);
    std::setlocale(LC_ALL, "C");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_HASH_SEED", "0", 1);
    unsetenv("QT_SCALE_FACTOR");
    unsetenv("QT_FONT_DPI");
    unsetenv("ORVISTA_PRINT_PDF");
    unsetenv("ORVISTA_DIALOG_LOG");
    for (int n = 1; n <= 255; ++n) {
        const std::string v = "ORVISTA_COM" + std::to_string(n);
        unsetenv(v.c_str());
    }
    return dir;
}

// The run's folder (after FuzzFixEnvironment).
inline const std::string& FuzzFolder() { return fuzz_detail::Folder(); }

// Writes the bytes to path with the fixed modification time; false when it
// could not.
inline bool FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    const struct timespec times[2] = {{kFuzzFileTime, 0}, {kFuzzFileTime, 0}};
    ::futimens(fd, times);
    ::close(fd);
    return done == size;
}
