// The marker dialog and the marker editor on sweeps the simulated
// instrument sends: a trace of three known peaks (points 50, 150, 250 from
// the highest) and a minimum (point 200), its search range, zero span,
// marker function 2 and the fault location in feet.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "../render/render_fixture.h"
#include "panels/fmselmark.h"
#include "panels/markinput.h"
#include "panels/selmark.h"
#include "panels/windlgs.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

// Opens windows on the simulator's sweeps and addresses their markers by point number, so a test
// compares a marker's Xval with the x value of a known point.
class SelMarkSim : public RenderTest {
protected:
    // A window that fails to open is reported here, and its number is still returned, so the
    // caller runs on. The window is made active because SmOpen and MiOpen take no window number.
    int16_t Window(const char* state) {
        const int16_t win = NewWindow(Sim("13", state));
        EXPECT_GT(win, 0);
        if (win > 0) WinActivate(win);
        return win;
    }
    // Points count from 0, so point 0 lies on X0 itself. In the peaks sweep, point 150 lies at
    // 1.5e9.
    double X(int16_t win, int point) {
        const WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(Win(win).ActWv)];
        return c.X0 + point * c.XStep;
    }
    // Marker m starts at point 5 * m: markers 2, 4 and 5 stand on points 10, 20 and 25, off every
    // peak, so a search that moves nothing can't pass.
    void On(int16_t win, std::initializer_list<int> markers, int32_t type = 1) {
        for (int m : markers) {
            Win(win).Markers[m].Type = type;
            Win(win).Markers[m].Xval = X(win, 5 * m);
        }
    }
    // No window may still count as modified when the base class takes the windows down.
    void TearDown() override {
        for (int16_t n = WinNext(0); n != 0; n = WinNext(n)) WinSetModified(false, n);
        RenderTest::TearDown();
    }
};

TEST_F(SelMarkSim, PlacementsThroughTheDialog) {
    const int16_t win = Window("peaks");
    On(win, {2, 4, 5});
    WvWindowRec& w = Win(win);
    // The answer has to be in place before FmSelMarkShow, which runs it while the dialog is up.
    // Checks inside it see the marker between two clicks.
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmSelMark*>(d);
        EXPECT_TRUE(f->BtSetMrkr[2]->isChecked());
        f->BtPeak->click();
        EXPECT_DOUBLE_EQ(w.Markers[2].Xval, X(win, 50));
        f->BtNextPeak->click();
        EXPECT_DOUBLE_EQ(w.Markers[2].Xval, X(win, 150));
        f->BtMin->click();
        EXPECT_DOUBLE_EQ(w.Markers[2].Xval, X(win, 200));
        // The peaks go out by height in marker order: marker 2 gets point 50, marker 4 point 150
        // and marker 5 point 250.
        f->BtAllPeak->click();
        f->BtClose->click();
    });
    EXPECT_EQ(FmSelMarkShow(win), 0);
    EXPECT_DOUBLE_EQ(w.Markers[2].Xval, X(win, 50));
    EXPECT_DOUBLE_EQ(w.Markers[4].Xval, X(win, 150));
    EXPECT_DOUBLE_EQ(w.Markers[5].Xval, X(win, 250));
    EXPECT_DOUBLE_EQ(X(win, 150), 1.5e9);
}

TEST_F(SelMarkSim, ANarrowedRangeUntickedLetsPeakFindTheHighest) {
    const int16_t win = Window("peaks-range");
    On(win, {1});
    WvWindowRec& w = Win(win);
    w.SearchStart = w.SearchStop = kWvXUnset;  // never set: the instrument's range
    Answer([&](QDialog* d) {
        auto* f = static_cast<FmSelMark*>(d);
        EXPECT_TRUE(f->CbLimitSearch->isChecked());
        EXPECT_DOUBLE_EQ(w.SearchStart, 1.4e9);
        EXPECT_DOUBLE_EQ(w.SearchStop, 1.6e9);
        f->BtPeak->click();
        // The highest peak, point 50, lies outside 1.4e9 to 1.6e9, so Peak settles for point 150
        // until the limit is unticked.
        EXPECT_DOUBLE_EQ(w.Markers[1].Xval, X(win, 150));
        f->CbLimitSearch->click();
        f->BtPeak->click();
        EXPECT_DOUBLE_EQ(w.Markers[1].Xval, X(win, 50));
        f->BtClose->click();
    });
    FmSelMarkShow(win);
    EXPECT_EQ(w.SearchLimOn, 0);
    EXPECT_DOUBLE_EQ(w.SearchStart, 1.4e9) << "kept for the next tick";
}

TEST_F(SelMarkSim, ZeroSpanAndMarkerFunctionTwo) {
    int16_t win = Window("peaks-zerospan");
    On(win, {1});
    WinActivate(win);
    SmOpen();
    EXPECT_EQ(gSm.RangeUnits, (std::vector<std::string>{"us", "ms", "s"}));
    EXPECT_FALSE(gSm.View.NdbShown);
    win = Window("peaks-func2");
    On(win, {1, 3});
    SmOpen();
    EXPECT_FALSE(gSm.View.NdbShown);
    // With markers 1 and 3 on, marker 3 is selected here, not the lowest one. All Peak then gives
    // it the highest peak, while marker 1 turns from type 1 to type 5.
    EXPECT_EQ(gSm.SetMarker, 3);
    SmAllPeak();
    EXPECT_EQ(Win(win).Markers[1].Type, 5);
    EXPECT_DOUBLE_EQ(Win(win).Markers[3].Xval, X(win, 50));
    // The plain sweep is the counter-check: NdbShown is true here, so the two false results above
    // come from the sweeps' states.
    win = Window("peaks");
    On(win, {1});
    SmOpen();
    EXPECT_TRUE(gSm.View.NdbShown);
}

TEST_F(SelMarkSim, FaultLocationInFeet) {
    const int16_t win = Window("dtf-ft");
    WvWindowRec& w = Win(win);
    ASSERT_EQ(gWvSweepRecs[w.ActWv].XUnit, "ft");
    w.Markers[2].Type = 4;
    w.Markers[2].Xval = X(win, 10);
    w.Markers[4].Type = 3;
    w.Markers[4].Xval = X(win, 30);
    SmOpen();
    EXPECT_EQ(gSm.DistanceLayout, 1);
    EXPECT_EQ(gSm.RangeUnits, std::vector<std::string>{"ft"});
    MiOpen();
    EXPECT_TRUE(gMi.Shown[2] && gMi.Shown[4]);
    const std::string want = gMi.Texts[4];
    ASSERT_FALSE(want.empty());
    // The difference counts the point and the digits after it: "12.3" gives 4 - 2 = 2.
    EXPECT_EQ(want.size() - want.find('.'), 2u) << want << ": one decimal";
}

}  // namespace
