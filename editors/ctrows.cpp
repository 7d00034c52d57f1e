/*
 * Checks the texts of the channel grid and converts them to and from channel records. CtCellLeave
 * judges one cell and may rewrite it, while CtCheckRowsOf looks at the whole grid before saving,
 * including what one cell cannot show: gaps, overlapping channel ranges and the frequency of the
 * last channel. Vector indexes start at 0 but reported columns at 1, so cell c is focus column c +
 * 1.
 */
#include "editors/ctrows.h"

#include <cmath>

#include "editors/edflow.h"
#include "files/mdlfile.h"
#include "frame/captions.h"
#include "frame/edval.h"
#include "frame/format.h"
#include "frame/gnl.h"
#include "frame/msg.h"

namespace {

constexpr int kChannelMax = 9999;

// Rounds down, so 2.7 gives 2 and -2.5 gives -3. The limits keep the cast within int32_t: 3e9
// becomes 2000000000.
int32_t Int(const std::string& text) {
    const double v = std::floor(EdVal(text));
    return v > 2e9 ? 2000000000 : v < -2e9 ? -2000000000 : int32_t(v);
}

bool Fail(int col, int row, int& focusCol, int& focusRow) {
    focusCol = col;
    focusRow = row;
    return false;
}

}  // namespace

bool CtCheckRowsOf(const std::string& name, const std::vector<CtGridRow>& grid, int& focusCol, int& focusRow) {
    std::vector<CtGridRow> rows = grid;
    // Short rows are padded with empty cells so that the fixed column indexes below stay in range.
    for (CtGridRow& r : rows) r.resize(kCtCols);
    if (name.empty()) {
        MsgShow1Arg(14230, LangStr(kTxtKindNoun + kFileChannels));
        return Fail(0, 0, focusCol, focusRow);
    }
    if (rows.empty() || rows[0][1].empty()) {
        MsgShow(14280);
        return Fail(2, 0, focusCol, focusRow);
    }
    bool gap = false;
    std::vector<int32_t> first(rows.size()), last(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        CtGridRow t(kCtCols);
        bool blank = true;
        for (int c = 0; c < kCtCols; ++c) {
            t[c] = EdTrim(rows[i][c]);
            blank = blank && t[c].empty();
        }
        // Blank rows are accepted at the end of the grid; a blank row only becomes an error when a
        // filled one follows.
        if (blank) {
            gap = true;
            continue;
        }
        const int row = int(i);
        // The row before this one is the blank one. With index 2 filled after a blank index 1, the
        // message says row 2, counted from 1, and the focus goes to index 1.
        if (gap) {
            MsgShow1Arg(14290, std::to_string(i));
            return Fail(2, row - 1, focusCol, focusRow);
        }
        // One message per cell from the first channel on, hence the index c - 1. The band name may
        // stay empty.
        const int32_t required[] = {14330, 14340, 14350, 14360};
        for (int c = 1; c < kCtCols; ++c)
            if (t[c].empty()) {
                MsgShow1Arg(required[c - 1], std::to_string(i + 1));
                return Fail(c + 1, row, focusCol, focusRow);
            }
        // A text that never passed its cell check is refused, not misread.
        double v = 0;
        for (int c = 1; c < kCtCols; ++c)
            if (!EdParseNum(t[c], v)) {
                MsgShow(14210);
                return Fail(c + 1, row, focusCol, focusRow);
            }
        first[i] = Int(t[1]);
        const int32_t count = Int(t[3]);
        // Summed as double because a large first channel plus count could overflow int32_t. First
        // channel 9990 with 10 channels ends at 9999 and passes; 11 channels fail.
        if (double(first[i]) + count - 1 > kChannelMax) {
            MsgShow(14320);
            return Fail(4, row, focusCol, focusRow);
        }
        last[i] = first[i] + count - 1;
        // Two ranges overlap when one starts inside the other, so both directions are tested. For
        // 1 to 10 followed by 5 to 8 the second test applies, and the focus goes to the channel
        // count of the earlier row.
        for (size_t j = 0; j < i; ++j) {
            if (EdTrim(rows[j][1]).empty()) continue;
            if (GnlLngInRange(first[j], first[i], last[i])) {
                MsgShow2Arg(14370, std::to_string(j + 1), std::to_string(i + 1));
                return Fail(4, row, focusCol, focusRow);
            }
            if (GnlLngInRange(first[i], first[j], last[j])) {
                MsgShow2Arg(14370, std::to_string(j + 1), std::to_string(i + 1));
                return Fail(4, int(j), focusCol, focusRow);
            }
        }
        // Spacing may be negative, so either end can be the lowest frequency. 100 MHz with spacing
        // -10 reaches 0 at 11 channels and passes; a 12th would be at -10 and fails.
        const double f1 = EdVal(t[2]), s = EdVal(t[4]);
        const double fl = f1 + (count - 1) * s;
        if (std::min(f1, fl) < 0) {
            MsgShow1Arg(14380, std::to_string(i + 1));
            return Fail(5, row, focusCol, focusRow);
        }
    }
    return true;
}

bool CtCellLeave(int col, std::string& text) {
    if (text.empty()) return true;
    if (col == 1) {
        if (text.find_first_of("',\"") == std::string::npos) return true;
        MsgShow(14270);
        return false;
    }
    double v = 0;
    if (!EdParseNum(text, v)) {
        MsgShow(14210);
        return false;
    }
    // Channel number and count are rounded down before the range test, so a count of 0.5 becomes 0
    // and is refused.
    if (col == 2 || col == 4) {
        const double x = std::floor(v);
        if (x < (col == 2 ? 0 : 1) || x > kChannelMax) {
            MsgShow(14320);
            return false;
        }
        text = EdNumText(x);
        return true;
    }
    // Frequency and spacing are limited without a message, unlike the channel cells: a frequency
    // of 7000 becomes 6000.
    text = EdNumText(col == 3 ? GnlClampDbl(v, 0, 6000) : GnlClampDbl(v, -6000, 6000));
    return true;
}

CtGridRow CtRowFromRec(const InstrChannelRec& ch) {
    // The record holds frequencies a million times the MHz values of the grid; CtRowToRec
    // multiplies them back.
    return {ch.Band, EdNumText(ch.FirstChannel), EdNumText(ch.FirstFreq / 1000000), EdNumText(ch.ChannelCount),
            EdNumText(ch.Spacing / 1000000)};
}

void CtRowToRec(const CtGridRow& cells, InstrChannelRec& ch) {
    CtGridRow row = cells;
    row.resize(kCtCols);
    ch.Band = row[0];
    ch.FirstChannel = Int(row[1]);
    ch.FirstFreq = EdVal(row[2]) * 1000000;
    ch.ChannelCount = Int(row[3]);
    ch.Spacing = EdVal(row[4]) * 1000000;
}
