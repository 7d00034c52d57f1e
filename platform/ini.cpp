/*
 * Reads and changes INI-style settings through an in-memory copy of each file's lines. The first
 * access to a path loads it into gFiles; lookups and changes then work on those lines, so
 * comments, blank lines and order survive a rewrite. Changes reach the disk only through PrfFlush,
 * and PrfDiscard drops the copy so that the next access reads the file again.
 */
#include "platform/ini.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include "platform/files.h"
#include "platform/rawfile.h"

namespace {

struct PrfFile {
    std::vector<std::string> lines;  // without line ends
    bool crlf = true;                // line end used when writing
    bool dirty = false;
    std::string readError;  // the file exists but could not be read
};

// Keyed by the path text as passed. Map nodes do not move, so a reference from Get holds until
// PrfDiscard erases that entry.
std::map<std::string, PrfFile> gFiles;

// A settings file holds a few hundred short lines; one far larger is not
// taken in (and, unread, never written over).
constexpr int64_t kPrfFileMax = int64_t(4) << 20;

const char* const kBlanks = " \t\r\n\f\v";

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

// Folds ASCII letters only, whatever the locale; accented letters must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

PrfFile LoadFile(const std::string& path) {
    PrfFile f;
    std::string text;
    int err = 0;
    switch (FsReadWhole(path, kPrfFileMax, text, &err)) {
    case FsReadStatus::Ok: break;
    // A missing file counts as an empty one with no readError, so a later flush may create it.
    case FsReadStatus::Missing: return f;
    case FsReadStatus::NotRegular:
        f.readError = "Cannot read " + path + ": not a regular file";
        return f;
    default:
        f.readError = "Cannot read " + path + ": " + std::strerror(err);
        return f;
    }
    bool sawLf = false, sawCrLf = false;
    size_t pos = 0;
    // Text ending in a line break yields no extra empty line: "a\n" gives just "a". PrfFlush ends
    // every line, so a last line without a break gains one.
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (nl != std::string::npos) {
            sawLf = true;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
                sawCrLf = true;
            }
        }
        f.lines.push_back(line);
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    // One CRLF makes the whole file CRLF on writing, as does having no line break at all; only
    // pure LF files stay LF.
    f.crlf = sawCrLf || !sawLf;
    return f;
}

PrfFile& Get(const std::string& path) {
    auto it = gFiles.find(path);
    if (it == gFiles.end()) it = gFiles.emplace(path, LoadFile(path)).first;
    return it->second;
}

// Section name of a line "[name]", or false.
bool SectionOf(const std::string& line, std::string& name) {
    std::string t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    size_t close = t.find(']');
    name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// Key of a line "key=value" (not a comment), or false.
bool KeyOf(const std::string& line, std::string& key, std::string& value) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';') return false;
    // The first "=" divides the line, so "a = b=c" gives key "a" and value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return !key.empty();
}

// Lines [first, end) of the first section of that name; first = the header.
bool FindSection(const PrfFile& f, const std::string& section, size_t& first, size_t& end) {
    std::string name;
    for (size_t i = 0; i < f.lines.size(); ++i) {
        if (!SectionOf(f.lines[i], name) || !SameName(name, section)) continue;
        first = i;
        end = i + 1;
        while (end < f.lines.size() && !SectionOf(f.lines[end], name)) ++end;
        return true;
    }
    return false;
}

// The first match wins. value is overwritten by each key line passed on the way, so it means
// something only when the result is true.
bool FindKey(const PrfFile& f, size_t first, size_t end, const std::string& key, size_t& line,
             std::string& value) {
    std::string k;
    for (size_t i = first + 1; i < end; ++i) {
        if (KeyOf(f.lines[i], k, value) && SameName(k, key)) {
            line = i;
            return true;
        }
    }
    return false;
}

// Strips one matching pair of quotes, which lets a value keep outer blanks that KeyOf would trim;
// a lone quote stays.
std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

size_t PrfGetString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& def, std::string& out, size_t maxChars) {
    const PrfFile& f = Get(file);
    size_t first = 0, end = 0, line = 0;
    std::string value;
    if (FindSection(f, section, first, end) && FindKey(f, first, end, key, line, value))
        out = Unquote(value);
    else
        out = def;
    // The limit applies to the default too, and the returned size is the one after cutting.
    if (out.size() > maxChars) out.resize(maxChars);
    return out.size();
}

bool PrfHasKey(const std::string& file, const std::string& section, const std::string& key) {
    const PrfFile& f = Get(file);
    size_t first = 0, end = 0, line = 0;
    std::string value;
    return FindSection(f, section, first, end) && FindKey(f, first, end, key, line, value);
}

void PrfPutString(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& text) {
    // A line break inside a value would start a line of its own on the next read.
    std::string value = text;
    for (char& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    PrfFile& f = Get(file);
    size_t first = 0, end = 0, line = 0;
    std::string old;
    if (!FindSection(f, section, first, end)) {
        // A blank line sets the new section apart, unless the file is empty or already ends in
        // one.
        if (!f.lines.empty() && !Trim(f.lines.back()).empty()) f.lines.emplace_back();
        f.lines.push_back("[" + section + "]");
        f.lines.push_back(key + "=" + value);
        f.dirty = true;
        return;
    }
    if (FindKey(f, first, end, key, line, old)) {
        // An unchanged value leaves the file clean, sparing a rewrite. The comparison uses the
        // stored text with its quotes, not what PrfGetString returns.
        if (old == value) return;
        std::string k;
        KeyOf(f.lines[line], k, old);
        f.lines[line] = k + "=" + value;  // the key keeps its spelling
    } else {
        // With the header at 4, a key at 5, a blank at 6 and end 7, at steps back to 6, so the new
        // key lands before the blank line.
        size_t at = end;  // after the last non-blank line of the section
        while (at > first + 1 && Trim(f.lines[at - 1]).empty()) --at;
        f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(at), key + "=" + value);
    }
    f.dirty = true;
}

bool PrfFlush(const std::string& file, std::string* err) {
    auto it = gFiles.find(file);
    // A file never accessed or not changed counts as success without touching the disk.
    if (it == gFiles.end() || !it->second.dirty) return true;
    PrfFile& f = it->second;
    if (!f.readError.empty()) {
        // Writing now would replace settings we never saw.
        if (err) *err = f.readError;
        return false;
    }
    const char* eol = f.crlf ? "\r\n" : "\n";
    std::string text;
    for (const std::string& l : f.lines) {
        text += l;
        text += eol;
    }
    // After a failed write dirty stays set, so the changes remain in memory and a later flush
    // tries again.
    if (!FsWriteFileSafe(file, text, err)) return false;
    f.dirty = false;
    return true;
}

// Unflushed changes are lost, and a remembered read error is cleared along with them.
void PrfDiscard(const std::string& file) { gFiles.erase(file); }
