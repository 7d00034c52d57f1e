// The text form of the five kinds, read.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "decode/analyzer_texts.h"
#include "decode/units.h"
#include "files/edfile.h"
#include "files/mdlfile.h"
#include "files/mdlstd.h"
#include "frame/captions.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "frame/parse.h"
#include "platform/rawfile.h"

namespace {

// Lines are views into the file's text, which outlives the parse.
using Lines = std::vector<std::string_view>;
// The fields of one line, views into it like the lines. The room is kept
// from line to line (a shorter line only lowers n).
struct Fields {
    std::vector<std::string_view> s;
    size_t n = 0;
    size_t size() const { return n; }
    bool empty() const { return n == 0; }
    std::string_view operator[](size_t i) const { return s[i]; }
};

constexpr int32_t kMsgLineError = 13750;
constexpr int32_t kMsgWrongKind = 13760;

// At CR LF only; a final CR LF gives a last, empty element, an empty text none.
Lines SplitLines(const std::string& text) {
    Lines out;
    if (text.empty()) return out;
    // Room for every line at once: a line feed ends each but the last.
    size_t feeds = 0;
    for (const char* p = text.data(), *end = p + text.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))) != nullptr; ++p)
        ++feeds;
    out.reserve(feeds + 1);
    const std::string_view all(text);
    size_t at = 0;
    for (;;) {
        const size_t end = all.find("\r\n", at);
        if (end == std::string_view::npos) {
            out.push_back(all.substr(at));
            return out;
        }
        out.push_back(all.substr(at, end - at));
        at = end + 2;
    }
}

// An empty line has no fields.
void SplitFields(std::string_view line, char sep, Fields& out) {
    size_t n = 0;
    auto put = [&out, &n](std::string_view field) {
        if (n < out.s.size())
            out.s[n] = field;
        else
            out.s.push_back(field);
        ++n;
    };
    if (!line.empty()) {
        size_t at = 0;
        for (;;) {
            const size_t end = line.find(sep, at);
            if (end == std::string_view::npos) {
                put(line.substr(at));
                break;
            }
            put(line.substr(at, end - at));
            at = end + 1;
        }
    }
    out.n = n;
}

// The language texts the reader compares with: the table does not change
// while the program runs, so each is fetched once. A text that expands an
// at-sign (the family name, known only once an instrument answered) is
// fetched anew every time.
const std::string& Key(int32_t id) {
    static auto* kept = new std::unordered_map<int32_t, std::string>;  // lives as long as the program
    const auto it = kept->find(id);
    if (it != kept->end()) return it->second;
    thread_local std::string fresh;
    fresh = LangStr(id);
    if (fresh.find('@') != std::string::npos) return fresh;
    return kept->emplace(id, fresh).first->second;
}

bool HasQuote(std::string_view s) { return s.find_first_of("\"'") != std::string_view::npos; }

// A field that must be numeric; an overflowing number is refused.
bool NumField(const std::string& text, double& value) {
    if (!GnlIsNumText(text)) return false;
    value = EdVal(text);
    return std::isfinite(value);
}

// A number that need not look like one (rows): EdVal, but finite.
bool AnyNumField(std::string_view text, double& value) {
    value = EdVal(text);
    return std::isfinite(value);
}

// The 16-bit integer conversion: a whole number text, blanks around it,
// rounded to the nearest integer (halves to even); false outside -32768 to
// 32767 or for a text that is no number.
bool IntField(std::string_view text, int32_t& value) {
    // Blanks around it go, as StrTrimBlanks takes them.
    const size_t b = text.find_first_not_of(' ');
    const std::string_view t =
        b == std::string_view::npos ? std::string_view() : text.substr(b, text.find_last_not_of(' ') - b + 1);
    // Plain digits (every row number) are their own value; the general
    // reading below would give the same through a conversion to double.
    if (!t.empty() && t.size() <= 5 && t.find_first_not_of("0123456789") == std::string_view::npos) {
        int32_t v = 0;
        for (const char c : t) v = v * 10 + (c - '0');
        if (v > 32767) return false;
        value = v;
        return true;
    }
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const size_t first = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        if (j == first) return false;
        i = j;
    }
    if (i != t.size()) return false;
    const double v = std::nearbyint(EdVal(t));
    if (!(v >= -32768 && v <= 32767)) return false;
    value = int32_t(v);
    return true;
}

// The last stored x as the comparison sees it: through its 15-digit text
// (the "%.15g" form, which to_chars gives without the C library's printf).
double Rounded15(double x) {
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr;
    return EdVal(std::string_view(buf, size_t(end - buf)));
}

// Whether x lies above Rounded15(last) without forming it. The 15-digit
// text is within half a unit of its 15th digit of last, 5e-15 of |last|,
// and the double nearest that text no farther from it than last is: so
// Rounded15(last) is within 1e-14 of |last| of last. Twice that margin
// leaves room for the rounding of the bound itself; nearer (or a bound
// that overflows) the rounded value decides.
bool ClearlyAbove(double x, double last) { return x > last + std::fabs(last) * 2e-14; }

struct Reader {
    const Lines& lines;
    InstrFileRec& rec;
    int16_t& failLine;
    char sep;
    int16_t kind;
    size_t index = 0;
    Fields& f;  // the fields of the line at index, once FieldsAt split it

    void At(size_t i) {
        index = i;
        failLine = int16_t(std::min<size_t>(i, 32767));
    }

    // Splits the line at index into f; false past the last line.
    bool FieldsAt() {
        if (index >= lines.size()) return false;
        SplitFields(lines[index], sep, f);
        return true;
    }

    // A header line "key,value" with the expected key.
    bool KeyLine(int32_t keyId, std::string& value) {
        if (!FieldsAt() || f.size() != 2 || !StrEqualNoCase(f[0], Key(keyId))) return false;
        value = f[1];
        return true;
    }

    bool UnitLine(int32_t keyId, const EdColumnTable& table, uint8_t& unit) {
        std::string v;
        if (!KeyLine(keyId, v)) return false;
        const int16_t code = StgUnitFromText(v);
        if (code < 0 || !EdColHasUnit(table, uint8_t(code))) return false;
        unit = uint8_t(code);
        At(index + 1);
        return true;
    }

    bool StdValue(const MdlStdLine& l, const std::string& v) {
        if (l.val == MdlStdVal::Number) return NumField(v, rec.*l.numField);
        int32_t code = -1;
        double hz = 0;
        uint8_t a = 0, c = 0;
        switch (l.val) {
            case MdlStdVal::MeasType: code = MdlMeasTypeFromText(v); break;
            case MdlStdVal::Switch: code = MdlOnOffFromText(v); break;
            case MdlStdVal::Rbw: code = StgRbwFromText(v, c, a); break;
            case MdlStdVal::Vbw:
                if (!NumField(v, hz)) return false;
                hz = std::nearbyint(hz);
                if (hz >= INT32_MIN && hz <= INT32_MAX) code = StgVbwCodeFromHz(int32_t(hz));
                break;
            case MdlStdVal::Detector: code = StgDetectorFromText(v); break;
            case MdlStdVal::Unit: code = StgUnitFromText(v); break;
            case MdlStdVal::FreqMode: code = MdlFreqModeFromText(v); break;
            case MdlStdVal::RefMode: code = MdlRefModeFromText(v); break;
            default: break;
        }
        if (code < 0 || code > 255) return false;
        rec.*l.byteField = uint8_t(code);
        return true;
    }

    bool StandardLines() {
        uint8_t bit = 0;
        for (const MdlStdLine& l : MdlStdLines()) {
            // The type is read first; it decides which lines follow.
            if (l.val != MdlStdVal::MeasType && !(l.types & bit)) continue;
            std::string v;
            if (!KeyLine(l.keyId, v) || !StdValue(l, v)) return false;
            if (l.val == MdlStdVal::MeasType) {
                bit = MdlStdTypeBit(rec.MeasType);
                MdlStdDefaults(rec);
            }
            At(index + 1);
        }
        return true;
    }

    bool Header() {
        At(0);
        if (!FieldsAt() || f.size() != 2) return false;
        rec.Name = f[1];
        At(1);
        if (!FieldsAt()) return false;
        if (!(f.size() == 2 || (kind == kFileChannels && f.size() == 6))) return false;
        if (StrEqualNoCase(f[0], Key(19229))) {
            if (HasQuote(f[1])) return false;
            rec.Description = f[1];
            At(index + 1);
        } else {
            rec.Description.clear();
        }
        std::string v;
        switch (kind) {
            case kFileCable: {
                double vel = 0;
                if (!KeyLine(19230, v) || !NumField(v, vel) || vel < 500000 || vel > 3e8) return false;
                rec.Velocity = vel;
                At(index + 1);
                return true;
            }
            case kFileLimit: {
                if (!UnitLine(19271, gEdXCols, rec.XUnit)) return false;
                if (!KeyLine(19272, v)) return false;
                const int16_t scale = MdlXScaleFromText(v);
                if (scale < 0) return false;
                rec.XScaling = uint8_t(scale);
                At(index + 1);
                return UnitLine(19273, gEdYCols, rec.YUnit);
            }
            case kFileTransducer:
                return UnitLine(19231, gEdYCols, rec.YUnit);
            case kFileChannels:
                return true;
            case kFileStandard:
                return StandardLines();
            default:
                return false;
        }
    }

    bool PointRow(int16_t& stored, int32_t number) {
        if (f.size() != 3) return false;
        double x = 0, y = 0;
        if (!AnyNumField(f[1], x) || !AnyNumField(f[2], y)) return false;
        if (kind == kFileCable && (!EdColInRange(gEdXCols, gEdXCols.empty() ? 0 : gEdXCols[0].UnitCode, x) ||
                                   !EdColInRange(gEdYCols, gEdYCols.empty() ? 0 : gEdYCols[0].UnitCode, y)))
            return false;
        int32_t row = 0;
        if (!IntField(f[0], row) || row != number) return false;
        if (stored > 0 && !ClearlyAbove(x, rec.X[stored - 1])) {
            const double last = Rounded15(rec.X[stored - 1]);
            if (x < last) return false;
            if (x == last && kind != kFileLimit) return true;  // a repeated x is dropped
        }
        rec.X[stored] = x;
        rec.Y[stored] = y;
        rec.Count = ++stored;
        return true;
    }

    bool ChannelRow(int16_t& stored, int32_t number) {
        if (f.size() != 6 || HasQuote(f[1])) return false;
        int32_t first = 0, count = 0, row = 0;
        if (!IntField(f[2], first) || first < 0 || first > 9999) return false;
        if (!IntField(f[4], count) || count < 1 || first + count - 1 > 9999) return false;
        if (!IntField(f[0], row) || row != number) return false;
        double freq = 0, spacing = 0;
        if (!AnyNumField(f[3], freq) || !AnyNumField(f[5], spacing)) return false;
        InstrChannelRec& c = rec.Channels[stored];
        c.Band = f[1];
        c.FirstChannel = first;
        c.FirstFreq = freq;
        c.ChannelCount = count;
        c.Spacing = spacing;
        rec.Count = ++stored;
        return true;
    }

    // Rows are stored from the start of the arrays, whatever Count the
    // caller left: a record that was not cleared can not push them past
    // the end.
    bool Rows() {
        const size_t firstRow = index;
        const int16_t limit = MdlRowLimit(kind);
        int16_t stored = 0;
        for (size_t i = firstRow; i < lines.size(); ++i) {
            At(i);
            FieldsAt();
            if (f.empty()) return true;
            if (stored >= limit) return false;
            const int32_t number = int32_t(std::min<size_t>(i - firstRow + 1, INT32_MAX));
            if (kind == kFileChannels) {
                if (!ChannelRow(stored, number)) return false;
            } else if (kind <= kFileTransducer) {
                if (!PointRow(stored, number)) return false;
            } else {
                return false;
            }
        }
        return true;
    }
};

bool Parse(const Lines& lines, InstrFileRec& rec, int16_t& failLine, char sep) {
    failLine = 0;
    // The fields' room is kept from file to file as well: a list of a
    // folder's files then allocates for none of their lines. Nothing the
    // parse calls reads a file, so the scratch is never in use twice.
    thread_local Fields scratch;
    Reader r{lines, rec, failLine, sep, gFileKind, 0, scratch};
    return r.Header() && r.Rows();
}

enum class Lookup { None, Match, WrongKind };

// The kind the first line's key names with this separator; a kind other
// than the expected one ends the read (reported by the caller).
Lookup KeyLookup(std::string_view first, char sep, int16_t& found) {
    // The first field as SplitFields gives it; an empty line has none.
    if (first.empty()) return Lookup::None;
    const std::string_view key = first.substr(0, first.find(sep));
    for (int16_t k = 0; k < kFileKindCount; ++k) {
        if (!StrEqualNoCase(key, Key(kTxtKindNameKey + k))) continue;
        found = k;
        if (gFileKind == kFileAny) {
            MdlSetKind(k);
            return Lookup::Match;
        }
        return k == gFileKind ? Lookup::Match : Lookup::WrongKind;
    }
    return Lookup::None;
}

bool IsCsv(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    return StrEqualNoCase(path.substr(dot), Key(kTxtExtCsv));
}

void StoreFileTime(InstrFileRec& rec, time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return;
    rec.Year = int16_t(tm.tm_year + 1900);
    rec.Month = int16_t(tm.tm_mon + 1);
    rec.Day = int16_t(tm.tm_mday);
    rec.Hour = int16_t(tm.tm_hour);
    rec.Minute = int16_t(tm.tm_min);
    rec.Second = int16_t(tm.tm_sec);
}

int MinimumLines(int16_t kind) {
    switch (kind) {
        case kFileCable:
        case kFileLimit:
        case kFileTransducer: return 3;
        case kFileChannels: return 2;
        case kFileStandard: return 10;
        default: return 0;
    }
}

enum class Outcome { Read, Failed, Silent };

Outcome ReadLines(const Lines& lines, bool csv, InstrFileRec& rec, int16_t& failLine) {
    if (lines.empty()) return Outcome::Failed;
    const std::string_view first = lines[0];
    // The first character that is no blank.
    const size_t lead = first.find_first_not_of(' ');
    if (lead != std::string_view::npos && first[lead] >= '0' && first[lead] <= '9') {
        // A row where the name line should be: the separator is the last
        // one the line holds, and the kind is taken as expected.
        const size_t at = first.find_last_of(";,");
        if (at == std::string_view::npos || gFileKind == kFileAny) return Outcome::Failed;
        return Parse(lines, rec, failLine, first[at]) ? Outcome::Read : Outcome::Failed;
    }
    int16_t found = 0;
    auto wrongKind = [&found] {
        MsgShow2Arg(kMsgWrongKind, LangStr(kTxtKindNoun + found), LangStr(kTxtKindNoun + gFileKind));
        return Outcome::Silent;
    };
    if (!csv) {
        const Lookup l = KeyLookup(first, ',', found);
        if (l == Lookup::WrongKind) return wrongKind();
        if (!(l == Lookup::None && gFileKind == kFileAny) && Parse(lines, rec, failLine, ',')) return Outcome::Read;
    }
    char sep = 0;
    for (char s : {';', ','}) {
        const Lookup l = KeyLookup(first, s, found);
        if (l == Lookup::WrongKind) return wrongKind();
        if (l == Lookup::Match) {
            sep = s;
            break;
        }
    }
    if (sep == 0 || gFileKind == kFileAny) return Outcome::Failed;
    return Parse(lines, rec, failLine, sep) ? Outcome::Read : Outcome::Failed;
}

}  // namespace

namespace {

// The text that was read (status), parsed; title names the file in messages.
MdlReadResult ReadText(FsReadStatus status, const std::string& text, int64_t modified, bool csv,
                       const std::string& title, InstrFileRec& rec, int16_t& failLine, bool showErrors) {
    switch (status) {
    case FsReadStatus::Ok: break;
    case FsReadStatus::Missing:
    case FsReadStatus::NotRegular: return MdlReadResult::Missing;
    default:
        // A file that exists but cannot be taken in is a read error at its
        // first line.
        if (showErrors) MsgShow2Arg(kMsgLineError, "1", EdFileTitle(title));
        return MdlReadResult::Unreadable;
    }
    const Lines lines = SplitLines(text);
    if (int(lines.size()) < MinimumLines(gFileKind)) return MdlReadResult::Short;
    const Outcome outcome = ReadLines(lines, csv, rec, failLine);
    if (outcome == Outcome::Read) {
        StoreFileTime(rec, time_t(modified));
        return MdlReadResult::Read;
    }
    if (outcome == Outcome::Silent) return MdlReadResult::WrongKind;
    if (showErrors) MsgShow2Arg(kMsgLineError, std::to_string(failLine + 1), EdFileTitle(title));
    return MdlReadResult::Format;
}

}  // namespace

MdlReadResult MdlReadWhy(const std::string& path, InstrFileRec& rec, int16_t& failLine, bool showErrors) {
    failLine = 0;
    const bool csv = IsCsv(path);
    // The date comes from the open file itself: one open and read a file.
    std::string text;
    int64_t modified = 0;
    const FsReadStatus status = FsReadWhole(path, kMdlFileMax, text, nullptr, &modified);
    return ReadText(status, text, modified, csv, path, rec, failLine, showErrors);
}

MdlReadResult MdlReadWhyAt(int folderFd, const std::string& name, std::string& buffer, InstrFileRec& rec,
                           int16_t& failLine, bool showErrors) {
    failLine = 0;
    const bool csv = IsCsv(name);
    int64_t modified = 0;
    const FsReadStatus status = FsReadWholeAt(folderFd, name, kMdlFileMax, buffer, nullptr, &modified);
    return ReadText(status, buffer, modified, csv, name, rec, failLine, showErrors);
}

bool MdlRead(const std::string& path, InstrFileRec& rec, int16_t& failLine, bool showErrors) {
    return MdlReadWhy(path, rec, failLine, showErrors) == MdlReadResult::Read;
}
