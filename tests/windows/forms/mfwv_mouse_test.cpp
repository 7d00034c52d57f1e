// The graph's mouse machine driven by synthetic Qt events on the offscreen
// form: the press priority of markers and lines, zoom boxes, a threshold
// drag deciding the verdict, the keys, and the Smith chart zoom arithmetic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>

#include "../render/render_fixture.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/mfwv_mouse.h"
#include "windows/markers/wvmrkr.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvrlib.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

// Sends one synthetic mouse event and returns after the widget has handled it, so callers can
// check the state on the next line. The button fields follow Qt's own rules: a release no longer
// counts its button as held, and a move names no button of its own but keeps b in the held set,
// which makes it a drag.
void Mouse(QWidget* w, QEvent::Type t, int x, int y, Qt::MouseButton b = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
    QMouseEvent ev(t, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), t == QEvent::MouseMove ? Qt::NoButton : b, held,
                   mods);
    QApplication::sendEvent(w, &ev);
}

class Mouse_ : public RenderTest {
protected:
    int16_t Analyzer() {
        const int16_t win = NewWindow(Sim("13", "analyzer"));
        EXPECT_GT(win, 0);
        return win;
    }
    MfWv* Form(int16_t win) { return gWvForms[WinGetPoolIndex(win)]; }
    int16_t State(int16_t win) { return MfWvMouseOf(Form(win)).GraphMouseState; }
    // Pixel row at which a y value is drawn with the scale of the window's active sweep. It is
    // computed anew on each call, so it follows changes of the scale or of the level passed in.
    int32_t YOf(int16_t win, double y) {
        const WvWindowRec& w = Win(win);
        return WvYvalYcoor(y, gWvSweepRecs[w.ActWv], w.RcCurves, gWvCurveRecs[WvGetCvIdx(w.ActWv)].YDivs);
    }
};

}  // namespace

// Marker, both thresholds and the display line all meet at one point, and each round removes
// whatever won the press. The order of the rows is therefore the priority under test, and moving a
// row breaks the ones after it.
TEST_F(Mouse_, PressPriorityWhereMarkerThresholdsAndDisplayLineMeet) {
    const int16_t win = Analyzer();
    WvWindowRec& w = Win(win);
    WvSweepRec& s = gWvSweepRecs[w.ActWv];
    gWinReg[win].ViewDisplay = -1;
    const double y = s.YRef;
    s.DispLevel = s.LowThrY = s.UppThrY = y;
    // With 2 a threshold line can be grabbed. The loop sets 1 to take it out again, which lets the
    // next candidate win.
    s.LowThrCheck = s.UppThrCheck = 2;
    w.Markers[1].Type = 1;
    ASSERT_TRUE(WvDraw(win, true));
    const int32_t px = w.Markers[1].Xpix, py = YOf(win, y);
    PictureBox* g = Graph(win);
    struct Case {
        const char* what;
        int16_t state;
    } const cases[] = {{"marker", 2}, {"upper threshold", 6}, {"lower threshold", 7}, {"display line", 5}, {"zoom", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two pixels off in both directions, so the rounds also show that a press near a line or
        // marker is enough.
        Mouse(g, QEvent::MouseButtonPress, px + 2, py + 2);
        EXPECT_EQ(State(win), c.state);
        Mouse(g, QEvent::MouseButtonRelease, px + 2, py + 2);
        EXPECT_EQ(State(win), 0);
        // Take away what won, for the next row.
        if (c.state == 2) w.Markers[1].Type = 0, WvDraw(win, true);
        // Changing the flag is enough here and in the two lines below, while taking the marker
        // away is followed by a redraw.
        if (c.state == 6) s.UppThrCheck = 1;
        if (c.state == 7) s.LowThrCheck = 1;
        if (c.state == 5) gWinReg[win].ViewDisplay = 0;
    }
}

TEST_F(Mouse_, MarkerDragFollowsTheMouseAndSnapsToPoints) {
    const int16_t win = Analyzer();
    WvWindowRec& w = Win(win);
    w.Markers[1].Type = 1;
    ASSERT_TRUE(WvDraw(win, true));
    PictureBox* g = Graph(win);
    // The press is at half the height of the curve area, not at the height of the trace: the
    // marker is grabbed by its column.
    const int32_t x0 = w.Markers[1].Xpix, y = (w.RcCurves.top + w.RcCurves.bottom) / 2;
    Mouse(g, QEvent::MouseButtonPress, x0, y);
    ASSERT_EQ(State(win), 2);
    EXPECT_TRUE(w.Markers[1].Dragging);
    // Built by hand because Mouse takes whole pixels and this move ends on half a pixel, x0 +
    // 100.5.
    QMouseEvent move(QEvent::MouseMove, QPointF(x0 + 100.5, y), g->mapToGlobal(QPointF(x0 + 100.5, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g, &move);
    const WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(w.ActWv)];
    // The marker's x value as an index into the trace: a whole number means that it sits on a
    // sample and not between two.
    const double p = (w.Markers[1].Xval - c.X0) / c.XStep;
    EXPECT_NEAR(p, std::round(p), 1e-6) << "on a trace point";
    // Snapping to a sample may move the marker a little away from the pointer, hence the 3 px of
    // play.
    EXPECT_NEAR(w.Markers[1].Xpix, x0 + 100, 3);
    Mouse(g, QEvent::MouseButtonRelease, x0 + 100, y);
    EXPECT_FALSE(w.Markers[1].Dragging);
}

// The rows fit one rule: the shorter side needs at least 10 px and the longer at least 20. So 15 x
// 15 fails on the longer side and 25 x 9 on the shorter.
TEST_F(Mouse_, ZoomBoxSizes) {
    struct Case {
        int dx, dy;
        bool valid;
    } const cases[] = {{15, 15, false}, {10, 20, true}, {25, 9, false}, {20, 10, true}, {-20, -10, true}};
    for (const Case& c : cases) {
        GnlRect r;
        // Negative sizes give a box dragged up and to the left: -20 x -10 ends at 80, 90 with
        // right below left, and still counts as valid.
        r.left = 100, r.top = 100, r.right = 100 + c.dx, r.bottom = 100 + c.dy;
        EXPECT_EQ(GraphZoomBoxValid(r), c.valid) << c.dx << " x " << c.dy;
    }
}

TEST_F(Mouse_, TheZoomBoxLeavesNoTraceAndZoomsOnRelease) {
    const int16_t win = Analyzer();
    WvWindowRec& w = Win(win);
    PictureBox* g = Graph(win);
    // A deep copy, which later drawing in the picture box can't change.
    const QImage before = g->Image().copy();
    const int x = w.RcCurves.left + 50, y = w.RcCurves.top + 40;
    Mouse(g, QEvent::MouseButtonPress, x, y);
    ASSERT_EQ(State(win), 1);
    auto drag = [&](int cx, int cy) {
        QMouseEvent ev(QEvent::MouseMove, QPointF(cx, cy), g->mapToGlobal(QPointF(cx, cy)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g, &ev);
    };
    drag(x + 80, y + 60);
    EXPECT_NE(g->Image(), before);
    // The second box has to replace the first. The collapsed drag after it has no width, so the
    // image equals the copy only if both earlier boxes were erased completely.
    drag(x + 120, y + 90);
    drag(x, y + 90);  // collapsed: nothing drawn
    EXPECT_EQ(g->Image(), before);
    // Read before the last drag, whose 100 x 100 box is large enough to zoom. Fewer units per
    // division afterwards mean a closer view.
    const double xDiv = gWvSweepRecs[w.ActWv].XDiv;
    drag(x + 100, y + 100);
    Mouse(g, QEvent::MouseButtonRelease, x + 100, y + 100);
    EXPECT_EQ(State(win), 0);
    EXPECT_LT(gWvSweepRecs[w.ActWv].XDiv, xDiv) << "zoomed in";
}

TEST_F(Mouse_, AThresholdDragFlipsPassToFail) {
    const int16_t win = Analyzer();
    WvWindowRec& w = Win(win);
    WvSweepRec& s = gWvSweepRecs[w.ActWv];
    WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(w.ActWv)];
    s.LowThrCheck = 2;
    s.LowThrY = s.YRef - 3.5 * s.YDiv;  // under the whole trace
    ASSERT_TRUE(WvDraw(win, true));
    PictureBox* g = Graph(win);
    const int x = (w.RcCurves.left + w.RcCurves.right) / 2, y = YOf(win, s.LowThrY);
    Mouse(g, QEvent::MouseButtonPress, x, y);
    ASSERT_EQ(State(win), 7);
    auto drag = [&](int cy) {
        QMouseEvent ev(QEvent::MouseMove, QPointF(x, cy), g->mapToGlobal(QPointF(x, cy)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g, &ev);
    };
    // Two pixels up, still below the trace. The PASS seen here makes the later FAIL a change
    // caused by the drag and not a verdict left from the start.
    drag(y - 2);
    EXPECT_EQ(c.Verdict, 2) << "PASS while the line is under the trace";
    drag(w.RcCurves.top - 50);  // clamped to the top
    EXPECT_EQ(c.Verdict, 1) << "FAIL";
    // The stored threshold value itself was limited to the top of the curve area, not just the
    // place where the line is drawn.
    EXPECT_EQ(YOf(win, s.LowThrY), w.RcCurves.top);
    Mouse(g, QEvent::MouseButtonRelease, x, w.RcCurves.top);
    EXPECT_EQ(State(win), 0);
}

TEST_F(Mouse_, DeleteAsksBeforeDeletingTheActiveSweep) {
    const int16_t win = Analyzer();
    PictureBox* g = Graph(win);
    std::string asked;
    // The answer is set up before the key event, since the question appears and is closed while
    // sendEvent is still running. It collects the text of every label and then declines.
    Answer([&asked](QDialog* d) {
        for (QLabel* l : d->findChildren<QLabel*>()) asked += l->text().toStdString();
        d->reject();
    });
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(g, &up);
    EXPECT_NE(asked.find("Delete active sweep?"), std::string::npos) << asked;
    // Declining must leave the sweep in place.
    EXPECT_EQ(WvCount(win), 1);
}

TEST_F(Mouse_, SmithZoomWithoutDivisionsByZeroAndAByteStep) {
    WvWindowRec w;
    w.RcSquare.left = 0, w.RcSquare.top = 0, w.RcSquare.right = 400, w.RcSquare.bottom = 400;
    w.SmithZoomed = 2;
    uint8_t t = 0;
    // Starting values that no row expects, so an output left unset shows up.
    double h = -1, v = -1;
    // A box over the whole chart height: no room above or below it.
    GnlRect full;
    // The box is 200 px wide on a 400 px chart, giving zoom 2. Left and right of it 100 px are
    // free, so h is 100 / 200 = 0.5. Above and below 0 px are free, where the same share would be
    // 0 / 0, and 0.5 is expected instead.
    full.left = 100, full.right = 300, full.top = 0, full.bottom = 400;
    w.SmithZoom = 1;
    ASSERT_TRUE(GraphSmithZoomOf(w, full, t, h, v));
    EXPECT_EQ(t, 2);
    EXPECT_DOUBLE_EQ(h, 0.5);
    EXPECT_DOUBLE_EQ(v, 0.5);
    // Falling back to 1 from 2: the current centre stays.
    w.SmithZoom = 2;
    w.SmithPanX = 0.3, w.SmithPanY = 0.7;
    GnlRect huge;
    // The box is 4400 px wide on a 400 px chart, a ratio of about 0.09. Even times the present
    // zoom of 2 that stays below 1, so the result is held at 1.
    huge.left = -2000, huge.right = 2400, huge.top = -2000, huge.bottom = 2400;
    ASSERT_TRUE(GraphSmithZoomOf(w, huge, t, h, v));
    EXPECT_EQ(t, 1);
    EXPECT_DOUBLE_EQ(h, 0.3);
    EXPECT_DOUBLE_EQ(v, 0.7);
    // A ratio above 255 fits no byte: limited, then clamped to 8.
    w.RcSquare.right = w.RcSquare.bottom = 4000;
    w.SmithZoom = 1;
    GnlRect tiny;
    // 4000 / 10 is a zoom of 400, which would wrap to 144 in a byte. For the centre, 2000 px are
    // free on the left and 1990 on the right: 2000 / 3990 is about 0.501, within the tolerance
    // below.
    tiny.left = 2000, tiny.right = 2010, tiny.top = 2000, tiny.bottom = 2010;
    ASSERT_TRUE(GraphSmithZoomOf(w, tiny, t, h, v));
    EXPECT_EQ(t, 8);
    EXPECT_FALSE(std::isnan(h) || std::isnan(v));
    EXPECT_NEAR(h, 0.5, 0.01);
}
