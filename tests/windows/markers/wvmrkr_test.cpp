// Markers on trace windows filled from the simulator: default positions,
// the arrow-key step, XOR drawing that leaves the picture as it was, two
// markers at one x, the readout following a moved marker.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <cstdlib>
#include <cmath>

#include "../render/render_fixture.h"
#include "../scale/curve_fixture.h"
#include "app/mfmain.h"
#include "frame/dblk.h"
#include "frame/pbdraw.h"
#include "platform/eventloop.h"
#include "windows/winlayout.h"
#include "orvwav.h"
#include "platform/picturebox.h"
#include "windows/markers/wvmarkers.h"
#include "windows/markers/wvmrkr.h"
#include "windows/markers/wvmrkrdraw.h"
#include "windows/markers/wvmrkrlvl.h"
#include "windows/markers/wvmrkrread.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

constexpr uint32_t kM = 0x10F0E0, kD = 0xE0F010;
constexpr int32_t kInvalid = 0x7FFFFFFF;

class Markers : public RenderTest {
protected:
    int16_t Window(const char* state = "analyzer") {
        const int16_t win = NewWindow(Sim("13", state));
        EXPECT_GT(win, 0);
        if (win > 0) {
            Win(win).ColC1 = kM;
            Win(win).ColC2 = kD;
        }
        return win;
    }
    static WvCurveRec& CurveOf(int16_t wv) { return gWvCurveRecs[WvGetCvIdx(wv)]; }
    // 301 points from 0 to 3000 MHz in 10 divisions, 1 MHz resolution.
    void Axis0To3000(int16_t win) {
        WvWindowRec& w = Win(win);
        WvCurveRec& c = CurveOf(w.ActWv);
        c.X0 = 0;
        c.XStep = 10e6;
        c.XStart = 0;
        c.XDivs = 10;
        c.XResExp = 6;
        gWvSweepRecs[w.ActWv].XStart = 0;
        gWvSweepRecs[w.ActWv].XDiv = 300e6;
    }
    QImage Picture(int16_t win) { return Graph(win)->Image().copy(); }
    // The picture left of the right-hand tables: the marker table's
    // readouts are written over, not drawn in exclusive-or.
    QImage GraphPart(int16_t win) {
        const QImage& all = Graph(win)->Image();
        const int32_t right = Win(win).TblWidth != 0 ? Win(win).RcTable.left : all.width();
        return all.copy(0, 0, right, all.height());
    }
};

}  // namespace

TEST_F(Markers, TypesLabelsAndColours) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    const int32_t types[7] = {0, 1, 2, 3, 4, 5, 0};
    for (int16_t m = 1; m <= 6; ++m) w.Markers[m].Type = types[m];
    const char* labels[7] = {"", "M1", "D2", "D3", "0", "C", ""};
    for (int16_t m = 1; m <= 6; ++m) EXPECT_EQ(WvMrkrLabel(m, w), labels[m]) << m;
    EXPECT_EQ(WvMrkrCount(w), 5);
    EXPECT_EQ(WvMrkrFindRef(w), 4);
    uint32_t c = 1;
    EXPECT_TRUE(WvMrkrColor(w, 1, c) && c == kM);
    EXPECT_TRUE(WvMrkrColor(w, 2, c) && c == kD);
    EXPECT_FALSE(WvMrkrColor(w, 3, c));  // only in a plain distance-to-fault window
    EXPECT_FALSE(WvMrkrColor(w, 6, c));
    EXPECT_EQ(c, 0u);
}

TEST_F(Markers, DefaultPositionsAtSevenths) {
    const int16_t win = Window();
    Axis0To3000(win);
    const double want[7] = {0, 429, 857, 1286, 1714, 2143, 2571};
    for (int16_t m = 1; m <= 6; ++m) EXPECT_DOUBLE_EQ(WvMrkrDefaultX(Win(win), m), want[m] * 1e6) << m;
}

TEST_F(Markers, ArrowStepsByTracePoints) {
    const int16_t win = Window();
    Axis0To3000(win);
    WvWindowRec& w = Win(win);
    w.Markers[1].Type = 1;
    struct Case {
        double from;
        int16_t step;
        double to;
    } cases[] = {
        {1005e6, -1, 1000e6},  // between two points: the left one, not two points
        {1005e6, 1, 1010e6},
        {1000e6, -1, 990e6},
        {1000e6, 30, 1300e6},
        {1000e6, -30, 700e6},
        {50e6, -30, 0},        // never leaves the trace's points
        {2990e6, 30, 3000e6},
    };
    for (const Case& c : cases) {
        w.Markers[1].Xval = c.from;
        WvMrkrStep(win, 1, c.step, false);
        EXPECT_DOUBLE_EQ(w.Markers[1].Xval, c.to) << c.from << " " << c.step;
    }
    w.Markers[5].Type = 5;  // "C" does not move
    w.Markers[5].Xval = 1000e6;
    WvMrkrStep(win, 5, 1, false);
    EXPECT_DOUBLE_EQ(w.Markers[5].Xval, 1000e6);
}

TEST_F(Markers, SkipInvalidPassesOverPointsWithoutLevel) {
    const int16_t win = Window();
    Axis0To3000(win);
    WvWindowRec& w = Win(win);
    std::vector<int32_t> lv = sclt::Flat(-500000);
    for (int p = 101; p <= 103; ++p) lv[p] = kInvalid;
    for (int p = 290; p <= 300; ++p) lv[p] = kInvalid;
    sclt::FillSlot(CurveOf(w.ActWv).Slots[0][0], lv);
    w.Markers[1].Type = 1;
    w.Markers[1].Xval = 1000e6;
    WvMrkrStep(win, 1, 1, true);
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, 1040e6);
    // Up to the end without a valid level: back to the last valid point.
    w.Markers[1].Xval = 2850e6;
    WvMrkrStep(win, 1, 30, true);
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, 2890e6);
}

TEST_F(Markers, SetXClampsAndSnapsToTracePoints) {
    const int16_t win = Window();
    Axis0To3000(win);
    WvWindowRec& w = Win(win);
    w.Markers[1].Type = 1;
    double x = 5000e6;
    WvMrkrSetX(win, 1, x);
    EXPECT_DOUBLE_EQ(x, 3000e6);
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, 3000e6);
    double snapped = 0;
    ASSERT_TRUE(WvXvalToPnt(1234e6, win, false, snapped));
    EXPECT_DOUBLE_EQ(snapped, 1230e6);
}

TEST_F(Markers, DrawingAndErasingInAnyOrderRestoresThePicture) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    const int32_t types[7] = {0, 1, 2, 1, 4, 5, 2};
    for (int16_t m = 1; m <= 6; ++m) w.Markers[m].Type = types[m];
    ASSERT_TRUE(WvDraw(win, true));
    PictureBox* box = Graph(win);
    WvMrkrsDraw(box, w, false);
    const QImage bare = GraphPart(win);
    // Markers 2 and 6 on marker 1's x, 4 on marker 3's.
    w.Markers[2].Xval = w.Markers[6].Xval = w.Markers[1].Xval;
    w.Markers[4].Xval = w.Markers[3].Xval;
    WvMrkrsDraw(box, w, true);
    EXPECT_NE(GraphPart(win), bare);
    for (int16_t m : {3, 1, 6, 2, 5, 4}) WvMrkrValues(box, w, m, false);
    EXPECT_EQ(GraphPart(win), bare);
    for (int16_t m : {6, 4, 2, 1, 5, 3}) WvMrkrValues(box, w, m, true);
    for (int16_t m : {1, 2, 3, 4, 5, 6}) WvMrkrValues(box, w, m, false);
    EXPECT_EQ(GraphPart(win), bare);
    // Moving marker 1 away from its partners and back.
    WvMrkrsDraw(box, w, true);
    double x = w.Markers[1].Xval + 20 * CurveOf(w.ActWv).XStep, back = w.Markers[2].Xval;
    WvMrkrSetX(win, 1, x);
    WvMrkrSetX(win, 1, back);
    WvMrkrsDraw(box, w, false);
    EXPECT_EQ(GraphPart(win), bare);
}

TEST_F(Markers, OfTwoMarkersAtOneXOnlyTheFirstDrawsLineAndPointer) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    w.Markers[1].Type = 1;
    w.Markers[2].Type = 1;
    ASSERT_TRUE(WvDraw(win, true));
    PictureBox* box = Graph(win);
    const int32_t x = w.Markers[2].Xpix;
    const int line = CountIn(box, kM, x, w.RcCurves.top + 2, x, w.RcCurves.bottom);
    EXPECT_GT(line, (w.RcCurves.bottom - w.RcCurves.top) / 2);
    double same = w.Markers[1].Xval;
    WvMrkrSetX(win, 2, same);
    ASSERT_EQ(w.Markers[2].Xpix, w.Markers[1].Xpix);
    const int32_t x1 = w.Markers[1].Xpix;
    // XOR twice would cancel: the line shows once, and nothing is left at
    // marker 2's old place.
    EXPECT_GT(CountIn(box, kM, x1, w.RcCurves.top + 2, x1, w.RcCurves.bottom), line / 2);
    EXPECT_EQ(CountIn(box, kM, x, w.RcCurves.top + 2, x, w.RcCurves.bottom), 0);
}

TEST_F(Markers, ArrowKeyMovesMarkerOneAndItsReadoutFollows) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    w.Markers[1].Type = 1;
    ASSERT_TRUE(WvDraw(win, true));
    // Onto a trace point first: from between two points a step only
    // reaches the next point.
    WvMrkrStep(win, 1, 1, false);
    std::string xt, xu, v, u, n, nu;
    ASSERT_TRUE(WvMrkrReadoutTexts(w, w.ActWv, 1, xt, xu, v, u, n, nu));
    const std::string before = xt + xu;
    const double x0 = w.Markers[1].Xval;
    const int32_t px = w.Markers[1].Xpix;
    WvMrkrStep(win, 1, 30, false);
    EXPECT_GT(w.Markers[1].Xval, x0);
    EXPECT_GT(w.Markers[1].Xpix, px);
    ASSERT_TRUE(WvMrkrReadoutTexts(w, w.ActWv, 1, xt, xu, v, u, n, nu));
    EXPECT_NE(xt + xu, before);
    EXPECT_FALSE(v.empty());
    EXPECT_GT(CountIn(Graph(win), kM, w.Markers[1].Xpix, w.RcCurves.top + 2, w.Markers[1].Xpix, w.RcCurves.bottom),
              0);
}

TEST_F(Markers, SmithChartReadingOfAMarker) {
    const int16_t win = Window("tracking");
    WvWindowRec& w = Win(win);
    if (WvWinGetTgSub(win) != 3) GTEST_SKIP() << "the tracking state is not a Smith chart";
    w.Markers[1].Type = 1;
    w.Markers[2].Type = 2;
    ASSERT_TRUE(WvDraw(win, true));
    std::string xt, xu, v, u, n, nu;
    ASSERT_TRUE(WvMrkrReadoutTexts(w, w.ActWv, 1, xt, xu, v, u, n, nu));
    EXPECT_NE(v.find("j"), std::string::npos) << v;
    EXPECT_FALSE(n.empty()) << "inductance or capacitance line";
    ASSERT_TRUE(WvMrkrReadoutTexts(w, w.ActWv, 2, xt, xu, v, u, n, nu));
    EXPECT_TRUE(n.empty()) << "a delta has no inductance line";
}

TEST_F(Markers, TableLinesByType) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    const int32_t types[7] = {0, 1, 0, 2, 4, 3, 5};
    for (int16_t m = 1; m <= 6; ++m) w.Markers[m].Type = types[m];
    const double h = box->TextHeight("0");
    auto line = [&](int16_t m, bool next) {
        return int(std::lround((WvMrkrLineY(box, w, m, next) - DblkHalfHeight(*box)) / h));
    };
    EXPECT_EQ(line(1, false), 0);
    EXPECT_EQ(line(3, false), 1);  // marker 2 is off
    EXPECT_EQ(line(3, true), 2);
    EXPECT_EQ(line(4, false), 0);  // reference and "C" on line 0
    EXPECT_EQ(line(6, false), 0);
    EXPECT_EQ(line(5, false), 3);  // three set below it
    w.Mode = 12;                   // 3GPP: by number
    EXPECT_EQ(line(5, false), 4);
}

TEST_F(Markers, ReadoutIsWrittenIntoTheMarkerTable) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    w.Markers[1].Type = 1;
    ASSERT_TRUE(WvDraw(win, true));
    // A marker block as the window panels lay it out.
    w.RcMrkTable = w.RcCurves;
    w.RcMrkTable.right = w.RcMrkTable.left + 300;
    w.Tbl3gX3 = 5;
    w.Tbl3gX4 = 100;
    WvSweepRec& s = gWvSweepRecs[w.ActWv];
    s.Rc3g[0] = 4;    // label column
    s.Rc3g[1] = 140;  // lead column: ": " and the reading after it
    s.Rc3g[2] = 200;  // decimal separator
    s.Rc3g[3] = 240;  // unit
    s.TblUnitW = 30;
    std::string xt, xu, v, u, n, nu;
    ASSERT_TRUE(WvMrkrReadoutTexts(w, w.ActWv, 1, xt, xu, v, u, n, nu));
    {
        TextLog log(box);
        WvMrkrReadout(box, w, w.ActWv, 1, 1);
        const TextLog::Text* x = log.Find(xt);
        const TextLog::Text* val = log.Find(v);
        ASSERT_TRUE(x && val);
        EXPECT_LT(x->x, w.RcMrkTable.left + w.Tbl3gX4);
        EXPECT_GT(val->x, w.RcMrkTable.left + s.Rc3g[1]);
        EXPECT_LT(val->x, w.RcMrkTable.left + s.Rc3g[3]);
    }
    // The x cell only for the first and (with both columns hidden) third sweep.
    TextLog second(box);
    WvMrkrReadout(box, w, w.ActWv, 1, 2);
    EXPECT_EQ(second.Find(xt), nullptr);
}

// As the user sees them: an analyzer and a Smith chart window in the main
// window, their markers in the marker and delta-marker colours of the
// windows' settings.
TEST_F(Markers, MarkersInTheirColoursInTheMainWindow) {
    const int16_t wins[] = {Window(), Window("tracking")};
    for (int16_t win : wins) ASSERT_GT(win, 0);
    for (int16_t win : wins) {
        WvWindowRec& w = Win(win);
        w.ColC1 = 0x00FFFF;  // yellow markers, green deltas
        w.ColC2 = 0x00FF00;
        w.Markers[1].Type = 1;
        w.Markers[2].Type = 2;
        w.Markers[3].Type = 1;
    }
    WinArrange(1);
    DoEvents();
    for (int16_t win : wins) WvDraw(win, true);
    DoEvents();
    if (const char* hold = std::getenv("ORVISTA_RENDER_HOLD_MS")) EvSleep(std::atoi(hold));
    const QImage mdi = gMfMain->MdiClient->grab().toImage();
    ASSERT_FALSE(mdi.isNull());
    for (int16_t win : wins) {
        SCOPED_TRACE(win);
        const PictureBox* g = Graph(win);
        const QPoint o = g->mapTo(gMfMain->MdiClient, QPoint(0, 0));
        int marker = 0, delta = 0;
        for (int y = 0; y < g->height(); ++y)
            for (int x = 0; x < g->width(); ++x) {
                const QRgb p = mdi.pixel(o.x() + x, o.y() + y);
                // XOR with the background gives the colour over the background.
                const uint32_t c = uint32_t(qRed(p)) | (uint32_t(qGreen(p)) << 8) | (uint32_t(qBlue(p)) << 16);
                marker += c == 0x00FFFFu;
                delta += c == 0x00FF00u;
            }
        EXPECT_GT(marker, 20);
        if (win == wins[0]) {
            EXPECT_GT(delta, 5) << "the dashed delta line";
        }
    }
}
