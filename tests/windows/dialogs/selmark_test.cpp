// The marker dialog: its working state and what it writes into the window,
// the searches and the search range, the format, impedance and n dB down;
// the form answered through the dialog seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "panels/fmselmark.h"
#include "panels/selmark.h"
#include "panels/windlgs.h"
#include "platform/updown.h"
#include "selmark_fixture.h"
#include "windows/registry.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr double kNo = kWvXUnset;

// The Sm functions share one working state, gSm, and write into the record of the window they were
// opened on. SmOpen takes no window number, so the window must be active and have its markers
// before the call; Open and SetMarkers see to that.
class SelMark : public MarkerWinTest {
protected:
    // An analyzer window (or the mode given) with these markers, the logic
    // opened on it without a form.
    int16_t Opened(const int32_t (&types)[7], int8_t mode = 1, uint8_t tg = 0) {
        // Mode 6 gets a distance axis from 0 to 30 m in steps of 0.1 m, the other modes one from 1
        // to 2 GHz.
        const int16_t win = Open(mode, mode == 6 ? "m" : "Hz", mode == 6 ? 0 : 1e9, mode == 6 ? 0.1 : 1e9 / 300, tg);
        // None of these points is a known peak (50, 150, 250) or the minimum (200), so a marker
        // found there was moved by a search.
        const double x[7] = {0, X(win, 10), X(win, 20), X(win, 30), X(win, 40), X(win, 60), X(win, 70)};
        SetMarkers(win, types, x);
        SmOpen();
        return win;
    }
    static WvWindowRec& W(int16_t win) { return *WvWinRecOf(win); }
    static std::vector<int32_t> Types(int16_t win) {
        // The result counts from 0: element 0 is marker 1, since entry 0 of the window's array is
        // skipped.
        std::vector<int32_t> t;
        for (int j = 1; j <= 6; ++j) t.push_back(W(win).Markers[j].Type);
        return t;
    }
    // Sets the marker function in the settings of the window's first sweep. The tests call it
    // before SmOpen, which derives the state of marker 1 from it.
    static void Func(int16_t win, uint8_t func) {
        gWvSettingsRecs[WvGetCvIdx(WvWinGetFirstWv(win))].Markers[0].Bytes[2] = func;
    }
};

// In the marker layout type 2 is a delta marker, types 1 and 5 are normal ones, and 3 and 4 count
// as off. In the distance layout type 3 is a distance marker and 4 the offset marker, while 1, 2
// and 5 count as off. So 1 2 0 3 4 5 gives markers 1 and 6 and delta 2.
TEST_F(SelMark, MappingOfTheTypesInBothLayouts) {
    struct Case {
        int8_t mode;
        int32_t types[7];
        const char* on;     // MarkerOn 1..6
        const char* delta;  // DeltaOn 1..6
        // The marker that the searches will move: the first normal marker, or in the distance
        // layout the first distance marker. Delta markers in the one and the offset marker in the
        // other are passed over, so the second row gives 5 and the last one 0.
        int16_t set;
    } cases[] = {
        {1, {0, 1, 2, 0, 3, 4, 5}, "100001", "010000", 1},
        {1, {0, 0, 2, 2, 0, 1, 0}, "000010", "011000", 5},
        {1, {0, 5, 0, 0, 0, 0, 0}, "100000", "000000", 1},
        {6, {0, 1, 4, 3, 3, 2, 5}, "010000", "001100", 3},
        {6, {0, 0, 0, 0, 0, 0, 4}, "000001", "000000", 0},
    };
    for (const Case& c : cases) {
        const int16_t win = Opened(c.types, c.mode);
        std::string on, delta;
        for (int j = 1; j <= 6; ++j) {
            on += gSm.MarkerOn[j] ? '1' : '0';
            delta += gSm.DeltaOn[j] ? '1' : '0';
        }
        EXPECT_EQ(gSm.DistanceLayout, c.mode == 6 ? 1 : 0);
        EXPECT_EQ(on, c.on) << int(c.mode) << " " << c.delta;
        EXPECT_EQ(delta, c.delta) << int(c.mode) << " " << c.on;
        EXPECT_EQ(gSm.SetMarker, c.set) << c.on;
        WinSetModified(false, win);
        WinClose(win);
    }
}

TEST_F(SelMark, MarkerChoicesOfTheMarkerLayout) {
    const int16_t win = Opened({0, 0, 0, 1, 0, 0, 0});
    SmDeltaClick(3, true);  // D3 on: marker 1 comes on, marker 3 goes off
    EXPECT_EQ(Types(win), (std::vector<int32_t>{1, 0, 2, 0, 0, 0}));
    // A second delta marker, giving 1 0 2 0 2 0, so the next click has to remove more than one.
    SmDeltaClick(5, true);
    SmMarkerClick(1, false);  // every delta marker goes with marker 1
    EXPECT_EQ(Types(win), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    SmDeltaClick(3, true);
    SmMarkerClick(3, true);  // M3 again: D3 goes
    EXPECT_EQ(Types(win), (std::vector<int32_t>{1, 0, 1, 0, 0, 0}));
    SmMarkerClick(2, true);
    // The types are now 1 1 1 2 0 0, and clearing the deltas must leave the three normal markers
    // alone.
    SmDeltaClick(4, true);
    SmAllDeltaOff();
    EXPECT_EQ(Types(win), (std::vector<int32_t>{1, 1, 1, 0, 0, 0}));
    W(win).SearchLimOn = -1;
    SmAllMarkOff();  // Clear All: nothing left, and no limit either
    EXPECT_EQ(Types(win), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(W(win).SearchLimOn, 0);
    // 0 means that no marker can be placed, which also disables the search buttons and the limit
    // box.
    EXPECT_EQ(gSm.SetMarker, 0);
    EXPECT_FALSE(gSm.View.PlaceEnabled);
    EXPECT_FALSE(gSm.View.LimitBoxEnabled);
}

TEST_F(SelMark, OneOffsetMarkerAndNoneInTheDistanceLayout) {
    const int16_t win = Opened({0, 0, 3, 3, 0, 0, 0}, 6);
    SmOffsetChosen(2);  // distance 2 gives way to the offset marker
    EXPECT_EQ(Types(win), (std::vector<int32_t>{0, 4, 3, 0, 0, 0}));
    // There is at most one marker of type 4: choosing 5 switches offset marker 2 off, and distance
    // 2, which had given way to it, does not come back.
    SmOffsetChosen(5);
    EXPECT_EQ(Types(win), (std::vector<int32_t>{0, 0, 3, 0, 4, 0}));
    EXPECT_EQ(gSm.View.Offset, 5);
    SmDeltaClick(1, true);
    SmDeltaClick(6, true);
    // 0 is the None choice. It takes the offset marker at 5 away and leaves the distance markers
    // 1, 3 and 6.
    SmOffsetChosen(0);
    EXPECT_EQ(Types(win), (std::vector<int32_t>{3, 0, 3, 0, 0, 3}));
    EXPECT_EQ(gSm.View.Offset, 0);
    SmAllMarkOff();  // not in this layout
    EXPECT_EQ(Types(win), (std::vector<int32_t>{3, 0, 3, 0, 0, 3}));
    W(win).SearchLimOn = -1;
    SmAllDeltaOff();
    EXPECT_EQ(Types(win), (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(W(win).SearchLimOn, 0);
}

TEST_F(SelMark, MarkerFunctionTwoMakesMarkerOneTheCentreMarker) {
    const int16_t win = Open(1);
    Func(win, 2);
    // The centre marker sits on the middle peak, so the test can show that the peak search neither
    // moves it nor leaves that peak out: marker 4 lands on the same point.
    const double x[7] = {0, X(win, 150), X(win, 10), 0, X(win, 20), X(win, 30), 0};
    SetMarkers(win, {0, 5, 1, 0, 1, 1, 0}, x);
    SmOpen();
    EXPECT_TRUE(gSm.Marker1C);
    EXPECT_FALSE(gSm.View.SetEnabled[1]);
    EXPECT_EQ(gSm.SetMarker, 2) << "the C marker is never placed";
    EXPECT_FALSE(gSm.View.NdbShown);
    // Any click writes the types back to the window, and marker 1 has to keep its type 5 and not
    // turn into a normal 1. Marker 6 is now a fourth marker for three peaks, so its position is
    // not checked.
    SmMarkerClick(6, true);
    EXPECT_EQ(Types(win), (std::vector<int32_t>{5, 1, 0, 1, 1, 1}));
    SmAllPeak();
    const WvWindowRec& w = W(win);
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, X(win, 150));
    EXPECT_DOUBLE_EQ(w.Markers[2].Xval, X(win, kPeakHigh));
    EXPECT_DOUBLE_EQ(w.Markers[4].Xval, X(win, kPeakMid));
    EXPECT_DOUBLE_EQ(w.Markers[5].Xval, X(win, kPeakLow));
}

TEST_F(SelMark, SearchesPlaceTheChosenMarker) {
    const int16_t win = Opened({0, 0, 1, 0, 1, 1, 0});
    const WvWindowRec& w = W(win);
    // Opening chose marker 2, the first one on; picking 4 shows that the searches follow the
    // choice.
    SmSetMrkrChosen(4);
    // Search 1 goes to the highest peak, 2 to the next lower one from where the marker stands, and
    // 3 to the minimum. Marker 4 therefore visits points 50, 150, 250 and 200 in turn.
    SmPlace(1);
    EXPECT_DOUBLE_EQ(w.Markers[4].Xval, X(win, kPeakHigh));
    SmPlace(2);
    EXPECT_DOUBLE_EQ(w.Markers[4].Xval, X(win, kPeakMid));
    SmPlace(2);
    EXPECT_DOUBLE_EQ(w.Markers[4].Xval, X(win, kPeakLow));
    SmPlace(3);
    EXPECT_DOUBLE_EQ(w.Markers[4].Xval, X(win, kMinimum));
    SmAllPeak();  // markers 2, 4 and 5 down the peaks
    EXPECT_DOUBLE_EQ(w.Markers[2].Xval, X(win, kPeakHigh));
    EXPECT_DOUBLE_EQ(w.Markers[4].Xval, X(win, kPeakMid));
    EXPECT_DOUBLE_EQ(w.Markers[5].Xval, X(win, kPeakLow));
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, X(win, 10)) << "markers not chosen stay";
    EXPECT_EQ(SmFirstSel(), 2);
    EXPECT_EQ(SmNextSel(2), 4);
    // -1 says that there is no further marker after this one.
    EXPECT_EQ(SmNextSel(5), -1);
}

TEST_F(SelMark, AnUntickedLimitNoLongerConfinesTheSearches) {
    const int16_t win = Opened({0, 1, 0, 0, 0, 0, 0});
    WvWindowRec& w = W(win);
    SmLimitClick(true);
    // Typing only records the text. It becomes a search range when SmPlace runs, so the unit can
    // still be set after the text.
    SmStartTyped("1.4");
    gSm.StartUnit = "GHz";
    SmStopTyped("1.7");
    gSm.StopUnit = "GHz";
    SmPlace(1);  // pending texts first: the range is 1.4 .. 1.7 GHz
    EXPECT_NEAR(w.SearchStart, 1.4e9, 1);
    // 1.4 to 1.7 GHz are points 120 to 210. The highest peak at 50 lies outside, so the one at 150
    // wins, and the minimum at 200 is still within reach.
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, X(win, kPeakMid));
    SmPlace(3);
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, X(win, kMinimum));
    SmLimitClick(false);
    EXPECT_NEAR(w.SearchStart, 1.4e9, 1) << "the values stay for the next tick";
    SmPlace(1);
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, X(win, kPeakHigh));
    SmLimitClick(true);
    SmMarkerClick(1, false);  // the last marker off clears the limit
    EXPECT_EQ(w.SearchLimOn, 0);
    SmMarkerClick(1, true);
    SmPlace(1);
    // With the limit still in force the search would have ended on the middle peak at 1.5 GHz.
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, X(win, kPeakHigh));
}

// The list depends on the x unit of the curve alone; a unit that is not known as an axis, such as
// dB, gives an empty list and not an error.
TEST_F(SelMark, UnitListsByXUnit) {
    struct Case {
        const char* unit;
        std::vector<std::string> list;
    } cases[] = {
        {"Hz", {"Hz", "kHz", "MHz", "GHz"}}, {"s", {"us", "ms", "s"}}, {"m", {"m"}}, {"ft", {"ft"}}, {"dB", {}}};
    for (const Case& c : cases) {
        const int16_t win = Open(1, c.unit);
        SmOpen();
        EXPECT_EQ(gSm.RangeUnits, c.list) << c.unit;
        WinSetModified(false, win);
        WinClose(win);
    }
}

TEST_F(SelMark, TypedRangeValues) {
    // 301 points from 1 to 3 GHz.
    struct Case {
        const char* start;
        const char* startUnit;
        const char* stop;
        const char* stopUnit;
        // Tells whether the stop goes through SmStopTyped. When the two ends cross, that decides
        // which one gives way: a typed stop of 1.2 GHz pulls a start of 2 GHz down, otherwise the
        // stop is raised to the start.
        bool typedStop;
        double wantStart, wantStop;
    } cases[] = {
        {"2.5", "GHz", "2,8", "GHz", false, 2.5e9, 2.8e9},
        {"1.5", "GHz", "5", "GHz", true, 1.5e9, 3e9},        // beyond the trace: its last point
        {"2", "GHz", "1200", "MHz", true, 1.2e9, 1.2e9},    // stop typed below the start
        {"2.6", "GHz", "2.5", "GHz", false, 2.6e9, 2.6e9},  // only a start above the stop
        {"x", "GHz", "", "Hz", false, 1e9, 1e9},             // no number: the first point
    };
    for (const Case& c : cases) {
        const int16_t win = Open(1, "Hz", 1e9, 2e9 / 300);
        SmOpen();
        SmStartTyped(c.start);
        gSm.StartUnit = c.startUnit;
        // Written directly, so the stop text is present without counting as typed.
        gSm.StopText = c.stop;
        gSm.StopUnit = c.stopUnit;
        if (c.typedStop) SmStopTyped(c.stop);
        SmApplyRange(false);
        EXPECT_NEAR(W(win).SearchStart, c.wantStart, 1) << c.start << " " << c.stop;
        EXPECT_NEAR(W(win).SearchStop, c.wantStop, 1) << c.start << " " << c.stop;
        WinSetModified(false, win);
        WinClose(win);
    }
    // The result is in the unit of the axis, the second argument: 100 in kHz on a Hz axis is 1e5.
    EXPECT_DOUBLE_EQ(SmParseValue("100", "Hz", "kHz"), 1e5);
    EXPECT_DOUBLE_EQ(SmParseValue("3", "s", "ms"), 3e-3);
    EXPECT_DOUBLE_EQ(SmParseValue("3", "m", "m"), 3);
}

TEST_F(SelMark, UnitChangeAndSpinArrows) {
    const int16_t win = Open(1, "Hz", 0, 1e6);  // 0 .. 300 MHz in 1 MHz steps
    WvWindowRec& w = W(win);
    SmOpen();
    w.SearchStart = 100e6;
    w.SearchStop = 200e6;
    // The range was changed in the window record, so the texts and units have to be worked out
    // again from it.
    SmRefresh();
    EXPECT_EQ(gSm.StartText, "100");
    EXPECT_EQ(gSm.StartUnit, "MHz");
    // A new unit reinterprets the digits and does not convert them: the 100 stays and the value
    // drops from 100 MHz to 100 kHz.
    SmUnitChosen(false, "kHz");  // 100 shown: now 100 kHz
    EXPECT_DOUBLE_EQ(w.SearchStart, 100e3);
    EXPECT_EQ(gSm.StartText, "100");
    EXPECT_EQ(gSm.StartUnit, "kHz");
    EXPECT_TRUE(gSm.Modified);
    w.SearchStart = w.SearchStop = 150e6;
    SmRefresh();
    // One click moves by one trace point, here 1 MHz. The end that was clicked pushes the other
    // along, so start never passes stop.
    SmSpin(false, 1);  // start up at start = stop: both move
    EXPECT_DOUBLE_EQ(w.SearchStart, 151e6);
    EXPECT_DOUBLE_EQ(w.SearchStop, 151e6);
    SmSpin(true, -1);  // stop down at start = stop: both move
    EXPECT_DOUBLE_EQ(w.SearchStart, 150e6);
    EXPECT_DOUBLE_EQ(w.SearchStop, 150e6);
    // Moving the stop away from the start does not cross anything, so the start stays at 150 MHz.
    SmSpin(true, 1);
    EXPECT_DOUBLE_EQ(w.SearchStart, 150e6);
    EXPECT_DOUBLE_EQ(w.SearchStop, 151e6);
}

TEST_F(SelMark, RangeFromTheInstrumentOrTheWholeAxis) {
    int16_t win = Open(1, "Hz", 1e9, 1e9 / 300);
    SmOpen();
    EXPECT_EQ(W(win).SearchLimOn, 0);
    // Open left the range unset and the instrument has none switched on, so SmOpen fills in the
    // first and last point of the trace.
    EXPECT_DOUBLE_EQ(W(win).SearchStart, 1e9);
    EXPECT_NEAR(W(win).SearchStop, 2e9, 1);
    WinClose(win);
    win = Open(1, "Hz", 1e9, 1e9 / 300);
    WvSettingsRec& s = gWvSettingsRecs[WvGetCvIdx(WvWinGetActWv(win))];
    // The range the instrument sent with the sweep; with it switched on, SmOpen takes over its
    // values and ticks the limit.
    s.SearchRangeOn = 1;
    s.SearchStart = 1.2e9;
    s.SearchStop = 1.3e9;
    const double x[7] = {0, X(win, 10), 0, 0, 0, 0, 0};
    SetMarkers(win, {0, 1, 0, 0, 0, 0, 0}, x);  // with no marker on the limit goes
    SmOpen();
    EXPECT_EQ(W(win).SearchLimOn, -1);
    EXPECT_DOUBLE_EQ(W(win).SearchStart, 1.2e9);
    EXPECT_DOUBLE_EQ(W(win).SearchStop, 1.3e9);
    // A range already set is kept.
    W(win).SearchStart = 1.5e9;
    SmOpen();
    // Had SmOpen read the instrument's range again, the start would be back at 1.2 GHz.
    EXPECT_DOUBLE_EQ(W(win).SearchStart, 1.5e9);
}

// The impedance is held in ohms between 0.001 and 10000. Unit 0 is a thousandth of an ohm, 1 is an
// ohm and 2 a thousand ohms, and the shown unit is chosen anew from the result: 1234 ohms appear
// as 1.234 in unit 2.
TEST_F(SelMark, ImpedanceLimitsStepsAndUnits) {
    const int16_t win = Opened({0, 1, 0, 0, 0, 0, 0}, 2, 3);
    // One window serves all rows, so their order matters: the last row has no number and must keep
    // the 10000 that the row before it left.
    WvWindowRec& w = W(win);
    struct Case {
        const char* action;
        const char* text;
        int16_t unit;
        double want;
        const char* shown;
        int16_t shownUnit;
    } cases[] = {
        {"type", "0", 1, 0.001, "1", 0},
        {"type", "1234.5", 1, 1234, "1.234", 2},
        {"type", "20000", 1, 10000, "10", 2},
        {"type", "500", 0, 0.5, "500", 0},
        {"down", "500", 0, 0.001, "1", 0},
        {"type", "500", 0, 0.5, "500", 0},
        {"up", "500", 0, 1.5, "1.5", 1},
        {"type", "50", 1, 50, "50", 1},
        {"unit", "50", 2, 10000, "10", 2},
        {"type", "nothing", 2, 10000, "10", 2},
    };
    for (const Case& c : cases) {
        gSm.ImpUnit = c.unit;
        if (std::string(c.action) == "type") SmImpedanceLeft(c.text);
        // A spin step is one ohm whatever the unit. From 500 in unit 0, which is 0.5 ohm, down
        // would give -0.5 and stops at 0.001, while up gives 1.5.
        if (std::string(c.action) == "down") SmImpedanceSpin(c.text, -1);
        if (std::string(c.action) == "up") SmImpedanceSpin(c.text, 1);
        if (std::string(c.action) == "unit") SmImpedanceUnitChosen(c.text, c.unit);
        EXPECT_DOUBLE_EQ(w.Z0, c.want) << c.action << " " << c.text;
        EXPECT_EQ(gSm.ImpText, c.shown) << c.action << " " << c.text;
        EXPECT_EQ(gSm.ImpUnit, c.shownUnit) << c.action << " " << c.text;
    }
}

// The box shows a drop as a positive number and the window stores it negated, so 3.0 is kept as -3
// and a typed -2 as +2. Values are held to one decimal and to a size of 100, and an arrow moves by
// 1 dB.
TEST_F(SelMark, NdbDownValuesAndTheFrame) {
    const int16_t win = Opened({0, 1, 0, 0, 0, 0, 0});
    WvWindowRec& w = W(win);
    EXPECT_TRUE(gSm.View.NdbShown);
    EXPECT_TRUE(gSm.View.NdbEnabled);
    EXPECT_EQ(gSm.NdbText, "3.0");
    struct Case {
        const char* text;
        int16_t spin;
        double want;
        const char* shown;
    } cases[] = {
        {"3.25", 0, -3.2, "3.2"}, {"150", 0, -100, "100.0"}, {"-2", 0, 2, "-2.0"}, {"3.0", 1, -4, "4.0"},
        {"3.0", -1, -2, "2.0"},
    };
    for (const Case& c : cases) {
        if (c.spin)
            SmNdbSpin(c.text, c.spin);
        else
            EXPECT_TRUE(SmNdbLeft(c.text));
        EXPECT_DOUBLE_EQ(w.NdbLevel, c.want) << c.text;
        EXPECT_EQ(gSm.NdbText, c.shown) << c.text;
    }
    EXPECT_FALSE(SmNdbLeft("x"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Only numeric input allowed in this field"});
    // Refused text changes nothing: the level is still the -2 from the last row of the table.
    EXPECT_DOUBLE_EQ(w.NdbLevel, -2);
    SmNdbClick(true);
    EXPECT_EQ(w.NdbOn, 255);
    SmMarkerClick(1, false);
    EXPECT_FALSE(gSm.View.NdbEnabled) << "disabled while marker 1 is off";
    WinClose(win);
    // The frame shows in mode 1 with a span above zero and marker function 0 or 8, and in mode 2
    // when tg is 0. A zero span, function 3, tg 2 and the modes 6 and 9 hide it.
    struct Frame {
        int8_t mode;
        uint8_t tg;
        double span;
        uint8_t func;
        bool shown;
    } frames[] = {{1, 0, 1e9, 0, true}, {1, 0, 1e9, 8, true}, {1, 0, 1e9, 3, false}, {1, 0, 0, 0, false},
                  {2, 0, 1e9, 0, true}, {2, 2, 1e9, 0, false}, {6, 0, 1e9, 0, false}, {9, 0, 1e9, 0, false}};
    for (const Frame& f : frames) {
        const int16_t n = Open(f.mode, "Hz", 1e9, 1e9 / 300, f.tg, f.span);
        // Has to be set before SmOpen, which works out what the dialog shows.
        gWvSettingsRecs[WvGetCvIdx(WvWinGetActWv(n))].Markers[0].Bytes[2] = f.func;
        SmOpen();
        EXPECT_EQ(gSm.View.NdbShown, f.shown) << int(f.mode) << " " << int(f.tg) << " " << f.span << " " << int(f.func);
        WinSetModified(false, n);
        WinClose(n);
    }
}

TEST_F(SelMark, SmithChartDisablesTheSearches) {
    const int16_t win = Opened({0, 1, 1, 0, 0, 0, 0}, 2, 3);
    // A reference to the live state, not a copy; it follows each later call that rebuilds the
    // view.
    const SelMarkView& v = gSm.View;
    EXPECT_TRUE(v.Smith);
    EXPECT_TRUE(v.FormatShown);
    // Markers 1 and 2 are on, but on a Smith chart none can be placed, so none is chosen.
    EXPECT_EQ(gSm.SetMarker, 0);
    EXPECT_FALSE(v.FrSetEnabled || v.PlaceEnabled || v.AllPeakEnabled || v.FrLimitEnabled || v.LimitBoxEnabled ||
                 v.RangeEnabled);
    SmMarkerClick(3, true);  // the marker boxes stay usable
    EXPECT_EQ(Types(win), (std::vector<int32_t>{1, 1, 1, 0, 0, 0}));
    W(win).MrkFormat = 9;  // no entry: the list goes to format 0 and is locked
    SmOpen();
    EXPECT_EQ(W(win).MrkFormat, 0);
    EXPECT_FALSE(gSm.View.FormatEnabled);
}

TEST_F(SelMark, CancelRestoresOnlyWhatWasModified) {
    const int16_t win = Opened({0, 1, 2, 0, 0, 0, 0}, 2, 3);
    WvWindowRec& w = W(win);
    // Nothing done: Cancel leaves a change made behind the dialog's back.
    w.Markers[2].Xval = X(win, 99);
    SmCancel();
    EXPECT_DOUBLE_EQ(w.Markers[2].Xval, X(win, 99));
    // A new snapshot after each Cancel. This one holds marker 2 at point 99, the position that the
    // last check of the test expects.
    SmOpen();
    SmFormatChosen(3);  // the format already there: nothing
    EXPECT_FALSE(gSm.Modified);
    SmFormatChosen(5);
    SmCancel();
    EXPECT_EQ(w.MrkFormat, 3);
    SmOpen();
    SmImpedanceLeft("75");
    EXPECT_DOUBLE_EQ(w.Z0, 75);
    SmCancel();
    EXPECT_DOUBLE_EQ(w.Z0, 50);
    SmOpen();
    SmMarkerClick(1, false);
    // Changed directly again, but this time the click on marker 1 has set Modified, so Cancel
    // brings back the whole snapshot: the types of markers 1 and 2 and the position at 99.
    w.Markers[2].Xval = X(win, 5);
    SmCancel();
    EXPECT_EQ(Types(win), (std::vector<int32_t>{1, 2, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(w.Markers[2].Xval, X(win, 99));
}

TEST_F(SelMark, RestoreReturnsToTheSweepsMarkers) {
    const int16_t win = Opened({0, 1, 0, 2, 0, 0, 0});
    WvWindowRec& w = W(win);
    // These four fields are the sweep's own values next to the ones in use. They are set after
    // SmOpen, so Restore has to read them when it is called and not rely on what was there at
    // opening.
    w.MrkFormat2 = 4;
    w.NdbOn2 = 255;
    w.NdbLevel2 = -6;
    w.Z0b = 75;
    SmMarkerClick(2, true);
    SmDeltaClick(3, false);
    SmSetNdbDown(10);
    w.Markers[1].Xval = X(win, 200);
    // A start that is not the sweep's; Restore has to put it back to the first point.
    w.SearchStart = X(win, 100);
    SmRestore();
    EXPECT_EQ(Types(win), (std::vector<int32_t>{1, 0, 2, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(w.Markers[1].Xval, X(win, 10));
    EXPECT_EQ(w.MrkFormat, 4);
    EXPECT_DOUBLE_EQ(w.Z0, 75);
    EXPECT_EQ(w.NdbOn, 255);
    EXPECT_DOUBLE_EQ(w.NdbLevel, -6);
    EXPECT_DOUBLE_EQ(w.SearchStart, X(win, 0));
}

// ---- the form ----------------------------------------------------------------------

class SelMarkForm : public SelMark {
protected:
    // The form shown on the window; check runs while it is open.
    int16_t Show(int16_t win, std::function<void(FmSelMark*)> check) {
        WinActivate(win);
        // The answer must be in place before the form is shown, because FmSelMarkShow returns only
        // once the dialog is over. The check is captured by value, so the stored answer holds its
        // own copy.
        Answer([check](QDialog* d) { check(static_cast<FmSelMark*>(d)); });
        return FmSelMarkShow(win);
    }
};

TEST_F(SelMarkForm, OpenThenCloseLeavesTheMarkersAsTheyWere) {
    // Filling the boxes must not act like clicking them. In the first row, ticking delta 2 by a
    // click would also switch marker 1 on, and the types would no longer match those from before.
    const int32_t starts[][7] = {
        {0, 0, 2, 0, 0, 0, 0},  // marker 1 off with delta 2 on
        {0, 1, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0},
        {0, 1, 2, 1, 2, 0, 1},
    };
    for (const auto& t : starts) {
        const int16_t win = Opened(t);
        const std::vector<int32_t> before = Types(win);
        Show(win, [](FmSelMark* f) { f->BtClose->click(); });
        EXPECT_EQ(Types(win), before);
        Show(win, [](FmSelMark* f) { f->close(); });  // the close box keeps too
        EXPECT_EQ(Types(win), before);
        WinSetModified(false, win);
        WinClose(win);
    }
}

TEST_F(SelMarkForm, BothLayoutsShowTheirControls) {
    int16_t win = Opened({0, 1, 2, 0, 0, 0, 0});
    // Kept from the first form so that the height of the one with the format frame can be compared
    // with it further down.
    int markerHeight = 0;
    Show(win, [&](FmSelMark* f) {
        EXPECT_EQ(f->windowTitle(), "Select Markers");
        // isVisibleTo asks whether the control would show once the form does, so the checks do not
        // depend on the form being on the screen.
        EXPECT_TRUE(f->CbMarkers[1]->isVisibleTo(f));
        EXPECT_FALSE(f->BtOffset[1]->isVisibleTo(f));
        EXPECT_FALSE(f->CbDeltas[1]->isVisibleTo(f));
        EXPECT_EQ(f->CbDeltas[2]->text(), "Delta 2 (D2)");
        EXPECT_TRUE(f->CbDeltas[2]->isChecked());
        EXPECT_EQ(f->BtSetMrkr[1]->text(), "M1");
        EXPECT_TRUE(f->BtSetMrkr[1]->isChecked());
        EXPECT_FALSE(f->FrMarkerFormat->isVisibleTo(f));
        EXPECT_TRUE(f->BtAllMarkOff->isVisibleTo(f));
        EXPECT_EQ(f->BtClose->property("helpId").toInt(), 18603);
        f->CbDeltas[4]->click();
        // Read from the window while the form is open: a click takes effect without Close, and
        // Cancel then has to bring the type back to 0.
        EXPECT_EQ(WvWinRecOf(WinGetActive())->Markers[4].Type, 2) << "at once";
        markerHeight = f->height();
        f->BtCancel->click();
    });
    EXPECT_EQ(W(win).Markers[4].Type, 0);
    WinClose(win);
    win = Opened({0, 0, 4, 3, 0, 0, 0}, 6);
    Show(win, [&](FmSelMark* f) {
        EXPECT_FALSE(f->CbMarkers[1]->isVisibleTo(f));
        EXPECT_TRUE(f->BtOffset[0]->isVisibleTo(f));
        EXPECT_EQ(f->BtOffset[0]->text(), "None");
        EXPECT_EQ(f->BtOffset[1]->text(), "Offset marker 1");
        // The button index is the marker number, with 0 for None; type 4 stands at marker 2.
        EXPECT_TRUE(f->BtOffset[2]->isChecked());
        EXPECT_EQ(f->CbDeltas[1]->text(), "Distance 1 (D1)");
        EXPECT_EQ(f->BtSetMrkr[3]->text(), "D3");
        EXPECT_FALSE(f->BtAllMarkOff->isVisibleTo(f));
        EXPECT_EQ(f->BtAllDeltaOff->text(), "Clear All Dist. Markers");
        EXPECT_GT(f->FrMarker->height(), f->FrDelta->height());
        f->BtClose->click();
    });
    WinClose(win);
    win = Opened({0, 1, 0, 0, 0, 0, 0}, 2, 3);
    Show(win, [&](FmSelMark* f) {
        EXPECT_TRUE(f->FrMarkerFormat->isVisibleTo(f));
        // The frame for format and impedance appears only in this third window and makes the form
        // taller.
        EXPECT_GT(f->height(), markerHeight);
        EXPECT_FALSE(f->BtPeak->isEnabled());
        EXPECT_FALSE(f->CbLimitSearch->isEnabled());
        EXPECT_EQ(f->CbMarkerFormat->currentText(), "R + jX");
        EXPECT_EQ(f->TbImpedance->text(), "50");
        EXPECT_EQ(f->CbUnitImpedance->currentText(), "Ohm");
        EXPECT_GT(f->BtCancel->y() + f->BtCancel->height(), f->FrNdbDown->y());
        f->BtClose->click();
    });
}

// The typed text waits until something applies it. Close does so, while Cancel and the close box
// leave the start at 1 GHz. The close box thus keeps changes already made but not text that is
// still pending.
TEST_F(SelMarkForm, ATypedStartIsTakenByCloseAndDroppedOtherwise) {
    struct Case {
        const char* end;
        double start;
    } cases[] = {{"close", 1.25e9}, {"cancel", 1e9}, {"close box", 1e9}};
    for (const Case& c : cases) {
        const int16_t win = Opened({0, 1, 0, 0, 0, 0, 0});
        // Set before the form opens, since the range boxes are enabled only while the limit is on.
        W(win).SearchLimOn = -1;
        Show(win, [&](FmSelMark* f) {
            EXPECT_TRUE(f->TbStartSearch->isEnabled());
            f->TbStartSearch->setText("1.25");  // as typed
            // setText does not raise textEdited, which Qt keeps for input by the user, so the
            // signal is sent by hand to make the text count as typed.
            emit f->TbStartSearch->textEdited("1.25");
            const std::string end = c.end;
            if (end == "close") f->BtClose->click();
            if (end == "cancel") f->BtCancel->click();
            if (end == "close box") f->close();
        });
        EXPECT_NEAR(W(win).SearchStart, c.start, 1) << c.end;
        WinSetModified(false, win);
        WinClose(win);
    }
}

TEST_F(SelMarkForm, CentreMarkerCaption) {
    const int16_t win = Open(1);
    // Function 2 together with type 5 makes marker 1 the centre marker; the caption then carries
    // the C, and the button that would place it is disabled.
    Func(win, 2);
    const double x[7] = {0, X(win, 150), 0, 0, 0, 0, 0};
    SetMarkers(win, {0, 5, 0, 0, 0, 0, 0}, x);
    Show(win, [](FmSelMark* f) {
        EXPECT_EQ(f->CbMarkers[1]->text(), "Marker 1 (C)");
        EXPECT_FALSE(f->BtSetMrkr[1]->isEnabled());
        f->BtClose->click();
    });
}

TEST_F(SelMarkForm, RefusedNdbTextKeepsTheFocusAndTheDialogOpen) {
    const int16_t win = Opened({0, 1, 0, 0, 0, 0, 0});
    bool stayed = false;
    Show(win, [&](FmSelMark* f) {
        // Focus changes arrive as events, so the form is activated and the queue is run before the
        // text is set; otherwise the box might not have the focus it is about to lose.
        f->activateWindow();
        f->TbNdbDown->setFocus();
        QApplication::processEvents();
        f->TbNdbDown->setText("x");
        f->TbImpedance->setFocus();  // leaving the box
        QApplication::processEvents();
        // A second pass gives events posted during the first one a chance to run.
        QApplication::processEvents();
        f->BtClose->click();
        stayed = f->isVisible();
        // Without an active window Qt reports no focus widget at all, which is accepted as well.
        EXPECT_TRUE(f->TbNdbDown->hasFocus() || !QApplication::focusWidget());
        f->BtCancel->click();
    });
    EXPECT_TRUE(stayed);
    const std::vector<std::string> texts = Texts();
    // The refusal is reported once over the whole visit, including the click on Close.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Only numeric input allowed in this field"), 1);
    EXPECT_DOUBLE_EQ(W(win).NdbLevel, -3);
}

}  // namespace
