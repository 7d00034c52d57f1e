// The Multiple Transfers dialog: the checks of Start and Close, Cancel,
// the stored auto-save settings, and the chosen mode kept from one opening
// to the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "app/mfmain.h"
#include "frame/dialogs.h"
#include "link/sim_fixture.h"
#include "link/transfer.h"
#include "platform/dialogseam.h"
#include "windows/fmmulttrans.h"
#include "windows/livewin_fixture.h"
#include "windows/registry.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvpools.h"
#include "windows/winviewcmds.h"

namespace {

void App() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test_windows";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Message boxes are noted and closed with their default answer.
std::vector<std::string> gShown;
void Answering() {
    App();
    gShown.clear();
    SeamSetResponder([](QDialog* d) { gShown.push_back(SeamDialogText(d)); });
}

TEST(MultTransCheck, CountIntervalFolderAndName) {
    Answering();
    const std::string dir = std::filesystem::temp_directory_path().string();
    MultTransRec ok;
    struct Case {
        const char* what;
        int32_t times;
        int16_t interval;
        bool autoSave;
        std::string name;
        int16_t want;
    } cases[] = {
        {"defaults", 1, 0, false, "", 0},
        {"count 0", 0, 0, false, "", 1},
        {"count 10000", 10000, 0, false, "", 1},
        {"interval -1", 3, -1, false, "", 2},
        {"slash in the name, auto-save on", 3, 5, true, "a/b", 4},
        {"slash in the name, auto-save off", 3, 5, false, "a/b", 0},
        {"plain name", 9999, 9999, true, "  Sweep  ", 0},
    };
    for (const Case& c : cases) {
        MultTransRec r = ok;
        r.AcqTimes = c.times;
        r.AcqInterval = c.interval;
        EXPECT_EQ(MultTransCheck(r, c.autoSave, dir, c.name), c.want) << c.what;
    }
    EXPECT_EQ(MultTransCheck(ok, true, dir + "/no/such/deeper", "Sweep"), 3);
    ASSERT_EQ(gShown.size(), 1u);
    EXPECT_NE(gShown[0].find("Unable to create the folder"), std::string::npos) << gShown[0];
    SeamSetResponder({});
}

TEST(FmMultTrans, CancelUndoesEditsAndStartStoresTheTrimmedFields) {
    Answering();
    gMultTrans = MultTransRec{};
    gMultTrans.AutoSaveType = "CSV";
    const MultTransRec before = gMultTrans;
    {
        FmMultTrans f;
        f.FormLoad();
        EXPECT_EQ(f.CbType->currentIndex(), 1);
        f.TbTimes->setText("7");
        emit f.TbTimes->textEdited("7");
        EXPECT_EQ(gMultTrans.AcqTimes, 7);
        f.Cancel();
    }
    EXPECT_EQ(gMultTrans.AcqTimes, before.AcqTimes);
    EXPECT_EQ(gMultTrans.AutoSaveType, "CSV");
    {
        FmMultTrans f;
        f.FormLoad();
        f.BtAutoSave->setChecked(true);
        f.TbDir->setText((" " + std::filesystem::temp_directory_path().string() + " ").c_str());
        f.TbName->setText(" Run ");
        f.CbType->setCurrentIndex(5);
        f.Finish(2);
        EXPECT_EQ(gDlgResult, 2);
    }
    EXPECT_NE(gMultTrans.AutoSave, 0);
    EXPECT_EQ(gMultTrans.AutoSaveName, "Run");
    EXPECT_EQ(gMultTrans.AutoSavePath, std::filesystem::temp_directory_path().string());
    EXPECT_EQ(gMultTrans.AutoSaveType, "PNG");
    gMultTrans = MultTransRec{};
    SeamSetResponder({});
}

TEST(FmMultTrans, HelpIdsAndStatusHelpOfTheControls) {
    Answering();
    FmMultTrans f;
    f.FormLoad();
    const struct {
        QWidget* control;
        int helpId, statusId;
    } cases[] = {
        {&f, 11600, 0},           {f.BtOk, 11611, 11612},        {f.BtCancel, 11602, 11702},
        {f.FrUpdate, 11613, 11614}, {f.OpAcqMode[0], 11615, 11617}, {f.TbTimes, 11615, 11617},
        {f.OpAcqMode[1], 11618, 11617}, {f.TbInterval, 11621, 11620}, {f.LbIntUnits, 11622, 11620},
        {f.OpDispMode[2], 11627, 11628}, {f.LbDir, 11631, 11632},  {f.TbName, 11633, 11634},
        {f.CbType, 11635, 0},     {f.BtBrowse, 11637, 11638},    {f.BtAutoSave, 11639, 11640},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->property("helpId").toInt(), c.helpId) << c.helpId;
        EXPECT_EQ(c.control->property("statusId").toInt(), c.statusId) << c.helpId;
    }
    f.Cancel();
    SeamSetResponder({});
}

// Leaving a number box with a value out of range says so and keeps the
// focus there, unless the focus goes to Cancel; the count box takes the
// count option along, and the option hands the focus on to the box.
TEST(FmMultTrans, LeavingANumberBoxChecksItAndFocusFollowsTheCountOption) {
    Answering();
    gMultTrans = MultTransRec{};
    gMultTrans.AcqMode = 1;
    FmMultTrans f;
    f.FormLoad();
    f.show();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();

    f.OpAcqMode[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.TbTimes) << "the option hands the focus to its box";
    EXPECT_EQ(gMultTrans.AcqMode, 0) << "focusing the count box selects the count option";
    EXPECT_TRUE(f.OpAcqMode[0]->isChecked());
    EXPECT_EQ(f.TbTimes->selectedText(), f.TbTimes->text());

    const struct {
        const char* what;
        QLineEdit* box;
        const char* value;
        QWidget* towards;
        const char* message;  // nullptr: none, the focus moves on
    } cases[] = {
        {"count 0", f.TbTimes, "0", f.TbInterval, "Update(s) value out of range."},
        {"count 0 towards Cancel", f.TbTimes, "0", f.BtCancel, nullptr},
        {"count 12", f.TbTimes, "12", f.BtHelp, nullptr},
        {"interval 9999", f.TbInterval, "9999", f.TbTimes, nullptr},
    };
    for (const auto& c : cases) {
        gShown.clear();
        QApplication::setActiveWindow(&f);  // the message box of a case took it
        c.box->setFocus();
        QApplication::processEvents();
        c.box->setText(c.value);
        emit c.box->textEdited(c.value);
        c.towards->setFocus();
        QApplication::processEvents();
        if (c.message) {
            ASSERT_EQ(gShown.size(), 1u) << c.what;
            EXPECT_NE(gShown[0].find(c.message), std::string::npos) << gShown[0];
            EXPECT_EQ(f.focusWidget(), c.box) << c.what;
        } else {
            EXPECT_TRUE(gShown.empty()) << c.what;
            EXPECT_EQ(f.focusWidget(), c.towards) << c.what;
        }
        c.box->setText("5");
        emit c.box->textEdited("5");
    }
    f.Cancel();
    gMultTrans = MultTransRec{};
    SeamSetResponder({});
}

// The operator's way through the dialog against the simulated instrument:
// Continuous chosen with a click and the dialog left by Close or Start;
// every later opening shows Continuous, and Return there starts a series
// that runs until Esc, not a single sweep.
class MultTransDialog : public LiveWinTest {
protected:
    void SetUp() override {
        LiveWinTest::SetUp();
        gMultTrans = MultTransRec{};
        gMultTrans.DispMode = 0;  // every update overwrites one window
    }
    void TearDown() override {
        SeamSetResponder({});
        LiveWinTest::TearDown();
        gMultTrans = MultTransRec{};
    }
    // Opens the dialog from its command; body acts on it while it is up. A
    // series the dialog starts is stopped with Esc once it has made three
    // transfers (the one under way when Esc comes may still finish).
    void Open(const std::function<void(FmMultTrans*)>& body) {
        bool shown = false;
        SeamSetResponder([&](QDialog* d) {
            if (auto* f = dynamic_cast<FmMultTrans*>(d)) {
                shown = true;
                body(f);
                return;
            }
            messages.push_back(SeamDialogText(d));
        });
        QTimer stop;
        QObject::connect(&stop, &QTimer::timeout, [] {
            if (gMultRunning && gMultCounter >= 3) MnKeyUp(27, 0);
        });
        stop.start(5);
        gMultCounter = 0;
        MultTransDlg();
        EXPECT_TRUE(shown);
        SeamSetResponder({});
    }
    // What the opened dialog shows of the mode, Return pressed where the
    // focus is.
    static void ReturnOnContinuous(FmMultTrans* f) {
        QApplication::processEvents();
        EXPECT_TRUE(f->OpAcqMode[1]->isChecked()) << "the dialog opens on Continuous";
        EXPECT_FALSE(f->OpAcqMode[0]->isChecked());
        EXPECT_EQ(gMultTrans.AcqMode, 1);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_NE(focus, f->TbTimes) << "the first focus does not choose the count";
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(f->isVisible()) << "Return starts";
        EXPECT_EQ(gMultTrans.AcqMode, 1) << "Return keeps Continuous";
    }
};

TEST_F(MultTransDialog, ContinuousStaysChosenAfterCloseAndAfterStart) {
    Connect();
    ASSERT_EQ(sim.Ctl("settings analyzer"), "ok");
    const struct {
        const char* how;
        const char* button;
        bool series;  // the leaving button runs a series
    } ways[] = {{"Close", "BtClose", false}, {"Start", "BtOk", true}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        gMultTrans = MultTransRec{};
        Open([&](FmMultTrans* f) {
            EXPECT_TRUE(f->OpAcqMode[0]->isChecked());
            // On its circle: the option's row is wider than its text.
            QTest::mouseClick(f->OpAcqMode[1], Qt::LeftButton, {}, QPoint(8, f->OpAcqMode[1]->height() / 2));
            EXPECT_EQ(gMultTrans.AcqMode, 1);
            QTest::mouseClick(f->findChild<QPushButton*>(w.button), Qt::LeftButton);
            EXPECT_FALSE(f->isVisible());
        });
        if (w.series)
            EXPECT_GE(gMultCounter, 3) << "Start runs on until Esc";
        else
            EXPECT_EQ(gMultCounter, 0);
        EXPECT_EQ(gMultTrans.AcqMode, 1);
        for (int again = 0; again < 2; ++again) {
            Open(ReturnOnContinuous);
            EXPECT_EQ(gMultTransRun.AcqMode, 1);
            EXPECT_GE(gMultCounter, 3) << "a series until Esc, not one sweep";
            EXPECT_FALSE(gMultRunning);
        }
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

}  // namespace
