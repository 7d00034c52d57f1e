/*
 * Checks dataset names, turns them into file names and back, and compares and displays them, all
 * on plain strings with ASCII rules and no look at the disk.
 */
#include "datasets/dsnames.h"

namespace {

bool NamePartChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ' ';
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool DsNameValid(const std::string& name) {
    const size_t n = name.size();
    // One to fifteen characters plus four for the dot and digits; the lower bound also keeps n - 4
    // from wrapping below zero.
    if (n < 5 || n > 19) return false;
    for (size_t i = 0; i + 4 < n; ++i)
        if (!NamePartChar(static_cast<unsigned char>(name[i]))) return false;
    if (name[n - 4] != '.') return false;
    for (size_t i = n - 3; i < n; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

std::string DsNameToFile(const std::string& name) {
    std::string file = name;
    // "AB.007" becomes "AB007.zqd".
    if (file.size() >= 4 && file[file.size() - 4] == '.') file.erase(file.size() - 4, 1);
    return file + ".zqd";
}

std::string DsFileToName(const std::string& fileName) {
    const size_t n = fileName.size();
    if (n < 7) return "";
    // Splits by position alone: "AB007.zqd" has nine characters, so two go before the dot and
    // "007" behind it.
    return fileName.substr(0, n - 7) + "." + fileName.substr(n - 7, 3);
}

bool DsSameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string DsNameShown(const std::string& name) {
    std::string shown = name;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return shown;
}
