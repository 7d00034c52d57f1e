// The instrument's screen (320 x 240, 16 colours) as the "QP" picture, in
// either of the instrument's two forms: PNG (palette, 8 bits a pixel) or its
// own run-length form "ZQXRLE01" (width, height, 14-digit date, palette,
// then pairs of run length and colour index). The screen is drawn from a
// short list of boxes, grid lines and the trace of a carrier.
#include <cmath>
#include <cstring>
#include <vector>

#include "sim.h"

namespace {

constexpr int kW = 320, kH = 240;
const char* const kDate = "20261221120000";

// The instrument's palette: black, white, the greys and the trace colours.
const uint8_t kPalette[16][3] = {
    {0, 0, 0},     {255, 255, 255}, {192, 192, 192}, {128, 128, 128}, {0, 0, 128},  {255, 255, 0},
    {0, 255, 0},   {255, 0, 0},     {0, 255, 255},   {255, 0, 255},   {0, 128, 0},  {128, 0, 0},
    {0, 0, 255},   {128, 128, 0},   {0, 128, 128},   {64, 64, 64}};

struct Box {
    int x0, y0, x1, y1, colour;  // inclusive
};

// Background, title bar, the softkey column and the status line.
const Box kBoxes[] = {
    {0, 0, 319, 239, 4},    {0, 0, 319, 13, 3},     {262, 14, 319, 239, 2},
    {264, 20, 317, 50, 1},  {264, 56, 317, 86, 1},  {264, 92, 317, 122, 1},
    {264, 128, 317, 158, 1}, {0, 226, 261, 239, 15}, {4, 3, 90, 10, 1}, {200, 3, 258, 10, 5},
};

std::vector<uint8_t> Screen() {
    std::vector<uint8_t> px(size_t(kW) * kH, 0);
    auto set = [&](int x, int y, int c) {
        if (x >= 0 && x < kW && y >= 0 && y < kH) px[size_t(y) * kW + size_t(x)] = uint8_t(c);
    };
    for (const Box& b : kBoxes)
        for (int y = b.y0; y <= b.y1; ++y)
            for (int x = b.x0; x <= b.x1; ++x) set(x, y, b.colour);
    // Graph: 10 x 8 divisions of 25 x 25 pixels from (8, 20).
    for (int i = 0; i <= 10; ++i)
        for (int y = 20; y <= 220; ++y) set(8 + 25 * i, y, 3);
    for (int j = 0; j <= 8; ++j)
        for (int x = 8; x <= 258; ++x) set(x, 20 + 25 * j, 3);
    // The carrier: a peak at the centre over the noise floor.
    int lastY = -1;
    for (int x = 8; x <= 258; ++x) {
        const double u = (x - 133) / 4.0;
        const int y = 200 - int(std::lround(150 * std::exp(-u * u) + 3 * std::sin(x * 1.7)));
        for (int k = lastY < 0 ? y : std::min(lastY, y); k <= (lastY < 0 ? y : std::max(lastY, y)); ++k) set(x, k, 5);
        lastY = y;
    }
    return px;
}

// ---- PNG with a fixed-Huffman deflate stream (runs as distance-1 copies) ----

struct BitWriter {
    Bytes out;
    uint32_t acc = 0;
    int n = 0;
    void Bits(uint32_t v, int count) {  // least significant bit first
        for (int i = 0; i < count; ++i) {
            acc |= ((v >> i) & 1u) << n;
            if (++n == 8) {
                out.push_back(uint8_t(acc));
                acc = 0;
                n = 0;
            }
        }
    }
    void Code(uint32_t code, int len) {  // Huffman codes go most significant bit first
        for (int i = len - 1; i >= 0; --i) Bits((code >> i) & 1u, 1);
    }
    void Flush() {
        if (n > 0) out.push_back(uint8_t(acc));
        acc = 0;
        n = 0;
    }
};

void Literal(BitWriter& w, int v) {
    if (v < 144)
        w.Code(uint32_t(0x30 + v), 8);
    else if (v < 256)
        w.Code(uint32_t(0x190 + v - 144), 9);
    else if (v < 280)
        w.Code(uint32_t(v - 256), 7);
    else
        w.Code(uint32_t(0xC0 + v - 280), 8);
}

// A copy of len (3..258) bytes from one byte back.
void Copy(BitWriter& w, int len) {
    static const int kBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int kExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (kBase[i] > len) --i;
    Literal(w, 257 + i);
    w.Bits(uint32_t(len - kBase[i]), kExtra[i]);
    w.Code(0, 5);  // distance code 0: one byte back
}

Bytes Deflate(const Bytes& raw) {
    BitWriter w;
    w.Bits(1, 1);  // final block
    w.Bits(1, 2);  // fixed Huffman codes
    size_t i = 0;
    while (i < raw.size()) {
        Literal(w, raw[i]);
        size_t run = 0;
        while (i + 1 + run < raw.size() && raw[i + 1 + run] == raw[i] && run < 258) ++run;
        ++i;
        while (run >= 3) {
            const int len = int(std::min<size_t>(run, 258));
            Copy(w, len);
            i += size_t(len);
            run -= size_t(len);
        }
    }
    Literal(w, 256);
    w.Flush();
    return w.out;
}

uint32_t Crc(const Bytes& b, size_t from) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < b.size(); ++i) {
        c ^= b[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

void Be(Bytes& b, uint32_t v, int width) {
    for (int i = width - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
    Be(png, uint32_t(data.size()), 4);
    const size_t from = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Be(png, Crc(png, from), 4);
}

}  // namespace

// The instrument answers its screen as a picture; "" sends the plain packet
// series of the link tests instead.
std::string gSimScreen = "png";  // "png", "rle" or ""

Bytes SimScreenRle() {
    const std::vector<uint8_t> px = Screen();
    Bytes b = {'Z', 'Q', 'X', 'R', 'L', 'E', '0', '1'};
    Be(b, kW, 2);
    Be(b, kH, 2);
    b.insert(b.end(), kDate, kDate + 14);
    Be(b, 16, 2);
    for (const auto& c : kPalette) b.insert(b.end(), c, c + 3);
    for (size_t i = 0; i < px.size();) {
        size_t n = 1;
        while (i + n < px.size() && px[i + n] == px[i] && n < 255) ++n;
        b.push_back(uint8_t(n));
        b.push_back(px[i]);
        i += n;
    }
    return b;
}

Bytes SimScreenPng() {
    const std::vector<uint8_t> px = Screen();
    Bytes png = {137, 80, 78, 71, 13, 10, 26, 10};
    Bytes ihdr;
    Be(ihdr, kW, 4);
    Be(ihdr, kH, 4);
    ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filter, no interlace
    Chunk(png, "IHDR", ihdr);
    Bytes plte;
    for (const auto& c : kPalette) plte.insert(plte.end(), c, c + 3);
    Chunk(png, "PLTE", plte);
    Chunk(png, "tIME", Bytes{0x07, 0xEA, 12, 21, 12, 0, 0});
    Bytes raw;
    for (int y = 0; y < kH; ++y) {
        raw.push_back(0);  // filter type none
        raw.insert(raw.end(), px.begin() + long(y) * kW, px.begin() + long(y + 1) * kW);
    }
    Bytes z = {0x78, 0x01};
    const Bytes deflated = Deflate(raw);
    z.insert(z.end(), deflated.begin(), deflated.end());
    uint32_t a = 1, s = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        s = (s + a) % 65521;
    }
    Be(z, (s << 16) | a, 4);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", Bytes{});
    return png;
}
