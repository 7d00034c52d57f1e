// Each library exports exactly the names of its header's list, the two
// exports every library has, and nothing else: no stray C++ symbol leaks
// through, and no listed function is missing from the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <set>
#include <string>

#include "orvgen.h"
#include "orvimg.h"
#include "orvlng.h"
#include "orvwav.h"

namespace {

// Passed to a header's function list, which applies it to each entry. It keeps the name as a
// string and drops the rest; the trailing comma lets the results fill a braced initializer.
#define ORV_NAME_OF(ret, name, params, args) #name,

// The libraries are looked up beside the test program, whatever the current folder is. readlink
// adds no terminating zero, so the string is built from the returned length; a failed call gives
// an empty folder.
std::string BinFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe(buf, n > 0 ? static_cast<size_t>(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

// Returns an empty set if nm cannot be started or prints nothing, which the caller has to treat as
// a failure.
std::set<std::string> DefinedDynamicSymbols(const std::string& file) {
    std::set<std::string> names;
    std::string cmd = "nm -D --defined-only '" + file + "'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return names;
    char line[1024];
    while (fgets(line, sizeof line, p)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        // The name is the last field of a line, so "0000000000001139 T VbLoad" yields VbLoad.
        auto sp = s.rfind(' ');
        if (sp == std::string::npos) continue;
        std::string name = s.substr(sp + 1);
        // Linker-made markers, not exports of ours.
        if (name == "_edata" || name == "_end" || name == "__bss_start" || name == "_init" || name == "_fini") continue;
        names.insert(name);
    }
    pclose(p);
    return names;
}

struct LibCase {
    const char* file;
    std::set<std::string> listed;
};

std::set<std::string> WithCommon(std::set<std::string> s) {
    s.insert("VbLoad");
    s.insert("OrvLibVersion");
    return s;
}

}  // namespace

TEST(LibraryExports, ExactlyTheListedNames) {
    const LibCase cases[] = {
        {"liborvgen.so", WithCommon({ORVGEN_FUNCTIONS(ORV_NAME_OF)})},
        {"liborvlng.so", WithCommon({ORVLNG_FUNCTIONS(ORV_NAME_OF)})},
        {"liborvwav.so", WithCommon({ORVWAV_FUNCTIONS(ORV_NAME_OF)})},
        {"liborvimg.so", WithCommon({ORVIMG_FUNCTIONS(ORV_NAME_OF)})},
    };
    for (const auto& c : cases) {
        auto exported = DefinedDynamicSymbols(BinFolder() + "/" + c.file);
        // Without this, a missing library would be reported as a long list of missing names.
        ASSERT_FALSE(exported.empty()) << c.file;
        // The sets are compared in both directions, so each message names the exact symbol that is
        // lacking or extra.
        for (const auto& name : c.listed) EXPECT_TRUE(exported.count(name)) << c.file << " lacks " << name;
        for (const auto& name : exported) EXPECT_TRUE(c.listed.count(name)) << c.file << " also exports " << name;
    }
}
