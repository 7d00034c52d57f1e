#include "decode/numtext.h"

#include <cmath>
#include <cstdlib>

double StgLeadingNumber(const std::string& text) {
    std::string t = text;
    for (char& c : t)
        if (c == ',') c = '.';
    size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos) return 0;
    const char* start = t.c_str() + b;
    char* end = nullptr;
    double v = std::strtod(start, &end);
    // strtod also reads "inf", "nan" and hexadecimal numbers: not numbers here.
    if (end == start || !std::isfinite(v)) return 0;
    for (const char* p = start; p < end; ++p)
        if (*p == 'x' || *p == 'X') return 0;
    return v;
}
