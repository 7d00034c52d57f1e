/*
 * Builds the trace windows that the marker tests work on. Open makes a window through the base
 * fixture, then overwrites its x axis, units and samples with a known trace and leaves the search
 * range unset. SetMarkers and X need a window from Open, as they go through its records.
 */
#include "selmark_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "../scale/curve_fixture.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr double kCountsPerDb = 58054.90123374351;

std::vector<int32_t> KnownTrace() {
    std::vector<double> db(301, -60.0);
    const struct {
        int at;
        double top;
    } peaks[] = {{kPeakHigh, -10}, {kPeakMid, -20}, {kPeakLow, -30}};
    // Each peak is a triangle that would meet the floor nine points out: from -10 dB the next
    // point is -10 - 50/9 = -15.6 dB.
    for (const auto& p : peaks)
        for (int i = p.at - 8; i <= p.at + 8; ++i) db[i] = std::max(db[i], p.top - (p.top + 60) * std::abs(i - p.at) / 9.0);
    for (int i = kMinimum - 3; i <= kMinimum + 3; ++i) db[i] = -80 + 5 * std::abs(i - kMinimum);
    std::vector<int32_t> out;
    for (double d : db) out.push_back(int32_t(std::lround(d * kCountsPerDb)));
    return out;
}

}  // namespace

int16_t MarkerWinTest::Open(int8_t mode, const std::string& unit, double x0, double step, uint8_t tg, double span) {
    WvSettingsRec s = Settings(mode, 1e9, 1e9 + span, tg);
    CurveFill cv = Curve(10, 10, x0, step);
    const int16_t win = OpenTrace(s, cv);
    EXPECT_GT(win, 0);
    // EXPECT_GT does not end the function, so this return keeps a failed window number away from
    // the records.
    if (win <= 0) return 0;
    WvWindowRec& w = *WvWinRecOf(win);
    WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(w.ActWv)];
    c.XUnit = unit;
    c.XStart = x0;
    // Ten divisions of 30 steps span the 301 points.
    c.XDiv = step * 30;
    for (WvCurveHdrRec* h : {&c.Hdr, &c.HdrMem}) {
        h->ScaleCode = 0;
        h->RefUnit = 22;
        h->DataUnit = 22;
    }
    sclt::FillSlot(c.Slots[0][0], KnownTrace());
    gWvSweepRecs[w.ActWv].XUnit = unit;
    w.SearchLimOn = 0;
    w.SearchStart = w.SearchStop = kWvXUnset;
    WinActivate(win);
    return win;
}

void MarkerWinTest::SetMarkers(int16_t win, const int32_t (&types)[7], const double (&x)[7]) {
    WvWindowRec& w = *WvWinRecOf(win);
    for (int j = 1; j <= 6; ++j) {
        // MrkInstr is the copy that SmRestore goes back to.
        w.Markers[j].Type = w.MrkInstr[j].Type = types[j];
        w.Markers[j].Xval = w.MrkInstr[j].Xval = x[j];
    }
}

double MarkerWinTest::X(int16_t win, int point) {
    const WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(WvWinGetActWv(win))];
    return c.X0 + point * c.XStep;
}

void MarkerWinTest::TearDown() {
    for (int16_t n = WinNext(0); n != 0; n = WinNext(n)) WinSetModified(false, n);
    WinTest::TearDown();
}
