// Instrument states for the marker searches: an analyzer sweep with three
// known peaks and one known minimum, alone, with the instrument's marker
// search range on, in zero span and with marker function 2 (marker 1 the
// centre marker); and the fault location in feet. Node fields as in
// fixtures_settings.cpp; each state changes the analyzer's nodes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sim.h"

namespace {

constexpr double kAll = 99;
constexpr double kCountsPerDb = 58054.90123374351;

// Marker block: group 0's function byte at data offset 4 (0 normal).
#define MARKERS(func) {44, 3.03, kAll, false, "b@0=1 b@1=0 b@4=" #func " f@6=1500000000 f@32=-21.5 len=231"}

struct MarkerState {
    const char* name;
    const char* traceBase;  // the fixture state whose trace block is sent
    bool peaks;             // the curve of known peaks
    std::vector<SimNodeLine> changes;
};

const MarkerState kStates[] = {
    {"peaks", "", true, {MARKERS(0)}},
    // The search range 1.4 .. 1.6 GHz on (firmware 8 and later send it).
    {"peaks-range", "", true,
     {MARKERS(0), {64, 8, kAll, false, "b@0=1 f@1=1400000000 f@9=1600000000 f@17=0 f@25=100 f@33=0 f@41=0.05"}}},
    {"peaks-zerospan", "", true,
     {MARKERS(0), {10, 0, kAll, false, "f@0=1500000000"}, {11, 0, kAll, false, "f@0=1500000000"}}},
    {"peaks-func2", "", true, {MARKERS(2)}},
    {"dtf-ft", "dtf", false,
     {{25, 0, kAll, false, "b@0=6"},
      {30, 0, kAll, false, "t@0=RG58 len=16 b@16=0 b@17=1 b@18=0 f@19=0 f@27=50"},
      {39, 3, kAll, false, "b@0=30"},
      {46, 5, kAll, false, "b@0=1 f@1=1000000000 f@9=0.66 f@17=0.2"}}},
};

const MarkerState* Find(const std::string& name) {
    for (const MarkerState& s : kStates)
        if (name == s.name) return &s;
    return nullptr;
}

// Floor -60 dB below the reference; peaks at points 50 (-10 dB), 150
// (-20 dB) and 250 (-30 dB), 17 points wide; the minimum -80 dB at 200.
double PeaksDb(int p) {
    double db = -60;
    const struct {
        int at;
        double top;
    } peaks[] = {{50, -10}, {150, -20}, {250, -30}};
    for (const auto& k : peaks)
        if (std::abs(p - k.at) <= 8) db = std::max(db, k.top - (k.top + 60) * std::abs(p - k.at) / 9.0);
    if (std::abs(p - 200) <= 3) db = -80 + 5 * std::abs(p - 200);
    return db;
}

}  // namespace

std::vector<std::string> SimMarkerStateNames() {
    std::vector<std::string> names;
    for (const MarkerState& s : kStates) names.push_back(s.name);
    return names;
}

const std::vector<SimNodeLine>* SimMarkerStateChanges(const std::string& name) {
    const MarkerState* s = Find(name);
    return s ? &s->changes : nullptr;
}

std::string SimMarkerTraceBase(const std::string& name) {
    const MarkerState* s = Find(name);
    return s ? s->traceBase : "";
}

bool SimMarkerLevel(const std::string& name, int point, int32_t& counts) {
    const MarkerState* s = Find(name);
    if (!s || !s->peaks) return false;
    counts = int32_t(std::lround(PeaksDb(point) * kCountsPerDb));
    return true;
}
