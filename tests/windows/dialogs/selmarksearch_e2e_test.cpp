// Marker searches from the marker dialog on sweeps the simulated instrument
// sends, as a user works: Display Sweep, the display chosen in the sweep
// settings, View > Select Markers, marker 1 ticked and Peak, Minimum and Next
// Peak clicked. Marker 1 must land on the extreme of the curve the window
// draws, and its readout must name that curve's level there.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <deque>
#include <functional>
#include <string>

#include "app/menus.h"
#include "app/mfmain.h"
#include "decode/analyzer_texts.h"
#include "decode/stgrec.h"
#include "frame/captions.h"
#include "link/sim_fixture.h"
#include "orvwav.h"
#include "panels/fmselmark.h"
#include "panels/wvset.h"
#include "panels/wvsetdlg.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "windows/livewin_fixture.h"
#include "windows/markers/wvmrkrread.h"
#include "windows/registry.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvxfer.h"

namespace {

class MarkerSearchLive : public LiveWinTest {
protected:
    void SetUp() override {
        LiveWinTest::SetUp();
        gMfMain->show();
        AnswerInTurn();
    }
    void TearDown() override {
        SeamSetResponder(nullptr);
        LiveWinTest::TearDown();
    }
    // The display of the sweep's magnitude and phase, chosen in the sweep
    // settings: 0 magnitude, 2 phase, 3 Smith chart.
    void ShowAs(uint8_t display) {
        answers.push_back([display](QDialog* d) {
            auto* f = static_cast<FmWvSet*>(d);
            const int i = f->CbMeasTraceMode->findText(Cp1252ToQ(StgTgDispText(display)));
            ASSERT_GE(i, 0) << StgTgDispText(display);
            f->CbMeasTraceMode->setCurrentIndex(i);
            f->BtClose->click();
        });
        WvSetDlgOpen();
    }
    // View > Select Markers with the clicks of the marker dialog.
    void MarkerDialog(std::function<void(FmSelMark*)> clicks) {
        answers.push_back([clicks](QDialog* d) {
            auto* f = static_cast<FmSelMark*>(d);
            clicks(f);
            QTest::mouseClick(f->BtClose, Qt::LeftButton);
        });
        MnRunItem(kMnViewMarker);
        EXPECT_TRUE(answers.empty()) << "the marker dialog opened";
    }
};

// The curve a window draws for its active sweep: the sample of the drawn
// slot at each point and its value on the y axis.
struct Drawn {
    int16_t slot;
    int16_t wrap;
    WvCurveImg img;
    int32_t points;
    double x0, step;
    int32_t Sample(int p) const { return WvPntLvl(p, slot, &img, 0); }
    double Value(int p) const { return WvLvlYval(Sample(p), &img, 0, wrap); }
    int Point(double x) const { return int(std::lround((x - x0) / step)); }
};

Drawn DrawnCurve(int16_t win, int16_t slot) {
    const int16_t idx = WvGetCvIdx(WvWinGetActWv(win));
    const WvCurveRec& c = gWvCurveRecs[idx];
    Drawn d{slot, int16_t(slot == 1 && gWvSettingsRecs[idx].PhaseWrap ? -1 : 0), {}, c.Points, c.X0, c.XStep};
    WvRegCvToImg(c, d.img);
    return d;
}

// Marker 1's reading as a number.
double Reading(int16_t win) {
    WvWindowRec& w = *WvWinRecOf(win);
    std::string xt, xu, v, u, n, nu;
    EXPECT_TRUE(WvMrkrReadoutTexts(w, w.ActWv, 1, xt, xu, v, u, n, nu));
    try {
        return std::stod(v);
    } catch (...) {
        ADD_FAILURE() << "no reading: " << v;
        return NAN;
    }
}

}  // namespace

TEST_F(MarkerSearchLive, SearchesOnAReflectionFindTheCurveTheWindowShows) {
    struct Case {
        const char* display;
        uint8_t tg;
        int16_t slot;     // the slot the window draws
        double tolerance;  // of the reading against the drawn value: its last digit
    } const cases[] = {
        {"magnitude", 0, 0, 0.01},
        {"phase", 2, 1, 0.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.display);
        const int16_t win = SweepFrom("reflection");
        ASSERT_GT(win, 0);
        if (k.tg) ShowAs(k.tg);
        const int16_t idx = WvGetCvIdx(WvWinGetActWv(win));
        ASSERT_EQ(gWvCurveRecs[idx].Hdr.MagPhase, -1);
        ASSERT_EQ(gWvSettingsRecs[idx].TgDisplay, k.tg);
        gWinReg[win].ViewCursors = -1;
        WvWindowRec& w = *WvWinRecOf(win);
        const Drawn d = DrawnCurve(win, k.slot);
        int hi = -1, lo = -1;
        for (int p = 0; p < d.points; ++p) {
            if (!WvLvlValid(d.Sample(p))) continue;
            if (hi < 0 || d.Value(p) > d.Value(hi)) hi = p;
            if (lo < 0 || d.Value(p) < d.Value(lo)) lo = p;
        }
        ASSERT_GE(hi, 0);
        int peak = -1, min = -1, next = -1;
        double peakRead = NAN, minRead = NAN, nextRead = NAN;
        MarkerDialog([&](FmSelMark* f) {
            QTest::mouseClick(f->CbMarkers[1], Qt::LeftButton);
            ASSERT_TRUE(f->BtSetMrkr[1]->isChecked());
            QTest::mouseClick(f->BtPeak, Qt::LeftButton);
            peak = d.Point(w.Markers[1].Xval);
            peakRead = Reading(win);
            QTest::mouseClick(f->BtMin, Qt::LeftButton);
            min = d.Point(w.Markers[1].Xval);
            minRead = Reading(win);
            QTest::mouseClick(f->BtPeak, Qt::LeftButton);
            QTest::mouseClick(f->BtNextPeak, Qt::LeftButton);
            next = d.Point(w.Markers[1].Xval);
            nextRead = Reading(win);
        });
        EXPECT_EQ(peak, hi) << "Peak on the highest point of the drawn curve";
        EXPECT_NEAR(peakRead, d.Value(peak), k.tolerance) << "and reads its level there";
        // A minimum is a dip the curve rises from again: on the magnitude
        // the lowest one lies a little above the trace's last point.
        ASSERT_GT(min, 0);
        ASSERT_LT(min, d.points - 1);
        EXPECT_LE(d.Value(min), d.Value(min - 1)) << "Minimum in a dip of the drawn curve";
        EXPECT_LE(d.Value(min), d.Value(min + 1));
        EXPECT_LE(d.Value(min), d.Value(lo) + 0.5) << "at its floor";
        EXPECT_NEAR(minRead, d.Value(min), k.tolerance);
        ASSERT_GT(next, 0);
        ASSERT_LT(next, d.points - 1);
        EXPECT_NE(next, peak);
        EXPECT_LE(d.Value(next), d.Value(hi)) << "Next Peak no higher than the peak";
        EXPECT_GE(d.Value(next), d.Value(next - 1)) << "on a peak of the drawn curve";
        EXPECT_GE(d.Value(next), d.Value(next + 1));
        EXPECT_NEAR(nextRead, d.Value(next), k.tolerance);
        WinSetModified(false, win);
        WinClose(win);
        InstrTraceBlksFree();
    }
}

// The Smith chart's dialog offers no search; marker 1 put on the peak of
// the magnitude stands on the chart's largest reflection.
TEST_F(MarkerSearchLive, ThePeakOfAReflectionIsTheLargestReflectionOnTheSmithChart) {
    const int16_t win = SweepFrom("reflection");
    ASSERT_GT(win, 0);
    gWinReg[win].ViewCursors = -1;
    WvWindowRec& w = *WvWinRecOf(win);
    MarkerDialog([](FmSelMark* f) {
        QTest::mouseClick(f->CbMarkers[1], Qt::LeftButton);
        QTest::mouseClick(f->BtPeak, Qt::LeftButton);
    });
    ShowAs(3);
    bool peakOffered = true;
    MarkerDialog([&](FmSelMark* f) { peakOffered = f->BtPeak->isEnabled(); });
    EXPECT_FALSE(peakOffered);
    const Drawn d = DrawnCurve(win, 0);
    const int at = d.Point(w.Markers[1].Xval);
    int largest = at;
    for (int p = 0; p < d.points; ++p)
        if (WvLvlValid(d.Sample(p)) && WvLvlAmplVal(d.Sample(p)) > WvLvlAmplVal(d.Sample(largest))) largest = p;
    EXPECT_EQ(at, largest) << "marker 1 on the reflection farthest from the chart's centre";
    std::string xt, xu, v, u, n, nu;
    ASSERT_TRUE(WvMrkrReadoutTexts(w, w.ActWv, 1, xt, xu, v, u, n, nu));
    EXPECT_NE(v, LangStr(17024)) << "the chart reads the point";
}

// Two detector values a point: the searches read the upper detector, the
// curve the marker reads.
TEST_F(MarkerSearchLive, ADetectorPairKeepsSearchingTheUpperDetector) {
    const int16_t win = SweepFrom("analyzer");
    ASSERT_GT(win, 0);
    const int16_t idx = WvGetCvIdx(WvWinGetActWv(win));
    ASSERT_EQ(gWvCurveRecs[idx].Hdr.MagPhase, 0);
    ASSERT_TRUE(gWvCurveRecs[idx].Slots[0][1].SmpBuf != 0) << "two values a point";
    gWinReg[win].ViewCursors = -1;
    WvWindowRec& w = *WvWinRecOf(win);
    const Drawn upper = DrawnCurve(win, 1);
    int hi = 0;
    for (int p = 1; p < upper.points; ++p)
        if (upper.Value(p) > upper.Value(hi)) hi = p;
    int peak = -1;
    double read = NAN;
    MarkerDialog([&](FmSelMark* f) {
        QTest::mouseClick(f->CbMarkers[1], Qt::LeftButton);
        QTest::mouseClick(f->BtPeak, Qt::LeftButton);
        peak = upper.Point(w.Markers[1].Xval);
        read = Reading(win);
    });
    EXPECT_EQ(peak, hi);
    EXPECT_NEAR(read, upper.Value(hi), 0.01);
}
