// The transducer table behind the editor's 20-line grid: the 300 rows of an
// InstrFileRec with a marker for empty slots, the sort, the cell checks, the
// save checks and the key moves. No widgets: the form forwards to these.
#pragma once

#include <cstdint>
#include <string>

#include "files/edcols.h"
#include "files/mdlfile.h"

constexpr double kTrdEmpty = -1e16;  // a slot without a value
constexpr int kTrdRows = 300;
constexpr int kTrdLines = 20;
constexpr int kTrdTopMax = kTrdRows - kTrdLines;  // 280

inline bool TrdIsEmpty(double v) { return v == kTrdEmpty; }

// Count 0, every slot empty, no name or description, dB over Hz.
void TrdRecReset(InstrFileRec& rec);
// Rows by frequency, rows without one last, equal ones in their order (a row
// keeps its value); then Count := the rows with a frequency.
void TrdRecSort(InstrFileRec& rec);
// The first row holding exactly one of frequency and value, -1 when none.
int TrdHalfRow(const InstrFileRec& rec);
bool TrdHasPoint(const InstrFileRec& rec);
// "" for an empty slot, else the number as the boxes show it.
std::string TrdCellText(double v);

enum class TrdCheck { Accepted, NotNumber, Duplicate };
// The check of a typed cell of row (column 1 frequency, 2 value); col is the
// column entry of the selected unit. An accepted or duplicate text becomes
// the clamped number's text; only an accepted one reaches the record.
TrdCheck TrdCheckCell(InstrFileRec& rec, int row, int column, std::string& text, const EdColumnRec& col);

// What a key does in a cell: whether it acts (and so checks its cell first),
// the scroll value and the cell that gets the focus afterwards.
struct TrdMove {
    bool acts = false;
    int top = 0;
    int line = 0;
    int column = 1;
};
TrdMove TrdKeyMove(int column, int line, int top, int key);
