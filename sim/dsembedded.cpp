// The instrument files a stored dataset carries in its settings from format
// version 5 on, so that the dataset shows without the instrument: the cable
// model of node 30 (node 48), the two transducers of node 33 (node 49) and
// the two limit lines of node 32 (node 50), each filled from the instrument's
// own file of that name. Numbers big-endian, points as singles.
//   node 48: name 16 (node 30's bytes), description 32 (NUL padded), date
//            "yyyymmddhhmmss", velocity f64, count i16, count x (x, y)
//   node 49 entry: name 16 (node 33's), description 32, date 14, y unit,
//            count i16, points       (off or no file: 32 NUL, 19950101000000, 22, 0)
//   node 50 entry: name 16 (node 32's), description 32, date 14, x unit,
//            x scaling, y unit, count i16, points  (defaults: ..., 10, 0, 22, 0)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "simcmds.h"

namespace {

void PutN(Bytes& b, uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}

void PutSingle(Bytes& b, double d) {
    const float f = float(d);
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutN(b, bits, 4);
}

void PutText(Bytes& b, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) b.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

// The instrument's file of that kind and name, split into its fields.
bool FileFields(int kind, const std::string& name, std::vector<std::string>& fields) {
    for (const SimFileFixture& f : kSimFileFixtures) {
        if (f.kind != kind) continue;
        std::vector<std::string> all = SimSplitFields(f.text);
        if (all.size() >= 8 && SimUnquote(all[0]) == name) {
            fields = all;
            return true;
        }
    }
    return false;
}

double Num(const std::string& field) { return std::strtod(field.c_str(), nullptr); }

// Date and time of a file's fields 1..6 as "yyyymmddhhmmss".
std::string Stamp(const std::vector<std::string>& f) {
    char s[32];
    std::snprintf(s, sizeof s, "%04d%02d%02d%02d%02d%02d", std::atoi(f[1].c_str()), std::atoi(f[2].c_str()),
                  std::atoi(f[3].c_str()), std::atoi(f[4].c_str()), std::atoi(f[5].c_str()), std::atoi(f[6].c_str()));
    return s;
}

// The points from field `from` on, as (x, y) singles; their count first.
void Points(Bytes& b, const std::vector<std::string>& f, size_t from) {
    const size_t n = f.size() > from ? (f.size() - from) / 2 : 0;
    PutN(b, uint16_t(n), 2);
    for (size_t i = 0; i < n; ++i) {
        PutSingle(b, Num(f[from + 2 * i]));
        PutSingle(b, Num(f[from + 2 * i + 1]));
    }
}

// The name of 16 bytes at `at` of a node, the text before its first NUL.
std::string NameAt(const Bytes& node, size_t at, Bytes& raw) {
    raw.assign(16, 0);
    for (size_t i = 0; i < 16 && at + i < node.size(); ++i) raw[i] = node[at + i];
    std::string name;
    for (uint8_t c : raw) {
        if (c == 0) break;
        name.push_back(char(c));
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

uint8_t ByteAt(const Bytes& node, size_t at) { return at < node.size() ? node[at] : 0; }

}  // namespace

bool SimEmbeddedCable(const Bytes& node30, Bytes& out) {
    Bytes raw;
    const std::string name = NameAt(node30, 0, raw);
    std::vector<std::string> f;
    if (name.empty() || name.rfind("NONE", 0) == 0 || name.rfind("<none>", 0) == 0 || !FileFields(0, name, f))
        return false;
    out = raw;
    PutText(out, SimUnquote(f[7]), 32);
    PutText(out, Stamp(f), 14);
    uint64_t bits;
    const double velocity = f.size() > 8 ? Num(f[8]) : 0;
    std::memcpy(&bits, &velocity, 8);
    PutN(out, bits, 8);
    Points(out, f, 9);
    return true;
}

Bytes SimEmbeddedTransducers(const Bytes& node33) {
    Bytes out;
    for (int t = 0; t < 2; ++t) {
        Bytes raw;
        const std::string name = NameAt(node33, 2 + 16 * size_t(t), raw);
        std::vector<std::string> f;
        out.insert(out.end(), raw.begin(), raw.end());
        if (ByteAt(node33, size_t(t)) != 0 && FileFields(2, name, f) && f.size() >= 9) {
            PutText(out, SimUnquote(f[7]), 32);
            PutText(out, Stamp(f), 14);
            out.push_back(uint8_t(std::atoi(f[8].c_str())));
            Points(out, f, 9);
        } else {
            PutText(out, "", 32);
            PutText(out, "19950101000000", 14);
            out.push_back(22);
            PutN(out, 0, 2);
        }
    }
    return out;
}

Bytes SimEmbeddedLimitLines(const Bytes& node32) {
    Bytes out;
    // The upper line first, then the lower one.
    for (int l = 0; l < 2; ++l) {
        Bytes raw;
        const std::string name = NameAt(node32, 4 + 16 * size_t(l), raw);
        std::vector<std::string> f;
        out.insert(out.end(), raw.begin(), raw.end());
        if (ByteAt(node32, 2 + size_t(l)) != 0 && FileFields(1, name, f) && f.size() >= 11) {
            PutText(out, SimUnquote(f[7]), 32);
            PutText(out, Stamp(f), 14);
            out.push_back(uint8_t(std::atoi(f[8].c_str())));
            out.push_back(uint8_t(std::atoi(f[9].c_str())));
            out.push_back(uint8_t(std::atoi(f[10].c_str())));
            Points(out, f, 11);
        } else {
            PutText(out, "", 32);
            PutText(out, "19950101000000", 14);
            out.insert(out.end(), {10, 0, 22});
            PutN(out, 0, 2);
        }
    }
    return out;
}
