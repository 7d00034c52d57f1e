/*
 * Builds tables of label, note, value and unit rows and draws them in aligned columns, as the
 * result panel or as a box over the graph's grid. WvGenTxtInit, WvGenTxtAddRow and WvGenTxtFill
 * prepare the table, whose rows count from 1. For the panel, WvGenTxtLayout looks for a font size
 * that fits and leaves the column widths in the table, where WvGenTxtPaintRow reads them, so
 * painting needs a layout in the same font first. The grid box goes from WvGenTxtGridTable through
 * fitting, the cell rectangle and WvGenTxtDraw to WvGenTxtPaintGrid, which measures for itself.
 */
#include "windows/tables/wvgentxt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "decode/mettext.h"
#include "frame/captions.h"
#include "frame/parse.h"
#include "frame/pbdraw.h"
#include "frame/settings.h"
#include "platform/picturebox.h"
#include "windows/render/wvlines.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvrecs.h"

namespace {

constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kYellow = 0x00FFFF;

int32_t R(double x) { return int32_t(std::nearbyint(x)); }
int16_t R16(double x) { return int16_t(std::nearbyint(x)); }

double W(PictureBox* box, const std::string& s) { return box->TextWidth(s); }

// The 1-based list of a row array, as the widest-text routines take it.
std::vector<std::string> List(const std::string (&rows)[kWvTxtRows + 1], int16_t n) {
    // Entry 0 is carried along unused, so n rows need n + 1 strings.
    return std::vector<std::string>(rows, rows + n + 1);
}

int32_t Widest(PictureBox* box, const std::string (&rows)[kWvTxtRows + 1], int16_t n) {
    return StrMaxWidth(box, List(rows, n), n);
}
int32_t WidestLeft(PictureBox* box, const std::string (&rows)[kWvTxtRows + 1], int16_t n) {
    return StrMaxWidthLeft(box, List(rows, n), n, "");
}
int32_t WidestRight(PictureBox* box, const std::string (&rows)[kWvTxtRows + 1], int16_t n) {
    return StrMaxWidthRight(box, List(rows, n), n, "");
}

// Value and unit alignment of the eleven codes, in the result panel and in
// the grid box.
enum class Align { Right, Left, Decimal, After, AfterDecimal };

// WvGenTxtLayout lists the right-aligned codes 1, 6, 7 and 8 once more for its column widths; both
// lists must agree.
Align PanelValue(int16_t code) {
    switch (code) {
    case 1: case 6: case 7: case 8: return Align::Right;
    case 9: case 10: case 11: return Align::Decimal;
    default: return Align::Left;
    }
}
Align PanelUnit(int16_t code) {
    switch (code) {
    case 4: case 7: case 10: return Align::Right;
    case 5: case 8: return Align::After;
    case 11: return Align::AfterDecimal;
    default: return Align::Left;
    }
}
Align GridValue(int16_t code) { return PanelValue(code); }
Align GridUnit(int16_t code) {
    switch (code) {
    case 1: case 4: case 7: case 10: return Align::Right;
    default: return Align::Left;
    }
}

// Puts the box's font name and size back at the end of the scope. The colour is not covered, so
// callers restore that themselves.
struct SavedFont {
    explicit SavedFont(PictureBox* b) : box(b), name(b->FontName()), size(b->FontSize()) {}
    ~SavedFont() {
        box->SetFontName(name);
        box->SetFontSize(size);
    }
    SavedFont(const SavedFont&) = delete;
    SavedFont& operator=(const SavedFont&) = delete;
    PictureBox* box;
    std::string name;
    float size;
};

double ClipHeight(const WvWindowRec& w) { return w.RcCurves.bottom - w.RcCurves.top; }
double PlotWidth(const WvWindowRec& w) { return w.RcGrid.right - w.RcGrid.left; }

}  // namespace

// ---- building ---------------------------------------------------------------------

void WvGenTxtInit(PictureBox* box, const WvWindowRec& win, WvTextTableRec& t, int16_t headRows) {
    t.HeadRows = headRows;
    t.RowCount = 0;
    t.LineOffset = 0;
    for (int16_t r = 1; r <= kWvTxtRows; ++r) {
        t.RowMark[r] = 0;
        t.RowNote[r].clear();
        t.RowColour[r] = r <= headRows ? box->ForeColor() : win.ColWarn;
    }
}

void WvGenTxtAddRow(WvTextTableRec& t, int16_t itemId) {
    if (t.RowCount >= kWvTxtRows) return;
    ++t.RowCount;
    t.ItemId[t.RowCount] = itemId;
}

// Only the first row with this id gets the mark; 1 makes WvGenTxtPaintRow draw the clock.
void WvGenTxtSetMark(WvTextTableRec& t, int16_t itemId, int16_t mark) {
    for (int16_t r = 1; r <= t.RowCount; ++r)
        if (t.ItemId[r] == itemId) {
            t.RowMark[r] = mark;
            return;
        }
}

void WvGenTxtFill(const WvWindowRec& win, WvTextTableRec& t) {
    const int16_t k = WvGetCvIdx(win.ActWv);
    if (k < 0) return;
    const WvResultRec results = gWvResultRecs[k];
    const WvSettingsRec settings = gWvSettingsRecs[k];
    for (int16_t r = 1; r <= t.RowCount; ++r) {
        uint32_t c = t.RowColour[r];
        std::string value, unit;
        MetResultTextColor(results, settings, t.RowLabel[r], value, unit, t.ItemId[r], c);
        t.RowValue[r] = value;
        t.RowUnit[r] = " " + unit;
        if (c == kRed)
            c = win.ColFail;
        else if (c == kGreen)
            c = win.ColPass;
        else if (c == kYellow)
            c = win.ColWarn;
        t.RowColour[r] = c;
    }
}

// Accepts sign, grouped digits, decimals and exponent in the local notation. With "." as separator
// "-1,234.5" and "2E-3" pass, while "- - -", "12 dB" and an empty text fail. Group places are not
// checked, so "1,2" passes as well.
bool WvGenTxtIsNumber(const std::string& text) {
    const std::string s = StrTrimBlanks(text);
    const std::string sep = IniDecimalSep();
    const char dec = sep.empty() ? '.' : sep[0];
    // The grouping character is the other of "." and ",".
    const char group = dec == ',' ? '.' : ',';
    size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && (std::isdigit(uint8_t(s[i])) || (s[i] == group && digits > 0))) {
        if (s[i] != group) ++digits;
        ++i;
    }
    if (i < s.size() && s[i] == dec) {
        ++i;
        while (i < s.size() && std::isdigit(uint8_t(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < s.size() && std::isdigit(uint8_t(s[i]))) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size();
}

// ---- the result panel ----------------------------------------------------------------

WvGenTxtCols WvGenTxtLayout(PictureBox* box, const WvWindowRec& win, WvTextTableRec& t, int16_t code) {
    // Starts at a fortieth of the curve area's height and shrinks until the columns fit the plot
    // width. Texts that are no numbers move from RowValue to RowStatus first, so they do not upset
    // the decimal widths.
    double size = ClipHeight(win) / 40;
    PbSetFont(box, "Arial", float(size));
    const double avail = PlotWidth(win);
    const int16_t n = t.RowCount;
    // An empty value moves nothing, so that laying a table out again (for a
    // label set after painting) keeps the states moved the first time.
    for (int16_t r = 1; r <= n; ++r)
        if (!t.RowValue[r].empty() && !WvGenTxtIsNumber(t.RowValue[r])) {
            t.RowStatus[r] = t.RowValue[r];
            t.RowValue[r].clear();
        }
    const bool right = code == 1 || code == 6 || code == 7 || code == 8;
    WvGenTxtCols c;
    for (;;) {
        const int32_t g = R(4 * W(box, " "));
        const int32_t wL = Widest(box, t.RowLabel, n);
        const int32_t a = wL + g;
        int32_t wN = Widest(box, t.RowNote, n);
        if (wN != 0) wN += g;
        c.xN = win.RcGrid.left + wL + 2 * g;
        t.ValLeftW = WidestLeft(box, t.RowValue, n);
        t.ValRightW = WidestRight(box, t.RowValue, n);
        const int32_t wV = t.ValLeftW + t.ValRightW;
        t.UnitColW = Widest(box, t.RowUnit, n) + g;
        const int32_t wS = WidestLeft(box, t.RowStatus, n) + g;
        int32_t m, z;
        if (right) {
            // xP is the point where the values' left and right parts meet. With ValLeftW 40,
            // ValRightW 20, g 10 and a status width of 50, it lies 40 into the value column and
            // values end at 60. A status width of 90 puts it at 70, so that right-aligned texts
            // end at 90 and the widest status fits.
            m = std::max(wS, wV + g);
            z = m + t.UnitColW + g;
            c.xP = c.xN + wN + (wS > wV + g ? wS - t.ValRightW : t.ValLeftW);
        } else {
            m = std::max(wS, wV + t.UnitColW + g);
            z = m + g;
            c.xP = c.xN + wN + t.ValLeftW + g;
        }
        const int32_t need = a + wN + z;
        if (need < avail) {
            const double spare = avail - need;
            // Four fifths of the spare width go in front of the values: 500 available and 400
            // needed moves xP by 80. The limit holds the value block to the right edge of the
            // grid.
            c.xP = std::min(R(4 * spare / 5 + c.xP), win.RcGrid.right - m + t.ValLeftW + g);
            break;
        }
        // Smaller by a tenth; where the face has no smaller height for that
        // size, the next smaller height, and where it has none, this one.
        const double before = box->TextHeight("");
        size *= 0.9;
        box->SetFontSize(float(size));
        // Every further pass needs a lower text height, otherwise the loop could run forever; when
        // no smaller font is left the table is accepted although it is too wide.
        if (box->TextHeight("") >= before) {
            if (!PbShrinkFont(box)) {
                c.xP = std::min(c.xP, win.RcGrid.right - m + t.ValLeftW + g);
                break;
            }
            size = box->FontSize();
        }
    }
    c.xU = c.xP + R(4 * W(box, " ")) + t.ValRightW;
    return c;
}

int32_t WvGenTxtLineY(PictureBox* box, const WvWindowRec& win, int16_t n) {
    const double th = box->TextHeight("");
    const int32_t h = R(th + 1) / 2;
    return win.RcGrid.top + R16(std::floor(th) * (n - 1) + h);
}

// Relies on ValLeftW, ValRightW and UnitColW from WvGenTxtLayout in the current font. Label and
// note are drawn in the box's own colour, value and unit in the row's.
void WvGenTxtPaintRow(PictureBox* box, WvWindowRec& win, const WvTextTableRec& t, const WvGenTxtCols& c,
                      int16_t code, int16_t r, int16_t line) {
    const int32_t g = R(4 * W(box, " "));
    const int32_t y = WvGenTxtLineY(box, win, line);
    PbTextOut(box, win.RcGrid.left + g, y, t.RowLabel[r]);
    if (!t.RowNote[r].empty()) PbTextOut(box, c.xN, y, t.RowNote[r]);
    const uint32_t fore = box->ForeColor();
    box->SetForeColor(t.RowColour[r]);
    const bool number = WvGenTxtIsNumber(t.RowValue[r]);
    const std::string s = number ? t.RowValue[r] : t.RowStatus[r];
    int32_t vx = 0;
    switch (PanelValue(code)) {
    case Align::Right: vx = R(c.xP + t.ValRightW - W(box, s)); break;
    case Align::Left: vx = c.xP - t.ValLeftW; break;
    // Numbers have their separator at xP; the "- - -" caption starts at the column's left edge,
    // and other status texts end at xP.
    default:
        if (number)
            vx = R(c.xP - W(box, StrLeftOfSep(s, "")));
        else if (StrEqualNoCase(StrTrimBlanks(s), StrTrimBlanks(LangStr(15983))))
            vx = c.xP - t.ValLeftW;
        else
            vx = R(c.xP - W(box, s));
        break;
    }
    const std::string& unit = t.RowUnit[r];
    int32_t ux = 0;
    switch (PanelUnit(code)) {
    case Align::Right: ux = R(c.xU + t.UnitColW - g - W(box, unit) - W(box, "  ")); break;
    case Align::After: ux = R(vx + W(box, s + "  ")); break;
    case Align::AfterDecimal: ux = R(c.xP + W(box, StrRightAfterSep(s, "") + "  ")); break;
    default: ux = R(c.xU - W(box, "  ")); break;
    }
    PbTextOut(box, vx, y, s);
    PbTextOut(box, ux, y, unit);
    if (t.RowMark[r] == 1) {
        const double th = box->TextHeight("");
        int16_t size = R16(th / 1.6);
        // Larger text gets a slightly smaller clock: height 24 gives 15 at first, then 14.
        if (size > 14) size = R16(th / 1.7);
        // The clock counts the row from the top of the graph, not the line.
        WvDrawClock(box, win, R(vx - W(box, "   ") - size), R((r + 0.5) * th + win.RcCurves.top + th / 4 - 1),
                    size);
    }
    // The next row draws its label in this colour, so it has to be put back.
    box->SetForeColor(fore);
}

void WvGenTxtPaint(PictureBox* box, WvWindowRec& win, WvTextTableRec& t, int16_t code) {
    SavedFont keep(box);
    const WvGenTxtCols c = WvGenTxtLayout(box, win, t, code);
    const uint32_t fore = box->ForeColor();
    for (int16_t r = 1; r <= t.HeadRows; ++r) WvGenTxtPaintRow(box, win, t, c, code, r, r + t.LineOffset);
    const int16_t s = t.HeadRows + t.LineOffset + 1;
    const int32_t y = R16(WvGenTxtLineY(box, win, s) + box->TextHeight("") / 2);
    PbDrawHLine(box, GnlRect{win.RcCurves.left, y, win.RcCurves.right, y}, y);
    for (int16_t r = t.HeadRows + 1; r <= t.RowCount; ++r)
        WvGenTxtPaintRow(box, win, t, c, code, r, r + t.LineOffset + 1);
    box->SetForeColor(fore);
}

void WvGenTxtSetLabel(PictureBox* box, WvWindowRec& win, WvTextTableRec& t, int16_t code, int16_t row,
                      const std::string& text) {
    {
        SavedFont keep(box);
        // Laid out before the label changes, so the columns match the ones already painted while
        // the rest of the table is the same.
        const WvGenTxtCols c = WvGenTxtLayout(box, win, t, code);
        if (row >= 1 && row <= kWvTxtRows) {
            t.RowLabel[row] = text;
            WvGenTxtPaintRow(box, win, t, c, code, row, row);
        }
    }
    box->SetForeColor(0);
}

// ---- the grid box ------------------------------------------------------------------------

int32_t WvGenTxtWidth(PictureBox* box, const WvTextTableRec& t) {
    const int16_t n = t.RowCount;
    return R(W(box, " ") + Widest(box, t.RowLabel, n) + Widest(box, t.RowUnit, n) +
             R16(WidestLeft(box, t.RowValue, n) + WidestRight(box, t.RowValue, n)));
}

int32_t WvGenTxtFit(PictureBox* box, const WvWindowRec&, int32_t width, WvTextTableRec& t) {
    const int32_t need = WvGenTxtWidth(box, t);
    if (need <= width || need <= 0) return need;
    // Scales the font once, to a whole size: need 400, width 210 and size 20 give 200 / 400 x 20 =
    // 10. Text does not shrink exactly in step, so the width is measured again and may still be
    // too large.
    box->SetFontSize(float(R16(double(width - 10) / need * box->FontSize())));
    return WvGenTxtWidth(box, t);
}

void WvGenTxtCellRect(PictureBox* box, const WvWindowRec& win, GnlRect& rect, int32_t width, int16_t rowPos,
                      int16_t rowsTall) {
    const int16_t xDivs = WvGetDivs(win.WinNo, true), yDivs = WvGetDivs(win.WinNo, false);
    const int32_t h = yDivs > 0 ? R(double(win.RcGrid.bottom - win.RcGrid.top) / yDivs) : 0;
    const int32_t d = xDivs > 0 ? R(PlotWidth(win) / xDivs) : 0;
    // Width in whole cells. Adding 0.95 before rounding leaves at least 0.45 of a cell over, which
    // covers the 0.2 trimmed by the margins. Width 180 with 50 per cell gives 5 cells, and with 10
    // divisions a margin of 2.6 cells, or 130.
    const int16_t k = d > 0 ? R16(double(width) / d + 0.95) : 0;
    const int32_t margin = R((double(xDivs - k) / 2 + 0.1) * d);
    // rowPos counts cells from the bottom. With h 40, rowPos 1 and rowsTall 2 the box runs from 44
    // to 116 above the curve area's bottom edge.
    rect.bottom = R(win.RcCurves.bottom - (rowPos + 0.1) * h);
    rect.top = R(rect.bottom - (rowsTall - 0.2) * h);
    rect.left = win.RcCurves.left + margin;
    rect.right = win.RcCurves.right - margin;
    PbFillRect(box, rect, box->BackColor());
}

void WvGenTxtPaintGrid(PictureBox* box, const GnlRect&, const WvTextTableRec& t, int16_t code,
                       int32_t lastTop, int32_t lineH, int32_t left) {
    const int16_t n = t.RowCount;
    const int32_t wL = Widest(box, t.RowLabel, n);
    const bool decimal = GridValue(code) == Align::Decimal;
    const int32_t wVl = WidestLeft(box, t.RowValue, n);
    const int32_t wV = decimal ? R16(wVl + WidestRight(box, t.RowValue, n)) : Widest(box, t.RowValue, n);
    const int32_t wU = R(Widest(box, t.RowUnit, n) + W(box, " "));
    const int32_t xV = left + wL;
    const int32_t xU = R(W(box, " ") + xV + wV);
    for (int16_t i = 1; i <= n; ++i) {
        // Counted back from the last row: with 3 rows of height 15 and lastTop 100, row 1 is at
        // 70.
        const int32_t y = lastTop - (n - i) * lineH;
        PbTextOut(box, left, y, t.RowLabel[i]);
        const std::string& v = t.RowValue[i];
        int32_t vx = xV;
        if (GridValue(code) == Align::Right)
            vx = R(xV + wV - W(box, v));
        else if (decimal)
            vx = wVl - R16(W(box, StrLeftOfSep(v, ""))) + xV;
        PbTextOut(box, vx, y, v);
        const std::string& u = t.RowUnit[i];
        PbTextOut(box, GridUnit(code) == Align::Right ? R(wU + xU - W(box, u)) : xU, y, u);
    }
}

void WvGenTxtDraw(PictureBox* box, const GnlRect& rect, const WvTextTableRec& t, int16_t code) {
    const int16_t n = t.RowCount;
    const int32_t th = R(box->TextHeight(""));
    const int32_t wL = Widest(box, t.RowLabel, n);
    const int32_t wU = R(Widest(box, t.RowUnit, n) + W(box, " "));
    const int32_t wV = GridValue(code) == Align::Decimal
                           ? R16(WidestLeft(box, t.RowValue, n) + WidestRight(box, t.RowValue, n))
                           : Widest(box, t.RowValue, n);
    const int32_t margin = std::max(0, R((rect.right - rect.left - (wU + wL + wV)) / 2.0));
    // Top of the last line with the block centred: a rectangle from 100 to 200 and 4 lines of 20
    // leave 10 at each end, so the last line starts at 170.
    const int32_t y0 = rect.bottom - R((rect.bottom - n * th - rect.top) / 2.0) - th;
    WvGenTxtPaintGrid(box, rect, t, code, y0, th, rect.left + margin);
}

void WvGenTxtGridTable(PictureBox* box, WvWindowRec& win, WvTextTableRec& t, int16_t rowPos, int16_t widthTenths,
                       int16_t rowsTall, int16_t code) {
    SavedFont keep(box);
    PbSetFont(box, "Arial", float(ClipHeight(win) / 30));
    const int32_t avail = R((widthTenths / 10.0 - 0.02) * PlotWidth(win));
    // Fitting comes before the rectangle, which is sized by the final width.
    const int32_t width = WvGenTxtFit(box, win, avail, t);
    GnlRect rect;
    WvGenTxtCellRect(box, win, rect, width, rowPos, rowsTall);
    WvGenTxtDraw(box, rect, t, code);
}
