// Display Sweep against the simulated instrument: the order of the
// requests, the records of the window it fills, and the faults on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mfmain.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "link/sim_fixture.h"
#include "windows/multtrans.h"
#include "windows/registry.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvxfer.h"

namespace {

class DisplaySweep : public LinkSimTest {
protected:
    void SetUp() override {
        LinkSimTest::SetUp();
        MfMainDestroy();
        MfMainCreate();
        WinInitReg();
        WvInitGlobals();
    }
    void TearDown() override {
        for (int16_t w = 1; w <= kWinMax; ++w)
            if (WinInUse(w)) WinClose(w);
        LinkSimTest::TearDown();
    }
    // The one trace window and its active sweep's curve record.
    int16_t OnlyWindow() {
        int16_t found = 0, n = 0;
        for (int16_t w = 1; w <= kWinMax; ++w)
            if (WinInUse(w) && WinGetKind(w) == kWinTrace) found = w, ++n;
        return n == 1 ? found : 0;
    }
    // Connects to the simulator in state, applies the fault controls, clears
    // the transcript and runs one Display Sweep.
    void SweepFrom(const std::string& state, const std::vector<std::string>& controls = {}) {
        Connect();
        ASSERT_EQ(sim.Ctl("settings " + state), "ok");
        for (const std::string& c : controls) ASSERT_EQ(sim.Ctl(c), "ok") << c;
        Rx();
        WvCmdDispWvs(false);
    }
    static const WvCurveRec* CurveOf(int16_t win) {
        const int16_t idx = WvGetCvIdx(WvWinGetActWv(win));
        return idx >= 0 ? &gWvCurveRecs[idx] : nullptr;
    }
};

// The commands of the transcript (lines written as "\r"), with the argument
// of "QW", in order.
std::string Order(const std::string& rx) {
    std::vector<std::string> lines;
    for (size_t at = 0; at <= rx.size();) {
        const size_t end = rx.find("\\r", at);
        lines.push_back(rx.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l == "QS" || l == "QM" || l == "GL" || l == "GR" || l == "QL") out += l + " ";
        if (l == "QW" && i + 1 < lines.size()) out += "QW" + lines[i + 1] + " ";
    }
    return out;
}

TEST_F(DisplaySweep, AnalyzerSweepWithReferenceFillsBothCurves) {
    SweepFrom("analyzer");
    const int16_t win = OnlyWindow();
    ASSERT_NE(win, 0);
    const WvCurveRec* c = CurveOf(win);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->Slots[0][0].Count, 0);
    EXPECT_GT(c->Slots[1][0].Count, 0);
    EXPECT_TRUE(TakeMessages().empty());
    const std::string order = Order(Rx());
    EXPECT_NE(order.find("QS GR QW'r' GR QW'a' GR"), std::string::npos) << order;
    EXPECT_NE(order.find("QW'a' GR QL GR QM GL"), std::string::npos) << order;
    // The state's upper line is on but not in the instrument's store: its
    // check stays on without a curve, so the sweep has no verdict ("?"),
    // never a PASS for a line that was not tested.
    EXPECT_EQ(gWvSweepRecs[WvWinGetActWv(win)].UppLLCheck, 2);
    EXPECT_EQ(c->Slots[3][0].SmpBuf, 0u);
    EXPECT_EQ(c->Verdict, 0);
    EXPECT_EQ(order.substr(order.size() - 3), "GL ") << order;
}

TEST_F(DisplaySweep, NoReferenceTraceGivesOneCurve) {
    SweepFrom("analyzer", {"trace-refuse r 2 1"});
    const int16_t win = OnlyWindow();
    ASSERT_NE(win, 0);
    const WvCurveRec* c = CurveOf(win);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->Slots[0][0].Count, 0);
    EXPECT_EQ(c->Slots[1][0].Count, 0);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(DisplaySweep, SettingsFailingOnceReconnects) {
    SweepFrom("analyzer", {"refuse QS 3 1"});
    EXPECT_NE(OnlyWindow(), 0);
    EXPECT_TRUE(gInstrConnected);
}

TEST_F(DisplaySweep, ActualTraceFailingOnceIsRetriedTwiceIsShown) {
    for (const auto& [times, window] : {std::pair{1, true}, std::pair{2, false}}) {
        Connect();
        ASSERT_EQ(sim.Ctl("settings analyzer"), "ok");
        ASSERT_EQ(sim.Ctl("trace-refuse a 3 " + std::to_string(times)), "ok");
        WvCmdDispWvs(false);
        EXPECT_EQ(OnlyWindow() != 0, window) << times << " failures";
        EXPECT_EQ(TakeMessages().empty(), window) << times << " failures";
        TearDown();
        SetUp();
    }
}

TEST_F(DisplaySweep, TooNewTraceIsReportedWithoutRetry) {
    SweepFrom("analyzer", {"trace-version 9"});
    EXPECT_EQ(OnlyWindow(), 0);
    EXPECT_TRUE(SawMessage("Version not supported"));
    const std::string order = Order(Rx());
    EXPECT_EQ(order.find("QW'a'", order.find("QW'a'") + 1), std::string::npos) << order;
}

TEST_F(DisplaySweep, FailedSweepAddedToTheSelectedWindowLeavesItAsItWas) {
    SweepFrom("analyzer");
    const int16_t win = OnlyWindow();
    ASSERT_NE(win, 0);
    const int16_t wv = WvWinGetActWv(win);
    const int32_t points = CurveOf(win)->Slots[0][0].Count;
    TakeMessages();
    WinSetActive(win);
    const MultTransRec saved = gMultTrans;
    gMultTrans.DispMode = 2;
    gMultTrans.AcqMode = 0;
    gMultTrans.AcqTimes = 1;
    ASSERT_EQ(sim.Ctl("results-version 99"), "ok");
    WvCmdDispWvs(true);
    sim.Ctl("results-version");
    gMultTrans = saved;
    EXPECT_EQ(OnlyWindow(), win) << "the window stays open";
    EXPECT_EQ(WvCount(win), 1) << "the added slot is released";
    EXPECT_EQ(WvWinGetActWv(win), wv);
    EXPECT_EQ(CurveOf(win)->Slots[0][0].Count, points);
    EXPECT_TRUE(SawMessage("Version not supported"));
}

TEST_F(DisplaySweep, OverwriteSeriesReusesItsWindow) {
    for (const char* state : {"chpower", "analyzer"}) {
        Connect();
        ASSERT_EQ(sim.Ctl(std::string("settings ") + state), "ok");
        const MultTransRec saved = gMultTrans;
        gMultTrans = MultTransRec{};
        gMultTrans.DispMode = 0;
        gMultTrans.AcqTimes = 3;
        WvCmdDispWvs(true);
        gMultTrans = saved;
        const int16_t win = OnlyWindow();
        EXPECT_NE(win, 0) << state << ": three transfers, one window";
        EXPECT_EQ(WvCount(win), 1) << state;
        EXPECT_EQ(gMultCounter, 3) << state;
        ASSERT_NE(CurveOf(win), nullptr) << state;
        TearDown();
        SetUp();
    }
}

TEST_F(DisplaySweep, IncompleteThenCompleteAcquisitionFillsOneWindow) {
    SweepFrom("analyzer", {"trace-incomplete 1"});
    const int16_t win = OnlyWindow();
    ASSERT_NE(win, 0);
    EXPECT_EQ(WvCount(win), 1);
    const std::string order = Order(Rx());
    EXPECT_NE(order.find("QW'a' GR QL GR QW'a' GR QM GL"), std::string::npos)
        << "no results after the incomplete record, a second 'a', then the results: " << order;
    EXPECT_EQ(CurveOf(win)->Hdr.SweepPos, CurveOf(win)->Points);
}

TEST_F(DisplaySweep, FailedLaterRecordIsReportedAndEndsTheTransferAsFailed) {
    SweepFrom("analyzer", {"trace-incomplete 1", "results-version 99"});
    sim.Ctl("results-version");
    EXPECT_TRUE(SawMessage("Version not supported"));
    EXPECT_EQ(gMultCounter, 0) << "the transfer did not count as done";
    EXPECT_NE(OnlyWindow(), 0) << "the window of the first record stays";
}

TEST_F(DisplaySweep, ProgressUnitsOfTheSettingsRequest) {
    EXPECT_EQ(WvXferUnits("QS"), 3154);
    EXPECT_EQ(WvXferUnits("QW"), 0);
}

}  // namespace
