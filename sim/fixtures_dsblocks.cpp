// Further blocks that only datasets carry: the marker buffer and a large
// result block.
//
// Marker buffer (kind 11, flag 0xCB): six marker records of record version 5,
// 138 bytes each, marker 1 switched on. Record offsets, numbers big-endian:
//   0 version  1 "yyyymmdd"  9 "hhmmss"  15 spare  16 type  17 on  18 kind
//   19 label code (128 = "1")  20 code shown  21 x (f64)  29 x offset (f64)
//   37 x2 (f64)  45 x reference (f64)  53 point (16)  55..67 four levels (32)
//   71 x unit  72 y unit  73..81 three aux (32)  85 aux4  86 level 1 B (32)
//   90 level 3 B (32)  94 reference level (f64)  102 level offset (f64)
//   110 scale code  111 impedance  112 data unit  113 number (16)
//   115 text (16 bytes)  131..133 aux6..8  134 screen x (16)  136 screen y (16)
#include <cstring>

#include "simcmds.h"

namespace {

void PutN(Bytes& b, size_t at, uint64_t v, int width) {
    for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * (width - 1 - i)));
}

void PutD(Bytes& b, size_t at, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    PutN(b, at, bits, 8);
}

Bytes MarkerRecord(bool on, int point, double x) {
    Bytes r(138, 0);
    r[0] = 5;
    std::memcpy(&r[1], "20040517140309", 14);
    r[17] = on ? 1 : 0;
    r[19] = 128;
    r[20] = on ? 1 : 0;
    PutD(r, 21, x);
    PutN(r, 53, uint16_t(int16_t(point)), 2);
    PutN(r, 55, uint32_t(int32_t(-20 * 58055)), 4);
    r[71] = 10;  // Hz
    r[72] = 22;  // dBm
    r[85] = 255;
    PutD(r, 94, -20.0);
    r[112] = 22;
    PutN(r, 113, 0xFFFF, 2);
    std::memset(&r[115], ' ', 16);
    r[133] = 2;
    PutN(r, 134, 80, 2);
    PutN(r, 136, 54, 2);
    return r;
}

}  // namespace

Bytes SimMarkerBuffer() {
    Bytes data = MarkerRecord(true, 150, 1.5e9);
    for (int i = 1; i < 6; ++i) {
        Bytes r = MarkerRecord(false, -1, -1.0);
        data.insert(data.end(), r.begin(), r.end());
    }
    return MakeBlock(0xCB, data);
}

Bytes SimLargeBlock(int seed) {
    // A result block of kind 12, record version 4, filled with a pattern.
    Bytes data(16000);
    data[0] = 4;
    for (size_t i = 1; i < data.size(); ++i) data[i] = uint8_t(seed * 31 + i * 7);
    return MakeBlock(0xCC, data);
}
