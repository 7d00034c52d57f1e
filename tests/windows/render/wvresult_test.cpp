// The verdict and the result blocks as texts drawn through the graph's
// device context: the verdict's text, colour and place, the power-sensor
// readouts, the vector voltmeter with and without offsets, the receiver
// table's channel row and the result line with its view and n-dB rules.
#include <gtest/gtest.h>

#include <cmath>

#include "decode/stgrec.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "platform/picturebox.h"
#include "windows/tables/wvgentxt.h"
#include "render_fixture.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/render/wvresult.h"
#include "windows/trace/wvpools.h"

using namespace rt;

namespace {

// The tests put verdicts, modes and result values straight into the records, so each rule of the
// result blocks can be tried without a sweep that leads to it.
class Results : public RenderTest {
protected:
    void TearDown() override {
        // The sensor model is a global that a test here overwrites; left as it is, it would carry
        // over into the tests that run after it.
        gStgSensorModel = "Unknown";
        RenderTest::TearDown();
    }
    static WvSettingsRec& StgOf(WvWindowRec& w) { return gWvSettingsRecs[WvGetCvIdx(w.ActWv)]; }
    static WvResultRec& ResOf(WvWindowRec& w) { return gWvResultRecs[WvGetCvIdx(w.ActWv)]; }
    // The window turned into one of another result mode.
    static void SetMode(WvWindowRec& w, int8_t mode) {
        // The mode is held both in the window and in the settings of its active sweep. Both are
        // set, so that code reading either one sees the same mode.
        w.Mode = mode;
        StgOf(w).MeasMode = mode;
    }
    // The texts of one repaint of the window.
    std::vector<TextLog::Text> Draw(int16_t win) {
        TextLog log(Graph(win));
        EXPECT_TRUE(WvDraw(win, false));
        return log.texts;
    }
    // Finds the first text, in drawing order, that contains the part. The pointer leads into the
    // caller's list, so Find(Draw(win), ...) is fit only for a comparison with nullptr.
    static const TextLog::Text* Find(const std::vector<TextLog::Text>& texts, const std::string& part) {
        for (const auto& t : texts)
            if (t.text.find(part) != std::string::npos) return &t;
        return nullptr;
    }
};

}  // namespace

TEST_F(Results, VerdictInItsColourOnTheFirstGridLine) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    // A verdict is shown only while a limit check is on, so this has to be set before the cases
    // mean anything.
    gWvSweepRecs[w.ActWv].LowLLCheck = 2;
    gWinReg[win].ViewPassFail = -1;
    struct Case {
        int16_t verdict;
        const char* text;
        uint32_t colour;
    } cases[] = {{0, "?", w.ColNoVerdict}, {1, "FAIL", w.ColFail}, {2, "PASS", w.ColPass}};
    for (const Case& k : cases) {
        // Written into the curve record by hand; the repaint shows it as it stands, whatever the
        // trace and the limits are.
        gWvCurveRecs[WvGetCvIdx(w.ActWv)].Verdict = k.verdict;
        const auto texts = Draw(win);
        const TextLog::Text* t = Find(texts, k.text);
        ASSERT_NE(t, nullptr) << k.text;
        EXPECT_EQ(t->text, k.text);
        EXPECT_EQ(t->colour, k.colour) << k.text;
        const int16_t divs = gWvCurveRecs[WvGetCvIdx(w.ActWv)].YDivs;
        // The first grid line below the top edge: a grid 400 pixels high with 8 divisions has it
        // at 400 / 8 = 50 below. The middle of the text, not its top, has to lie there.
        const double line = w.RcGrid.top + std::lround(double(w.RcGrid.bottom - w.RcGrid.top) / divs);
        EXPECT_NEAR(t->y + t->height / 2, line, 1.5) << k.text;
        EXPECT_GT(t->height, 20) << "as large as a grid cell";
    }
    gWinReg[win].ViewPassFail = 0;
    EXPECT_EQ(Find(Draw(win), "PASS"), nullptr) << "pass/fail view off";
    // The view is switched on again before the check goes off, so each of the two missing verdicts
    // has a single cause. The verdict itself is still the 2 of the last case.
    gWinReg[win].ViewPassFail = -1;
    gWvSweepRecs[w.ActWv].LowLLCheck = 1;
    EXPECT_EQ(Find(Draw(win), "PASS"), nullptr) << "no check, no verdict";
}

TEST_F(Results, DirectionalPowerSensorReadouts) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    SetMode(w, 3);
    // The sensor as its settings name it: the footer's mode text reads the
    // model from them again on every drawing.
    StgFixSet(StgOf(w).PsModel, "PVX-PD1");
    gStgSensorModel = "PVX-PD1";
    WvResultRec& r = ResOf(w);
    r.Valid = 1;
    r.Unit = 22;
    r.PsExtra = 0;
    const std::string na = LangStr(17024);
    struct Case {
        const char* what;
        double value;
        uint8_t relUnit;
        double relPower;
        std::string forward, second, label;
    } cases[] = {
        {"no forward power", 1e33, 25, 12.5, na + " dBm", "", LangStr(17206)},
        {"VSWR without its unit", 0.001, 26, 1.5, "", "", LangStr(17208)},
        {"reflected 0 W", 0, 4, 10, "", "W", LangStr(17207)},
        {"reflected 0 W in dBm", 0, 22, 10, "", "-120", LangStr(17207)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        r.Value = k.value;
        r.PsRelUnit = k.relUnit;
        r.PsRelPower = k.relPower;
        const auto texts = Draw(win);
        EXPECT_NE(Find(texts, LangStr(17204)), nullptr) << "Forward Power (AVG)";
        EXPECT_NE(Find(texts, k.label), nullptr) << k.label;
        if (!k.forward.empty()) {
            EXPECT_NE(Find(texts, k.forward), nullptr) << k.forward;
        }
        if (k.relUnit == 26) {
            std::string unit = StgUnitText(26);
            const std::string vswr = StrLvlText(1.5, unit);
            const TextLog::Text* t = Find(texts, vswr);
            ASSERT_NE(t, nullptr);
            // Find accepts a text that merely contains the value, so only this comparison shows
            // that no unit follows it.
            EXPECT_EQ(t->text, vswr) << "the value alone";
        }
        if (k.relUnit == 4) {
            std::string unit = StgUnitText(4);
            // The unit is read after the call that formats the value, so the text searched for has
            // the unit as that call leaves it.
            const std::string v = StrLvlText(1e-15, unit);
            EXPECT_NE(Find(texts, v + " " + unit), nullptr) << "1e-15 W";
        }
        if (k.relUnit == 22) {
            EXPECT_NE(Find(texts, "-120"), nullptr);
        }
    }
    // Holds the caption to its five leading blanks, which the search for the label above relies on
    // as well.
    EXPECT_EQ(LangStr(17208), "     VSWR");
}

TEST_F(Results, VectorVoltmeterTitlesValuesAndOffsets) {
    const int16_t win = NewWindow(Sim("13", "tracking"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    WvSettingsRec& s = StgOf(w);
    s.TgDisplay = 5;
    ResOf(w).Valid = 1;
    const std::string ref = "(" + LangStr(17237) + ": ";
    // Off comes first and on second, so the offset texts have to appear through this one setting.
    for (uint8_t offsets : {0, 1}) {
        s.VvmOffsetOn = offsets;
        const auto texts = Draw(win);
        EXPECT_NE(Find(texts, LangStr(17235)), nullptr);
        EXPECT_NE(Find(texts, LangStr(17236)), nullptr);
        int refs = 0;
        // Counts the texts that begin with the bracket and the reference caption; with offsets on
        // there is one for each of the two readouts.
        for (const auto& t : texts) refs += t.text.rfind(ref, 0) == 0;
        EXPECT_EQ(refs, offsets ? 2 : 0);
        if (offsets) {
            EXPECT_NE(Find(texts, StgUnitText(11) + ")"), nullptr) << "the phase offset in degrees";
        }
    }
}

TEST_F(Results, ReceiverTableShowsTheTrimmedBandOrTheFrequency) {
    const int16_t win = NewWindow(Sim("13", "receiver"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    ASSERT_EQ(w.Mode, 8);
    WvSettingsRec& s = StgOf(w);
    s.ChanMode = 1;
    s.ChanNumber = 21;
    // The band name fills a field of fixed width padded with blanks; the table has to cut these
    // off, or the unit would not be "(CH)".
    std::memcpy(s.ChanBandName, "CH              ", sizeof s.ChanBandName);
    WvTextTableRec t;
    // Called directly, without a repaint, so the rows can be read from the record. They count from
    // 1.
    WvRcvrTableFill(Graph(win), w, t);
    ASSERT_EQ(t.RowCount, 2);
    EXPECT_EQ(t.RowLabel[1], LangStr(17090) + ": ");
    EXPECT_EQ(t.RowValue[1], "21");
    EXPECT_EQ(t.RowUnit[1], "(CH)");
    s.ChanMode = 0;
    // The same record is filled again, so the frequency row has to replace the channel texts of
    // the first call.
    WvRcvrTableFill(Graph(win), w, t);
    EXPECT_EQ(t.RowLabel[1], LangStr(17089) + ": ");
    EXPECT_NE(t.RowUnit[1].find("Hz"), std::string::npos);
    EXPECT_EQ(t.RowLabel[2], LangStr(17066) + ": ") << "the level of the main line";
}

TEST_F(Results, ResultLineFollowsTheResultViewAndTheNdbRule) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    w.NdbOn = 1;
    w.Markers[1].Type = 1;
    gWinReg[win].ViewResult = -1;
    // The settings count the markers from 0 and the window from 1, so Markers[0] here belongs to
    // Markers[1] above. Being a reference, it changes the settings that the next Draw reads.
    uint8_t& function = StgOf(w).Markers[0].Bytes[2];  // of marker 1 at the instrument
    EXPECT_EQ(function, 1) << "as the simulator sends it";
    // "BW" alone is part of the header's "RBW" and "VBW".
    EXPECT_EQ(Find(Draw(win), LangStr(17234) + "("), nullptr) << "a marker function without n dB down";
    // Function 8 is the one that brings up the n dB line; with 1 it stayed away although NdbOn was
    // set.
    function = 8;
    const std::string bw = LangStr(17234) + "(3.0): ";
    const TextLog::Text* t = nullptr;
    {
        const auto texts = Draw(win);
        t = Find(texts, bw);
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->y + t->height, w.RcCurves.bottom, 1.5) << "standing on the bottom of the curve area";
    }
    // From here on one condition at a time is broken while the others hold, so each missing line
    // has one cause: the view, then marker 1 off, then its type.
    gWinReg[win].ViewResult = 0;
    EXPECT_EQ(Find(Draw(win), bw), nullptr) << "result view off";
    gWinReg[win].ViewResult = -1;
    w.Markers[1].Type = 0;
    EXPECT_EQ(Find(Draw(win), bw), nullptr) << "marker 1 off";
    w.Markers[1].Type = 2;
    EXPECT_EQ(Find(Draw(win), bw), nullptr) << "marker 1 a delta marker";
}
