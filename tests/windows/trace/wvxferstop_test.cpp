// Display Sweep against an instrument whose settings never end, on a line
// paced like the real one at 115200: the program, started as usual, ends
// the transfer with its message once the answer is longer than any settings
// the instrument has, an Esc pressed during the transfer ends it at once,
// and either way the next Display Sweep works.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QPushButton>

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

class EndlessSettings : public SimWinTest {
protected:
    void SetUp() override {
        SimWinTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        // The line as fast as it goes: a settings object of the largest
        // size takes seconds there, the 4 MiB of the fault six minutes.
        ASSERT_NO_FATAL_FAILURE(
            StartSim({"--firmware", "v12.00", "--model", "13", "--pace", "--baud", "115200"}, "analyzer"));
        SimLinkUp(sim, 115200);
        ASSERT_TRUE(gInstrConnected);
        gBaudTable[0] = 115200;  // the configured rate, the same as the link's
        Ready();  // the splash and the connection dialog of the start forgotten
    }

    bool SawText(const std::string& part) {
        for (const SeenDialog& d : seen)
            if (d.text.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

// The fault for the request and for its repetition after the reconnect:
// both end at the bound, and the operator is told the data was bad.
TEST_F(EndlessSettings, DisplaySweepEndsWithTheMessageAndTheNextOneWorks) {
    ASSERT_EQ(sim.Ctl("endless-object 2"), "ok");
    ASSERT_TRUE(ClickDisplaySweep()) << "the transfer did not end";
    EXPECT_TRUE(SawText("Error in data received from the")) << seen.size();
    EXPECT_EQ(TraceWinCount(), 0);
    EXPECT_FALSE(gComBusy);

    seen.clear();
    ASSERT_TRUE(ClickDisplaySweep()) << "the next transfer did not end";
    EXPECT_EQ(TraceWinCount(), 1);
    EXPECT_TRUE(seen.empty()) << seen.front().text;
}

// Esc a moment into the endless answer: the transfer ends without a word
// and without asking the instrument again, long before the bound would
// have ended it; the instrument is returned to local operation, and the
// next Display Sweep fills its window.
TEST_F(EndlessSettings, EscEndsTheTransferAtOnce) {
    ASSERT_EQ(sim.Ctl("endless-object"), "ok");
    ASSERT_EQ(sim.Ctl("transcript-clear"), "ok");
    QElapsedTimer clock;
    qint64 pressedAt = -1;
    QTimer::singleShot(800, [&] {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : gMfMain;
        pressedAt = clock.elapsed();
        QTest::keyClick(to, Qt::Key_Escape);
    });
    clock.start();
    ASSERT_TRUE(ClickDisplaySweep()) << "the transfer did not end";
    const qint64 endedAt = clock.elapsed();
    ASSERT_GE(pressedAt, 0);
    // The bound takes some seven seconds of this line; a stop is not
    // waiting for it.
    EXPECT_LT(endedAt - pressedAt, 3000);
    EXPECT_TRUE(seen.empty()) << seen.front().text;
    EXPECT_EQ(TraceWinCount(), 0);
    const std::string rx = CtlValue(sim.Ctl("rx"));
    EXPECT_EQ(rx.find("QS"), rx.rfind("QS")) << rx;
    EXPECT_NE(rx.find("GL\\r"), std::string::npos) << rx;

    ASSERT_TRUE(ClickDisplaySweep()) << "the next transfer did not end";
    EXPECT_EQ(TraceWinCount(), 1);
    EXPECT_TRUE(seen.empty()) << seen.front().text;
}
