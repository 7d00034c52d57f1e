// The compiled text table: texts in Windows-1252 bytes, indexed by id.
#ifndef ORVLNG_LNG_TABLE_H
#define ORVLNG_LNG_TABLE_H

#include <cstddef>
#include <cstdint>

struct LngEntry {
    int32_t id;
    uint32_t offset;  // into kLngPool
    uint32_t length;  // bytes, no terminator
};

// Generated at build time from the text list (ascending ids, each once).
extern const char kLngPool[];
extern const LngEntry kLngEntries[];
extern const size_t kLngEntryCount;

// The text of id and its length, or nullptr when the table has none.
const char* LngTableFind(int32_t id, size_t* length);

#endif
