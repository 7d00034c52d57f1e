#include "frame/edval.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool Skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// An integer after the &H or &O prefix; stops at the first other character.
double PrefixedInt(std::string_view t, size_t i, unsigned base) {
    uint64_t v = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (Skipped(c)) continue;
        unsigned d;
        if (c >= '0' && c <= '9')
            d = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = unsigned(c - 'A' + 10);
        else
            break;
        if (d >= base) break;
        if (v > (UINT64_MAX - d) / base) break;  // no wrap-around: what fits is taken
        v = v * base + d;
    }
    return double(v);
}

// t: the text without its blanks, every "," made "."; n: room for t.size()
// characters, where the number is formed for from_chars.
double ReadPlain(std::string_view t, char* n) {
    if (t.size() >= 2 && t[0] == '&') {
        if (t[1] == 'H' || t[1] == 'h') return PrefixedInt(t, 2, 16);
        if (t[1] == 'O' || t[1] == 'o') return PrefixedInt(t, 2, 8);
    }
    // The number never grows past t: the sign is kept or dropped, the
    // exponent's letter becomes "e".
    size_t len = 0;
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') n[len++] = '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            n[len++] = c;
            digits = true;
        } else if (c == '.' && !point) {
            n[len++] = c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    // The exponent counts only with at least one digit after it.
    size_t ePos = 0;  // where its "e" stands; 0 none (a digit comes first)
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t j = i + 1;
        const size_t mantissa = len;
        n[len++] = 'e';
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) n[len++] = t[j++];
        const size_t first = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') n[len++] = t[j++];
        if (j > first)
            ePos = mantissa;
        else
            len = mantissa;
    }
    double v = 0;
    const auto res = std::from_chars(n, n + len, v);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves v alone then: an overflow reads as infinite
        // (callers that need a finite number refuse it), an underflow as 0.
        const bool neg = n[0] == '-';
        const bool big = ePos == 0 || n[ePos + 1] != '-';
        if (!big) return neg ? -0.0 : 0.0;
        return neg ? -HUGE_VAL : HUGE_VAL;
    }
    return v;
}

}  // namespace

double EdVal(std::string_view text) {
    // The number's characters without blanks wherever they are, in the plain
    // form from_chars reads whatever the locale: on the stack for the usual
    // lengths, so that a reader of many numbers allocates for none of them.
    constexpr size_t kSmall = 96;
    char small[2 * kSmall];
    std::string big;
    char* t = small;
    if (text.size() > kSmall) {
        big.resize(2 * text.size());
        t = big.data();
    }
    size_t len = 0;
    for (char c : text)
        if (!Skipped(c)) t[len++] = c == ',' ? '.' : c;
    return ReadPlain(std::string_view(t, len), t + len);
}
