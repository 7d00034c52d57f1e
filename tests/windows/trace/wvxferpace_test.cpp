// Display Sweep on a line paced exactly like the real one at 115200: the new
// window is there while the traces are still on the line, out of view until
// its sweep is drawn in it, the exchanges with the instrument keep their
// order, and a transfer that fails after the window was made leaves no window
// behind.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <string>

#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "frame/proj.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/sim_fixture.h"
#include "platform/eventloop.h"
#include "windows/forms/mdichild.h"
#include "windows/registry.h"
#include "windows/win_fixture.h"
#include "windows/winkind.h"

namespace {

class PacedDisplaySweep : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        Answer(DefaultAnswer);                    // splash
        Answer([](QDialog* d) { d->close(); });  // connection dialog
        ASSERT_TRUE(ProjStart());
        ASSERT_TRUE(sim.Start({"--firmware", "v12.00", "--model", "13", "--pace-exact", "--baud", "115200"}));
        ASSERT_EQ(sim.Ctl("settings limits"), "ok");
        SimLinkUp(sim, 115200);
        ASSERT_TRUE(gInstrConnected);
        gBaudTable[0] = 115200;
        MnRefresh();
        gMfMain->activateWindow();
        DoEvents();
        seen.clear();
    }
    void TearDown() override {
        for (int16_t w = 1; w <= kWinMax; ++w)
            if (WinInUse(w)) {
                WinSetModified(false, w);
                WinClose(w);
            }
        InstrDisconnect(false);
        if (gComPort.IsOpen == -1) GenComClose(&gComPort);
        gInstrConnected = false;
        sim.Stop();
        unsetenv("ORVISTA_COM1");
        WinTest::TearDown();
    }
    static int TraceWindows() {
        int n = 0;
        for (int16_t w = 1; w <= kWinMax; ++w)
            if (WinInUse(w) && WinGetKind(w) == kWinTrace) ++n;
        return n;
    }
    // The trace windows an operator can see: shown, and inside the client
    // area.
    static int TraceWindowsInView() {
        const QRect area = gMfMain->MdiClient->viewport()->rect();
        int n = 0;
        for (int16_t w = 1; w <= kWinMax; ++w) {
            if (!WinInUse(w) || WinGetKind(w) != kWinTrace) continue;
            const QMdiSubWindow* sub = MdiChildOf(WinFormOf(w));
            if (sub && sub->isVisible() && sub->geometry().intersects(area)) ++n;
        }
        return n;
    }
    // The client area scrolls to its children: a scroll bar while the new
    // window waits would let the operator reach it.
    static bool ScrollBarShown() {
        return gMfMain->MdiClient->horizontalScrollBar()->isVisible() ||
               gMfMain->MdiClient->verticalScrollBar()->isVisible();
    }
    // Clicks Display Sweep; the most trace windows seen while the command
    // ran and the results were still to come (in shown: the most of them in
    // view meanwhile).
    int ClickDisplaySweep(int* shown = nullptr) {
        QPushButton* button = gMfMain->Cm[19];
        EXPECT_TRUE(button && button->isEnabled());
        if (!button) return -1;
        int most = 0;
        if (shown) *shown = 0;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            const std::string rx = CtlValue(sim.Ctl("rx"));
            if (rx.find("QM") != std::string::npos) return;
            most = std::max(most, TraceWindows());
            if (shown) *shown = std::max(*shown, TraceWindowsInView() + (ScrollBarShown() ? 1 : 0));
        });
        look.start(5);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] { sim.Stop(); });
        watchdog.start(60000);
        QTest::mouseClick(button, Qt::LeftButton);
        watchdog.stop();
        look.stop();
        DoEvents();
        return most;
    }
    // The commands the instrument received, the argument of "QW" after it.
    std::string Order() {
        const std::string rx = CtlValue(sim.Ctl("rx"));
        std::string out;
        for (size_t at = 0; at < rx.size();) {
            size_t end = rx.find("\\r", at);
            if (end == std::string::npos) end = rx.size();
            const std::string l = rx.substr(at, end - at);
            if (l == "QS" || l == "QM" || l == "GL" || l == "GR" || l == "QL" || l == "QW") out += l + " ";
            if (l.size() == 3 && l[0] == '\'') out += l + " ";
            at = end + 2;
        }
        return out;
    }
    SimProcess sim;
};

}  // namespace

TEST_F(PacedDisplaySweep, TheWindowIsMadeWhileTheTracesArriveAndGoesWithAFailedTransfer) {
    const struct {
        const char* name;
        const char* fault;
        int windows;
        std::string order;
    } cases[] = {
        {"the sweep arrives", nullptr, 1,
         "QS GR QW 'r' GR QW 'a' GR QL QL GR QM GL "},
        {"the results fail twice", "refuse QM 3 2", 0,
         "QS GR QW 'r' GR QW 'a' GR QL QL GR QM GR QW 'r' GR QW 'a' GR QL QL GR QM GL "},
        {"the actual trace fails twice", "trace-refuse a 3 2", 0,
         "QS GR QW 'r' GR QW 'a' GR QW 'r' GR QW 'a' GL "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) { ASSERT_EQ(sim.Ctl(c.fault), "ok"); }
        ASSERT_EQ(sim.Ctl("transcript-clear"), "ok");
        seen.clear();
        int shown = -1;
        EXPECT_EQ(ClickDisplaySweep(&shown), 1) << "no window while the traces arrived";
        EXPECT_EQ(shown, 0) << "the window was in view before its sweep";
        EXPECT_EQ(TraceWindows(), c.windows);
        EXPECT_EQ(TraceWindowsInView(), c.windows);
        EXPECT_EQ(seen.empty(), c.windows == 1);
        EXPECT_EQ(Order(), c.order);
        TearDown();
        SetUp();
    }
}
