// Strings that cross the library boundary. A string handed out here is
// allocated with a length header (so that text with embedded NULs keeps its
// length) and ends in two zero bytes; the receiver releases it through
// GenBstrFree. Only strings made here are ever released: a pointer that this
// library did not hand out, or one released already, is left alone.
#include <stdlib.h>
#include <string.h>

#include <mutex>
#include <new>
#include <unordered_set>

#include "orvgen.h"

namespace {

struct BstrHeader {
    uint32_t Bytes;     // payload bytes (wide: 2 per character)
    uint32_t Reserved;  // keeps the payload 8-byte aligned
};

// A string's address as a key of this file's own type, which keeps the set's
// code out of the library's exports.
struct StrKey {
    uintptr_t Address;
    bool operator==(const StrKey& o) const { return Address == o.Address; }
};
struct StrKeyHash {
    size_t operator()(const StrKey& k) const { return std::hash<uintptr_t>()(k.Address); }
};
using StrSet = std::unordered_set<StrKey, StrKeyHash>;

std::mutex gStrMutex;
StrSet gBstrs;  // payloads of live OrvBstr strings
StrSet gCstrs;  // live BtoCstr results

bool StrRegister(StrSet& set, uintptr_t key) {
    std::lock_guard<std::mutex> lock(gStrMutex);
    try {
        set.insert(StrKey{key});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// The payload bytes of a string made here, -1 for any other text.
int64_t BstrBytes(const void* p) {
    std::lock_guard<std::mutex> lock(gStrMutex);
    if (gBstrs.count(StrKey{reinterpret_cast<uintptr_t>(p)}) == 0) return -1;
    return reinterpret_cast<const BstrHeader*>(p)[-1].Bytes;
}

char* CstrAlloc(size_t n) {
    char* buffer = static_cast<char*>(malloc(n));
    if (buffer && !StrRegister(gCstrs, reinterpret_cast<uintptr_t>(buffer))) {
        free(buffer);
        return nullptr;
    }
    return buffer;
}

bool StrUnregister(StrSet& set, const void* p) {
    std::lock_guard<std::mutex> lock(gStrMutex);
    return set.erase(StrKey{reinterpret_cast<uintptr_t>(p)}) == 1;
}

// Windows-1252 0x80..0x9F as Unicode; every other byte is its own code point
// (the five unassigned bytes map to the C1 controls, as the system does).
const uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

uint16_t Cp1252ToUnicode(uint8_t b) {
    return b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : b;
}

// '?' for a character that Windows-1252 cannot hold, as the system's default.
char UnicodeToCp1252(uint16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u) return char(0x80 + i);
    return '?';
}

OrvBstr BstrAlloc(uint32_t bytes) {
    void* raw = malloc(sizeof(BstrHeader) + size_t(bytes) + 2);
    if (!raw) return nullptr;
    BstrHeader* h = static_cast<BstrHeader*>(raw);
    h->Bytes = bytes;
    h->Reserved = 0;
    char* payload = reinterpret_cast<char*>(h + 1);
    payload[bytes] = 0;
    payload[bytes + 1] = 0;
    if (!StrRegister(gBstrs, reinterpret_cast<uintptr_t>(payload))) {
        free(raw);
        return nullptr;
    }
    return payload;
}

}  // namespace

OrvBstr CtoBstrLen(const char* text, OrvBstr* target, int32_t length, int16_t wide) {
    if (length < 0 || (!text && length > 0)) return nullptr;
    int64_t bytes = wide ? int64_t(length) * 2 : length;
    if (bytes > INT32_MAX) return nullptr;
    OrvBstr s = BstrAlloc(uint32_t(bytes));
    if (!s) return nullptr;
    if (!wide) {
        if (length > 0) memcpy(s, text, size_t(length));
    } else {
        for (int32_t i = 0; i < length; ++i) {
            uint16_t u = Cp1252ToUnicode(uint8_t(text[i]));
            memcpy(s + 2 * int64_t(i), &u, 2);
        }
    }
    if (target) {
        GenBstrFree(*target);
        *target = s;
    }
    return s;
}

OrvBstr CtoBstr(const char* text, OrvBstr* target, int16_t wide) {
    if (!text) text = "";
    size_t n = strlen(text);
    if (n > INT32_MAX) return nullptr;
    return CtoBstrLen(text, target, int32_t(n), wide);
}

void GenBstrFree(OrvBstr str) {
    if (!str || !StrUnregister(gBstrs, str)) return;
    free(reinterpret_cast<BstrHeader*>(str) - 1);
}

// A string made here keeps its own length (it may hold zero bytes); any
// other text ends at its first NUL.
char* BtoCstr(const void* str, char* buffer, int16_t wide) {
    int64_t bytes = str ? BstrBytes(str) : -1;
    if (!wide) {
        const char* s = str ? static_cast<const char*>(str) : "";
        size_t n = (bytes >= 0 ? size_t(bytes) : strlen(s)) + 1;
        if (!buffer && !(buffer = CstrAlloc(n))) return nullptr;
        memcpy(buffer, s, n);
        return buffer;
    }
    // UTF-16 units; read bytewise, the string need not be aligned.
    const uint8_t* s = static_cast<const uint8_t*>(str);
    size_t c = 0;
    if (bytes >= 0)
        c = size_t(bytes) / 2;
    else if (s)
        while (s[2 * c] || s[2 * c + 1]) ++c;
    if (!buffer && !(buffer = CstrAlloc(c + 1))) return nullptr;
    size_t out = 0;
    for (size_t i = 0; i < c; ++i) {
        uint16_t u;
        memcpy(&u, s + 2 * i, 2);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < c) {
            uint16_t lo;
            memcpy(&lo, s + 2 * (i + 1), 2);
            if (lo >= 0xDC00 && lo <= 0xDFFF) ++i;  // one character, one '?'
        }
        buffer[out++] = UnicodeToCp1252(u);
    }
    buffer[out] = 0;
    return buffer;
}

void CstrFree(char* str) {
    if (!str || !StrUnregister(gCstrs, str)) return;
    free(str);
}
