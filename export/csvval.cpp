/*
 * Converts single values between their stored form and the text of an export, mostly as pairs of a
 * writer and a reader. Writers turn a valid flag, kind or unit code into a dash, a prefix, a
 * caption or a unit beside the number. Readers compare with the same LangStr captions, so a text
 * is understood only while those captions match the ones it was written with. They hand flags and
 * kinds back through reference parameters and keep nothing between calls. A change to one
 * direction must be repeated in the other.
 */
#include "export/csvval.h"

#include <cstdlib>
#include <vector>

#include "decode/units.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/format.h"
#include "frame/gnl.h"

namespace {

constexpr int32_t kIdOff = 11043, kIdOn = 11044, kIdAvg = 11028, kIdPep = 11029;
constexpr int32_t kIdLocked = 11046, kIdUnlocked = 11045, kIdNormal = 17149, kIdInverted = 17150;
constexpr int32_t kIdInrush = 11047, kIdCarrierMissing = 16123;
const char* const kDash = "-";

// Kind 0 drops the number in favour of a dash, while 2 and 3 mark it as a limit: 35 with kind 2
// becomes ">35". An unknown kind gives an empty text.
std::string Qual(const std::string& number, uint8_t kind) {
    switch (kind) {
    case 0: return kDash;
    case 1: return number;
    case 2: return ">" + number;
    case 3: return "<" + number;
    default: return "";
    }
}

// Called only on text that IsCount has accepted, so strtol does not stop halfway.
int32_t Count(const std::string& text) { return int32_t(std::strtol(text.c_str(), nullptr, 10)); }

// A count as the writer puts it: digits with an optional sign, nothing else
// (a blank before the closing bracket is not the written form).
bool IsCount(const std::string& text) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    // Rejects an empty text and a lone minus sign.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return GnlIsNumText(text);
}

}  // namespace

std::string CsvNumText(double value) { return StrGeneralNum(value); }

std::string CsvOnOffText(uint8_t code) { return LangStr(code == 0 ? kIdOff : kIdOn); }

std::string CsvAvgPepText(uint8_t code) {
    if (code == 0) return LangStr(kIdAvg);
    if (code == 1) return LangStr(kIdPep);
    return "";
}

std::string CsvLockText(uint8_t code) {
    if (code == 0) return kDash;
    if (code == 1) return LangStr(kIdLocked);
    if (code == 2) return LangStr(kIdUnlocked);
    return "";
}

std::string CsvNormInvText(uint8_t code, uint8_t valid) {
    if (valid == 0) return kDash;
    if (code == 0) return LangStr(kIdNormal);
    if (code == 1) return LangStr(kIdInverted);
    return "";
}

std::string CsvOptValText(double value, uint8_t valid) { return valid == 0 ? kDash : CsvNumText(value); }

std::string CsvUnitValText(double value, uint8_t valid, uint8_t unit) {
    // The unit stays even behind a dash, because CsvUnitValFromText refuses a text without one.
    return CsvOptValText(value, valid) + " " + StgUnitText(unit);
}

std::string CsvRatioText(double value, uint8_t valid, int32_t a, int32_t b) {
    if (valid == 0) return kDash;
    return CsvNumText(value) + " (" + std::to_string(a) + "/" + std::to_string(b) + ")";
}

std::string CsvQualValText(double value, uint8_t kind, uint8_t suffix) {
    std::string t = Qual(CsvNumText(value), kind);
    // A dash never gets the inrush caption, whatever the suffix flag says.
    if (kind != 0 && suffix != 0) t += LangStr(kIdInrush);
    return t;
}

std::string CsvQualNumText(double value, uint8_t kind) { return Qual(CsvNumText(value), kind); }

int16_t CsvOnOffFromText(const std::string& text) {
    if (text == LangStr(kIdOff)) return 0;
    if (text == LangStr(kIdOn)) return 1;
    return -1;
}

int16_t CsvAvgPepFromText(const std::string& text) {
    if (text == LangStr(kIdAvg)) return 0;
    if (text == LangStr(kIdPep)) return 1;
    return -1;
}

int16_t CsvLockFromText(const std::string& text) {
    if (text == kDash) return 0;
    if (text == LangStr(kIdLocked)) return 1;
    if (text == LangStr(kIdUnlocked)) return 2;
    return -1;
}

// A dash and an unknown text both clear valid; only the return value, 0 against -1, separates
// them.
int16_t CsvNormInvFromText(const std::string& text, uint8_t& valid) {
    valid = 1;
    if (text == LangStr(kIdNormal)) return 0;
    if (text == LangStr(kIdInverted)) return 1;
    valid = 0;
    return text == kDash ? 0 : -1;
}

double CsvOptValFromText(const std::string& text, uint8_t& valid) {
    if (text == kDash) {
        valid = 0;
        return 0;
    }
    valid = 1;
    return EdVal(text);
}

double CsvCarrierValFromText(const std::string& text, uint8_t& state) {
    if (text == kDash) {
        state = 0;
        return 0;
    }
    if (GnlIsNumText(text)) {
        state = 1;
        return EdVal(text);
    }
    // Any other text returns 0 and leaves the caller's state as it was.
    if (text == LangStr(kIdCarrierMissing)) state = 2;
    return 0;
}

double CsvUnitValFromText(const std::string& text, uint8_t& valid, uint8_t& unit, uint8_t& result) {
    // Starts with one empty word so that back() is usable from the first character. Two blanks in
    // a row produce an empty word between them.
    std::vector<std::string> words{""};
    for (char c : text) {
        if (c == ' ') words.emplace_back();
        else words.back() += c;
    }
    const int16_t found = words.size() > 1 ? StgUnitFromText(words[1]) : int16_t(-1);
    if (found < 0) {
        // Set only on failure, with valid and unit left alone. Success does not touch result, so
        // the caller must initialise it.
        result = 4;
        return 0;
    }
    unit = uint8_t(found);
    if (words[0] == kDash) {
        valid = 0;
        return 0;
    }
    valid = 1;
    return EdVal(words[0]);
}

bool CsvRatioFromText(const std::string& text, double& value, uint8_t& valid, int32_t& a, int32_t& b) {
    // Cleared first so that every early return leaves valid and both counts at 0. For "0.001
    // (5/5000)" the number ends at position 5, the slash splits "5" from "5000)", and the bracket
    // must be the last character.
    value = 0;
    valid = 0;
    a = b = 0;
    if (text == kDash) return true;
    const size_t p = text.find(" (");
    if (p == std::string::npos || p == 0) return false;
    value = EdVal(text.substr(0, p));
    const std::string r = text.substr(p + 2);
    const size_t q = r.find('/');
    if (q == std::string::npos || q == 0) return false;
    const std::string first = r.substr(0, q);
    if (!IsCount(first)) return false;
    const std::string s = r.substr(q + 1);
    const size_t close = s.find(')');
    if (close == std::string::npos || close + 1 != s.size()) return false;
    const std::string second = s.substr(0, close);
    if (!IsCount(second)) return false;
    a = Count(first);
    b = Count(second);
    valid = 1;
    return true;
}

double CsvQualValFromText(const std::string& text, uint8_t& kind, uint8_t& suffix) {
    suffix = 0;
    std::string t = text;
    const std::string inrush = LangStr(kIdInrush);
    // The caption is cut off before the prefix and the number are examined. A text consisting of
    // the caption alone is not cut.
    if (t.size() > inrush.size() && t.compare(t.size() - inrush.size(), inrush.size(), inrush) == 0) {
        t.erase(t.size() - inrush.size());
        suffix = 1;
    }
    kind = 1;
    // The length test keeps a lone sign from being stripped to an empty text.
    if (t.size() > 1 && t[0] == '>') {
        kind = 2;
        t.erase(0, 1);
    } else if (t.size() > 1 && t[0] == '<') {
        kind = 3;
        t.erase(0, 1);
    }
    if (t == kDash) {
        kind = 0;
        return 0;
    }
    return EdVal(t);
}

double CsvQualNumFromText(const std::string& text, uint8_t& kind) {
    if (!text.empty() && text[0] == '>') {
        kind = 2;
        return EdVal(text.substr(1));
    }
    if (!text.empty() && text[0] == '<') {
        kind = 3;
        return EdVal(text.substr(1));
    }
    if (text == kDash) {
        kind = 0;
        return 0;
    }
    kind = 1;
    return EdVal(text);
}

int32_t CsvBufLong(const uint8_t* buffer, int32_t offset) {
    const uint8_t* p = buffer + offset;
    // Assembles the value lowest byte first, whatever the host's byte order: 1, 2, 0, 0 gives 513.
    // The casts to unsigned keep the shift by 24 from overflowing a signed int. Four bytes must be
    // readable from offset on.
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
