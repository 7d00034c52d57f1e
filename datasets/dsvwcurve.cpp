/*
 * Turns the point table of an edited instrument file into one curve in a trace window and shows
 * it. DsVwShowCurve chooses the cable or limit builder; both reserve the window and record through
 * Frame, resample the points onto an even x grid, store them as level samples and fill in settings
 * and a curve header as if a sweep had been measured. DsVwCurveScale reads those settings and that
 * header, so it runs after them, and Finish comes last because it derives the sweep's state from
 * the completed curve.
 */
#include "datasets/dsvwcurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "datasets/dsviewer.h"
#include "datasets/dsvwopeners.h"
#include "datasets/fmdsviewer.h"
#include "files/mdlfile.h"
#include "frame/bracket.h"
#include "frame/gnl.h"
#include "frame/proj.h"
#include "orvgen.h"
#include "decode/wvregstg.h"
#include "platform/dynlib.h"
#include "windows/registry.h"
#include "windows/scale/sclcurve.h"
#include "windows/scale/sclladder.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvingest.h"
#include "windows/trace/wvpools.h"

namespace {

// 301 points make 300 equal intervals, so the grid index of an x value runs from 0 to 300.
constexpr int32_t kGrid = 301;
constexpr uint8_t kUnitDbm = 22, kUnitDb = 25;
constexpr uint8_t kUnitV = 1, kUnitVm = 31, kUnitW = 4, kUnitWm2 = 36, kUnitS = 7, kUnitDeg = 11, kUnitM = 27;
constexpr uint8_t kUnitVswr = 26, kUnitRho = 35;
constexpr int16_t kKindLimit = 1;

// For these units DsVwCurveScale converts the range to dBm before it picks a step, so their
// division and bottom are dBm figures.
bool Linear(uint8_t u) { return u == kUnitV || u == kUnitVm || u == kUnitW || u == kUnitWm2; }

// Fifteen significant digits survive the trip through text; even with sign and exponent the result
// fits well within 40 characters.
std::string NumText(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    return buf;
}

// Steps 1 to 7 shared by both builders: the window, its sweep's records and
// the view switches; the record index, -1 when there is none.
int16_t Frame(const InstrFileRec& rec, int16_t win, uint8_t sub, int16_t& wv) {
    // An empty table stops here, before a window is allocated; the builders rely on this when they
    // read X[0] and X[n - 1].
    if (rec.Count < 1) return -1;
    if (!LibCheck(LibFileName(LibWav))) return -1;
    const int16_t w = win == -1 ? DsVwWinGet() : win;
    gDsVwWinNo = w;
    const int16_t p = WinGetPoolIndex(w);
    if (!WinValidNo(w) || p <= 0 || p > kWvWinMax) return -1;
    WvWindowRec& wr = gWvWinRecs[p];
    if (wr.FirstWv == 0) {
        const int16_t s = WvAlloc(w);
        if (s == 0) return -1;
        WvInit(gWvSweepRecs[s], w, s, false);
    }
    // The number is taken from the window record, not from s, so a newly allocated sweep has to be
    // linked there by now.
    wv = wr.FirstWv;
    const int16_t idx = WvRegRecsInit(wv);
    if (idx < 0) return -1;
    WvWinSetMode(wr, 1, sub);
    WvRegCvInit(gWvCurveRecs[idx], wv, idx, 0);
    gWinReg[w].ViewTrace = 0;
    gWinReg[w].ViewStatus = 0;
    gWinReg[w].ViewCursors = 0;
    return idx;
}

// Stores n values as integer levels in the curve's first slot. Count is set last, once the samples
// are in place; a failed allocation or lock returns false and the builder gives up.
bool Samples(WvCurveRec& c, const double* values, int32_t n, uint8_t dataUnit, uint8_t yUnit) {
    WvCurveSlotRec& slot = c.Slots[0][0];
    if (WvRegSlotAlloc(slot, n, true) != 0) return false;
    auto* s = static_cast<int32_t*>(GenElemsLock(&slot.SmpBuf));
    if (!s) return false;
    for (int32_t i = 0; i < n; ++i) s[i] = ConvertUnitToDetectorData(values[i], dataUnit, 0, yUnit, 0);
    GenElemsUnlock(&slot.SmpBuf);
    slot.Count = n;
    return true;
}

// The maximum serves as reference level, which is what DsVwCurveScale later aligns the top of the
// grid to; zero offsets keep the file's values unshifted.
void Settings(WvSettingsRec& s, double start, double stop, uint8_t yUnit, double ymax, uint8_t scale) {
    s.StartFreq = start;
    s.StopFreq = stop;
    s.FreqOffset = 0;
    s.RefUnit = yUnit;
    s.RefLevel = ymax;
    s.RefOffset = 0;
    s.ScaleCode = scale;
    s.Impedance = 0;
    s.MeasMode = 0;
}

void CurveHead(WvCurveRec& c, uint8_t yUnit, double ymax, uint8_t scale) {
    c.YUnit = yUnit;
    c.Hdr.RefUnit = yUnit;
    c.Hdr.DataUnit = kUnitDb;
    c.Hdr.RefLevel = ymax;
    c.Hdr.RefDbm = 0;
    c.Hdr.ScaleCode = scale;
    c.Hdr.Impedance = 0;
}

// The sweep has a single record, so first and current are both idx; WvSetFromCv follows because it
// is handed the sweep with these set.
void Finish(WvSweepRec& sw, WvCurveRec& c, WvSettingsRec& s, int16_t idx) {
    sw.RecCount = 1;
    sw.RecFirst = sw.RecCur = idx;
    WvSetFromCv(sw, c, s);
}

}  // namespace

// Takes the smallest step whose ten divisions cover the span: for 7, step 0.5 reaches only 5, so 1
// is returned. Spans above 100 still get 10, and a zero or negative span gets 0.01.
double DsVwStepForSpan(double a, double b) {
    static const double ladder[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10};
    for (double s : ladder)
        if (10 * s >= b - a) return s;
    return 10;
}

uint8_t DsVwLimitScaleCode(uint8_t yUnit, double ymin, double ymax) {
    switch (yUnit) {
    case kUnitVswr: return ymax <= 1.5 ? 8 : ymax <= 6 ? 5 : 23;
    case kUnitRho: return 17;
    case kUnitDeg: return 25;
    // Time curves are graded by range alone: 3e-8 exceeds 2e-8 but not 5e-8 and yields 28.
    case kUnitS: {
        const double r = ymax - ymin;
        if (r <= 1e-8) return 26;
        if (r <= 2e-8) return 27;
        if (r <= 5e-8) return 28;
        if (r <= 1e-7) return 29;
        if (r <= 2e-7) return 30;
        if (r <= 5e-7) return 31;
        return 32;
    }
    default: return 0;
    }
}

void DsVwCurveScale(WvCurveRec& c, WvSettingsRec& s, double ymin, double ymax) {
    c.YUnit = WvRegYUnitCode(s);
    c.YRes = WvRegYRes(s);
    const uint8_t u = c.YUnit;
    double step = 0, bottom = 0;
    if (Linear(u)) {
        const double a = ConvertRefLevelUnitToUnit(ymin, u, 0, kUnitDbm, 0);
        const double b = ConvertRefLevelUnitToUnit(ymax, u, 0, kUnitDbm, 0);
        step = DsVwStepForSpan(a, b);
        const double r = ConvertRefLevelUnitToUnit(s.RefLevel, u, 0, kUnitDbm, 0);
        // Puts the top of a ten-division grid on the first multiple of step at or above the
        // reference. The 1e-10 keeps rounding noise in an exact multiple from lifting the grid a
        // whole division.
        bottom = (GnlCeilInt(r / step - 1e-10) - 10) * step;
    } else if (u == kUnitS) {
        bottom = GnlCeilInt(ymin * 1e9) / 1e9;
        const double r = ymax - ymin;
        step = r <= 1e-8 ? 1e-9 : r <= 1e-7 ? 1e-8 : r <= 1e-6 ? 1e-7 : 1e-6;
    } else if (u == kUnitDeg) {
        // Phase uses eight divisions in multiples of 45 degrees, with the bottom below the
        // minimum. For -100 to 100 the bottom is (-2 - 1) * 45 = -135; 235 / 8 rounds up to 30,
        // then to a step of 45, so the top is 225.
        c.YDivs = 8;
        bottom = (GnlCeilInt(ymin / 45) - 1) * 45.0;
        step = GnlCeilInt(GnlCeilInt((ymax - bottom) / 8) / 45.0) * 45.0;
    } else {
        // With values from 1 to 4 the step is 0.5 and the bottom (8 - 10) * 0.5 = -1, which puts
        // the top at 4.
        step = DsVwStepForSpan(ymin, ymax);
        bottom = (GnlCeilInt(s.RefLevel / step - 1e-10) - 10) * step;
    }
    c.XUnit = WvRegXUnitText(s);
    c.XDiv = WvRegXPerDiv(s, c.XDivs);
    c.XStep = WvRegXStepPnt(s, c.XDivs);
    c.X0 = WvRegXStart(s, c.XDivs);
    WvRegSetXStep(NumText(c.XStep), c);
    WvRegSetYRes(NumText(c.YRes), c);
    WvRegCvNormScale(s, c);
    // WvPntXval works from the curve record, so the x fields above must be filled first.
    c.XStart = WvPntXval(0, c);
    step = SclRoundRange(step, c);
    int16_t dbl = c.YDivs % 2 != 0 ? 1 : 0;
    step = SclNiceDiv(step, step, c.YLadder, c.YResExp, dbl);
    c.YDiv = step;
    c.YBottom = bottom;
    // The reference is the middle of the grid: ten divisions of 0.5 from -1 give 1.5. Dividing by
    // 2.0 keeps the half division when YDivs is odd.
    c.YRef = SclRoundLvl(c.YDivs / 2.0 * step + bottom, c);
}

bool DsVwCableCurve(const InstrFileRec& rec, int16_t win) {
    int16_t wv = 0;
    const int16_t idx = Frame(rec, win, 100, wv);
    if (idx < 0) return false;
    // Points beyond the interpolator's capacity are dropped, and stop is then the last point kept,
    // so the grid never extends past the data used.
    const int16_t n = std::min<int16_t>(rec.Count, STINEMAN_MAX_POINTS);
    const double start = rec.X[0], stop = rec.X[n - 1];
    StinemanCurveRec sc{};
    sc.Unit = rec.YUnit;
    sc.Count = uint16_t(n);
    for (int16_t k = 0; k < n; ++k) sc.Points[k] = GenXYRec{rec.X[k], rec.Y[k]};
    double values[kGrid] = {};
    StinemanInterpolation(start, stop, &sc, values);
    double ymin = 1e9, ymax = -1e9;
    for (int32_t i = 0; i < kGrid - 1; ++i) {
        ymin = std::min(ymin, values[i]);
        ymax = std::max(ymax, values[i]);
    }
    // Trims interpolation noise, which could otherwise tip the choice of step or reference into
    // the next division.
    ymin = GenMultiple(ymin, 1e-6);
    ymax = GenMultiple(ymax, 1e-6);
    WvCurveRec& c = gWvCurveRecs[idx];
    WvSettingsRec& s = gWvSettingsRecs[idx];
    if (!Samples(c, values, kGrid - 1, kUnitDb, rec.YUnit)) return false;
    Settings(s, start, stop, rec.YUnit, ymax, 0);
    CurveHead(c, rec.YUnit, ymax, 0);
    DsVwCurveScale(c, s, ymin, ymax);
    Finish(gWvSweepRecs[wv], c, s, idx);
    return true;
}

void DsVwLimitValues(const InstrFileRec& rec, double (&values)[301]) {
    std::fill(std::begin(values), std::end(values), 0.0);
    const int16_t n = std::min<int16_t>(rec.Count, kInstrFilePointsMax);
    if (n < 2) return;
    const double start = rec.X[0], span = rec.X[n - 1] - start;
    // A line without extent is shown like a one-point line; indexes of x
    // values outside the range are kept on the grid.
    if (!(span > 0)) return;
    auto index = [&](double x) {
        // With start 100 and span 600, x = 250 lands on index 75.
        const double i = std::nearbyint((x - start) * 300 / span);
        return int32_t(std::clamp(i, 0.0, 300.0));
    };
    for (int16_t k = 0; k + 1 < n; ++k) {
        const int32_t i0 = index(rec.X[k]), i1 = index(rec.X[k + 1]);
        // A segment running backwards in x is skipped. Two points on one index form a vertical
        // edge with slope 0, which also avoids dividing by zero; a following segment then
        // overwrites that index with the later point's y.
        if (i1 < i0) continue;
        const double slope = i1 > i0 ? (rec.Y[k + 1] - rec.Y[k]) / (i1 - i0) : 0;
        // From index 75 to 150 with y going from 10 to 25 the slope is 0.2, so index 100 gets 15.
        for (int32_t i = i0; i <= i1; ++i) values[i] = rec.Y[k] + (i - i0) * slope;
    }
}

bool DsVwLimitCurve(const InstrFileRec& rec, int16_t win) {
    const uint8_t sub = rec.XUnit == kUnitS ? 102 : rec.XUnit == kUnitM ? 103 : 101;
    int16_t wv = 0;
    const int16_t idx = Frame(rec, win, sub, wv);
    if (idx < 0) return false;
    const int16_t n = std::min<int16_t>(rec.Count, kInstrFilePointsMax);
    const double start = rec.X[0], stop = rec.X[n - 1];
    double values[kGrid];
    DsVwLimitValues(rec, values);
    double ymin = 1e9, ymax = -1e9;
    for (double v : values) {
        ymin = std::min(ymin, v);
        ymax = std::max(ymax, v);
    }
    const uint8_t u = rec.YUnit;
    // Rounding to 1e-6 would wipe out small ranges in these units: a time range of 2e-8 s would
    // collapse to zero.
    if (!(Linear(u) || u == kUnitS || u == kUnitDeg)) {
        ymin = GenMultiple(ymin, 1e-6);
        ymax = GenMultiple(ymax, 1e-6);
    }
    WvCurveRec& c = gWvCurveRecs[idx];
    WvSettingsRec& s = gWvSettingsRecs[idx];
    if (!Samples(c, values, kGrid, kUnitDbm, u)) return false;
    const uint8_t scale = DsVwLimitScaleCode(u, ymin, ymax);
    Settings(s, start, stop, u, ymax, scale);
    CurveHead(c, u, ymax, scale);
    DsVwCurveScale(c, s, ymin, ymax);
    Finish(gWvSweepRecs[wv], c, s, idx);
    return true;
}

void DsVwShowCurve(const InstrFileRec& rec) {
    StatSetBusy(true);
    MouseBusyUpdate();
    gDsVwSource = kDsVwSourceCurve;
    const bool built =
        DsVwEditorKind() == kKindLimit ? DsVwLimitCurve(rec, -1) : DsVwCableCurve(rec, -1);
    // A failed build shows no form, yet the busy state is cleared on both paths.
    if (built) DsVwFormShow(nullptr);
    StatSetBusy(false);
    MouseBusyUpdate();
}
