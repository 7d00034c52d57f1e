// The pass/fail verdict the instrument keeps with a trace (the byte behind
// the samples of its record): every value of every point against the limit
// lines its settings switch on, as the instrument holds them, and against the
// two level thresholds (dB relative to the reference level). The tracking
// generator and the distance-to-fault display test nothing here: their axes
// are not the frequencies and levels of the line files.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "simcmds.h"

namespace {

constexpr double kCountsPerDb = 58054.90123374351;
constexpr int32_t kNoValue = int32_t(0x80000001u);
constexpr uint8_t kUnitDb = 25;

struct Node {
    const uint8_t* data = nullptr;
    size_t size = 0;
    uint8_t Byte(size_t at) const { return at < size ? data[at] : 0; }
    double Real(size_t at) const {
        if (at + 8 > size) return 0;
        uint64_t bits = 0;
        for (size_t i = 0; i < 8; ++i) bits = (bits << 8) | data[at + i];
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    std::string Name(size_t at) const {
        std::string s;
        for (size_t i = 0; i < 16 && at + i < size && data[at + i] != 0; ++i) s.push_back(char(data[at + i]));
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

// Node records of a settings object: id, length (16 bits), data, checksum.
Node FindNode(const Bytes& obj, int id) {
    for (size_t at = 2; at + 3 <= obj.size();) {
        const size_t len = (size_t(obj[at + 1]) << 8) | obj[at + 2];
        if (at + 3 + len > obj.size()) break;
        if ((obj[at] & 0x7F) == id) return {obj.data() + at + 3, len};
        at += 4 + len;
    }
    return {};
}

struct Line {
    bool on = false;
    uint8_t xScaling = 0, yUnit = 22;
    std::vector<double> x, y;
};

// The instrument's limit line of that name: x unit, x scaling, y unit, then
// the points (no points when it holds none of that name).
Line LineNamed(const std::string& name) {
    Line l;
    for (const SimFileFixture& f : kSimFileFixtures) {
        if (f.kind != 1) continue;
        const std::vector<std::string> fields = SimSplitFields(f.text);
        if (fields.size() < 11 || SimUnquote(fields[0]) != name) continue;
        l.xScaling = uint8_t(std::atoi(fields[9].c_str()));
        l.yUnit = uint8_t(std::atoi(fields[10].c_str()));
        for (size_t i = 11; i + 1 < fields.size(); i += 2) {
            l.x.push_back(std::strtod(fields[i].c_str(), nullptr));
            l.y.push_back(std::strtod(fields[i + 1].c_str(), nullptr));
        }
        break;
    }
    return l;
}

// The line's level at x in dBm; false where the line does not reach. Where
// two points share an x the later one's level holds.
bool LevelAt(const Line& l, double x, double refDbm, double& dbm) {
    if (l.x.size() < 2 || x < l.x.front() || x > l.x.back()) return false;
    double y = 0;
    for (size_t k = 1; k < l.x.size(); ++k) {
        if (x < l.x[k - 1] || x > l.x[k]) continue;
        const double t = l.x[k] == l.x[k - 1] ? 1 : (x - l.x[k - 1]) / (l.x[k] - l.x[k - 1]);
        y = l.y[k - 1] + (l.y[k] - l.y[k - 1]) * t;
    }
    dbm = l.yUnit == kUnitDb ? refDbm + y : y;
    return true;
}

}  // namespace

uint8_t SimTraceVerdict(const Bytes& settings, double refDbm, const std::vector<int32_t>& values, int perPoint,
                        int points, int sweepPos) {
    if (sweepPos != points || points < 2 || perPoint < 1) return 0;
    const uint8_t mode = FindNode(settings, 25).Byte(0);
    if (mode == 2 || mode == 6) return 0;
    const double start = FindNode(settings, 10).Real(0);
    const double stop = FindNode(settings, 11).Real(0);
    const Node n32 = FindNode(settings, 32);
    Line lines[2];  // upper, lower
    for (int i = 0; i < 2; ++i) {
        if (n32.Byte(2 + size_t(i)) == 0) continue;
        lines[i] = LineNamed(n32.Name(4 + 16 * size_t(i)));
        lines[i].on = !lines[i].x.empty();
    }
    const Node n63 = FindNode(settings, 63);
    const bool upperThr = n63.Byte(1) != 0, lowerThr = n63.Byte(2) != 0;
    const double upperThrDbm = refDbm + n63.Real(3), lowerThrDbm = refDbm + n63.Real(11);
    if (!lines[0].on && !lines[1].on && !upperThr && !lowerThr) return 0;

    const double centre = start + (stop - start) / 2;
    for (int p = 0; p < points; ++p) {
        const double x = start + p * (stop - start) / (points - 1);
        double limit[2];
        bool reaches[2];
        for (int i = 0; i < 2; ++i)
            reaches[i] = lines[i].on && LevelAt(lines[i], lines[i].xScaling == 1 ? x - centre : x, refDbm, limit[i]);
        for (int k = 0; k < perPoint; ++k) {
            const int32_t counts = values[size_t(p * perPoint + k)];
            if (counts == kNoValue) continue;
            const double dbm = refDbm + counts / kCountsPerDb;
            if ((reaches[0] && dbm > limit[0]) || (reaches[1] && dbm < limit[1]) || (upperThr && dbm > upperThrDbm) ||
                (lowerThr && dbm < lowerThrDbm))
                return 1;
        }
    }
    return 2;
}
