// From the instrument to the markers, as a user works: Display Sweep from
// the simulator, markers switched on, the arrow keys on the graph moving
// marker 1 with its readout, and the window as it shows on screen with the
// markers in their colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPixmap>
#include <cmath>

#include "app/mfmain.h"
#include "link/sim_fixture.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/livewin_fixture.h"
#include "windows/markers/wvmrkrread.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvxfer.h"

namespace {

constexpr uint32_t kMarker = 0x00FFFF, kDelta = 0x00FF00;  // yellow, green

class MarkersLive : public LiveWinTest {
protected:
    void SetUp() override {
        LiveWinTest::SetUp();
        gMfMain->show();
    }
};

}  // namespace

TEST_F(MarkersLive, ArrowKeysMoveMarkerOneOfADisplayedSweepAndItsReadoutFollows) {
    const int16_t win = SweepFrom("analyzer", {});
    ASSERT_GT(win, 0);
    WvWindowRec& w = *WvWinRecOf(win);
    w.ColC1 = kMarker;
    w.ColC2 = kDelta;
    w.Markers[1].Type = 1;
    w.Markers[2].Type = 2;
    gWinReg[win].ViewCursors = -1;
    ASSERT_TRUE(WvDraw(win, true));
    DoEvents();
    MfWv* form = WvWinForm(win);
    PictureBox* g = form->PbGraph;
    ASSERT_TRUE(gMfMain->MdiClient->isAncestorOf(g)) << "the window opens inside the main window";
    EXPECT_GT(ShownPixels(g, kMarker), 20) << "marker 1 in the marker colour";
    EXPECT_GT(ShownPixels(g, kDelta), 5) << "the delta marker in its colour";

    std::string xt, xu, v, u, n, nu;
    ASSERT_TRUE(WvMrkrReadoutTexts(w, w.ActWv, 1, xt, xu, v, u, n, nu));
    const std::string before = xt;
    const int32_t p0 = w.Markers[1].Xpix;
    const WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(w.ActWv)];
    auto point = [&] { return (w.Markers[1].Xval - c.X0) / c.XStep; };
    const double start = point();
    // The first step snaps from the default place onto the next trace
    // point; then each key moves by whole points.
    struct Step {
        Qt::Key key;
        double points;
    } const steps[] = {{Qt::Key_Right, std::floor(start) + 1}, {Qt::Key_Up, std::floor(start) + 31},
                       {Qt::Key_Left, std::floor(start) + 30}, {Qt::Key_Down, std::floor(start)},
                       {Qt::Key_Right, std::floor(start) + 1}};
    for (const Step& s : steps) {
        QKeyEvent press(QEvent::KeyPress, s.key, Qt::NoModifier);
        QApplication::sendEvent(g, &press);
        QKeyEvent release(QEvent::KeyRelease, s.key, Qt::NoModifier);
        QApplication::sendEvent(g, &release);
        EXPECT_NEAR(point(), s.points, 1e-6) << s.key;
    }
    DoEvents();
    ASSERT_TRUE(WvMrkrReadoutTexts(w, w.ActWv, 1, xt, xu, v, u, n, nu));
    EXPECT_NE(xt, before) << "the readout follows";
    EXPECT_FALSE(v.empty());
    const int32_t p1 = w.Markers[1].Xpix;
    ASSERT_GT(p1, p0);
    const int top = w.RcCurves.top + 2, h = w.RcCurves.bottom - top;
    EXPECT_GT(ShownPixels(g, kMarker, QRect(p1, top, 1, h)), h / 2) << "the marker line is at its new place";
    // The marker's horizontal cursor at its level still crosses the old
    // column; its vertical line does not.
    EXPECT_LE(ShownPixels(g, kMarker, QRect(p0, top, 1, h)), 2) << "and gone from the old one";
}
