#include "frame/edval.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool Skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// An integer after the &H or &O prefix; stops at the first other character.
double PrefixedInt(const std::string& t, size_t i, unsigned base) {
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

}  // namespace

double EdVal(const std::string& text) {
    // Collect the number's characters, dropping blanks wherever they are,
    // in the plain form from_chars reads whatever the locale.
    std::string t;
    t.reserve(text.size());
    for (char c : text)
        if (!Skipped(c)) t.push_back(c == ',' ? '.' : c);
    if (t.size() >= 2 && t[0] == '&') {
        if (t[1] == 'H' || t[1] == 'h') return PrefixedInt(t, 2, 16);
        if (t[1] == 'O' || t[1] == 'o') return PrefixedInt(t, 2, 8);
    }
    std::string n;
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') n.push_back('-');
        ++i;
    }
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            n.push_back(c);
            digits = true;
        } else if (c == '.' && !point) {
            n.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    // The exponent counts only with at least one digit after it.
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t j = i + 1;
        std::string e = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) e.push_back(t[j++]);
        const size_t first = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') e.push_back(t[j++]);
        if (j > first) n += e;
    }
    double v = 0;
    const auto res = std::from_chars(n.data(), n.data() + n.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves v alone then: an overflow reads as infinite
        // (callers that need a finite number refuse it), an underflow as 0.
        const bool neg = n[0] == '-';
        const size_t ePos = n.find('e');
        const bool big = ePos == std::string::npos || n[ePos + 1] != '-';
        if (!big) return neg ? -0.0 : 0.0;
        return neg ? -HUGE_VAL : HUGE_VAL;
    }
    return v;
}
