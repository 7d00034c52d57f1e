// The generic result table of trace windows: rows of a label, a value cell
// and a unit cell, fitted to a width, placed on the grid and painted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/gnl.h"

class PictureBox;
struct WvWindowRec;

struct WvTextTableRow {
    std::string Label;
    std::string Value;
    std::string Unit;
};

struct WvTextTableRec {
    int16_t Cols = 0;
    std::vector<WvTextTableRow> Rows;
    GnlRect Rc;
};

void WvGenTxtInit(WvTextTableRec& table, int16_t cols, int16_t rows);
// Shrinks the box font while the table is wider than width - 10.
void WvGenTxtFit(PictureBox* box, WvTextTableRec& table, int32_t width);
// Places the table of that width on the grid, from row `row` of `rows`.
void WvGenTxtCellRect(PictureBox* box, WvWindowRec& win, WvTextTableRec& table, int32_t width, int16_t row,
                      int16_t rows);
void WvGenTxtDraw(PictureBox* box, WvWindowRec& win, WvTextTableRec& table, int16_t style);
