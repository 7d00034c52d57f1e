/*
 * Finds exports by loading each library once from a folder that is worked out on first need.
 * LibResolve asks the hook, then LibHandle, whose handle, tried flag and error text are kept per
 * library for the rest of the run.
 */
#include "platform/dynlib.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

const char* const kFileNames[LibCount] = {"liborvgen.so", "liborvlng.so", "liborvwav.so", "liborvimg.so"};

std::string gFolder;
void* gHandle[LibCount] = {};
bool gTried[LibCount] = {};
std::string gError[LibCount];
LibExportHook gExportHook = nullptr;

void InitFolder() {
    if (!gFolder.empty()) return;
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) {
        gFolder = ".";
        return;
    }
    std::string exe(buf, static_cast<size_t>(n));
    auto slash = exe.rfind('/');
    gFolder = slash == std::string::npos ? "." : exe.substr(0, slash);
    // A program directly under the root, such as /app, leaves an empty folder name.
    if (gFolder.empty()) gFolder = "/";
}

}  // namespace

const char* LibFileName(LibId lib) { return kFileNames[lib]; }

const char* LibProgramFolder() {
    InitFolder();
    return gFolder.c_str();
}

void LibSetFolder(const char* folder) { gFolder = folder ? folder : ""; }

void* LibHandle(LibId lib) {
    if (!gTried[lib]) {
        // Set before loading, so a failed load is not repeated and a later LibSetFolder does not
        // affect this library.
        gTried[lib] = true;
        std::string path = std::string(LibProgramFolder()) + "/" + kFileNames[lib];
        gHandle[lib] = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!gHandle[lib]) {
            const char* e = dlerror();
            gError[lib] = e ? e : "";
        }
    }
    return gHandle[lib];
}

const char* LibLoadError(LibId lib) { return gError[lib].c_str(); }

void LibSetExportHook(LibExportHook hook) { gExportHook = hook; }

void* LibResolve(LibId lib, const char* name) {
    if (gExportHook)
        if (void* f = gExportHook(lib, name)) return f;
    void* h = LibHandle(lib);
    return h ? dlsym(h, name) : nullptr;
}
