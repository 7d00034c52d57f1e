// The transducer table behind the grid: sort, cell checks, key moves.
#include <gtest/gtest.h>

#include "app/qtapp_fixture.h"
#include "ed_locale.h"
#include "editors/trdgrid.h"
#include "files/edcols.h"
#include "platform/locale.h"

namespace {

// Gives each test an emptied record with kind 2 set. The kind is a global, so TearDown puts it
// back to 0.
class TrdGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        NeedQtApp();
        MdlSetKind(2);
        TrdRecReset(rec);
    }
    void TearDown() override { MdlSetKind(0); }
    // Checks a cell as if text had been typed there, taking the limits of column 1 from gEdXCols
    // and of other columns from gEdYCols. The text is a copy, so a test that wants to see how it
    // is rewritten calls TrdCheckCell itself.
    TrdCheck Enter(int row, int column, std::string text) {
        return TrdCheckCell(rec, row, column, text, (column == 1 ? gEdXCols : gEdYCols)[0]);
    }
    InstrFileRec rec;
};

TEST_F(TrdGridTest, SortPutsRowsWithoutFrequencyLastAndCountsThePoints) {
    rec.X[0] = 100, rec.Y[0] = 1;
    // A value without a frequency: the row must be kept and moved behind the rows that have one.
    rec.Y[1] = 5;
    rec.X[2] = 50, rec.Y[2] = 2;
    rec.X[3] = 50, rec.Y[3] = 7;  // an equal key keeps its place after the first
    TrdRecSort(rec);
    const double xs[] = {50, 50, 100, kTrdEmpty}, ys[] = {2, 7, 1, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rec.X[i], xs[i]) << i;
        EXPECT_EQ(rec.Y[i], ys[i]) << i;
    }
    // Three rows have a frequency. The row with just a value is not counted and sits at index 3,
    // where TrdHalfRow finds it.
    EXPECT_EQ(rec.Count, 3);
    EXPECT_EQ(TrdHalfRow(rec), 3);
    EXPECT_TRUE(TrdIsEmpty(rec.X[299]));
}

TEST_F(TrdGridTest, CellsAreClampedRefusedOrStored) {
    // Numbers out of range are accepted but stored at the limit: 1e20 becomes 1e15, 150 becomes
    // 100 and -1000 becomes -100.
    EXPECT_EQ(Enter(0, 1, "1e20"), TrdCheck::Accepted);
    EXPECT_EQ(rec.X[0], 1e15);
    EXPECT_EQ(Enter(0, 2, "150"), TrdCheck::Accepted);
    EXPECT_EQ(rec.Y[0], 100);
    EXPECT_EQ(Enter(1, 2, "-1000"), TrdCheck::Accepted);
    EXPECT_EQ(rec.Y[1], -100);
    EXPECT_EQ(Enter(6, 1, "2000"), TrdCheck::Accepted);
    std::string again = "2000";
    // Row 6 already holds 2000, so row 11 is refused: its cell stays empty and the typed text is
    // left as it was.
    EXPECT_EQ(TrdCheckCell(rec, 11, 1, again, gEdXCols[0]), TrdCheck::Duplicate);
    EXPECT_TRUE(TrdIsEmpty(rec.X[11]));
    EXPECT_EQ(again, "2000");
    EXPECT_EQ(Enter(6, 1, "2000"), TrdCheck::Accepted);  // its own row is no duplicate
    EXPECT_EQ(Enter(3, 1, "abc"), TrdCheck::NotNumber);
    EXPECT_EQ(Enter(3, 1, "1,000"), TrdCheck::NotNumber);  // grouped, not a decimal mark
    // Empty text is a valid entry that clears the cell.
    EXPECT_EQ(Enter(6, 1, ""), TrdCheck::Accepted);
    EXPECT_TRUE(TrdIsEmpty(rec.X[6]));
}

TEST_F(TrdGridTest, BothDecimalMarksReadAsOneAndAHalfInEitherLocale) {
    for (bool comma : {false, true}) {
        SCOPED_TRACE(comma);
        EdLocale locale;
        // The point pass comes first, so its checks have run before a missing comma locale skips
        // the rest of the test.
        if (!locale.Begin(comma)) GTEST_SKIP() << "no decimal-comma locale";
        for (const char* t : {"1,5", "1.5"}) {
            std::string text = t;
            // Without the reset, the 1.5 stored for the first spelling would let the second one
            // pass unstored.
            TrdRecReset(rec);
            EXPECT_EQ(TrdCheckCell(rec, 0, 2, text, gEdYCols[0]), TrdCheck::Accepted) << t;
            EXPECT_EQ(rec.Y[0], 1.5) << t;
            // The accepted text is rewritten with the locale's own mark, whichever one was typed.
            EXPECT_EQ(text, comma ? "1,5" : "1.5");
        }
        std::string grouped = locale.Grouped();
        EXPECT_EQ(TrdCheckCell(rec, 0, 1, grouped, gEdXCols[0]), TrdCheck::NotNumber);
    }
}

TEST_F(TrdGridTest, KeysMoveWithinTheRangeAndScrollAtTheEdges) {
    struct Case {
        int column, line, top, key;
        bool acts;
        int top2, line2, column2;
    };
    const Case cases[] = {
        {1, 0, 20, 37, true, 19, 0, 2},     // Left on line 0, row 21 on top: row 20's value
        {1, 0, 0, 37, false, 0, 0, 1},      // row 1: nothing
        {1, 3, 0, 13, true, 0, 3, 2},       // Enter: the value cell
        {2, 19, 0, 13, true, 1, 19, 1},     // Enter at the bottom scrolls
        {2, 19, 280, 13, false, 280, 19, 2},  // row 300: nothing, not even the check
        {2, 19, 280, 39, false, 280, 19, 2},
        {1, 19, 280, 40, false, 280, 19, 1},
        {1, 19, 280, 34, false, 280, 19, 1},
        {1, 19, 270, 34, true, 280, 19, 1},
        {1, 19, 100, 34, true, 120, 19, 1},
        {2, 5, 100, 34, true, 100, 19, 2},
        {1, 0, 10, 33, true, 0, 0, 1},
        {1, 7, 10, 33, true, 10, 0, 1},
        {2, 0, 5, 38, true, 4, 0, 2},
        {2, 4, 5, 37, true, 5, 4, 1},
        {1, 19, 3, 40, true, 4, 19, 1},
        {1, 4, 3, 65, false, 3, 4, 1},      // other keys do nothing
    };
    for (const Case& c : cases) {
        const TrdMove m = TrdKeyMove(c.column, c.line, c.top, c.key);
        SCOPED_TRACE(std::to_string(c.column) + "/" + std::to_string(c.line) + "/" + std::to_string(c.top) + "/" +
                     std::to_string(c.key));
        EXPECT_EQ(m.acts, c.acts);
        // A key that does nothing is judged by acts alone; the position in its table row is not
        // compared.
        if (!c.acts) continue;
        EXPECT_EQ(m.top, c.top2);
        EXPECT_EQ(m.line, c.line2);
        EXPECT_EQ(m.column, c.column2);
    }
}

}  // namespace
