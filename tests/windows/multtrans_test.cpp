// The series of timed transfers with a fake clock: the counter, the
// countdown, the interval across midnight and the stop request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menus.h"
#include "app/startup.h"
#include "frame/bracket.h"
#include "frame/settings.h"
#include "link/connect.h"
#include "windows/multtrans.h"

namespace {

// Drives a series of transfers on a fake clock: gMultWait moves the clock on instead of sleeping
// and records the countdown panel. Run calls MultTransBegin, MultTransStart and then MultTransNext
// until it returns false, noting the counter panel after each call. The clock and wait functions,
// gMultTrans and the status panels are globals, so each test starts and ends by setting them up
// and putting them back. Separate tests check the auto-save file names and the exchange of
// settings with gIniTransfer and gIniAutoSave.
class Series : public ::testing::Test {
protected:
    void SetUp() override {
        savedClock = gMultClock;
        savedWait = gMultWait;
        gInstrConnected = true;
        gRunMode = 3;
        gStopState = 0;
        gMultClock = [this] { return now; };
        gMultWait = [this](int32_t ms) {
            // The panel is read before the clock moves and before onWait runs, so a wait that
            // onWait interrupts still leaves one entry.
            countdown.push_back(StatPanelText(3));
            now += ms / 1000.0;
            // The clock counts the seconds of a day: 86399 plus 1 becomes 0.
            if (now >= 86400) now -= 86400;
            if (onWait) onWait();
        };
    }
    void TearDown() override {
        // Both lambdas capture this fixture, so they must be gone before it is destroyed.
        gMultClock = savedClock;
        gMultWait = savedWait;
        gInstrConnected = false;
        MultTransStop();
        StatCountdownEnd();
        StatClearCounter();
    }
    // Runs a series as the command does and notes the counter after each
    // transfer; each transfer takes `takes` seconds.
    std::vector<std::string> Run(int16_t interval, int32_t times, double takes = 0) {
        gMultTrans = MultTransRec{};
        gMultTrans.AcqTimes = times;
        gMultTrans.AcqInterval = interval;
        MultTransBegin(true);
        MultTransStart();
        std::vector<std::string> counters;
        // The guard ends a series that would never report its end.
        for (int guard = 0; guard < 100; ++guard) {
            now += takes;
            const bool more = MultTransNext();
            counters.push_back(StatPanelText(4));
            if (!more) break;
        }
        return counters;
    }
    // The distinct countdown texts in the order shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const std::string& c : countdown)
            if (!c.empty() && (out.empty() || out.back() != c)) out.push_back(c);
        return out;
    }

    double now = 1000;
    std::vector<std::string> countdown;
    std::function<void()> onWait;
    std::function<double()> savedClock;
    std::function<void(int32_t)> savedWait;
};

TEST_F(Series, ThreeBackToBackCountWithoutCountdown) {
    EXPECT_EQ(Run(0, 3), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(countdown.empty());
}

TEST_F(Series, IntervalFiveCountsDownFourToZero) {
    Run(5, 2, 1);
    // The transfer uses 1 of the 5 seconds, so the countdown starts at 4; two transfers have one
    // wait between them, hence one run of numbers.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"4", "3", "2", "1"}));
}

TEST_F(Series, IntervalOneShowsNoCountdown) {
    Run(1, 3);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Series, IntervalAcrossMidnight) {
    now = 86399;
    const std::vector<std::string> c = Run(3, 2);
    EXPECT_EQ(c, (std::vector<std::string>{"1", "2"}));
    // From 86399 the second transfer is due at 86402, which the clock shows as 2.
    EXPECT_LT(now, 10) << "the wait ended after midnight, not a day later";
}

TEST_F(Series, StopRequestEndsTheWait) {
    onWait = [] { gStopState = 2; };
    EXPECT_EQ(Run(10, 5), (std::vector<std::string>{"1"}));
    EXPECT_EQ(countdown.size(), 1u);
}

TEST_F(Series, SingleTransferEndsAfterOne) {
    gMultTrans.AcqTimes = 5;
    // With false the AcqTimes of 5 does not count and the first MultTransNext ends the run.
    MultTransBegin(false);
    MultTransStart();
    EXPECT_FALSE(MultTransNext());
    EXPECT_EQ(gMultTransRun.DispMode, 1);
    EXPECT_EQ(StatPanelText(4), "") << "a single transfer shows no counter";
}

}  // namespace

namespace {

TEST(MultAutoSavePath, NamesInTwoLocalesAndRefusedNames) {
    MultTransRec run;
    run.AutoSavePath = "/data";
    run.AutoSaveName = "Sweep";
    run.AutoSaveType = "ZQS";
    // The index counts from 0 and the file number from 1, so 2 gives 0003. Slashes in the date
    // become hyphens and colons in the time become dots.
    EXPECT_EQ(MultAutoSavePath(run, 2, "12/20/2026", "10:05:30 AM"), "/data/Sweep 0003 (12-20-2026 10.05.30 AM).ZQS");
    EXPECT_EQ(MultAutoSavePath(run, 0, "20.12.2026", "10:05:30"), "/data/Sweep 0001 (20.12.2026 10.05.30).ZQS");
    run.AutoSavePath = "/data/";
    run.AutoSaveType = "CSV";
    EXPECT_EQ(MultAutoSavePath(run, 9, "1-2-2027", "1:02:03"), "/data/Sweep 0010 (1-2-2027 1.02.03).CSV");
    run.AutoSaveName = "../up";
    EXPECT_EQ(MultAutoSavePath(run, 0, "d", "t"), "");
    run.AutoSaveName = "Sweep";
    run.AutoSaveType = "EXE";
    EXPECT_EQ(MultAutoSavePath(run, 0, "d", "t"), "");
}

}  // namespace

namespace {

TEST(MultIni, SettingsFileGroupsTravelBothWaysWithoutTheDisplayMode) {
    gIniTransfer = {1, 42, 7};
    gIniAutoSave = {"/data", "Run", "CSV", true};
    // Set to something other than 0 first, so the 0 expected below shows that loading resets it.
    gMultTrans.DispMode = 2;
    MultIniLoad("");
    MultIniLoadAutoSave("");
    EXPECT_EQ(gMultTrans.AcqMode, 1);
    EXPECT_EQ(gMultTrans.AcqTimes, 42);
    EXPECT_EQ(gMultTrans.AcqInterval, 7);
    EXPECT_EQ(gMultTrans.DispMode, 0);
    EXPECT_NE(gMultTrans.AutoSave, 0);
    EXPECT_EQ(gMultTrans.AutoSaveType, "CSV");
    gMultTrans.AcqTimes = 3;
    gMultTrans.AutoSaveName = "Other";
    MultIniSave("");
    MultIniSaveAutoSave("");
    EXPECT_EQ(gIniTransfer.acqTimes, 3);
    EXPECT_EQ(gIniAutoSave.name, "Other");
    gIniTransfer = {};
    gIniAutoSave = {};
    gMultTrans = MultTransRec{};
}

}  // namespace
