// Requests that arrive while the program is busy with a command of its own:
// answered with the busy status at once, never run inside that command.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDialog>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/dde.h"
#include "app/startup.h"
#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "link/connect.h"
#include "link/transfer.h"
#include "platform/eventloop.h"
#include "platform/linkframe.h"
#include "platform/linkpath.h"
#include "windows/dde/ddelink_fixture.h"
#include "windows/livewin_fixture.h"
#include "windows/multtrans.h"
#include "windows/registry.h"
#include "windows/trace/mult.h"

namespace {

// A client started now and left to run; its output once it has ended.
struct AsyncClient {
    QProcess p;
    explicit AsyncClient(const std::vector<std::string>& verbs) {
        QStringList a;
        for (const std::string& v : verbs) a << QString::fromStdString(v);
        p.start(QString::fromStdString(BinDir() + "/orvlink"), a);
        p.closeWriteChannel();
    }
    bool Ended() const { return p.state() == QProcess::NotRunning; }
    std::string Out() { return p.readAllStandardOutput().toStdString(); }
};

class DdeBusy : public DdeLinkTest {
protected:
    void TearDown() override {
        CloseAllWins();
        gMultWait = savedWait;
        DdeLinkTest::TearDown();
    }
    std::function<void(int32_t)> savedWait = gMultWait;
};

TEST_F(DdeBusy, TwoClientsDuringASeriesGetTheBusyStatusAndTheSeriesRunsToItsEnd) {
    Connect();
    Texts();
    ModelessTexts();
    const MultTransRec saved = gMultTrans;
    gMultTrans = MultTransRec{};
    gMultTrans.AcqMode = 0;
    gMultTrans.AcqTimes = 3;
    gMultTrans.AcqInterval = 1;
    gMultTrans.DispMode = 0;

    // In the series' first wait for its interval, two clients send their
    // requests, and the wait lasts until both have their answers.
    std::unique_ptr<AsyncClient> first, second;
    std::string transcript;
    bool bracketOpen = false;
    gMultWait = [&](int32_t ms) {
        if (!first) {
            bracketOpen = StatGetReady() != -1;
            sim.Ctl("transcript-clear");
            first = std::make_unique<AsyncClient>(std::vector<std::string>{"exec", "ScreenColor", "status"});
            second = std::make_unique<AsyncClient>(
                std::vector<std::string>{"exec", "ListDatasets", "status", "exec", "Connect", "status"});
            EvWaitFor([&] { return first->Ended() && second->Ended(); }, 60000);
            transcript = CtlValue(sim.Ctl("rx"));
        }
        savedWait(ms);
    };
    WvCmdDispWvs(true);
    gMultTrans = saved;
    // The series keeps the last sweep's trace blocks, as the program does
    // until it ends.
    InstrTraceBlksFree();

    ASSERT_TRUE(first && second);
    EXPECT_TRUE(bracketOpen) << "the series runs as a command";
    EXPECT_EQ(first->Out(), " 6\n");
    EXPECT_EQ(second->Out(), " 6\n 6\n");
    // Nothing of theirs reached the instrument, and nothing waits for a click.
    EXPECT_EQ(transcript.find("QP"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("LD"), std::string::npos) << transcript;
    EXPECT_EQ(gMultCounter, 3);
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(ModelessTexts().empty());
    EXPECT_TRUE(gInstrConnected);
    EXPECT_FALSE(gDdeBusy);
    // Once the series has ended, the same request runs.
    const ClientRun after = RunClient({"exec", "ScreenColor", "status"});
    EXPECT_EQ(after.out, " 0\n");
    EXPECT_TRUE(Texts().empty());
}

TEST_F(DdeBusy, EachClientReadsTheStatusOfItsOwnCommand) {
    RawClient a, b;
    ASSERT_GE(a.fd, 0);
    ASSERT_GE(b.fd, 0);
    // b's command ends between a's command and a's question for its status.
    EXPECT_EQ(a.Ask(kLinkExecute, "Settings"), "");
    EXPECT_EQ(b.Ask(kLinkExecute, "nonsense"), "");
    EXPECT_EQ(a.Ask(kLinkRequest, "DDEStatus"), " 29");
    EXPECT_EQ(b.Ask(kLinkRequest, "DDEStatus"), " 25");
    // A client that has sent no command reads the program's status, which
    // its link's opening set to 0.
    RawClient c;
    EXPECT_EQ(c.Ask(kLinkRequest, "DDEStatus"), " 0");
}

TEST_F(DdeBusy, WhileTheProgramIsBusyARequestIsAnsweredAtOnceAndNotRun) {
    struct Case {
        const char* why;
        std::function<void()> begin, end;
        const char* status;  // what the refused client reads
    };
    QDialog modal;
    const Case cases[] = {
        {"a command runs", [] { StatCmdBegin(); }, [] { StatCmdEnd(); }, " 6"},
        {"an instrument command runs", [] { gComBusy = true; }, [] { gComBusy = false; }, " 6"},
        {"a dialog waits for the user",
         [&] {
             modal.setModal(true);
             DlgBegin(&modal, false);
         },
         [&] { DlgEnd(&modal); }, " 6"},
        // The client reads the program's status, which the start's end sets.
        {"the program is starting", [] { gStarted = 0; DdeSetStatus(kDdeStatusStarting); },
         [] { gStarted = 1; }, " 26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RawClient a, b;
        ASSERT_EQ(b.Ask(kLinkExecute, "Settings"), "");
        gDdeFromInstr = false;
        c.begin();
        EXPECT_EQ(a.Ask(kLinkExecute, "FromInstr"), "");
        EXPECT_EQ(a.Ask(kLinkRequest, "DDEStatus"), c.status);
        c.end();
        EXPECT_FALSE(gDdeFromInstr) << "not run";
        // The refusal is a's alone; once the program is free, a's next
        // request runs.
        EXPECT_EQ(b.Ask(kLinkRequest, "DDEStatus"), " 29");
        EXPECT_EQ(a.Ask(kLinkExecute, "FromInstr"), "");
        EXPECT_TRUE(gDdeFromInstr);
        gDdeFromInstr = false;
    }
}

}  // namespace
