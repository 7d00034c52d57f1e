// The file text of the five kinds both ways, and the transducer reduction.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "files/filecmd.h"
#include "orvgen.h"

namespace {

// b: parts before the first point, a: parts per point, m: most parts.
struct KindShape {
    int b, a, m;
};
// Indexed by kind 0 to 3. The eight shared parts are the name, six date and time numbers and the
// description; a cable model adds one, so its b is 9. m follows from the most points: 9 + 2 * 20 =
// 49, 11 + 2 * 25 = 61, 9 + 2 * 300 = 609, 8 + 5 * 15 = 83.
const KindShape kShapes[4] = {{9, 2, 49}, {11, 2, 61}, {9, 2, 609}, {8, 5, 83}};

// ---- standard fields in wire order -------------------------------------------------
// One field of a standard: a byte or a 64-bit float of the record.
struct StdField {
    // Exactly one of the two pointers is set; the loops over the field lists test d first and take
    // b otherwise.
    uint8_t InstrFileRec::*b = nullptr;
    double InstrFileRec::*d = nullptr;
};

#define FB(f) StdField{&InstrFileRec::f, nullptr}
#define FD(f) StdField{nullptr, &InstrFileRec::f}

// Both InstrFileText and InstrFileParse walk these lists, so the order here is the wire order in
// both directions, and a field added or dropped also needs a new part count in StdFields.
const std::vector<StdField> kFieldsPower = {
    FB(AutoRBW1), FB(RBW1), FB(AutoVBW1), FB(VBW1), FD(CBW1), FB(AutoSWT1),
    FD(SWT1), FB(TrcDet1), FB(AutoSpan1), FD(Span1), FB(Unit1), FD(MeasTime1)};

const std::vector<StdField> kFieldsCarrierNoise = {
    FB(AutoRBW1), FB(RBW1), FB(AutoVBW1), FB(VBW1), FB(AutoSWT1), FD(SWT1), FB(AutoSpan1),
    FD(Span1), FB(TrcDet1), FD(CBW1), FB(Unit1), FB(FreqInputMode), FB(RefMode), FD(ManualRef),
    FB(AutoRBW2), FB(RBW2), FB(AutoVBW2), FB(VBW2), FB(AutoSWT2), FD(SWT2), FB(AutoSpan2),
    FD(Span2), FB(TrcDet2), FD(CBW2), FD(RatioCBW2), FB(FreqCoupled2), FD(FreqOffset2), FB(NoiseCorrection2)};

const std::vector<StdField> kFieldsCsoCtb = {
    FB(AutoRBW1), FB(RBW1), FB(AutoVBW1), FB(VBW1), FB(AutoSWT1), FD(SWT1), FB(AutoSpan1),
    FD(Span1), FB(TrcDet1), FD(CBW1), FB(Unit1), FB(FreqInputMode), FB(ManualRefOn), FD(ManualRef),
    FB(AutoRBW2), FB(RBW2), FB(AutoVBW2), FB(VBW2), FB(AutoSWT2), FD(SWT2), FB(AutoSpan2),
    FD(Span2), FB(TrcDet2), FB(FreqCoupled2), FD(FreqOffset2), FB(NoiseCorrection2),
    FB(AutoRBW3), FB(RBW3), FB(AutoVBW3), FB(VBW3), FB(AutoSWT3), FD(SWT3), FB(AutoSpan3),
    FD(Span3), FB(TrcDet3), FB(FreqCoupled3), FD(FreqOffset3), FB(NoiseCorrection3)};

#undef FB
#undef FD

// Fields of a type and the part count a downloaded standard of it has
// (one part more than the fields: the instrument ends it with a field the
// program does not read). Null for an unknown type.
const std::vector<StdField>* StdFields(uint8_t type, int* parts) {
    // The counts include the nine parts before the fields: kStdCarrierNoise has 9 + 28 + 1 unread
    // = 38 and kStdCsoCtb 9 + 38 + 1 = 48, while the power list fills its 21 exactly as 9 + 12.
    switch (type) {
        case kStdChannelPower:
        case kStdTdma:
        case kStdObw:
            *parts = 21;
            return &kFieldsPower;
        case kStdCarrierNoise:
            *parts = 38;
            return &kFieldsCarrierNoise;
        case kStdCsoCtb:
            *parts = 48;
            return &kFieldsCsoCtb;
        default:
            return nullptr;
    }
}

// ---- number reading ------------------------------------------------------------------
// The tolerant reader: "," counts as ".", blanks before the number and
// anything after it (the closing CR) do no harm; false when no number starts.
bool ReadNum(const std::string& part, double& value) {
    std::string t = part;
    for (char& c : t)
        if (c == ',') c = '.';
    size_t i = 0;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    // from_chars reads "." whatever the C library's number locale says; it
    // takes no "+" sign, so one is stepped over here.
    if (i + 1 < t.size() && t[i] == '+' && t[i + 1] != '-') ++i;
    double v = 0;
    const auto res = std::from_chars(t.data() + i, t.data() + t.size(), v);
    // from_chars stops at the first character it cannot use, so "1.5" followed by a CR gives 1.5.
    // Infinity and NaN are refused, and value keeps its old content on every failure.
    if (res.ec != std::errc() || res.ptr == t.data() + i || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Integers: digits with blanks (and the closing CR) around them.
bool ReadInt(const std::string& part, int64_t lo, int64_t hi, int64_t& value) {
    size_t i = 0, e = part.size();
    while (i < e && part[i] == ' ') ++i;
    while (e > i && (part[e - 1] == ' ' || part[e - 1] == '\r' || part[e - 1] == '\n')) --e;
    if (i == e) return false;
    size_t k = i;
    if (part[k] == '-' || part[k] == '+') ++k;
    // Ten digits hold every 32-bit number and cannot overflow the 64-bit conversion below; leading
    // zeros count towards the ten.
    if (k == e || e - k > 10) return false;
    for (size_t j = k; j < e; ++j)
        if (part[j] < '0' || part[j] > '9') return false;
    const int64_t v = std::strtoll(part.substr(i, e - i).c_str(), nullptr, 10);
    if (v < lo || v > hi) return false;
    value = v;
    return true;
}

// A quoted text part: its quotes taken off; false when it is not quoted.
bool ReadQuoted(const std::string& part, std::string& text) {
    std::string p = part;
    while (!p.empty() && (p.back() == '\r' || p.back() == '\n')) p.pop_back();
    if (p.size() < 2 || p.front() != '\'' || p.back() != '\'') return false;
    text = p.substr(1, p.size() - 2);
    return true;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t at = 0;
    // Each comma ends a part, so n commas give n + 1 parts and an empty text still gives one empty
    // part.
    for (;;) {
        const size_t comma = text.find(',', at);
        parts.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return parts;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

std::string InstrPlainNum(double value) {
    if (!std::isfinite(value)) value = 0;
    if (value == 0) return " 0";
    // Written with "." whatever the C library's number locale says.
    char buf[40];
    // Works on the magnitude, as the sign takes a column of its own: -0.25 becomes "0.25", loses
    // its zero and returns as "-.25". Fifteen significant digits are kept, so 1e15 is written as
    // "1e+15".
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::general, 15);
    std::string t(buf, res.ptr);
    if (t.size() > 1 && t[0] == '0' && t[1] == '.') t.erase(0, 1);
    return (value < 0 ? "-" : " ") + t;
}

std::string InstrFileText(const InstrFileRec& rec, int16_t kind) {
    if (kind < 0 || kind > 4) return "";
    if (rec.Name.empty() || !InstrFileTextOk(rec.Name) || !InstrFileTextOk(rec.Description)) return "";
    std::string t = Quoted(rec.Name);
    for (int16_t v : {rec.Year, rec.Month, rec.Day, rec.Hour, rec.Minute, rec.Second}) t += "," + std::to_string(v);
    t += "," + Quoted(rec.Description);
    auto num = [&t](double v) { t += "," + InstrPlainNum(v); };
    // Count is held to the size of the arrays, so a wrong count cannot read past them; a negative
    // one gives no points.
    const int points = std::clamp<int>(rec.Count, 0, kind == kFileChannels ? kInstrFileRowsMax : kInstrFilePointsMax);
    switch (kind) {
        case kFileCable:
            // The wire carries m/s, so a percentage is converted first: 66 becomes 66 * 300000000
            // / 100 = 198000000.
            num(rec.VelocityRelative ? rec.Velocity * 300000000.0 / 100.0 : rec.Velocity);
            break;
        case kFileLimit:
            num(rec.XUnit);
            num(rec.XScaling);
            num(rec.YUnit);
            break;
        case kFileTransducer:
            num(rec.YUnit);
            break;
        case kFileStandard: {
            num(rec.MeasType);
            int parts = 0;
            const std::vector<StdField>* fields = StdFields(rec.MeasType, &parts);
            if (!fields) return "";
            for (const StdField& f : *fields) {
                if (f.d)
                    num(rec.*f.d);
                else
                    num(rec.*f.b);
            }
            // The text ends with the last listed field; the extra closing part that the parser
            // counts for kStdCarrierNoise and kStdCsoCtb is not written.
            return t;
        }
        default:
            break;
    }
    if (kind == kFileChannels) {
        for (int i = 0; i < points; ++i) {
            const InstrChannelRec& r = rec.Channels[i];
            if (!InstrFileTextOk(r.Band)) return "";
            t += "," + Quoted(r.Band);
            num(r.FirstChannel);
            num(r.FirstFreq);
            num(r.ChannelCount);
            num(r.Spacing);
        }
    } else {
        for (int i = 0; i < points; ++i) {
            num(rec.X[i]);
            num(rec.Y[i]);
        }
    }
    return t;
}

void InstrFileParse(const ByteBuf& answer, InstrFileRec& rec, int16_t kind) {
    const std::vector<std::string> parts = Split(std::string(answer.begin(), answer.end()));
    // Split gives one part even for an empty answer, so that case is set to 0 and fails the count
    // tests below.
    const int n = answer.empty() ? 0 : int(parts.size());
    auto bad = [] { ComSetError(kCmdBadData); };
    if (kind < 0 || kind > 4) return bad();
    // a stays 0 for a standard, which returns from the switch before the division by a.
    int b = 9, a = 0;
    if (kind == kFileStandard) {
        // 21 is the smallest count a standard can have, and it makes sure parts[8] exists for the
        // type.
        if (n < 21) return bad();
    } else {
        const KindShape& s = kShapes[kind];
        b = s.b;
        a = s.a;
        // At least one point, whole points only, and no more than the arrays hold: a limit line of
        // 15 parts has (15 - 11) / 2 = 2 points, one of 16 is refused.
        if (n < s.b + s.a || n > s.m || (n - s.b) % s.a != 0) return bad();
    }
    // A standard of an unknown type, or with the wrong count for its type,
    // leaves the record as it was.
    const std::vector<StdField>* stdFields = nullptr;
    int64_t stdType = 0;
    if (kind == kFileStandard) {
        int want = 0;
        if (!ReadInt(parts[8], 0, 255, stdType)) return bad();
        stdFields = StdFields(uint8_t(stdType), &want);
        if (!stdFields || n != want) return bad();
    }
    std::string name, descr;
    if (!ReadQuoted(parts[0], name)) return bad();
    // From here on the record is filled as the parts are read, so a bad part further on leaves it
    // partly new; callers go by the error code.
    rec.Name = name;
    int64_t date[6];
    for (int i = 0; i < 6; ++i) {
        if (!ReadInt(parts[size_t(i) + 1], INT16_MIN, INT16_MAX, date[i])) return bad();
        int16_t* field[6] = {&rec.Year, &rec.Month, &rec.Day, &rec.Hour, &rec.Minute, &rec.Second};
        *field[i] = int16_t(date[i]);
    }
    if (!ReadQuoted(parts[7], descr)) return bad();
    rec.Description = descr;
    double v = 0;
    int64_t iv = 0;
    switch (kind) {
        case kFileCable:
            if (!ReadNum(parts[8], v)) return bad();
            rec.Velocity = v;
            break;
        case kFileLimit: {
            uint8_t* bytes[3] = {&rec.XUnit, &rec.XScaling, &rec.YUnit};
            for (int i = 0; i < 3; ++i) {
                if (!ReadNum(parts[size_t(i) + 8], v)) return bad();
                // The range is tested after rounding: -0.4 becomes 0 and passes, while 255.5
                // becomes 256 and is refused.
                v = std::nearbyint(v);
                if (v < 0 || v > 255) return bad();
                *bytes[i] = uint8_t(v);
            }
            break;
        }
        case kFileTransducer:
            if (!ReadNum(parts[8], v)) return bad();
            v = std::nearbyint(v);
            if (v < 0 || v > 255) return bad();
            rec.YUnit = uint8_t(v);
            break;
        case kFileStandard: {
            rec.MeasType = uint8_t(stdType);
            size_t at = 9;
            for (const StdField& f : *stdFields) {
                if (f.d) {
                    if (!ReadNum(parts[at], v)) return bad();
                    rec.*f.d = v;
                } else {
                    if (!ReadInt(parts[at], 0, 255, iv)) return bad();
                    rec.*f.b = uint8_t(iv);
                }
                ++at;
            }
            // A standard has no points, so a count left from an earlier use of the record is
            // cleared.
            rec.Count = 0;
            return;
        }
        default:
            break;
    }
    const int points = (n - b) / a;
    // Entries past Count keep whatever they held before, so readers have to go by Count.
    rec.Count = int16_t(points);
    for (int i = 0; i < points; ++i) {
        const size_t at = size_t(b + i * a);
        if (kind == kFileChannels) {
            InstrChannelRec& r = rec.Channels[i];
            std::string band;
            if (!ReadQuoted(parts[at], band)) return bad();
            r.Band = band;
            if (!ReadInt(parts[at + 1], INT32_MIN, INT32_MAX, iv)) return bad();
            r.FirstChannel = int32_t(iv);
            if (!ReadNum(parts[at + 2], v)) return bad();
            r.FirstFreq = v;
            if (!ReadInt(parts[at + 3], INT32_MIN, INT32_MAX, iv)) return bad();
            r.ChannelCount = int32_t(iv);
            if (!ReadNum(parts[at + 4], v)) return bad();
            r.Spacing = v;
        } else {
            if (!ReadNum(parts[at], v)) return bad();
            rec.X[i] = v;
            if (!ReadNum(parts[at + 1], v)) return bad();
            rec.Y[i] = v;
        }
    }
}

void InstrFileResample(InstrFileRec& rec) {
    const int count = std::clamp<int>(rec.Count, 0, kInstrFilePointsMax);
    if (count < 1) return;
    const double x0 = rec.X[0], x1 = rec.X[count - 1], span = x1 - x0;
    StinemanCurveRec curve{};
    curve.Unit = rec.YUnit;
    curve.Count = uint16_t(count);
    for (int i = 0; i < count; ++i) curve.Points[i] = GenXYRec{rec.X[i], rec.Y[i]};
    // Read below as 300 evenly spaced samples, index 0 at x0 and index 299 at x1.
    double s[301] = {};
    StinemanInterpolation(x0, x1, &curve, s);
    // The copy keeps name, date and unit; clearing all 300 entries first leaves zeros behind the
    // 60 new points.
    InstrFileRec copy = rec;
    for (int i = 0; i < kInstrFilePointsMax; ++i) copy.X[i] = copy.Y[i] = 0;
    for (int k = 0; k < kInstrTransducerPoints; ++k) {
        copy.X[k] = x0 + span * k / 59.0;
        // c is the place of point k on the sample scale 0 to 299: k = 1 gives 299 / 59 = 5.068, so
        // j is 5 and the value lies 0.068 of the way from s[5] to s[6].
        const double c = 299.0 * k / 59.0;
        const int j = int(std::nearbyint(c));  // halves to the even integer
        // The last point falls on sample 299, so it is taken directly and nothing past the end of
        // the curve is mixed in.
        if (k < 59)
            copy.Y[k] = s[j] + (c - j) * (s[j + 1] - s[j]);
        else
            copy.Y[k] = s[299];
    }
    copy.Count = kInstrTransducerPoints;
    rec = copy;
}
