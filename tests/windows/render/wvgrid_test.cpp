// The grids of trace windows counted on the graph picture: the rectangular
// grid of an empty window and of 10 x 10 divisions, the vector voltmeter's
// bare frame, the Smith chart with and without zoom, and the constellation
// grids with their points in their cells.
#include <gtest/gtest.h>

#include "platform/picturebox.h"
#include "render_fixture.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvgrid.h"
#include "windows/render/wvrlib.h"
#include "windows/render/wvsweep.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

// Rows (or columns) strictly inside r that are a line of the colour over at
// least `share` of their length.
int Lines(const PictureBox* box, const GnlRect& r, uint32_t colour, bool horizontal, double share = 0.8) {
    // Only the pixels between the border lines are compared, so the frame itself is never counted
    // as a grid line. For a rectangle from 0 to 10 that is 9 pixels, 1 to 9. Each comparison adds
    // 1 when the row or column has enough of the colour.
    int n = 0;
    const int length = horizontal ? r.right - r.left - 1 : r.bottom - r.top - 1;
    if (horizontal) {
        for (int y = r.top + 1; y < r.bottom; ++y) n += CountIn(box, colour, r.left + 1, y, r.right - 1, y) >= share * length;
    } else {
        for (int x = r.left + 1; x < r.right; ++x) n += CountIn(box, colour, x, r.top + 1, x, r.bottom - 1) >= share * length;
    }
    return n;
}

// True only if all four edges are unbroken in the colour. Both corner coordinates belong to the
// rectangle, hence the + 1 in width and height.
bool Framed(const PictureBox* box, const GnlRect& r, uint32_t colour) {
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    return CountIn(box, colour, r.left, r.top, r.right, r.top) == w &&
           CountIn(box, colour, r.left, r.bottom, r.right, r.bottom) == w &&
           CountIn(box, colour, r.left, r.top, r.left, r.bottom) == h &&
           CountIn(box, colour, r.right, r.top, r.right, r.bottom) == h;
}

// The colour near a point of the unit reflection plane (within d pixels).
bool NearSmith(const PictureBox* box, const WvWindowRec& w, double re, double im, uint32_t colour, int d) {
    int32_t x = 0, y = 0;
    WvLvlsSmithChartCoords(re, im, w, x, y);
    // The square searched has 2d + 1 pixels a side, 3 x 3 for d = 1, which allows for rounding of
    // the computed position.
    return CountIn(box, colour, x - d, y - d, x + d, y + d) > 0;
}

class Grids : public RenderTest {};

}  // namespace

TEST_F(Grids, EmptyWindowShowsItsFrameAndElevenLinesEachWay) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    // Deleting the only trace leaves the window open in mode 0, which is what the empty grid
    // needs.
    WvDelete(Win(win).ActWv, true);
    const WvWindowRec& w = Win(win);
    ASSERT_EQ(w.Mode, 0);
    const PictureBox* box = Graph(win);
    EXPECT_TRUE(Framed(box, w.RcGrid, w.ColGrid));
    // Eleven lines strictly inside the frame part it into twelve equal steps; the frame lines are
    // not in the count.
    EXPECT_EQ(Lines(box, w.RcGrid, w.ColGrid, true), 11);
    EXPECT_EQ(Lines(box, w.RcGrid, w.ColGrid, false), 11);
    // Coordinates of 9999 reach past the picture and so stand for all of it. Background and grid
    // pixels together must account for every pixel.
    const int all = box->ScaleWidth() * box->ScaleHeight();
    EXPECT_EQ(CountIn(box, w.ColBg, 0, 0, 9999, 9999) + CountIn(box, w.ColGrid, 0, 0, 9999, 9999), all)
        << "nothing but background and grid";
}

TEST_F(Grids, DivisionsAndTheGridSwitches) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(w.ActWv)];
    // Ten divisions need nine lines between the frame edges.
    c.XDivs = c.YDivs = 10;
    gWvSweepRecs[w.ActWv].YRef = 1e4;  // the trace far below the grid
    struct Case {
        int16_t showX, showY;
        // ShowXGrid governs the vertical lines and ShowYGrid the horizontal ones, so switching off
        // X leaves 9 horizontal and 0 vertical. The frame stays in every case.
        int horizontal, vertical;
    } cases[] = {{-1, -1, 9, 9}, {0, -1, 9, 0}, {-1, 0, 0, 9}};
    for (const Case& k : cases) {
        w.ShowXGrid = k.showX;
        w.ShowYGrid = k.showY;
        ASSERT_TRUE(WvDraw(win, true));
        EXPECT_TRUE(Framed(Graph(win), w.RcGrid, w.ColGrid));
        EXPECT_EQ(Lines(Graph(win), w.RcGrid, w.ColGrid, true), k.horizontal) << k.showX << k.showY;
        EXPECT_EQ(Lines(Graph(win), w.RcGrid, w.ColGrid, false), k.vertical) << k.showX << k.showY;
    }
}

TEST_F(Grids, VectorVoltmeterHasTheFrameOnly) {
    const int16_t win = NewWindow(Sim("13", "tracking"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    // The display code picks the tracking sub-mode; the assertion below makes sure the voltmeter
    // was really selected before its grid is judged.
    gWvSettingsRecs[WvGetCvIdx(w.ActWv)].TgDisplay = 5;
    gWvSweepRecs[w.ActWv].YRef = 1e4;
    ASSERT_EQ(WvWinGetTgSub(win), kWvTgVvm);
    ASSERT_TRUE(WvDraw(win, true));
    EXPECT_TRUE(Framed(Graph(win), w.RcGrid, w.ColGrid));
    // The share is lowered to half, so that even a line broken over half its length would be
    // found.
    EXPECT_EQ(Lines(Graph(win), w.RcGrid, w.ColGrid, true, 0.5), 0);
    EXPECT_EQ(Lines(Graph(win), w.RcGrid, w.ColGrid, false, 0.5), 0);
}

TEST_F(Grids, SmithChartCirclesAndArcsAndItsZoom) {
    const int16_t win = NewWindow(Sim("13", "tracking"));
    ASSERT_GT(win, 0);
    ASSERT_EQ(WvWinGetTgSub(win), kWvTgSmith);
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    // Painted over the whole picture before each draw, so any pixel the grid drawing fails to
    // cover still shows it.
    constexpr uint32_t kSentinel = 0x123456;
    for (int zoomed : {0, 2}) {
        SCOPED_TRACE(zoomed ? "zoomed" : "not zoomed");
        w.SmithZoomed = uint8_t(zoomed);
        w.SmithZoom = zoomed ? 3 : 1;
        w.SmithPanX = w.SmithPanY = 0.5;
        PbFillRect(box, w.RcPict, kSentinel);
        WvDrawSmithGrid(box, w);
        const GnlRect& g = w.RcGrid;
        EXPECT_EQ(CountIn(box, kSentinel, 0, 0, 9999, 9999), 0);
        // The inclusive area of the grid is taken from the whole picture. The four strips counted
        // next must add up to the rest: top and bottom run the full width, left and right only
        // over the grid's rows, so no pixel counts twice.
        const int outside = box->ScaleWidth() * box->ScaleHeight() - (g.right - g.left + 1) * (g.bottom - g.top + 1);
        EXPECT_EQ(CountIn(box, w.ColBg, 0, 0, 9999, g.top - 1) + CountIn(box, w.ColBg, 0, g.bottom + 1, 9999, 9999) +
                      CountIn(box, w.ColBg, 0, g.top, g.left - 1, g.bottom) +
                      CountIn(box, w.ColBg, g.right + 1, g.top, 9999, g.bottom),
                  outside)
            << "nothing of the chart outside the grid";
        // Only the zoomed chart gets a rectangular frame; unzoomed, the outer circle is its
        // border.
        EXPECT_EQ(Framed(box, g, w.ColGrid), zoomed == 2);
        // The sample points below are worked out for the unzoomed chart only.
        if (zoomed) continue;
        EXPECT_LT(CountIn(box, w.ColGrid, g.left, g.top, g.left, g.bottom), 3) << "no frame at the left";
        // Tops of the circles r = 0.2 (drawn) and r = 0.1 (not), points of
        // the arcs x = 0.2 (drawn) and x = 0.1 (not) left of the centre.
        EXPECT_TRUE(NearSmith(box, w, 1 - 1 / 1.2, 1 / 1.2, w.ColGrid, 1));
        // A circle of resistance r has its centre at r / (1 + r) and radius 1 / (1 + r), so the
        // top for 0.2 is (0.167, 0.833) and for 0.1 (0.091, 0.909). The absent circle is searched
        // with a wider margin, which makes the negative check stricter.
        EXPECT_FALSE(NearSmith(box, w, 1 - 1 / 1.1, 1 / 1.1, w.ColGrid, 2));
        // An arc of reactance x has its centre at (1, 1 / x) and radius 1 / x. At re = -0.5, 1.5
        // from the centre, x = 0.2 gives im = 0.230 and x = 0.1 gives 0.113.
        EXPECT_TRUE(NearSmith(box, w, -0.5, 5 * (1 - std::sqrt(1 - 0.3 * 0.3)), w.ColGrid, 1));
        EXPECT_FALSE(NearSmith(box, w, -0.5, 10 * (1 - std::sqrt(1 - 0.15 * 0.15)), w.ColGrid, 2));
    }
}

TEST_F(Grids, ConstellationGridsByStandardAndOrder) {
    const int16_t win = NewWindow(Sim("63", "dtv"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    ASSERT_TRUE(WvIsConstWin(w.ActWv));
    WvSettingsRec& s = gWvSettingsRecs[WvGetCvIdx(w.ActWv)];
    struct Case {
        const char* what;
        uint8_t std;
        int16_t qam;
        int perSideX, perSideY;
    } cases[] = {
        {"8-VSB", 0, 3, 3, 0},  {"4-QAM", 1, 0, 0, 0},   {"16-QAM", 2, 1, 1, 1},
        {"32-QAM", 3, 2, 2, 2}, {"128-QAM", 1, 4, 5, 5}, {"256-QAM", 1, 5, 7, 7},
    };
    // The counts leave out the axes. Seven lines a side and the axis make 15 lines, thus 16 x 16
    // cells for 256-QAM; five a side make 12 x 12. 8-VSB has levels in one direction only: three a
    // side give 8 columns and no rows. 4-QAM needs just the axes.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        s.DtvStd = k.std;
        s.DtvQam = k.qam;
        ASSERT_TRUE(WvDraw(win, true));
        const PictureBox* box = Graph(win);
        const GnlRect& q = w.RcSquare;
        const int xc = (q.left + q.right) / 2, yc = (q.top + q.bottom) / 2;
        EXPECT_TRUE(Framed(box, q, w.ColGrid));
        // Solid axes, dotted lines (a share of their pixels) on both sides.
        EXPECT_EQ(Lines(box, {q.left, q.top, xc - 1, q.bottom}, w.ColGrid, false, 0.2), k.perSideX);
        // The rectangles stop one pixel short of the axis, so the solid axis is not counted among
        // the dotted lines, which are accepted from a fifth of their length.
        EXPECT_EQ(Lines(box, {xc + 1, q.top, q.right, q.bottom}, w.ColGrid, false, 0.2), k.perSideX);
        EXPECT_EQ(Lines(box, {q.left, q.top, q.right, yc - 1}, w.ColGrid, true, 0.2), k.perSideY);
        EXPECT_EQ(Lines(box, {q.left, yc + 1, q.right, q.bottom}, w.ColGrid, true, 0.2), k.perSideY);
        EXPECT_EQ(CountIn(box, w.ColGrid, xc, q.top, xc, q.bottom), q.bottom - q.top + 1);
        EXPECT_EQ(CountIn(box, w.ColGrid, q.left, yc, q.right, yc), q.right - q.left + 1);
        if (k.qam == 4 && k.std != 0) {
            // The outermost lines of 128-QAM end four divisions from the centre.
            const double sy = 16 / 256.0 * (q.bottom - q.top);
            // The fifth line right of the centre. With 12 x 12 = 144 cells, ending the outer lines
            // at four divisions cuts 2 x 2 cells from each corner, and 144 - 16 leaves the 128
            // symbols.
            const int x = xc + int(std::lround(5 * 16 / 256.0 * (q.right - q.left)));
            const int end = int(std::lround(4 * sy));
            // The line is dotted, so about a quarter of its pixels is enough here. Beyond its end
            // there must be none, with one pixel of slack for rounding and the frame row left out.
            EXPECT_GT(CountIn(box, w.ColGrid, x, yc - end, x, yc + end), end / 2);
            EXPECT_EQ(CountIn(box, w.ColGrid, x, q.top + 1, x, yc - end - 2), 0);
            EXPECT_EQ(CountIn(box, w.ColGrid, x, yc + end + 2, x, q.bottom - 1), 0);
        }
    }
}

TEST_F(Grids, ConstellationPointsOnlyInTheirCells) {
    const int16_t win = NewWindow(Sim("63", "dtv"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    const PictureBox* box = Graph(win);
    const uint32_t colour = gWvSweepRecs[w.ActWv].Color;
    // The line positions computed below use 16 of 256 units per division, so they hold only for
    // this setting.
    ASSERT_EQ(w.CstDivX, 16);
    const GnlRect& q = w.RcSquare;
    const int xc = (q.left + q.right) / 2, yc = (q.top + q.bottom) / 2;
    const double sx = 16 / 256.0 * (q.right - q.left), sy = 16 / 256.0 * (q.bottom - q.top);
    // The grid line positions, counted from the left and from the top.
    std::vector<int> xs, ys;
    for (int k = -8; k <= 8; ++k) {
        // The two outermost positions are taken from the square itself, since rounding from the
        // integer centre could miss the border by a pixel. Seventeen positions bound sixteen
        // cells.
        xs.push_back(k == -8 ? q.left : k == 8 ? q.right : xc + int(std::lround(k * sx)));
        ys.push_back(k == -8 ? q.top : k == 8 ? q.bottom : yc + int(std::lround(k * sy)));
    }
    // The simulator's block holds one symbol in the middle of each cell.
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            EXPECT_GT(CountIn(box, colour, xs[i] + 1, ys[j] + 1, xs[i + 1] - 1, ys[j + 1] - 1), 0) << i << "," << j;
    // Sums the points inside the cells with the lines left out. If this equals the count over the
    // whole picture, no point lies anywhere else.
    int inCells = 0;
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) inCells += CountIn(box, colour, xs[i] + 1, ys[j] + 1, xs[i + 1] - 1, ys[j + 1] - 1);
    EXPECT_EQ(CountIn(box, colour, 0, 0, 9999, 9999), inCells) << "no point on a grid line or outside the square";
}

