/*
 * Turns returned library strings into owned ones and binds the fixture library's exports by name,
 * once per process, into a table shared by the tests.
 */
#include "tests/libs/orvlng/lng_fixture.h"

#include <dlfcn.h>

#include <filesystem>

#include "orvgen.h"

std::optional<std::string> LngTake(OrvBstr s) {
    if (s == nullptr) return std::nullopt;
    std::string bytes(s);
    // The bytes are copied before this call, since s must not be read afterwards.
    GenBstrFree(s);
    return bytes;
}

namespace {

template <class F>
bool Bind(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

}  // namespace

const LngFixtureLib* LngFixture() {
    static LngFixtureLib lib;
    static const bool loaded = [] {
        const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        const auto path = dir / "lngfixture" / "liborvlng.so";
        // RTLD_LOCAL keeps these exports from satisfying symbol lookups of libraries loaded later;
        // they are reached through the handle.
        void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (h == nullptr) return false;
        return Bind(h, "LngGetStr", lib.GetStr) && Bind(h, "LngGetStr1Arg", lib.GetStr1Arg) &&
               Bind(h, "LngGetStr2Arg", lib.GetStr2Arg) && Bind(h, "LngGetStr3Arg", lib.GetStr3Arg) &&
               Bind(h, "LngGetStrArgs", lib.GetStrArgs) && Bind(h, "LngGetCtrlSize", lib.GetCtrlSize);
    }();
    return loaded ? &lib : nullptr;
}
