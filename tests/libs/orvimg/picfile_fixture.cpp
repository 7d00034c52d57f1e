/*
 * Builds picture headers in memory and moves whole files between memory and disk for the image
 * tests. Headers come back as plain byte vectors, so a test can append its own data before
 * PicWrite stores them in the folder that PicTempDir creates on first use.
 */
#include "picfile.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

std::string PicTempDir() {
    static std::string dir;
    if (dir.empty()) {
        // mkdtemp replaces the six X's inside t itself, so t names the new folder afterwards; on
        // failure the shared temp folder is used.
        std::string t = ::testing::TempDir() + "orvimgXXXXXX";
        dir = mkdtemp(t.data()) ? t + "/" : ::testing::TempDir();
    }
    return dir;
}

std::string PicWrite(const std::string& name, const Bytes& b) {
    const std::string path = PicTempDir() + name;
    // The temporary stream closes at the end of this statement, so the data is flushed before the
    // caller gets the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return path;
}

Bytes PicRead(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

void Le16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void Le32(Bytes& b, uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}

void Be32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

Bytes PcxHeader(int bits, int planes, int width, int height, int bytesPerLine) {
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = uint8_t(bits);
    b[8] = uint8_t(width - 1);
    b[9] = uint8_t((width - 1) >> 8);
    b[10] = uint8_t(height - 1);
    b[11] = uint8_t((height - 1) >> 8);
    b[65] = uint8_t(planes);
    b[66] = uint8_t(bytesPerLine);
    b[67] = uint8_t(bytesPerLine >> 8);
    return b;
}

Bytes PngHeader(uint32_t width, uint32_t height, uint8_t depth, uint8_t type, bool goodCrc) {
    Bytes b = {137, 80, 78, 71, 13, 10, 26, 10};
    Be32(b, 13);
    const size_t at = b.size();
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    Be32(b, width);
    Be32(b, height);
    b.insert(b.end(), {depth, type, 0, 0, 0});
    // The checksum covers the 4 type bytes and 13 data bytes, 17 in all, but not the length before
    // them.
    const uint32_t crc = uint32_t(crc32(crc32(0, nullptr, 0), &b[at], 17));
    Be32(b, goodCrc ? crc : crc ^ 1);
    return b;
}

Bytes WmfHeader(uint32_t fileWords) {
    Bytes b;
    Le16(b, 1);  // a disk metafile
    Le16(b, 9);
    Le16(b, 0x300);
    Le32(b, fileWords);
    Le16(b, 0);
    Le32(b, 5);
    Le16(b, 0);
    return b;
}
