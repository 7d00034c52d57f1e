#include "decode/numtext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/locale.h"

namespace {

// Decimal exponent of a unit prefix character, 0 when it is none.
int PrefixExp(char c) {
    switch (c) {
    case 'y': return -24;
    case 'z': return -21;
    case 'a': return -18;
    case 'f': return -15;
    case 'p': return -12;
    case 'n': return -9;
    case 'u': return -6;
    case 'm': return -3;
    case 'k': return 3;
    case 'M': return 6;
    case 'G': return 9;
    case 'T': return 12;
    case 'P': return 15;
    case 'E': return 18;
    default: return 0;
    }
}

}  // namespace

std::string StgNumText(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    std::string s = buf;
    const std::string sep = LocDecimalSep();
    size_t dot = s.find('.');
    if (dot != std::string::npos && sep != ".") s.replace(dot, 1, sep.empty() ? "." : sep);
    return s;
}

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

bool StgParseValue(const std::string& text, double& value, const std::string& unit) {
    const std::string dec = LocDecimalSep().empty() ? "." : LocDecimalSep();
    const std::string thou = LocThousandSep();
    size_t i = 0, n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == ' ') ++i;
    };
    skipBlanks();
    std::string num;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        num += text[i++];
        skipBlanks();
    }
    bool digit = false;
    while (i < n) {
        if (text[i] >= '0' && text[i] <= '9') {
            num += text[i++];
            digit = true;
        } else if (!thou.empty() && thou != dec && text.compare(i, thou.size(), thou) == 0) {
            i += thou.size();
        } else {
            break;
        }
    }
    if (text.compare(i, dec.size(), dec) == 0) {
        num += '.';
        i += dec.size();
        digit = false;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            num += text[i++];
            digit = true;
        }
    }
    if (!digit) return false;
    double v = std::strtod(num.c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    skipBlanks();
    int exp = 0;
    if (i < n && PrefixExp(text[i]) != 0) exp = PrefixExp(text[i++]);
    size_t wordStart = i;
    while (i < n && text[i] != ' ') ++i;
    std::string word = text.substr(wordStart, i - wordStart);
    skipBlanks();
    if (i < n) return false;
    if (!word.empty() && !unit.empty() && word != unit) return false;
    value = v * std::pow(10.0, exp);
    return true;
}
