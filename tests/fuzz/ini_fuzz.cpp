// Settings files are edited by hand and copied between machines: any content
// must read without a crash and write back to a file that reads the same.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ini.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FuzzFolder() + "/Orvista.ini";
    FuzzWriteFile(path, data, size);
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
