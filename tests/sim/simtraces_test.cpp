// The simulator's trace blocks read byte by byte with a reader of the trace
// record written here, not with the program's parser: two detector values a
// point come lower first, magnitude and phase come phase first, and the
// reference unit is the one the instrument's settings show.
#include <cmath>
#include <cstring>

#include "sim/pty_fixture.h"

namespace {

constexpr double kCountsPerDb = 58054.90123374351;
constexpr int32_t kPhaseTurn = 8388608;  // counts per 360 degrees

uint32_t Be(const std::string& b, size_t at, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

double BeDouble(const std::string& b, size_t at) {
    const uint64_t bits = (uint64_t(Be(b, at, 4)) << 32) | Be(b, at + 4, 4);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// A trace record with its version byte: offsets from the length field.
struct Trace {
    int version = 0;
    uint8_t refUnit = 0, layout = 0, dataUnit = 0;
    double refDbm = 0;
    int values = 1;
    std::vector<std::pair<int32_t, int32_t>> points;  // first and second value (second 0 for one value)
    uint32_t noValue = 0;
};

bool Read(const std::string& rec, Trace& t) {
    if (rec.size() < 55) return false;
    const size_t len = Be(rec, 0, 2);
    if (rec.size() < len + 2) return false;
    t.version = uint8_t(rec[2]);
    t.refUnit = uint8_t(rec[26]);
    const uint8_t format = uint8_t(rec[48]);
    if ((format & 0x07) != 4) return false;
    t.layout = format & 0x70;
    t.values = t.layout == 0x10 || t.layout == 0x40 ? 2 : 1;
    t.noValue = Be(rec, 49, 4);
    const size_t n = Be(rec, 53, 2);
    size_t at = 55;
    if (at + n * size_t(t.values) * 4 > len + 2) return false;
    for (size_t i = 0; i < n; ++i) {
        const int32_t a = int32_t(Be(rec, at, 4));
        const int32_t b = t.values == 2 ? int32_t(Be(rec, at + 4, 4)) : 0;
        t.points.push_back({a, b});
        at += size_t(t.values) * 4;
    }
    if (t.version >= 3) at += 1;
    if (t.version >= 4) {
        t.refDbm = BeDouble(rec, at + 8);
        at += 27;
    }
    if (t.version >= 5) at += 4;
    if (t.version >= 6) {
        if (at + 9 > len + 2) return false;
        t.dataUnit = uint8_t(rec[at + 2]);
    }
    return true;
}

class SimTraceTest : public PvxSimTest {
protected:
    void SetUp() override {}
    // The trace block of 'a' or 'r': length and data, without flag and checksum.
    std::string Block(char which, uint8_t& flag) {
        const std::string reply = Say(std::string("QW\r'") + which + "'\r");
        const std::string head = "0\r0\r#0";
        if (reply.compare(0, head.size(), head) != 0 || reply.size() < head.size() + 4) return "";
        flag = uint8_t(reply[head.size()]);
        return reply.substr(head.size() + 1, reply.size() - head.size() - 3);
    }
};

}  // namespace

TEST_F(SimTraceTest, TwoValuesAPointInTheRecordsOrder) {
    struct Case {
        const char* state;
        uint8_t layout;
        uint8_t refUnit;   // of the state's settings: 22 dBm, 25 dB
        uint8_t dataUnit;
    } cases[] = {
        {"analyzer", 0x40, 22, 22},   // Auto Peak
        {"average", 0x40, 22, 22},
        {"tracking", 0x10, 25, 25},   // transmission, magnitude and phase
        {"reflection", 0x10, 25, 25}, // reflection of a passive load
        {"smith-zoom", 0x10, 25, 25},
    };
    for (const auto& c : cases) {
        Start({"--firmware", "v12.00", "--settings", c.state});
        for (char which : {'a', 'r'}) {
            SCOPED_TRACE(std::string(c.state) + " " + which);
            uint8_t flag = 0;
            Trace t;
            ASSERT_TRUE(Read(Block(which, flag), t));
            EXPECT_EQ(flag, 0xCA);  // kind 10, last, version byte first
            EXPECT_EQ(t.layout, c.layout);
            EXPECT_EQ(t.refUnit, c.refUnit);
            EXPECT_EQ(t.dataUnit, c.dataUnit);
            ASSERT_EQ(t.points.size(), 301u);
            int apart = 0;
            for (size_t i = 0; i < t.points.size(); ++i) {
                const auto [first, second] = t.points[i];
                if (uint32_t(first) == t.noValue || uint32_t(second) == t.noValue) continue;
                if (c.layout == 0x40) {
                    EXPECT_LE(first, second) << "point " << i;  // minimum, then maximum
                    apart += first < second;
                } else {
                    EXPECT_LE(std::abs(first), kPhaseTurn) << "point " << i;
                    EXPECT_LE(t.refDbm + second / kCountsPerDb, 0.0) << "point " << i;
                }
            }
            if (c.layout == 0x40) {
                EXPECT_GT(apart, 0);
            }
        }
        Stop();
    }
}
