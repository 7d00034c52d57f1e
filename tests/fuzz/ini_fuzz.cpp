// Settings files are edited by hand and copied between machines: any content
// must read without a crash and write back to a file that reads the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ini.h"

namespace {

// One folder for the whole run, in the system's temporary folder (TMPDIR),
// gone again when the run ends.
std::string gDir;

void RemoveDir() {
    std::error_code ec;
    std::filesystem::remove_all(gDir, ec);
}

const std::string& Dir() {
    if (gDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ini_fuzz_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        gDir = tmpl;
        std::atexit(RemoveDir);
    }
    return gDir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Dir() + "/Orvista.ini";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    PrfDiscard(path);
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string section = text.substr(0, text.find('\n') == std::string::npos ? 0 : text.find('\n'));
    std::string v1, v2;
    PrfGetString(path, "Window", "Toolbar", "d", v1);
    PrfGetString(path, section, "Key", "d", v1);
    PrfPutString(path, "Window", "Toolbar", "0");
    PrfPutString(path, section.empty() ? "S" : section, "New", text.substr(0, 40));
    PrfGetString(path, "Window", "Toolbar", "d", v1);
    if (!PrfFlush(path)) return 0;
    PrfDiscard(path);
    PrfGetString(path, "Window", "Toolbar", "d", v2);
    if (v1 != v2) __builtin_trap();
    return 0;
}
