// Bytes from a client are outside input: the frame reader takes only whole
// frames within the cap, however the bytes are split, and never reads past
// what arrived.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/linkframe.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_linkframe");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // First byte: how many bytes arrive at a time (1..256).
    const size_t chunk = size_t(data[0]) + 1;
    std::string buf;
    size_t taken = 0;
    for (size_t pos = 1; pos < size; pos += chunk) {
        const size_t n = size - pos < chunk ? size - pos : chunk;
        buf.append(reinterpret_cast<const char*>(data + pos), n);
        for (;;) {
            LinkFrame f;
            const LinkTakeResult r = LinkFrameTake(buf, kLinkRequestMax, f);
            if (r == LinkTakeBad) return 0;
            if (r == LinkTakeNeedMore) break;
            if (f.payload.size() >= kLinkRequestMax) std::abort();
            taken += 5 + f.payload.size();
            if (taken > size) std::abort();
            (void)LinkVerbIsRequest(f.verb);
        }
    }
    return 0;
}
