// Picture files for the tests, written byte by byte from the formats'
// layouts: a private folder, file helpers and the headers of each kind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

std::string PicTempDir();
// Writes the bytes as file name in the private folder; the path.
std::string PicWrite(const std::string& name, const Bytes& b);
Bytes PicRead(const std::string& path);
void Le16(Bytes& b, uint32_t v);
void Le32(Bytes& b, uint32_t v);
void Be32(Bytes& b, uint32_t v);
// The 128-byte PCX header (manufacturer 10, version 5, run-length).
Bytes PcxHeader(int bits, int planes, int width, int height, int bytesPerLine);
// Signature and IHDR chunk.
Bytes PngHeader(uint32_t width, uint32_t height, uint8_t depth, uint8_t type, bool goodCrc = true);
// The 18-byte metafile header announcing fileWords words.
Bytes WmfHeader(uint32_t fileWords);
