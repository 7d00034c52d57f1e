/*
 * Reads locale-written numbers in layers: StrParseValue first offers a time text to StrTextToSecs,
 * else gathers the number and hands it to StrToDouble, then applies the prefix or time unit.
 * StrToDouble takes a leading number and ignores what follows, while the other two refuse
 * leftovers. The separators are asked for on each call and not kept here. The cut functions all
 * get their position from CutPos, and the widest-text functions share one loop that is given the
 * cut to apply.
 */
#include "frame/parse.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "frame/captions.h"
#include "frame/format.h"
#include "frame/settings.h"
#include "orvgen.h"
#include "platform/cp1252.h"
#include "platform/picturebox.h"

namespace {

constexpr int32_t kIdHours = 16755, kIdDays = 16756, kIdWeeks = 16757;
constexpr char kMicroSign = char(0xB5);  // Windows-1252

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Position (0-based) of the second occurrence of sep, npos when none.
size_t SecondOf(const std::string& text, const std::string& sep) {
    if (sep.empty()) return std::string::npos;
    const size_t first = text.find(sep);
    if (first == std::string::npos) return first;
    // The search goes on behind the whole first separator, so one of several characters cannot
    // match overlapping itself.
    return text.find(sep, first + sep.size());
}

// Where the separator cuts: the separator itself, else the second time
// separator; npos when there is neither.
size_t CutPos(const std::string& text, const std::string& sep) {
    const std::string s = sep.empty() ? IniDecimalSep() : sep;
    const size_t p = s.empty() ? std::string::npos : text.find(s);
    // With ":" as time separator, "1:30:00" is cut at index 4 into "1:30" and ":00", while "1:30"
    // has only one and stays uncut.
    return p != std::string::npos ? p : SecondOf(text, IniTimeSep());
}

// Whole-number value of a run of characters, 0 for what is not a number.
int WholeNumber(const std::string& s) {
    int v = 0;
    const std::string t = StrTrimBlanks(s);
    // On failure, overflow included, from_chars leaves v alone, so the 0 set above stands. It
    // stops at the first other character: "12x" gives 12.
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// Whether a number text out of the double range is too large (rather than
// too small): its first significant digit stands at a positive power of ten.
// The digit exponent saturates, so any length of exponent keeps its sign.
bool Overflows(const std::string& num) { return StrDigitExp(num, 0) > 0; }

// Widths beyond the 16-bit result stop at its end rather than wrapping.
int16_t Measured(PictureBox* box, const std::string& text) {
    return int16_t(std::min<long>(std::lround(box->TextWidth(text)), std::numeric_limits<int16_t>::max()));
}

}  // namespace

// ---- numbers ------------------------------------------------------------------

bool StrToDouble(const std::string& text, double& value) {
    value = 0;
    const std::string dec = IniDecimalSep(), thou = IniThousandSep();
    std::string t = text;
    // Thousands separators must go before the decimal one becomes a point. "1.234,5" turns into
    // "1234,5" and then "1234.5"; the other way round, both points would be removed. When both
    // separators are the same text nothing is removed, so the decimal one survives.
    if (dec != thou && !thou.empty()) t = StrReplace(t, thou, "");
    if (!dec.empty() && dec != ".") t = StrReplace(t, dec, ".");
    // The leading number: blanks, sign, digits, point, digits, exponent.
    size_t i = t.find_first_not_of(' ');
    // An empty or blank text succeeds with 0, so a caller that needs a digit must check that
    // itself, as StrParseValue does.
    if (i == std::string::npos) return true;
    std::string num;
    if (t[i] == '+' || t[i] == '-') num += t[i++];
    bool digits = false;
    for (; i < t.size() && IsDigit(t[i]); ++i, digits = true) num += t[i];
    if (i < t.size() && t[i] == '.') {
        num += t[i++];
        for (; i < t.size() && IsDigit(t[i]); ++i, digits = true) num += t[i];
    }
    // A lone sign or point also counts as 0 and success.
    if (!digits) return true;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        // The exponent is collected apart with its own index and joined only if it has a digit, so
        // "5e+" reads as 5.
        size_t j = i + 1;
        std::string ex = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ex += t[j++];
        const size_t start = j;
        for (; j < t.size() && IsDigit(t[j]); ++j) ex += t[j];
        if (j > start) num += ex;
    }
    const char* b = num.data();
    // from_chars accepts a minus sign but no plus sign.
    if (*b == '+') ++b;
    double v = 0;
    const auto res = std::from_chars(b, num.data() + num.size(), v);
    // from_chars reports too large and too small with the same code, so the text itself has to
    // tell: "1e999" returns false, "1e-999" true. value keeps its 0 in both cases.
    if (res.ec == std::errc::result_out_of_range) return !Overflows(num);  // underflow reads 0
    if (res.ec != std::errc() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Case matters: m is -3 but M is 6; k alone is taken in both cases. The caller steps over the
// letter only when the result is not 0.
int16_t StrPrefixExp(const std::string& text) {
    if (text.empty()) return 0;
    switch (text[0]) {
    case 'a': return -18;
    case 'f': return -15;
    case 'p': return -12;
    case 'n': return -9;
    case 'u': case kMicroSign: return -6;
    case 'm': return -3;
    case 'k': case 'K': return 3;
    case 'M': return 6;
    case 'G': return 9;
    case 'T': return 12;
    default: return 0;
    }
}

bool StrTextToSecs(const std::string& text, double& seconds) {
    // seconds is written only on success, which lets StrParseValue go on to read the same text as
    // a plain number.
    const std::string t0 = StrTrimBlanks(text);
    if (t0.empty()) return false;
    std::string t = t0;
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        t.erase(0, 1);
    }
    const std::string sep = IniTimeSep();
    if (sep.empty()) return false;
    const size_t s1 = t.find(sep);
    if (s1 == std::string::npos) return false;
    const size_t s2 = t.find(sep, s1 + sep.size());
    if (s2 == std::string::npos) return false;
    const std::string h = t.substr(0, s1);
    const std::string m = t.substr(s1 + sep.size(), s2 - s1 - sep.size());
    const std::string s = t.substr(s2 + sep.size());
    // Empty hours or minutes pass this test and count as 0, while a blank or a second sign is
    // refused.
    for (char c : h + m)
        if (!IsDigit(c)) return false;
    double hours = 0, minutes = 0;
    // Summing in double lets an overlong run of digits grow to infinity, which the finite check
    // below catches, where an integer would overflow.
    for (char c : h) hours = hours * 10 + (c - '0');
    for (char c : m) minutes = minutes * 10 + (c - '0');
    // Minutes and seconds must stay below 60, hours have no such limit: "100:00:00" is 360000
    // seconds.
    if (minutes >= 60) return false;
    // Seconds: digits with at most one locale decimal separator.
    const std::string dec = IniDecimalSep();
    std::string plain;
    bool point = false, digit = false;
    for (size_t i = 0; i < s.size();) {
        if (IsDigit(s[i])) {
            plain += s[i++];
            digit = true;
        } else if (!dec.empty() && s.compare(i, dec.size(), dec) == 0 && !point) {
            // A point is stored whatever the locale, because from_chars knows no other decimal
            // separator.
            plain += '.';
            point = true;
            i += dec.size();
        } else {
            return false;
        }
    }
    if (!digit) return false;
    double secs = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), secs);
    if (secs >= 60) return false;
    // "-1:30:00" arrives here as 1, 30 and 0, makes (60 + 30) * 60 = 5400 and leaves as -5400.
    const double total = (hours * 60 + minutes) * 60 + secs;
    if (!std::isfinite(total)) return false;  // hours beyond the double range
    seconds = negative ? -total : total;
    return true;
}

bool StrParseValue(const std::string& text, double& value, const std::string& unit, int16_t timeFlag) {
    // From here i moves through the text once: sign, number, prefix, unit word, and then nothing
    // but blanks may remain. With German separators and unit "Hz", "1.234,5 kHz" yields 1234.5, b
    // = 3 and the word "Hz", so value becomes 1234500. value is set last, after every check.
    const bool timeRules = unit == "s" && timeFlag != 0;
    if (timeRules && StrTextToSecs(text, value)) return true;
    const std::string dec = IniDecimalSep(), thou = IniThousandSep();
    size_t i = 0;
    const size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == ' ') ++i;
    };
    // Asking at i == n is allowed and finds nothing; beyond n compare would throw, so i must not
    // pass the end.
    auto at = [&](const std::string& s) { return !s.empty() && text.compare(i, s.size(), s) == 0; };
    skipBlanks();
    std::string num;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        num += text[i++];
        // Blanks after the sign are dropped here because StrToDouble would stop at them: "- 5" is
        // -5.
        skipBlanks();
    }
    bool digitSeen = false;
    for (;;) {
        if (i < n && IsDigit(text[i])) {
            num += text[i++];
        } else if (at(thou)) {
            // Separators are kept as written, since StrToDouble converts them. Their grouping is
            // not checked: with "." for thousands, "1.2" is 12.
            num += thou;
            i += thou.size();
        } else {
            break;
        }
        digitSeen = true;
    }
    if (at(dec)) {
        num += dec;
        i += dec.size();
        // Starting over makes a digit after the decimal separator compulsory: with a comma, ",5"
        // is accepted and "5," is not.
        digitSeen = false;
        for (; i < n && IsDigit(text[i]); ++i, digitSeen = true) num += text[i];
    }
    double v = 0;
    if (!digitSeen || !StrToDouble(num, v)) return false;
    skipBlanks();
    int16_t b = 0;
    if (i < n) {
        // The prefix is tried before the unit, so a lone "m" is taken as a prefix, never as a unit
        // word.
        b = StrPrefixExp(text.substr(i, 1));
        if (b != 0) ++i;
    }
    const size_t wordEnd = std::min(text.find(' ', i), n);
    std::string word = text.substr(i, wordEnd - i);
    i = wordEnd;
    if (timeRules) {
        int32_t factor = 0;
        if (word == LangStr(kIdHours)) factor = 3600;
        else if (word == LangStr(kIdDays)) factor = 86400;
        else if (word == LangStr(kIdWeeks)) factor = 604800;
        if (factor != 0) {
            // A time word takes no prefix.
            if (b != 0) return false;
            v *= factor;
            // The value is in seconds now, so the word is renamed to pass the unit comparison
            // below.
            word = "s";
        } else if (word.empty() && b == -3) {
            // Only a bare "m" means minutes: "90 m" gives 5400, while "90 ms" still has the word
            // "s" and gives 0.09. b is cleared so that the factor 1/1000 is not applied as well.
            v *= 60;
            b = 0;
            word = "s";
        }
    }
    v *= std::pow(10.0, b);
    if (!std::isfinite(v)) return false;  // the prefix or time unit overflows, as an overflowing number
    // An empty expected unit lets any word pass; otherwise the comparison is exact, so "khz" fails
    // for "Hz".
    if (!word.empty() && !unit.empty() && word != unit) return false;
    skipBlanks();
    if (i < n) return false;
    value = v;
    return true;
}

double StrStampToDate(const std::string& text) {
    auto field = [&](size_t pos, size_t len) {
        // substr throws for a start beyond the end, hence the test. Missing fields become 0, so a
        // stamp with only its eight date digits gets the time "0 0 0".
        return pos < text.size() ? WholeNumber(text.substr(pos, len)) : 0;
    };
    const std::string date = std::to_string(field(0, 4)) + " " + std::to_string(field(4, 2)) + " " +
                             std::to_string(field(6, 2));
    const std::string time = std::to_string(field(8, 2)) + " " + std::to_string(field(10, 2)) + " " +
                             std::to_string(field(12, 2));
    return GenStrToDate(date.c_str(), time.c_str());
}

// ---- separator cuts ---------------------------------------------------------------

std::string StrLeftOfSep(const std::string& text, const std::string& sep) {
    const size_t p = CutPos(text, sep);
    return p == std::string::npos ? text : text.substr(0, p);
}

// Complements StrLeftOfSep: the two results joined give the text again, as an uncut text is all
// left part and this returns "".
std::string StrRightFromSep(const std::string& text, const std::string& sep) {
    const size_t p = CutPos(text, sep);
    return p == std::string::npos ? "" : text.substr(p);
}

std::string StrRightAfterSep(const std::string& text, const std::string& sep) {
    const std::string r = StrRightFromSep(text, sep);
    return r.size() <= sep.size() ? "" : r.substr(sep.size());
}

// ---- small text routines -------------------------------------------------------------

std::string StrReplace(const std::string& text, const std::string& search, const std::string& replacement) {
    // An empty search text would be found at the same position forever.
    if (text.empty() || search.empty()) return text;
    std::string out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = text.find(search, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out += replacement;
        // The search resumes behind the hit in the original text, so a replacement that contains
        // the search text is not replaced again.
        pos = hit + search.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// An empty path becomes a single backslash.
std::string StrAddBackslash(const std::string& path) {
    return !path.empty() && path.back() == '\\' ? path : path + "\\";
}

// Takes off one backslash at most, so a root such as "C:\" becomes "C:".
std::string StrCutBackslash(const std::string& path) {
    return !path.empty() && path.back() == '\\' ? path.substr(0, path.size() - 1) : path;
}

namespace {
bool Plain(char c) { return static_cast<unsigned char>(c) < 0x80; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// StrTrimBlanks without a copy: readers compare each line's key, and a
// key longer than a short string's room would cost an allocation each.
std::string_view TrimmedView(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
}  // namespace

bool StrEqualNoCase(std::string_view a, std::string_view b) {
    const std::string_view ta = TrimmedView(a), tb = TrimmedView(b);
    // Every character is one unit of the folded text, and the full folding
    // compares unit by unit: texts of two lengths differ, and so do two
    // ASCII characters that differ as ASCII letters fold. Plain ASCII (file
    // keys, units, most names) is decided here; a text that holds other
    // characters goes through the full case folding.
    if (ta.size() != tb.size()) return false;
    for (size_t i = 0; i < ta.size(); ++i) {
        if (!Plain(ta[i]) || !Plain(tb[i]))
            return Cp1252ToQ(std::string(ta)).compare(Cp1252ToQ(std::string(tb)), Qt::CaseInsensitive) == 0;
        if (AsciiLower(ta[i]) != AsciiLower(tb[i])) return false;
    }
    return true;
}

// ---- widest text of a list ----------------------------------------------------------

namespace {
template <class Part>
int16_t MaxWidthOf(PictureBox* box, const std::vector<std::string>& list, int16_t n, Part part) {
    int16_t widest = 0;
    if (!box) return 0;
    // n is cut to the range the list has: negative counts as 0, and a list of 4 elements allows
    // indexes 1 to 3. The test for an empty list keeps size() - 1 from wrapping round to a huge
    // number.
    const size_t last = std::min<size_t>(size_t(std::max<int16_t>(n, 0)), list.empty() ? 0 : list.size() - 1);
    for (size_t i = 1; i <= last; ++i) {
        if (list[i].empty()) continue;
        widest = std::max(widest, Measured(box, part(list[i])));
    }
    return widest;
}
}  // namespace

int16_t StrMaxWidth(PictureBox* box, const std::vector<std::string>& list, int16_t n) {
    return MaxWidthOf(box, list, n, [](const std::string& s) { return s; });
}

int16_t StrMaxWidthLeft(PictureBox* box, const std::vector<std::string>& list, int16_t n,
                        const std::string& sep) {
    return MaxWidthOf(box, list, n, [&](const std::string& s) { return StrLeftOfSep(s, sep); });
}

int16_t StrMaxWidthRight(PictureBox* box, const std::vector<std::string>& list, int16_t n,
                         const std::string& sep) {
    return MaxWidthOf(box, list, n, [&](const std::string& s) { return StrRightFromSep(s, sep); });
}

int16_t StrMaxWidthRange(PictureBox* box, const std::vector<std::string>& list, int16_t n, int16_t first) {
    if (n <= 0 || first < 0 || size_t(first) + size_t(n) > list.size()) return 0;
    // Puts an unused element in front because StrMaxWidth starts at 1: with first 0 and n 2,
    // elements 0 and 1 move to 1 and 2.
    std::vector<std::string> part(1);
    part.insert(part.end(), list.begin() + first, list.begin() + first + n);
    return StrMaxWidth(box, part, n);
}

// Only the space character counts as a blank; tabs and line ends stay.
std::string StrTrimBlanks(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
