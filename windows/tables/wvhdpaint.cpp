// Layout, sizes and painting of the header and footer cells, and the scope
// bar of the analog TV scope view.
#include <cmath>
#include <string>
#include <vector>

#include "frame/captions.h"
#include "frame/parse.h"
#include "frame/pbdraw.h"
#include "platform/picturebox.h"
#include "windows/render/wvkeyhash.h"
#include "windows/render/wvpanels.h"
#include "windows/scale/sclscroll.h"
#include "windows/tables/wvhdcols.h"
#include "windows/tables/wvhdft.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvrecs.h"

namespace {

// Measures the header and footer cells in the box's current font, spreads their columns over the
// plot width and paints them as panels. The draw calls select the font and the paint calls redo
// the layout; then each cell's parts are placed, and the positions go both into the panel's key
// and to the painting. The column records carry the texts in and the positions from layout to
// placing, so they must be built beforehand and the font must stay the same in between. The scope
// bar bypasses the panels and is drawn straight on the box's device context.
constexpr int32_t kLabelSep = 17032;  // ": "

// Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
int32_t R(double x) { return int32_t(std::nearbyint(x)); }
int16_t R16(double x) { return int16_t(std::nearbyint(x)); }

// Measures of the current font shared by layout and painting.
struct Metrics {
    int32_t th, q, d, c, s;
    std::string sep;  // ": "
};

// The flag dot has radius q and diameter d. Taking d as twice the rounded q keeps the reserved
// room equal to the painted dot: a text height of 18 gives 4.5, so q is 4 and d is 8, not 9.
Metrics Measure(PictureBox* box) {
    Metrics m;
    m.th = R(box->TextHeight(""));
    m.q = R16(m.th / 4.0);
    m.d = 2 * m.q;
    m.sep = LangStr(kLabelSep);
    m.c = R(box->TextWidth(m.sep));
    m.s = R(box->TextWidth(" "));
    return m;
}

// Copies element 0 as well, so the vector keeps the numbering from 1. The row count must not
// exceed kHdrRows.
std::vector<std::string> List(const std::string (&cells)[kHdrRows + 1], int16_t rows) {
    return std::vector<std::string>(cells, cells + rows + 1);
}


// Where a cell's parts start: a centred or end cell places its label too
// (into the column record, where the cells after it find it).
struct Placed {
    int32_t colX = 0, labelX = 0, sepX = 0, vx = 0, ux = 0;
};

// The layout must have run in the same font. Rows are to be placed in ascending order, and the
// result is a copy, so a later row that moves the column does not disturb the rows already placed.
Placed PlaceCell(PictureBox* box, WvWindowRec& win, WvHdFtColRec& col, int16_t row, const Metrics& m) {
    const std::string& label = col.CellLabel[row];
    const std::string& value = col.CellValue[row];
    const std::string& unit = col.CellUnit[row];
    const int32_t w = R16(box->TextWidth(value));
    const int32_t s = m.s;
    int32_t vx = 0, ux = 0;
    switch (col.CellFmt[row]) {
    case kHfFmtFollow:
        vx = col.HfSepX + m.c;
        ux = vx + w + s;
        break;
    case kHfFmtRight:
        vx = col.HfPointX + col.HfValueW - w;
        ux = vx + w + s;
        break;
    case kHfFmtCentred: {
        // With a left edge of 50, a plot width of 500 and 10 divisions the centre is 50 + 265 =
        // 315, and a text 80 wide starts at 275. Without divisions the centre falls back to the
        // left edge, which avoids a division by zero.
        const int16_t divs = WvGetDivs(win.WinNo, true);
        const double plotW = win.RcGrid.right - win.RcGrid.left;
        const int32_t x0 = R((divs > 0 ? plotW * 5.3 / divs : 0) + win.RcGrid.left);
        col.HfLabelX = R(x0 - box->TextWidth(label + value + unit) / 2);
        col.HfSepX = col.HfLabelW + col.HfLabelX + m.s;
        vx = col.HfSepX + m.s;
        ux = vx + w + m.s;
        // Moves the column start along with the label, so the flag dot keeps its usual distance in
        // front of it.
        col.HfColX = col.HfLabelX - m.d - m.s;
        break;
    }
    case kHfFmtEnd:
        col.HfLabelX = R(win.RcGrid.right - col.HfLabelW / 2.0 - col.HfValueW - col.HfUnitW + m.s);
        col.HfSepX = R(box->TextWidth(label) + col.HfLabelX + m.s);
        vx = col.HfSepX + m.s;
        ux = vx + w + m.s;
        col.HfColX = col.HfLabelX - m.d - m.s;
        break;
    default:
        // The integer part ends at the decimal point's position: with the point at 200 and an
        // integer part 21 wide the value starts at 179. The unit takes the column's common
        // position, whatever the width of this value.
        vx = R(col.HfPointX - box->TextWidth(StrLeftOfSep(value, "")));
        ux = col.HfUnitX;
        break;
    }
    return {col.HfColX, col.HfLabelX, col.HfSepX, vx, ux};
}

void PaintCell(PictureBox* box, const WvWindowRec& win, const WvHdFtColRec& col, int16_t row, int32_t y, bool footer,
               const Metrics& m, const Placed& at) {
    const std::string& label = col.CellLabel[row];
    const std::string& value = col.CellValue[row];
    if (col.CellMark[row] == -1) PbFillCircle(box, at.colX + m.q, y + R16(m.th / 2.0), m.q, win.ColIn);
    PbTextOutColor(box, at.labelX, y, label, win.ColText);
    // The footer leaves out the separator when there is no value, so a lone label stands without
    // ": "; the header paints it after any label.
    if (footer ? !label.empty() && !value.empty() : !label.empty())
        PbTextOutColor(box, at.sepX, y, m.sep, win.ColText);
    PbTextOutColor(box, at.vx, y, value, win.ColText);
    PbTextOutColor(box, at.ux, y, col.CellUnit[row], win.ColText);
}

// The header's or footer's cells, placed, then painted as a panel of the
// window's layer under a key of exactly what the painting reads.
template <int16_t Cols, int16_t Rows>
void PaintCells(PictureBox* box, WvWindowRec& win, WvHdFtColRec* cols, uint32_t panel, const GnlRect* fill,
                int32_t top, bool footer) {
    // The cells are placed before the key is formed, because the key covers their positions. A
    // further input to PaintCell has to be added to the key too, or a change in it would not show
    // there. Both lambdas hold references to locals and must have run by the time this function
    // returns.
    const Metrics m = Measure(box);
    Placed at[Cols + 1][Rows + 1];
    for (int16_t c = 1; c <= Cols; ++c)
        for (int16_t r = 1; r <= Rows; ++r) at[c][r] = PlaceCell(box, win, cols[c], r, m);
    auto key = [&] {
        WvKeyHash k;
        k.Word(uint64_t(win.ColText) << 32 | win.ColIn);
        k.Word(uint64_t(win.ColBg) << 32 | uint32_t(top));
        if (fill) k.Raw(*fill);
        k.Word(uint64_t(uint32_t(m.th)) << 32 | uint32_t(m.q));
        k.Str(m.sep);
        for (int16_t c = 1; c <= Cols; ++c)
            for (int16_t r = 1; r <= Rows; ++r) {
                const WvHdFtColRec& col = cols[c];
                const Placed& p = at[c][r];
                k.Str(col.CellLabel[r]);
                k.Str(col.CellValue[r]);
                k.Str(col.CellUnit[r]);
                // Positions may be negative. The cast to 32 bits keeps the sign from spreading
                // into the upper half of the word, where it would cover the other value.
                k.Word(uint64_t(uint16_t(col.CellMark[r])) << 32 | uint32_t(p.colX));
                k.Word(uint64_t(uint32_t(p.labelX)) << 32 | uint32_t(p.sepX));
                k.Word(uint64_t(uint32_t(p.vx)) << 32 | uint32_t(p.ux));
            }
        return k.h;
    };
    WvPanelDraw(box, win, panel, key, win.RcPict, [&] {
        if (fill) PbFillRect(box, *fill, win.ColBg);
        for (int16_t c = 1; c <= Cols; ++c)
            for (int16_t r = 1; r <= Rows; ++r)
                PaintCell(box, win, cols[c], r, top + m.th * (r - 1), footer, m, at[c][r]);
    });
}

void Line(OrvDc* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    dc->MoveTo(dc, x1, y1);
    dc->LineTo(dc, x2, y2);
}

}  // namespace

// Works in two passes, since the gap is known only when all widths are summed. The footer is
// measured over three rows as well; its third row stays empty and adds nothing. The local arrays
// allow n up to kHdrCols.
int32_t WvHdFtLayout(PictureBox* box, const WvWindowRec& win, WvHdFtColRec* cols, int16_t n) {
    const Metrics m = Measure(box);
    const int16_t rows = kHdrRows;
    int32_t sum = 0, filled = 0;
    int32_t left[kHdrCols + 1] = {}, right[kHdrCols + 1] = {};
    for (int16_t i = 1; i <= n; ++i) {
        WvHdFtColRec& c = cols[i];
        c.HfLabelW = StrMaxWidth(box, List(c.CellLabel, rows), rows);
        const std::vector<std::string> values = List(c.CellValue, rows);
        left[i] = StrMaxWidthLeft(box, values, rows, "");
        right[i] = StrMaxWidthRight(box, values, rows, "");
        // Widest integer part plus widest decimal part can exceed every single value: "12.5" and
        // "3.125" need room for "12" and ".125".
        c.HfValueW = left[i] + right[i];
        c.HfUnitW = StrMaxWidth(box, List(c.CellUnit, rows), rows);
        c.HfColW = c.HfLabelW + c.HfValueW + c.HfUnitW;
        if (c.HfColW > 0) {
            // The extra room matches the steps in the second pass: dot, blank, label, blank,
            // separator, value, blank, unit. With s = 4, c = 8 and d = 8 it is 28 pixels.
            c.HfColW += 3 * m.s + m.c + m.d;
            ++filled;
        }
        sum += c.HfColW;
    }
    // The free width is shared among the gaps: a plot of 600 with columns summing to 480, three of
    // them filled, gives 60 each. Fewer than two filled columns would divide by zero or less, so
    // they get the fixed 10.
    const int32_t gap = filled < 2 ? 10 : R(double(win.RcGrid.right - win.RcGrid.left - sum) / (filled - 1));
    for (int16_t i = 1; i <= n; ++i) {
        WvHdFtColRec& c = cols[i];
        if (i == 1) {
            c.HfColX = win.RcGrid.left;
        } else {
            const WvHdFtColRec& p = cols[i - 1];
            // An empty column passes its own position on without a gap, so the next column takes
            // its place. A gap below 10, or a negative one when the texts are wider than the plot,
            // is raised to 10.
            c.HfColX = p.HfColX + p.HfColW + (p.HfColW == 0 ? 0 : gap > 9 ? gap : 10);
        }
        c.HfLabelX = c.HfColX + m.d + m.s;
        c.HfSepX = c.HfLabelX + c.HfLabelW + m.s;
        c.HfPointX = c.HfSepX + left[i] + m.c;
        c.HfUnitX = c.HfPointX + right[i] + m.s;
    }
    // Counts the minimum gap and not the stretched one, so the result tells how much width the
    // texts need at least.
    return sum + 10 * (filled - 1);
}

int32_t WvHdFtHeaderLayout(PictureBox* box, const WvWindowRec& win) {
    return WvHdFtLayout(box, win, gWvHdrCols, kHdrCols);
}
int32_t WvHdFtFooterLayout(PictureBox* box, const WvWindowRec& win) {
    return WvHdFtLayout(box, win, gWvFtrCols, kFtrCols);
}

int32_t WvHdFtHeaderWidth(PictureBox* box, WvWindowRec& win) { return int16_t(WvHdFtHeaderLayout(box, win)); }
int32_t WvHdFtFooterWidth(PictureBox* box, WvWindowRec& win) { return int16_t(WvHdFtFooterLayout(box, win)); }

// A text height of 16 gives 59 for the header and 32 for the footer.
int32_t WvHdFtHeaderHeight(PictureBox* box) { return R16(3 * R16(box->TextHeight("")) + 11); }
int32_t WvHdFtFooterHeight(PictureBox* box) { return R16(2 * R16(box->TextHeight(""))); }

void WvHdFtHeaderPaint(PictureBox* box, WvWindowRec& win) {
    const GnlRect rect{win.RcGrid.left, win.RcPict.top + WvScaleY(win, 3), win.RcGrid.right, win.RcGrid.top - 1};
    WvHdFtHeaderLayout(box, win);
    PaintCells<kHdrCols, kHdrRows>(box, win, gWvHdrCols, kWvPanelHeader, &rect, rect.top, false);
}

void WvHdFtFooterPaint(PictureBox* box, WvWindowRec& win) {
    // Placing a centred or end cell overwrites positions in the column record, so each paint
    // starts from a fresh layout.
    WvHdFtFooterLayout(box, win);
    PaintCells<kFtrCols, kFtrRows>(box, win, gWvFtrCols, kWvPanelFooter, nullptr, SclGetXAxisBottom(win), true);
}

void WvTscHeaderDraw(PictureBox* box, WvWindowRec& win) {
    if (win.ActWv == 0) return;
    PbSetFontRec(box, win.Fonts[1]);
    WvHdFtHeaderPaint(box, win);
}

void WvHdFtFooterDraw(PictureBox* box, WvWindowRec& win) {
    if (win.ActWv != 0) {
        PbSetFontRec(box, win.Fonts[1]);
        WvHdFtFooterPaint(box, win);
    }
    // The bar comes after the footer and takes its height from the font selected above.
    if (win.Mode == -2 && WvIsTraceMode(win.Mode, win.Sub, WvWinGetTgSub(win.WinNo))) WvHdFtScopeBar(box, win);
}

// Codes 0 to 5 give 100 to 5000; a higher code gives 1, which leaves a very short marked part.
int32_t WvHdFtScopeBase(uint8_t code) {
    static constexpr int32_t kBase[] = {100, 200, 500, 1000, 2000, 5000};
    return code < 6 ? kBase[code] : 1;
}

void WvHdFtScopeBar(PictureBox* box, WvWindowRec& win) {
    const int16_t idx = WvGetCvIdx(win.ActWv);
    if (idx < 0) return;
    const WvSettingsRec& s = gWvSettingsRecs[idx];
    const double f = 12.0 * WvHdFtScopeBase(s.TvTimeBase) / 73600;
    const double th = R(box->TextHeight(""));
    // One and a half text lines below the axis is the middle of the footer's second row: with the
    // axis bottom at 400 and a height of 16, y0 is 424.
    const int32_t y0 = R(th * 1.5 + SclGetXAxisBottom(win));
    const int16_t n = WvGetDivs(win.WinNo, true);
    if (n <= 0) return;
    const double width = win.RcGrid.right - win.RcGrid.left;
    // The bar is four divisions long and centred at 5.3, under the centred footer cell. With a
    // left edge of 50, a width of 500 and 10 divisions it runs from 215 to 415 around 315.
    const int32_t x1 = R(width * 3.3 / n + win.RcGrid.left), x2 = R(width * 7.3 / n + win.RcGrid.left);
    const int32_t len = x2 - x1;
    const int32_t xc = R(len / 2.0 + x1);
    const int32_t wl = R(len * f);
    // A start of 0 puts the marked part at the centre. With len 200, time-base code 2 and a start
    // of 7360, wl is 16 and xm is 335, so the part runs from 327 to 343.
    const int32_t xm = R(double(len) * s.TvScopeStart / 73600 + xc);
    const int32_t xa = R(xm - wl / 2.0), xb = R(wl / 2.0 + xm);
    OrvDc* dc = box->Dc();
    Line(dc, x1, y0, x2, y0);
    Line(dc, x1, y0 - 4, x1, y0 + 4);
    Line(dc, x1, y0 - 4, x1 + 3, y0 - 4);
    Line(dc, x1, y0 + 4, x1 + 3, y0 + 4);
    Line(dc, x2, y0 - 4, x2, y0 + 4);
    Line(dc, x2 - 2, y0 - 4, x2, y0 - 4);
    Line(dc, x2 - 2, y0 + 4, x2 + 1, y0 + 4);
    Line(dc, xc, y0 - 6, xc, y0 + 6);
    // Together with the base line at y0 these three lines make the marked part four pixels thick.
    for (const int32_t y : {y0 - 1, y0 - 2, y0 + 1}) Line(dc, xa, y, xb, y);
    box->update();
}
