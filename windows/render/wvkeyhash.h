// The 64-bit running hash the trace window's kept pictures and layers are
// keyed with: cheap enough to key every repaint over a window's records and
// samples (some tens of kilobytes), and the record groups they hash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "orvgen.h"

struct WvKeyHash {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Word(uint64_t v) {
        h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        Word(n);
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t v;
            std::memcpy(&v, b, 8);
            Word(v);
        }
        uint64_t v = 0;
        std::memcpy(&v, b, n);
        Word(v);
    }
    // The object's bytes: every plain field; a string member adds its text
    // through Str, since its bytes may only hold a pointer to it.
    template <class T>
    void Raw(const T& rec) {
        Bytes(&rec, sizeof rec);
    }
    void Str(const std::string& s) { Bytes(s.data(), s.size()); }
    void Double(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        Word(bits);
    }
    // The contents of an element block (its size, then its bytes).
    void Block(const OrvHandle& handle);
};

// Record idx of the sweep records: its curve record with the samples and
// positions of every slot, its settings and its result record with the
// result block.
void WvKeyRecord(WvKeyHash& k, int16_t idx);
// Sweep wv: its sweep record with its texts and every record it holds.
void WvKeySweep(WvKeyHash& k, int16_t wv);
