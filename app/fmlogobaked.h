// The splash picture's pixels as the build drew them: the picture's rows of
// 32-bit pixels (0xffRRGGBB), packed by qCompress. The build writes the
// definitions (app/fmlogobake.cpp).
#pragma once

#include <cstddef>

extern const unsigned char kFmLogoBaked[];
extern const std::size_t kFmLogoBakedSize;
