/*
 * Checks typed text before EdVal converts it. One index walks over sign, digits, mark and exponent
 * and has to reach the end of the text, since EdVal itself stops quietly at the first character it
 * cannot use.
 */
#include <cctype>
#include <cmath>

#include "frame/edval.h"
#include "platform/locale.h"

bool EdParseNum(const std::string& text, double& value) {
    size_t i = 0, end = text.size();
    while (i < end && std::isspace((unsigned char)text[i])) ++i;
    while (end > i && std::isspace((unsigned char)text[end - 1])) --end;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    size_t before = 0, after = 0;
    char mark = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (std::isdigit((unsigned char)c)) {
            (mark ? after : before)++;
        } else if ((c == '.' || c == ',') && !mark) {
            mark = c;
        } else {
            break;
        }
    }
    if (before + after == 0) return false;
    if (i < end) {
        if (text[i] != 'e' && text[i] != 'E') return false;
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
        size_t digits = 0;
        for (; i < end && std::isdigit((unsigned char)text[i]); ++i) ++digits;
        if (digits == 0 || i != end) return false;
    }
    const std::string group = LocThousandSep();
    // With "," as the separator, "12,500" (two digits before, three after) is refused, while
    // "12,50" and ",500" pass.
    if (mark && group.size() == 1 && group[0] == mark && before > 0 && after == 3) return false;
    const double v = EdVal(text);
    // "1e999" fits the pattern, but EdVal returns infinity for it.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}
