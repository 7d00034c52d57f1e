// The link against the simulated instrument over a pseudo-terminal: the
// connection session, the rate search, commands, data objects, packets and
// the faults a real line brings.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "frame/bracket.h"

#include "link/comport.h"
#include "link/connect.h"
#include "link/framing.h"
#include "link/identity.h"
#include "link/packets.h"
#include "link/sim_fixture.h"
#include "platform/dialogseam.h"
#include "platform/eventloop.h"

namespace {

// One command of the caller's own, as the instrument commands do it.
CmdErrorCode Command(const std::string& text, ByteBuf* answer = nullptr) {
    if (!ComBeginCmd()) return gComError;
    if (answer)
        *answer = InstrQuery(text, true, gComShortTimeout);
    else
        InstrCmd(text, gComShortTimeout);
    ComEndCmd();
    return gComError;
}

// "QS" and its data object.
CmdErrorCode ReadObject(ByteBuf& list) {
    list.clear();
    if (!ComBeginCmd()) return gComError;
    InstrCmd("QS", gComLongTimeout);
    if (gComError == 0) list = InstrObjRead(kInstrSettingsObjMax);
    ComEndCmd();
    return ComGetError();
}

// "QP" and its packet series.
CmdErrorCode ReadPackets(ByteBuf& data) {
    data.clear();
    if (!ComBeginCmd()) return gComError;
    InstrCmd("QP", gComLongTimeout);
    if (gComError == 0) data = InstrPacketsRead(kInstrObjMax);
    ComEndCmd();
    return ComGetError();
}

}  // namespace

TEST_F(LinkSimTest, ConnectionSessionByteByByte) {
    StartSim();
    ASSERT_EQ(ConnectAt(19200), 0);
    EXPECT_TRUE(gInstrConnected);
    EXPECT_EQ(gInstrFamily, 1);
    EXPECT_EQ(gInstrModelCode, "13");
    EXPECT_EQ(gInstrSerial, "123456");
    EXPECT_DOUBLE_EQ(gInstrFirmware, 3.03);
    EXPECT_EQ(gInstrOptions, 1);
    EXPECT_EQ(gInstrBaudAtConnect, 19200);
    // Wake-up CR, the empty command, identity, status: nothing else.
    EXPECT_EQ(CtlValue(sim.Ctl("rx")), "\"\\r\\rID\\rIS\\r\"");
    EXPECT_EQ(CtlValue(sim.Ctl("tx")),
              "\"0\\r0\\r0\\rTessarin PVX,13,123456,v3.03,TrackingGenerator\\r0\\r8192\\r\"");
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(LinkSimTest, RefusedIdentitiesDoNotConnect) {
    struct Case {
        const char* control;
    } cases[] = {{"model 45"}, {"status 8191"}, {"id Someone,13,1,v3,x"}};
    StartSim();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        sim.Ctl("reset-faults");
        sim.Ctl(c.control);
        EXPECT_EQ(ConnectAt(19200), 2);
        EXPECT_FALSE(gInstrConnected);
        EXPECT_NE(gComPort.IsOpen, -1);
        sim.Ctl("model 13");
        sim.Ctl("status 8192");
        sim.Ctl("id ");
    }
    EXPECT_EQ(ConnectAt(19200), 0);
}

TEST_F(LinkSimTest, BaudSearchOrderAndSwitch) {
    StartSim({"--baud", "57600"});
    int32_t wanted = 38400;
    ASSERT_EQ(InstrBaudSearch(1, wanted), 0);
    EXPECT_EQ(wanted, 38400);
    EXPECT_TRUE(gInstrConnected);
    EXPECT_EQ(gComPort.BaudRate, 38400);
    EXPECT_EQ(gInstrBaudAtConnect, 57600);
    EXPECT_EQ(CtlValue(sim.Ctl("baud")), "38400");
    EXPECT_EQ(CtlValue(sim.Ctl("rates")), "19200 38400 115200 57600 38400");
    // The link works at the new speed.
    ByteBuf answer;
    EXPECT_EQ(Command("IS", &answer), 0);
    EXPECT_EQ(std::string(answer.begin(), answer.end()), "8192\r");
    // Disconnecting returns the instrument to the rate it was found at.
    InstrDisconnect(true);
    EXPECT_FALSE(gInstrConnected);
    EXPECT_EQ(CtlValue(sim.Ctl("baud")), "57600");
}

TEST_F(LinkSimTest, BaudSearchAtTheWantedRateChangesNothing) {
    StartSim();
    int32_t wanted = 19200;
    ASSERT_EQ(InstrBaudSearch(1, wanted), 0);
    EXPECT_EQ(CtlValue(sim.Ctl("rates")), "19200");
    EXPECT_EQ(CtlValue(sim.Ctl("rx")).find("PC"), std::string::npos);
}

TEST_F(LinkSimTest, UnansweredRateChangeFailsWhenTheOldRateIsGoneToo) {
    StartSim();
    // The instrument switches, but its answer at the new speed is lost: at
    // the old speed nobody answers any more, so the change has failed.
    sim.Ctl("ignore 57600 1");
    int32_t wanted = 57600;
    EXPECT_EQ(InstrBaudSearch(1, wanted), kCmdTimeout);
    EXPECT_FALSE(gInstrConnected);
    EXPECT_NE(gComPort.IsOpen, -1);
    EXPECT_TRUE(SawMessage("57600"));       // 12900, new and old rate
    EXPECT_TRUE(SawMessage("connection error"));  // 12690
}

TEST_F(LinkSimTest, UnansweredRateChangeKeepsTheOldRateWhenItStillAnswers) {
    StartSim();
    sim.Ctl("no-switch");
    int32_t wanted = 57600;
    EXPECT_EQ(InstrBaudSearch(1, wanted), 0);
    EXPECT_TRUE(gInstrConnected);
    EXPECT_EQ(wanted, 19200);
    EXPECT_EQ(gComPort.BaudRate, 19200);
    EXPECT_TRUE(SawMessage("57600"));
    EXPECT_FALSE(SawMessage("connection error"));
    EXPECT_EQ(Command("GL"), 0);
}

TEST_F(LinkSimTest, RemoteLocalAndClock) {
    StartSim();
    ASSERT_EQ(ConnectAt(19200), 0);
    EXPECT_EQ(InstrRemote(30), 0);
    EXPECT_EQ(CtlValue(sim.Ctl("remote")), "1 30");
    EXPECT_EQ(InstrLocal(), 0);
    EXPECT_EQ(CtlValue(sim.Ctl("remote")), "0 30");
    InstrSyncTime();
    std::string clock = CtlValue(sim.Ctl("clock"));
    ASSERT_EQ(clock.size(), 19u) << clock;  // "hh,mm,ss yyyy,mm,dd"
    EXPECT_TRUE(SawMessage("Synchronized"));
    EXPECT_EQ(InstrTimeArg(9, 5, 30), "09,05,30");
    EXPECT_EQ(InstrDateArg(2026, 3, 7), "2026,03,07");
    // A refused argument line ends the command with the instrument's digit.
    sim.Ctl("refuse GR 2");
    EXPECT_EQ(InstrRemote(5), 2);
}

TEST_F(LinkSimTest, DataObjectsReassembledFromAnySplit) {
    StartSim({"--object-size", "2500"});
    ASSERT_EQ(ConnectAt(19200), 0);
    ByteBuf list;
    ASSERT_EQ(ReadObject(list), 0);
    std::vector<InstrNode> nodes;
    ASSERT_TRUE(InstrNodeSplit(list, nodes));
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[2].data.size(), 500u);
    EXPECT_TRUE(nodes[2].last);
    // Pieces of 7 bytes with pauses, and stale bytes waiting before the
    // command: the same object arrives.
    sim.Ctl("split 7 2");
    sim.Ctl("stale 5");
    IntvWait(100);
    ByteBuf again;
    ASSERT_EQ(ReadObject(again), 0);
    EXPECT_EQ(again, list);
}

TEST_F(LinkSimTest, DataObjectFaults) {
    StartSim({"--object-size", "2500"});
    ASSERT_EQ(ConnectAt(19200), 0);
    struct Case {
        const char* control;
        CmdErrorCode want;
    } cases[] = {
        {"bad-node 3", kCmdChecksum},
        {"truncate 900", kCmdTimeout},   // a time-out stays a time-out
        {"drop 10", kCmdChecksum},       // bytes lost: records out of step
        {"endless-object", kCmdBadData}, // never a last node: bounded
        {"extra 3", kCmdBadAck},         // garbage before the acknowledge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        sim.Ctl(c.control);
        ByteBuf list;
        EXPECT_EQ(ReadObject(list), c.want);
        // Usable once the instrument has stopped talking: the next command
        // throws away what is left.
        ComDrainWait();
        EXPECT_EQ(Command("GL"), 0);
    }
}

TEST_F(LinkSimTest, InactivityTimeOutRestartsWithEveryChunk) {
    StartSim({"--object-size", "100"});
    ASSERT_EQ(ConnectAt(19200), 0);
    // Pauses shorter than the medium time-out between chunks: all arrives.
    gComMediumTimeout = 700;
    sim.Ctl("split 30 250");
    ByteBuf list;
    EXPECT_EQ(ReadObject(list), 0);
    EXPECT_EQ(list.size(), 104u);
    // A pause longer than it: a time-out, and nothing is handed on.
    sim.Ctl("split 30 1200");
    EXPECT_EQ(ReadObject(list), kCmdTimeout);
    sim.Ctl("split 0 0");
    IntvWait(1300);  // the rest of the reply, held back by the last pause
    ComDrainWait();
    EXPECT_EQ(Command("GL"), 0);
}

TEST_F(LinkSimTest, EndlessAnswerLineIsBadData) {
    StartSim();
    ASSERT_EQ(ConnectAt(19200), 0);
    sim.Ctl("endless-line");
    ByteBuf answer;
    EXPECT_EQ(Command("ID", &answer), kCmdBadData);
    EXPECT_TRUE(answer.empty());
    ComDrainWait();
    EXPECT_EQ(Command("GL"), 0);
}

TEST_F(LinkSimTest, PacketSeriesRetriesFourTimesAndAbortsAtTheFifth) {
    StartSim({"--screen", "plain", "--screen-size", "2500"});
    ASSERT_EQ(ConnectAt(19200), 0);
    ByteBuf data;
    ASSERT_EQ(ReadPackets(data), 0);
    ASSERT_EQ(data.size(), 2500u);
    const ByteBuf clean = data;

    sim.Ctl("transcript-clear");
    sim.Ctl("bad-packets 4");
    ASSERT_EQ(ReadPackets(data), 0);
    EXPECT_EQ(data, clean);
    EXPECT_EQ(CtlValue(sim.Ctl("rx")), "\"QP\\r0\\r1\\r1\\r1\\r1\\r0\\r0\\r\"");

    sim.Ctl("transcript-clear");
    sim.Ctl("bad-packets 5");
    EXPECT_EQ(ReadPackets(data), kCmdBadData);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(CtlValue(sim.Ctl("rx")), "\"QP\\r0\\r1\\r1\\r1\\r1\\r2\\r\"");
    EXPECT_EQ(Command("GL"), 0);
}

TEST_F(LinkSimTest, TimeOutBreakAndGarbageGiveTheirMessages) {
    StartSim();
    ASSERT_EQ(ConnectAt(19200), 0);
    // Silence: the inactivity time-out.
    sim.Ctl("silent 1");
    EXPECT_EQ(Command("GL"), kCmdTimeout);
    InstrCommErrShow();
    EXPECT_TRUE(SawMessage("Time out waiting for response"));
    TakeMessages();
    EXPECT_EQ(Command("GL"), 0);
    // Garbage instead of an acknowledge.
    sim.Ctl("extra 2");
    EXPECT_EQ(Command("GL"), kCmdBadAck);
    InstrCommErrShow();
    EXPECT_TRUE(SawMessage("Communication error"));
    TakeMessages();
    EXPECT_EQ(Command("GL"), 0);
    // Switched off during a command: it fails without a message, the
    // connection is closed and the reconnect question is due.
    sim.Ctl("mute on");
    sim.Ctl("hangup 300");
    EXPECT_EQ(Command("GL"), kCmdLineEvent);
    InstrCommErrShow();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_FALSE(gInstrConnected);
    EXPECT_TRUE(gInstrTurnedOff);
    // The question comes when the program is idle.
    InstrOffCheck();
    EXPECT_TRUE(SawMessage("has been turned off"));
    EXPECT_FALSE(gInstrTurnedOff);
    TakeMessages();
    // Switched on again: the program connects anew.
    sim.Ctl("mute off");
    IntvWait(400);
    EXPECT_EQ(ConnectAt(19200), 0);
    EXPECT_EQ(Command("GL"), 0);
}

TEST_F(LinkSimTest, LongLineGoesOutWhole) {
    StartSim();
    ASSERT_EQ(ConnectAt(19200), 0);
    sim.Ctl("transcript-clear");
    // More than two pieces of the send buffer; the instrument does not know it.
    const std::string line(70000, 'x');
    EXPECT_EQ(Command(line), 1);
    EXPECT_EQ(CtlValue(sim.Ctl("rx")), "\"" + line + "\\r\"");
}

TEST_F(LinkSimTest, LineEventsDuringACommand) {
    StartSim();
    ASSERT_EQ(ConnectAt(19200), 0);
    // The driver reports line errors through the record's event code, which
    // the housekeeping tick polls while the reply is slow in coming.
    sim.Ctl("delay 300");
    for (int16_t event : {int16_t(1008), int16_t(1004)}) {
        SCOPED_TRACE(event);
        QTimer::singleShot(100, [event] { gComPort.EventCode = event; });
        const CmdErrorCode err = Command("GL");
        if (event == 1008) {
            EXPECT_EQ(err, 0);  // an input overflow alone does not end it
        } else {
            EXPECT_EQ(err, kCmdLineEvent);
            InstrCommErrShow();
            EXPECT_TRUE(SawMessage("Framing error detected"));
        }
        ComDrainWait();
    }
    sim.Ctl("delay 0");
    EXPECT_EQ(Command("GL"), 0);
}

TEST_F(LinkSimTest, SecondCommandWhileOneRunsIsBusy) {
    StartSim();
    ASSERT_EQ(ConnectAt(19200), 0);
    ASSERT_TRUE(ComBeginCmd());
    EXPECT_FALSE(ComBeginCmd());
    EXPECT_EQ(gComError, kCmdBusy);
    ComEndCmd();
    EXPECT_EQ(Command("GL"), 0);
    InstrDisconnect(false);
    EXPECT_EQ(Command("GL"), kCmdNotConnected);
}

TEST_F(LinkSimTest, CommandFromATimerWhileOneRunsIsRefusedAndLeavesItAlone) {
    StartSim();
    ASSERT_EQ(ConnectAt(19200), 0);
    // The reply is slow: a timer (or an automation request) tries its own
    // command meanwhile. It is refused with 6 and the running one goes on
    // to its own answer.
    sim.Ctl("delay 300");
    CmdErrorCode nested = 0;
    QTimer::singleShot(100, [&nested] { nested = Command("GL"); });
    ByteBuf answer;
    EXPECT_EQ(Command("IS", &answer), 0);
    EXPECT_EQ(nested, kCmdBusy);
    EXPECT_EQ(std::string(answer.begin(), answer.end()), "8192\r");
    // The same during a data object that arrives in slow pieces.
    sim.Ctl("delay 0");
    sim.Ctl("split 40 150");
    nested = 0;
    QTimer::singleShot(100, [&nested] { nested = Command("GL"); });
    ByteBuf list;
    EXPECT_EQ(ReadObject(list), 0);
    EXPECT_EQ(nested, kCmdBusy);
    EXPECT_FALSE(list.empty());
    sim.Ctl("split 0 0");
    EXPECT_EQ(Command("GL"), 0);
}

TEST_F(LinkSimTest, WantedRateZeroMeansTheHighest) {
    StartSim();
    int32_t wanted = 0;
    ASSERT_EQ(InstrBaudSearch(1, wanted), 0);
    EXPECT_EQ(wanted, 115200);
    EXPECT_EQ(gComPort.BaudRate, 115200);
    EXPECT_EQ(CtlValue(sim.Ctl("baud")), "115200");
    EXPECT_EQ(Command("GL"), 0);
}

TEST_F(LinkSimTest, MillisecondWaitSharesItsTimerWithANestedWait) {
    // No timer is started for a wait of no time (or less).
    IntvWait(0);
    IntvWait(-5);
    EXPECT_TRUE(IntvDone());
    // A running timer is left alone by a second start.
    IntvStart(5000);
    IntvStart(10);
    EXPECT_EQ(ComTmInterval()->interval(), 5000);
    EXPECT_FALSE(IntvDone());
    IntvTimerTick();  // long before its time: the timer goes on
    EXPECT_FALSE(IntvDone());
    ComTmInterval()->stop();
    // A wait nested through the message loop ends with the running chunk.
    QElapsedTimer clock;
    clock.start();
    qint64 nestedEnd = -1;
    QTimer::singleShot(50, [&] {
        IntvWait(5000);
        nestedEnd = clock.elapsed();
    });
    IntvWait(300);
    EXPECT_GE(nestedEnd, 250);
    EXPECT_LT(nestedEnd, 3000);
    EXPECT_LT(clock.elapsed(), 3000);
}

// A timer may fire early (a coarse one by some per cent); the link's pauses
// and time-outs never end before the time asked for.
TEST_F(LinkSimTest, WaitsNeverEndBeforeTheirTime) {
    using Clock = std::chrono::steady_clock;
    using std::chrono::milliseconds;
    struct Case {
        int ms;
        int earlyEventAt;  // a timer event this early (ms), -1 none
    } cases[] = {{1, -1}, {7, -1}, {50, -1}, {250, -1}, {100, 10}, {250, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ms) + " ms, early event at " + std::to_string(c.earlyEventAt));
        if (c.earlyEventAt >= 0) QTimer::singleShot(c.earlyEventAt, [] { IntvTimerTick(); });
        auto t0 = Clock::now();
        IntvWait(c.ms);
        EXPECT_GE(Clock::now() - t0, milliseconds(c.ms));
        EXPECT_EQ(ComTmInterval()->timerType(), Qt::PreciseTimer);

        if (c.earlyEventAt >= 0) QTimer::singleShot(c.earlyEventAt, [] { ComTimerElapsed(); });
        t0 = Clock::now();
        ComTimerStart(c.ms);
        EXPECT_EQ(ComTmCom()->timerType(), Qt::PreciseTimer);
        EvWaitFor([] { return gComTimedOut; }, 10000);
        EXPECT_TRUE(gComTimedOut);
        EXPECT_GE(Clock::now() - t0, milliseconds(c.ms));
        gComTimedOut = false;
    }
}

TEST_F(LinkSimTest, PacketSeriesThatNeverEndsIsAbortedAsBadData) {
    // More than any screen picture: the series is given up, not collected.
    StartSim({"--screen", "plain", "--screen-size", std::to_string((size_t(4) << 20) + 200000)});
    sim.Ctl("packet-size 60000");
    ASSERT_EQ(ConnectAt(19200), 0);
    ByteBuf data;
    EXPECT_EQ(ReadPackets(data), kCmdBadData);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(Command("GL"), 0);
}

TEST_F(LinkSimTest, RefusedRateChangeDisconnectsWithItsOwnMessageOnly) {
    StartSim();
    // The instrument answers at 19200 but will not change to 57600.
    sim.Ctl("refuse PC 2 -1");
    int32_t wanted = 57600;
    EXPECT_EQ(InstrBaudSearch(1, wanted), 2);
    EXPECT_FALSE(gInstrConnected);
    EXPECT_NE(gComPort.IsOpen, -1);
    EXPECT_TRUE(SawMessage("connection error"));  // 12690
    EXPECT_FALSE(SawMessage("failed"));            // no 12900: nothing was switched
    EXPECT_EQ(CtlValue(sim.Ctl("baud")), "19200");
    TakeMessages();
    // Through the connection dialog: the refusal digit is 2, yet the
    // instrument was there, so "not found" is not reported on top.
    int32_t baud = 57600;
    InstrConnectDlg(1, baud, true);
    EXPECT_FALSE(gInstrConnected);
    EXPECT_TRUE(SawMessage("connection error"));
    EXPECT_FALSE(SawMessage("not found"));
}

TEST_F(LinkSimTest, PortThatCannotBeOpenedEndsTheSearchAtOnce) {
    setenv("ORVISTA_COM1", "/nonexistent/tty", 1);
    EXPECT_EQ(ConnectAt(19200), 1);
    EXPECT_FALSE(gInstrConnected);
    EXPECT_TRUE(SawMessage("Com Port not available"));
    TakeMessages();
    // The search does not go on to other rates on a port that is not there.
    int32_t wanted = 38400;
    EXPECT_EQ(InstrBaudSearch(1, wanted), 1);
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_FALSE(gInstrConnected);
}

TEST_F(LinkSimTest, ReconnectQuestionOnlyWhenIdleAndOnlyOnYes) {
    StartSim();
    gComPortNo = 1;
    gBaudTable[0] = 19200;
    struct Case {
        bool busy;
        int answer;  // 6 Yes, 7 No
        bool asked, connected;
    } cases[] = {{true, 6, false, false}, {false, 7, true, false}, {false, 6, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        bool asked = false;
        SeamSetResponder([&](QDialog* d) {
            if (d->objectName() == "FmConnect") return;
            asked = true;
            for (auto* b : d->findChildren<QPushButton*>())
                if (b->objectName() == (c.answer == 6 ? "BtYes" : "BtNo")) b->click();
        });
        gInstrTurnedOff = true;
        if (c.busy) StatCmdBegin();
        InstrOffCheck();
        if (c.busy) StatCmdEnd();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(gInstrTurnedOff, c.busy);  // kept for the next idle tick
        EXPECT_EQ(gInstrConnected, c.connected);
    }
    gInstrTurnedOff = false;
}

TEST(InstrIniTest, InstrumentSectionRoundTrip) {
    char tmpl[] = "/tmp/orvinstriniXXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string file = std::string(tmpl) + "/Orvista.ini";
    gInstrConnected = false;
    gComPortNo = 7;
    gBaudTable[0] = 57600;
    gComShortTimeout = 1234;
    gComMediumTimeout = 2345;
    gComLongTimeout = 3456;
    InstrIniSave(file);
    gComPortName.clear();
    gBaudTable[0] = 0;
    gComShortTimeout = gComMediumTimeout = gComLongTimeout = 1;
    gIniConnected = true;
    InstrIniLoad(file);
    EXPECT_EQ(gComPortName, "COM7");
    EXPECT_EQ(gBaudTable[0], 57600);
    EXPECT_EQ(gComShortTimeout, 1234);
    EXPECT_EQ(gComMediumTimeout, 2345);
    EXPECT_EQ(gComLongTimeout, 3456);
    EXPECT_FALSE(gIniConnected);
    std::filesystem::remove_all(tmpl);
}
