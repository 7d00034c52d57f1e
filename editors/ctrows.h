// The rules of the channel table editor over the grid's texts: the checks
// before saving, the rule of each cell on leaving it, and the texts of a
// channel row.
#pragma once

#include <string>
#include <vector>

struct InstrChannelRec;

// The five cells of a row: band name, first channel, frequency (MHz), number
// of channels, spacing (MHz).
using CtGridRow = std::vector<std::string>;
constexpr int kCtCols = 5;

// The checks before saving, in their order; the first failure shows its
// message and gives the field to focus (column 0 the name box, 1 to 5 the
// cells, 0-based row). True when the table may be saved.
bool CtCheckRowsOf(const std::string& name, const std::vector<CtGridRow>& rows, int& focusCol, int& focusRow);
// A cell of column col (1 to 5) left: "" stays; false after the message;
// otherwise the text may be rewritten.
bool CtCellLeave(int col, std::string& text);
CtGridRow CtRowFromRec(const InstrChannelRec& ch);
void CtRowToRec(const CtGridRow& row, InstrChannelRec& ch);
