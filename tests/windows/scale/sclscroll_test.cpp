// The scroll bars of trace windows: their relative ranges, their set-up
// after a redraw, the moves of a change and the label preview of a drag.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <algorithm>

#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/scale/curve_fixture.h"
#include "windows/scale/scl.h"
#include "windows/scale/texttap.h"
#include "windows/scale/win_fixture.h"

using namespace sclt;

namespace {

class SclScroll : public ScaleWindows {
protected:
    void SetUp() override {
        NeedWidgets();
        ScaleWindows::SetUp();
    }
    // An analyzer window zoomed to 30 MHz a division from 1.2 GHz, with its
    // form: two sweeps, the second 5 dB a division.
    int16_t Zoomed(MfWv*& form) {
        const int16_t win = Window();
        const int16_t a = Sweep(win);
        Sweep(win, {1e9, 2e9, -20, 1});
        EXPECT_EQ(SclSetXDiv(30e6, a, false), 0);
        double x = 1.2e9;
        bool redraw = false;
        EXPECT_EQ(SclSetXStart(x, a, redraw), 0);
        form = WvWinForm(win);
        form->WinNo = win;
        PbSetSize(form->PbGraph, 792, 560);
        return win;
    }
};

TEST_F(SclScroll, RangesInTenthsOfADivisionInsideSixteenBits) {
    const int16_t win = Window();
    // 20010 points 1 Hz apart, 1 Hz a division, 10 kHz from either limit.
    const int16_t a = Sweep(win, {0, 300, -20, 0, [](WvSettingsRec&, WvCurveRec& c) {
                                      WvRegSlotFree(c.Slots[0][0]);
                                      FillSlot(c.Slots[0][0], Flat(-1000000, 20010));
                                  }});
    ASSERT_EQ(SclSetXDiv(1, a, false), 0);
    double x = 10000;
    bool redraw = false;
    ASSERT_EQ(SclSetXStart(x, a, redraw), 0);
    EXPECT_EQ(SclXScrollDivs(win, true), 10000);
    EXPECT_EQ(SclXScrollDivs(win, false), 10000);
    int16_t mn = 0, mx = 0, large = 0;
    EXPECT_EQ(SclGetScrollRange(Win(win), mn, mx, large, true), 4);
    EXPECT_EQ(mn, -25000);
    EXPECT_EQ(mx, 25000);
    EXPECT_EQ(large, 10);
}

TEST_F(SclScroll, BarsFollowTheViewAndHideAtTheFullSpan) {
    MfWv* form = nullptr;
    const int16_t win = Zoomed(form);
    WvWindowRec& w = Win(win);
    SclSetupHsX(form->HsX, w);
    SclSetupVsY(form->VsY, w);
    EXPECT_FALSE(form->HsX->isHidden());
    EXPECT_FALSE(form->VsY->isHidden());
    // Left 6.7 divisions, right 17.3 (to the last start that still shows 2 GHz).
    EXPECT_EQ(form->HsX->minimum(), -67);
    EXPECT_EQ(form->HsX->maximum(), 174);
    EXPECT_EQ(form->HsX->value(), 0);
    EXPECT_EQ(form->HsX->pageStep(), 10);
    EXPECT_EQ(form->HsX->geometry(), QRect(w.RcGrid.left, SclGetHsXTop(w), GnlRectWidth(w.RcGrid), SclGetHsXHeight(w)));
    // y grows upwards: 6 divisions down (the second sweep) and 7 up become -70..60.
    EXPECT_EQ(form->VsY->minimum(), -70);
    EXPECT_EQ(form->VsY->maximum(), 60);
    EXPECT_EQ(form->VsY->x(), SclGetVsYLeft(w));
    EXPECT_EQ(form->VsY->height(), w.RcCurves.bottom - w.RcCurves.top + 1);
    // The set-up's own value change is no move.
    EXPECT_DOUBLE_EQ(gWvSweepRecs[w.ActWv].XStart, 1.2e9);
    ASSERT_EQ(SclFitX(win, false), 0);
    SclSetupHsX(form->HsX, w);
    SclSetupVsY(form->VsY, w);
    EXPECT_TRUE(form->HsX->isHidden());
    EXPECT_TRUE(form->VsY->isHidden());
}

TEST_F(SclScroll, AChangeMovesTheView) {
    MfWv* form = nullptr;
    const int16_t win = Zoomed(form);
    WvWindowRec& w = Win(win);
    const int16_t a = w.FirstWv, b = gWvSweepRecs[a].NextWv;
    SclSetupHsX(form->HsX, w);
    form->HsX->setValue(10);  // the trough: one division
    EXPECT_DOUBLE_EQ(gWvSweepRecs[a].XStart, 1.23e9);
    EXPECT_DOUBLE_EQ(gWvSweepRecs[b].XStart, 1.23e9);
    SclSetupHsX(form->HsX, w);
    form->HsX->setValue(-1);  // an arrow: a tenth
    EXPECT_DOUBLE_EQ(gWvSweepRecs[a].XStart, 1.227e9);
    SclSetupHsX(form->HsX, w);
    form->HsX->setValue(form->HsX->minimum());  // a drag to the left end
    EXPECT_DOUBLE_EQ(gWvSweepRecs[a].XStart, 1e9);
}

TEST_F(SclScroll, DraggingTheYThumbPreviewsAndItsReleaseMovesEverySweep) {
    MfWv* form = nullptr;
    const int16_t win = Zoomed(form);
    WvWindowRec& w = Win(win);
    const int16_t a = w.FirstWv, b = gWvSweepRecs[a].NextWv;
    SclLayoutYLabels(form->PbGraph, w);
    SclSetupVsY(form->VsY, w);
    QScrollBar* bar = form->VsY;
    {
        TextTap tap(form->PbGraph);
        bar->setSliderDown(true);
        bar->setSliderPosition(10);  // one division down
        const std::vector<std::string> labels = tap.Texts();
        EXPECT_NE(std::find(labels.begin(), labels.end(), "-80"), labels.end());
        EXPECT_NE(std::find(labels.begin(), labels.end(), "-130"), labels.end());
    }
    EXPECT_EQ(gWvSweepRecs[a].YRef, -70);
    EXPECT_EQ(gWvSweepRecs[b].YRef, -45);
    EXPECT_TRUE(w.ScrolledY);
    w.ScrolledY = 0;
    bar->setSliderDown(false);
    EXPECT_EQ(gWvSweepRecs[a].YRef, -80);
    EXPECT_EQ(gWvSweepRecs[b].YRef, -50);  // one of its own divisions
    EXPECT_TRUE(w.ScrolledY);
}

}  // namespace
