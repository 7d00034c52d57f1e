// Element arrays: movable blocks of memory shared by the program and the
// libraries through 32-bit handles. A block's size is always a power of two,
// so refilling a buffer with about the same number of elements keeps it.
#include <stdlib.h>
#include <string.h>

#include <mutex>
#include <new>
#include <unordered_map>

#include "elems_table.h"

namespace {

std::mutex gBlockMutex;
std::unordered_map<GenElems, GenBlock> gBlocks;
GenElems gNextHandle = 1;

// A handle that no live block uses. Handles are not reused soon after a free,
// so that a stale copy of a freed handle finds nothing instead of a new block.
GenElems GenBlockNewHandle() {
    for (;;) {
        GenElems h = gNextHandle;
        gNextHandle = gNextHandle == INT32_MAX ? 1 : gNextHandle + 1;
        if (gBlocks.find(h) == gBlocks.end()) return h;
    }
}

// Bytes of a block for count elements of size bytes: max(count, 1) x size
// rounded up to a power of two; -1 beyond GEN_BLOCK_MAX or for a negative size.
int64_t GenBlockBytes(int32_t count, int16_t size) {
    if (size < 0) return -1;
    if (count <= 0) count = 1;
    int64_t bytes = int64_t(count) * size;  // 64-bit: no wrap to a small block
    if (bytes > GEN_BLOCK_MAX) return -1;
    int64_t p = 1;
    while (p < bytes) p <<= 1;
    return p;
}

// Bounds test of element index of width bytes inside handle's block; returns
// the byte address or null.
uint8_t* GenBlockElem(GenElems* handle, int32_t index, int width) {
    if (!handle || index < 0) return nullptr;
    GenBlock* b = GenBlockFind(*handle);
    if (!b || (int64_t(index) + 1) * width > b->Size) return nullptr;
    return b->Data + int64_t(index) * width;
}

}  // namespace

GenBlock* GenBlockFind(GenElems handle) {
    if (handle == 0) return nullptr;
    std::lock_guard<std::mutex> lock(gBlockMutex);
    auto it = gBlocks.find(handle);
    return it == gBlocks.end() ? nullptr : &it->second;
}

int16_t GenElemsAlloc(GenElems* handle, int32_t count, int16_t elemSize, int16_t keep) {
    if (!handle) return -1;
    int64_t bytes = GenBlockBytes(count, elemSize);
    if (bytes < 0) return -1;
    std::lock_guard<std::mutex> lock(gBlockMutex);
    auto it = *handle ? gBlocks.find(*handle) : gBlocks.end();
    if (keep && *handle) {
        if (it == gBlocks.end()) return -1;
        GenBlock& b = it->second;
        if (b.Size == bytes) return 0;
        void* p = realloc(b.Data, size_t(bytes));
        if (!p) return -1;
        b.Data = static_cast<uint8_t*>(p);
        // A grown block never hands out stale heap bytes behind the kept ones.
        if (uint32_t(bytes) > b.Size) memset(b.Data + b.Size, 0, size_t(bytes) - b.Size);
        b.Size = uint32_t(bytes);
        return 0;
    }
    if (it != gBlocks.end()) {
        if (it->second.Size == bytes) return 0;
        free(it->second.Data);
        gBlocks.erase(it);
    }
    *handle = 0;
    // Zeroed: a reader bounded by the block's rounded size never meets stale
    // heap bytes beyond what its writer filled.
    void* p = calloc(1, size_t(bytes));
    if (!p) return -1;
    try {
        GenElems h = GenBlockNewHandle();
        gBlocks.emplace(h, GenBlock{static_cast<uint8_t*>(p), uint32_t(bytes), 0});
        *handle = h;
    } catch (const std::bad_alloc&) {
        free(p);
        return -1;
    }
    return 0;
}

int16_t GenElemsAllocDbl(GenElems* handle, int32_t count, int16_t keep) {
    return GenElemsAlloc(handle, count, 8, keep);
}

void GenElemsFree(GenElems* handle) {
    if (!handle || *handle == 0) return;
    {
        std::lock_guard<std::mutex> lock(gBlockMutex);
        auto it = gBlocks.find(*handle);
        if (it != gBlocks.end()) {
            free(it->second.Data);
            gBlocks.erase(it);
        }
    }
    *handle = 0;
}

void* GenElemsLock(GenElems* handle) {
    if (!handle) return nullptr;
    GenBlock* b = GenBlockFind(*handle);
    if (!b) return nullptr;
    ++b->Locks;
    return b->Data;
}

void GenElemsUnlock(GenElems* handle) {
    if (!handle) return;
    GenBlock* b = GenBlockFind(*handle);
    if (b && b->Locks > 0) --b->Locks;
}

int16_t GenElemsCopy(GenElems* source, GenElems* dest, int32_t count, int16_t elemSize) {
    if (count < 0 || count >= (int32_t(1) << 30) || elemSize < 0 || !source || !dest) return -1;
    GenBlock* s = GenBlockFind(*source);
    GenBlock* d = GenBlockFind(*dest);
    if (!s || !d) return -1;
    // Both blocks must really hold the elements: a short block would be read
    // or written beyond its end.
    int64_t bytes = int64_t(count) * elemSize;
    if (bytes > s->Size || bytes > d->Size) return -1;
    if (bytes > 0) memmove(d->Data, s->Data, size_t(bytes));
    return 0;
}

int32_t GenElemsLongGet(GenElems* handle, int32_t index) {
    int32_t v = 0;
    if (uint8_t* p = GenBlockElem(handle, index, 4)) memcpy(&v, p, 4);
    return v;
}

void GenElemsLongSet(GenElems* handle, int32_t index, int32_t value) {
    if (uint8_t* p = GenBlockElem(handle, index, 4)) memcpy(p, &value, 4);
}

double GenElemsDblGet(GenElems* handle, int32_t index) {
    double v = 0;
    if (uint8_t* p = GenBlockElem(handle, index, 8)) memcpy(&v, p, 8);
    return v;
}

void GenElemsDblSet(GenElems* handle, int32_t index, double value) {
    if (uint8_t* p = GenBlockElem(handle, index, 8)) memcpy(p, &value, 8);
}

int16_t GenVbStrToGlobal(GenElems block, int32_t offset, const void* source, int32_t count) {
    GenBlock* b = GenBlockFind(block);
    if (!b || b->Size == 0 || offset < 0 || count < 0) return 1;
    if (int64_t(offset) + count > b->Size) return 1;
    if (count > 0) {
        if (!source) return 1;
        memcpy(b->Data + offset, source, size_t(count));
    }
    return 0;
}
