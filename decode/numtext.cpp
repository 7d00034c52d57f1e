#include "decode/numtext.h"

#include <charconv>
#include <cmath>

double StgLeadingNumber(const std::string& text) {
    std::string t = text;
    for (char& c : t)
        if (c == ',') c = '.';
    size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos) return 0;
    if (t[b] == '+' && ++b < t.size() && t[b] == '-') return 0;
    // from_chars reads the same way whatever the C library's locale says
    // (the GUI toolkit takes LC_NUMERIC from the environment, where a decimal
    // comma would stop strtod at the "."); it reads no hexadecimal numbers.
    double v = 0;
    const auto res = std::from_chars(t.data() + b, t.data() + t.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v)) return 0;
    return v;
}
