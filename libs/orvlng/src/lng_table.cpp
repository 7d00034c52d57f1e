/*
 * Binary-searches the ascending index and returns a pointer into the shared pool.
 */
#include "lng_table.h"

#include <algorithm>

const char* LngTableFind(int32_t id, size_t* length) {
    const LngEntry* end = kLngEntries + kLngEntryCount;
    const LngEntry* e = std::lower_bound(kLngEntries, end, id,
                                         [](const LngEntry& a, int32_t b) { return a.id < b; });
    // With ids 1 and 5, a search for 3 stops at 5.
    if (e == end || e->id != id) return nullptr;
    *length = e->length;
    return kLngPool + e->offset;
}
