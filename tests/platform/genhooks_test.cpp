/*
 * Runs liborvgen's save dialog, window lookup and DoEvents against the services that
 * GenHooksRegister supplies. No person is needed: the responder given to SeamSetResponder is
 * handed each dialog and plays the user through its named child widgets. Show wraps one such run
 * and returns the chosen path, while the tests differ in what they do to the dialog and what they
 * read from it. The services must be registered before Show can bring up a dialog, and TearDown
 * removes both responder and services again.
 */
#include "platform/genhooks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTreeView>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <string>
#include <unistd.h>
#include <vector>

#include "orvgen.h"
#include "platform/dialogseam.h"
#include "platform/dynlib.h"
#include "platform/eventloop.h"
#include "platform/filedialog_columns.h"
#include "platform/hwnd.h"

namespace fs = std::filesystem;

namespace {

// An application that already exists is kept whatever its type, which is why SetUp checks for a
// QApplication afterwards. The last argument of setenv is 0, so a platform already chosen in the
// environment wins over offscreen.
void NeedGui() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Descriptions and patterns alternate between the bars, which makes three pairs. The first pattern
// holds two masks parted by a semicolon.
const char kFilter[] = "Text Files (*.txt;*.csv)|*.TXT;*.CSV|Graphics Files (*.PNG)|*.PNG|All Files|*.*";

// Help ids in the order they were asked for. FakeHelp is a plain function with no fixture to store
// them in, so SetUp has to empty the list.
std::vector<int32_t> gHelpAsked;
void FakeHelp(QWidget*, int32_t helpId) { gHelpAsked.push_back(helpId); }

QLineEdit* NameField(QDialog* d) { return d->findChild<QLineEdit*>("fileNameEdit"); }

// The user picks file type pair (1-based) from the list.
void PickType(QDialog* d, int pair) {
    auto* types = d->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(pair - 1);
    // Qt emits activated only for a user's own choice, not for setCurrentIndex, so the signal is
    // sent by hand.
    emit types->activated(pair - 1);
}

// Looks a button up by role, which does not depend on its caption; null when the box or the role
// is missing.
QPushButton* ButtonOf(QDialog* d, QDialogButtonBox::ButtonRole role) {
    auto* box = d->findChild<QDialogButtonBox*>("buttonBox");
    if (!box) return nullptr;
    for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == role) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// A failed ASSERT leaves only this helper, and the caller carries on with the dialog as it is.
void TypeAndSave(QDialog* d, const QString& name) {
    ASSERT_NE(NameField(d), nullptr);
    NameField(d)->setText(name);
    QPushButton* save = ButtonOf(d, QDialogButtonBox::AcceptRole);
    ASSERT_NE(save, nullptr);
    // click() returns after the dialog has dealt with the name, question boxes included, so
    // callers can test isVisible() right away.
    save->click();
}

class GenHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        NeedGui();
        ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
        // The process id and the test name keep apart the folders of tests that run at the same
        // time.
        dir = (fs::temp_directory_path() / ("genhooks_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        gHelpAsked.clear();
        GenHooksRegister(FakeHelp);
    }
    void TearDown() override {
        // The responder captures this fixture, so it has to go before the fixture does.
        SeamSetResponder({});
        GenHooksUnregister();
        fs::remove_all(dir);
    }

    // Asks for a name through liborvgen's save dialog export; play is the
    // user at the dialog, the boxes the dialog asks are answered by replace.
    std::string Show(std::function<void(QDialog*)> play, int16_t index = 1, intptr_t owner = 0) {
        // Calls can nest: a question raised by the Save click arrives here while play is still
        // running for the save dialog.
        SeamSetResponder([this, play](QDialog* d) {
            if (d->objectName() == "DlgFileSave") {
                ++dialogs;
                play(d);
                return;
            }
            questions.push_back(SeamDialogText(d));
            auto* box = qobject_cast<QMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            // A box with an Ok button is a plain message and gets Ok; otherwise it is a question,
            // answered Yes or No by replace.
            QAbstractButton* b = box->button(QMessageBox::Ok);
            if (!b) b = box->button(replace ? QMessageBox::Yes : QMessageBox::No);
            ASSERT_NE(b, nullptr);
            b->click();
        });
        OrvBstr r = GenFileSaveDlg(owner, "File Save", kFilter, index, 0x80816, "/opt/orvista/Orvista.chm", 11900,
                                   dir.c_str(), "Sweep1");
        // The text is copied before GenBstrFree releases it. A null result turns into <null>,
        // which keeps a cancelled dialog distinct from an empty name.
        std::string s = r ? r : "<null>";
        GenBstrFree(r);
        return s;
    }

    std::string dir;
    int dialogs = 0;
    std::vector<std::string> questions;  // texts of the boxes the dialog showed
    bool replace = false;                // answer to "already exists"
};

}  // namespace

TEST_F(GenHooksTest, TheChosenNameComesBackCompletedWithTheTypesExtension) {
    struct Case {
        const char* typed;  // UTF-8, as the user types it
        int pick;
        const char* name;   // file name returned (UTF-8 bytes)
    };
    // Letters are lowered only when an extension is added: Report with type 1 takes the mask *.TXT
    // and gives report.txt, but with type 3 it stays Report.
    const Case cases[] = {
        {"Report", 1, "report.txt"},   // lowered, first mask of the pattern
        {"Report", 2, "report.png"},
        {"Report.Csv", 1, "Report.Csv"},  // typed with an extension: as typed
        {"Report", 3, "Report"},       // all files: no extension to give
        {"M\u00C4SSUNG", 1, "m\u00E4ssung.txt"},  // Windows-1252 letters are lowered too
        {"\u041E\u0442\u0447\u0451\u0442", 2, "\u041E\u0442\u0447\u0451\u0442.png"},  // outside the code page: kept
    };
    for (const Case& c : cases) {
        const std::string got = Show([&c](QDialog* d) {
            PickType(d, c.pick);
            TypeAndSave(d, QString::fromUtf8(c.typed));
        });
        EXPECT_EQ(got, dir + "/" + c.name) << c.typed << " " << c.pick;
    }
    // Six cases with one dialog each; the folder stays empty, so there is nothing to ask about
    // replacing.
    EXPECT_EQ(dialogs, 6);
    EXPECT_TRUE(questions.empty());
}

// The detail view lists size, type and date whole, next to a long name.
TEST_F(GenHooksTest, TheListsSizeTypeAndDateColumnsHoldTheirTexts) {
    // The long name competes with the other columns for room, and the seven-digit size gives a
    // wide text to fit.
    std::ofstream(dir + "/Level of the filter in the second band.csv") << std::string(1234567, 'x');
    std::ofstream(dir + "/a.txt") << std::string(345, 'x');
    // Qt's dialog brings back the column widths it last had: none here, as
    // on the first run.
    const FileDlgSettingsAside aside;
    std::vector<QString> cut;
    int rows = 0;
    Show([&](QDialog* d) {
        cut = FileDlgCutTexts(d, 2, rows);
        TypeAndSave(d, "Report");
    });
    // Without this check an empty list would pass too, since no rows means no cut texts.
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(cut.empty()) << "cut short: " << QStringList(cut.begin(), cut.end()).join(", ").toStdString();
}

TEST_F(GenHooksTest, TheDialogStartsFromTheCallersSettingsAndHasHelp) {
    QWidget owner;
    struct Seen {
        QString title, field, folder;
        int type = -1;
        QWidget* parent = nullptr;
        int helpId = 0;
        bool help = false;
    } seen;
    const std::string got = Show(
        [&seen](QDialog* d) {
            auto* f = static_cast<QFileDialog*>(d);
            seen.title = d->windowTitle();
            seen.field = NameField(d)->text();
            seen.folder = f->directory().absolutePath();
            seen.type = d->findChild<QComboBox*>("fileTypeCombo")->currentIndex();
            seen.parent = d->parentWidget();
            seen.helpId = d->property("helpId").toInt();
            if (QPushButton* help = ButtonOf(d, QDialogButtonBox::HelpRole)) {
                seen.help = true;
                help->click();
            }
            d->reject();
        },
        2, HwndOf(&owner));
    EXPECT_EQ(got, "<null>");  // cancelled
    EXPECT_EQ(seen.title, "File Save");
    EXPECT_EQ(seen.field, "Sweep1");
    EXPECT_EQ(seen.folder, QString::fromStdString(dir));
    // The caller counts file types from 1 and the combo box from 0, so the index 2 passed above
    // shows as 1.
    EXPECT_EQ(seen.type, 1);
    EXPECT_EQ(seen.parent, &owner);
    EXPECT_EQ(seen.helpId, 11900);
    EXPECT_TRUE(seen.help);
    EXPECT_EQ(gHelpAsked, std::vector<int32_t>{11900});
}

TEST_F(GenHooksTest, ANewFileTypeGivesTheNameItsExtension) {
    std::vector<QString> fields;
    const std::string got = Show([&fields](QDialog* d) {
        NameField(d)->setText("Sweep1.txt");
        // Each pick works on the name the last one left: type 2 turns Sweep1.txt into sweep1.png,
        // type 3 strips the extension, and type 1 adds .txt to the bare name.
        for (int pair : {2, 3, 1}) {
            PickType(d, pair);
            fields.push_back(NameField(d)->text());
        }
        ButtonOf(d, QDialogButtonBox::AcceptRole)->click();
    });
    EXPECT_EQ(fields, (std::vector<QString>{"sweep1.png", "sweep1", "sweep1.txt"}));
    EXPECT_EQ(got, dir + "/sweep1.txt");
}

TEST_F(GenHooksTest, ReplacingIsAskedForTheCompletedName) {
    std::ofstream(dir + "/report.txt") << "old";
    for (bool yes : {false, true}) {
        replace = yes;
        questions.clear();
        bool stayedOpen = false;
        const std::string got = Show([&](QDialog* d) {
            TypeAndSave(d, "Report");
            stayedOpen = d->isVisible();
            // After No the dialog is still waiting and has to be cancelled; after Yes it has
            // already closed with the name.
            if (stayedOpen) d->reject();
        });
        ASSERT_EQ(questions.size(), 1u) << yes;
        // Only Report was typed, so the question proves that the extension is added before the
        // search for an existing file.
        EXPECT_EQ(questions[0], "report.txt already exists.\nDo you want to replace it?");
        EXPECT_EQ(stayedOpen, !yes);
        EXPECT_EQ(got, yes ? dir + "/report.txt" : "<null>");
    }
}

TEST_F(GenHooksTest, AFolderThatDoesNotExistIsRefused) {
    bool stayedOpen = false;
    const std::string got = Show([&](QDialog* d) {
        TypeAndSave(d, "no such folder/x.txt");
        stayedOpen = d->isVisible();
        // The refusal leaves the dialog open, so it must be cancelled here for Show to return.
        d->reject();
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("no such folder"), std::string::npos) << questions[0];
    EXPECT_EQ(got, "<null>");
}

TEST_F(GenHooksTest, WithoutTheServicesNoDialogIsShown) {
    // TearDown unregisters once more, so GenHooksUnregister has to bear a second call.
    GenHooksUnregister();
    EXPECT_EQ(Show([](QDialog* d) { TypeAndSave(d, "x.txt"); }), "<null>");
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(GenWindowFromPoint(0, 0), 0);
}

TEST_F(GenHooksTest, TheWindowUnderAScreenPointIsTheDeepestWidget) {
    QWidget top;
    top.setGeometry(100, 100, 200, 120);
    auto* child = new QWidget(&top);
    child->setGeometry(20, 20, 60, 40);
    top.show();
    // Lets the pending show and geometry events be handled before points are mapped to the screen.
    DoEvents();
    const QPoint inChild = child->mapToGlobal(QPoint(5, 5));
    const intptr_t hwnd = GenWindowFromPoint(inChild.x(), inChild.y());
    EXPECT_EQ(hwnd, HwndOf(child));
    EXPECT_EQ(HwndWidget(hwnd), child);
    // The child covers x 20 to 79 and y 20 to 59 of the window, so (150, 100) lies outside it and
    // the window itself must answer.
    const QPoint inTop = top.mapToGlobal(QPoint(150, 100));
    EXPECT_EQ(GenWindowFromPoint(inTop.x(), inTop.y()), HwndOf(&top));
    EXPECT_EQ(GenWindowFromPoint(-5000, -5000), 0);
}

TEST_F(GenHooksTest, TheLibrarysYieldRunsTheProgramsMessageLoop) {
    auto libDoEvents = reinterpret_cast<int32_t (*)()>(LibResolve(LibGen, "DoEvents"));
    ASSERT_NE(libDoEvents, nullptr);
    bool ran = false;
    // A queued call runs only when the program's event loop handles events, so ran turns true only
    // if the library's DoEvents reaches that loop.
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    EXPECT_EQ(libDoEvents(), 0);
    EXPECT_TRUE(ran);
}
