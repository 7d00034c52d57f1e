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
#include "frame/proj.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/sim_fixture.h"
#include "platform/eventloop.h"
#include "windows/livewin_fixture.h"
#include "windows/registry.h"
#include "windows/win_fixture.h"

namespace {

class RateReconnect : public SimWinTest {
protected:
    void SetUp() override {
        SimWinTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_NO_FATAL_FAILURE(StartSim({"--firmware", "v12.00", "--model", "13", "--baud", "115200"}, "analyzer"));
    }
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
        Ready();
        ASSERT_TRUE(ClickDisplaySweep());
        EXPECT_EQ(TraceWinCount(), 1);
        EXPECT_TRUE(gInstrConnected);
        EXPECT_TRUE(seen.empty()) << seen.front().text;
        TearDown();
        SetUp();
    }
}
