// The cable model and limit line editor: its arrangement per kind, the
// velocity box and its kind, the cell rules, the titles, the saved files.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "editors/ed_fixture.h"
#include "editors/fmeditor.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"

namespace fs = std::filesystem;

namespace {

using FmEditorTest = EdTest;

// The cast is unchecked. It holds for the cable and limit line kinds, the only ones these tests
// run.
FmEditor& Ed(EdForm& f) { return static_cast<FmEditor&>(f); }

TEST_F(FmEditorTest, GridShrinksToTheKindsRows) {
    // Designed 11790 x 7740 twips, that is 786 x 516 pixels.
    const struct {
        int16_t kind;
        // The first two are pixels taken off the designed size: a cable form is 562 x 326, a limit
        // line form 562 x 383. lastShown counts rows from 0, so 19 means 20 rows and 24 means 25.
        int narrower, shorter, lastShown;
        bool view;
    } cases[] = {{kFileCable, 224, 190, 19, false}, {kFileLimit, 224, 133, 24, true}};
    for (const auto& c : cases) {
        Run(c.kind, [&](EdForm& f) {
            FmEditor& e = Ed(f);
            EXPECT_EQ(e.width(), 786 - c.narrower) << c.kind;
            EXPECT_EQ(e.height(), 516 - c.shorter) << c.kind;
            EXPECT_TRUE(e.TbCol1[c.lastShown]->isVisible());
            EXPECT_FALSE(e.TbCol1[c.lastShown + 1]->isVisible());
            // Two groups of columns are enough for either kind, so the third group's header is
            // hidden.
            EXPECT_FALSE(e.LbHdr1[2]->isVisible());
            EXPECT_EQ(e.BtView->isVisible(), c.view);
            EXPECT_EQ(e.CbProp->isVisible(), !c.view);
            EXPECT_EQ(e.CbYUnit->isVisible(), c.view);
            // The second group starts with row 11 (cable) or 14 (limit line)
            // at the top.
            const int second = c.kind == kFileCable ? 10 : 13;
            EXPECT_EQ(e.TbCol1[second]->y(), e.TbCol1[0]->y());
            EXPECT_GT(e.TbCol1[second]->x(), e.TbCol2[0]->x());
            EXPECT_LE(e.BtHelp->geometry().bottom(), e.height());
            EXPECT_LE(e.BtClose->geometry().right(), e.width());
            // Arranging the form must not count as an edit by the user.
            EXPECT_FALSE(gEdDirty);
        });
    }
}

// An absolute velocity is in m/s, a relative one in percent of 300000000. Leaving the kind list
// converts: 2.4E08 becomes 80, and 66 becomes 198000000. Leaving the velocity box clamps: 50 rises
// to 500000, 3e9 drops to 300000000, and a relative 150 drops to 100.
TEST_F(FmEditorTest, VelocityBoxAndKindSwitch) {
    const struct {
        int kindBefore, kindAfter;  // CbXScale positions: 0 absolute, 1 relative
        std::string typed, expected;
        bool leaveBox;  // the box is left (else the kind list)
    } cases[] = {
        {0, 1, "2.4E08", "80", false},
        {1, 0, "66", "198000000", false},
        {0, 0, "240000000", "240000000", false},
        {0, 0, "50", "500000", true},
        {1, 1, "150", "100", true},
        {0, 0, "3e9", "300000000", true},
    };
    for (const auto& c : cases) {
        Run(kFileCable, [&](EdForm& f) {
            FmEditor& e = Ed(f);
            e.CbXScale->setCurrentIndex(c.kindBefore);
            // Settles the starting kind before the number is typed, so the later change of kind is
            // the only one that can convert it.
            e.Leave(e.CbXScale);
            e.CbProp->setEditText(QString::fromStdString(c.typed));
            e.CbXScale->setCurrentIndex(c.kindAfter);
            EXPECT_TRUE(e.Leave(c.leaveBox ? static_cast<QWidget*>(e.CbProp) : e.CbXScale));
            EXPECT_EQ(e.CbProp->currentText().toStdString(), c.expected) << c.typed;
            // The presets follow the kind as well: the first one reads 1.977E08 when absolute and
            // 66 when relative.
            EXPECT_EQ(e.CbProp->itemText(0).startsWith(c.kindAfter == 0 ? "1.977E08" : "66"), true);
            // Drops the changes, so that the form does not end its run with unsaved edits.
            gEdDirty = false;
        });
    }
    EXPECT_TRUE(messages.empty());
}

// Choosing a preset puts its whole label into the box. Leaving the box cuts it down to the plain
// number, so 2.4E08 with its material name becomes 240000000. Text that is no number is refused
// with one message and stays in the box to be corrected.
TEST_F(FmEditorTest, PresetKeepsItsNumber) {
    Run(kFileCable, [&](EdForm& f) {
        FmEditor& e = Ed(f);
        EXPECT_EQ(e.CbProp->itemText(1).toStdString(), "2.4E08    (Foam Polyethelene)");
        e.CbProp->setCurrentIndex(1);
        EXPECT_EQ(e.CbProp->currentText().toStdString(), "2.4E08    (Foam Polyethelene)");
        EXPECT_TRUE(e.Leave(e.CbProp));
        EXPECT_EQ(e.CbProp->currentText().toStdString(), "240000000");
        e.CbProp->setEditText("fast");
        EXPECT_FALSE(e.Leave(e.CbProp));
        EXPECT_EQ(e.CbProp->currentText().toStdString(), "fast");
        gEdDirty = false;
    });
    EXPECT_EQ(messages, std::vector<std::string>{"Only numeric input allowed in this field"});
}

// Cable cells are clamped without a message: 7000 becomes 6000, -5 becomes 0, and 150 in the
// second column becomes 100. The limit line takes -7000 and 150 as typed. A decimal comma is
// rewritten as a point, and x1 is refused but left standing.
TEST_F(FmEditorTest, CellRulesClampAndGuardDuplicates) {
    const struct {
        int16_t kind;
        int col;
        std::string typed, expected;
        bool ok;
    } cases[] = {
        {kFileCable, 1, "7000", "6000", true}, {kFileCable, 1, "-5", "0", true},
        {kFileCable, 2, "150", "100", true},   {kFileCable, 1, "1,5", "1.5", true},
        {kFileCable, 2, "x1", "x1", false},    {kFileLimit, 1, "-7000", "-7000", true},
        {kFileLimit, 2, "150", "150", true},
    };
    for (const auto& c : cases) {
        messages.clear();
        Run(c.kind, [&](EdForm& f) {
            EXPECT_EQ(Type(f, Cell(f, c.col, 3), c.typed), c.ok) << c.typed;
            EXPECT_EQ(Cell(f, c.col, 3)->text().toStdString(), c.expected) << c.typed;
            gEdDirty = false;
        });
        EXPECT_EQ(messages.size(), c.ok ? 0u : 1u) << c.typed;
    }
    // A repeated frequency: refused in a cable model, kept in a limit line.
    for (int16_t kind : {kFileCable, kFileLimit}) {
        messages.clear();
        // The first and the sixth row get the same frequency, so the check has to look beyond the
        // neighbouring rows. The refused text stays in its cell.
        Run(kind, [&](EdForm& f) {
            EXPECT_TRUE(Type(f, Cell(f, 1, 0), "100"));
            EXPECT_EQ(Type(f, Cell(f, 1, 5), "100"), kind == kFileLimit);
            EXPECT_EQ(Cell(f, 1, 5)->text(), "100");
            gEdDirty = false;
        });
        EXPECT_EQ(messages, kind == kFileCable ? std::vector<std::string>{"Value at 100 MHz already specified"}
                                               : std::vector<std::string>{});
    }
}

TEST_F(FmEditorTest, UnitsTitleTheColumns) {
    gEdPath = Fixture("mask.zql");
    Run(kFileLimit, [&](EdForm& f) {
        FmEditor& e = Ed(f);
        EXPECT_EQ(e.CbYUnit->currentText(), "dBm");
        for (int g = 0; g < 2; ++g) {
            EXPECT_EQ(e.LbHdr2[g]->text(), " (dBm)");
            EXPECT_EQ(e.LbHdr1[g]->text(), "f (Hz)");
        }
        // Filling the form from the file sets the units too, and that must not mark it as changed.
        // Choosing another unit afterwards must.
        EXPECT_FALSE(gEdDirty);
        e.CbXUnit->setCurrentIndex(1);
        EXPECT_TRUE(gEdDirty);
        // Includes the third group, although its header is hidden for this kind.
        for (int g = 0; g < 3; ++g) EXPECT_EQ(e.LbHdr1[g]->text(), "t (s)");
        gEdDirty = false;
    });
    // The cable form must not start from the limit line file opened above.
    gEdPath.clear();
    Run(kFileCable, [&](EdForm& f) {
        EXPECT_EQ(Ed(f).LbHdr1[0]->text(), "f (MHz)");
        EXPECT_EQ(Ed(f).LbHdr2[1]->text(), "a (dB/m)");
    });
}

// The values are set without leaving the boxes, so the save reads them straight from the form. The
// cable points are entered as 100 before 10, and the fixture fixes the order they are written in.
TEST_F(FmEditorTest, SavedFilesEqualTheHandWrittenOnes) {
    const struct {
        int16_t kind;
        std::string fixture;
        std::function<void(FmEditor&)> fill;
    } cases[] = {
        {kFileCable, "saved.zqc",
         [](FmEditor& e) {
             e.TbName->setText("SAVED");
             e.TbDescr->setText("two points");
             e.CbXScale->setCurrentIndex(1);
             e.CbProp->setEditText("66");
             e.TbCol1[0]->setText("100");
             e.TbCol2[0]->setText("0.15");
             e.TbCol1[1]->setText("10");
             e.TbCol2[1]->setText("0.05");
         }},
        {kFileLimit, "mask.zql",
         [](FmEditor& e) {
             e.TbName->setText("MASK");
             e.CbYUnit->setCurrentIndex(1);
             e.TbCol1[0]->setText("1000000");
             e.TbCol2[0]->setText("-30");
             e.TbCol1[1]->setText("2000000");
             e.TbCol2[1]->setText("-20.5");
         }},
    };
    for (const auto& c : cases) {
        Run(c.kind, [&](EdForm& f) {
            c.fill(Ed(f));
            // Set before the click, because the save asks for its folder while the click is being
            // handled.
            browseTo = dir;
            f.BtSave->click();
        });
        // The file is named after the name box, with the extension of its kind.
        const std::string saved = dir + "/" + (c.kind == kFileCable ? "SAVED.zqc" : "MASK.zql");
        EXPECT_EQ(Slurp(saved), Slurp(Fixture(c.fixture))) << c.fixture;
        InstrFileRec rec;
        int16_t line = 0;
        MdlSetKind(c.kind);
        ASSERT_TRUE(MdlRead(saved, rec, line, false));
        EXPECT_EQ(rec.Count, 2);
    }
    EXPECT_TRUE(messages.empty());
}

// Row 1 holds 5 and 1, row 2 only the frequency 1. Sorting by frequency puts the half row first,
// so the message names row 1, counted from 1, and not the row it was typed in. It is the only
// message expected.
TEST_F(FmEditorTest, ViewOfAHalfRowReportsItAndShowsNothing) {
    Run(kFileLimit, [&](EdForm& f) {
        FmEditor& e = Ed(f);
        e.TbCol1[0]->setText("5");
        e.TbCol2[0]->setText("1");
        e.TbCol1[1]->setText("1");
        e.BtView->click();
        // Sorted first: the half row moved up to row 1.
        EXPECT_EQ(e.TbCol1[0]->text(), "1");
        gEdDirty = false;
    });
    EXPECT_EQ(messages, std::vector<std::string>{"Entries contain a gap in row 1. Not possible to save to file"});
}

}  // namespace
