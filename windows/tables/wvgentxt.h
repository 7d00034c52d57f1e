// The generic result table of trace windows: up to 20 rows of label, value
// and unit (with a colour and a clock mark), filled from the active sweep's
// result texts and painted either as the window's result panel (header rows,
// a separator line, the result rows; the font shrunk until the widest row
// fits the plot width) or as a compact box placed on the graph grid.
//
// Rows are numbered 1..20; element 0 of every row array is unused. Pixel
// arithmetic rounds to the nearest whole number, halves to even.
#pragma once

#include <cstdint>
#include <string>

#include "frame/gnl.h"

class PictureBox;
struct WvWindowRec;

constexpr int16_t kWvTxtRows = 20;
constexpr int32_t kWvTxtBlank = 16285;  // a single blank: an empty line

struct WvTextTableRec {
    int16_t HeadRows = 0;
    int16_t RowCount = 0;
    int16_t LineOffset = 0;   // text lines left free above row 1
    int32_t ValLeftW = 0;     // widest integer part of the values
    int32_t ValRightW = 0;    // widest decimal part, from the separator on
    int32_t UnitColW = 0;     // widest unit plus one column gap
    int16_t ItemId[kWvTxtRows + 1] = {};
    std::string RowLabel[kWvTxtRows + 1];
    std::string RowNote[kWvTxtRows + 1];
    std::string RowValue[kWvTxtRows + 1];
    std::string RowUnit[kWvTxtRows + 1];
    std::string RowStatus[kWvTxtRows + 1];  // a value that is not a number
    uint32_t RowColour[kWvTxtRows + 1] = {};
    int16_t RowMark[kWvTxtRows + 1] = {};   // 1: the clock before the value
};

// ---- building ---------------------------------------------------------------------
void WvGenTxtInit(PictureBox* box, const WvWindowRec& win, WvTextTableRec& table, int16_t headRows);
void WvGenTxtAddRow(WvTextTableRec& table, int16_t itemId);
void WvGenTxtSetMark(WvTextTableRec& table, int16_t itemId, int16_t mark);
// Label, value, unit and colour of rows 1..RowCount from the result texts of
// the active sweep's current record (which the caller has made sure exists).
void WvGenTxtFill(const WvWindowRec& win, WvTextTableRec& table);

// ---- the result panel ----------------------------------------------------------------
// The x positions a layout gives: decimal point, unit column, note column.
struct WvGenTxtCols {
    int32_t xP = 0, xU = 0, xN = 0;
};
// Fonts the box to the graph, moves non-numeric values to RowStatus and
// measures the columns, shrinking the font until the widest row fits.
WvGenTxtCols WvGenTxtLayout(PictureBox* box, const WvWindowRec& win, WvTextTableRec& table, int16_t code);
// The top of text line n (from 1) in the box's current font.
int32_t WvGenTxtLineY(PictureBox* box, const WvWindowRec& win, int16_t n);
void WvGenTxtPaintRow(PictureBox* box, WvWindowRec& win, const WvTextTableRec& table, const WvGenTxtCols& cols,
                      int16_t code, int16_t row, int16_t line);
void WvGenTxtPaint(PictureBox* box, WvWindowRec& win, WvTextTableRec& table, int16_t code);
// Lays out, then gives the row that label and repaints it on its line; the
// label does not widen the columns. The box's foreground is black after.
void WvGenTxtSetLabel(PictureBox* box, WvWindowRec& win, WvTextTableRec& table, int16_t code, int16_t row,
                      const std::string& text);
// True when the whole text reads as a number in the locale's conventions.
bool WvGenTxtIsNumber(const std::string& text);

// ---- the grid box ------------------------------------------------------------------------
int32_t WvGenTxtWidth(PictureBox* box, const WvTextTableRec& table);
// The table's width, after shrinking the font once when it exceeds width.
int32_t WvGenTxtFit(PictureBox* box, const WvWindowRec& win, int32_t width, WvTextTableRec& table);
// The box of that table width, row position and height in grid rows,
// cleared to the background colour.
void WvGenTxtCellRect(PictureBox* box, const WvWindowRec& win, GnlRect& rect, int32_t width, int16_t rowPos,
                      int16_t rowsTall);
void WvGenTxtDraw(PictureBox* box, const GnlRect& rect, const WvTextTableRec& table, int16_t code);
void WvGenTxtPaintGrid(PictureBox* box, const GnlRect& rect, const WvTextTableRec& table, int16_t code,
                       int32_t lastTop, int32_t lineH, int32_t left);
// Font, fit, place and draw; width in tenths of the plot width.
void WvGenTxtGridTable(PictureBox* box, WvWindowRec& win, WvTextTableRec& table, int16_t rowPos,
                       int16_t widthTenths, int16_t rowsTall, int16_t code);
