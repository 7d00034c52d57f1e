// The block table behind element arrays: a GenElems value is a key into it,
// so that 32-bit handle fields keep their meaning on a 64-bit system.
// Internal to orvgen.
#pragma once

#include <stdint.h>

#include "orvgen.h"

struct GenBlock {
    uint8_t* Data;
    uint32_t Size;   // bytes, a power of two up to GEN_BLOCK_MAX
    int32_t Locks;   // outstanding GenElemsLock calls
};

// The largest block: 2^30 bytes.
constexpr int64_t GEN_BLOCK_MAX = int64_t(1) << 30;

// The live block of a handle, null for 0 or for a handle that names none.
// The pointer stays valid until the block is reallocated or freed.
GenBlock* GenBlockFind(GenElems handle);
