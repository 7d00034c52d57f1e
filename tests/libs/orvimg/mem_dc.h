// A drawing context over a plain pixel array (0x00BBGGRR), with the calls
// the image library uses: pixels, fills and bitmap copies, the bits read
// optional so that both ways of reading are tried.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "orvdc.h"

struct MemDc {
    MemDc(int32_t width, int32_t height, OrvColor fill = 0xFFFFFF, bool bitsRead = true);
    MemDc(const MemDc&) = delete;
    MemDc& operator=(const MemDc&) = delete;

    OrvColor At(int32_t x, int32_t y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    void Set(int32_t x, int32_t y, OrvColor c) { px[size_t(y) * size_t(w) + size_t(x)] = c; }
    // Distinct colours of the whole surface.
    std::vector<OrvColor> Colours() const;

    OrvDc dc{};
    int32_t w, h;
    std::vector<OrvColor> px;
};
