/*
 * Keeps the 300-row table of frequencies and values in an InstrFileRec consistent while a 20-line
 * grid scrolls over it. A typed cell is checked and stored in place without sorting, so Count and
 * the row order are only right again after TrdRecSort has run. The queries for half-filled rows
 * and for any point read the slots themselves and do not rely on Count. The key moves are
 * arithmetic on scroll value, line and column and touch no record.
 */
#include "editors/trdgrid.h"

#include <algorithm>
#include <array>
#include <utility>

#include "editors/edflow.h"
#include "frame/edval.h"
#include "frame/gnl.h"

void TrdRecReset(InstrFileRec& rec) {
    rec.Count = 0;
    for (int i = 0; i < kTrdRows; ++i) {
        rec.X[i] = kTrdEmpty;
        rec.Y[i] = kTrdEmpty;
    }
    rec.Name.clear();
    rec.Description.clear();
    rec.YUnit = 25;
    rec.XUnit = 10;
}

void TrdRecSort(InstrFileRec& rec) {
    // Swapping adjacent rows out of order until none is left gives what a
    // stable sort gives: the same order, in far fewer steps.
    std::array<std::pair<double, double>, kTrdRows> rows;
    for (int i = 0; i < kTrdRows; ++i) rows[i] = {rec.X[i], rec.Y[i]};
    // Empty rows must sort last although their marker is a very low number. Testing a first makes
    // two empty rows equal; otherwise each would precede the other, which breaks the ordering
    // std::stable_sort requires.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (TrdIsEmpty(a.first)) return false;
        return TrdIsEmpty(b.first) || a.first < b.first;
    });
    int16_t count = 0;
    for (int i = 0; i < kTrdRows; ++i) {
        rec.X[i] = rows[i].first;
        rec.Y[i] = rows[i].second;
        if (!TrdIsEmpty(rec.X[i])) ++count;
    }
    rec.Count = count;
}

int TrdHalfRow(const InstrFileRec& rec) {
    for (int i = 0; i < kTrdRows; ++i)
        if (TrdIsEmpty(rec.X[i]) != TrdIsEmpty(rec.Y[i])) return i;
    return -1;
}

bool TrdHasPoint(const InstrFileRec& rec) {
    for (int i = 0; i < kTrdRows; ++i)
        if (!TrdIsEmpty(rec.X[i])) return true;
    return false;
}

std::string TrdCellText(double v) { return TrdIsEmpty(v) ? "" : EdNumText(v); }

TrdCheck TrdCheckCell(InstrFileRec& rec, int row, int column, std::string& text, const EdColumnRec& col) {
    double* slots = column == 1 ? rec.X : rec.Y;
    if (text.empty()) {
        slots[row] = kTrdEmpty;
        return TrdCheck::Accepted;
    }
    double v = 0;
    if (!GnlIsNumText(text) || !EdParseNum(text, v)) return TrdCheck::NotNumber;
    v = std::clamp(v, col.Min, col.Max);
    // The clamped number goes through its own text and back, so the record holds exactly what the
    // cell shows and duplicates are judged on that displayed value. On a duplicate the text has
    // changed but the slot keeps its old value.
    text = EdNumText(v);
    const double shown = EdVal(text);
    if (column == 1)
        for (int i = 0; i < kTrdRows; ++i)
            if (i != row && rec.X[i] == shown) return TrdCheck::Duplicate;
    slots[row] = shown;
    return TrdCheck::Accepted;
}

TrdMove TrdKeyMove(int column, int line, int top, int key) {
    const int row = top + line;
    TrdMove m{false, top, line, column};
    const int last = kTrdRows - 1, lastLine = kTrdLines - 1;
    auto act = [&m](int newTop, int newLine, int newColumn) {
        m = {true, std::clamp(newTop, 0, kTrdTopMax), newLine, newColumn};
    };
    switch (key) {
    case 13:
    case 39:
        if (column == 1)
            act(top, line, 2);
        else if (row < last)
            line < lastLine ? act(top, line + 1, 1) : act(top + 1, lastLine, 1);
        break;
    case 37:
        if (column == 2)
            act(top, line, 1);
        else if (row > 0)
            line > 0 ? act(top, line - 1, 2) : act(top - 1, 0, 2);
        break;
    case 40:
        if (row < last) line < lastLine ? act(top, line + 1, column) : act(top + 1, line, column);
        break;
    case 38:
        if (row > 0) line > 0 ? act(top, line - 1, column) : act(top - 1, line, column);
        break;
    case 33:
        if (row > 0) line > 0 ? act(top, 0, column) : act(std::max(top - 20, 0), line, column);
        break;
    case 34:
        if (row < last)
            line < lastLine ? act(top, lastLine, column)
                            : act(top + 20 < kTrdTopMax ? top + 20 : kTrdTopMax, line, column);
        break;
    default:
        break;
    }
    return m;
}
