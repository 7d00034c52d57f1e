// Curves and lines counted on the graph picture: the drawing order of four
// sweeps with memory curves, limit checks, thresholds and the display line
// inside and outside the curve area, what a Smith chart leaves out, and the
// measured-band lines at their trace points.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "orvwav.h"
#include "platform/picturebox.h"
#include "render_fixture.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

// Each test gives the element under test a colour of its own, redraws the window and counts the
// pixels of that colour, so a count of 0 means that the element was left out.
class Lines : public RenderTest {
protected:
    int16_t Analyzer() {
        const int16_t win = NewWindow(Sim("13", "analyzer"));
        EXPECT_GT(win, 0);
        return win;
    }
    static WvCurveRec& CurveOf(int16_t wv) { return gWvCurveRecs[WvGetCvIdx(wv)]; }
    // A curve of that kind equal to the trace.
    static void CopyTrace(int16_t wv, int kind) {
        // Kind 0 is the trace itself. A failed copy leaves only this helper, because ASSERT_EQ
        // returns from the function it stands in; the calling test goes on.
        WvCurveRec& c = CurveOf(wv);
        ASSERT_EQ(WvRegSlotCopy(c.Slots[0][0], c.Slots[kind][0]), 0);
        // Kind 1, the memory curve, has a header and an instrument reference of its own, so the
        // samples alone would not make it equal to the trace.
        if (kind == 1) {
            c.HdrMem = c.Hdr;
            c.InstrRefMem = c.InstrRef;
        }
    }
    // In the curve area: the tables beside it write every sweep's file name
    // in its colour.
    int All(int16_t win, uint32_t colour) {
        const GnlRect& c = Win(win).RcCurves;
        return CountIn(Graph(win), colour, c.left, c.top, c.right, c.bottom);
    }
};

// One step below full intensity, so pure red, green, blue or magenta drawn by something else is a
// different colour.
constexpr uint32_t kLow = 0x0000FE, kUpp = 0x00FE00, kDisp = 0xFE0000, kSearch = 0xFE00FE;

}  // namespace

TEST_F(Lines, TheActiveSweepIsDrawnLastAndMemoryCurvesUnderEveryTrace) {
    // Channel power: one value per point, so a copy of a trace covers the
    // same pixels.
    const int16_t win = NewWindow(Sim("13", "chpower"));
    ASSERT_GT(win, 0);
    std::vector<int16_t> sweeps = {Win(win).ActWv};
    for (int i = 0; i < 3; ++i) sweeps.push_back(AddSweep(win, Sim("13", "chpower")));
    ASSERT_EQ(WvCount(win), 4);
    // Four equal curves: only the colour drawn last shows.
    for (int16_t active : {sweeps[0], sweeps[2]}) {
        // The first and the third sweep take turns, so a drawing in mere list order would fail at
        // least once.
        WvSetActive(active);
        ASSERT_TRUE(WvDraw(win, true));
        for (int16_t s : sweeps)
            EXPECT_EQ(All(win, gWvSweepRecs[s].Color) > 0, s == active) << "active " << active << ", sweep " << s;
    }
    // The picture with sweeps[2] active, as the loop left it, and no memory curve switched on: the
    // baseline for the comparison below.
    const QImage without = Graph(win)->Image().copy();
    for (int16_t s : sweeps) {
        CopyTrace(s, 1);
        gWvSettingsRecs[WvGetCvIdx(s)].MemTraceOn = 1;
    }
    ASSERT_TRUE(WvDraw(win, true));
    // No pixel of the traces is covered, and the memory curves are drawn.
    const QImage& now = Graph(win)->Image();
    const QRgb bg = QColor(0, 0, 0xA0).rgb();
    int covered = 0, memory = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x) {
            const QRgb before = without.pixel(x, y), after = now.pixel(x, y);
            if (before == after) continue;
            // A changed pixel counts as memory only if it was background before and has the grid
            // colour now. Every other change counts as covered, so a trace pixel painted over
            // cannot slip through.
            if (before == bg && Pixel(Graph(win), x, y) == Win(win).ColGrid)
                ++memory;
            else
                ++covered;
        }
    EXPECT_EQ(covered, 0) << "memory curves lie under the traces";
    EXPECT_GT(memory, 0) << "and are drawn";
}

TEST_F(Lines, OnlyACheckOfTwoDrawsALimitLine) {
    const int16_t win = Analyzer();
    WvWindowRec& w = Win(win);
    w.ColLowLL = kLow;
    w.ColUppLL = kUpp;
    // Both limit curves are copies of the trace, so they have points to draw and a count of 0 can
    // only come from the check value.
    CopyTrace(w.ActWv, 2);
    CopyTrace(w.ActWv, 3);
    WvSweepRec& s = gWvSweepRecs[w.ActWv];
    // The values around 2 and the negative one show that the check is compared with 2 exactly, not
    // taken as a yes/no flag.
    for (int16_t check : {0, 1, 2, 3, -1}) {
        s.LowLLCheck = check;
        // In the pass with 2 the upper check gets 0, so the lower line has to appear without the
        // upper one.
        s.UppLLCheck = int16_t(check == 2 ? 0 : check);
        ASSERT_TRUE(WvDraw(win, true));
        EXPECT_EQ(All(win, kLow) > 0, check == 2) << check;
        EXPECT_EQ(All(win, kUpp), 0) << check;
    }
}

TEST_F(Lines, ThresholdAndDisplayLineInsideAndOutsideTheCurveArea) {
    const int16_t win = Analyzer();
    WvWindowRec& w = Win(win);
    w.ColLowLL = kLow;
    w.ColDispLine = kDisp;
    gWinReg[win].ViewDisplay = -1;
    WvSweepRec& s = gWvSweepRecs[w.ActWv];
    s.LowThrCheck = 2;
    const GnlRect& c = w.RcCurves;
    const int width = c.right - c.left;
    // One division on either side of YRef keeps the two lines apart, so neither paints over the
    // other.
    s.LowThrY = s.YRef + s.YDiv;  // inside
    s.DispLevel = s.YRef - s.YDiv;
    ASSERT_TRUE(WvDraw(win, true));
    // A level line runs across the whole area, so it gives at least one pixel per column; a mere
    // fragment would fall short.
    EXPECT_GE(All(win, kLow), width);
    EXPECT_GE(CountIn(Graph(win), kDisp, c.left, c.top, c.right, c.bottom), width);
    EXPECT_GT(CountIn(Graph(win), kDisp, c.right + 1, c.top, 9999, c.bottom), 0) << "its mark";
    // At 100 divisions the level is out of the picture: both lines are dropped, while the display
    // line's mark is held at the top edge.
    s.LowThrY = s.DispLevel = s.YRef + 100 * s.YDiv;  // far above
    ASSERT_TRUE(WvDraw(win, true));
    EXPECT_EQ(All(win, kLow), 0);
    EXPECT_EQ(CountIn(Graph(win), kDisp, 0, 0, c.right, 9999), 0) << "no line";
    EXPECT_GT(CountIn(Graph(win), kDisp, c.right + 1, c.top - 4, 9999, c.top + 8), 0) << "the mark at the top edge";
    // The level goes back inside first, so the missing line is due to the check value 1 and not to
    // the position.
    s.LowThrCheck = 1;
    s.LowThrY = s.YRef;
    ASSERT_TRUE(WvDraw(win, true));
    EXPECT_EQ(All(win, kLow), 0) << "a threshold that is off";
}

TEST_F(Lines, SmithChartDrawsItsVswrCircleAndNoneOfTheLines) {
    const int16_t win = NewWindow(Sim("13", "tracking"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    // The VSWR circle is drawn in the upper limit colour. Limit line and threshold share kLow, so
    // one count of 0 rules out both.
    w.ColLowLL = kLow;
    w.ColUppLL = kUpp;
    w.ColDispLine = kDisp;
    w.ColSearchLim = kSearch;
    gWinReg[win].ViewDisplay = -1;
    WvSweepRec& s = gWvSweepRecs[w.ActWv];
    CopyTrace(w.ActWv, 2);
    s.LowLLCheck = s.LowThrCheck = 2;
    // Levels and search limits are given values that a chart with straight axes could show, so
    // their absence comes from the chart type.
    s.LowThrY = s.DispLevel = s.YRef;
    s.VswrCheck = 2;
    s.VswrLimit = 2;
    w.SearchLimOn = -1;
    w.SearchStart = s.XStart + s.XDiv;
    w.SearchStop = s.XStart + 3 * s.XDiv;
    ASSERT_TRUE(WvDraw(win, true));
    EXPECT_GT(All(win, kUpp), 0) << "the VSWR circle";
    EXPECT_EQ(All(win, kLow), 0) << "limit line or threshold";
    EXPECT_EQ(All(win, kDisp), 0) << "display line";
    EXPECT_EQ(All(win, kSearch), 0) << "search lines";
    EXPECT_EQ(CountIn(Graph(win), s.Color, 0, w.RcGrid.bottom + 1, 9999, 9999), 0) << "x mark";
    s.VswrCheck = 1;
    ASSERT_TRUE(WvDraw(win, true));
    EXPECT_EQ(All(win, kUpp), 0) << "the VSWR check off";
}

TEST_F(Lines, MeasuredBandLinesAtValidTracePointsOnly) {
    const int16_t win = NewWindow(Sim("13", "chpower"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    ASSERT_EQ(w.Mode, 4);
    w.ColDispLine = kDisp;
    WvResultRec& r = gWvResultRecs[WvGetCvIdx(w.ActWv)];
    const GnlRect& c = w.RcCurves;
    struct Case {
        int16_t left, right;
        // Points 0 to 300 are valid, and each side is judged by itself: -1 with 150 leaves one
        // line, and 301 with 300 still draws the right one although left is the larger.
        int lines;
    } cases[] = {{100, 200, 2}, {-1, 301, 0}, {-1, 150, 1}, {0, 300, 2}, {301, 300, 1}};
    for (const Case& k : cases) {
        r.PointLeft = k.left;
        r.PointRight = k.right;
        ASSERT_TRUE(WvDraw(win, true));
        int lines = 0;
        // A column counts as a line when 90 % of its height has the colour, which leaves room for
        // pixels that something else paints over.
        for (int x = c.left; x <= c.right; ++x) lines += CountIn(Graph(win), kDisp, x, c.top, x, c.bottom) >= (c.bottom - c.top) * 0.9;
        EXPECT_EQ(lines, k.lines) << k.left << ".." << k.right;
    }
}
