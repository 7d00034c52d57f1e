// Trace blocks ("QW") of the instrument states of the settings fixtures,
// written from the trace record layout. A trace is described by its header
// fields and the shape of its curve; the samples are DetectorData counts,
// dB relative to the reference level x 58054.9 (phase: 2^23 counts a turn).
// Two values a point go in the record's order: the lower detector before the
// upper one (layout 0x40), the phase before the magnitude (layout 0x10).
//
// Record, versions 2..8 (data offsets from the version byte):
//   0 version  1 date "yyyymmddhhmmss"  15 aux5  16 display ref (32)
//   20 display scale (32)  24 ref unit  25 level offset (32)  29 detector
//   30 aux1  31 aux2 (16)  33 aux3  34 aux4 (32)  38 aux6  39 aux7 (32)
//   43 display kind  44 sweep position (16)  46 format  47 no-value code (32)
//   51 points N (16)  53 samples (N x values x 32)
//   trailer: v3 verdict (0 none, 1 fail, 2 pass); v4 ref level dB (f64), ref dBm (f64), scale code,
//   impedance, VSWR check, VSWR limit (f64); v5 aux10, aux9 (16 each);
//   v6 x divs, y divs, data unit, Smith zoom, zoom factor, Smith centre x, y
//   (16 each); v7 aux11; v8 phase wrap, phase range (f64).
// Versions 0 and 1 have no version byte and no aux6/aux7: everything from
// the date on lies 1 byte earlier, from the display kind on 6 bytes earlier.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "simcmds.h"

namespace {

constexpr double kCountsPerDb = 58054.90123374351;
constexpr uint32_t kNoValue = 0x80000001u;

struct TraceFixture {
    const char* state;   // settings state ("" the plain analyzer)
    int version;         // record version sent by firmware 2 and later
    int detector;        // 2 Auto Peak: two values per point
    int layout;          // 0x00 one value, 0x10 phase and magnitude, 0x40 two detectors
    int dataUnit;        // 22 dBm, 25 dB
    double refDbm;       // reference level in dBm
    double floorDb;      // curve: floor, peak level, peak point and width (points)
    double peakDb;
    int peakAt;
    int width;
    int sweepPos;        // point the sweep had reached
    int smithZoom = 0;   // Smith-chart zoom state, factor and centre on the instrument's display
    int zoomFactor = 2;  // (the instrument's defaults)
    int zoomX = 80;
    int zoomY = 54;
    int average = 0;     // sweeps to average (0: the plain counts 301 and 1)
    int scaleCode = 10;  // the range the trace was shown in
};

// Level curves relative to the reference level.
const TraceFixture kTraces[] = {
    // A carrier at 1.5 GHz 12 dB below the -20 dBm reference over the noise.
    {"", 8, 1, 0x04, 22, -20, -65, -12, 150, 3, 301},
    {"analyzer", 8, 2, 0x44, 22, -20, -65, -12, 150, 3, 301},
    // Transmission of a band-pass filter, magnitude and phase.
    {"tracking", 8, 1, 0x14, 25, 0, -60, -1.5, 150, 60, 301},
    // The same zoomed in twice about the display point 103, 0.
    {"smith-zoom", 8, 1, 0x14, 25, 0, -60, -1.5, 150, 60, 301, 2, 2, 103, 0},
    // Group delay of the filter's transmission, shown at 10 ns/div.
    {"group-delay", 8, 1, 0x04, 7, 0, -60, -1.5, 150, 60, 301, 0, 2, 80, 54, 0, 29},
    // The analyzer averaging 4 sweeps: each 'a' reply one sweep further.
    {"average", 8, 2, 0x44, 22, -20, -65, -12, 150, 3, 301, 0, 2, 80, 54, 4},
    // Return loss over distance with one fault at point 90.
    {"dtf", 6, 1, 0x04, 25, 0, -40, -8, 90, 2, 301},
    // A 3.84 MHz wide channel between points 100 and 200.
    {"chpower", 5, 1, 0x04, 22, -20, -70, -30, 150, 50, 301},
    // The receiver's single level, swept part way.
    {"receiver", 4, 1, 0x04, 22, -20, -75, -27, 150, 5, 160},
    {"dtv", 7, 1, 0x04, 22, -20, -70, -25, 150, 80, 301},
    {"cso", 3, 1, 0x04, 22, -20, -80, 0, 150, 2, 301},
};

void Put(Bytes& b, uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}

void PutF(Bytes& b, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    Put(b, bits, 8);
}

int32_t LevelCounts(const TraceFixture& t, int point) {
    const double x = double(point - t.peakAt) / std::max(t.width, 1);
    const double shape = t.layout & 0x10 ? 1 / (1 + x * x * x * x) : std::exp(-x * x);
    // A fixed ripple keeps the floor looking like noise; a magnitude of a
    // passive device stays below 0 dB with it.
    const double ripple = (t.layout & 0x10 ? 0.5 : 1.5) * std::sin(point * 2.1) * std::cos(point * 0.7);
    return int32_t(std::lround((t.floorDb + (t.peakDb - t.floorDb) * shape + ripple) * kCountsPerDb));
}

// The value that goes first at a point of a two-value layout: the phase
// through the pass band (2^23 counts per 360 degrees; records before
// version 8 hold twice the counts of the angle taken from 0 to 360
// degrees), or the minimum detector 6 dB below the maximum.
int32_t FirstValue(const TraceFixture& t, int point, int32_t level, int version) {
    if (t.layout & 0x10) {
        const double deg = std::fmod(-2.4 * (point - t.peakAt), 360.0);
        if (version < 8) return int32_t(std::lround(std::fmod(deg + 360.0, 360.0) / 360.0 * 2 * 8388608.0));
        return int32_t(std::lround(deg / 360.0 * 8388608.0));
    }
    return level - int32_t(6 * kCountsPerDb);
}

double FirmwareOf() {
    const std::string& fw = gSim.cfg.firmware;
    const size_t digit = fw.find_first_of("0123456789");
    return digit == std::string::npos ? 0 : std::strtod(fw.c_str() + digit, nullptr);
}

}  // namespace

bool SimFirmwareSendsTraceVersion() { return FirmwareOf() >= 2; }

int gSimTraceVersion = -1;  // record version forced by the control command, -1 the fixture's
int gSimTraceIncomplete = 0;  // the next 'a' replies that stop half way
int gSimTraceWalk = 0;        // points the peak moves with every 'a' reply
int gSimTraceAverage = 0;     // sweeps averaged so far by the last 'a' reply

namespace {
int gWalked = 0;  // points the peak has moved so far
}

Bytes SimTraceData(bool reference, int recordVersion, const Bytes* settings) {
    const TraceFixture* t = &kTraces[0];
    const std::string shared = SimFixtureState();
    for (const TraceFixture& f : kTraces)
        if (shared == f.state) t = &f;
    const std::string state = SimMarkerStateChanges(gSimSettings) ? SimMarkerTraceBase(gSimSettings) : gSimSettings;
    for (const TraceFixture& f : kTraces)
        if (state == f.state) t = &f;
    TraceFixture moved = *t;
    // A stored trace is the sweep as it was: the live effects (a walking
    // peak, a running average, a sweep cut short) leave it alone.
    const bool live = recordVersion < 0;
    if (live && !reference && gSimTraceWalk != 0) {
        gWalked = (gWalked + gSimTraceWalk) % 301;
        moved.peakAt = (t->peakAt + gWalked) % 301;
        t = &moved;
    }
    int averaged = 1, toAverage = 301;
    if (t->average > 0) {
        // The average runs on: after the last sweep of one it starts anew.
        if (live && !reference) gSimTraceAverage = gSimTraceAverage % t->average + 1;
        averaged = std::max(gSimTraceAverage, 1);
        toAverage = t->average;
    }
    // A stored trace of record version 2 or more begins with its version
    // byte; a live one when the firmware sends one.
    const bool withVersion = recordVersion >= 0 ? recordVersion >= 2 : FirmwareOf() >= 2;
    int version = recordVersion >= 0    ? recordVersion
                  : gSimTraceVersion >= 0 ? gSimTraceVersion
                  : withVersion           ? t->version
                                          : 1;
    const bool two = (t->layout & 0x50) != 0;
    Bytes d;
    if (withVersion) d.push_back(uint8_t(version));
    for (char c : std::string(reference ? "20261221115500" : "20261221120000")) d.push_back(uint8_t(c));
    d.push_back(0);                         // aux5
    Put(d, uint32_t(-10 * 58055), 4);       // old display reference
    Put(d, 58055, 4);                       // old display scale
    d.push_back(SimSettingsRefUnit(gSimSettings));  // the unit the settings show levels in
    Put(d, 0, 4);                           // level offset
    d.push_back(uint8_t(t->detector));
    d.push_back(0);
    Put(d, 0, 2);
    d.push_back(0);
    Put(d, 0, 4);
    if (withVersion) {
        d.push_back(0);
        Put(d, 0, 4);
    }
    d.push_back(3);                         // display kind
    int sweepPos = t->sweepPos;
    if (live && !reference && gSimTraceIncomplete > 0) {
        --gSimTraceIncomplete;
        sweepPos /= 2;
    }
    Put(d, uint16_t(sweepPos), 2);
    d.push_back(uint8_t(t->layout));
    Put(d, kNoValue, 4);
    Put(d, 301, 2);
    std::vector<int32_t> values;
    for (int p = 0; p < 301; ++p) {
        const int32_t shift = reference ? int32_t(-3 * kCountsPerDb) : 0;
        const bool reached = p < sweepPos;
        int32_t level = LevelCounts(*t, p);
        SimMarkerLevel(gSimSettings, p, level);
        // The phase does not move with the memory trace's level.
        const int32_t first = FirstValue(*t, p, level, version) + (t->layout & 0x10 ? 0 : shift);
        if (two) values.push_back(reached ? first : int32_t(kNoValue));
        values.push_back(reached ? level + shift : int32_t(kNoValue));
        if (two) Put(d, uint32_t(values[values.size() - 2]), 4);
        Put(d, uint32_t(values.back()), 4);
    }
    if (version >= 3) {
        Bytes live;
        if (!settings) SimSettingsObjectAt(gSimSettings, FirmwareOf(), gSim.cfg.model, live);
        // The phase of a magnitude and phase pair is no level.
        const bool phase = (t->layout & 0x10) != 0;
        const Bytes& taken = settings ? *settings : live;
        d.push_back(phase ? 0 : SimTraceVerdict(taken, t->refDbm, values, two ? 2 : 1, 301, sweepPos));
    }
    if (version >= 4) {
        PutF(d, 0);
        PutF(d, t->refDbm);
        d.push_back(uint8_t(t->scaleCode)); // the settings' scale code
        d.push_back(0);                     // 50 ohm
        d.push_back(0);
        PutF(d, 1.5);
    }
    if (version >= 5) {
        Put(d, uint16_t(toAverage), 2);     // aux10: sweeps to average
        Put(d, uint16_t(averaged), 2);      // aux9: sweeps averaged so far
    }
    if (version >= 6) {
        // The grid of the range: every range of these states has ten
        // divisions both ways, with the reference level at the top.
        d.push_back(10);
        d.push_back(10);
        d.push_back(uint8_t(t->dataUnit));
        d.push_back(uint8_t(t->smithZoom));
        d.push_back(uint8_t(t->zoomFactor));
        Put(d, uint16_t(t->zoomX), 2);
        Put(d, uint16_t(t->zoomY), 2);
    }
    if (version >= 7) d.push_back(0);
    if (version >= 8) {
        d.push_back(t->layout & 0x10 ? 1 : 0);
        PutF(d, 45);
    }
    return d;
}
