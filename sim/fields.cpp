// The text fields the dataset and file stores take commands and files apart
// by, and the forms of argument lines.
#include <cctype>
#include <string>
#include <vector>

#include "simcmds.h"

// Cuts lines at commas and checks or strips the quotes of single fields; the split ignores quotes,
// and empty text still gives one empty field, so parts[0] exists.
std::vector<std::string> SimSplitFields(const std::string& text) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (;;) {
        size_t c = text.find(',', at);
        parts.push_back(text.substr(at, c == std::string::npos ? std::string::npos : c - at));
        if (c == std::string::npos) return parts;
        at = c + 1;
    }
}

std::string SimUnquote(const std::string& field) {
    // The size test keeps a lone quote from counting as both ends.
    return field.size() >= 2 && field.front() == '\'' && field.back() == '\'' ? field.substr(1, field.size() - 2)
                                                                              : field;
}

bool SimIsNumber(const std::string& text) {
    // Without this, empty text would pass the loop as a number.
    if (text.empty()) return false;
    for (unsigned char c : text)
        if (!std::isdigit(c)) return false;
    return true;
}

bool SimIsQuotedName(const std::string& field) {
    return field.size() >= 2 && field.front() == '\'' && field.back() == '\'' &&
           field.find('\'', 1) == field.size() - 1;
}
