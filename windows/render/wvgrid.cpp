/*
 * Draws what lies behind the curves of a trace window, and the points of a constellation.
 * WvDrawGrid picks the Smith chart, the constellation square or the rectangular grid from the
 * active sweep, and each of them is laid out before it is drawn, since the layout sets the
 * rectangles. WvConstDivs leaves the division counts and scales in the window record, where
 * WvDrawConstGrid and then WvDrawConstDiagram read them, so the grid has to come before the
 * points.
 */
#include "windows/render/wvgrid.h"

#include <cmath>

#include "frame/pbdraw.h"
#include "frame/proj.h"
#include "orvimg.h"
#include "platform/dynlib.h"
#include "platform/picturebox.h"
#include "windows/markers/wvmrkrdraw.h"
#include "windows/render/wvini.h"
#include "windows/render/wvlayout.h"
#include "windows/render/wvlines.h"
#include "windows/render/wvrlib.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

// The constellation data is addressed as a square of 256 by 256 units with its centre at 128.
constexpr int16_t kDataSide = 256, kDataHalf = 128;
constexpr int16_t kStd8Vsb = 0, kQam128 = 4;

int32_t Round(double v) { return int32_t(std::lround(v)); }

bool ImgLibLoads() { return LibCheck(LibFileName(LibImg)); }

struct Pt {
    int32_t x, y;
};

Pt Smith(const WvWindowRec& w, double re, double im) {
    Pt p{};
    WvLvlsSmithChartCoords(re, im, w, p.x, p.y);
    return p;
}

void Arc(OrvDc* dc, Pt tl, Pt br, Pt from, Pt to) { dc->Arc(dc, tl.x, tl.y, br.x, br.y, from.x, from.y, to.x, to.y); }

void Line(OrvDc* dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    dc->MoveTo(dc, x0, y0);
    dc->LineTo(dc, x1, y1);
}

// The grid lines' pixel scale and the square's centre.
struct ConstGeom {
    double sx = 0, sy = 0;
    int32_t xc = 0, yc = 0;
};

ConstGeom Geom(const WvWindowRec& w) {
    const GnlRect& s = w.RcSquare;
    ConstGeom g;
    // Pixels per division: a scale of 32 data units in a square 512 pixels wide gives 32 / 256 *
    // 512 = 64.
    g.sx = w.CstScaleX / double(kDataSide) * (s.right - s.left);
    g.sy = w.CstScaleY / double(kDataSide) * (s.bottom - s.top);
    g.xc = (s.left + s.right) / 2;
    g.yc = (s.top + s.bottom) / 2;
    return g;
}

bool IsQam128(const WvSettingsRec& s) { return s.DtvStd >= 1 && s.DtvStd <= 3 && s.DtvQam == kQam128; }

}  // namespace

void WvDrawGrid(PictureBox* box, WvWindowRec& w) {
    const uint8_t tg = WvWvGetTgSub(w.ActWv);
    if (tg == kWvTgSmith) {
        WvDrawSmithGrid(box, w);
        return;
    }
    if (WvIsConstWin(w.ActWv)) {
        // If the image library does not load, nothing is laid out or drawn here.
        if (ImgLibLoads()) WvDrawConstGrid(box, w);
        return;
    }
    const bool lines = tg != kWvTgVvm;
    WvLayoutPlot(w);
    WvMrkrsClearDrawn(w);
    PbDrawLabelLine(box, w.RcGrid, w.ColBg, w.ColGrid, w.ColGrid, "");
    const GnlRect& g = w.RcGrid;
    const int16_t ny = WvGetDivs(w.WinNo, false), nx = WvGetDivs(w.WinNo, true);
    const int32_t height = g.bottom - g.top, width = g.right - g.left;
    // Counted from the middle and cut towards it, so the lines lie evenly on both sides: top 0,
    // height 100 and 8 divisions put the first at 50 - 37 = 13 and the last at 50 + 37 = 87. The
    // outer edges are left to the frame.
    if (lines && w.ShowYGrid && ny > 0)
        for (int16_t i = 1; i < ny; ++i)
            PbDrawHLine(box, g, Round(g.top + height / 2.0) + int32_t(std::trunc(Round(height * (i - ny / 2.0)) / double(ny))));
    // Counted from the left edge instead: a width of 500 with 10 divisions gives a line every 50
    // pixels.
    if (lines && w.ShowXGrid && nx > 0)
        for (int16_t i = 1; i < nx; ++i) PbDrawVLine(box, g, Round(double(width) * i / nx + g.left));
}

void WvDrawSmithGrid(PictureBox* box, WvWindowRec& w) {
    WvLayoutPlot(w);
    WvLayoutSquare(w);
    WvMrkrsClearDrawn(w);
    PbFillRect(box, w.RcGrid, w.ColBg);
    if (w.SmithZoomed == 2) PbDrawLabelLine(box, w.RcGrid, w.ColBg, w.ColGrid, w.ColGrid, "");
    box->SetForeColor(w.ColGrid);
    OrvDc* dc = box->Dc();
    for (double r : gWvSmithR) {
        // The circle for r has the radius b and touches the point (1, 0): r = 1 gives b = 0.5 and
        // the box from (0, 0.5) to (1, -0.5). Equal start and end points ask for the whole circle.
        const double b = 1 / (r + 1);
        const Pt end = Smith(w, 1, 0);
        Arc(dc, Smith(w, 1 - 2 * b, b), Smith(w, 1, -b), end, end);
    }
    for (double x : gWvSmithX) {
        // For 0 the circle becomes the straight horizontal axis; taking it out here also keeps 1 /
        // x below defined.
        if (x == 0) {
            const Pt a = Smith(w, -1, 0), b = Smith(w, 1, 0);
            Line(dc, a.x, a.y, b.x, b.y);
            continue;
        }
        // The circle for x has its centre at (1, c) and the radius c, and (p, q) is where it
        // crosses the unit circle: x = 1 gives c = 1 and the point (0, 1). The second arc is the
        // mirror image below the axis, with its ends swapped so that it too runs inside the chart.
        const double c = 1 / x, p = 1 - 2 / (x * x + 1), q = 2 * x / (x * x + 1);
        Arc(dc, Smith(w, 1 - c, 2 * c), Smith(w, 1 + c, 0), Smith(w, p, q), Smith(w, 1, 0));
        Arc(dc, Smith(w, 1 - c, 0), Smith(w, 1 + c, -2 * c), Smith(w, 1, 0), Smith(w, p, -q));
    }
    box->update();
    // Comes last, because it covers whatever the arcs drew beyond RcGrid.
    PbFillOutside(box, w.RcGrid, w.ColBg);
}

void WvConstDivs(WvWindowRec& w) {
    // Cleared first, so that an early return leaves 0 and WvDrawConstDiagram then draws no points.
    w.CstDivX = w.CstDivY = w.CstScaleX = w.CstScaleY = 0;
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0) return;
    const WvSettingsRec& s = gWvSettingsRecs[idx];
    int16_t dx = 0, dy = 0;
    if (s.DtvStd == kStd8Vsb) {
        dx = 8;
        dy = 2;
    } else if (s.DtvStd >= 1 && s.DtvStd <= 3) {
        static const int16_t kDivs[] = {2, 4, 6, 8, 12, 16};
        if (s.DtvQam >= 0 && s.DtvQam <= 5) dx = dy = kDivs[s.DtvQam];
    }
    if (dx == 0) return;
    // One division: 256 over the next power of two not below the count.
    auto scale = [](int16_t n) {
        // 12 divisions need p = 16 and get 256 / 16 = 16 units each, so they cover 192 of the 256
        // units and leave 32 over at either edge.
        int16_t p = 1;
        while (p < n) p = int16_t(p * 2);
        return int16_t(kDataSide / p);
    };
    w.CstDivX = dx;
    w.CstDivY = dy;
    w.CstScaleX = scale(dx);
    w.CstScaleY = scale(dy);
}

void WvDrawConstGrid(PictureBox* box, WvWindowRec& w) {
    WvLayoutPlot(w);
    WvLayoutSquare(w);
    WvConstDivs(w);
    WvMrkrsClearDrawn(w);
    PbDrawLabelLine(box, w.RcSquare, w.ColBg, w.ColGrid, w.ColGrid, "");
    box->SetForeColor(w.ColGrid);
    box->SetDrawStyle(ORVDC_PEN_SOLID);
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0) return;
    const GnlRect& s = w.RcSquare;
    const ConstGeom g = Geom(w);
    OrvDc* dc = box->Dc();
    Line(dc, g.xc, s.top, g.xc, s.bottom);
    Line(dc, s.left, g.yc, s.right, g.yc);
    const int32_t hh = (s.bottom - s.top) / 2, hw = (s.right - s.left) / 2;
    const bool qam128 = IsQam128(gWvSettingsRecs[idx]);
    box->SetDrawStyle(ORVDC_PEN_DOT);
    for (int16_t k = 1; k <= w.CstDivX / 2 - 1; ++k) {
        // The 128-QAM constellation is a cross with empty corners, so its outermost lines, k = 5
        // of 12 divisions, reach only 4 divisions from the centre.
        const int32_t h = qam128 && k == w.CstDivX / 2 - 1 ? Round(4 * g.sy) : hh;
        for (int32_t x : {g.xc - Round(k * g.sx), g.xc + Round(k * g.sx)}) Line(dc, x, g.yc - h, x, g.yc + h);
    }
    for (int16_t k = 1; k <= w.CstDivY / 2 - 1; ++k) {
        const int32_t half = qam128 && k == w.CstDivY / 2 - 1 ? Round(4 * g.sx) : hw;
        for (int32_t y : {g.yc - Round(k * g.sy), g.yc + Round(k * g.sy)}) Line(dc, g.xc - half, y, g.xc + half, y);
    }
    box->SetDrawStyle(ORVDC_PEN_SOLID);
    box->update();
}

void WvDrawConstDiagram(PictureBox* box, WvWindowRec& w) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0 || w.CstDivX <= 0 || w.CstDivY <= 0) return;
    const WvResultRec& r = gWvResultRecs[idx];
    const uint32_t colour = gWvSweepRecs[w.ActWv].Color;
    const GnlRect& s = w.RcSquare;
    const ConstGeom g = Geom(w);
    const int16_t hx = w.CstDivX / 2, hy = w.CstDivY / 2;
    OrvDc* dc = box->Dc();
    // Each pair (k, j) counts cells outwards from the centre and draws four of them, one in each
    // quadrant.
    for (int16_t k = 1; k <= hx; ++k) {
        for (int16_t j = 1; j <= hy; ++j) {
            const bool outerX = k == hx, outerY = j == hy;
            // The outermost cell also takes the units beyond the last division: with 12 divisions
            // of 16 units, k = 6 is 128 - 5 * 16 = 48 units wide, the others 16.
            const int16_t cw = outerX ? int16_t(kDataHalf - (k - 1) * w.CstScaleX) : w.CstScaleX;
            const int16_t ch = outerY ? int16_t(kDataHalf - (j - 1) * w.CstScaleY) : w.CstScaleY;
            // One pixel is left free on either side so that the cells do not paint over the grid
            // lines.
            const int32_t inX = Round((k - 1) * g.sx) + 1, outX = Round(k * g.sx) - 1;
            const int32_t inY = Round((j - 1) * g.sy) + 1, outY = Round(j * g.sy) - 1;
            // Pixel columns of the right and left cells, rows of the upper and lower cells.
            const int32_t rl = g.xc + inX, rr = outerX ? s.right - 1 : g.xc + outX;
            const int32_t ll = outerX ? s.left + 1 : g.xc - outX, lr = g.xc - inX;
            const int32_t ut = outerY ? s.top + 1 : g.yc - outY, ub = g.yc - inY;
            const int32_t dt = g.yc + inY, db = outerY ? s.bottom - 1 : g.yc + outY;
            // First data columns of the cells: with 16 units, k = 1 starts at 128 on the right and
            // at 112 on the left. The outermost left cell starts at 0. Rows work alike, the upper
            // cells taking the higher numbers.
            const int16_t xRight = int16_t(kDataHalf + (k - 1) * w.CstScaleX);
            const int16_t xLeft = outerX ? 0 : int16_t(kDataHalf - k * w.CstScaleX);
            const int16_t yUp = int16_t(kDataHalf + (j - 1) * w.CstScaleY);
            const int16_t yDown = outerY ? 0 : int16_t(kDataHalf - j * w.CstScaleY);
            struct Cell {
                int16_t x0, y0;
                int32_t left, top, right, bottom;
            } cells[] = {{xRight, yUp, rl, ut, rr, ub},
                         {xLeft, yUp, ll, ut, lr, ub},
                         {xLeft, yDown, ll, dt, lr, db},
                         {xRight, yDown, rl, dt, rr, db}};
            for (const Cell& c : cells)
                ImgConstellationDivToDC(r.DtvBlock, dc, cw, ch, kDataSide, kDataSide, c.x0, c.y0,
                                        c.right - c.left + 1, c.bottom - c.top + 1, c.left, c.top, w.ColBg, colour);
        }
    }
    box->update();
    if (r.DtvConstFlag) {
        const int32_t size = WvScaleY(w, 16);
        WvDrawClock(box, w, g.xc - size / 2, s.bottom + WvScaleY(w, 7), int16_t(size));
    }
}
