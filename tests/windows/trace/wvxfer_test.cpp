// Display Sweep against the simulated instrument: the order of the
// requests, the records of the window it fills, and the faults on the way.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <functional>

#include <string>
#include <vector>

#include "app/menus.h"
#include "orvgen.h"
#include "app/mfmain.h"
#include "link/comport.h"
#include "link/connect.h"
#include "link/identity.h"
#include "link/sim_fixture.h"
#include "windows/livewin_fixture.h"
#include "windows/multtrans.h"
#include "windows/registry.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvxfer.h"
#include "windows/winviewcmds.h"

namespace {

// Runs Display Sweep against the instrument simulator and checks both ends of it: the requests the
// simulator received, and the window, sweep and curve records left behind. A test puts the
// simulator into a named state, may add faults, empties the transcript and runs the command. Order
// then reduces the transcript to a short string for comparison, while OnlyWindow and CurveOf lead
// to the records. Windows, messages and the gMult variables are shared program state, so tests
// with several cases call TearDown and SetUp between them, and tests that alter gMultTrans put it
// back.
class DisplaySweep : public LiveWinTest {
protected:
    // The one trace window and its active sweep's curve record.
    int16_t OnlyWindow() {
        // Zero stands for both no trace window and more than one. A nonzero result therefore also
        // proves that the command opened no second window.
        int16_t found = 0, n = 0;
        for (int16_t w = 1; w <= kWinMax; ++w)
            if (WinInUse(w) && WinGetKind(w) == kWinTrace) found = w, ++n;
        return n == 1 ? found : 0;
    }
    // Connects to the simulator in state, applies the fault controls, clears
    // the transcript and runs one Display Sweep.
    void SweepFrom(const std::string& state, const std::vector<std::string>& controls = {},
                   const std::vector<std::string>& args = {}) {
        Connect(args);
        // A failed ASSERT returns from this helper only, not from the test that called it. The
        // sweep is then not run, and the caller goes on to its own checks.
        ASSERT_EQ(sim.Ctl("settings " + state), "ok");
        for (const std::string& c : controls) ASSERT_EQ(sim.Ctl(c), "ok") << c;
        // This has to come after Connect and the controls, so that the requests made while
        // connecting do not appear in the order a test compares.
        Rx();
        WvCmdDispWvs(false);
    }
    static const WvCurveRec* CurveOf(int16_t win) {
        // The way leads from the window to its active sweep and from there to the curve index,
        // which is negative when there is none. The result points into the global gWvCurveRecs, so
        // it must not be used after TearDown.
        const int16_t idx = WvGetCvIdx(WvWinGetActWv(win));
        return idx >= 0 ? &gWvCurveRecs[idx] : nullptr;
    }
};

// The commands of the transcript (lines written as "\r"), with the argument
// of "QW", in order.
std::string Order(const std::string& quoted) {
    // The transcript comes in double quotes.
    const std::string rx =
        quoted.size() >= 2 && quoted.front() == '"' ? quoted.substr(1, quoted.size() - 2) : quoted;
    std::vector<std::string> lines;
    // The separator is two characters, a backslash and an r, hence the step of 2 below. With <= a
    // text that ends in a separator yields a last empty line, and an empty transcript yields one
    // empty line; neither matches a command.
    for (size_t at = 0; at <= rx.size();) {
        const size_t end = rx.find("\\r", at);
        lines.push_back(rx.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // The space after each command keeps the parts apart and makes a finished transfer end in
        // the three characters "GL ", which several tests cut off and compare.
        if (l == "QS" || l == "QM" || l == "GL" || l == "GR" || l == "QL") out += l + " ";
        // The argument of QW stands on the line after it: the lines QW and 'a' become "QW'a' ".
        // The argument line itself matches no command on its own turn, so it is not added twice.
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
    // The requests must come as settings, reference trace 'r', actual trace 'a', limit line,
    // results and GL. The two searches overlap at 'a' and so cover the whole run without fixing
    // what precedes QS.
    EXPECT_NE(order.find("QS GR QW'r' GR QW'a' GR"), std::string::npos) << order;
    EXPECT_NE(order.find("QW'a' GR QL GR QM GL"), std::string::npos) << order;
    // The state's upper line is the instrument's GSM_MASK, which the trace
    // stays below.
    EXPECT_EQ(gWvSweepRecs[WvWinGetActWv(win)].UppLLCheck, 2);
    EXPECT_NE(c->Slots[3][0].SmpBuf, 0u);
    EXPECT_EQ(c->Verdict, 2);
    EXPECT_EQ(order.substr(order.size() - 3), "GL ") << order;
}

TEST_F(DisplaySweep, NoReferenceTraceGivesOneCurve) {
    // The last number is how often the request is refused. A single refusal of 'r' already leaves
    // the reference slot empty and the sweep goes on without a message, whereas a refused 'a' is
    // asked for again.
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
    // One refusal only: the command has to recover by itself and still deliver its window.
    SweepFrom("analyzer", {"refuse QS 3 1"});
    EXPECT_NE(OnlyWindow(), 0);
    EXPECT_TRUE(gInstrConnected);
}

TEST_F(DisplaySweep, SettingsFailingAgainAfterTheReconnectSaySo) {
    const struct {
        const char* name;
        std::vector<std::string> controls;
        bool connected;
        // The whole list is compared, so an extra message fails the case as much as a missing one.
        std::vector<std::string> messages;
    } cases[] = {
        {"the instrument answers no more", {"bad-node 2", "ignore \"\" 50"}, false,
         {"Spectrum Analyzer not found at communication port."}},
        {"the repeated request is refused", {"bad-node 2", "fail-nth QS 2 3"}, true,
         {"Communication error:\nCommand for the PVX is in progress.\nPlease try again."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SweepFrom("analyzer", c.controls);
        EXPECT_EQ(OnlyWindow(), 0);
        EXPECT_EQ(gInstrConnected, c.connected);
        EXPECT_EQ(TakeMessages(), c.messages);
        // The framework calls SetUp and TearDown once around the test body, so a loop has to renew
        // the fixture itself. The final SetUp pairs with the framework's own TearDown. Without
        // this, windows of an earlier case would count in OnlyWindow.
        TearDown();
        SetUp();
    }
}

TEST_F(DisplaySweep, ActualTraceFailingOnceIsRetriedTwiceIsShown) {
    for (const auto& [times, window] : {std::pair{1, true}, std::pair{2, false}}) {
        Connect();
        ASSERT_EQ(sim.Ctl("settings analyzer"), "ok");
        ASSERT_EQ(sim.Ctl("trace-refuse a 3 " + std::to_string(times)), "ok");
        WvCmdDispWvs(false);
        // Window and message exclude each other: one failure gives a window and no message, two
        // give a message and no window.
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
    // The second search starts one past the first hit, so finding nothing means that 'a' was
    // requested at most once.
    EXPECT_EQ(order.find("QW'a'", order.find("QW'a'") + 1), std::string::npos) << order;
}

TEST_F(DisplaySweep, FailedSweepAddedToTheSelectedWindowLeavesItAsItWas) {
    SweepFrom("analyzer");
    const int16_t win = OnlyWindow();
    ASSERT_NE(win, 0);
    const int16_t wv = WvWinGetActWv(win);
    const int32_t points = CurveOf(win)->Slots[0][0].Count;
    TakeMessages();
    // The transfer below adds its sweep to the selected window, so this one has to be active
    // first.
    WinSetActive(win);
    const MultTransRec saved = gMultTrans;
    gMultTrans.DispMode = 2;
    gMultTrans.AcqMode = 0;
    gMultTrans.AcqTimes = 1;
    // Results are requested after the traces, so this failure comes late, when the added sweep
    // already has its slot. That is what makes the release of the slot worth checking.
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
        // Starting from a default record keeps leftover settings, such as an interval, out of the
        // series.
        gMultTrans = MultTransRec{};
        gMultTrans.DispMode = 0;
        gMultTrans.AcqTimes = 3;
        WvCmdDispWvs(true);
        gMultTrans = saved;
        const int16_t win = OnlyWindow();
        EXPECT_NE(win, 0) << state << ": three transfers, one window";
        EXPECT_EQ(WvCount(win), 1) << state;
        // The counter tells three finished transfers from a series that stopped after the first,
        // which would also leave one window with one sweep.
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
    // The limit line is fetched once, after the first record, and is not asked for again with the
    // second 'a'.
    EXPECT_NE(order.find("QW'a' GR QL GR QW'a' GR QM GL"), std::string::npos)
        << "no results after the incomplete record, a second 'a', then the results: " << order;
    // The sweep position equals the number of points only when the last record covers the whole
    // sweep.
    EXPECT_EQ(CurveOf(win)->Hdr.SweepPos, CurveOf(win)->Points);
}

TEST_F(DisplaySweep, FailedLaterRecordIsReportedAndEndsTheTransferAsFailed) {
    // The incomplete first record has already opened the window when the results fail on the
    // second one. This is why the window stays here, while a transfer failing on its first record
    // leaves none.
    SweepFrom("analyzer", {"trace-incomplete 1", "results-version 99"});
    sim.Ctl("results-version");
    EXPECT_TRUE(SawMessage("Version not supported"));
    EXPECT_EQ(gMultCounter, 0) << "the transfer did not count as done";
    EXPECT_NE(OnlyWindow(), 0) << "the window of the first record stays";
}

TEST_F(DisplaySweep, UnknownMeasurementModeIsReported) {
    SweepFrom("unknown-mode");
    EXPECT_EQ(OnlyWindow(), 0);
    EXPECT_TRUE(SawMessage("Error in data received from the")) << ::testing::PrintToString(messages);
    const std::string order = Order(Rx());
    // The mode is rejected from the settings alone, before a trace or results are requested, yet
    // the transfer still ends with GL.
    EXPECT_EQ(order.find("QW"), std::string::npos) << order;
    EXPECT_EQ(order.find("QM"), std::string::npos) << order;
    EXPECT_EQ(order.substr(order.size() - 3), "GL ") << order;
}

TEST_F(DisplaySweep, ProgressUnitsOfTheSettingsRequest) {
    EXPECT_EQ(WvXferUnits("QS"), 3154);
    EXPECT_EQ(WvXferUnits("QW"), 0);
}

// Instrument states against what their sweep leaves in the window: the
// requests in order, the curves, verdict, checks, markers and views.
struct StateCase {
    const char* name;
    const char* state;
    std::vector<std::string> args;      // simulator start arguments
    std::vector<std::string> controls;  // fault and fixture controls
    // A null pointer skips the comparison of the order; the case then checks only the final state.
    const char* order;                  // the requests, exactly
    // Runs after the window and its curve are known to exist and before the fixture is torn down,
    // so it can use both directly.
    std::function<void(int16_t win, const WvCurveRec& c)> check;
};

const std::vector<std::string> kFw13 = {"--firmware", "v13.10"};

// Returns 0 when there is no buffer or the point lies past the end. As 0 is also a valid level,
// the reference level itself, callers should check Count first. The point must not be negative.
// The lock takes the address of a handle, so a local copy is used, and the value is read out
// before the unlock.
int32_t Sample(const WvCurveSlotRec& slot, int32_t point) {
    GenElems h = slot.SmpBuf;
    if (h == 0 || point >= slot.Count) return 0;
    const int32_t v = static_cast<const int32_t*>(GenElemsLock(&h))[point];
    GenElemsUnlock(&h);
    return v;
}
// The order for states with a single limit line; a state with both an upper and a lower line shows
// QL twice.
constexpr const char* kOneLine = "GR QS GR QW'r' GR QW'a' GR QL GR QM GL ";

// The cases differ in how much is repeated. Averaging fetches only 'a' and the results again,
// while a failed results request repeats both traces and the limit line as well, but not the
// settings.
TEST_F(DisplaySweep, InstrumentStatesFillTheWindow) {
    const StateCase cases[] = {
        {"both lines hold the trace", "limits", {}, {}, "GR QS GR QW'r' GR QW'a' GR QL QL GR QM GL ",
         [](int16_t, const WvCurveRec& c) {
             // Kind 0 is the actual trace, 1 the reference, 2 the lower line and 3 the upper line.
             for (int kind = 0; kind < 4; ++kind) EXPECT_GT(c.Slots[kind][0].Count, 0) << "curve kind " << kind;
             EXPECT_EQ(c.Verdict, 2);
             // The lines' levels count from the trace's reference level
             // (-20 dBm): -25 dBm is 5 dB below it, -100 dBm 80 dB.
             EXPECT_EQ(Sample(c.Slots[3][0], 150), int32_t(-5 * 58054.90123374351));
             // The conversion cuts off the fraction: -80 times 58054.90123 is -4644392.0987, so
             // -4644392 is expected, and -5 dB above gives -290274. The comparison is exact, so a
             // different rounding would show.
             EXPECT_EQ(Sample(c.Slots[2][0], 150), int32_t(-80 * 58054.90123374351));
         }},
        {"trace above the upper line", "limits-fail", {}, {}, "GR QS GR QW'r' GR QW'a' GR QL QL GR QM GL ",
         [](int16_t, const WvCurveRec& c) {
             // With both lines present, the verdict of 1 comes from comparing the trace, not from
             // a line that failed to load.
             EXPECT_GT(c.Slots[2][0].Count, 0);
             EXPECT_GT(c.Slots[3][0].Count, 0);
             EXPECT_EQ(c.Verdict, 1);
         }},
        {"thresholds, search range and VSWR limit", "checks", kFw13, {}, "GR QS GR QW'r' GR QW'a' GR QL GR QM GL ",
         [](int16_t win, const WvCurveRec&) {
             const WvSweepRec& sw = gWvSweepRecs[WvWinGetActWv(win)];
             EXPECT_EQ(sw.LowThrCheck, 2);
             EXPECT_EQ(sw.UppThrCheck, 2);
             // Levels count from the reference level.
             EXPECT_NEAR(sw.UppThrLvl / 58054.9, -5, 0.01);
             EXPECT_NEAR(sw.LowThrLvl / 58054.9, -60, 0.01);
             EXPECT_EQ(sw.VswrCheck, 2);
             EXPECT_EQ(sw.VswrLimit, 3);
             const WvWindowRec* w = WvWinRecOf(win);
             EXPECT_NE(w->SearchLimOn, 0);
             EXPECT_EQ(w->SearchStart, 1.2e9);
             EXPECT_EQ(w->SearchStop, 1.8e9);
         }},
        {"checks off", "analyzer", {}, {}, kOneLine,
         [](int16_t win, const WvCurveRec& c) {
             const WvSweepRec& sw = gWvSweepRecs[WvWinGetActWv(win)];
             EXPECT_EQ(sw.LowThrCheck, 0);
             EXPECT_EQ(sw.VswrCheck, 1) << "an instrument VSWR limit that is off gives check 1";
             const WvWindowRec* w = WvWinRecOf(win);
             EXPECT_EQ(w->SearchLimOn, 0);
             // With the search range off, its start falls back to the start of the curve.
             EXPECT_EQ(w->SearchStart, c.XStart);
         }},
        {"Smith chart zoomed on the instrument", "smith-zoom", kFw13, {}, kOneLine,
         [](int16_t win, const WvCurveRec&) {
             const WvWindowRec* w = WvWinRecOf(win);
             EXPECT_EQ(w->SmithZoomed, 2);
             EXPECT_EQ(w->SmithZoom, 2);
             EXPECT_NEAR(w->SmithPanX, (103 - 51.5) / 57, 1e-9);
             EXPECT_EQ(w->SmithPanY, 0);
             EXPECT_EQ(gWvSweepRecs[WvWinGetActWv(win)].VswrCheck, 2);
         }},
        {"Smith chart at the instrument's default view", "tracking", {}, {}, kOneLine,
         [](int16_t win, const WvCurveRec&) {
             const WvWindowRec* w = WvWinRecOf(win);
             EXPECT_EQ(w->SmithZoomed, 0);
             EXPECT_EQ(w->SmithZoom, 1) << "not zoomed";
             // The instrument's default centre 80, 54 at factor 2.
             EXPECT_NEAR(w->SmithPanX, 0.5, 1e-12);
             // An unzoomed view still carries pan values, here 0.5 and about 0.498, so a nonzero
             // pan does not mean the chart is zoomed.
             EXPECT_NEAR(w->SmithPanY, 54 / 108.5, 1e-12);
         }},
        {"averaging redraws until complete", "average", {}, {},
         "GR QS GR QW'r' GR QW'a' GR QL GR QM GR QW'a' GR QM GR QW'a' GR QM GR QW'a' GR QM GL ",
         [](int16_t win, const WvCurveRec& c) {
             EXPECT_EQ(WvCount(win), 1);
             // The order above holds four 'a' requests, each followed by results, and both
             // counters stand at 4 after the last. All four passes refill the same sweep.
             EXPECT_EQ(c.Hdr.Aux9, 4);
             EXPECT_EQ(c.Hdr.Aux10, 4);
         }},
        {"results failing once are fetched again", "analyzer", {}, {"fail-nth QM 1 3"},
         "GR QS GR QW'r' GR QW'a' GR QL GR QM GR QW'r' GR QW'a' GR QL GR QM GL ",
         [](int16_t, const WvCurveRec& c) { EXPECT_GT(c.Slots[0][0].Count, 0); }},
        {"settings failing once reconnect", "analyzer", {}, {"fail-nth QS 1 3"}, nullptr,
         [](int16_t, const WvCurveRec& c) {
             EXPECT_GT(c.Slots[0][0].Count, 0);
             EXPECT_TRUE(gInstrConnected);
         }},
    };
    for (const StateCase& k : cases) {
        SCOPED_TRACE(k.name);
        SweepFrom(k.state, k.controls, k.args);
        const std::string order = Order(Rx());
        const int16_t win = OnlyWindow();
        ASSERT_NE(win, 0) << order;
        if (k.order) { EXPECT_EQ(order, k.order); }
        const WvCurveRec* c = CurveOf(win);
        ASSERT_NE(c, nullptr);
        k.check(win, *c);
        // This holds for the fault cases too: a request that fails once must be recovered without
        // telling the user.
        EXPECT_TRUE(TakeMessages().empty());
        TearDown();
        SetUp();
    }
}

// Markers from the instrument's marker buffer, by record version: the
// frequency marker given as A + B in Hz, the delta marker by D (versions 4
// and later) or as a distance to marker 1, the code-2 marker with its
// second x, the reference marker, one off and one of an unknown code.
TEST_F(DisplaySweep, MarkersFromTheInstrumentByRecordVersion) {
    // The versions lie on both sides of 4, where the delta marker changes its form. The result
    // must be the same: marker 1 at 1.5 GHz and a distance of 0.2 GHz also give 1.7 GHz.
    for (const int version : {1, 3, 6}) {
        SCOPED_TRACE(version);
        SweepFrom("markers", {"marker-version " + std::to_string(version)});
        const int16_t win = OnlyWindow();
        ASSERT_NE(win, 0);
        const WvWindowRec* w = WvWinRecOf(win);
        struct Want {
            int16_t drawn;
            int32_t type;
            double x;
        } const want[kWvMarkers + 1] = {
            {}, {-1, 1, 1.5e9}, {-1, 2, 1.7e9}, {-1, 5, 1.2e9}, {-1, 4, 1.1e9}, {0, 0, kWvXUnset}, {0, 0, kWvXUnset},
        };
        // Entry 0 of the table is a filler, so that the index equals the marker number. The last
        // two entries, the marker that is off and the one of unknown code, must both end undrawn,
        // with type 0 and no position.
        for (int i = 1; i <= kWvMarkers; ++i) {
            EXPECT_EQ(w->Markers[i].Drawn != 0, want[i].drawn != 0) << "marker " << i;
            EXPECT_EQ(w->Markers[i].Type, want[i].type) << "marker " << i;
            EXPECT_DOUBLE_EQ(w->Markers[i].Xval, want[i].x) << "marker " << i;
            EXPECT_EQ(w->MrkInstr[i].Type, want[i].type) << "marker " << i;
        }
        EXPECT_DOUBLE_EQ(w->Markers[3].ReadoutX, 1.3e9);
        TearDown();
        SetUp();
    }
}

// Result-only modes open their result window without any trace request.
TEST_F(DisplaySweep, ResultModesOpenTheirResultWindow) {
    const struct {
        const char* state;
        std::vector<std::string> args;
    } cases[] = {{"receiver", {}}, {"dtv", {"--model", "63", "--firmware", "v12.00"}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.state);
        SweepFrom(k.state, {}, k.args);
        const std::string order = Order(Rx());
        // A single QW would mean that a trace was requested; the results request alone has to open
        // the window.
        EXPECT_EQ(order.find("QW"), std::string::npos) << order;
        EXPECT_NE(order.find("QM"), std::string::npos) << order;
        const int16_t win = OnlyWindow();
        ASSERT_NE(win, 0) << order;
        EXPECT_TRUE(TakeMessages().empty());
        TearDown();
        SetUp();
    }
}

// Esc during a running average: the pass under way ends, no further
// request is sent, and the instrument is returned to local operation.
TEST_F(DisplaySweep, EscStopsBeforeTheNextRequest) {
    Connect();
    ASSERT_EQ(sim.Ctl("settings average"), "ok");
    ASSERT_EQ(sim.Ctl("delay 150"), "ok");
    Rx();
    // The command returns only when it is finished, so the key has to come from a timer that fires
    // while it runs. 27 is the code of Esc. Left alone, this state would send four 'a' requests;
    // here there may be one at most.
    QTimer::singleShot(400, [] { MnKeyUp(27, 0); });
    WvCmdDispWvs(false);
    const std::string order = Order(Rx());
    EXPECT_EQ(order.find("QW'a'", order.find("QW'a'") + 1), std::string::npos) << order;
    EXPECT_EQ(order.substr(order.size() - 3), "GL ") << order;
    EXPECT_FALSE(gMultRunning);
}

// An overwrite series reuses its window only while that holds the one
// sweep it brought: a second sweep put in between sends the next transfer
// to a new window, which the transfer after it reuses. The curves differ
// from request to request (the peak walks), so each refill shows.
TEST_F(DisplaySweep, OverwriteSeriesLeavesAWindowThatGotASecondSweep) {
    Connect();
    ASSERT_EQ(sim.Ctl("settings limits"), "ok");
    ASSERT_EQ(sim.Ctl("trace-walk 40"), "ok");
    const auto savedClock = gMultClock;
    const auto savedWait = gMultWait;
    double now = 1000;
    int waits = 0;
    // The series reads its time from this variable, and the wait below moves it forward: 1000 ms
    // takes it from 1000 to 1001. The interval passes without real waiting. Both functions refer
    // to locals of this test, so they must be restored before it ends.
    gMultClock = [&now] { return now; };
    gMultWait = [&](int32_t ms) {
        now += ms / 1000.0;
        // The first wait falls between the first and the second transfer. The sweep added here
        // makes the window hold two, so the second transfer may no longer overwrite it.
        if (waits++ == 0) {
            const int16_t win = OnlyWindow();
            ASSERT_NE(win, 0);
            const int16_t wv = WvAlloc(win);
            ASSERT_NE(wv, 0);
            WvInit(gWvSweepRecs[wv], win, wv, false);
        }
    };
    const MultTransRec saved = gMultTrans;
    gMultTrans = MultTransRec{};
    gMultTrans.DispMode = 0;
    gMultTrans.AcqTimes = 3;
    gMultTrans.AcqInterval = 1;
    WvCmdDispWvs(true);
    gMultTrans = saved;
    gMultClock = savedClock;
    gMultWait = savedWait;
    std::vector<int16_t> counts;
    int16_t last = 0;
    for (int16_t w = 1; w <= kWinMax; ++w)
        if (WinInUse(w) && WinGetKind(w) == kWinTrace) counts.push_back(WvCount(w)), last = w;
    // The first window keeps its own sweep and the added one. The second holds a single sweep,
    // although two transfers went into it.
    EXPECT_EQ(counts, (std::vector<int16_t>{2, 1}));
    EXPECT_EQ(gMultCounter, 3);
    // Three 'a' replies: the peak moved 3 x 40 points from point 150.
    const WvCurveRec* c = CurveOf(last);
    ASSERT_NE(c, nullptr);
    const WvCurveSlotRec& slot = c->Slots[0][0];
    ASSERT_EQ(slot.Count, 301);
    int32_t at = 0;
    for (int32_t p = 1; p < 301; ++p)
        if (Sample(slot, p) > Sample(slot, at)) at = p;
    // The peak stands at 190, 230 and 270 after the three replies. Finding 270 proves that the
    // third transfer refilled the second window; 230 would mean that the data of the second were
    // still there.
    EXPECT_EQ(at, 270);
}

}  // namespace
