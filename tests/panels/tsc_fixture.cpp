/*
 * Builds trace windows by writing the global record pools directly, so table code can run on known
 * sweeps with fixed text sizes. Window fills window 1 and its chain of sweeps; Views then switches
 * its tables, and the accessors let a test alter the records before the columns are built. Window
 * resets the views, so Views has to come after it. The pools are shared by all tests, hence the
 * clearing in both SetUp and TearDown.
 */
#include "tsc_fixture.h"

#include "decode/units.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace {
double Width(void*, const std::string& text) { return 6.0 * double(text.size()); }
}  // namespace

WvTscMetrics FixedMetrics() {
    WvTscMetrics m;
    m.TextHeight = 13;
    m.Width = Width;
    return m;
}

// Has to use the same 6 pixels as Width above: "-20.5" is 30 wide in both.
int32_t FixedWidth(const std::string& text) { return int32_t(6 * text.size()); }

void TscTest::SetUp() {
    for (WvTscSlotRec& s : gWvTscSlots) s = WvTscSlotRec{};
    gStgSensorModel = "Unknown";
}

void TscTest::TearDown() {
    gWinReg[1] = WinEntryRec{};
    gWvWinRecs[1] = WvWindowRec{};
    for (int16_t s = 1; s <= kWvSweepsPerWin; ++s) gWvSweepRecs[s] = WvSweepRec{};
    for (WvTscSlotRec& s : gWvTscSlots) s = WvTscSlotRec{};
    gStgSensorModel = "Unknown";
}

WvWindowRec& TscTest::Window(int8_t mode, uint8_t sub, int16_t sweeps) {
    gWinReg[1] = WinEntryRec{};
    gWinReg[1].Kind = kWinTrace;
    gWinReg[1].PoolIndex = 1;
    gWinReg[1].Family = 1;
    gWinReg[1].ViewTrace = kWvTrue;
    gWinReg[1].ViewStatus = 0;
    gWinReg[1].ViewCursors = 0;
    WvWindowRec& w = gWvWinRecs[1];
    w = WvWindowRec{};
    w.WinNo = 1;
    w.PoolIdx = 1;
    w.Mode = mode;
    w.Sub = sub;
    w.RcPict = {0, 0, 1024, 768};  // the design size: margins unscaled
    w.ColText = 0x000000;
    w.ColBg = 0xFFFFFF;
    gWinReg[1].GraphWidth = 1024;
    gWinReg[1].GraphHeight = 768;
    for (int16_t s = 1; s <= kWvSweepsPerWin; ++s) {
        WvSweepRec& sw = gWvSweepRecs[s];
        // Clearing comes before the count check, so a second call with fewer sweeps leaves none of
        // the earlier ones linked.
        sw = WvSweepRec{};
        if (s > sweeps) continue;
        sw.WinNo = 1;
        sw.PoolIdx = 1;
        sw.WvNo = s;
        // Links the sweeps in order, with 0 as the end: three sweeps give 1, 2, 3, 0.
        sw.NextWv = s < sweeps ? int16_t(s + 1) : 0;
        sw.RecCount = 1;
        // Sweeps count from 1 but their records from 0, so sweep 2 uses record 1.
        sw.RecCur = sw.RecFirst = int16_t(s - 1);
        sw.Color = 0x0000FF * uint32_t(s);
        gWvSettingsRecs[s - 1] = WvSettingsRec{};
        gWvSettingsRecs[s - 1].MeasMode = mode;
        gWvResultRecs[s - 1] = WvResultRec{};
        WvCurveRec& c = gWvCurveRecs[s - 1];
        c.Idx = int16_t(s - 1);
        c.Model = "13";
        c.Serial = "";
        c.Remark = "S" + std::to_string(s) + ".ZQS";
        c.Label = "Sweep " + std::to_string(s);
        c.Verdict = 0;
        c.Hdr.Aux9 = c.Hdr.Aux10 = 0;
    }
    w.FirstWv = sweeps > 0 ? 1 : 0;
    w.ActWv = sweeps > 0 ? 1 : 0;
    return w;
}

void TscTest::Views(bool trace, bool status, bool markers) {
    gWinReg[1].ViewTrace = trace ? kWvTrue : 0;
    gWinReg[1].ViewStatus = status ? kWvTrue : 0;
    gWinReg[1].ViewCursors = markers ? kWvTrue : 0;
}

// Takes a sweep number from 1 up; 0 would index before the pool.
WvSettingsRec& TscTest::Stg(int16_t wv) { return gWvSettingsRecs[wv - 1]; }
WvCurveRec& TscTest::Cv(int16_t wv) { return gWvCurveRecs[wv - 1]; }
WvResultRec& TscTest::Res(int16_t wv) { return gWvResultRecs[wv - 1]; }
WvWindowRec& TscTest::Win() { return gWvWinRecs[1]; }

std::vector<int32_t> TscTest::TraceIds() {
    const auto& ids = gWvTscSlots[1].Trace.Ids;
    // Rows count from 1, so entry 0 is left out.
    return {ids.begin() + 1, ids.end()};
}

std::vector<int32_t> TscTest::StatusIds() {
    const auto& ids = gWvTscSlots[1].Status.Ids;
    return {ids.begin() + 1, ids.end()};
}
