// The dataset control dialog with the simulated instrument connected: the
// transfer-button rule, folder moves, the Delete key, the size limits, the
// close refused while a command runs and names typed into the PC list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "datasets/dscmds.h"
#include "datasets/dsfolder.h"
#include "datasets/dslists.h"
#include "datasets/dslists_fixture.h"
#include "datasets/fmdataset.h"
#include "frame/gnl.h"
#include "frame/settings.h"
#include "link/comport.h"
#include "link/sim_fixture.h"
#include "platform/files.h"
#include "platform/labeledit_typing.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Each test gets its own temporary folder tree with two datasets and an empty subfolder, and runs
// its checks inside the open dialog through WithDialog. The base class supplies the simulated
// instrument; the tests call Connect themselves before opening the dialog.
class FmDatasetTest : public LinkSimTest {
protected:
    void SetUp() override {
        LinkSimTest::SetUp();
        // mkdtemp writes the unique name over the six X's, so the template has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/orvfmdsXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        top = tmpl;
        FsOverrideFolders(top, top, top);
        dir = top + "/Datasets";
        fs::create_directories(dir + "/Sub");
        // The file name is the dataset name without its dot: A.001 is stored as A001.zqd. The
        // tests look for names in the list and for files on disk, so both forms appear below.
        for (const char* n : {"A.001", "B.002"}) {
            const ByteBuf b = DsMinimalFile(n);
            std::string file = std::string(n);
            file.erase(file.find('.'), 1);
            std::ofstream(dir + "/" + file + ".zqd", std::ios::binary)
                .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        }
        std::string err;
        IniPutDsPath(IniFileName(), dir, &err);
    }
    void TearDown() override {
        // Both flags are globals that outlive the test. A test that sets one and ends early would
        // otherwise hand it on to the next test.
        gShiftDown = false;
        gComBusy = false;
        LinkSimTest::TearDown();
        // With an error code remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(top, ec);
    }
    // Opens the dialog and runs body on it.
    void WithDialog(const std::function<void(FmDataset*)>& body) {
        // Without this flag a dialog that never opened would skip body and all its checks, and the
        // test would still pass.
        bool ran = false;
        SeamSetResponder(answers.Responder([&](QDialog* d) {
            auto* f = dynamic_cast<FmDataset*>(d);
            if (!f) return;
            // A fatal assertion in body returns from body only, so the Close click below still
            // happens and the dialog does not stay open.
            ran = true;
            body(f);
            f->BtClose->click();
        }));
        // The responder has to run within this call, since ran is checked right after it and body
        // refers to the caller's locals.
        DsDlgOpen();
        EXPECT_TRUE(ran);
    }
    // The release of a key in a list, after which the dialog applies its
    // button rule.
    static void KeyUp(QTreeWidget* list) {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the button states can be checked on
        // the next line without running the event loop.
        QApplication::sendEvent(list, &up);
    }

    // top is the root that TearDown removes; dir is the dataset folder inside it that the settings
    // point to.
    std::string top, dir;
    // queue holds the object names of the buttons to press in the coming questions, and texts
    // collects the messages shown, in order.
    DsAnswers answers;
};

}  // namespace

TEST_F(FmDatasetTest, TransferButtonsFollowTheSelection) {
    Connect();
    // pc and instr are the names to select in the two lists; dl, ul and ulA are the expected
    // states of BtDl, BtUl and BtUlA. Folders do not count towards the rule: A.001 with Sub gives
    // the same states as A.001 alone, while a second dataset switches BtUlA off.
    struct Case {
        const char* what;
        Texts pc, instr;
        bool dl, ul, ulA;
    } cases[] = {
        {"nothing", {}, {}, false, false, false},
        {"one PC dataset", {"A.001"}, {}, false, true, true},
        {"two PC datasets", {"A.001", "B.002"}, {}, false, true, false},
        {"a dataset and a folder", {"A.001", "Sub"}, {}, false, true, true},
        {"a folder only", {"Sub"}, {}, false, false, false},
        {"an instrument dataset", {}, {"SWEEP1.001"}, true, false, false},
    };
    WithDialog([&](FmDataset* f) {
        EXPECT_EQ(DsListTexts(f->LvInstr).size(), 8u);
        // A.001, B.002 and the folder Sub.
        EXPECT_EQ(DsListTexts(f->LvPc).size(), 3u);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // The selection of the previous case is still there, so both lists are set each time,
            // the empty ones too. One key release in the PC list is enough for the rule to look at
            // both lists.
            DsSelect(f->LvPc, c.pc);
            DsSelect(f->LvInstr, c.instr);
            KeyUp(f->LvPc);
            EXPECT_EQ(f->BtDl->isEnabled(), c.dl);
            EXPECT_EQ(f->BtUl->isEnabled(), c.ul);
            EXPECT_EQ(f->BtUlA->isEnabled(), c.ulA);
            EXPECT_TRUE(f->BtDlA->isEnabled());
            EXPECT_TRUE(f->BtClose->isEnabled());
        }
        // Switched off for a running action, on again by the rule.
        DsSelect(f->LvPc, {"A.001"});
        DsSelect(f->LvInstr, {});
        DsDlgButtonsOff(f);
        for (QWidget* w : std::initializer_list<QWidget*>{f->BtClose, f->BtHlp, f->BtWhatsThis, f->BtDl, f->BtUl,
                                                          f->BtDlA, f->BtUlA, f->FrPc, f->FrInstr})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        DsDlgButtonsUpdate(f);
        EXPECT_TRUE(f->FrPc->isEnabled());
        EXPECT_TRUE(f->BtUlA->isEnabled());
        EXPECT_FALSE(f->BtDl->isEnabled());
    });
    EXPECT_TRUE(answers.texts.empty());
}

TEST_F(FmDatasetTest, FoldersOpenAndTheRootStops) {
    Connect();
    WithDialog([&](FmDataset* f) {
        // DsDlgPcOpenItem takes the dialog alone and works on the current item, so that has to be
        // set first.
        f->LvPc->setCurrentItem(DsListItem(f->LvPc, "Sub"));
        DsDlgPcOpenItem(f);
        EXPECT_EQ(gDsFolder, dir + "/Sub");
        // Sub was created empty, and the list shows no entry for the parent folder either; the way
        // back is BtPcDirUp.
        EXPECT_TRUE(DsListTexts(f->LvPc).empty());
        f->BtPcDirUp->click();
        EXPECT_EQ(gDsFolder, dir);
        EXPECT_EQ(DsListTexts(f->LvPc).size(), 3u);
        // A double click on a dataset shows it in the viewer; this one is no
        // dataset inside, so the viewer says it cannot read it.
        f->LvPc->setCurrentItem(DsListItem(f->LvPc, "A.001"));
        DsDlgPcOpenItem(f);
        EXPECT_EQ(gDsFolder, dir);
        // Setting the folder directly does not touch the list, so it is filled again before its
        // contents are taken for the comparison after the refused move.
        gDsFolder = "/";
        DsPcListFill(f->LvPc);
        const Texts atRoot = DsListTexts(f->LvPc);
        f->BtPcDirUp->click();
        EXPECT_EQ(gDsFolder, "/");
        EXPECT_EQ(DsListTexts(f->LvPc), atRoot);
        // The dialog must be closed in a folder other than the one SetUp stored. If it ended in
        // dir, the settings check below would pass even when nothing had been written.
        gDsFolder = dir;
        DsPcListFill(f->LvPc);
        f->LvPc->setCurrentItem(DsListItem(f->LvPc, "Sub"));
        DsDlgPcOpenItem(f);
    });
    EXPECT_EQ(answers.texts, (Texts{"Error reading from file A001.zqd", "Already at top level"}));
    // The folder the dialog was left in is the next one's.
    EXPECT_EQ(IniGetDsPath(IniFileName()), dir + "/Sub");
}

TEST_F(FmDatasetTest, DeleteKeyAsksAndShiftDeletesForGood) {
    Connect();
    WithDialog([&](FmDataset* f) {
        DsSelect(f->LvPc, {"A.001"});
        answers.queue = {"BtNo"};
        // sendEvent does not take ownership, so this one event on the stack can be sent three
        // times.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(f->LvPc, &del);
        EXPECT_TRUE(fs::exists(dir + "/A001.zqd"));
        // The key event carries no modifier; Shift is told through this global. It stays set for
        // the rest of the test, so the delete on the instrument runs with it too.
        gShiftDown = true;
        DsSelect(f->LvPc, {"A.001"});
        answers.queue = {"BtYes"};
        QApplication::sendEvent(f->LvPc, &del);
        EXPECT_FALSE(fs::exists(dir + "/A001.zqd"));
        // Folders are listed ahead of datasets, so Sub comes before B.002.
        EXPECT_EQ(DsListTexts(f->LvPc), (Texts{"Sub", "B.002"}));
        // On the instrument.
        DsSelect(f->LvInstr, {"SWEEP1.001"});
        answers.queue = {"BtYes"};
        QApplication::sendEvent(f->LvInstr, &del);
        EXPECT_EQ(DsListTexts(f->LvInstr).size(), 7u);
    });
    // One question for each Delete key, worded the same with and without Shift and for both lists.
    EXPECT_EQ(answers.texts, Texts(3, "Are you sure you want to delete the selected item(s)?"));
}

TEST_F(FmDatasetTest, TheOpeningSizeIsTheSmallestAndMaximisingSpreadsTheFrames) {
    Connect();
    WithDialog([&](FmDataset* f) {
        const QSize opening = f->size();
        EXPECT_EQ(f->minimumSize(), opening);
        // Asks for less than the minimum in both directions; the widget has to hold its opening
        // size.
        f->resize(opening.width() - 100, opening.height() - 100);
        EXPECT_GE(f->width(), opening.width());
        EXPECT_GE(f->height(), opening.height());
        f->resize(1400, 800);
        QApplication::processEvents();
        // Lays the dialog out for exactly 1400 by 800, the numbers the checks below are worked out
        // from.
        DsDlgLayout(f, 1400, 800);
        EXPECT_LT(f->FrInstr->geometry().right(), f->BtUl->x());
        EXPECT_GT(f->FrPc->x(), f->BtUl->geometry().right());
        EXPECT_EQ(f->FrInstr->width(), f->FrPc->width());
        // The transfer buttons stand in the middle: 1400 / 2 = 700, with 2 pixels allowed for the
        // rounding of the halves.
        EXPECT_NEAR(f->BtUl->x() + f->BtUl->width() / 2, 700, 2);
        EXPECT_EQ(f->BtClose->y(), 800 - 33);
        EXPECT_EQ(f->LvPc->width(), f->FrPc->width() - 16);
    });
}

TEST_F(FmDatasetTest, ClosingIsRefusedWhileACommandRuns) {
    Connect();
    bool stayed = false;
    WithDialog([&](FmDataset* f) {
        gComBusy = true;
        f->close();
        f->BtClose->click();
        // Visibility is noted here because the dialog has been closed by the time WithDialog
        // returns.
        stayed = f->isVisible();
        // Has to be cleared before body ends: WithDialog clicks Close next, and that click would
        // be refused as well.
        gComBusy = false;
    });
    EXPECT_TRUE(stayed);
}

TEST_F(FmDatasetTest, ANameEditedInTheListRenames) {
    Connect();
    auto edit = [](FmDataset* f, const std::string& from, const QString& to) {
        f->LvPc->setCurrentItem(DsListItem(f->LvPc, from));
        f->BtPcRen->click();
        QLineEdit* editor = nullptr;
        // The list may hold more than one line edit as a child, so the visible one is taken as the
        // open editor.
        for (QLineEdit* e : f->LvPc->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        editor->setText(to);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
    };
    WithDialog([&](FmDataset* f) {
        edit(f, "Sub", QString::fromUtf8("Gr\u00f6\u00dfe"));
        // The blanks around the name are dropped and the missing extension becomes 000, so A.001
        // turns into MYSET.000, stored as MYSET000.zqd.
        edit(f, "A.001", " MYSET ");
        // Refused with the one message expected below. The dataset keeps its old name, which is
        // why B.002 can still be found for the next edit.
        edit(f, "B.002", "bad.name");
        // An edit left open is the edited item's when another begins.
        f->LvPc->setCurrentItem(DsListItem(f->LvPc, "B.002"));
        f->BtPcRen->click();
        for (QLineEdit* e : f->LvPc->findChildren<QLineEdit*>())
            if (e->isVisible()) e->setText("OTHER.003");
        // Moving on to MYSET.000 and starting a second edit must store OTHER.003 for B.002, the
        // item it was typed for, and leave MYSET.000 as it is.
        f->LvPc->setCurrentItem(DsListItem(f->LvPc, "MYSET.000"));
        f->BtPcRen->click();
        QApplication::processEvents();
    });
    EXPECT_TRUE(fs::is_directory(dir + "/Gr\u00f6\u00dfe"));
    EXPECT_TRUE(fs::is_regular_file(dir + "/MYSET000.zqd"));
    EXPECT_FALSE(fs::exists(dir + "/A001.zqd"));
    EXPECT_TRUE(fs::is_regular_file(dir + "/OTHER003.zqd"));
    EXPECT_TRUE(fs::is_regular_file(dir + "/MYSET000.zqd"));
    EXPECT_EQ(answers.texts, Texts{"bad.name is not a valid dataset name"});
}

// A name typed into the PC list's editor keeps every key, Shift, Ctrl, Up
// and Down among them, until Return; Esc keeps the old name; one click on
// Rename starts the edit, also after a click on the item already selected.
TEST_F(FmDatasetTest, TheWholeTypedNameRenamesTheDatasetOrFolder) {
    Connect();
    WithDialog([&](FmDataset* f) {
        // QApplication::focusWidget gives nothing unless one of the program's windows is active,
        // and the editor is looked up through it below.
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        auto click = [f](const std::string& text) {
            QTreeWidgetItem* item = DsListItem(f->LvPc, text);
            ASSERT_NE(item, nullptr) << text;
            // The click needs viewport coordinates, which the view gives for a model index, so the
            // item is turned into its row's index first.
            const QModelIndex at = f->LvPc->model()->index(f->LvPc->indexOfTopLevelItem(item), 0);
            QTest::mouseClick(f->LvPc->viewport(), Qt::LeftButton, {}, f->LvPc->visualRect(at).center());
        };
        // The cases build on each other: the second renames the dataset the first has made, A.001
        // to antXY.005 to BxQz.006. Their order matters.
        const struct {
            const char* how;
            int clicks;  // on the item before Rename
            const char* from;
            const char* to;
            bool keep;  // Esc, not Return
        } cases[] = {
            {"one click", 1, "A.001", "antXY.005", false},
            {"a click on the selected item", 2, "antXY.005", "BxQz.006", false},
            {"a folder", 2, "Sub", "New_DIR", false},
            {"Esc", 1, "B.002", "Zz.007", true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.how);
            for (int i = 0; i < c.clicks; ++i) click(c.from);
            QTest::mouseClick(f->BtPcRen, Qt::LeftButton);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr) << "Rename opened no editor";
            LabelEditType(editor, c.to);
            EXPECT_EQ(QApplication::focusWidget(), editor) << "the edit is still open";
            QTest::keyClick(QApplication::focusWidget(), c.keep ? Qt::Key_Escape : Qt::Key_Return);
            // Handling one posted event can post another, so the queue is run several times before
            // the list is read.
            for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
            // After Esc the old name must be listed and the typed one absent; after Return it is
            // the other way round.
            EXPECT_NE(DsListItem(f->LvPc, c.keep ? c.from : c.to), nullptr);
            EXPECT_EQ(DsListItem(f->LvPc, c.keep ? c.to : c.from), nullptr);
        }
    });
    EXPECT_TRUE(fs::is_regular_file(dir + "/BxQz006.zqd"));
    EXPECT_TRUE(fs::is_directory(dir + "/New_DIR"));
    EXPECT_TRUE(fs::is_regular_file(dir + "/B002.zqd"));
    for (const char* gone : {"A001.zqd", "antXY005.zqd", "Sub", "Zz007.zqd"}) EXPECT_FALSE(fs::exists(dir + "/" + gone)) << gone;
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
}

// A click on a picture button (Refresh) while a name is being typed ends the
// edit first: the dataset is renamed, then the list is read again and shows
// it under its new name.
TEST_F(FmDatasetTest, AClickOnAPictureButtonEndsTheEditBeforeTheButtonActs) {
    Connect();
    // The starting values are the failing ones. If an assertion leaves the body early, the checks
    // after the dialog fail too instead of passing on unset results.
    bool editorOpen = true;
    bool renamedListed = false, oldListed = true;
    WithDialog([&](FmDataset* f) {
        QApplication::setActiveWindow(f);
        QApplication::processEvents();
        QTreeWidgetItem* item = DsListItem(f->LvPc, "A.001");
        ASSERT_NE(item, nullptr);
        const QModelIndex at = f->LvPc->model()->index(f->LvPc->indexOfTopLevelItem(item), 0);
        QTest::mouseClick(f->LvPc->viewport(), Qt::LeftButton, {}, f->LvPc->visualRect(at).center());
        QTest::mouseClick(f->BtPcRen, Qt::LeftButton);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "Rename opened no editor";
        LabelEditType(editor, "antXY.005");
        QTest::mouseClick(f->BtPcRef, Qt::LeftButton);
        for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
        editorOpen = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
        renamedListed = DsListItem(f->LvPc, "antXY.005") != nullptr;
        oldListed = DsListItem(f->LvPc, "A.001") != nullptr;
    });
    EXPECT_FALSE(editorOpen) << "the click ended the edit";
    EXPECT_TRUE(renamedListed);
    EXPECT_FALSE(oldListed);
    EXPECT_TRUE(fs::is_regular_file(dir + "/antXY005.zqd"));
    EXPECT_FALSE(fs::exists(dir + "/A001.zqd"));
    EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
}

// The operator clicks ">>" and, once the download is done, presses Return:
// the button he clicked has the focus still, so Return never presses
// ">> active as" beside it (a new "Active" dataset nobody asked for).
TEST_F(FmDatasetTest, ReturnAfterADownloadPressesTheButtonThatWasClicked) {
    Connect();
    answers.queue = {"BtNo"};  // the second download asks to overwrite
    Texts pcAfter;
    // Keeps this text when the dialog has no focus widget, so the comparison below fails with a
    // readable reason.
    std::string focusAfter = "no focus";  // taken while the dialog is open
    WithDialog([&](FmDataset* f) {
        DsSelect(f->LvInstr, {"SWEEP1.001"});
        KeyUp(f->LvInstr);
        ASSERT_TRUE(f->BtDl->isEnabled());
        f->BtDl->setFocus();
        QTest::mouseClick(f->BtDl, Qt::LeftButton);
        ASSERT_NE(DsListItem(f->LvPc, "SWEEP1.001"), nullptr) << ::testing::PrintToString(answers.texts);
        // The dialog's own focusWidget is asked because it remembers its focus child even while
        // the window is not active; the QApplication one would be null then.
        if (const QWidget* w = f->focusWidget()) focusAfter = w->objectName().toStdString();
        QApplication::setActiveWindow(f);  // back from the transfer dialog
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Return);
        pcAfter = DsListTexts(f->LvPc);
    });
    EXPECT_EQ(focusAfter, "BtDl");
    // rfind with position 0 looks only at the start of the name, so this rejects names that begin
    // with "Active".
    for (const std::string& name : pcAfter) EXPECT_NE(name.rfind("Active", 0), 0u) << name;
}
