// The connection dialogs: the port list, connecting from FmCom, the search
// dialog's not-found report and its Cancel.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "datasets/fmcom.h"
#include "frame/settings.h"
#include "link/comport.h"
#include "link/connect.h"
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

// What Connect says about a port on the device at path, which this user may
// not open.
void ExpectPermissionMessage(const std::string& path, std::vector<std::string>& messages) {
    setenv("ORVISTA_COM7", path.c_str(), 1);
    messages.clear();
    EXPECT_EQ(InstrConnect(7, 19200), 1);
    EXPECT_FALSE(gInstrConnected);
    ASSERT_EQ(messages.size(), 1u);
    const std::string& m = messages[0];
    EXPECT_NE(m.find("Com7 (" + path + ") cannot be opened: permission denied"), std::string::npos) << m;
    EXPECT_NE(m.find("dialout"), std::string::npos) << m;
    EXPECT_EQ(m.find("not available"), std::string::npos) << m;
    // It is listed all the same: it is there.
    QComboBox combo;
    FmComPortList(&combo);
    const int at = combo.findData(7);
    ASSERT_NE(at, -1);
    EXPECT_EQ(combo.itemText(at).toStdString(), "Com7 \u2014 " + path);
    unsetenv("ORVISTA_COM7");
}

}  // namespace

// A port that exists but that the user lacks the permission for says so,
// not that it is not available.
TEST_F(FmComTest, PortWithoutPermissionSaysSo) {
    if (const char* denied = getenv("ORV_TEST_DENIED_PORT")) {
        ExpectPermissionMessage(denied, messages);  // run again as another user, below
        return;
    }
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    if (geteuid() != 0) {
        struct stat before;
        ASSERT_EQ(stat(slave.c_str(), &before), 0);
        ASSERT_EQ(chmod(slave.c_str(), 0), 0);
        ExpectPermissionMessage(slave, messages);
        chmod(slave.c_str(), before.st_mode & 07777);
        close(master);
        return;
    }
    // Root opens every device: this case runs again as a user of no group,
    // for whom the root-owned terminal is closed.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=FmComTest.PortWithoutPermissionSaysSo";
    std::vector<std::string> env = {"ORV_TEST_DENIED_PORT=" + slave, "HOME=/tmp", "QT_QPA_PLATFORM=offscreen",
                                    "PATH=/usr/bin:/bin"};
    // A sanitizer build's child must run under the same options and
    // suppressions as the test itself.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = getenv(name)) env.push_back(std::string(name) + "=" + value);
    std::vector<char*> envp, argv = {const_cast<char*>(exe.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
        execve(exe.c_str(), argv.data(), envp.data());
        _exit(91);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(master);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the case as another user failed (90: no such user, 91: no exec)";
}

// Each port is listed with the device it stands for; the number is what the
// settings keep.
TEST_F(FmComTest, PortListHoldsThePortsThatExistWithTheirDevices) {
    // Only these two ports exist: every other number names a missing device.
    for (int n = 1; n <= 255; ++n) setenv(("ORVISTA_COM" + std::to_string(n)).c_str(), "/nonexistent/tty", 1);
    setenv("ORVISTA_COM1", "/dev/null", 1);
    setenv("ORVISTA_COM5", "/dev/tty", 1);
    QComboBox combo;
    for (int16_t port : {5, 9}) {
        SCOPED_TRACE(port);
        gComPortNo = port;
        FmComPortList(&combo);
        ASSERT_EQ(combo.count(), 2);
        EXPECT_EQ(combo.itemText(0).toStdString(), "Com1 \u2014 /dev/null");
        EXPECT_EQ(combo.itemText(1).toStdString(), "Com5 \u2014 /dev/tty");
        EXPECT_EQ(combo.itemData(1).toInt(), 5);
        EXPECT_EQ(combo.currentData().toInt(), port == 5 ? 5 : 1);
    }
    for (int n = 1; n <= 255; ++n) unsetenv(("ORVISTA_COM" + std::to_string(n)).c_str());
    EXPECT_EQ(FmComPortOf("Com12"), 12);
    EXPECT_EQ(FmComPortOf("Com5 \u2014 /dev/ttyUSB0"), 5);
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

// A click on a tab leaves nothing behind for Return: the focus does not slip
// to the next button (Cancel) when the tab hides the button that had it.
TEST_F(FmComTest, ReturnAfterATabClickRunsNoButton) {
    StartSim();
    gIniConnected = false;
    bool openAfterReturn = false;
    std::string focus;
    SeamSetResponder([&](QDialog* d) {
        if (d->objectName() != "FmCom") return;
        QTabBar* bar = d->findChild<QTabWidget*>("TcConnect")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QWidget* w = d->focusWidget() ? d->focusWidget() : d;
        focus = w->objectName().toStdString();
        QTest::keyClick(w, Qt::Key_Return);
        openAfterReturn = d->isVisible();
        d->findChild<QPushButton*>("BtCancel")->click();
    });
    FmComShow();
    EXPECT_TRUE(openAfterReturn) << "focus was on " << focus;
    EXPECT_NE(focus, "BtCancel");
    EXPECT_FALSE(gInstrConnected);
}

TEST_F(FmComTest, WithoutAnyPortConnectSaysWhatWasLookedFor) {
    // Every port number points at a device that is not there.
    for (int n = 1; n <= 255; ++n) setenv(("ORVISTA_COM" + std::to_string(n)).c_str(), "/nonexistent/tty", 1);
    int ports = -1;
    bool focused = false, searched = false, stillOpen = false, closeRefused = false;
    std::vector<std::string> shown;
    SeamSetResponder([&](QDialog* d) {
        if (d->objectName() != "FmCom") {
            if (d->objectName() == "FmConnect") searched = true;
            shown.push_back(SeamDialogText(d));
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
    EXPECT_FALSE(searched);
    EXPECT_FALSE(gInstrConnected);
    // One message naming the devices looked for and the group a port needs.
    ASSERT_EQ(shown.size(), 1u);
    for (const char* part : {"No communication port", "/dev/ttyS0", "/dev/ttyUSB", "/dev/ttyACM", "ORVISTA_COM",
                             "dialout"})
        EXPECT_NE(shown[0].find(part), std::string::npos) << part << " in " << shown[0];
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
    std::ofstream(sub / "notes.txt") << "x";
    std::ofstream(sub / "SWEEP001.zqd") << "'SWEEP.001',13,2026,12,1,10,0,0,'N',1,0,'13','123456','v3.03',#0";
    std::string err;
    IniPutDsPath(IniFileName(), top.string(), &err);
    gIniConnected = false;
    std::vector<std::string> atTop, inSub, afterCombo, afterUp;
    auto items = [](QTreeWidget* lv) {
        std::vector<std::string> v;
        for (int i = 0; i < lv->topLevelItemCount(); ++i) v.push_back(lv->topLevelItem(i)->text(0).toStdString());
        return v;
    };
    SeamSetResponder([&](QDialog* d) {
        if (d->objectName() != "FmCom") return;
        auto* lv = d->findChild<QTreeWidget*>("LvPc");
        auto* cmb = d->findChild<QComboBox*>("CmbPc");
        atTop = items(lv);
        lv->setCurrentItem(lv->topLevelItem(0));
        d->findChild<QPushButton*>("BtPcDirOpen")->click();
        inSub = items(lv);
        emit cmb->activated(cmb->currentIndex());
        afterCombo = items(lv);
        d->findChild<QPushButton*>("BtPcDirUp")->click();
        afterUp = items(lv);
        d->findChild<QPushButton*>("BtCancel")->click();
    });
    FmComShow();
    const std::vector<std::string> folderOnly = {"Messungen \xC3\xA4"};
    const std::vector<std::string> datasetOnly = {"SWEEP.001"};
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
        f->CbComPort->setCurrentIndex(f->CbComPort->findData(1));
        emit f->CbComPort->activated(f->CbComPort->currentIndex());
        seen.push_back({f->CbComPort->currentText().toStdString(), gFmComPort});
        FmComRefresh(f);
        seen.push_back({f->CbComPort->currentText().toStdString(), gFmComPort});
        f->BtCancel->click();
    });
    FmComShow();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], (std::pair<std::string, int>{"Com5 \u2014 /dev/null", 5}));
    EXPECT_EQ(seen[1], (std::pair<std::string, int>{"Com1 \u2014 /dev/null", 1}));
    EXPECT_EQ(FmComPortOf(seen[2].first), seen[2].second);
}
