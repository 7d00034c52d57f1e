// Marker buffers and block lists come from the instrument and from dataset
// files: any bytes must be walked without a read outside them.
#include <cstddef>
#include <cstdint>

#include "frame/bytebuf.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvrecs.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_wvblocks");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const ByteBuf buf(data + 1, data + size);
    ByteBuf out;
    const bool raw = data[0] & 0x40;
    if (WvFindBlock(buf, out, int16_t(data[0] & 63), raw) && out.size() > buf.size()) __builtin_trap();
    WvWindowRec win;
    win.Sub = data[0] >> 7;
    WvMrkrsFromDs(buf, win);
    if (!out.empty()) WvMrkrsFromDs(out, win);
    return 0;
}
