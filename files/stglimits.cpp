#include "files/stglimits.h"

#include <cstdlib>
#include <cstring>

#include "decode/stgnode.h"

namespace {

constexpr int32_t kNodeLimitLines = 50;
constexpr int32_t kHeaderSize = 67;  // name, description, date and time, units, point count

// Decimal value of the ASCII digits at [at, at + n); 0 when they are not all
// digits (an optional sign and blanks around them allowed).
int16_t Digits(const StgNodeRd& n, int32_t at, int32_t len) {
    std::string t;
    for (int32_t i = 0; i < len; ++i) t += static_cast<char>(n.Byte(at + i));
    size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos) return 0;
    size_t e = t.find_last_not_of(" \0", std::string::npos, 2);
    t = t.substr(b, e - b + 1);
    size_t d = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (d == t.size()) return 0;
    for (size_t i = d; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return 0;
    return static_cast<int16_t>(std::atoi(t.c_str()));
}

float F32(const StgNodeRd& n, int32_t at) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = (bits << 8) | n.Byte(at + i);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// One line block at p; the next block's start in next. False when the block
// runs past the node or has too many points.
bool Block(const StgNodeRd& n, int32_t p, InstrFileRec& line, int32_t& next) {
    if (!n.Fits(p, kHeaderSize)) return false;
    line.Name = n.Text(p, 16);
    line.Description = n.Text(p + 16, 32);
    line.Year = Digits(n, p + 48, 4);
    line.Month = Digits(n, p + 52, 2);
    line.Day = Digits(n, p + 54, 2);
    line.Hour = Digits(n, p + 56, 2);
    line.Minute = Digits(n, p + 58, 2);
    line.Second = Digits(n, p + 60, 2);
    line.XUnit = n.Byte(p + 62);
    line.XScaling = n.Byte(p + 63);
    line.YUnit = n.Byte(p + 64);
    int16_t count = 0;
    n.I16(p + 65, count);
    if (count < 0 || count > kInstrFilePointsMax || !n.Fits(p + kHeaderSize, 8 * count)) return false;
    for (int16_t i = 0; i < count; ++i) {
        line.X[i] = F32(n, p + kHeaderSize + 8 * i);
        line.Y[i] = F32(n, p + kHeaderSize + 8 * i + 4);
    }
    line.Count = count;
    next = p + kHeaderSize + 8 * count;
    return true;
}

}  // namespace

bool StgDecodeLimitLines(const WvSettingsRec& rec, const ByteBuf& nodes, InstrFileRec& lower,
                         InstrFileRec& upper) {
    lower.Count = 0;
    upper.Count = 0;
    if (rec.UpperLimitOn == 0 && rec.LowerLimitOn == 0) return false;
    StgNodeRd n = StgNode(nodes, kNodeLimitLines);
    if (n.Len() == 0) return false;
    int32_t next = 0, end = 0;
    if (!Block(n, 0, upper, next) || !Block(n, next, lower, end)) {
        lower.Count = 0;
        upper.Count = 0;
        return false;
    }
    if (rec.UpperLimitOn == 0) upper.Count = 0;
    if (rec.LowerLimitOn == 0) lower.Count = 0;
    return true;
}
