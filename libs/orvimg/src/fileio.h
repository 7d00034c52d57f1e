// Whole files in and out, and little-endian fields of file headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Picture files larger than this are not read.
constexpr size_t kImgFileMax = size_t(160) << 20;

// The whole file; false when it cannot be read or exceeds kImgFileMax.
bool ImgReadFile(const char* path, std::vector<uint8_t>& out);
// Creates (or truncates) the file and writes the bytes; false when any of
// it failed.
bool ImgWriteFile(const char* path, const uint8_t* data, size_t size);

inline uint16_t ImgLe16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t ImgLe32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void ImgPutLe16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
