// The sweep settings dialog's logic on its control states, without the
// form: opening and closing leave a sweep alone, the lists by mode and
// display, unit and scale choices, the phase scale, the VSWR limit, Cancel,
// Default and display changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "decode/stgdecode.h"
#include "orvgen.h"
#include "orvwav.h"
#include "panels/wvset.h"
#include "windows/registry.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvpools.h"
#include "wvset_fixture.h"

namespace {

// These four look up the active sweep at each call and return references into the global pools, so
// a write through them is what the dialog sees. The sweep record goes by sweep number, the other
// three by curve index.
WvSweepRec& SweepOf(int16_t win) { return gWvSweepRecs[WvWinGetActWv(win)]; }
WvCurveRec& CurveOf(int16_t win) { return gWvCurveRecs[WvGetCvIdx(WvWinGetActWv(win))]; }
WvSettingsRec& StgOf(int16_t win) { return gWvSettingsRecs[WvGetCvIdx(WvWinGetActWv(win))]; }
WvResultRec& ResOf(int16_t win) { return gWvResultRecs[WvGetCvIdx(WvWinGetActWv(win))]; }

// The field is filled with spaces and has no terminating zero: "FLOOR" becomes five letters and
// eleven spaces. The name may have at most 16 characters.
void Name(char (&field)[16], const char* name) {
    std::memset(field, ' ', 16);
    std::memcpy(field, name, std::strlen(name));
}

// Tracking-generator settings: a reflection measurement (both transmission
// paths unused, vector reflection calibrated) or a transmission one.
WvSettingsRec Tracking(uint8_t display, bool reflection) {
    WvSettingsRec s = WinTest::Settings(2, 1e9, 2e9, display);
    s.RefUnit = 25;
    // A 2 marks a path as unused. Reflection has 2 in both transmission fields and 1 in the vector
    // reflection field; transmission has 2 in both reflection fields.
    s.TgScalarTransCal = reflection ? 2 : 0;
    s.TgScalarReflCal = 2;
    s.TgVectorTransCal = reflection ? 2 : 1;
    s.TgVectorReflCal = reflection ? 1 : 2;
    s.PhaseRange = 45;
    if (display == 2) s.ScaleCode = 25;  // "deg/div"
    return s;
}

// A memory trace of one sample in the curve, as a transfer with a
// reference trace leaves it.
void WithMemory(int16_t win) {
    // The first index of Slots tells the memory trace, 1, from the measured one, 0. Count has to
    // be set by hand, since a slot with a count of 0 is taken as empty.
    WvCurveSlotRec& m = CurveOf(win).Slots[1][0];
    ASSERT_EQ(WvRegSlotAlloc(m, 301, true), 0);
    m.Count = 301;
}

class SweepSettingsLogic : public WvSetTest {};

}  // namespace

TEST_F(SweepSettingsLogic, OpenThenCloseLeavesTheSweepAsItWas) {
    // The window is made by a function that runs inside the loop, so a case can still adjust the
    // records after Open has prepared them and before the first image is taken.
    struct Case {
        const char* name;
        std::function<int16_t(SweepSettingsLogic&)> open;
    };
    const Case cases[] = {
        {"analyzer", [](SweepSettingsLogic& t) { return t.Open(Settings(1), Curve()); }},
        {"analog TV, 200 mV/div in 8 divisions",
         [](SweepSettingsLogic& t) {
             WvSettingsRec s = Settings(-2);
             // Scale code 11, 8 divisions and luminance unit 1 belong together: this is the state
             // that choosing V leads to in AnAnalogTvUnitKeepsItsDivisions.
             s.ScaleCode = 11;
             const int16_t win = t.Open(s, Curve(10, 8));
             ResOf(win).TvLumUnit = 1;
             ResOf(win).TvSyncSepState = 1;
             return win;
         }},
        {"tracking generator, magnitude", [](SweepSettingsLogic& t) { return t.Open(Tracking(0, false), Curve()); }},
        {"reflection shown as Smith chart",
         [](SweepSettingsLogic& t) {
             const int16_t win = t.Open(Tracking(3, true), Curve());
             SweepOf(win).VswrCheck = 2;
             SweepOf(win).VswrLimit = 1.8;
             return win;
         }},
        {"scan with thresholds, polygons",
         [](SweepSettingsLogic& t) {
             const int16_t win = t.Open(Settings(9), Curve());
             // The value 2 stands for a threshold that is there and checked, as with the limit
             // lines.
             SweepOf(win).LowThrCheck = SweepOf(win).UppThrCheck = 2;
             SweepOf(win).TraceStyle = 1;
             return win;
         }},
        {"analyzer with a memory trace shown",
         [](SweepSettingsLogic& t) {
             WvSettingsRec s = Settings(1);
             s.MemTraceOn = 1;
             const int16_t win = t.Open(s, Curve());
             WithMemory(win);
             return win;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int16_t win = c.open(*this);
        ASSERT_GT(win, 0);
        const SweepImage before = ImageOf(win);
        Load();
        // Filling the controls must not count as a user's choice, so the flag is checked before
        // Close can touch anything.
        EXPECT_EQ(gWvSet.Changed, 0);
        Close();
        const SweepImage after = ImageOf(win);
        EXPECT_TRUE(before == after) << FirstDifference(before, after);
        WinClose(win);
    }
}

TEST_F(SweepSettingsLogic, CloseBringsUnwrappedPhaseDegreesUpToAMultipleOf45) {
    WvSettingsRec s = Tracking(2, true);
    s.PhaseWrap = 0;
    // 50 is no multiple of 45. Load shows it as it is and reports no change; only Close raises it
    // to the next multiple, 90.
    s.PhaseRange = 50;
    const int16_t win = Open(s, Curve(10, 8));
    Load();
    EXPECT_EQ(gWvSet.Changed, 0);
    EXPECT_EQ(gWvSet.Ctl[kWsTxDegreePerDiv].Text, "50");
    EXPECT_FALSE(gWvSet.Ctl[kWsCbRange].Visible) << "the degrees row takes the range row's place";
    Close();
    EXPECT_EQ(StgOf(win).PhaseRange, 90);
}

TEST_F(SweepSettingsLogic, ARangeNotOfferedAppliesTheFirstEntryAndCancelPutsItBack) {
    WvSettingsRec s = Settings(1);
    s.ScaleCode = 25;  // "deg/div" on an analyzer sweep
    const int16_t win = Open(s, Curve());
    // Makes sure that Open itself kept the odd code, so the change seen below is the work of Load.
    ASSERT_EQ(StgOf(win).ScaleCode, 25);
    const SweepImage before = ImageOf(win);
    Load();
    // -1 is the flag's true value. Load alone has changed the sweep: the analyzer's list has no
    // entry for code 25, so the first one, with code 0, is selected and applied.
    EXPECT_EQ(gWvSet.Changed, -1);
    EXPECT_EQ(Shown(kWsCbRange), "10 dB/div");
    EXPECT_EQ(StgOf(win).ScaleCode, 0);
    Cancel();
    EXPECT_EQ(StgOf(win).ScaleCode, 25);
    const SweepImage after = ImageOf(win);
    EXPECT_TRUE(before == after) << FirstDifference(before, after);
}

TEST_F(SweepSettingsLogic, CancelAndTheCloseBoxRestoreOnce) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const int16_t win = Open(Settings(1), Curve());
        const SweepImage before = ImageOf(win);
        Load();
        Choose(kWsCbRange, "5 dB/div");
        EXPECT_EQ(StgOf(win).ScaleCode, 1);
        // Cancel restores the sweep and clears Changed, so the unload after it has nothing left to
        // undo. The close box has no such step, and there WvSetUnload(1) does the restoring
        // itself.
        if (!closeBox) {
            WvSetCancel();
            EXPECT_EQ(gWvSet.Changed, 0);
            // Anything after Cancel is not undone again by the unload.
            SweepOf(win).TraceStyle = 7;
            WvSetUnload(1);
            EXPECT_EQ(SweepOf(win).TraceStyle, 7);
            // The probe value has to go again, or the comparison with the first image would fail
            // on it.
            SweepOf(win).TraceStyle = 0;
        } else {
            WvSetUnload(1);
        }
        const SweepImage after = ImageOf(win);
        EXPECT_TRUE(before == after) << FirstDifference(before, after);
        WinClose(win);
    }
}

TEST_F(SweepSettingsLogic, DefaultWithoutAnInstrumentDisplayLineTurnsItOffAtTheCentre) {
    const int16_t win = Open(Settings(1), Curve());
    WvCurveRec& c = CurveOf(win);
    // Aux6 tells whether the instrument showed its display line; 0 means it did not, so Default
    // has no line to return to.
    c.Hdr.Aux6 = 0;
    gWinReg[win].ViewDisplay = -1;
    // The line starts three divisions above the centre, so the check after Default can tell that
    // it moved.
    SweepOf(win).DispLevel = c.YRef + 3 * c.YDiv;
    Load();
    WvSetDefault();
    EXPECT_EQ(gWinReg[win].ViewDisplay, 0);
    EXPECT_EQ(SweepOf(win).DispLevel, CurveOf(win).YRef);
    Close();
    EXPECT_EQ(gWinReg[win].ViewDisplay, 0) << "Close keeps what Default did";
}

TEST_F(SweepSettingsLogic, RangeListsByModeAndDisplay) {
    struct Case {
        const char* name;
        WvSettingsRec stg;
        uint8_t sub;
        bool limitOn;
        size_t entries;
        bool visible, enabled;
        const char* first;
    };
    // Both fault location cases share these settings. The window's Sub tells them apart: 0 offers
    // 28 ranges, while 2 offers the 8 of a spectrum.
    WvSettingsRec dtf = Settings(6);
    // A checked limit line costs one entry, the linear range: 8 become 7 for the analyzer. A list
    // may also be visible but disabled, as on the Smith chart, whose scale is fixed while the
    // magnitude ranges stay listed.
    const Case cases[] = {
        {"analyzer", Settings(1), 0, false, 8, true, true, "10 dB/div"},
        {"analyzer with a limit line checked", Settings(1), 0, true, 7, true, true, "10 dB/div"},
        {"transmission, magnitude", Tracking(0, false), 0, false, 8, true, true, "10 dB/div"},
        {"reflection, magnitude", Tracking(0, true), 0, false, 28, true, true, "10 dB/div"},
        {"reflection, Smith chart", Tracking(3, true), 0, false, 28, true, false, "10 dB/div"},
        {"phase", Tracking(2, true), 0, false, 1, true, false, "deg/div"},
        {"group delay", Tracking(4, false), 0, false, 7, true, true, "1 ns/div"},
        {"cable loss", Tracking(1, false), 0, false, 7, true, true, "10 dB/div"},
        {"receiver", Settings(8), 0, false, 6, true, true, "100 dB"},
        {"distance to fault", dtf, 0, false, 28, true, true, "10 dB/div"},
        {"fault location spectrum", dtf, 2, false, 8, true, true, "10 dB/div"},
        {"power sensor", Settings(3), 0, false, 0, false, true, ""},
        {"3GPP", Settings(12), 0, false, 0, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int16_t win = Open(c.stg, Curve());
        // Sub and the limit check are set between Open and Load, because Load fills the lists from
        // them.
        WvWinRecOf(win)->Sub = c.sub;
        if (c.limitOn) SweepOf(win).LowLLCheck = 2;
        Load();
        const WvSetCtl& list = gWvSet.Ctl[kWsCbRange];
        EXPECT_EQ(list.Items.size(), c.entries);
        // An empty list has no first entry to read, so the text is compared only when there is
        // one.
        if (!list.Items.empty()) { EXPECT_EQ(list.Items[0], c.first); }
        // The phase row hides the range row; every other row shows as filled.
        if (c.stg.MeasMode != 2 || c.stg.TgDisplay != 2) { EXPECT_EQ(list.Visible, c.visible); }
        EXPECT_EQ(list.Enabled, c.enabled);
        Cancel();
        WinClose(win);
    }
}

TEST_F(SweepSettingsLogic, LevelUnitsConvertFromTheInstrumentsValues) {
    WvSettingsRec s = Settings(1);
    // In dBuV the level has to read 83.29, that is -23.7 plus 106.99, the offset between the two
    // units at 50 ohms. Settings and trace header must both follow.
    s.RefLevel = -23.7;
    const int16_t win = Open(s, Curve());
    Load();
    Choose(kWsCbUnit, "dBuV");
    EXPECT_NEAR(StgOf(win).RefLevel, -23.7 + 106.99, 1e-3);
    const double hdrDbuv = CurveOf(win).Hdr.RefLevel;  // a packed record: by value
    EXPECT_NEAR(hdrDbuv, -23.7 + 106.99, 1e-3);
    EXPECT_EQ(StgOf(win).RefUnit, 24);
    // The way back leads through V on purpose. Converting each result further would gather
    // rounding errors, and the exact comparison below would then fail.
    Choose(kWsCbUnit, "V");
    Choose(kWsCbUnit, "dBm");
    EXPECT_EQ(StgOf(win).RefLevel, -23.7) << "exactly, as each step starts from the saved level";
    const double hdrDbm = CurveOf(win).Hdr.RefLevel;
    EXPECT_EQ(hdrDbm, -23.7);
    Close();
}

TEST_F(SweepSettingsLogic, DegreesPerDivisionComeInStepsOf45) {
    struct Case {
        const char* typed;
        int arrow;  // 0 the text leaves the box, else an arrow from the text
        double applied;
        const char* shown;
    };
    // Typed values go up to the next multiple of 45, so 50 gives 90 and 20 gives 45, and they stop
    // at 5760, which is 128 times 45. An arrow moves by one step of 45 but not below 45. Text that
    // is no number leaves 45, the value already in force.
    const Case cases[] = {
        {"50", 0, 90, "90"}, {"20", 0, 45, "45"}, {"6000", 0, 5760, "5760"},
        {"90", 1, 135, "135"}, {"90", -1, 45, "45"}, {"45", -1, 45, "45"}, {"x", 0, 45, "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.arrow > 0 ? " up" : c.arrow < 0 ? " down" : ""));
        WvSettingsRec s = Tracking(2, true);
        // The degrees box can only be used while the phase is unwrapped; wrapped, it is fixed at
        // 45 and disabled.
        s.PhaseWrap = 0;
        const int16_t win = Open(s, Curve(10, 8));
        Load();
        WvSetType(kWsTxDegreePerDiv, c.typed);
        // Typing alone only changes the text. The value is taken when the box is left or an arrow
        // is clicked.
        if (c.arrow == 0)
            WvSetLeave(kWsTxDegreePerDiv);
        else
            WvSetArrow(kWsUdDegreePerDiv, c.arrow);
        EXPECT_EQ(StgOf(win).PhaseRange, c.applied);
        EXPECT_EQ(gWvSet.Ctl[kWsTxDegreePerDiv].Text, c.shown);
        Close();
        WinClose(win);
    }
}

TEST_F(SweepSettingsLogic, UnwrappingFitsThePhaseScaleToTheTrace) {
    WvSettingsRec s = Tracking(2, true);
    s.PhaseWrap = -1;
    const int16_t win = Open(s, Curve(10, 8));
    WvCurveRec& c = CurveOf(win);
    // The trace's extremes as samples: 170 and -100 degrees.
    WvCurveImg img;
    // Samples and y values are converted through the curve's image, so it must be taken after Open
    // has prepared the scale.
    WvRegCvToImg(c, img);
    c.LvlMax = WvYvalLvl(170, &img, 0);
    c.LvlMin = WvYvalLvl(-100, &img, 0);
    // Checks the way back from sample to degrees, so a wrong conversion isn't mistaken for a fault
    // of the dialog.
    ASSERT_NEAR(WvLvlYval(c.LvlMax, c, 0, 0), 170, 0.01);
    Load();
    EXPECT_TRUE(gWvSet.Ctl[kWsCbWrap].Checked);
    EXPECT_EQ(gWvSet.Ctl[kWsTxDegreePerDiv].Text, "45");
    EXPECT_FALSE(gWvSet.Ctl[kWsTxDegreePerDiv].Enabled) << "wrapped: 45 and disabled";
    // With 8 divisions of 45 degrees around 0 the grid runs from -180 to 180. The extremes 170 and
    // -100 fit into it, so the scale stays at 45 and the centre at 0.
    WvSetCheck(kWsCbWrap, false);
    EXPECT_EQ(StgOf(win).PhaseWrap, 0);
    EXPECT_EQ(StgOf(win).PhaseRange, 45);
    const WvSweepRec& sw = SweepOf(win);
    EXPECT_NEAR(sw.YRef, 0, 1e-9);
    EXPECT_NEAR(sw.YRef + CurveOf(win).YDivs * sw.YDiv / 2, 180, 1e-9) << "the grid's top at 180 degrees";
    EXPECT_TRUE(gWvSet.Ctl[kWsTxDegreePerDiv].Enabled);
    Close();
}

TEST_F(SweepSettingsLogic, TheVswrLimitStaysBetweenOneAndFive) {
    struct Case {
        const char* typed;
        int arrow;
        double limit;
        const char* shown;
    };
    // An arrow moves by 0.01 before the range is applied: 4.995 becomes 5.005 and is held at 5,
    // while 1.5 goes down to 1.49. Text that is no number keeps the old 1.8, and an arrow doesn't
    // move it either. 2.345 is stored in full though the box shows 2.35.
    const Case cases[] = {
        {"0.5", 0, 1, "1.00"},   {"7", 0, 5, "5.00"},      {"2.345", 0, 2.345, "2.35"},
        {"4.995", 1, 5, "5.00"}, {"1.00", -1, 1, "1.00"},  {"1.5", -1, 1.49, "1.49"},
        {"abc", 0, 1.8, "1.80"}, {"abc", 1, 1.8, "1.80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.arrow > 0 ? " up" : c.arrow < 0 ? " down" : ""));
        const int16_t win = Open(Tracking(3, true), Curve());
        SweepOf(win).VswrCheck = 2;
        SweepOf(win).VswrLimit = 1.8;
        Load();
        EXPECT_TRUE(gWvSet.Ctl[kWsTxVSWRLim].Visible);
        EXPECT_TRUE(gWvSet.Ctl[kWsTxVSWRLim].Enabled);
        WvSetType(kWsTxVSWRLim, c.typed);
        // Typing only marks the box as edited; the limit itself follows when the box is left or an
        // arrow is clicked.
        EXPECT_EQ(gWvSet.VswrEdited, -1);
        if (c.arrow == 0)
            WvSetLeave(kWsTxVSWRLim);
        else
            WvSetArrow(kWsUdVSWRLim, c.arrow);
        EXPECT_NEAR(SweepOf(win).VswrLimit, c.limit, 1e-9);
        EXPECT_EQ(gWvSet.Ctl[kWsTxVSWRLim].Text, c.shown);
        Close();
        // Close must not read the rounded text back: after 2.345 the box shows 2.35, and taking
        // that would change the limit.
        EXPECT_NEAR(SweepOf(win).VswrLimit, c.limit, 1e-9) << "Close keeps it";
        WinClose(win);
    }
}

TEST_F(SweepSettingsLogic, CloseTakesATypedVswrLimit) {
    const int16_t win = Open(Tracking(3, true), Curve());
    SweepOf(win).VswrCheck = 2;
    SweepOf(win).VswrLimit = 1.8;
    Load();
    // The box is not left before Close, so Close itself has to take the pending text.
    WvSetType(kWsTxVSWRLim, "2.5");
    Close();
    EXPECT_EQ(SweepOf(win).VswrLimit, 2.5);
}

TEST(LimitLineUnits, CompatibleYUnits) {
    struct Case {
        uint8_t line, meas;
        bool ok;
    };
    // Mismatches such as 11 and 25 are listed in both orders, since the line's unit and the
    // measurement's are separate arguments and neither order may pass.
    const Case cases[] = {
        {22, 22, true}, {22, 24, true}, {25, 22, true}, {22, 1, true},  // level units convert
        {11, 11, true}, {7, 7, true},                                   // degrees and seconds only as they are
        {11, 25, false}, {25, 11, false}, {7, 22, false}, {22, 7, false}, {11, 7, false},
    };
    // The units are cast to int for the message, because a uint8_t would be printed as a
    // character.
    for (const Case& c : cases)
        EXPECT_EQ(LimitLineCompatibleYunit(c.line, c.meas), c.ok) << int(c.line) << " on " << int(c.meas);
}

TEST_F(SweepSettingsLogic, AnotherDisplayDropsBothLimitLinesAndTheDisplayLine) {
    const int16_t win = Open(Tracking(0, true), Curve());
    // A reference into the pool, so the checks below see what the dialog writes into it and what
    // Cancel puts back.
    WvSettingsRec& s = StgOf(win);
    // The list of displays is enabled only if the trace carries magnitude and phase. Without this
    // line the choice of Phase below would not be open to a user.
    CurveOf(win).Hdr.MagPhase = -1;  // magnitude and phase per point
    Name(s.LowerLimitName, "FLOOR");
    Name(s.UpperLimitName, "CEILING");
    s.LowerLimitOn = s.UpperLimitOn = 1;
    SweepOf(win).LowLLCheck = SweepOf(win).UppLLCheck = 2;
    gWinReg[win].ViewDisplay = -1;
    // 20 below the centre, so the return to YRef after the change of display can be seen.
    SweepOf(win).DispLevel = CurveOf(win).YRef - 20;
    Load();
    EXPECT_TRUE(gWvSet.Ctl[kWsCbLowLimit].Checked);
    ASSERT_TRUE(gWvSet.Ctl[kWsCbMeasTraceMode].Enabled);
    ASSERT_EQ(gWvSet.Ctl[kWsCbMeasTraceMode].Items.size(), 3u);
    Choose(kWsCbMeasTraceMode, "Phase");
    EXPECT_EQ(s.TgDisplay, 2);
    EXPECT_EQ(SweepOf(win).LowLLCheck, 0);
    EXPECT_EQ(SweepOf(win).UppLLCheck, 0);
    EXPECT_EQ(s.LowerLimitOn, 0);
    EXPECT_EQ(s.UpperLimitOn, 0);
    // A dropped limit line has a name of 16 spaces, not an empty one, as the field has a fixed
    // width.
    EXPECT_EQ(std::string(s.LowerLimitName, 16), std::string(16, ' '));
    EXPECT_EQ(std::string(s.UpperLimitName, 16), std::string(16, ' '));
    EXPECT_EQ(gWinReg[win].ViewDisplay, 0);
    EXPECT_EQ(SweepOf(win).DispLevel, CurveOf(win).YRef);
    EXPECT_EQ(CurveOf(win).YDivs, 8) << "a phase display has 8 divisions";
    EXPECT_FALSE(gWvSet.Ctl[kWsCbLowLimit].Checked);
    // Cancel has to bring back more than the display: the checks of the limit lines and the
    // display line were dropped as a side effect and return with it.
    Cancel();
    EXPECT_EQ(s.TgDisplay, 0);
    EXPECT_EQ(SweepOf(win).LowLLCheck, 2);
    EXPECT_EQ(gWinReg[win].ViewDisplay, -1);
}

TEST_F(SweepSettingsLogic, TheTraceMathRowNeedsOneSweepWithAMemoryTrace) {
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "two sweeps" : "one sweep");
        const int16_t win = Open(Settings(1), Curve());
        // The memory trace is there in both passes, so the second sweep alone decides whether the
        // row shows. It is added before AddSweep, while the first sweep is the only one.
        WithMemory(win);
        if (two) { ASSERT_GT(AddSweep(win, Settings(1), Curve()), 0); }
        WinActivate(win);
        Load();
        EXPECT_EQ(gWvSet.Ctl[kWsCbTraceMath].Visible, !two);
        EXPECT_EQ(gWvSet.Ctl[kWsLbTraceMath].Visible, !two);
        Cancel();
        WinClose(win);
    }
}

TEST_F(SweepSettingsLogic, AnAnalogTvUnitKeepsItsDivisions) {
    WvSettingsRec s = Settings(-2);
    // The sweep starts with code 12 and 10 divisions in a unit other than V, so the first choice
    // of V has to change both.
    s.ScaleCode = 12;
    const int16_t win = Open(s, Curve(10, 10));
    ResOf(win).TvLumUnit = 33;
    ResOf(win).TvSyncSepState = 1;
    Load();
    Choose(kWsCbUnit, "V");
    EXPECT_EQ(CurveOf(win).YDivs, 8) << "200 mV/div in 8 divisions";
    EXPECT_EQ(CurveOf(win).Hdr.ScaleCode, 11);
    // Each unit brings its own scale: V has code 11 with 8 divisions, IRE code 13 with 10. Going
    // there and back must not leave the divisions of the unit before.
    Choose(kWsCbUnit, "IRE");
    EXPECT_EQ(CurveOf(win).YDivs, 10);
    EXPECT_EQ(CurveOf(win).Hdr.ScaleCode, 13);
    Choose(kWsCbUnit, "V");
    Close();
    EXPECT_EQ(CurveOf(win).YDivs, 8);
    EXPECT_EQ(ResOf(win).TvLumUnit, 1);
}

TEST_F(SweepSettingsLogic, UncheckingALimitLineKeepsItAndBringsTheLinearRangeBack) {
    const int16_t win = Open(Settings(1), Curve());
    // The check has three states: 0 for no line, 1 for a line that is there but off, and 2 for one
    // that is on. Only a 2 takes the linear range from the list, so the upper line's 1 doesn't
    // keep it away below.
    SweepOf(win).LowLLCheck = 2;
    SweepOf(win).UppLLCheck = 1;  // a line that is there but not checked
    Load();
    EXPECT_TRUE(gWvSet.Ctl[kWsCbUppLimit].Enabled);
    EXPECT_FALSE(gWvSet.Ctl[kWsCbUppLimit].Checked);
    EXPECT_EQ(IndexOf(kWsCbRange, "lin 0 - 100%"), -1);
    // Unchecking goes from 2 to 1, not to 0, because at 0 the box would have no line left to
    // switch on again.
    WvSetCheck(kWsCbLowLimit, false);
    EXPECT_EQ(SweepOf(win).LowLLCheck, 1) << "off, not gone";
    EXPECT_TRUE(gWvSet.Ctl[kWsCbLowLimit].Enabled);
    EXPECT_GE(IndexOf(kWsCbRange, "lin 0 - 100%"), 0) << "the lists are filled again";
    WvSetCheck(kWsCbLowLimit, true);
    EXPECT_EQ(SweepOf(win).LowLLCheck, 2);
    EXPECT_EQ(IndexOf(kWsCbRange, "lin 0 - 100%"), -1);
    Close();
}

TEST_F(SweepSettingsLogic, AScanThresholdBoxTogglesOnlyItsCheck) {
    const int16_t win = Open(Settings(9), Curve());
    WvSweepRec& sw = SweepOf(win);
    sw.LowThrCheck = 2;
    sw.LowThrY = -80;
    // This number isn't derived from the -80 above. It only has to come through the toggling
    // unchanged, which shows that the level isn't worked out anew.
    sw.LowThrLvl = 12345;
    Load();
    EXPECT_TRUE(gWvSet.Ctl[kWsCbLowThreshold].Visible);
    EXPECT_TRUE(gWvSet.Ctl[kWsFrTrcStyle].Visible);
    EXPECT_EQ(gWvSet.Ctl[kWsBtHelp].Bottom(), gWvSet.Ctl[kWsFrTrcStyle].Bottom()) << "Help level with the frame";
    WvSetCheck(kWsCbLowThreshold, false);
    EXPECT_EQ(sw.LowThrCheck, 1);
    EXPECT_EQ(sw.LowThrY, -80);
    EXPECT_EQ(sw.LowThrLvl, 12345);
    WvSetOption(1);
    EXPECT_EQ(sw.TraceStyle, 1);
    // One Cancel undoes both the threshold's check and the trace style.
    Cancel();
    EXPECT_EQ(sw.LowThrCheck, 2);
    EXPECT_EQ(sw.TraceStyle, 0);
}

TEST_F(SweepSettingsLogic, TheMagnitudeRangeComesBackAfterPhase) {
    WvSettingsRec s = Tracking(0, true);
    s.ScaleCode = 1;  // 5 dB/div
    const int16_t win = Open(s, Curve());
    CurveOf(win).Hdr.MagPhase = -1;
    // The memo holds the same code as the settings. Choosing Phase overwrites ScaleCode with 25,
    // so the 5 dB/div has to be remembered outside the settings record.
    gStgRangeMemo = 1;
    Load();
    Choose(kWsCbMeasTraceMode, "Phase");
    EXPECT_EQ(StgOf(win).ScaleCode, 25);
    // Byte B0 is the degree sign in code page 1252, the encoding of the control texts.
    EXPECT_EQ(Shown(kWsCbUnit), "\xB0");
    EXPECT_FALSE(gWvSet.Ctl[kWsCbUnit].Enabled);
    EXPECT_TRUE(gWvSet.Ctl[kWsTxDegreePerDiv].Visible);
    Choose(kWsCbMeasTraceMode, "Magnitude");
    EXPECT_EQ(StgOf(win).ScaleCode, 1) << "5 dB/div again";
    EXPECT_EQ(Shown(kWsCbRange), "5 dB/div");
    // The phase display works with 8 divisions, so the return to magnitude has to bring back 10
    // along with the range.
    EXPECT_EQ(CurveOf(win).YDivs, 10);
    Close();
}

TEST_F(SweepSettingsLogic, A3gppWindowHasNoRangeMemoryOrLimitControls) {
    const int16_t win = Open(Settings(12), Curve());
    Load();
    for (int id : {kWsCbRange, kWsLbRange, kWsCbMemTrace, kWsCbLowLimit, kWsCbUppLimit, kWsBtSelLL, kWsBtSelUL})
        EXPECT_FALSE(gWvSet.Ctl[id].Visible) << id;
    const WvSetCtl* c = gWvSet.Ctl;
    // The pitch is Default's top less Cancel's, and Help lies one pitch further down. With tops of
    // 40 and 70, Help has to be at 2 * 70 - 40 = 100.
    EXPECT_EQ(c[kWsBtHelp].Top, 2 * c[kWsBtDefault].Top - c[kWsBtCancel].Top) << "one pitch below Default";
    Close();
    (void)win;
}

TEST_F(SweepSettingsLogic, DefaultReturnsToWhatTheInstrumentSent) {
    WvSettingsRec s = Settings(9);
    s.RefLevel = -10;
    s.LowerThrOn = 1;
    s.LowerThrLevel = -50;
    s.TraceStyle = 1;
    const int16_t win = Open(s, Curve());
    // With Aux6 at 1 Default turns the display line on, the opposite of the case without an
    // instrument line.
    CurveOf(win).Hdr.Aux6 = 1;  // the instrument showed its display line
    Load();
    // Range, unit, threshold and trace style are all moved away from the instrument's values
    // first, so each check after Default shows a real return.
    Choose(kWsCbRange, "2 dB/div");
    Choose(kWsCbUnit, "dBuV");
    WvSetCheck(kWsCbLowThreshold, false);
    WvSetOption(0);
    WvSetDefault();
    EXPECT_EQ(StgOf(win).ScaleCode, 0);
    EXPECT_EQ(StgOf(win).RefUnit, 22);
    EXPECT_EQ(StgOf(win).RefLevel, -10);
    EXPECT_EQ(Shown(kWsCbRange), "10 dB/div");
    EXPECT_EQ(Shown(kWsCbUnit), "dBm");
    EXPECT_EQ(SweepOf(win).LowThrCheck, 2) << "the instrument's threshold";
    EXPECT_TRUE(gWvSet.Ctl[kWsCbLowThreshold].Checked);
    EXPECT_EQ(SweepOf(win).TraceStyle, 1);
    EXPECT_TRUE(gWvSet.Ctl[kWsBtTrcStyle1].Checked);
    EXPECT_EQ(gWinReg[win].ViewDisplay, -1);
    // Default counts as a change of its own, even though the sweep is back at the values it came
    // with.
    EXPECT_EQ(gWvSet.Changed, -1);
    Close();
    // Close must keep what Default restored and not bring the dBuV chosen earlier back.
    EXPECT_EQ(StgOf(win).RefUnit, 22);
}
