// The instrument files the simulator's settings name are files it holds:
// every state's settings ("QS") read with a reader of the node layouts
// written here, each cable model, limit line, transducer and channel table
// they name asked for by its file command, and the analyzer's stored dataset
// read for the limit line it carries and the verdict of its trace.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "sim/pty_fixture.h"

namespace {

using Nodes = std::map<int, std::string>;

uint32_t Be(const std::string& b, size_t at, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | uint8_t(at + size_t(i) < b.size() ? b[at + size_t(i)] : 0);
    return v;
}

double BeDouble(const std::string& b, size_t at) {
    const uint64_t bits = (uint64_t(Be(b, at, 4)) << 32) | Be(b, at + 4, 4);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

float BeSingle(const std::string& b, size_t at) {
    const uint32_t bits = Be(b, at, 4);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// A fixed text of 16 characters: up to the first zero byte, blanks trimmed.
std::string Name(const std::string& node, size_t at) {
    std::string s;
    for (size_t i = at; i < at + 16 && i < node.size() && node[i] != 0; ++i) s.push_back(node[i]);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Node records from "#0" on: id (bit 7 on the last), 16-bit length, data,
// checksum. The position behind the last record.
size_t ReadNodes(const std::string& b, size_t at, Nodes& nodes) {
    if (b.compare(at, 2, "#0") != 0) return std::string::npos;
    at += 2;
    while (at + 3 <= b.size()) {
        const uint8_t id = uint8_t(b[at]);
        const size_t len = Be(b, at + 1, 2);
        if (at + 4 + len > b.size()) return std::string::npos;
        nodes[id & 0x7F] = b.substr(at + 3, len);
        at += 4 + len;
        if (id & 0x80) return at;
    }
    return std::string::npos;
}

std::vector<std::string> States() {
    std::vector<std::string> names;
    const std::string exe = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pvxsim").string();
    FILE* p = popen((exe + " --settings-list").c_str(), "r");
    if (!p) return names;
    char line[128];
    while (fgets(line, sizeof line, p)) {
        std::string n = line;
        while (!n.empty() && (n.back() == '\n' || n.back() == '\r')) n.pop_back();
        if (!n.empty()) names.push_back(n);
    }
    pclose(p);
    return names;
}

class SimNamesTest : public PvxSimTest {
protected:
    void SetUp() override {}
    // Sends text and reads until done holds for what came back (or a
    // second of silence).
    std::string Ask(const std::string& text, const std::function<bool(const std::string&)>& done) {
        if (write(fd, text.data(), text.size()) != ssize_t(text.size())) return "";
        std::string got;
        pollfd p{fd, POLLIN, 0};
        while (!done(got) && poll(&p, 1, 1000) > 0) {
            char buf[4096];
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, size_t(n));
        }
        return got;
    }
    static bool Lines(const std::string& s, int n) { return std::count(s.begin(), s.end(), '\r') >= n; }
    bool Settings(Nodes& nodes) {
        const std::string reply = Ask("QS\r", [](const std::string& s) {
            Nodes n;
            return s.size() > 2 && ReadNodes(s, 2, n) != std::string::npos && s.back() == '\r';
        });
        return reply.compare(0, 2, "0\r") == 0 && ReadNodes(reply, 2, nodes) != std::string::npos;
    }
    // The file's text by its download command ("Q" and the kind's suffix):
    // both acknowledges 0 and a line that begins with the quoted name.
    void ExpectServed(const std::string& suffix, const std::string& name, const std::string& where) {
        SCOPED_TRACE(where + ": " + name);
        const std::string reply = Ask("Q" + suffix + "\r'" + name + "'\r", [](const std::string& s) {
            return Lines(s, 3) || (Lines(s, 2) && s.compare(0, 4, "0\r0\r") != 0);
        });
        EXPECT_EQ(reply.substr(0, std::min<size_t>(reply.size(), 6 + name.size())), "0\r0\r'" + name + "'") << reply;
    }
};

}  // namespace

TEST_F(SimNamesTest, EveryStateNamesFilesTheInstrumentHolds) {
    const std::vector<std::string> states = States();
    ASSERT_GT(states.size(), 30u);
    // Firmware 8 sends the channel table in node 60, later firmware in 78.
    for (const char* fw : {"v13.00", "v8.00"})
        for (const std::string& state : states) {
            const std::string where = std::string(fw) + " " + state;
            SCOPED_TRACE(where);
            Start({"--model", "63", "--firmware", fw, "--settings", state});
            Nodes n;
            ASSERT_TRUE(Settings(n));
            if (const std::string cable = Name(n[30], 0); !cable.empty()) ExpectServed("K", cable, "cable model");
            for (size_t at : {4, 20})
                if (const std::string line = Name(n[32], at); !line.empty()) ExpectServed("L", line, "limit line");
            for (size_t at : {2, 18})
                if (const std::string t = Name(n[33], at); !t.empty()) ExpectServed("T", t, "transducer");
            if (n.count(71)) {
                // Transducers X, Y and Z, each name followed by its points.
                const std::string& d = n[71];
                const size_t y = 68 + 8 * Be(d, 66, 2), z = y + 65 + 8 * Be(d, y + 63, 2);
                for (size_t at : {size_t(3), y, z})
                    if (const std::string t = Name(d, at); !t.empty()) ExpectServed("T", t, "transducer X/Y/Z");
            }
            if (n.count(60))
                if (const std::string t = Name(n[60], 4); !t.empty()) ExpectServed("BD", t, "channel table");
            if (n.count(78))
                if (const std::string t = Name(n[78], 5); !t.empty()) ExpectServed("BD", t, "channel table");
            Stop();
        }
}

// SWEEP1.001: the analyzer's sweep of 1 to 2 GHz with its upper line on. The
// dataset carries that line's points in node 50 (upper block first: name 16,
// description 32, date 14, x unit, x scaling, y unit, count, then x and y as
// singles), and its trace record the instrument's verdict (the byte behind
// the samples): PASS, as no sample of the trace lies above the line.
TEST_F(SimNamesTest, TheAnalyzersDatasetCarriesItsLineAndThePassItEarns) {
    Start({"--model", "13", "--firmware", "v13.00"});
    const std::string reply = Ask("QD\r'SWEEP1.001'\r", [](const std::string& s) {
        const size_t at = s.find(",#0");
        Nodes n;
        return at != std::string::npos && ReadNodes(s, at + 1, n) != std::string::npos && s.back() == '\r' &&
               s.size() > 600;
    });
    const size_t at = reply.find(",#0");
    ASSERT_NE(at, std::string::npos) << reply.substr(0, 40);
    Nodes n;
    size_t behind = ReadNodes(reply, at + 1, n);
    ASSERT_NE(behind, std::string::npos);
    ASSERT_EQ(uint8_t(n[32][2]), 1) << "upper line on";
    const std::string lines = n[50];
    ASSERT_GE(lines.size(), 67u);
    EXPECT_EQ(Name(lines, 0), "GSM_MASK");
    EXPECT_EQ(uint8_t(lines[64]), 22) << "dBm";
    const size_t count = Be(lines, 65, 2);
    ASSERT_EQ(count, 4u);
    std::vector<double> lx, ly;
    for (size_t i = 0; i < count; ++i) {
        lx.push_back(BeSingle(lines, 67 + 8 * i));
        ly.push_back(BeSingle(lines, 71 + 8 * i));
    }
    EXPECT_EQ(lx.front(), 1805e6f);
    EXPECT_EQ(ly[1], -20.0f);

    // The measured trace: "," then its block "#0", flag, length, data.
    ASSERT_EQ(reply.compare(behind, 3, ",#0"), 0);
    const std::string rec = reply.substr(behind + 4);  // from the length field
    ASSERT_GT(rec.size(), 60u);
    const uint8_t format = uint8_t(rec[48]);
    const int values = (format & 0x70) == 0x10 || (format & 0x70) == 0x40 ? 2 : 1;
    const size_t points = Be(rec, 53, 2);
    ASSERT_EQ(points, 301u);
    const size_t trailer = 55 + points * size_t(values) * 4;
    ASSERT_GT(rec.size(), trailer + 17);
    const double refDbm = BeDouble(rec, trailer + 9);
    const double start = BeDouble(n[10], 0), stop = BeDouble(n[11], 0);
    int tested = 0;
    for (size_t p = 0; p < points; ++p) {
        const double x = start + double(p) * (stop - start) / 300;
        if (x < lx.front() || x > lx.back()) continue;
        double limit = 0;
        for (size_t k = 1; k < count; ++k)
            if (x >= lx[k - 1] && x <= lx[k])
                limit = ly[k - 1] + (ly[k] - ly[k - 1]) * (x - lx[k - 1]) / (lx[k] - lx[k - 1]);
        for (int v = 0; v < values; ++v)
            EXPECT_LE(refDbm + int32_t(Be(rec, 55 + (p * size_t(values) + size_t(v)) * 4, 4)) / 58054.90123374351,
                      limit)
                << "point " << p;
        ++tested;
    }
    EXPECT_GT(tested, 15);
    EXPECT_EQ(uint8_t(rec[trailer]), 2) << "PASS";
}
