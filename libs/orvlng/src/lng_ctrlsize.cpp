/*
 * Reads a short list of signed numbers from text. LngParseCorrections handles the commas and the
 * count, and ReadNumber moves the shared position on only after a complete number.
 */
#include "lng_ctrlsize.h"

#include <cctype>
#include <cstdint>

namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Optional blanks, an optional sign and at least one digit. Values beyond the
// 32-bit range saturate instead of wrapping.
bool ReadNumber(const char*& p, int32_t& value) {
    const char* s = p;
    while (IsBlank(*s)) ++s;
    bool negative = false;
    if (*s == '-' || *s == '+') negative = *s++ == '-';
    if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
    int64_t v = 0;
    while (std::isdigit(static_cast<unsigned char>(*s))) {
        // Digits beyond the range are skipped but still consumed: 99999999999 stops growing at
        // 9999999999 and ends as 2147483647.
        if (v <= INT32_MAX) v = v * 10 + (*s - '0');
        ++s;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    value = static_cast<int32_t>(v);
    p = s;
    return true;
}

}  // namespace

int16_t LngParseCorrections(const char* text, int32_t* const out[4]) {
    const char* p = text;
    int16_t count = 0;
    while (count < 4) {
        if (count > 0) {
            while (IsBlank(*p)) ++p;
            if (*p != ',') break;
            ++p;
        }
        int32_t value;
        if (!ReadNumber(p, value)) break;
        // A null output is skipped but counted. "5, -3,,7" stores 5 and -3 and returns 2.
        if (out[count] != nullptr) *out[count] = value;
        ++count;
    }
    return count;
}
