// Hostile settings node lists: the decoder must end in 0 or 14, never read
// outside the node it is given, whatever the lengths and counts say.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decode/stgdecode.h"
#include "frame/bytebuf.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_stgdecode");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte picks the firmware generation and the model.
    static const double kVersions[] = {1.0, 2.0, 3.0, 3.03, 4.29, 4.3, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0};
    const double v = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
    const char* model = (data[0] & 0x80) ? "63" : "13";
    ByteBuf nodes(data + 1, data + size);
    WvSettingsRec rec;
    std::memset(&rec, 0, sizeof rec);
    int16_t result = StgDecode(nodes, rec, v, model);
    if (result != 0 && result != 14) __builtin_trap();
    return 0;
}
