// The whole picture of one fixed trace window, compared pixel for pixel with
// a picture checked in beside this file: four sweeps of 301 points with lower
// and upper limit lines, both thresholds and the verdict, six markers on the
// six carriers of the active sweep, and the trace, status and marker tables,
// with the measurement date fixed. Any change to what a redraw paints, down
// to one pixel, fails here; a deliberate change renews the picture with
// ORV_RENEW_PICTURES=1 (and is looked at before it is committed).
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "orvgen.h"
#include "platform/picturebox.h"
#include "render_fixture.h"
#include "windows/markers/wvmrkr.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

constexpr int kPoints = 301;
// The active sweep's carriers, highest first, where the markers go.
constexpr int kCarrier[6] = {60, 105, 150, 195, 240, 285};
// Sample counts of one dB in the curve buffers.
constexpr double kCountsPerDb = 58054.90123374351;

template <class F>
void Column(WvCurveSlotRec& slot, F db) {
    WvRegSlotAlloc(slot, kPoints, true);
    auto* s = static_cast<int32_t*>(GenElemsLock(&slot.SmpBuf));
    for (int i = 0; i < kPoints; ++i) s[i] = int32_t(std::lround(db(i) * kCountsPerDb));
    GenElemsUnlock(&slot.SmpBuf);
    slot.Count = kPoints;
}

// Sweep n: noise around -60 dB with a carrier that moves with n (the first
// sweep has five more), a lower limit line at -75 dB and an upper one that
// steps from -30 to -10 dB.
void Fill(int16_t wv, int n) {
    const int16_t idx = WvRegRecsInit(wv);
    WvSettingsRec& s = gWvSettingsRecs[idx];
    s.MeasMode = 1;
    s.StartFreq = 1e9;
    s.StopFreq = 2e9;
    s.RefUnit = 22;
    s.RefLevel = -20;
    WvCurveRec& c = gWvCurveRecs[idx];
    WvRegCvInit(c, wv, idx, 0);
    c.Date = CDTTD(14, 3, 2025, 9, 26, 53);
    Column(c.Slots[0][0], [n](int i) {
        double db = -60 + 5 * std::sin(i * 0.7 + n) + 45 * std::exp(-std::pow((i - 60 - 50 * n) / 4.0, 2));
        if (n == 0)
            for (int k = 1; k < 6; ++k) db += (40 - 4 * k) * std::exp(-std::pow((i - kCarrier[k]) / 3.0, 2));
        return db;
    });
    Column(c.Slots[2][0], [](int) { return -75.0; });
    Column(c.Slots[3][0], [n](int i) { return i < 100 + 20 * n ? -30.0 : -10.0; });
    c.Hdr.RefUnit = 22;
    c.Hdr.DataUnit = 22;
    c.Hdr.RefDbm = -20;
    c.Hdr.SweepPos = kPoints;
    c.Points = kPoints;
    c.XDivs = c.YDivs = 10;
    WvRegCvPrepare(c, s);
    c.Verdict = 2;
    WvSweepRec& sw = gWvSweepRecs[wv];
    sw.RecCount = 1;
    sw.RecFirst = sw.RecCur = idx;
    sw.XStart = c.XStart;
    sw.XDiv = c.XDiv;
    sw.YRef = c.YRef;
    sw.YDiv = c.YDiv;
    sw.LowLLCheck = sw.UppLLCheck = sw.LowThrCheck = sw.UppThrCheck = 2;
    sw.LowThrY = c.YRef - 2 * c.YDiv;
    sw.UppThrY = c.YRef + 3 * c.YDiv;
    sw.DispLevel = c.YRef;
    c.XUnit = sw.XUnit = "Hz";
    sw.YFmtUnit = 22;
}

class FixedPicture : public RenderTest {};

}  // namespace

TEST_F(FixedPicture, FourSweepsWithLimitsMarkersAndTablesPaintAsBefore) {
    WinPlaceRec place;
    bool reuse = false;
    const int16_t win = WvWinGet(0, 1, 0, place, reuse, 0, 4);
    ASSERT_GT(win, 0);
    for (int n = 0; n < 4; ++n) {
        const int16_t wv = n == 0 ? WvWinGetFirstWv(win) : WvAlloc(win);
        if (n > 0) WvInit(gWvSweepRecs[wv], win, wv, false);
        Fill(wv, n);
    }
    gWinReg[win].ViewPassFail = -1;
    gWinReg[win].ViewTrace = gWinReg[win].ViewStatus = 1;
    gWinReg[win].ViewCursors = -1;
    WvWindowRec& w = *WvWinRecOf(win);
    const WvCurveRec& active = gWvCurveRecs[WvGetCvIdx(w.ActWv)];
    for (int m = 1; m <= 6; ++m) w.Markers[m].Type = 1;
    PictureBox box;
    box.SetInnerSize(792, 560);
    w.RcPict = {0, 0, 791, 559};
    WvDrawWin(&box, w, true);
    for (int16_t m = 1; m <= 6; ++m) {
        double x = active.X0 + kCarrier[m - 1] * active.XStep;
        WvMrkrSetX(win, m, x);
    }
    WvDrawWin(&box, w, true);
    const QImage got = box.Image().convertToFormat(QImage::Format_RGB32);

    const std::string ref = std::string(ORV_TESTS_DIR) + "/windows/render/tracewindow.png";
    if (std::getenv("ORV_RENEW_PICTURES")) { ASSERT_TRUE(got.save(QString::fromStdString(ref))); }
    const QImage want = QImage(QString::fromStdString(ref)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(want.isNull()) << ref;
    ASSERT_EQ(got.size(), want.size());
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < got.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(got.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(want.constScanLine(y));
        for (int x = 0; x < got.width(); ++x)
            if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF) && differ++ == 0) {
                firstX = x;
                firstY = y;
            }
    }
    if (differ > 0) {
        const std::string out = (std::filesystem::temp_directory_path() / "tracewindow_got.png").string();
        got.save(QString::fromStdString(out));
        ADD_FAILURE() << differ << " pixels differ, the first at (" << firstX << ", " << firstY
                      << "); the picture drawn is kept in " << out;
    }
}
