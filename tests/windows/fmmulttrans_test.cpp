// The Multiple Transfers dialog: the checks of Start and Close, Cancel,
// and the stored auto-save settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "app/dialogs.h"
#include "platform/dialogseam.h"
#include "windows/fmmulttrans.h"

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

}  // namespace
