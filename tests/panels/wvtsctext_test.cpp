// The texts of the trace and status tables: the lead separator by chain
// position, the info and check rows, the clock decision and the two numeric
// rules.
#include "frame/settings.h"
#include "windows/tables/wvtsc.h"
#include "tsc_fixture.h"
#include "windows/trace/wvpools.h"

namespace {

// Finds rows by id instead of by position, so these tests still hold when a list gains or loses
// other rows.
class TscText : public TscTest {
protected:
    // Row r of sweep wv in the trace (or status) table, as lead|value|unit.
    static std::string Row(int16_t wv, int32_t id, bool status = false) {
        // The row lists of the window are kept in slot 1, the texts in the slot of each sweep.
        // Both use the same row index, so an id found in slot 1 leads to the text of any sweep.
        const WvTscSlotRec& rows = Slot(1);
        const WvTscRowList& list = status ? rows.Status : rows.Trace;
        const WvTscColumns& c = status ? Slot(wv).StatusText : Slot(wv).TraceText;
        for (size_t r = 1; r < list.Ids.size(); ++r)
            if (list.Ids[r] == id) return c.Lead[r] + "|" + c.Value[r] + "|" + c.Unit[r];
        // A readable text instead of an empty one, so that a missing row can't pass for a row
        // without content.
        return "(no row)";
    }
    static std::string Label(int32_t id) {
        const WvTscRowList& list = Slot(1).Trace;
        for (size_t r = 1; r < list.Ids.size(); ++r)
            if (list.Ids[r] == id) return list.Labels[r];
        return "(no row)";
    }
    static int32_t Clock(int32_t id) {
        const WvTscRowList& list = Slot(1).Trace;
        for (size_t r = 1; r < list.Ids.size(); ++r)
            if (list.Ids[r] == id) return Slot(1).ClockFlags[r];
        // Differs from both flag values, 0 and 1, so a missing row fails either check.
        return -1;
    }
    // The order matters: the first call makes the row lists, and without them the sweep build
    // fills nothing. Only the first sweeps, up to the given count, get their texts.
    void Build(int16_t sweeps) {
        WvTscColumnsBuild(Win());
        for (int16_t s = 1; s <= sweeps; ++s) WvTscSweepBuild(Win(), Cv(s), Stg(s), s, true);
    }
};

TEST_F(TscText, SeparatorStartsTheOddPositionsUnlessTheThirdIsHidden) {
    Window(1, 0, 4);
    struct Case {
        int16_t wv;
        bool hide;
        const char* sep;
    };
    // Positions 1 and 3 start with the separator; with hide set, position 3 loses it and position
    // 1 keeps it.
    const Case cases[] = {
        {1, false, ": "}, {2, false, ""}, {3, false, ": "}, {4, false, ""},
        {1, true, ": "},  {2, true, ""},  {3, true, ""},    {4, true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WvTscSepText(Win(), c.wv, c.hide), c.sep) << c.wv << " " << c.hide;
    // A sweep not in the chain counts one past its end.
    gWvSweepRecs[2].NextWv = 0;
    // The chain now ends after sweeps 1 and 2, so sweep 4 counts as position 3, which is odd.
    EXPECT_EQ(WvTscSepText(Win(), 4, false), ": ");
    gWvSweepRecs[2].NextWv = 3;
    gWvSweepRecs[3].NextWv = 0;
    // With sweep 3 back in the chain, sweep 4 counts as position 4, which is even.
    EXPECT_EQ(WvTscSepText(Win(), 4, false), "");
}

TEST_F(TscText, ThirdSweepGetsTheSeparatorOnlyWhileNoOtherTableIsShown) {
    Window(1, 0, 4);
    Build(4);
    EXPECT_EQ(Row(3, 17242), ": S3.ZQS||");
    EXPECT_EQ(Row(4, 17242), "S4.ZQS||");
    Views(true, true, false);
    // The separator is part of the stored text, so a changed view shows only after a new build.
    Build(4);
    EXPECT_EQ(Row(3, 17242), "S3.ZQS||");
    EXPECT_EQ(Row(1, 17242), ": S1.ZQS||");
}

TEST_F(TscText, InfoRowsOfAnAnalyzerSweep) {
    Window(1, 0, 1);
    Views(true, true, false);
    Cv(1).Verdict = 2;
    // Trace mode 1 together with the counts below gives "Sweep 3 of 10"; Aux9 is the first number
    // and Aux10 the second.
    Stg(1).TraceMode = 1;
    Cv(1).Hdr.Aux9 = 3;
    Cv(1).Hdr.Aux10 = 10;
    Cv(1).Operator = "Ann";
    Build(1);
    EXPECT_EQ(Row(1, 17242), ": S1.ZQS||");
    EXPECT_EQ(Row(1, 17004), ": Sweep 1||");
    EXPECT_EQ(Row(1, 17061), ": Pass||");
    EXPECT_EQ(Row(1, 17137), ": Sweep 3 of 10||");
    EXPECT_EQ(Row(1, 17093, true), ": - - -||");
    EXPECT_EQ(Row(1, 16353, true), ": Ann||");
    // Ref Level: the separator leads, the number stands in the value column.
    const std::string ref = Row(1, 17033);
    EXPECT_EQ(ref.substr(0, 3), ": |");
    // Averaging shows nothing while the trace mode is not averaging, or the
    // count is 0.
    Stg(1).TraceMode = 0;
    Build(1);
    EXPECT_EQ(Row(1, 17137), ": - - -||");
    Stg(1).TraceMode = 1;
    Cv(1).Hdr.Aux10 = 0;
    Build(1);
    EXPECT_EQ(Row(1, 17137), ": - - -||");
}

TEST_F(TscText, InstrumentNeedsModelAndSerial) {
    Window(1, 0, 1);
    Views(true, true, false);
    struct Case {
        const char* model;
        const char* serial;
        bool named;
    };
    // Either part missing gives dashes; the name needs both.
    for (const Case& c : {Case{"13", "", false}, Case{"", "100123/045", false}, Case{"13", "100123/045", true}}) {
        Cv(1).Model = c.model;
        Cv(1).Serial = c.serial;
        Build(1);
        const std::string row = Row(1, 17093, true);
        if (c.named) {
            // Compares the ten characters up to the serial number, and then looks for the serial's
            // last part wherever it stands.
            EXPECT_EQ(row.substr(0, 10), ": PVX13 - ") << row;
            EXPECT_NE(row.find("045"), std::string::npos) << row;
        } else {
            EXPECT_EQ(row, ": - - -||") << c.model << "/" << c.serial;
        }
    }
}

TEST_F(TscText, ClockSymbolIsDecidedByTheFirstSweepAfterTheRowsWereBuilt) {
    Window(-1, 0, 2);
    // Set for the first sweep alone, so 17157 gets flag 1 and four spaces behind its label, while
    // 17158 keeps flag 0 and its plain label.
    Res(1).DtvMerInrush = 1;
    Build(1);
    EXPECT_EQ(Label(17157), "Modulation Error Ratio    ");
    EXPECT_EQ(Clock(17157), 1);
    EXPECT_EQ(Label(17158), "Error Vector Magnitude");
    EXPECT_EQ(Clock(17158), 0);
    // The second sweep's texts do not decide again.
    WvTscTraceValues(Win(), Cv(2), Stg(2), 2, true);
    EXPECT_EQ(Label(17157), "Modulation Error Ratio    ");
    EXPECT_EQ(Clock(17157), 1);
    // A rebuild resets the decision.
    Res(1).DtvMerInrush = 0;
    // Moves the mark to the other row; the first label must lose its spaces again instead of
    // keeping them from the earlier build.
    Res(1).DtvEvmInrush = 1;
    Build(1);
    EXPECT_EQ(Label(17157), "Modulation Error Ratio");
    EXPECT_EQ(Clock(17157), 0);
    EXPECT_EQ(Label(17158), "Error Vector Magnitude    ");
    EXPECT_EQ(Clock(17158), 1);
}

TEST_F(TscText, TextsThatAreNoNumbersMoveIntoTheLead) {
    Window(-1, 0, 1);
    Views(true, true, false);
    Build(1);
    // Trace table: the unit stays; status table: the unit goes too.
    EXPECT_EQ(Row(1, 17152), ": --.-||Hz");
    EXPECT_EQ(Row(1, 17162), ": --.-||bit/s");
    EXPECT_EQ(Row(1, 17043, true), ": |0|Hz");
    Window(1, 0, 1);
    Views(true, true, false);
    Build(1);
    // The words are no number and go into the lead, and the unit disappears, while the 10 below
    // keeps its value column and its Hz.
    EXPECT_EQ(Row(1, 17044, true), ": ZERO SPAN||");
    EXPECT_EQ(Row(1, 17039, true), ": |10|Hz");
}

TEST_F(TscText, NumbersFollowTheLocaleSeparator) {
    struct Case {
        const char* text;
        bool number;
    };
    // A sign, outer spaces and a complete exponent are allowed. A unit behind the digits, an
    // exponent without digits and a lone point are not.
    const Case dot[] = {{"0", true}, {"-12.5", true}, {"+3", true}, {" 7 ", true}, {"1.5E+03", true},
                        {"", false}, {"--.-", false}, {"- - -", false}, {"12.5 dB", false}, {"1.5E", false},
                        {".", false}, {"Off", false}};
    for (const Case& c : dot) EXPECT_EQ(WvTscIsNumber(c.text), c.number) << "[" << c.text << "]";
}

TEST_F(TscText, CheckRowsShowLimitsOrNothing) {
    Window(2, 0, 1);
    // Row 17085 is listed for display code 3 only, so the window has to use it.
    Stg(1).TgDisplay = 3;
    Views(true, true, false);
    // The limit is already filled in, so the dashes come from check state 1 and not from a missing
    // value; state 2 then shows 1.50.
    gWvSweepRecs[1].VswrCheck = 1;
    gWvSweepRecs[1].VswrLimit = 1.5;
    Build(1);
    EXPECT_EQ(Row(1, 17085, true), ": - - -||");
    gWvSweepRecs[1].VswrCheck = 2;
    Build(1);
    EXPECT_EQ(Row(1, 17085, true), ": 1" + IniDecimalSep() + "50||");
    Window(9, 0, 1);
    Views(true, true, false);
    gWvSweepRecs[1].YUnit = 14;
    // Switches on the upper threshold alone: 17094 shows its 40, while 17095 stays at dashes.
    gWvSweepRecs[1].UppThrCheck = 2;
    gWvSweepRecs[1].UppThrY = 40;
    Build(1);
    EXPECT_EQ(Row(1, 17095, true), ": - - -||");
    const std::string upper = Row(1, 17094, true);
    EXPECT_EQ(upper.substr(0, 5), ": |40") << upper;
    Window(1, 0, 1);
    Views(true, true, false);
    gWvSweepRecs[1].TraceMath = 2;
    Build(1);
    EXPECT_EQ(Row(1, 17215, true), ": Mem - Trace||");
}

TEST_F(TscText, NothingIsBuiltForAWindowWithoutRowLists) {
    Window(1, 0, 1);
    // Called on purpose before the row lists exist.
    WvTscSweepBuild(Win(), Cv(1), Stg(1), 1, true);
    EXPECT_EQ(Win().ResLines, 0);
    EXPECT_EQ(Win().StatLines, 0);
    // Just the unused entry 0, so there is no row text.
    EXPECT_EQ(Slot(1).TraceText.Lead.size(), 1u);
    // The window's sweeps are all built by number once it has its rows.
    WvTscColumnsBuild(Win());
    WvTscWinBuild(1);
    EXPECT_EQ(Row(1, 17004), ": Sweep 1||");
    // Neither 0 nor 2 is the window made here; the calls only have to return.
    WvTscWinBuild(0);
    WvTscWinBuild(2);
}

}  // namespace

namespace {

// Needs no window, as the text is made from the three values alone.
TEST(Tsc3gCodes, CpichPowerIsRoundedOnceToATenth) {
    const std::string d = IniDecimalSep();
    struct Case {
        int16_t primary, secondary;
        double power;
        std::string text;
    };
    // The tenth is shown even when it is zero: -9.96 becomes -10.0 and not -10.
    const Case cases[] = {
        {12, 3, -10.26, "12/3 : -10" + d + "3"},
        {100, 7, 10.24, "100/7 : 10" + d + "2"},
        {0, 0, -70.0, "0/0 : -70" + d + "0"},
        {511, 15, -9.96, "511/15 : -10" + d + "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(WvTsc3gEntryText(c.primary, c.secondary, c.power), c.text) << c.power;
}

}  // namespace
