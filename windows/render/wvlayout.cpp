/*
 * Computes the rectangles of a trace window's picture and picks font sizes that leave the curves
 * enough room. WvFitHdrFont runs the whole fit: it settles the height, then the tables, then the
 * width, and places the tables last. The steps share the window record, so their order counts:
 * WvLayoutTables sets TblWidth, which WvLayoutClipX takes off the width, and the y labels are laid
 * out before RcYScales.right is used as the left edge. WvLayoutPlot and WvLayoutSquare then build
 * on RcCurves and RcGrid in turn.
 */
#include "windows/render/wvlayout.h"

#include <algorithm>
#include <cmath>

#include "frame/pbdraw.h"
#include "platform/picturebox.h"
#include "windows/scale/scllabels.h"
#include "windows/scale/sclscroll.h"
#include "windows/scale/sclxaxis.h"
#include "windows/scale/wvcurves.h"
#include "windows/tables/wvhdft.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

bool (*gWvViewerMarkerLayoutHook)(PictureBox* box, WvWindowRec& win, GnlRect& running) = nullptr;

namespace {

constexpr int16_t kFontMain = 1, kFontTable = 2, kFontScale = 3;
constexpr int32_t kMinCurveArea = 10;

int32_t X(const WvWindowRec& w, int32_t n) { return WvScaleX(w, n); }
int32_t Y(const WvWindowRec& w, int32_t n) { return WvScaleY(w, n); }
int32_t PictHeight(const WvWindowRec& w) { return w.RcPict.bottom - w.RcPict.top; }
int32_t PictWidth(const WvWindowRec& w) { return w.RcPict.right - w.RcPict.left; }
int32_t CurveHeight(const WvWindowRec& w) { return w.RcCurves.bottom - w.RcCurves.top; }
int32_t CurveWidth(const WvWindowRec& w) { return w.RcCurves.right - w.RcCurves.left; }

// Grows the far edge so that the span is at least the minimum and even.
void MinEven(int32_t near, int32_t& far) {
    // From near 100, a far edge of 105 becomes 110, and one of 113 becomes 114 because a span of
    // 13 is odd.
    far = std::max(far, near + kMinCurveArea);
    if ((far - near) % 2 != 0) ++far;
}

void MainFontSet(PictureBox* box, WvWindowRec& w) { PbSetFontRec(box, w.Fonts[kFontMain]); }

// Curve area top and bottom, then the y-label columns and left and right.
void CurveArea(PictureBox* box, WvWindowRec& w, bool horizontal) {
    MainFontSet(box, w);
    WvLayoutClipY(box, w);
    if (!horizontal) return;
    SclLayoutYLabels(box, w);
    MainFontSet(box, w);
    WvLayoutClipX(box, w);
}

bool Smaller(const PbFontRec& a, const PbFontRec& b) { return a.FontSize < b.FontSize; }

int32_t LowestTableBottom(const WvWindowRec& w) {
    return std::max({w.RcTable.bottom, w.RcStatTable.bottom, w.RcMrkTable.bottom});
}

}  // namespace

void WvLayoutClipY(PictureBox* box, WvWindowRec& w) {
    w.RcCurves.top = w.RcPict.top + WvHdFtHeaderHeight(box) + Y(w, 7) + Y(w, 3);
    w.RcCurves.bottom = w.RcPict.bottom - Y(w, 7) - Y(w, 3) - WvHdFtFooterHeight(box) - Y(w, 3) - SclGetHsXHeight(w);
    MinEven(w.RcCurves.top, w.RcCurves.bottom);
}

void WvLayoutClipX(PictureBox*, WvWindowRec& w) {
    w.RcCurves.left = w.RcYScales.right;
    int32_t right = w.RcPict.right - X(w, 3);
    if (w.TblWidth != 0) right -= X(w, 5) + w.TblWidth;
    right -= SclGetYLabelWidth(w) + X(w, 5) + Y(w, 3) + 8;
    w.RcCurves.right = right;
    MinEven(w.RcCurves.left, w.RcCurves.right);
}

void WvLayoutPlot(WvWindowRec& w) {
    w.RcGrid = w.RcCurves;
    if (w.ActWv <= 0) return;
    const WvSweepRec& a = gWvSweepRecs[w.ActWv];
    if (!a.Fitted) return;
    const double range = WvRegWinXEnd(w.WinNo) - WvRegWinXStart(w.WinNo);
    const double span = WvGetDivs(w.WinNo, true) * a.XDiv;
    // With 10 divisions of 1 and a range of 12.5, a curve area 500 wide gives up 500 * 2.5 / 12.5
    // = 100 pixels at the right.
    if (range > span && range > 0)
        w.RcGrid.right = w.RcCurves.right - int32_t(std::lround(CurveWidth(w) * (range - span) / range));
}

void WvLayoutSquare(WvWindowRec& w) {
    w.RcSquare = w.RcGrid;
    GnlRect& s = w.RcSquare;
    const int32_t width = s.right - s.left, height = s.bottom - s.top;
    if (width > height) {
        // Both sides lose the same whole number of pixels, so an odd difference leaves one pixel
        // over: 301 by 200 becomes 201 by 200.
        s.left += (width - height) / 2;
        s.right -= (width - height) / 2;
    } else if (height > width) {
        s.top += (height - width) / 2;
        s.bottom -= (height - width) / 2;
    }
}

void WvLayoutTables(PictureBox* box, WvWindowRec& w) {
    PbSetFontRec(box, w.Fonts[kFontTable]);
    for (;;) {
        if (WvTscTraceOn(w)) WvTscTraceWidths(box, w);
        // Each pass starts from width 0 and a fresh running box, or the sizes from the larger font
        // would stay in the result.
        w.TblWidth = 0;
        GnlRect running;
        WvTscTraceLayout(box, w, running);
        if (w.StatLines > 0) WvTscStatusLayout(box, w, running);
        if (!gWvViewerMarkerLayoutHook || !gWvViewerMarkerLayoutHook(box, w, running))
            WvTscMarkerLayout(box, w, running);
        if (w.TblWidth == 0) return;
        // The half text line is the same gap WvLayoutPanel leaves when it starts the tables at the
        // picture top, so a height accepted here fits there too.
        const double bottom = w.RcPict.top + Y(w, 3) + box->TextHeight("") / 2 + running.bottom;
        if (bottom <= w.RcPict.bottom - Y(w, 3)) return;
        if (!PbSetFontShrink(box, w.Fonts[kFontTable])) return;
    }
}

void WvLayoutPanel(PictureBox* box, WvWindowRec& w) {
    if (w.TblWidth == 0) return;
    int32_t offset = w.RcCurves.top;
    if (offset + LowestTableBottom(w) > w.RcPict.bottom - Y(w, 3)) {
        PbSetFontRec(box, w.Fonts[kFontTable]);
        offset = w.RcPict.top + Y(w, 3) + int32_t(std::lround(box->TextHeight("") / 2));
    }
    // The tables are still measured from 0 here and are shifted in place, so this may run only
    // once after each WvLayoutTables; a second run would add the offset again.
    for (GnlRect* t : {&w.RcTable, &w.RcStatTable, &w.RcMrkTable}) {
        t->right = w.RcPict.right - X(w, 3);
        t->left = t->right - w.TblWidth;
        t->top += offset;
        t->bottom += offset;
    }
}

void WvFitHdrFont(PictureBox* box, WvWindowRec& w) {
    if (w.ActWv <= 0) return;
    PbFontRec& mainFont = w.Fonts[kFontMain];
    PbFontRec& tableFont = w.Fonts[kFontTable];
    PbFontRec& scaleFont = w.Fonts[kFontScale];
    // Each fit starts from the default font and not from the sizes the last fit left, so the fonts
    // can grow again with the picture.
    PbSetDefFont(box);
    for (;;) {
        PbGetFont(box, mainFont);
        WvLayoutClipY(box, w);
        const bool tooLow = 0.75 * PictHeight(w) > CurveHeight(w) || CurveHeight(w) < SclYTitleHeightMax(box, w);
        // PbShrinkFont works on the box's current font, so the main font is selected again after
        // the measuring above.
        PbSetFontRec(box, mainFont);
        if (!tooLow || !PbShrinkFont(box)) break;
    }

    // The table font starts at the main size and can only shrink from there; the main font follows
    // it down.
    tableFont = mainFont;
    WvLayoutTables(box, w);
    if (Smaller(tableFont, mainFont)) mainFont = tableFont;
    CurveArea(box, w, false);

    PbFitFontLines(box, PictHeight(w), WvGetDivs(w.WinNo, false));
    PbGetFont(box, scaleFont);
    if (Smaller(scaleFont, mainFont)) mainFont = scaleFont; else scaleFont = mainFont;

    for (;;) {
        CurveArea(box, w, true);
        const int32_t width = CurveWidth(w);
        if (width >= 0.33 * PictWidth(w) && width >= WvHdFtFooterWidth(box, w) && width >= WvHdFtHeaderWidth(box, w))
            break;
        // The table font gives way first, since smaller tables also free width, then the scale
        // font, then the main font. When none of them can shrink, the loop ends even if the width
        // is still too small.
        if (w.TblWidth != 0 && !Smaller(tableFont, mainFont) && PbSetFontShrink(box, tableFont)) {
            WvLayoutTables(box, w);
            if (Smaller(tableFont, mainFont)) mainFont = tableFont;
            if (Smaller(tableFont, scaleFont)) scaleFont = tableFont;
        } else if (!Smaller(scaleFont, mainFont) && PbSetFontShrink(box, scaleFont)) {
            mainFont = scaleFont;
        } else if (PbSetFontShrink(box, mainFont)) {
            scaleFont = mainFont;
        } else {
            break;
        }
    }
    WvLayoutPanel(box, w);
}
