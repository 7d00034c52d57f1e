// Dragging the display line with the mouse on the graph: wherever the
// button is let go, the line is drawn on that very row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "../render/render_fixture.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvrlib.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

void Mouse(QWidget* w, QEvent::Type t, int x, int y) {
    const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const Qt::MouseButton button = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent ev(t, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

class DisplayLine : public RenderTest {};

// The rows of the column painted in the colour.
std::vector<int> RowsIn(const PictureBox* g, int x, uint32_t colour, int top, int bottom) {
    std::vector<int> rows;
    for (int y = top; y <= bottom; ++y)
        if (Pixel(g, x, y) == colour) rows.push_back(y);
    return rows;
}

}  // namespace

TEST_F(DisplayLine, ADroppedLineIsDrawnWhereItWasDropped) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    WvSweepRec& s = gWvSweepRecs[w.ActWv];
    gWinReg[win].ViewDisplay = -1;
    w.ColDispLine = 0x00FFFF;  // a colour nothing else in the window has
    s.DispLevel = s.YRef;
    ASSERT_TRUE(WvDraw(win, true));
    PictureBox* g = Graph(win);
    const int16_t divs = gWvCurveRecs[WvGetCvIdx(w.ActWv)].YDivs;
    const int x = w.RcCurves.left + 3;
    // Rows above and below the middle, on and between the grid lines, near
    // both edges.
    const int top = w.RcCurves.top, bottom = w.RcCurves.bottom, mid = (top + bottom) / 2;
    for (int target : {top + 1, top + 7, top + (bottom - top) / 10, mid - 13, mid - 1, mid, mid + 1, mid + 29,
                       bottom - (bottom - top) / 10, bottom - 6, bottom - 1}) {
        SCOPED_TRACE(target);
        const int from = WvYvalYcoor(s.DispLevel, s, w.RcCurves, divs);
        Mouse(g, QEvent::MouseButtonPress, x + 40, from);
        Mouse(g, QEvent::MouseMove, x + 40, (from + target) / 2);
        Mouse(g, QEvent::MouseMove, x + 40, target);
        Mouse(g, QEvent::MouseButtonRelease, x + 40, target);
        EXPECT_EQ(RowsIn(g, x, w.ColDispLine, top, bottom), std::vector<int>{target});
    }
}
