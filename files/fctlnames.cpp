/*
 * Turns file names between their bare form and the listed form with a measurement suffix, and
 * reads the instrument's catalogue into records. The suffix of a standard is looked up as language
 * text on each call, so splitting and joining agree only while the language stays the same. The
 * catalogue reader joins the suffix onto the name it hands on, and the name check splits it off
 * again before it measures the length.
 */
#include "files/fctlnames.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/captions.h"

namespace {

struct Suffix {
    int32_t textId;
    int16_t code;
};
// In the order they are tested.
constexpr Suffix kSuffixes[] = {{19480, kStdChannelPower}, {19481, kStdObw}, {19482, kStdTdma},
                                {19497, kStdCarrierNoise}, {19498, kStdCsoCtb}};

constexpr const char* kNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -+_=&~()[]";

// A whole-text integer with an optional sign and blanks around it.
bool ReadInt(const std::string& field, long lo, long hi, long& out) {
    size_t i = 0, end = field.size();
    while (i < end && field[i] == ' ') ++i;
    while (end > i && field[end - 1] == ' ') --end;
    bool neg = false;
    if (i < end && (field[i] == '+' || field[i] == '-')) neg = field[i++] == '-';
    if (i == end) return false;
    long v = 0;
    for (; i < end; ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        v = v * 10 + (field[i] - '0');
        if (v > 1000000000L) return false;
    }
    out = neg ? -v : v;
    return out >= lo && out <= hi;
}

std::string Two(int v) {
    if (v >= 0 && v < 100) return {char('0' + v / 10), char('0' + v % 10)};
    // Values outside 0 to 99 keep their full length, so 123 gives "123" and -5 gives "-5".
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

}  // namespace

std::string FCtlLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

bool FCtlNameValid(const std::string& name, int16_t kind) {
    int16_t code = 0;
    const std::string bare = kind == kFileStandard ? FCtlStdSplitName(name, kind, code) : name;
    if (bare.empty() || bare.size() > 15) return false;
    // strchr also finds the terminating zero of kNameChars, so a zero character needs its own
    // test.
    for (char c : bare)
        if (c == '\0' || !std::strchr(kNameChars, c)) return false;
    return true;
}

std::string FCtlStdSplitName(const std::string& name, int16_t kind, int16_t& code) {
    code = 0;
    if (kind != kFileStandard) return name;
    for (const Suffix& s : kSuffixes) {
        const std::string suffix = LangStr(s.textId);
        // An empty suffix would match every name, and the size test keeps the subtraction from
        // wrapping round.
        if (!suffix.empty() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            code = s.code;
            return name.substr(0, name.size() - suffix.size());
        }
    }
    return name;
}

std::string FCtlStdJoinName(const std::string& name, int16_t kind, int16_t code) {
    if (kind != kFileStandard) return name;
    for (const Suffix& s : kSuffixes)
        if (s.code == code) return name + LangStr(s.textId);
    return name;
}

std::string FCtlDateText(int year, int month, int day) {
    // The second remainder keeps the year in 0 to 99 for negative values too: 2024 gives 24 and -1
    // gives 99.
    return Two(day) + "/" + Two(month) + "/" + Two((year % 100 + 100) % 100);
}

std::string FCtlTimeText(int hour, int minute, int second) { return Two(hour) + ":" + Two(minute) + ":" + Two(second); }

std::string FCtlDateText(const InstrFileRec& rec) { return FCtlDateText(rec.Year, rec.Month, rec.Day); }

std::string FCtlTimeText(const InstrFileRec& rec) { return FCtlTimeText(rec.Hour, rec.Minute, rec.Second); }

FCtlCatalogResult FCtlCatalogRead(const std::string& text, int16_t kind,
                                  const std::function<void(const std::string&, const InstrFileRec&)>& add) {
    if (text.empty() || text[0] == '0' || kind < 0 || kind > 4) return FCtlCatalogEmpty;
    // Field 0 is the quoted name, 1 to 6 the date and time; field 7 is not read, and a standard
    // adds its measurement code as field 8.
    const size_t per = kind == kFileStandard ? 9 : 8;
    const size_t comma = text.find(',');
    long count = 0;
    if (!ReadInt(text.substr(0, comma), 0, 32767, count)) return FCtlCatalogBad;
    std::vector<std::string> fields;
    if (comma != std::string::npos) {
        size_t start = comma + 1;
        for (;;) {
            const size_t next = text.find(',', start);
            fields.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
            if (next == std::string::npos) break;
            start = next + 1;
        }
    }
    // One record serves all entries, so add must copy what it wants to keep beyond the call.
    InstrFileRec rec;
    for (long i = 0; i < count; ++i) {
        // Checked entry by entry: with 2 files announced and 12 fields of kind 0, the first is
        // handed on and the second, needing 16, ends the read.
        if (fields.size() < (size_t(i) + 1) * per) return FCtlCatalogBad;
        const std::string* f = &fields[size_t(i) * per];
        if (f[0].size() < 2) return FCtlCatalogBad;
        rec.Name = f[0].substr(1, f[0].size() - 2);
        int16_t* date[] = {&rec.Year, &rec.Month, &rec.Day, &rec.Hour, &rec.Minute, &rec.Second};
        for (int k = 0; k < 6; ++k) {
            long v = 0;
            if (!ReadInt(f[1 + k], -32768, 32767, v)) return FCtlCatalogBad;
            *date[k] = int16_t(v);
        }
        rec.MeasType = 0;
        if (kind == kFileStandard) {
            long v = 0;
            if (!ReadInt(f[8], 0, 255, v)) return FCtlCatalogBad;
            rec.MeasType = uint8_t(v);
        }
        add(FCtlStdJoinName(rec.Name, kind, rec.MeasType), rec);
    }
    return FCtlCatalogOk;
}
