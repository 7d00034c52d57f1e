/*
 * Builds the result in one left-to-right pass; inserted arguments are not scanned again, so a "%s"
 * inside one stays literal.
 */
#include "lng_format.h"

#include <cstring>

std::string LngFormat(const std::string& text, const char* const* args, int count) {
    std::string out;
    int next = 0;
    for (size_t i = 0; i < text.size() && out.size() < kLngFormatMax; ++i) {
        const char c = text[i];
        const char following = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '%' && following == 's' && next < count) {
            const char* arg = args[next++];
            // The loop condition keeps the size below the limit here, so this subtraction cannot
            // wrap.
            if (arg != nullptr) out.append(arg, strnlen(arg, kLngFormatMax - out.size()));
            ++i;
        } else if (c == '%' && following == '%') {
            out += '%';
            ++i;
        } else {
            out += c;
        }
    }
    if (out.size() > kLngFormatMax) out.resize(kLngFormatMax);
    return out;
}
