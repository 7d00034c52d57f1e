/*
 * Works out both display axes, their resolution, step, start and unit, from one settings record;
 * nothing is kept between calls. The y functions test for a Smith chart first and otherwise go by
 * the scale code. The x functions choose between cable distance, scope time, sweep time and
 * frequency. WvRegXStepPnt and WvRegXStart build on WvRegXPerDiv, so pass them the same division
 * count or their results will not fit together.
 */
#include "decode/wvregstg.h"

#include <cmath>

#include "decode/stgmodes.h"
#include "decode/submode_texts.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/gnl.h"

namespace {

constexpr int32_t kIdHz = 16722, kIdSecs = 16764;

bool IsSmith(const WvSettingsRec& s) { return WvGetTgSub(s) == kWvTgSmith; }

bool In(uint8_t v, std::initializer_list<uint8_t> set) {
    for (uint8_t x : set)
        if (v == x) return true;
    return false;
}

// Takes metres and gives metres or feet as the settings ask. Cable length and zoom centre both go
// through here, so WvRegXStart subtracts values of the same unit.
double DtfDistance(const WvSettingsRec& s, double metres) {
    return StgDistIsMeter(s) ? metres : GnlMToFt(metres);
}

}  // namespace

double WvRegSpan(const WvSettingsRec& s) { return std::fabs(s.StopFreq - s.StartFreq); }

// The offset is added outside the absolute value, so its sign counts: 100 and 300 with an offset
// of -50 give 150.
double WvRegCenter(const WvSettingsRec& s) { return std::fabs(s.StartFreq + s.StopFreq) / 2 + s.FreqOffset; }

double WvRegYRes(const WvSettingsRec& s) {
    if (IsSmith(s)) return 1;
    const uint8_t c = s.ScaleCode;
    if (In(c, {5, 6, 11, 12, 17, 21, 22, 23, 24, 33, 34})) return 0.1;
    if (In(c, {8, 9, 16, 20})) return 0.01;
    if (In(c, {15, 19})) return 0.001;
    if (In(c, {14, 18})) return 0.0001;
    if (In(c, {35, 38})) return 0.0003;
    if (In(c, {36, 39})) return 0.003;
    if (In(c, {37, 40})) return 0.03;
    if (c >= 26 && c <= 32) return 1e-9;
    // Scale codes not listed above, such as 0, 13 and 25, have a resolution of 1.
    return 1;
}

double WvRegYPerDiv(const WvSettingsRec& s) {
    if (IsSmith(s)) return 10;
    switch (s.ScaleCode) {
    case 0: case 3: case 4: return 10;
    case 1: return 5;
    case 2: return 2;
    case 7: return 1;
    case 5: case 34: return 0.5;
    case 6: case 17: case 21: case 22: return 0.1;
    case 8: return 0.05;
    case 9: case 16: case 20: return 0.01;
    case 11: case 12: case 33: return 0.2;
    case 13: return 20;
    case 14: case 18: return 0.0001;
    case 15: case 19: return 0.001;
    case 23: return 1.9;
    case 24: return 0.9;
    // With phase wrap the step is fixed at 45; without it PhaseRange itself is the step per
    // division.
    case 25: return s.PhaseWrap ? 45 : s.PhaseRange;
    case 26: return 1e-9;
    case 27: return 2e-9;
    case 28: return 5e-9;
    case 29: return 1e-8;
    case 30: return 2e-8;
    case 31: return 5e-8;
    case 32: return 1e-7;
    case 35: case 38: return 0.0003;
    case 36: case 39: return 0.003;
    case 37: case 40: return 0.03;
    // A code without a case, such as 10, gives 0, so a caller must test the result before dividing
    // by it.
    default: return 0;
    }
}

uint8_t WvRegYUnitCode(const WvSettingsRec& s) {
    if (IsSmith(s)) return 0;
    const uint8_t c = s.ScaleCode;
    if (c == 3) return 14;                              // %
    if (In(c, {5, 6, 8, 9, 23, 24})) return 26;         // VSWR
    if (c == 10) return 0;
    if (c == 11 || c == 12) return 1;                   // V
    if (c == 13) return 33;                             // IRE
    if ((c >= 14 && c <= 21) || (c >= 35 && c <= 40)) return 35;  // rho
    if (c == 25) return 11;                             // degree
    if (c >= 26 && c <= 32) return 7;                   // s
    // The remaining codes, among them 0, 1, 2, 4, 7 and 22, have no unit of their own and take the
    // one of the reference level setting.
    return s.RefUnit;
}

// divs is a divisor and must not be 0. The scope branch does not use it, because its time base
// already is a value per division.
double WvRegXPerDiv(const WvSettingsRec& s, int16_t divs) {
    if (StgIsDtfDistance(s)) {
        double d = s.DtfCableLength / divs;
        // A factor of 0 or less, or exactly 1, shows the whole cable. 100 m over 10 divisions is
        // 10 m each, and a factor of 2 makes it 5 m.
        if (s.DtfZoomFactor > 0 && s.DtfZoomFactor != 1) d /= s.DtfZoomFactor;
        return DtfDistance(s, d);
    }
    if (s.MeasMode == -2) {
        // The video scope's time base, seconds per division.
        switch (s.TvTimeBase) {
        case 0: return 1e-6;
        case 1: return 2e-6;
        case 2: return 5e-6;
        case 3: return 1e-5;
        case 4: return 2e-5;
        default: return 5e-5;
        }
    }
    const double span = WvRegSpan(s);
    // A zero span makes x a time axis, except in mode 6, which keeps its frequency axis and then
    // gives 0. WvRegXUnitText and WvRegXUnitCode make the same exception.
    if (span == 0 && s.MeasMode != 6) return s.SweepTime / divs;
    return span / divs;
}

// Multiplying by divs restores the full width of the axis: 10 divisions of 30 give 300 / 300 = 1
// per interval.
double WvRegXStepPnt(const WvSettingsRec& s, int16_t divs) {
    // 301 points span 300 intervals.
    return WvRegXPerDiv(s, divs) * divs / 300;
}

// The axis starts at 0 for a zero span and for an unzoomed distance plot.
double WvRegXStart(const WvSettingsRec& s, int16_t divs) {
    double x = 0;
    if (WvRegSpan(s) != 0) {
        if (StgIsDtfDistance(s)) {
            // Five divisions left of the zoom centre, whatever the division count.
            if (s.DtfZoomFactor > 0 && s.DtfZoomFactor != 1)
                x = DtfDistance(s, s.DtfZoomCenter) - 5 * WvRegXPerDiv(s, divs);
        } else {
            x = s.StartFreq + s.FreqOffset;
        }
    }
    // Comes last because it replaces whatever the span gave. A start of 100 is 1e-6 s; with 10
    // divisions of 1e-6 s the axis begins at 1e-6 - 5e-6 = -4e-6 s.
    if (s.MeasMode == -2) {
        // The scope's time axis is centred on its start time (10 ns units).
        x = s.TvScopeStart / 1e8 - divs / 2.0 * WvRegXPerDiv(s, divs);
    }
    return x;
}

std::string WvRegXUnitText(const WvSettingsRec& s) {
    if (s.MeasMode == 6) return StgIsDtfDistance(s) ? StgUnitText(s.DistUnit) : LangStr(kIdHz);
    return LangStr(WvRegSpan(s) == 0 ? kIdSecs : kIdHz);
}

// Must branch exactly as WvRegXUnitText does, or the code and the shown unit would disagree.
std::string WvRegXUnitCode(const WvSettingsRec& s) {
    if (s.MeasMode == 6) return StgIsDtfDistance(s) ? "27" : "10";
    return WvRegSpan(s) == 0 ? "7" : "10";
}
