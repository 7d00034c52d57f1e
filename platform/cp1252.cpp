/*
 * Converts text one byte to one UTF-16 unit and back. Bytes outside 0x80..0x9F equal their Unicode
 * value; the rest go through one table, indexed in one direction and searched in the other, so an
 * entry's position is its byte.
 */
#include "platform/cp1252.h"

namespace {

// 0x80..0x9F; the bytes the code page leaves undefined map to themselves.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

int Cp1252FromUnicode(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return ch;
    // U+20AC sits at index 0 and gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch) return 0x80 + i;
    return -1;
}

QString Cp1252ToQ(const std::string& text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (unsigned char c : text) out.append(QChar(Cp1252ToUnicode(c)));
    return out;
}

std::string Cp1252FromQ(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // Works on UTF-16 units, so a character stored as a surrogate pair becomes two question marks.
    for (QChar c : text) {
        int b = Cp1252FromUnicode(c.unicode());
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}
