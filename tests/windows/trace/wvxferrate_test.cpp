// Display Sweep whose settings request fails once, on a link that runs at
// another rate than the configured one: the reconnect puts the instrument
// back on the rate of the first connection and must find it there, so the
// repeated request fills the window and the instrument stays connected.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "frame/proj.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/sim_fixture.h"
#include "platform/eventloop.h"
#include "windows/registry.h"
#include "windows/win_fixture.h"

namespace {

class RateReconnect : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        Answer(DefaultAnswer);                    // splash
        Answer([](QDialog* d) { d->close(); });  // connection dialog
        ASSERT_TRUE(ProjStart());
        ASSERT_TRUE(sim.Start({"--firmware", "v12.00", "--model", "13", "--baud", "115200"}));
        ASSERT_EQ(sim.Ctl("settings analyzer"), "ok");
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
    void ClickDisplaySweep() {
        MnRefresh();
        gMfMain->activateWindow();
        DoEvents();
        seen.clear();
        QPushButton* button = gMfMain->Cm[19];
        ASSERT_TRUE(button && button->isEnabled());
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] { sim.Stop(); });
        watchdog.start(60000);
        QTest::mouseClick(button, Qt::LeftButton);
        watchdog.stop();
        DoEvents();
    }
    static int TraceWindows() {
        int n = 0;
        for (int16_t w = 1; w <= kWinMax; ++w)
            if (WinInUse(w) && WinGetKind(w) == kWinTrace) ++n;
        return n;
    }
    SimProcess sim;
};

}  // namespace

// The configured rate is 19200 and the instrument sits at 115200: connected
// there directly, or found there by the search that then changed it to the
// configured rate.
TEST_F(RateReconnect, SettingsFailingOnceReconnectWhereTheInstrumentIs) {
    for (const bool search : {false, true}) {
        SCOPED_TRACE(search ? "found by the search, changed to 19200" : "connected at 115200");
        if (search) {
            SimLinkUp(sim, 115200);
            InstrDisconnect(false);
            gComError = 0;
            ComEndCmd();
            int32_t wanted = 19200;
            ASSERT_EQ(InstrBaudSearch(1, wanted), 0);
            ASSERT_EQ(gComPort.BaudRate, 19200);
        } else {
            SimLinkUp(sim, 115200);
        }
        ASSERT_TRUE(gInstrConnected);
        ASSERT_EQ(gInstrBaudAtConnect, 115200);
        gBaudTable[0] = 19200;
        ASSERT_EQ(sim.Ctl("fail-nth QS 1 3"), "ok");
        ClickDisplaySweep();
        EXPECT_EQ(TraceWindows(), 1);
        EXPECT_TRUE(gInstrConnected);
        EXPECT_TRUE(seen.empty()) << seen.front().text;
        TearDown();
        SetUp();
    }
}
