// The channel table editor: the checks before saving, the cell rules, the
// key table, the sort and the saved file.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <Qt>

#include "editors/ctrows.h"
#include "editors/ed_fixture.h"
#include "editors/edflow.h"
#include "editors/fmctedit.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"
#include "platform/locale.h"

namespace {

using CtEditTest = EdTest;

// resize only appends here: the rows a case lists stay as written, and the added ones get kCtCols
// cells.
std::vector<CtGridRow> Grid(std::vector<CtGridRow> rows) {
    rows.resize(15, CtGridRow(kCtCols));
    return rows;
}

// The expected col counts from 1 and row from 0, while the messages count rows from 1: the gap in
// row 2 has row 1. A band ends at first + count - 1, so 9990 with 10 channels ends at 9999 and
// passes, and with 11 it would reach 10000. Channels 10 to 19 take in the 19 of the next band.
// With 12 channels at spacing -10 the lowest frequency is 100 - 11 * 10 = -10; with 11 it is 0,
// which is still allowed.
TEST_F(CtEditTest, ChecksBeforeSaving) {
    const struct {
        std::string what, name;
        std::vector<CtGridRow> rows;
        std::string message;  // "" passes
        int col, row;
    } cases[] = {
        {"one band", "T", {{"", "1", "100", "5", "1"}}, "", 0, 0},
        {"no name", "", {{"", "1", "100", "5", "1"}}, "You must enter a channel table name", 0, 0},
        {"no channel", "T", {}, "You must enter at least 1 valid value", 2, 0},
        {"gap", "T", {{"", "1", "100", "5", "1"}, {}, {"X", "", "", "", ""}},
         "Entries contain a gap in row 2. Not possible to save to file", 2, 1},
        {"band name only", "T", {{"", "1", "100", "5", "1"}, {"X", "", "", "", ""}},
         "Channel number is required in row 2", 2, 1},
        {"no frequency", "T", {{"", "1", "", "5", "1"}}, "Frequency is required in row 1", 3, 0},
        {"no count", "T", {{"", "1", "1", " ", "1"}}, "Number of channels is required in row 1", 4, 0},
        {"no spacing", "T", {{"", "1", "1", "2", ""}}, "Channel spacing is required in row 1", 5, 0},
        {"9990 + 10", "T", {{"", "9990", "100", "10", "1"}}, "", 0, 0},
        {"9990 + 11", "T", {{"", "9990", "100", "11", "1"}}, "Channel number out of range", 4, 0},
        {"same first", "T", {{"", "5", "100", "1", "1"}, {"", "5", "200", "1", "1"}},
         "Channel numbers are not unique (rows 1 and 2)", 4, 1},
        {"reaches into", "T", {{"", "10", "100", "10", "1"}, {"", "19", "200", "1", "1"}},
         "Channel numbers are not unique (rows 1 and 2)", 4, 0},
        {"negative x 12", "T", {{"", "1", "100", "12", "-10"}}, "Lowest frequency in band is negative (row 1)", 5, 0},
        {"negative x 11", "T", {{"", "1", "100", "11", "-10"}}, "", 0, 0},
        {"never checked", "T", {{"", "1", "1,0,0", "5", "1"}}, "Only numeric input allowed in this field", 3, 0},
    };
    // The texts go straight to the check without passing a cell's own rule, which is how 1,0,0
    // gets this far.
    for (const auto& c : cases) {
        messages.clear();
        int col = -1, row = -1;
        EXPECT_EQ(CtCheckRowsOf(c.name, Grid(c.rows), col, row), c.message.empty()) << c.what;
        if (c.message.empty()) {
            EXPECT_TRUE(messages.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(col, c.col) << c.what;
        EXPECT_EQ(row, c.row) << c.what;
    }
}

// A frequency or spacing beyond its limit is pulled to the limit without a message (7000 becomes
// 6000, -7000 becomes -6000), while a channel number or count out of range is refused and its text
// stays. 12.7 loses its fraction, and an empty channel number passes.
TEST_F(CtEditTest, CellRules) {
    const struct {
        int col;
        std::string typed, expected, message;
    } cases[] = {
        {2, "12.7", "12", ""},
        {2, "10000", "1000", ""},  // the box holds four characters
        {2, "-1", "-1", "Channel number out of range"},
        {4, "0", "0", "Channel number out of range"},
        {4, "9999", "9999", ""},
        {3, "7000", "6000", ""},
        {3, "-1", "0", ""},
        {5, "-7000", "-6000", ""},
        {5, "1,25", "1.25", ""},
        {3, "ten", "ten", "Only numeric input allowed in this field"},
        {1, "a,b", "a,b", "Comma, single quote and/or double quote not allowed in name"},
        {1, "Band 1", "Band 1", ""},
        {2, "", "", ""},
    };
    Run(kFileChannels, [&](EdForm& f) {
        for (const auto& c : cases) {
            messages.clear();
            EXPECT_EQ(Type(f, Cell(f, c.col, 2), c.typed), c.message.empty()) << c.typed;
            EXPECT_EQ(Cell(f, c.col, 2)->text().toStdString(), c.expected) << c.typed;
            EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
                << c.typed;
        }
        gEdDirty = false;
    });
}

// Columns run from 1 to 5 and rows from 0 to 14. Return in the last column goes on to column 1 of
// the next row, and Left in column 1 goes back to column 5 of the row above; from the grid's first
// and last cell these keys lead nowhere.
TEST_F(CtEditTest, KeyTable) {
    const struct {
        int key, col, row;
        bool moves;
        int toCol, toRow;
    } cases[] = {
        {Qt::Key_Return, 5, 14, false, 5, 14}, {Qt::Key_Return, 5, 2, true, 1, 3},
        {Qt::Key_Left, 1, 0, false, 1, 0},     {Qt::Key_Left, 1, 4, true, 5, 3},
        {Qt::Key_Right, 1, 0, true, 2, 0},     {Qt::Key_Left, 3, 7, true, 2, 7},
        {Qt::Key_Down, 4, 14, false, 4, 14},   {Qt::Key_Down, 4, 13, true, 4, 14},
        {Qt::Key_Up, 2, 0, false, 2, 0},       {Qt::Key_Up, 2, 1, true, 2, 0},
        {Qt::Key_Tab, 2, 1, false, 2, 1},
    };
    for (const auto& c : cases) {
        int col = -1, row = -1;
        EXPECT_EQ(EdKeyTarget(kCtCols, 15, c.col, c.row, c.key, col, row), c.moves) << c.key << " " << c.col;
        if (c.moves) {
            EXPECT_EQ(col, c.toCol);
            EXPECT_EQ(row, c.toRow);
        }
    }
    // The form moves the focus with the key and passes it on.
    Run(kFileChannels, [&](EdForm& f) {
        // QApplication::focusWidget looks at the active window only, so the form has to be active
        // before the focus is compared.
        f.activateWindow();
        Cell(f, 5, 2)->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(Cell(f, 5, 2), &enter);
        EXPECT_EQ(QApplication::focusWidget(), Cell(f, 1, 3));
    });
}

// The column index counts from 0 here. Channels are compared as numbers, since as text 100 would
// stand before 20. The two 100s keep b before d, and the rows without a channel follow 500 in
// their old order.
TEST_F(CtEditTest, SortIsStableAndPutsEmptyChannelsLast) {
    std::vector<std::vector<std::string>> rows = {
        {"a", "500"}, {"", ""}, {"b", "100"}, {"c", ""}, {"d", "100"}, {"e", "20"}};
    EXPECT_TRUE(EdSortRows(rows, 1, true));
    std::string order;
    for (const auto& r : rows) order += r[0].empty() ? "-" : r[0];
    EXPECT_EQ(order, "ebda-c");
    // The result tells whether the order changed, so sorting the sorted rows again gives false.
    EXPECT_FALSE(EdSortRows(rows, 1, true));
}

TEST_F(CtEditTest, SaveSortsThenWritesTheHandWrittenFile) {
    Run(kFileChannels, [&](EdForm& f) {
        f.TbName->setText("CATV");
        f.TbDescr->setText("Europe");
        const std::vector<std::vector<std::string>> rows = {
            {"S", "11", "471.25", "49", "8"}, {"", "", "", "", ""}, {"E", "2", "48.25", "3", "7"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) Cell(f, c + 1, r)->setText(QString::fromStdString(rows[r][c]));
        // Set before the click, because the folder browser opens and is answered inside it.
        browseTo = dir;
        f.BtSave->click();
        EXPECT_EQ(Cell(f, 2, 0)->text(), "2");
        EXPECT_EQ(Cell(f, 2, 2)->text(), "");
        EXPECT_EQ(Caption(f), "Channel Table Editor - CATV.ZQF");
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Slurp(dir + "/CATV.zqf"), Slurp(Fixture("catv.zqf")));
    InstrFileRec rec;
    int16_t line = 0;
    MdlSetKind(kFileChannels);
    ASSERT_TRUE(MdlRead(dir + "/CATV.zqf", rec, line, false));
    EXPECT_EQ(rec.Count, 2);
    // Channels counts from 0, so entry 1 is the band S, typed first but sorted behind channel 2.
    EXPECT_EQ(rec.Channels[1].ChannelCount, 49);
}

}  // namespace

namespace {

// "1,000" on an English desktop is a grouped thousand, not a decimal one: the
// frequency cells of both forms refuse it rather than read 1.
TEST_F(CtEditTest, GroupedThousandRefusedInTheFrequencyCellsOfBothForms) {
    LocSettingsRec english;
    english.decimalSep = ".";
    english.thousandSep = ",";
    LocSetOverride(english);
    const struct {
        int16_t kind;
        int col;
    } cases[] = {{kFileCable, 1}, {kFileLimit, 1}, {kFileChannels, 3}};
    for (const auto& c : cases) {
        messages.clear();
        Run(c.kind, [&](EdForm& f) {
            EXPECT_FALSE(Type(f, Cell(f, c.col, 0), "1,000"));
            EXPECT_EQ(Cell(f, c.col, 0)->text(), "1,000");
            // One digit after the comma cannot be a group of thousands, so this comma is read as a
            // decimal one and rewritten as a point.
            EXPECT_TRUE(Type(f, Cell(f, c.col, 0), "1,5"));
            EXPECT_EQ(Cell(f, c.col, 0)->text(), "1.5");
            // Otherwise the question on closing would join the one message expected below.
            gEdDirty = false;
        });
        EXPECT_EQ(messages, std::vector<std::string>{"Only numeric input allowed in this field"}) << c.kind;
    }
    // The fixture's TearDown resets no locale, so the override would carry over into later tests.
    LocClearOverride();
}

}  // namespace
