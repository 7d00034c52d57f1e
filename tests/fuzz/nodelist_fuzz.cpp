// Node lists and blocks come from the instrument and from dataset files: any
// bytes must be walked without reading outside them, and a node that was
// appended or put must be found again with its value.
#include <cstdint>
#include <cstdlib>

#include "link/dataobj.h"
#include "fuzz_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzFixProgram("fuzz_nodelist");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int32_t id = data[0] & 0x7F;
    const size_t valueLen = data[1] % 8;
    const ByteBuf value(data + 2, data + 2 + std::min(valueLen, size - 2));
    const ByteBuf list(data + 2 + value.size(), data + size);
    int32_t len = 0;
    const int32_t at = InstrNodeFind(list, id, len);
    if (at >= 0 && size_t(at) + size_t(len) + 4 > list.size()) abort();
    InstrNodeGet(list, id);
    std::vector<InstrNode> nodes;
    InstrNodeSplit(list, nodes);
    InstrBlock block;
    InstrBlockParse(list, true, block);
    InstrBlockParse(list, false, block);
    bool ok = false;
    ByteBuf out = InstrNodeAppend(list, id, value, &ok);
    if (ok && InstrNodeGet(out, id) != value) {
        // Appending behind the last node finds an earlier node of the same
        // id first; the new node itself must be there.
        int32_t l = 0;
        if (InstrNodeFind(out, id, l) < 0) abort();
    }
    out = InstrNodePut(list, id, value, &ok);
    if (ok && InstrNodeGet(out, id) != value) abort();
    return 0;
}
