// The texts of the axes and of values: trimmed numbers, the x step per
// division, marker y readouts and the widest texts of the table columns.
#include <gtest/gtest.h>

#include "decode/metrec.h"
#include "platform/locale.h"
#include "windows/scale/scl.h"
#include "windows/scale/win_fixture.h"

using namespace sclt;

namespace {

// Sep changes the separators for the whole process through an override, so TearDown takes it away
// again before the base class clears the windows. Otherwise a later test would format with the
// separators of this one.
class SclTexts : public ScaleWindows {
protected:
    void Sep(const char* decimal) {
        LocSettingsRec rec;
        rec.decimalSep = decimal;
        rec.thousandSep = ",";
        rec.timeSep = ":";
        LocSetOverride(rec);
    }
    void TearDown() override {
        LocClearOverride();
        ScaleWindows::TearDown();
    }
};

// Zeros go only behind the decimal separator in force. 12.000 loses its separator as well, 1200
// has none and keeps its zeros, and with a comma in force the dot of 1.500 is no decimal point, so
// that text stays whole.
TEST_F(SclTexts, TrailingZerosGo) {
    struct Case {
        const char* sep;
        const char* in;
        const char* out;
    } cases[] = {{".", "12.500", "12.5"}, {".", "12.000", "12"}, {".", "1200", "1200"}, {".", "-0.10", "-0.1"},
                 {",", "12,500", "12,5"}, {",", "1.500", "1.500"}, {".", "", ""}};
    for (const Case& c : cases) {
        Sep(c.sep);
        std::string t = c.in;
        SclTrimZeros(t);
        EXPECT_EQ(t, c.out) << c.in;
    }
}

TEST_F(SclTexts, XStepPerDivision) {
    Sep(".");
    const int16_t win = Window();
    const int16_t a = Sweep(win);
    // The sweep runs from 1 to 2 GHz, and a tenth of that span is 100 MHz.
    EXPECT_EQ(SclXDivAxisText(a), "100 MHz/Div");
    std::string unit;
    EXPECT_EQ(SclXDivText(1.25e9, a, false, unit), "1.25");
    EXPECT_EQ(unit, "GHz");
    EXPECT_EQ(SclXDivLabel(2.5e6, a, true), "2.5 MHz/Div");
    EXPECT_FALSE(SclWinIsTimeAxis(win));
    // Two minutes over 301 points: a time axis in s, min, h, d or w.
    const int16_t two = Window();
    // Start and stop are equal, so x is time: 120 s over ten divisions give 12 s each.
    const int16_t m = Sweep(two, {1e9, 1e9, -20, 0, [](WvSettingsRec& st, WvCurveRec&) { st.SweepTime = 120; }});
    EXPECT_TRUE(SclWinIsTimeAxis(two));
    EXPECT_EQ(SclXDivAxisText(m), "12 s/Div");
    EXPECT_EQ(SclXDivLabel(60, m, false), "1 m");
    // Twenty minutes in whole seconds: a time axis.
    const int16_t t = Window();
    const int16_t s = Sweep(t, {1e9, 1e9, -20, 0, [](WvSettingsRec& st, WvCurveRec&) { st.SweepTime = 1200; }});
    EXPECT_TRUE(SclCvIsLongTime(Cv(s)));
    EXPECT_TRUE(SclWinIsTimeAxis(t));
    EXPECT_EQ(SclXDivAxisText(s), "2 m/Div");  // minutes
    // 90 s is no whole number of minutes and stays in seconds, whereas 60 s above became 1 m.
    EXPECT_EQ(SclXDivLabel(90, s, false), "90 s");
    // A fast zero-span sweep keeps its fractions of a second.
    const int16_t f = Window();
    const int16_t z = Sweep(f, {1e9, 1e9, -20, 0, [](WvSettingsRec& st, WvCurveRec&) { st.SweepTime = 0.05; }});
    EXPECT_FALSE(SclWinIsTimeAxis(f));
    EXPECT_EQ(SclXDivAxisText(z), "5 ms/Div");
}

TEST_F(SclTexts, UnitsTitlesAndMarkerReadouts) {
    Sep(".");
    const int16_t win = Window(2);
    const int16_t rho = Sweep(win, {1e9, 2e9, 0, 18});
    const int16_t gd = Sweep(win, {1e9, 2e9, 0, 29});
    const int16_t ph = Sweep(win, {1e9, 2e9, 0, 25});
    // The unit follows the scale code of the sweep, so one window can hold three different ones.
    // Sweep number 0 gives an empty unit.
    EXPECT_EQ(SclGetYUnitText(rho), "mrho");
    EXPECT_EQ(SclGetYUnitText(gd), "ns");
    EXPECT_EQ(SclGetYUnitText(ph), "\xB0");
    EXPECT_EQ(SclGetYUnitText(0), "");
    const int16_t w2 = Window();
    const int16_t a = Sweep(w2);
    // Starts as x so that the check after the first call proves the unit was emptied.
    std::string unit = "x";
    // These three numbers sit at the ends of the 32-bit range and stand for special results, so
    // they get fixed texts in place of a level.
    EXPECT_EQ(SclMrkrYText(int32_t(0x80000001), a, unit), "--.-");
    EXPECT_EQ(unit, "");
    EXPECT_EQ(SclMrkrYText(int32_t(0x80000002), a, unit), "##.#");
    EXPECT_EQ(SclMrkrYText(0x7FFFFFFF, a, unit), "##.#");
    // 10 dB below the curve's reference of -20 dBm, where the curve shows it.
    EXPECT_EQ(SclMrkrYText(int32_t(-10 * 58054.90123374351), a, unit), "-30.00");
    EXPECT_EQ(unit, "dBm");
    EXPECT_EQ(SclMrkrYText(0, 0, unit), "");
}

TEST_F(SclTexts, WidestTextsOfTheColumns) {
    Sep(",");
    const int16_t win = Window();
    const WvWindowRec& w = Win(win);
    std::string unit;
    EXPECT_EQ(SclFixedValText(22), "-000,00");
    EXPECT_EQ(SclFixedValText(1), "-000,000");
    // The sub code matters for code 3: the same result has a dB, a percent or a complex layout,
    // with a unit to match.
    struct Result {
        uint8_t code;
        int16_t sub;
        const char* sample;
        const char* unit;
    } results[] = {
        {26, 0, "-0,0000", "(VSWR)"},
        {14, 0, "-0000,0", "%"},
        {7, 0, "-000,0", "ns"},
        {3, 0, "-000,0 dB  -000,0", "\xB0"},
        {3, 1, "-000,0 % -000,0", "\xB0"},
        {3, 2, "-000,00 + j00,00", "mOhm"},
        {22, 0, "-00,00", "dBm"},
    };
    for (const Result& r : results) {
        // The code is a uint8_t, which a stream would print as a character, hence the cast.
        EXPECT_EQ(SclResultValText(w, r.code, r.sub, unit), r.sample) << int(r.code);
        EXPECT_EQ(unit, r.unit) << int(r.code);
    }
    std::string out;
    // The unit asked for is not the one shown: s comes back as ms and Hz as GHz, so the caller
    // must take the unit from out.
    EXPECT_EQ(Scl3gValText(w, "s", out), "-000,000000");
    EXPECT_EQ(out, "ms");
    EXPECT_EQ(Scl3gValText(w, "m", out), "-0000,00");
    EXPECT_EQ(Scl3gValText(w, "Hz", out), "-000,000000000");
    EXPECT_EQ(out, "GHz");
    // In mode 12 the same Hz request returns a heading without a unit, and code 22 reads dB in
    // place of dBm.
    const int16_t g3 = Window(12);
    EXPECT_EQ(Scl3gValText(Win(g3), "Hz", out), "prm/sec : CPICH Power");
    EXPECT_EQ(out, "");
    EXPECT_EQ(SclResultValText(Win(g3), 22, 0, unit), "0000/0000 : -000,0");
    EXPECT_EQ(unit, "dB");
}

}  // namespace
