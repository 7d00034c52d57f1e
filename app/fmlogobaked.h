// The splash picture's pixels as the build drew them (app/fmlogobake.cpp
// writes the definitions): row after row, as runs of equal 32-bit pixels
// (0xffRRGGBB), each a count and a pixel.
#pragma once

#include <cstddef>
#include <cstdint>

extern const uint32_t kFmLogoBaked[];
extern const std::size_t kFmLogoBakedRuns;
