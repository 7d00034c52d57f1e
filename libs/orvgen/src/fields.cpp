// Big-endian field readers over instrument data: each reads at the cursor and
// moves it past the field, never past the end of the data.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "orvgen.h"

namespace {

// The field's bytes when size bytes remain before end, else null; a field
// that does not fit also moves the cursor to end, so that the remaining
// fields of the walk fail instead of reading shifted bytes.
const uint8_t* Take(const uint8_t** cursor, const uint8_t* end, size_t size) {
    if (!cursor || !*cursor) return nullptr;
    const uint8_t* p = *cursor;
    if (!end || end < p || static_cast<size_t>(end - p) < size) {
        if (end && end >= p) *cursor = end;
        return nullptr;
    }
    *cursor = p + size;
    return p;
}

uint64_t BigEndian(const uint8_t* p, size_t size) {
    uint64_t v = 0;
    for (size_t i = 0; i < size; ++i) v = (v << 8) | p[i];
    return v;
}

// Mantissa (signed 16-bit) and exponent (signed 8-bit) as "mEe", base 10.
int FormatMantissaExponent(const uint8_t* p, char* text) {
    const int mantissa = static_cast<int16_t>(BigEndian(p, 2));
    const int exponent = static_cast<int8_t>(p[2]);
    return std::snprintf(text, GEN_FLOAT_STRING_MAX, "%dE%d", mantissa, exponent);
}

// The value is that of the decimal text, so that it rounds exactly as the
// text would when read back.
double MantissaExponentValue(const uint8_t* p) {
    char text[GEN_FLOAT_STRING_MAX];
    FormatMantissaExponent(p, text);
    return std::strtod(text, nullptr);
}

float MantissaExponentSingle(const uint8_t* p) {
    char text[GEN_FLOAT_STRING_MAX];
    FormatMantissaExponent(p, text);
    return std::strtof(text, nullptr);
}

}  // namespace

uint16_t GetUnsigned1Byte(const uint8_t** cursor, const uint8_t* end) {
    const uint8_t* p = Take(cursor, end, 1);
    return p ? p[0] : 0;
}

int16_t GetSigned1Byte(const uint8_t** cursor, const uint8_t* end) {
    const uint8_t* p = Take(cursor, end, 1);
    return p ? static_cast<int8_t>(p[0]) : 0;
}

uint16_t GetUnsigned2Byte(const uint8_t** cursor, const uint8_t* end) {
    const uint8_t* p = Take(cursor, end, 2);
    return p ? static_cast<uint16_t>(BigEndian(p, 2)) : 0;
}

int16_t GetSigned2Byte(const uint8_t** cursor, const uint8_t* end) {
    const uint8_t* p = Take(cursor, end, 2);
    return p ? static_cast<int16_t>(BigEndian(p, 2)) : 0;
}

uint32_t GetUnsigned4Byte(const uint8_t** cursor, const uint8_t* end) {
    const uint8_t* p = Take(cursor, end, 4);
    return p ? static_cast<uint32_t>(BigEndian(p, 4)) : 0;
}

int32_t GetSigned4Byte(const uint8_t** cursor, const uint8_t* end) {
    const uint8_t* p = Take(cursor, end, 4);
    return p ? static_cast<int32_t>(static_cast<uint32_t>(BigEndian(p, 4))) : 0;
}

double GetDouble8Byte(const uint8_t** cursor, const uint8_t* end) {
    const uint8_t* p = Take(cursor, end, 8);
    if (!p) return 0.0;
    const uint64_t bits = BigEndian(p, 8);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

int32_t GetFloatString(const uint8_t** cursor, const uint8_t* end, char* text) {
    const uint8_t* p = Take(cursor, end, 3);
    if (!text) return 0;
    if (!p) {
        text[0] = '\0';
        return 0;
    }
    return FormatMantissaExponent(p, text);
}

double GetDouble(const uint8_t** cursor, const uint8_t* end) {
    const uint8_t* p = Take(cursor, end, 3);
    return p ? MantissaExponentValue(p) : 0.0;
}

int16_t GetDigits(const uint8_t** cursor, const uint8_t* end, uint8_t* buffer, int16_t count) {
    if (count < 0 || (!buffer && count > 0)) return -1;
    const uint8_t* p = Take(cursor, end, static_cast<size_t>(count));
    if (!p) return -1;
    if (count > 0) std::memcpy(buffer, p, static_cast<size_t>(count));
    return 0;
}

uint8_t GenBinStrToByte(const uint8_t* bytes, int32_t length) {
    return bytes && length >= 1 ? bytes[0] : 0;
}

uint16_t GenBinStrToUint(const uint8_t* bytes, int32_t length) {
    return bytes && length >= 2 ? static_cast<uint16_t>(BigEndian(bytes, 2)) : 0;
}

uint32_t GenBinStrToUlong(const uint8_t* bytes, int32_t length) {
    return bytes && length >= 4 ? static_cast<uint32_t>(BigEndian(bytes, 4)) : 0;
}

float GenBinStrToSingle(const uint8_t* bytes, int32_t length) {
    return bytes && length >= 3 ? MantissaExponentSingle(bytes) : 0.0f;
}
