#include "editors/ednum.h"

#include <cstdio>

#include "platform/locale.h"

std::string EdNumText(double value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::string text = buf;
    // snprintf follows the C number locale, which need not be the user's.
    const std::string mark = LocDecimalSep().empty() ? "." : LocDecimalSep();
    for (char& c : text)
        if (c == '.' || c == ',') c = mark[0];
    return text;
}
