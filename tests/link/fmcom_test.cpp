// The connection dialogs: the port list, connecting from FmCom, the search
// dialog's not-found report and its Cancel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "app/settings.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/fmcom.h"
#include "link/fmconnect.h"
#include "link/sim_fixture.h"
#include "platform/dialogseam.h"
#include "platform/files.h"

namespace {

class FmComTest : public LinkSimTest {
protected:
    void SetUp() override {
        LinkSimTest::SetUp();
        char tmpl[] = "/tmp/orvfmcomXXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        folder = tmpl;
        FsOverrideFolders(folder, folder, folder);
    }
    void TearDown() override {
        LinkSimTest::TearDown();
        unsetenv("ORVISTA_COM5");
        std::string rm = "rm -rf " + folder;
        if (system(rm.c_str()) != 0) ADD_FAILURE() << rm;
    }
    std::string folder;
};

}  // namespace

TEST_F(FmComTest, PortListHoldsThePortsThatExist) {
    setenv("ORVISTA_COM1", "/dev/null", 1);
    setenv("ORVISTA_COM5", "/dev/null", 1);
    QComboBox combo;
    for (int16_t port : {5, 9}) {
        gComPortNo = port;
        FmComPortList(&combo);
        EXPECT_NE(combo.findText("Com1"), -1);
        EXPECT_NE(combo.findText("Com5"), -1);
        EXPECT_EQ(combo.findText("Com9"), -1);
        EXPECT_EQ(combo.currentText(), port == 5 ? "Com5" : "Com1");
    }
    EXPECT_EQ(FmComPortOf("Com12"), 12);
    EXPECT_EQ(FmComPortOf(""), 1);
}

TEST_F(FmComTest, ConnectFromTheDialogSwitchesToTheChosenRate) {
    StartSim();
    gComPortNo = 1;
    gBaudTable[0] = 38400;
    SeamSetResponder([this](QDialog* d) {
        if (d->objectName() == "FmCom") {
            d->findChild<QPushButton*>("BtCon")->click();
            return;
        }
        if (d->objectName() != "FmConnect") messages.push_back(SeamDialogText(d));
    });
    InstrComDlg();
    EXPECT_TRUE(gInstrConnected);
    EXPECT_EQ(gComPort.BaudRate, 38400);
    EXPECT_EQ(gBaudTable[0], 38400);
    EXPECT_EQ(CtlValue(sim.Ctl("baud")), "38400");
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(FmComTest, NothingAnsweringIsReportedAndCancelIsNot) {
    StartSim();
    sim.Ctl("mute on");
    gComMediumTimeout = 150;
    int32_t baud = 19200;
    InstrConnectDlg(1, baud, true);
    EXPECT_FALSE(gInstrConnected);
    EXPECT_TRUE(SawMessage("not found at communication port"));
    TakeMessages();
    sim.Ctl("rates-clear");
    // Cancel while the first rate is tried: the search stops, no report.
    gComMediumTimeout = 5000;
    QTimer::singleShot(300, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FmConnect" && w->isVisible())
                w->findChild<QPushButton*>("BtCancel")->click();
    });
    InstrConnectDlg(1, baud, true);
    EXPECT_FALSE(gInstrConnected);
    EXPECT_NE(gComPort.IsOpen, -1);
    EXPECT_FALSE(SawMessage("not found"));
    EXPECT_EQ(CtlValue(sim.Ctl("rates")), "19200");
}

TEST_F(FmComTest, TabFollowsTheLastRunAndDisconnectKeepsTheDialogOpen) {
    StartSim();
    gIniConnected = false;
    int tab = -1;
    SeamSetResponder([&tab](QDialog* d) {
        if (d->objectName() == "FmCom") tab = d->findChild<QTabWidget*>("TcConnect")->currentIndex();
    });
    FmComShow();
    EXPECT_EQ(tab, 1);  // the last run ended disconnected: the PC tab

    ASSERT_EQ(ConnectAt(19200), 0);
    std::string cancelText;
    bool conEnabled = false, open = false;
    SeamSetResponder([&](QDialog* d) {
        if (d->objectName() != "FmCom") return;
        tab = d->findChild<QTabWidget*>("TcConnect")->currentIndex();
        d->findChild<QPushButton*>("BtDisc")->click();
        cancelText = d->findChild<QPushButton*>("BtCancel")->text().toStdString();
        conEnabled = d->findChild<QPushButton*>("BtCon")->isEnabled();
        open = d->isVisible();
    });
    FmComShow();
    EXPECT_EQ(tab, 0);
    EXPECT_FALSE(gInstrConnected);
    EXPECT_TRUE(open);
    EXPECT_TRUE(conEnabled);
    EXPECT_EQ(cancelText, "C&lose");
}

TEST_F(FmComTest, WithoutAnyPortConnectOnlyFocusesThePortList) {
    // Every port number points at a device that is not there.
    for (int n = 1; n <= 255; ++n) setenv(("ORVISTA_COM" + std::to_string(n)).c_str(), "/nonexistent/tty", 1);
    int ports = -1;
    bool focused = false, dialogs = false, stillOpen = false, closeRefused = false;
    SeamSetResponder([&](QDialog* d) {
        if (d->objectName() != "FmCom") {
            dialogs = true;
            return;
        }
        auto* port = d->findChild<QComboBox*>("CbComPort");
        ports = port->count();
        d->findChild<QPushButton*>("BtCon")->click();
        focused = d->focusWidget() == port;
        stillOpen = d->isVisible();
        // While a connect runs the window cannot be closed.
        gFmComBusy = true;
        closeRefused = !d->close() && d->isVisible();
        gFmComBusy = false;
        d->findChild<QPushButton*>("BtCancel")->click();
    });
    FmComShow();
    for (int n = 1; n <= 255; ++n) unsetenv(("ORVISTA_COM" + std::to_string(n)).c_str());
    EXPECT_EQ(ports, 0);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(closeRefused);
    EXPECT_FALSE(dialogs);  // no search dialog, no message
    EXPECT_FALSE(gInstrConnected);
}

TEST(FmComFolderTest, StartFolderFallsBackToTheCurrentDirectory) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(FmComFolderInit("/tmp"), "/tmp");
    EXPECT_EQ(FmComFolderInit("/nonexistent/Datasets"), cwd);
    EXPECT_EQ(FmComFolderInit(""), cwd);
}

TEST_F(FmComTest, PcTabBrowsesFoldersWithTheirOwnNames) {
    namespace fs = std::filesystem;
    const fs::path top = fs::path(folder) / "Datasets";
    const fs::path sub = top / "Messungen \xC3\xA4";  // a name beyond ASCII
    fs::create_directories(sub);
    for (const fs::path& p : {sub / "SWEEP1.zqd", sub / "notes.txt"}) std::ofstream(p) << "x";
    std::string err;
    IniPutDsPath(IniFileName(), top.string(), &err);
    gIniConnected = false;
    std::vector<std::string> atTop, inSub, afterCombo, afterUp;
    auto items = [](QListWidget* lv) {
        std::vector<std::string> v;
        for (int i = 0; i < lv->count(); ++i) v.push_back(lv->item(i)->text().toStdString());
        return v;
    };
    SeamSetResponder([&](QDialog* d) {
        if (d->objectName() != "FmCom") return;
        auto* lv = d->findChild<QListWidget*>("LvPc");
        auto* cmb = d->findChild<QComboBox*>("CmbPc");
        atTop = items(lv);
        lv->setCurrentRow(0);
        d->findChild<QPushButton*>("BtPcDirOpen")->click();
        inSub = items(lv);
        emit cmb->activated(cmb->currentIndex());
        afterCombo = items(lv);
        d->findChild<QPushButton*>("BtPcDirUp")->click();
        afterUp = items(lv);
        d->findChild<QPushButton*>("BtCancel")->click();
    });
    FmComShow();
    const std::vector<std::string> folderOnly = {"[Messungen \xC3\xA4]"};
    const std::vector<std::string> datasetOnly = {"SWEEP1.zqd"};
    EXPECT_EQ(atTop, folderOnly);
    EXPECT_EQ(inSub, datasetOnly);
    EXPECT_EQ(afterCombo, datasetOnly);
    EXPECT_EQ(afterUp, folderOnly);
    // The folder the dialog was left in is kept for the next time.
    EXPECT_EQ(fs::path(IniGetDsPath(IniFileName())), top);
}

TEST_F(FmComTest, ThePortShownIsThePortChosen) {
    setenv("ORVISTA_COM1", "/dev/null", 1);
    setenv("ORVISTA_COM5", "/dev/null", 1);
    gComPortNo = 5;
    std::vector<std::pair<std::string, int>> seen;
    SeamSetResponder([&](QDialog* d) {
        auto* f = dynamic_cast<FmCom*>(d);
        if (!f) return;
        seen.push_back({f->CbComPort->currentText().toStdString(), gFmComPort});
        // The user picks Com1; then the dialog is refreshed (a tab click,
        // its activation): what it shows and what Connect would use agree.
        f->CbComPort->setCurrentIndex(f->CbComPort->findText("Com1"));
        emit f->CbComPort->activated(f->CbComPort->currentIndex());
        seen.push_back({f->CbComPort->currentText().toStdString(), gFmComPort});
        FmComRefresh(f);
        seen.push_back({f->CbComPort->currentText().toStdString(), gFmComPort});
        f->BtCancel->click();
    });
    FmComShow();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::pair<std::string, int>{"Com5", 5}));
    EXPECT_EQ(seen[1], (std::pair<std::string, int>{"Com1", 1}));
    EXPECT_EQ(FmComPortOf(seen[2].first), seen[2].second);
}
