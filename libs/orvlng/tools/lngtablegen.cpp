// Build-time generator of the language table: reads the UTF-8 text list
// (id, TAB, text per line) and writes a C++ source holding the texts as
// Windows-1252 bytes in one pool, with an index sorted by id.
//
//     lngtablegen <texts.txt> <output.cpp>
//
// Any malformed line stops the build with file:line and the reason, so a
// broken translation never produces a library that silently lacks texts.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    int32_t id;
    std::string bytes;  // Windows-1252
};

std::string gPath;

[[noreturn]] void Fail(int line, const std::string& why) {
    std::cerr << gPath << ":" << line << ": " << why << "\n";
    std::exit(1);
}

// Windows-1252 byte of a code point, or -1 when the code page has none.
int CodePointTo1252(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    static const uint16_t k80[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (k80[i] != 0 && k80[i] == cp) return 0x80 + i;
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns false when invalid.
bool NextCodePoint(const std::string& s, size_t& i, uint32_t& cp) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else return false;
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size()) return false;
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (d & 0x3F);
    }
    static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
}

// The text field of a line, escapes resolved, converted to Windows-1252.
std::string ConvertText(const std::string& field, int line) {
    std::string out;
    size_t i = 0;
    while (i < field.size()) {
        if (field[i] == '\\') {
            if (i + 1 >= field.size()) Fail(line, "backslash at the end of the text");
            switch (field[i + 1]) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 's': out += ' '; break;
                case '\\': out += '\\'; break;
                default: Fail(line, std::string("unknown escape \\") + field[i + 1]);
            }
            i += 2;
            continue;
        }
        uint32_t cp;
        if (!NextCodePoint(field, i, cp)) Fail(line, "text is not valid UTF-8");
        if (cp < 0x20 || cp == 0x7F) Fail(line, "control character in the text (use \\n or \\t)");
        const int b = CodePointTo1252(cp);
        if (b < 0) Fail(line, "character U+" + std::to_string(cp) + " has no Windows-1252 form");
        out += static_cast<char>(b);
    }
    if (out.empty()) Fail(line, "empty text (leave the id out instead)");
    return out;
}

std::vector<Entry> ReadTexts(std::istream& in) {
    std::vector<Entry> entries;
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.empty() || raw[0] == '#') continue;
        const size_t tab = raw.find('\t');
        if (tab == std::string::npos) Fail(line, "no TAB between id and text");
        const std::string idText = raw.substr(0, tab);
        if (idText.empty() || idText.find_first_not_of("0123456789") != std::string::npos)
            Fail(line, "id is not a decimal number");
        errno = 0;
        const long long id = std::strtoll(idText.c_str(), nullptr, 10);
        if (errno != 0 || id > INT32_MAX) Fail(line, "id out of range");
        if (!entries.empty() && id <= entries.back().id)
            Fail(line, "ids must be unique and ascending");
        entries.push_back({static_cast<int32_t>(id), ConvertText(raw.substr(tab + 1), line)});
    }
    return entries;
}

// A C string literal of the bytes; octal escapes have a fixed width of three
// so that a following digit is never taken into the escape.
std::string Literal(const std::string& bytes) {
    std::string s = "\"";
    char buf[8];
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') { s += '\\'; s += static_cast<char>(c); }
        else if (c >= 0x20 && c < 0x7F && c != '?') s += static_cast<char>(c);
        else { std::snprintf(buf, sizeof buf, "\\%03o", c); s += buf; }
    }
    return s + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: lngtablegen <texts.txt> <output.cpp>\n";
        return 2;
    }
    gPath = argv[1];
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) Fail(0, "cannot open");
    const std::vector<Entry> entries = ReadTexts(in);

    std::ostringstream src;
    src << "// Generated from " << gPath << " by lngtablegen; do not edit.\n"
        << "#include \"lng_table.h\"\n\n"
        << "const char kLngPool[] =\n";
    size_t offset = 0;
    std::ostringstream index;
    for (const Entry& e : entries) {
        src << "    " << Literal(e.bytes) << "  // " << e.id << "\n";
        index << "    {" << e.id << ", " << offset << ", " << e.bytes.size() << "},\n";
        offset += e.bytes.size();
    }
    if (entries.empty()) src << "    \"\"\n";
    src << "    ;\n\n"
        << "const LngEntry kLngEntries[] = {\n" << index.str();
    if (entries.empty()) src << "    {0, 0, 0},\n";
    src << "};\n\n"
        << "const size_t kLngEntryCount = " << entries.size() << ";\n";

    const std::string outPath = argv[2];
    const std::string tmp = outPath + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << src.str();
        if (!out) Fail(0, "cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), outPath.c_str()) != 0) Fail(0, "cannot write " + outPath);
    return 0;
}
