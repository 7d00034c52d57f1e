// Measurement results ("QM") of the instrument states of the settings
// fixtures, written by hand from the result record layouts. A record is a
// flag (kind, + 0xC0 with a version byte), a 16-bit length of what follows,
// the version byte, a 14-digit time stamp and its data; each goes out as a
// block ("#0", record, checksum), joined by "," and ended by CR. The data of
// a record is a line of fields at explicit data positions:
//   b@p=n  byte      i@p=n  16-bit     l@p=n  32-bit     f@p=x  IEEE double
//   len=n  data size   qam@p=n  constellation block: n x n symbol clusters
// all numbers big-endian. Levels are DetectorData counts: dB x 58054.9.
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "sim.h"

namespace {

struct RecordLine {
    int kind;
    int version;  // -1: no version byte
    const char* fields;
};

struct ResultState {
    const char* name;  // the settings state these results belong to
    std::vector<RecordLine> records;
};

// 256-QAM, FEC locked, MER above 38.5 dB, power -41.5 dBm (count -2409278),
// BER 2.5E-7 over 4000000 bits, no packet errors over 1000000 packets; the
// constellation and the measurement list state send the same record.
constexpr const char* kDtv =
    "b@1=1 b@2=1 b@3=0 b@4=0 b@5=1 f@6=-1.4 b@14=1 l@15=-2500 b@19=1 l@20=12 b@24=1"
    " b@25=2 b@26=0 f@27=38.5 b@35=1 b@36=0 f@37=1.19 b@45=1 b@46=0 f@47=-38.5 b@55=1 b@56=0 f@57=1.19"
    " b@65=1 f@66=0.00000025 l@74=1 l@78=4000000 b@82=1 f@83=0 l@91=0 l@95=1000000"
    " b@99=1 f@100=38014706 b@108=1 l@109=-2409278 b@113=22 b@114=1 qam@115=16"
    " f@8307=0 b@8315=0 b@8316=0 len=8317";

// The analog TV record of the list and the scope state.
constexpr const char* kAtv =
    "b@4=1 b@5=0 f@6=2 b@14=1 f@15=1250 b@23=1 b@24=1 b@25=1 f@26=700 b@34=1 f@35=48.5 b@43=1 f@44=52.1"
    " b@52=0 b@53=1 f@54=5.5 b@62=1 f@63=5.5 b@71=1 f@72=5.742 b@80=0 b@81=1 b@82=1 b@97=1 l@98=-2031922"
    " b@102=22 f@109=0 b@117=0 len=118";

const ResultState kResults[] = {
    // n dB down around the peak: points 140 to 161, 2.35 MHz wide.
    {"analyzer", {{12, 4, "b@0=1 i@7=140 i@9=161 f@15=2350000 len=43"}, {16, 1, "b@0=0 len=8"}}},
    // Channel power -25.3 dBm (count -1468789) between points 100 and 200,
    // reference level -20 dBm, no offset.
    {"chpower", {{12, 4, "b@0=1 b@2=22 i@7=100 i@9=200 l@11=-1468789 f@24=-20 f@32=0 b@40=0 b@41=0 b@42=0 len=43"}}},
    // Receiver level -47.2 dBm (count -2740191) shown in dBuV.
    {"receiver", {{15, 1, "b@0=1 f@1=-20 f@9=0 b@17=24 b@18=0 b@19=0 f@20=0 f@28=0 l@44=-2740191 len=48"}}},
    {"dtv", {{61, 3, kDtv}}},
    {"dtvlist", {{61, 3, kDtv}}},
    // CSO -58 dBc (count -3367184) against a carrier of -20 dBm (count
    // -1161098), lines at points 120 and 180, carrier offset 250 kHz.
    {"cso",
     {{58, 2,
       "f@1=0 b@9=0 b@10=0 i@11=120 i@13=180 b@15=1 l@16=-1161098 b@20=22 b@21=1 l@22=-3367184 b@26=34"
       " b@32=0 l@33=0 b@37=0 l@38=0 b@42=1 f@43=250000 len=51"},
      {16, 1, "b@0=0 len=8"}}},
    // 3GPP: SYNC OK in slot 7, -12.5 Hz off; total -20.3 dBm, CPICH -30.26 dBm
    // (EVM 3.4 %, Ec/Io -9.96 dB), P-CCPCH -35.1 dBm, P-SCH -33 dBm, S-SCH
    // -34.5 dBm; three scrambling codes in the list.
    {"3gpp",
     {{19, 3,
       "f@17=0 b@29=1 l@30=0 b@34=1 l@35=7 b@39=1 f@40=-12.5 b@48=1 f@49=-20.3 b@57=1 f@58=-30.26 b@66=1 f@67=3.4"
       " b@75=1 f@76=-35.1 b@84=1 f@85=4.1 b@93=1 f@94=-33 b@102=1 f@103=-34.5 b@111=1 f@112=-9.96 b@120=1"
       " f@121=-14.8 i@129=3 b@131=1 i@132=123 i@134=0 f@136=-30.26 b@144=1 i@145=87 i@147=1 f@149=-36.42"
       " b@157=1 i@158=201 i@160=2 f@162=-41.05 b@235=22 len=236"}}},
    // Analog TV: vision carrier -35 dBm (count -2031922) 1250 Hz off, locked,
    // H+V sync, luminance bar 0.7 V (unit 1), S/N 48.5 / 52.1 dB, both FM carriers
    // present, FM stereo.
    {"atv", {{60, 3, kAtv}, {16, 1, "b@0=0 len=8"}}},
    {"atvscope", {{60, 3, kAtv}, {16, 1, "b@0=0 len=8"}}},
    // TV carrier: vision carrier -30 dBm (count -1741647) 1500 Hz off; FM 1
    // 13 dB below (count 754714) at 5.5 MHz, 27 kHz deviation; FM 2 20 dB
    // below (count 1161098) at 5.742 MHz, 26.5 kHz deviation.
    {"tvcarrier",
     {{62, 1,
       "b@4=1 l@5=-1741647 b@9=1 f@10=1500 b@55=1 l@56=754714 b@60=1 f@61=5500000 b@69=1 f@70=27000"
       " b@78=1 l@79=1161098 b@83=1 f@84=5742000 b@92=1 f@93=26500 b@106=22 f@107=0 b@115=0 b@116=0 b@117=0"
       " f@118=0 len=126"},
      {16, 1, "b@0=0 len=8"}}},
    // Shoulder attenuation to the DVB standard: power -25 dBm (count
    // -1451373), lower -42 dB (count -2438306), upper -41.5 dB (count -2409278).
    {"shoulder",
     {{63, 1,
       "b@0=1 b@1=22 b@2=25 b@3=1 i@4=60 b@6=1 i@7=100 b@9=1 i@10=200 b@12=1 i@13=240 b@15=1 l@16=-1451373"
       " b@20=1 l@21=-2438306 b@25=1 l@26=-2409278 f@30=0 b@38=0 b@39=0 b@40=1 len=41"},
      {16, 1, "b@0=0 len=8"}}},
    // Vision modulation: vision carrier -28 dBm (count -1625537), depth
    // 87.5 %, residual carrier 10.2 %.
    {"visionmod",
     {{56, 1, "f@1=0 b@9=0 b@10=0 b@11=1 l@12=-1625537 b@16=22 b@17=1 f@18=87.5 b@26=1 f@27=10.2 b@35=1 len=36"},
      {16, 1, "b@0=0 len=8"}}},
    {"scan", {{16, 1, "b@0=0 len=8"}}},
    // Power sensor: 2.5 mW, no relative reading.
    {"powersensor", {{13, 4, "b@0=254 b@1=22 b@2=25 f@3=0 f@11=0 f@19=0.0025 f@27=0 b@35=0 len=36"}}},
};

// Anything else: a record that carries nothing to decode.
const RecordLine kNothing = {14, 0, "len=4"};

void Put(Bytes& b, size_t at, uint64_t v, int width) {
    if (b.size() < at + width) b.resize(at + width, 0);
    for (int i = 0; i < width; ++i) b[at + i] = uint8_t(v >> (8 * (width - 1 - i)));
}

Bytes Fields(const char* text) {
    Bytes b;
    std::istringstream in(text);
    std::string f;
    while (in >> f) {
        const size_t at = f.find('@'), eq = f.find('=');
        if (f.compare(0, 4, "len=") == 0) {
            b.resize(std::strtoul(f.c_str() + 4, nullptr, 10), 0);
            continue;
        }
        const std::string type = f.substr(0, at);
        const size_t pos = std::strtoul(f.c_str() + at + 1, nullptr, 10);
        const char* value = f.c_str() + eq + 1;
        if (type == "b") {
            Put(b, pos, uint64_t(std::strtol(value, nullptr, 10)) & 0xFF, 1);
        } else if (type == "i") {
            Put(b, pos, uint64_t(std::strtol(value, nullptr, 10)) & 0xFFFF, 2);
        } else if (type == "l") {
            Put(b, pos, uint64_t(std::strtoll(value, nullptr, 10)) & 0xFFFFFFFF, 4);
        } else if (type == "f") {
            const double d = std::strtod(value, nullptr);
            uint64_t bits;
            std::memcpy(&bits, &d, 8);
            Put(b, pos, bits, 8);
        } else if (type == "qam") {
            // 256 x 256 units, one bit each (bit x % 8 of byte y * 32 + x / 8):
            // a plus of five units on the centre of each of the n x n cells.
            static const int kPlus[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            const int n = std::atoi(value), cell = 256 / n;
            if (b.size() < pos + 8192) b.resize(pos + 8192, 0);
            for (int i = 0; i < n * n; ++i)
                for (const auto& d : kPlus) {
                    const int x = cell * (i % n) + cell / 2 + d[0], y = cell * (i / n) + cell / 2 + d[1];
                    b[pos + size_t(y) * 32 + x / 8] |= uint8_t(1u << (x % 8));
                }
        }
    }
    return b;
}

// Marker records (kind 11) of the record versions 1, 3 and 6 (86, 112 and
// 147 bytes). Offsets from the record start: 0 version, 16 marker code,
// 17 on, 21 value A, 29 value B, 37 value C, 45 value D (f64 each),
// 71 unit of the values. Six markers: 1 a frequency marker at 1.5 GHz given
// as 1.4 GHz + 100 MHz in Hz, 2 a delta marker (code 4) 200 MHz after
// marker 1 (value D: versions 4 and later the x itself, before the distance
// to marker 1), 3 a code-2 marker from 1.2 to 1.3 GHz, 4 a reference marker
// (code 6) at 1.1 GHz, 5 switched off, 6 a code 9 the program does not know.
Bytes MarkerRecords(int version) {
    const size_t size = version <= 2 ? 86 : version <= 4 ? 112 : version == 5 ? 138 : 147;
    struct Mark {
        int code, on;
        double a, b, c, dNew, dOld;
    };
    const Mark marks[6] = {
        {1, 1, 1.4e9, 1e8, 0, 0, 0},
        {4, 1, 1.7e9, 0, 0, 1.7e9, 2e8},
        {2, 1, 1.2e9, 0, 1.3e9, 0, 0},
        {6, 1, 1.1e9, 0, 0, 1.1e9, 1.1e9},
        {1, 0, 1.9e9, 0, 0, 0, 0},
        {9, 1, 1.6e9, 0, 0, 0, 0},
    };
    Bytes out;
    for (const Mark& m : marks) {
        Bytes r(size, 0);
        r[0] = uint8_t(version);
        r[16] = uint8_t(m.code);
        r[17] = uint8_t(m.on);
        auto putF = [&r](size_t at, double d) {
            uint64_t bits;
            std::memcpy(&bits, &d, 8);
            Put(r, at, bits, 8);
        };
        putF(21, m.a);
        putF(29, m.b);
        putF(37, m.c);
        putF(45, version >= 4 ? m.dNew : m.dOld);
        r[71] = 10;  // Hz
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

Bytes Record(const RecordLine& line) {
    const std::string stamp = "20261221120000";
    const Bytes data = Fields(line.fields);
    Bytes payload;
    if (line.version >= 0) payload.push_back(uint8_t(line.version));
    for (char c : stamp) payload.push_back(uint8_t(c));
    for (uint8_t b : data) payload.push_back(b);
    const uint8_t flag = uint8_t(line.kind | (line.version >= 0 ? 0xC0 : 0));
    return MakeBlock(flag, payload);
}

}  // namespace

// A record version every result record is sent with instead of its own (-1
// none), for a block newer than the program reads.
int gSimResultsVersion = -1;
// Record version of the marker buffer of the "markers" state.
int gSimMarkerVersion = 6;

void SimResultsInit() {
    ProtoRegister("QM", [](const std::string&) {
        std::vector<RecordLine> records{kNothing};
        const std::string shared = SimFixtureState();
        for (const ResultState& s : kResults)
            if (shared == s.name) records = s.records;
        ReplyAck(0);
        for (size_t i = 0; i < records.size(); ++i) {
            if (i > 0) ReplyRaw(Bytes{','});
            RecordLine line = records[i];
            if (gSimResultsVersion >= 0) line.version = gSimResultsVersion;
            ReplyRaw(Record(line));
        }
        if (gSimSettings == "markers") {
            // The marker buffer: kind 11 with its version flag, no version
            // byte or time stamp of its own.
            ReplyRaw(Bytes{','});
            ReplyRaw(MakeBlock(0xCB, MarkerRecords(gSimMarkerVersion)));
        }
        ReplyRaw(Bytes{13});
    });
}
