// The transducer editor's form: grid, checks, save, open, dirty flag.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <memory>

#include "edform_fixture.h"
#include "editors/fmtf.h"
#include "editors/trdgrid.h"
#include "files/mdlfile.h"
#include "frame/dialogs.h"
#include "frame/msg.h"
#include "instrfiles/edopen.h"
#include "instrfiles/mdlcmds.h"

namespace fs = std::filesystem;

namespace {

// Drives the transducer editor's form as an operator would and reads the result from the form, its
// record and the program's globals. Start hands over a path through gEdPath and loads the form;
// Type and TypeCell put text into a box and run the check that goes with leaving it. The tests
// then look at TrdRec, the visible boxes, the title, gEdDirty and the message list. The grid shows
// twenty lines of a longer table, so a box index plus the scroll value gives the row in TrdRec.
// The scripted dialog answers and the temporary folder come from the base fixture.
class FmTfTest : public EdFormTest {
protected:
    void SetUp() override {
        EdFormTest::SetUp();
        Prepare(2);
    }
    std::unique_ptr<FmEditorTransducer> Start(const std::string& path = "") {
        // Set before the form is built and loaded, since a start with a file takes its path from
        // this global. The empty default gives an empty table.
        gEdPath = path;
        auto f = std::make_unique<FmEditorTransducer>();
        f->FormLoad();
        return f;
    }
    // What the operator types into a box, then the check of leaving it.
    static void Type(QLineEdit* box, const std::string& text) {
        box->setText(QString::fromStdString(text));
        // setText does not emit textEdited, which Qt keeps for edits made by the user, so the
        // signal is sent by hand to make the form see typing.
        emit box->textEdited(box->text());
    }
    static bool TypeCell(FmEditorTransducer* f, QLineEdit* box, const std::string& text) {
        Type(box, text);
        // No focus moves in these tests, so the check is called directly. False means that the
        // entry was refused.
        return f->ValidateCell(box);
    }
};

TEST_F(FmTfTest, ANewEditorShowsTwentyEmptyRowsInDecibels) {
    auto f = Start();
    EXPECT_EQ(f->windowTitle(), "Transducer Editor");
    EXPECT_EQ(f->LbCol0[0]->text(), "1");
    EXPECT_EQ(f->LbCol0[19]->text(), "20");
    for (int l = 0; l < 20; ++l) EXPECT_TRUE(f->TbCol1[l]->text().isEmpty() && f->TbCol2[l]->text().isEmpty());
    EXPECT_EQ(f->CbYUnit->currentText(), "dB");
    EXPECT_EQ(f->LbHdr1->text(), "f (Hz)");
    EXPECT_EQ(f->LbHdr2->text(), "TRD (dB)");
    EXPECT_FALSE(gEdDirty);
    // A click on a button without focus policy leaves the focus in the box being edited. Save
    // differs and can take it.
    for (QPushButton* b : {f->BtNew, f->BtOpen, f->BtClose, f->BtHelp}) EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(f->BtSave->focusPolicy(), Qt::NoFocus);
}

TEST_F(FmTfTest, TheGridScrollsToRowsTwoHundredEightyOneToThreeHundredAndNoFurther) {
    auto f = Start();
    // The scroll bar limits the value to its maximum: 300 rows less the 20 visible lines is 280.
    f->VScroll1->setValue(1000);
    EXPECT_EQ(f->VScroll1->value(), 280);
    EXPECT_EQ(f->LbCol0[0]->text(), "281");
    EXPECT_EQ(f->LbCol0[19]->text(), "300");
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol1[19], "5"));
    EXPECT_EQ(f->TrdRec.X[299], 5);
    // Down in row 300 does nothing; Left on line 0 with row 21 on top scrolls
    // to row 20's value.
    f->CellKey(f->TbCol1[19], 40);
    EXPECT_EQ(f->VScroll1->value(), 280);
    f->VScroll1->setValue(20);
    f->CellKey(f->TbCol1[0], 37);
    EXPECT_EQ(f->VScroll1->value(), 19);
    EXPECT_EQ(f->LbCol0[0]->text(), "20");
}

TEST_F(FmTfTest, CellChecksClampRefuseDuplicatesAndNonNumbers) {
    auto f = Start();
    // A number out of range is accepted and limited, and the box is rewritten with the stored
    // value: 1e20 becomes 1e15 here, and 150 becomes 100 in the second column.
    EXPECT_TRUE(TypeCell(f.get(), f->TbCol1[0], "1e20"));
    EXPECT_EQ(f->TrdRec.X[0], 1e15);
    EXPECT_EQ(f->TbCol1[0]->text(), "1E+015");
    EXPECT_TRUE(TypeCell(f.get(), f->TbCol2[0], "150"));
    EXPECT_EQ(f->TrdRec.Y[0], 100);
    EXPECT_TRUE(TypeCell(f.get(), f->TbCol1[6], "1000"));
    // Row 7 already holds 1000, so row 12 is refused. The record keeps its empty entry while the
    // box keeps the typed text for correction.
    EXPECT_FALSE(TypeCell(f.get(), f->TbCol1[11], "1000"));
    EXPECT_TRUE(TrdIsEmpty(f->TrdRec.X[11]));
    EXPECT_EQ(f->TbCol1[11]->text(), "1000");
    EXPECT_FALSE(TypeCell(f.get(), f->TbCol1[12], "abc"));
    // A comma as thousands separator is refused in the frequency column; the decimal comma of 1,5
    // passes in the value column below.
    EXPECT_FALSE(TypeCell(f.get(), f->TbCol1[13], "1,000"));
    // The three refusals give one message each, and the limited values give none.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Value at 1000 Hz already specified");
    EXPECT_EQ(messages[1], "error");
    EXPECT_EQ(messages[2], "error");
    EXPECT_EQ(f->TbCol1[12]->text(), "abc");
    for (const char* t : {"1,5", "1.5"}) {
        EXPECT_TRUE(TypeCell(f.get(), f->TbCol2[3], t));
        EXPECT_EQ(f->TrdRec.Y[3], 1.5) << t;
    }
    EXPECT_TRUE(gEdDirty);
}

TEST_F(FmTfTest, SaveSortsThenReportsTheGapAndScrollsToIt) {
    auto f = Start();
    Type(f->TbName, "ANT2");
    ASSERT_TRUE(f->ValidateName());
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol1[0], "100"));
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol2[0], "1"));
    // Row 2 gets a value but no frequency. Sorting gives 50/2, 100/1 and then the half-filled row,
    // so the gap is reported for row 3 and not for the row where it was typed.
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol2[1], "5"));
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol1[2], "50"));
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol2[2], "2"));
    EXPECT_FALSE(f->TrdSaveFile());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Entries contain a gap in row 3. Not possible to save to file");
    EXPECT_EQ(f->VScroll1->value(), 2);
    EXPECT_EQ(f->LbCol0[0]->text(), "3");
    EXPECT_EQ(f->TbCol1[0]->text(), "");
    EXPECT_EQ(f->TbCol2[0]->text(), "5");
    EXPECT_EQ(f->TrdRec.X[0], 50);
    // The gap stops the save before a folder is asked for.
    EXPECT_EQ(browsed, 0);
    EXPECT_TRUE(gEdDirty);
}

TEST_F(FmTfTest, SaveWritesTheSortedTableAndADeclinedReplaceStaysUnsaved) {
    auto f = Start();
    Type(f->TbName, "ANT2");
    ASSERT_TRUE(f->ValidateName());
    // The higher frequency is typed first, so the expected file shows that the save put 1000 ahead
    // of 2000000.
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol1[0], "2000000"));
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol2[0], "-3.5"));
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol1[1], "1000"));
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol2[1], "2"));
    f->CbYUnit->setCurrentIndex(1);
    // A change of index in code does not emit activated; sending it stands for the operator's
    // choice.
    emit f->CbYUnit->activated(1);
    EXPECT_TRUE(f->TrdSaveFile());
    // A positive number has a blank after the comma, and a negative one has its sign in that
    // place.
    EXPECT_EQ(Slurp(dir + "/ANT2.zqt"), "Transducer Name,ANT2\nUnit,dBuV/m\n1, 1000, 2\n2, 2000000,-3.5\n");
    EXPECT_EQ(f->windowTitle(), "Transducer Editor - ANT2.ZQT");
    EXPECT_FALSE(gEdDirty);
    EXPECT_EQ(gFilePaths[2], dir);

    ASSERT_TRUE(TypeCell(f.get(), f->TbCol2[0], "4"));
    answers = {"BtNo"};  // keep the old file
    EXPECT_FALSE(f->TrdSaveFile());
    EXPECT_TRUE(gEdDirty);
    EXPECT_EQ(f->windowTitle(), "Transducer Editor - ANT2.ZQT");
    EXPECT_EQ(Slurp(dir + "/ANT2.zqt").find("1, 1000, 4"), std::string::npos);
    // Declining the replacement is a choice of the operator and must not be reported as a failed
    // write.
    for (const auto& m : messages) EXPECT_EQ(m.find("Error writing"), std::string::npos) << m;
    // Close keeps asking.
    messages.clear();
    answers = {"BtNo"};
    f->done(0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Data has changed. Save to file?");
}

TEST_F(FmTfTest, AUnitChangeAloneMakesCloseAskAndCodeChangesDoNot) {
    const std::string path = Write("probe.zqt", "Transducer Name,PROBE\nUnit,dB\n1, 100, 1\n2, 200, 2\n");
    auto f = Start(path);
    // Loading fills the same boxes that typing does, but must not count as a change.
    EXPECT_FALSE(gEdDirty);
    EXPECT_EQ(f->windowTitle().toStdString(), "Transducer Editor - " + path);
    // Scrolling and sorting rewrite the boxes from code, and the flag has to stay false through
    // both.
    f->VScroll1->setValue(5);
    f->TrdSort();
    EXPECT_FALSE(gEdDirty);
    f->CbYUnit->setCurrentIndex(2);
    emit f->CbYUnit->activated(2);
    EXPECT_TRUE(gEdDirty);
    EXPECT_EQ(f->LbHdr2->text(), "TRD (dBuA/m)");
    answers = {"BtNo"};
    f->done(0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Data has changed. Save to file?");
    // Closing empties the path, so the next editor does not start with this file.
    EXPECT_TRUE(gEdPath.empty());
}

TEST_F(FmTfTest, OpenRemembersTheFolderWithItsOwnCase) {
    fs::create_directory(dir + "/Mixed Case");
    const std::string path = Write("Mixed Case/Probe.zqt", "Transducer Name,PROBE\nUnit,dB\n1, 100, 1\n");
    auto f = Start();
    // The path that the scripted file dialog hands back.
    openPath = path;
    f->Open();
    EXPECT_EQ(gFilePaths[2], dir + "/Mixed Case");
    EXPECT_EQ(f->windowTitle(), "Transducer Editor - Probe.zqt");
    EXPECT_EQ(f->TbCol1[0]->text(), "100");
    EXPECT_FALSE(gEdDirty);
    // A file that cannot be read leaves an empty table.
    openPath = Write("Mixed Case/Bad.zqt", "Transducer Name,BAD\nUnit,parsecs\n1, 100, 1\n");
    // The unknown unit makes the read fail. The table of the earlier file is cleared, but the
    // title goes on naming that file.
    f->Open();
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(f->TbCol1[0]->text(), "");
    EXPECT_EQ(f->windowTitle(), "Transducer Editor - Probe.zqt");
}

TEST_F(FmTfTest, AStartWithAnUnreadableFileClosesWithoutTheSaveQuestion) {
    // The flag is already set before the editor starts; a failed start must not turn it into a
    // question about saving.
    gEdDirty = true;
    gEdPath = dir + "/missing.zqt";
    EdOpen(2);
    EXPECT_TRUE(gEdPath.empty());
    for (const auto& m : messages) EXPECT_EQ(m.find("Data has changed"), std::string::npos) << m;
}

TEST_F(FmTfTest, ViewOfARowWithoutAValueReportsItAndShowsNothing) {
    auto f = Start();
    ASSERT_TRUE(TypeCell(f.get(), f->TbCol1[0], "100"));
    // Row 1 has a frequency and no value. View runs into the same gap check as the save and gives
    // the same text.
    f->View();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Entries contain a gap in row 1. Not possible to save to file");
}

TEST_F(FmTfTest, AHundredTwentyPointFileScrolledToOneHundredTenShowsItsLastTenRows) {
    std::string text = "Transducer Name,BIG\nUnit,dB\n";
    for (int i = 1; i <= 120; ++i) text += std::to_string(i) + ", " + std::to_string(i * 1000) + ", 1\n";
    auto f = Start(Write("big.zqt", text));
    f->VScroll1->setValue(110);
    EXPECT_EQ(f->LbCol0[0]->text(), "111");
    EXPECT_EQ(f->LbCol0[19]->text(), "130");
    EXPECT_EQ(f->TbCol1[9]->text(), "120000");
    f->resize(f->size());
    // The form is drawn into an image because the test is about what is painted, which the text of
    // a box does not prove.
    const QImage img = f->grab().toImage();
    // Dark text pixels inside a cell, away from its frame.
    auto inked = [&img, &f](QLineEdit* box) {
        // The image covers the whole form, so the box has to be placed in form coordinates,
        // whatever its own parent is.
        const QRect r(box->mapTo(f.get(), QPoint(0, 0)), box->size());
        int dark = 0;
        for (int y = r.top() + 4; y < r.bottom() - 3; ++y)
            for (int x = r.left() + 4; x < r.right() - 3; ++x) dark += qGray(img.pixel(x, y)) < 100;
        return dark;
    };
    for (int l = 0; l < 20; ++l) {
        if (l < 10) {
            EXPECT_GT(inked(f->TbCol1[l]), 0) << l;
            EXPECT_GT(inked(f->TbCol2[l]), 0) << l;
        } else {
            EXPECT_EQ(inked(f->TbCol1[l]), 0) << l;
            EXPECT_EQ(inked(f->TbCol2[l]), 0) << l;
        }
    }
}

}  // namespace
