/*
 * Turns the text of a sweep file into columns, and those into curve samples or constellation
 * bytes. The text is cut into lines and fields, and CsvSplitTraces deals the fields out to the
 * traces so that index k means the same file line in every column. The header parser works on the
 * same columns; the row readers start at the first numeric label and stop at CsvRowsEnd.
 * CsvReadSamples relies on units, offsets and phase flags that the header has already put into the
 * records. Both readers convert the rows completely before they replace stored data.
 */
#include "export/csvimprows.h"

#include <cmath>
#include <cstring>

#include "decode/metrec.h"
#include "frame/edval.h"
#include "frame/gnl.h"
#include "frame/msg.h"
#include "orvgen.h"
#include "orvwav.h"
#include "windows/scale/wvcurves.h"
#include "wvsettings.h"

namespace {

// Fills each point for which the file has no number.
constexpr int32_t kNoValue = int32_t(0x80000001u);
constexpr uint8_t kUnitDeg = 11;
constexpr int32_t kConstRowBytes = 32;

// Three codes at the ends of the integer range mean no measurement and must stay out of the phase
// unwrapping.
bool Valid(int32_t s) { return s != 0x7FFFFFFF && s != kNoValue && s != int32_t(0x80000002u); }

// The samples into a new block of the slot.
void StoreColumn(WvCurveSlotRec& slot, const std::vector<int32_t>& samples) {
    // The old block is released before the slot gets a new one. The count is set only after the
    // copy, and the vector must hold kCsvPoints samples.
    WvRegSlotFree(slot);
    if (WvRegSlotAlloc(slot, kCsvPoints, true) != 0) return;
    GenVbStrToGlobal(slot.SmpBuf, 0, samples.data(), int32_t(samples.size() * sizeof(int32_t)));
    slot.Count = kCsvPoints;
}

// Expects a checked hex digit, since whatever is not 0-9 or A-F is taken as lower case. Both 'B'
// and 'b' give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return c - 'a' + 10;
}

}  // namespace

// Only CR LF ends a line. The remainder is added even when empty, so a text ending in CR LF yields
// a last empty line, which CsvRowsEnd drops.
std::vector<std::string> CsvReadLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t p = 0;
    for (;;) {
        const size_t q = text.find("\r\n", p);
        if (q == std::string::npos) {
            lines.push_back(text.substr(p));
            return lines;
        }
        lines.push_back(text.substr(p, q - p));
        p = q + 2;
    }
}

// Empty fields are kept so that columns do not shift: with ';' the line "a;;b" gives three fields
// and "a;" two. An empty line gives none.
std::vector<std::string> CsvFields(const std::string& line, char sep) {
    std::vector<std::string> f;
    if (line.empty()) return f;
    size_t p = 0;
    for (;;) {
        const size_t q = line.find(sep, p);
        if (q == std::string::npos) {
            f.push_back(line.substr(p));
            return f;
        }
        f.push_back(line.substr(p, q - p));
        p = q + 1;
    }
}

// Traces start four columns apart and the last may end after its second: 2, 6, 10 and 14 fields
// give 1 to 4 traces. One field more, as in 7, still rounds to the same count. Results outside 1
// to 4 become 0.
int32_t CsvTraceCount(size_t n) {
    const double count = std::nearbyint((double(n) - 2) / 4 + 1);
    return count >= 1 && count <= 4 ? int32_t(count) : 0;
}

// The second line alone fixes the number of traces. Empty lines keep their index as empty strings.
bool CsvSplitTraces(const std::vector<std::string>& lines, char sep, std::vector<CsvTraceCols>& traces) {
    traces.clear();
    if (lines.size() < 2) return false;
    const int32_t count = CsvTraceCount(CsvFields(lines[1], sep).size());
    if (count == 0) return false;
    traces.resize(size_t(count));
    for (CsvTraceCols& t : traces) {
        t.label.assign(lines.size(), "");
        t.value.assign(lines.size(), "");
        t.third.assign(lines.size(), "");
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].empty()) continue;
        const std::vector<std::string> f = CsvFields(lines[k], sep);
        for (size_t j = 0; j < traces.size(); ++j) {
            // Label and value are required for each trace on a line that is not empty: two traces
            // need at least 6 fields. The third column is optional.
            if (f.size() < 4 * j + 2) return false;
            traces[j].label[k] = f[4 * j];
            traces[j].value[k] = f[4 * j + 1];
            if (f.size() > 4 * j + 2) traces[j].third[k] = f[4 * j + 2];
        }
    }
    return true;
}

// Needs at least one line, which CsvSplitTraces ensures. No more than one empty row is dropped.
size_t CsvRowsEnd(const CsvTraceCols& cols) {
    const size_t last = cols.label.size() - 1;
    // A text editor or a script may leave the last row without its CR LF.
    const bool lastEmpty = cols.label[last].empty() && cols.value[last].empty() && cols.third[last].empty();
    return lastEmpty ? last : last + 1;
}

// A numeric label ends the header. Without one the result equals CsvRowsEnd, so callers count zero
// rows.
size_t CsvDataStart(const CsvTraceCols& cols) {
    const size_t end = CsvRowsEnd(cols);
    for (size_t k = 0; k < end; ++k)
        if (GnlIsNumText(cols.label[k])) return k;
    return end;
}

// Rows fill the points from the first on, and points beyond the last row stay without a value.
// With no rows at all, both slots are filled that way.
bool CsvReadSamples(const CsvTraceCols& cols, WvSettingsRec& stg, WvCurveRec& curve, WvResultRec& res) {
    const size_t d = CsvDataStart(cols);
    const size_t a = CsvRowsEnd(cols) - d;
    if (a > size_t(kCsvPoints)) {
        MsgShow1Arg(14150, " " + std::to_string(a));
        return false;
    }
    // One column only when no row has a second value: a magnitude and phase
    // sweep whose first point is invalid keeps its phase.
    bool two = a == 0;
    for (size_t r = 0; r < a && !two; ++r) two = GnlIsNumText(cols.third[d + r]);
    const uint8_t target = stg.MeasMode == -2 ? res.TvLumUnit : stg.RefUnit;
    const double ref = stg.TransducerOffset + stg.RefOffset;
    const uint8_t imp = stg.Impedance;
    const uint8_t dataUnit = curve.Hdr.DataUnit;
    const bool magPhase = curve.Hdr.MagPhase != 0;
    const bool wrap = stg.PhaseWrap != 0;
    std::vector<int32_t> col1(kCsvPoints, kNoValue), col2(kCsvPoints, kNoValue);
    int32_t prev = kNoValue;
    for (size_t r = 0; r < a; ++r) {
        const std::string& v = cols.value[d + r];
        if (GnlIsNumText(v)) col1[r] = ConvertUnitToDetectorData(EdVal(v), dataUnit, ref, target, imp);
        if (!two) continue;
        const std::string& t = cols.third[d + r];
        if (!GnlIsNumText(t)) continue;
        // Without phase data the third column is a second level and converts exactly like the
        // first.
        if (!magPhase) {
            col2[r] = ConvertUnitToDetectorData(EdVal(t), dataUnit, ref, target, imp);
            continue;
        }
        double x = EdVal(t);
        // Brings the angle back to the wrapped range: 200 becomes -160.
        if (wrap && x > 180) x -= 360;
        int32_t s = ConvertUnitToDetectorData(x, kUnitDeg, ref, kUnitDeg, imp);
        if (wrap && r > 0 && Valid(prev) && Valid(s)) {
            int32_t out = s;
            DetectorDataUnwrap(&prev, &s, &out);
            s = out;
        }
        // Keeps the unwrapped sample, so the next point is compared with the adjusted value. A row
        // without a number leaves prev alone, so unwrapping continues across the gap.
        if (wrap) prev = s;
        col2[r] = s;
    }
    StoreColumn(curve.Slots[0][0], col1);
    // With a single column the second slot is not touched.
    if (two) StoreColumn(curve.Slots[0][1], col2);
    curve.Points = kCsvPoints;
    return true;
}

// The label, not the position, says where a row goes: label 3 fills bytes 96 to 127, whatever the
// order of rows.
bool CsvConstBytes(const CsvTraceCols& cols, std::vector<uint8_t>& bytes) {
    bytes.assign(size_t(kCsvConstRows) * kConstRowBytes, 0);
    const size_t d = CsvDataStart(cols);
    if (CsvRowsEnd(cols) - d != size_t(kCsvConstRows)) return false;
    for (size_t q = 0; q < size_t(kCsvConstRows); ++q) {
        const double k = std::nearbyint(EdVal(cols.label[d + q]));
        // Written as a negated range so that NaN is refused too.
        if (!(k >= 0 && k <= 255)) return false;
        const std::string& v = cols.value[d + q];
        // The length test comes first, because front, back and the subtraction below need at least
        // two characters.
        if (v.size() < 2 || v.front() != '[' || v.back() != ']') return false;
        const std::string hex = v.substr(1, v.size() - 2);
        if (hex.size() / 2 != size_t(kConstRowBytes) || !GnlIsHexText(hex)) return false;
        // Two digits make one byte: "3F" gives 3 * 16 + 15 = 63.
        for (int32_t j = 0; j < kConstRowBytes; ++j)
            bytes[size_t(k) * kConstRowBytes + j] = uint8_t(HexDigit(hex[2 * j]) * 16 + HexDigit(hex[2 * j + 1]));
    }
    return true;
}

// Decodes into a local buffer first, so a malformed row leaves the existing block untouched.
bool CsvReadConstellation(const CsvTraceCols& cols, WvResultRec& res) {
    std::vector<uint8_t> bytes;
    if (!CsvConstBytes(cols, bytes)) {
        MsgShow(14160);
        return false;
    }
    GenElemsFree(&res.DtvBlock);
    if (GenElemsAlloc(&res.DtvBlock, kMetConstBytes, 1, 1) == 0)
        GenVbStrToGlobal(res.DtvBlock, 0, bytes.data(), int32_t(bytes.size()));
    return true;
}
