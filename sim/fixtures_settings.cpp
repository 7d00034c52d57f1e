// Settings objects ("QS") of a few realistic instrument states, written by
// hand from the settings node layouts. Each node is a line of fields at
// explicit data positions:
//   b@p=n  byte      i@p=n  16-bit     l@p=n  32-bit     f@p=x  IEEE double
//   t@p=text  characters without terminator (blanks as "_")   len=n  data size
//   n@p=name  characters as written (file names, which keep their "_")
// all numbers big-endian. A node is sent when the firmware version lies in
// [from, below) and, for television nodes, only by the television model.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "sim.h"

std::string gSimSettings;  // "" = the plain pattern object

namespace {

using NodeLine = SimNodeLine;

constexpr double kAll = 99;

// The analyzer at 1.5 GHz centre, 1 GHz span, -20 dBm reference level.
const NodeLine kBase[] = {
    {10, 0, kAll, false, "f@0=1000000000"},
    {11, 0, kAll, false, "f@0=2000000000"},
    {12, 0, kAll, false, "b@0=7 f@1=12.5"},
    {13, 0, kAll, false, "b@0=1 b@1=2 b@2=3 f@3=0.05"},
    {14, 0, 9, false, "b@0=0 i@1=50 f@3=0.001"},
    {15, 0, kAll, false, "b@0=9 b@1=4"},
    {16, 0, kAll, false, "b@0=0 b@1=5"},
    {17, 0, 4.3, false, "b@0=1 f@1=1 f@9=2 f@17=3"},
    {18, 0, 4.3, false, "b@0=2 f@1=4 f@9=5 f@17=6"},
    {19, 0, 4.3, false, "b@0=3 b@1=4"},
    {20, 0, 4.3, false, "b@0=5 b@1=6 f@2=7 i@10=8"},
    {21, 0, kAll, false, "b@0=22 b@1=0 f@2=-20 f@10=0"},
    {22, 0, kAll, false, "b@0=0"},
    {23, 0, kAll, false, "b@0=0 b@1=0"},
    {24, 0, kAll, false, "b@0=2"},
    {25, 0, kAll, false, "b@0=1"},
    {26, 0, 11, false, "b@0=2 b@1=2"},
    {27, 0, 9, false, "f@0=3840000 b@8=1 b@9=1"},
    {28, 0, 9, false, "f@0=0.000577 b@8=1 b@9=1"},
    {29, 0, 4.3, false, "f@0=900000000 b@8=22 f@9=0 b@17=1 f@18=0"},
    {30, 0, kAll, false, "t@0=RG58 len=16 b@16=0 b@17=1 b@18=0 f@19=0 f@27=25"},
    {31, 0, kAll, false, "b@0=63"},
    {32, 2, kAll, false, "b@0=0 b@1=1 b@2=1 b@3=0 n@4=GSM_MASK len=20 n@20=LOW_MASK len=36"},
    {33, 2, kAll, false, "b@0=1 b@1=0 t@2=ANT1 len=34 f@34=0"},
    {34, 2, kAll, false, "b@0=0 f@1=0"},
    {35, 2, kAll, false, "b@0=1"},
    {36, 3, kAll, false, "f@0=0"},
    {37, 3, kAll, false, "f@0=0 f@8=1"},
    {38, 3, kAll, false, "b@0=0 b@1=2 b@2=2"},
    {39, 3, kAll, false, "b@0=27"},
    {40, 3.03, 9, false, "f@0=3840000 b@8=1 b@9=1"},
    {41, 3.03, kAll, false, "b@0=0"},
    {42, 3.03, 8, false, "b@0=1"},
    {43, 3.03, 9, false, "b@0=0"},
    {44, 3.03, kAll, false, "b@0=1 b@1=0 b@4=1 f@6=1500000000 f@32=-21.5 len=231"},
    {45, 3.03, kAll, false, "f@0=1800000000 b@8=22 f@9=0 b@17=1 f@18=0 t@26=Unknown len=49"},
    {46, 5, kAll, false, "b@0=0 f@1=1500000000 f@9=0.66 f@17=0"},
    {47, 5, kAll, false, "b@0=25 b@1=0 t@2=Unknown len=12"},
    {55, 6, 9, false, "len=16"},
    {56, 6, 9, false, "len=16"},
    {57, 6, 9, false, "len=16"},
    {58, 7, 9, false, "b@0=0"},
    {59, 7, kAll, false, "b@0=0"},
    {60, 7, 9, false, "b@0=0 n@4=CATV_EU len=20 i@67=0 len=69"},
    {61, 7, kAll, false, "b@0=0 b@1=0 b@2=12 b@3=0 f@4=0.1"},
    {62, 7, kAll, false, "f@0=0"},
    {63, 7, kAll, false, "b@1=0 b@2=0 f@3=-30 f@11=-80"},
    {64, 8, kAll, false, "b@0=0 f@1=1000000000 f@9=2000000000 f@17=0 f@25=100 f@33=0 f@41=0.05"},
    {65, 8, 12, false, "b@0=0 b@1=0 b@2=1 b@3=22 f@4=0 b@12=0 f@46=8000000"},
    {67, 8, kAll, false, "b@0=0 f@1=2"},
    {68, 8, kAll, false, "b@0=0"},
    {69, 8, kAll, false, "i@0=0"},
    {70, 8, kAll, false, "len=16"},
    {71, 9, kAll, false, "b@0=0 b@1=0 b@2=0 i@66=0 i@131=0 len=149"},
    {72, 9, kAll, false, "b@0=0 i@1=50 f@3=0.001 i@11=1 b@13=0"},
    {73, 9, kAll, false, "b@0=0 b@1=0"},
    {74, 9, kAll, false, "f@0=3840000 b@8=1 b@9=1 len=28"},
    {75, 9, 11, false, "f@0=3840000 b@8=1 b@9=1 len=28"},
    {76, 9, kAll, false, "f@0=0.000577 b@8=1 b@9=1 len=27"},
    {77, 9, 11, false, "b@0=0 b@1=1"},
    {78, 9, kAll, false, "b@0=0 n@5=CATV_EU i@68=0 len=70"},
    {80, 9, kAll, false, "b@0=0"},
    {81, 9, kAll, false, "b@0=0"},
    {48, 10, kAll, false, "f@62=200000000"},
    {84, 10, kAll, false, "b@0=0"},
    {85, 10, kAll, false, "i@0=0 i@2=0 b@4=0 b@5=1"},
    {86, 11, kAll, false, "f@0=3840000 b@8=1 b@9=1 len=28 f@28=99"},
    {87, 11, kAll, false, "b@0=2 b@1=2 b@2=0 b@3=1"},
    {88, 11, kAll, false, "i@0=10 b@2=29 f@3=0.00000005"},
    {89, 11, kAll, false, "b@0=1 f@1=45 f@9=180 b@17=0"},
    {90, 11, kAll, false, "b@0=0 f@1=50"},
    {91, 12, kAll, false, "f@1=8000000 b@9=1 b@59=22 f@60=0 b@68=0 f@77=8000000 f@134=8000000 f@142=8000000"},
    {92, 12, kAll, false, "len=16"},
    {93, 12, kAll, false, "len=0"},
    {94, 13, kAll, false, "t@0=N50 len=96 f@96=0"},
    {95, 13, kAll, false, "b@0=0 f@9=3"},
    {96, 13, kAll, false, "b@0=0 f@1=0 f@9=0"},
    // Television nodes of the television model.
    {126, 9, kAll, true, "b@0=1 b@1=0 b@2=0 b@3=0 b@4=3 i@8=10 i@10=10 i@13=17 i@15=17 f@17=-30 b@25=1 l@26=0"
                         " b@31=0"},
    {125, 9, kAll, true, "b@0=1 b@1=0 b@2=3 b@3=0 f@4=6900000"},
    {122, 9, kAll, true, "b@0=1 f@1=8000000"},
    {121, 9, kAll, true, "b@0=1 b@1=22"},
    {120, 9, 12, true, "f@3=0 b@11=22 f@15=0 f@26=0 f@42=0 f@50=0 f@60=0 f@71=0 f@87=0"},
    {119, 9, 12, true, "f@3=0 b@11=22 f@15=0 f@26=0 f@42=0 f@50=0 f@60=0 f@72=0 f@88=0"},
    {118, 9, kAll, true, "i@0=0 f@2=0 f@12=0 b@20=1"},
    {117, 9, kAll, true, "b@0=0 b@1=1"},
    {115, 9, kAll, true, "b@0=0 b@1=1"},
    {114, 10, kAll, true, "f@0=0"},
    {113, 12, kAll, true, "f@3=0 f@30=0 f@54=0 f@71=0 f@79=0 f@99=0 f@123=0 f@140=0"},
    {112, 12, kAll, true, "f@3=0 f@30=0 f@54=0 f@71=0 f@79=0 f@99=0 f@109=0 f@139=0 f@156=0"},
};

// What each state changes against the analyzer.
struct State {
    const char* name;
    bool tvModelOnly;
    std::vector<NodeLine> changes;
    const char* fixture = nullptr;  // state whose traces and results it shares (nullptr: its own)
};

// The tracking generator's Smith chart of vector reflection.
const std::vector<NodeLine> kSmithChart = {
    {21, 0, kAll, false, "b@0=25 b@1=10 f@2=0 f@10=0"},  // Smith chart range
    {25, 0, kAll, false, "b@0=2"},
    {38, 3, kAll, false, "b@0=0 b@1=2 b@2=1"},           // vector reflection calibrated
    {87, 11, kAll, false, "b@0=2 b@1=2 b@2=3 b@3=1"},
    {81, 9, kAll, false, "b@0=1"},
};

std::vector<NodeLine> With(std::vector<NodeLine> lines, std::initializer_list<NodeLine> more) {
    lines.insert(lines.end(), more);
    return lines;
}

const State kStates[] = {
    {"analyzer", false, {}},
    {"tracking", false, kSmithChart},
    // The Smith chart zoomed on the instrument (its trace header) with the
    // VSWR limit 1.8 checked.
    {"smith-zoom", false, With(kSmithChart, {{67, 8, kAll, false, "b@0=1 f@1=1.8"}}), "tracking"},
    // The same reflection shown as magnitude, with magnitude and phase per
    // point: the display may change to phase or Smith chart on the PC.
    {"reflection", false,
     With(kSmithChart, {{21, 0, kAll, false, "b@0=25 b@1=0 f@2=0 f@10=0"}, {87, 11, kAll, false, "b@0=2 b@1=2 b@2=0 b@3=1"}}),
     "tracking"},
    // Group delay of the filter's transmission at 10 ns/div.
    {"group-delay", false,
     With(kSmithChart, {{21, 0, kAll, false, "b@0=7 b@1=0 f@2=0 f@10=0"},
                        {87, 11, kAll, false, "b@0=0 b@1=2 b@2=4 b@3=1"},
                        {88, 11, kAll, false, "i@0=10 b@2=29 f@3=0.00000005"}}),
     "tracking"},
    // Both limit lines on and in the instrument's store: the ceiling at
    // -25 dBm and the floor at -100 dBm hold the whole trace, whose peak
    // is -32 dBm and whose lower detector reaches -92.5 dBm (PASS).
    {"limits", false, {{32, 2, kAll, false, "b@0=0 b@1=1 b@2=1 b@3=1 n@4=TOP_MASK len=20 n@20=DEEP_MASK len=36"}},
     "analyzer"},
    // The floor named as the upper line too: the trace lies above it (FAIL).
    {"limits-fail", false, {{32, 2, kAll, false, "b@0=0 b@1=1 b@2=1 b@3=1 n@4=LOW_MASK len=20 n@20=LOW_MASK len=36"}},
     "analyzer"},
    // Thresholds 5 dB and 60 dB below the reference level, the marker search
    // range 1.2 to 1.8 GHz (firmware 8 and later) and the VSWR limit 3 on.
    {"checks", false,
     {{63, 7, kAll, false, "b@1=1 b@2=1 f@3=-5 f@11=-60"},
      {64, 8, kAll, false, "b@0=1 f@1=1200000000 f@9=1800000000 f@17=0 f@25=100 f@33=0 f@41=0.05"},
      {67, 8, kAll, false, "b@0=1 f@1=3"}},
     "analyzer"},
    // Trace mode Average: the 'a' replies count the sweeps averaged up.
    {"average", false, {{23, 0, kAll, false, "b@0=1 b@1=0"}}, "analyzer"},
    // The limit lines of "limits" and the marker buffer among the results.
    {"markers", false, {{32, 2, kAll, false, "b@0=0 b@1=1 b@2=1 b@3=1 n@4=TOP_MASK len=20 n@20=DEEP_MASK len=36"}},
     "analyzer"},
    // A measurement mode this program does not know.
    {"unknown-mode", false, {{25, 0, kAll, false, "b@0=40"}}},
    {"dtf", false,
     {{25, 0, kAll, false, "b@0=6"},
      {30, 0, kAll, false, "t@0=RG58 len=16 b@16=0 b@17=1 b@18=0 f@19=0 f@27=50"},
      {46, 5, kAll, false, "b@0=1 f@1=1000000000 f@9=0.66 f@17=0.2"}}},
    {"chpower", false,
     {{25, 0, kAll, false, "b@0=4"},
      {27, 0, 9, false, "f@0=3840000 b@8=1 b@9=1"},
      {74, 9, kAll, false, "f@0=3840000 b@8=1 b@9=1 len=28"},
      {70, 8, kAll, false, "t@0=3GPP_WCDMA len=16"},
      {92, 12, kAll, false, "t@0=3GPP_WCDMA len=16"}}},
    {"receiver", false,
     {{10, 0, kAll, false, "f@0=471250000"},
      {11, 0, kAll, false, "f@0=471250000"},
      {25, 0, kAll, false, "b@0=8"},
      // The instrument's channel table CATV_EU, its three bands as the file
      // holds them: the receiver on 471.25 MHz is on channel 21 of band UHF.
      {78, 9, kAll, false, "b@0=1 b@1=0 i@2=21 b@4=0 n@5=CATV_EU i@68=3"
                           " n@70=VHF1 i@86=2 f@88=48250000 i@96=3 f@98=7000000 n@106=S i@122=11 f@124=112250000"
                           " i@132=10 f@134=7000000 n@142=UHF i@158=21 f@160=471250000 i@168=49 f@170=8000000"},
      {60, 7, 9, false, "b@0=1 b@3=0 n@4=CATV_EU i@67=3"
                        " n@69=VHF1 i@85=2 f@87=48250000 i@95=3 f@97=7000000 n@105=S i@121=11 f@123=112250000"
                        " i@131=10 f@133=7000000 n@141=UHF i@157=21 f@159=471250000 i@167=49 f@169=8000000"}}},
    {"dtv", true,
     {{25, 0, kAll, false, "b@0=255"},
      {125, 9, kAll, true, "b@0=1 b@1=1 b@2=5 b@3=0 f@4=6900000"}}},
    {"cso", true,
     {{25, 0, kAll, false, "b@0=249"},
      {78, 9, kAll, false, "b@0=1 b@1=1 i@2=21 b@4=0 n@5=CATV_EU i@68=3"
                           " n@70=VHF1 i@86=2 f@88=48250000 i@96=3 f@98=7000000 n@106=S i@122=11 f@124=112250000"
                           " i@132=10 f@134=7000000 n@142=UHF i@158=21 f@160=471250000 i@168=49 f@170=8000000"},
      {119, 9, 12, true, "b@0=0 b@1=1 b@2=0 f@3=0 b@11=22 i@13=21 f@15=471250000 b@24=0 f@26=1000000 f@42=8000000"
                         " f@50=0 i@58=21 f@60=471250000 b@69=0 b@70=1 f@72=1000000 f@88=0"},
      {112, 12, kAll, true, "b@0=0 b@1=1 b@2=0 f@3=0 i@28=21 f@30=471250000 b@39=0 f@54=1000000 f@71=8000000"
                            " f@79=0 i@97=21 f@99=471250000 b@108=0 f@109=250000 f@139=1000000 f@156=0"}}},
    // Digital TV as "dtv", showing the measurement list.
    {"dtvlist", true,
     {{25, 0, kAll, false, "b@0=255"},
      {125, 9, kAll, true, "b@0=1 b@1=0 b@2=5 b@3=0 f@4=6900000"}}},
    // 3GPP WCDMA at 2.1 GHz: primary scrambling code 123, secondary 5.
    {"3gpp", false,
     {{10, 0, kAll, false, "f@0=2097500000"},
      {11, 0, kAll, false, "f@0=2102500000"},
      {25, 0, kAll, false, "b@0=12"},
      {85, 10, kAll, false, "i@0=123 i@2=5 b@4=0 b@5=0"},
      {93, 12, kAll, false, "i@0=123 i@2=5 b@4=0 b@5=0"}}},
    // Analog TV, measurement list, B/G with two FM sound carriers (sound
    // standard 0); "atvscope" the same in the video scope at 20 us/div.
    {"atv", true,
     {{25, 0, kAll, false, "b@0=254"},
      {126, 9, kAll, true, "b@0=1 b@1=0 b@2=0 b@3=0 b@4=3 b@5=0 i@8=10 i@10=10 i@13=17 i@15=17 f@17=-30 b@25=1"
                           " l@26=0 b@31=0"}}},
    {"atvscope", true,
     {{25, 0, kAll, false, "b@0=254"},
      {126, 9, kAll, true, "b@0=1 b@1=0 b@2=0 b@3=0 b@4=3 b@5=1 i@8=10 i@10=10 i@13=17 i@15=17 f@17=-30 b@25=1"
                           " l@26=1200 b@31=0"}}},
    // TV carrier measurement, the same sound standard.
    {"tvcarrier", true, {{25, 0, kAll, false, "b@0=252"}}},
    // Shoulder attenuation in an 8 MHz channel.
    {"shoulder", true, {{25, 0, kAll, false, "b@0=251"}, {122, 9, kAll, true, "b@0=1 f@1=8000000"}}},
    // Vision modulation, levels in dBm.
    {"visionmod", true, {{25, 0, kAll, false, "b@0=250"}, {121, 9, kAll, true, "b@0=1 b@1=22"}}},
    // Channel scan with both thresholds on: upper -30 dBm, lower -80 dBm.
    {"scan", false, {{25, 0, kAll, false, "b@0=9"}, {63, 7, kAll, false, "b@1=1 b@2=1 f@3=-30 f@11=-80"}}},
    // The analyzer's trace under the other analyzer-family modes that carry
    // a result: TDMA power, occupied bandwidth, C/N and the isotropic
    // antenna with its channel power on.
    {"tdma", false, {{25, 0, kAll, false, "b@0=5"}}, "analyzer"},
    {"obw", false, {{25, 0, kAll, false, "b@0=7"}}, "analyzer"},
    {"carriernoise", false, {{25, 0, kAll, false, "b@0=10"}}, "analyzer"},
    {"isoant", false, {{25, 0, kAll, false, "b@0=11"}}, "analyzer"},
    // The cable distortion measurements CTB and HUM on the CSO sweep.
    {"ctb", true, {{25, 0, kAll, false, "b@0=248"}}, "cso"},
    {"hum", true, {{25, 0, kAll, false, "b@0=247"}}, "cso"},
    // The Smith chart from 1 MHz to 3 GHz.
    {"smith-wide", false,
     With(kSmithChart, {{10, 0, kAll, false, "f@0=1000000"}, {11, 0, kAll, false, "f@0=3000000000"}}), "tracking"},
    // A power sensor at 1.8 GHz reading in dBm.
    {"powersensor", false,
     {{25, 0, kAll, false, "b@0=3"},
      {45, 3.03, kAll, false, "f@0=1800000000 b@8=22 f@9=0 b@17=1 f@18=0 t@26=PVX-PA1 len=49"}}},
    // The same reading through a directional sensor.
    {"powersensor-dir", false,
     {{25, 0, kAll, false, "b@0=3"},
      {45, 3.03, kAll, false, "f@0=1800000000 b@8=22 f@9=0 b@17=1 f@18=0 t@26=PVX-PD1 len=49"}},
     "powersensor"},
};

void Put(Bytes& b, size_t at, uint64_t v, int width) {
    if (b.size() < at + width) b.resize(at + width, 0);
    for (int i = 0; i < width; ++i) b[at + i] = uint8_t(v >> (8 * (width - 1 - i)));
}

Bytes NodeData(const char* fields) {
    Bytes b;
    std::istringstream in(fields);
    std::string item;
    while (in >> item) {
        if (item.rfind("len=", 0) == 0) {
            b.resize(size_t(atoi(item.c_str() + 4)), 0);
            continue;
        }
        char type = item[0];
        size_t eq = item.find('=');
        size_t at = size_t(atoi(item.c_str() + 2));
        std::string value = item.substr(eq + 1);
        switch (type) {
        case 'b': Put(b, at, uint64_t(atoi(value.c_str())) & 0xFF, 1); break;
        case 'i': Put(b, at, uint64_t(uint16_t(atoi(value.c_str()))), 2); break;
        case 'l': Put(b, at, uint64_t(uint32_t(atol(value.c_str()))), 4); break;
        case 'f': {
            double d = strtod(value.c_str(), nullptr);
            uint64_t bits;
            memcpy(&bits, &d, 8);
            Put(b, at, bits, 8);
            break;
        }
        case 't':
            for (size_t i = 0; i < value.size(); ++i) Put(b, at + i, uint8_t(value[i] == '_' ? ' ' : value[i]), 1);
            break;
        case 'n':
            for (size_t i = 0; i < value.size(); ++i) Put(b, at + i, uint8_t(value[i]), 1);
            break;
        default: break;
        }
    }
    return b;
}

double FirmwareVersion() {
    const std::string& fw = gSim.cfg.firmware;
    size_t digit = fw.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : strtod(fw.c_str() + digit, nullptr);
}

bool Sent(const NodeLine& n, double v, bool tvModel) { return v >= n.from && v < n.below && (!n.tvOnly || tvModel); }

}  // namespace

bool SimSettingsKnown(const std::string& name) {
    for (const State& s : kStates)
        if (name == s.name) return true;
    return SimMarkerStateChanges(name) != nullptr;
}

std::vector<std::string> SimSettingsNames() {
    std::vector<std::string> names;
    for (const State& s : kStates) names.push_back(s.name);
    for (const std::string& n : SimMarkerStateNames()) names.push_back(n);
    return names;
}

std::string SimFixtureState() {
    for (const State& s : kStates)
        if (gSimSettings == s.name && s.fixture) return s.fixture;
    return gSimSettings;
}

namespace {

// The object of a state as an instrument of version v and that model sends
// it; live answers take their faults, stored datasets none.
bool BuildObject(const std::string& name, double v, const std::string& model, bool faults, Bytes& obj) {
    const State* state = nullptr;
    for (const State& s : kStates)
        if (name == s.name) state = &s;
    State marker{name.c_str(), false, {}};
    if (!state && SimMarkerStateChanges(name)) {
        marker.changes = *SimMarkerStateChanges(name);
        state = &marker;
    }
    if (!state) return false;
    const bool tvModel = model == "63";
    std::map<int, Bytes> nodes;
    for (const NodeLine& n : kBase)
        if (Sent(n, v, tvModel)) nodes[n.id] = NodeData(n.fields);
    if (!state->tvModelOnly || tvModel)
        for (const NodeLine& n : state->changes)
            if (Sent(n, v, tvModel)) nodes[n.id] = NodeData(n.fields);
    obj = {'#', '0'};
    size_t i = 0;
    for (const auto& [id, data] : nodes) {
        Bytes node = MakeNode(id, ++i == nodes.size(), data);
        if (faults && int(i) == gSim.faults.badNode) {
            node.back() ^= 0xFF;
            gSim.faults.badNode = 0;
            SimLog("fault: bad checksum in node " + std::to_string(i));
        }
        obj.insert(obj.end(), node.begin(), node.end());
    }
    return true;
}

}  // namespace

bool SimSettingsObject(Bytes& obj) { return BuildObject(gSimSettings, FirmwareVersion(), gSim.cfg.model, true, obj); }

bool SimSettingsObjectAt(const std::string& name, double version, const std::string& model, Bytes& obj) {
    return BuildObject(name, version, model, false, obj);
}

uint8_t SimSettingsRefUnit(const std::string& name) {
    Bytes obj;
    if (!BuildObject(name, FirmwareVersion(), gSim.cfg.model, false, obj)) return 22;
    // Node records: id, length (16 bits), data, checksum.
    for (size_t at = 2; at + 3 <= obj.size();) {
        const size_t len = (size_t(obj[at + 1]) << 8) | obj[at + 2];
        if ((obj[at] & 0x7F) == 21 && len > 0 && at + 3 < obj.size()) return obj[at + 3];
        at += 4 + len;
    }
    return 22;
}
