// Size of an element array's block, so that a reader of a block filled by
// someone else (a received trace block) never reads past its end.
#include "elems_table.h"

int32_t GenElemsSize(GenElems* handle) {
    if (!handle) return 0;
    const GenBlock* b = GenBlockFind(*handle);
    return b ? int32_t(b->Size) : 0;
}
