// From the instrument to the sweep settings dialog, as a user works:
// Display Sweep from the simulator, the dialog answered through the seam,
// and the window's tables and scale as they follow.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <deque>
#include <functional>

#include "app/mfmain.h"
#include "link/sim_fixture.h"
#include "panels/wvset.h"
#include "panels/wvsetdlg.h"
#include "platform/cp1252.h"
#include "platform/dialogseam.h"
#include "windows/livewin_fixture.h"
#include "windows/registry.h"
#include "windows/tables/wvtscslots.h"
#include "windows/trace/mult.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvxfer.h"
#include "wvset_fixture.h"

namespace {

// Each test queues its clicks in answers before it calls WvSetDlgOpen. The queued function runs
// while the dialog is up and has to click Close, after which the test goes on and reads the
// records.
class SweepSettingsLive : public LiveWinTest {
protected:
    void SetUp() override {
        LiveWinTest::SetUp();
        gMfMain->show();
        AnswerInTurn();
    }
    // Every text of the trace and status tables of the window's active sweep.
    static std::vector<std::string> TableTexts(int16_t win) {
        // Each row becomes lead|value|unit, starting at index 1. Value and Unit are read with
        // Lead's index, so the three columns must be equally long.
        std::vector<std::string> all;
        const WvTscSlotRec& s = gWvTscSlots[WvWinGetActWv(win)];
        for (const WvTscColumns* c : {&s.TraceText, &s.StatusText})
            for (size_t i = 1; i < c->Lead.size(); ++i)
                all.push_back(c->Lead[i] + "|" + c->Value[i] + "|" + c->Unit[i]);
        return all;
    }
    // A match on part of a row is enough, so a test can look for a value without knowing its lead
    // text or unit.
    static bool Holds(const std::vector<std::string>& texts, const std::string& part) {
        for (const std::string& t : texts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

// The entry's text must match after conversion from code page 1252. An absent text gives -1, which
// setCurrentIndex takes as no selection.
int IndexIn(QComboBox* list, const char* text) { return list->findText(Cp1252ToQ(text)); }

}  // namespace

TEST_F(SweepSettingsLive, AReflectionSweepShownAsSmithChartWithAVswrLimit) {
    const int16_t win = SweepFrom("reflection");
    ASSERT_GT(win, 0);
    const int16_t wv = WvWinGetActWv(win);
    const int16_t idx = WvGetCvIdx(wv);
    ASSERT_EQ(gWvSettingsRecs[idx].TgDisplay, 0);
    // The instrument's upper limit line is on: no linear range.
    ASSERT_EQ(gWvSweepRecs[wv].UppLLCheck, 2);
    // The answer fills these while the dialog is open, and they are checked after it has closed.
    // They start at values the checks reject, so an answer that never ran fails the test.
    bool listEnabled = false;
    int ranges = 0;
    answers.push_back([&](QDialog* d) {
        auto* f = static_cast<FmWvSet*>(d);
        listEnabled = f->CbMeasTraceMode->isEnabled();
        ranges = f->CbRange->count();
        f->CbMeasTraceMode->setCurrentIndex(IndexIn(f->CbMeasTraceMode, "Smith Chart"));
        f->CbVSWRLimit->setChecked(true);
        f->TxVSWRLim->setText("2.00");
        // Qt sends textEdited only for a user's typing, not for setText, so the signal is emitted
        // by hand to stand for the keystrokes.
        emit f->TxVSWRLim->textEdited(f->TxVSWRLim->text());
        f->BtClose->click();
    });
    WvSetDlgOpen();
    EXPECT_TRUE(listEnabled) << "magnitude and phase per point";
    // Without a limit line a reflection magnitude sweep offers 28 ranges. The checked upper limit
    // takes the linear one away, which leaves 27.
    EXPECT_EQ(ranges, 27) << "a reflection magnitude sweep: dB, VSWR, rho and mrho";
    EXPECT_EQ(gWvSettingsRecs[idx].TgDisplay, 3);
    EXPECT_EQ(gWvSweepRecs[wv].VswrCheck, 2);
    EXPECT_EQ(gWvSweepRecs[wv].VswrLimit, 2);
    const std::vector<std::string> texts = TableTexts(win);
    EXPECT_TRUE(Holds(texts, "2.00")) << "the VSWR limit";
    EXPECT_EQ(gWvSweepRecs[wv].UppLLCheck, 0) << "the display change dropped the limit lines";
    // A verdict of 2 reads Pass in the tables and another non-zero one Fail. The test accepts
    // either, as long as text and record agree.
    const int16_t verdict = gWvCurveRecs[idx].Verdict;
    ASSERT_NE(verdict, 0) << "the VSWR check gives a verdict";
    EXPECT_TRUE(Holds(texts, verdict == 2 ? "Pass" : "Fail")) << "the verdict";
}

TEST_F(SweepSettingsLive, FiveDbPerDivisionOnAnAnalyzerSweep) {
    const int16_t win = SweepFrom("analyzer");
    ASSERT_GT(win, 0);
    const int16_t wv = WvWinGetActWv(win);
    // This is a reference, so c.YDivs read after the dialog shows the new state, while divs below
    // keeps the old number.
    const WvCurveRec& c = gWvCurveRecs[WvGetCvIdx(wv)];
    const int16_t divs = c.YDivs;
    // YRef is the level at the middle of the grid, so the top lies half the divisions above it.
    // With 10 divisions, going from 10 to 5 dB shrinks that half from 50 to 25 dB, and YRef must
    // rise by 25 to hold the top.
    const double top = gWvSweepRecs[wv].YRef + divs * gWvSweepRecs[wv].YDiv / 2;
    answers.push_back([&](QDialog* d) {
        auto* f = static_cast<FmWvSet*>(d);
        f->CbRange->setCurrentIndex(IndexIn(f->CbRange, "5 dB/div"));
        f->BtClose->click();
    });
    WvSetDlgOpen();
    const WvSweepRec& sw = gWvSweepRecs[wv];
    EXPECT_EQ(sw.YDiv, 5);
    EXPECT_EQ(c.YDivs, divs) << "the same grid";
    EXPECT_EQ(sw.YRef + divs * sw.YDiv / 2, top) << "the reference level stays at the top";
    EXPECT_TRUE(Holds(TableTexts(win), "5 dB/div"));
}

TEST_F(SweepSettingsLive, OpeningAndClosingLeavesSweepsFromTheInstrumentAlone) {
    // One connection serves all the states; sim.Ctl switches what the simulator sends before each
    // transfer.
    Connect({"--firmware", "v12.00", "--model", "63"});
    for (const char* state : {"analyzer", "reflection", "group-delay", "scan", "atvscope", "limits", "checks"}) {
        SCOPED_TRACE(state);
        ASSERT_EQ(sim.Ctl(std::string("settings ") + state), "ok");
        WvCmdDispWvs(false);
        int16_t win = 0;
        // The window closed at the end of each pass is gone by now, so the trace window found here
        // is the one just transferred.
        for (int16_t w = 1; w <= kWinMax; ++w)
            if (WinInUse(w) && WinGetKind(w) == kWinTrace) win = w;
        ASSERT_GT(win, 0);
        const SweepImage before = ImageOf(win);
        bool changed = true;
        answers.push_back([&](QDialog* d) {
            // Changed is read before the click on Close, so it shows what opening alone did. The
            // variable starts as true, so a dialog that never came up fails as well.
            changed = gWvSet.Changed != 0;
            static_cast<FmWvSet*>(d)->BtClose->click();
        });
        WvSetDlgOpen();
        EXPECT_FALSE(changed);
        const SweepImage after = ImageOf(win);
        EXPECT_TRUE(before == after) << FirstDifference(before, after);
        // The flag is cleared first so that the window closes as an unmodified one, and the next
        // state starts without it.
        WinSetModified(false, win);
        WinClose(win);
    }
}

TEST_F(SweepSettingsLive, AGroupDelaySweepOffersTheDelayRanges) {
    const int16_t win = SweepFrom("group-delay");
    ASSERT_GT(win, 0);
    std::string range, unit;
    int ranges = 0;
    bool unitEnabled = true;
    answers.push_back([&](QDialog* d) {
        auto* f = static_cast<FmWvSet*>(d);
        range = Cp1252FromQ(f->CbRange->currentText());
        ranges = f->CbRange->count();
        unit = Cp1252FromQ(f->CbUnit->currentText());
        unitEnabled = f->CbUnit->isEnabled();
        f->CbRange->setCurrentIndex(IndexIn(f->CbRange, "50 ns/div"));
        f->BtClose->click();
    });
    WvSetDlgOpen();
    EXPECT_EQ(range, "10 ns/div");
    EXPECT_EQ(ranges, 7);
    EXPECT_EQ(unit, "s");
    EXPECT_FALSE(unitEnabled);
    const double perDiv = gWvSweepRecs[WvWinGetActWv(win)].YDiv;
    // YDiv is in seconds, so 50 ns is 50e-9. The tolerance of 1e-15 only lets rounding through.
    EXPECT_NEAR(perDiv, 50e-9, 1e-15);
}
