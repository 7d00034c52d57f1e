// Display Sweep against the simulated instrument: the order of the
// requests, the records of the window it fills, and the faults on the way.
#include <gtest/gtest.h>

#include <string>

#include "app/mfmain.h"
#include "link/comport.h"
#include "link/identity.h"
#include "link/sim_fixture.h"
#include "windows/multtrans.h"
#include "windows/registry.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvxfer.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/mdichild.h"
#include <QMdiSubWindow>
#include <iostream>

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
    static const WvCurveRec* CurveOf(int16_t win) {
        const int16_t idx = WvGetCvIdx(WvWinGetActWv(win));
        return idx >= 0 ? &gWvCurveRecs[idx] : nullptr;
    }
};

// Positions of the commands in the transcript, in order.
std::string Order(const std::string& rx) {
    std::string out;
    for (const char* c : {"QS", "QW", "QL", "QM", "GL"}) (void)c;
    for (size_t i = 0; i + 1 < rx.size(); ++i) {
        const std::string two = rx.substr(i, 2);
        if (two == "QS" || two == "QW" || two == "QM" || two == "QL" || two == "GL" || two == "GR") {
            out += two + " ";
            ++i;
        }
    }
    return out;
}

TEST_F(DisplaySweep, AnalyzerSweepWithReferenceFillsBothCurves) {
    Connect();
    ASSERT_EQ(sim.Ctl("settings analyzer"), "ok");
    Rx();
    WvCmdDispWvs(false);
    const int16_t win = OnlyWindow();
    ASSERT_NE(win, 0) << Order(Rx());
    const WvCurveRec* c = CurveOf(win);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->Slots[0][0].Count, 0);
    EXPECT_GT(c->Slots[1][0].Count, 0);
    EXPECT_TRUE(TakeMessages().empty());
    MfWv* f = WvWinForm(win);
    std::cerr << "SIZE " << f->width() << "x" << f->height() << " sub " << MdiChildOf(f)->width() << "x" << MdiChildOf(f)->height() << "\n";
}

}  // namespace
