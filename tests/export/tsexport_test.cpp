// Touchstone files of a Smith chart reflection sweep: the text, the refused
// windows, and a checker written from the published one-port rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "export/tsexport.h"
#include "orvgen.h"
#include "platform/locale.h"
#include "windows/registry.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"
#include "csv_fixture.h"

namespace {

using Strings = std::vector<std::string>;

constexpr int32_t kInvalid = 0x7FFFFFFF;

class TsTest : public CsvTest {
protected:
    // The simulator's Smith chart sweep, 1 MHz to 3 GHz at 50 ohm, with
    // -3.5 dB and 120 degrees at point 0, point 7 without a phase.
    int16_t Smith() {
        const int16_t win = Open("tracking");
        if (win <= 0) return 0;
        const int16_t idx = FirstIdx(win);
        WvSettingsRec& s = gWvSettingsRecs[idx];
        s.StartFreq = 1e6;
        s.StopFreq = 3e9;
        s.Z0 = 50;
        WvCurveRec& c = gWvCurveRecs[idx];
        c.X0 = 1e6;
        // 301 points have 300 steps between them, so the last one lands on 3 GHz.
        c.XStep = (3e9 - 1e6) / 300;
        c.Hdr.MagPhase = -1;
        std::vector<int32_t> mag(301), phase(301);
        for (int i = 0; i < 301; ++i) {
            // Curves hold scaled integers, so each value goes through the program's own
            // conversion. The magnitude falls by 0.01 and the phase by 1 a point, which puts point
            // 300 at 120 - 300 = -180 degrees.
            mag[size_t(i)] = ConvertUnitToDetectorData(-3.5 - i * 0.01, 25, c.Hdr.RefDbm, 25, c.Hdr.Impedance);
            phase[size_t(i)] = ConvertUnitToDetectorData(120.0 - i, 11, c.Hdr.RefDbm, 11, c.Hdr.Impedance);
        }
        phase[7] = kInvalid;
        SetSamples(c, 0, mag);
        SetSamples(c, 1, phase);
        return win;
    }
};

TEST_F(TsTest, SmithSweepWritesTheOnePortFile) {
    // The file format has a fixed decimal point, so both separators must give the same text.
    for (const char* dec : {".", ","}) {
        LocSettingsRec loc = LocCurrent();
        loc.decimalSep = dec;
        LocSetOverride(loc);
        const int16_t win = Smith();
        ASSERT_GT(win, 0);
        WinSetModified(true, win);
        const std::string path = dir + "/reflection.s1p";
        ASSERT_TRUE(TsSave(path, win)) << dec;
        // Exporting does not count as saving the window: its unsaved changes stay marked.
        EXPECT_TRUE(WinIsModified(win));
        const Strings lines = Lines(Slurp(path));
        ASSERT_EQ(lines.size(), 307u);
        EXPECT_EQ(lines[0], "!Tessarin");
        EXPECT_EQ(lines[1], "!Orvista Touchstone Output");
        EXPECT_EQ(lines[2], "!");
        EXPECT_EQ(lines[3], "# HZ S DB R 50.0");
        EXPECT_EQ(lines[4], "! FREQ          S11(mag)      S11(phase)");
        EXPECT_EQ(lines[5], "1.00000E+006 -3.50000E+000  1.20000E+002");
        EXPECT_EQ(lines[6].substr(0, 12), "1.09967E+007");
        // Point 7 lacks only its phase, yet both columns are dashed. Its frequency is 1 MHz + 7 *
        // 9.99667 MHz.
        EXPECT_EQ(lines[12], "7.09767E+007  ------------  ------------");
        EXPECT_EQ(lines[305].substr(0, 13), "3.00000E+009 ");
        // The third column starts at 26: 12 characters for the frequency, then 14 for each value,
        // right-aligned.
        EXPECT_EQ(lines[305].substr(26), " -1.80000E+002");
        EXPECT_EQ(lines[306], "!End");
        WinClose(win);
    }
    LocClearOverride();
    // Dash lines are the program's own form, which strict readers refuse;
    // without them the file is what the rules ask.
    const int16_t win = Smith();
    std::vector<int32_t> phase(301);
    WvCurveRec& c = gWvCurveRecs[FirstIdx(win)];
    // A phase of 10 at each point also replaces the missing one at point 7. The file
    // reflection.s1p still has its dashes from the loop above, so the checker refuses that one.
    for (int i = 0; i < 301; ++i) phase[size_t(i)] = ConvertUnitToDetectorData(10, 11, c.Hdr.RefDbm, 11, c.Hdr.Impedance);
    SetSamples(c, 1, phase);
    ASSERT_TRUE(TsSave(dir + "/valid.s1p", win));
    EXPECT_EQ(Tool({"touchstone", dir + "/valid.s1p"}), "ok 301\n");
    EXPECT_EQ(Tool({"touchstone", dir + "/reflection.s1p"}).substr(0, 4), "bad:");
}

TEST_F(TsTest, NumberForms) {
    struct Case {
        double v;
        const char* text;
    };
    // 9.999996 rounds to 10.00000 at five decimals, so the carry has to go into the exponent. The
    // exponent has a sign and three digits, and the comma set below must not show up in the text.
    const Case cases[] = {{9.999996, "1.00000E+001"}, {1e9, "1.00000E+009"}, {0, "0.00000E+000"},
                          {3.5, "3.50000E+000"}, {1.5e-12, "1.50000E-012"}, {2e200, "2.00000E+200"}};
    LocSettingsRec loc = LocCurrent();
    loc.decimalSep = ",";
    LocSetOverride(loc);
    for (const Case& c : cases) EXPECT_EQ(TsNumText(c.v), c.text);
    EXPECT_EQ(TsImpedanceText(50), "50.0");
    EXPECT_EQ(TsImpedanceText(75.125), "75.125");
    EXPECT_EQ(TsImpedanceText(12345.1234567), "12345.123457");
}

TEST_F(TsTest, WindowsThatAreNoReflectionMeasurementAreRefused) {
    struct Case {
        const char* what;
        std::function<void(int16_t win, WvSettingsRec&, WvCurveRec&)> spoil;
        const char* message;
    };
    // The first case breaks two rules at once: its message about the number of traces shows that
    // this check comes before the one on the span. A span of 0.05 Hz still counts as zero, and a
    // phase curve one sample short of 301 is refused.
    const Case cases[] = {
        {"two sweeps, also zero span", [this](int16_t win, WvSettingsRec& s, WvCurveRec&) {
             AddSweep(win, rt::Sim("13", "tracking"));
             s.StopFreq = s.StartFreq;
         }, "Only windows with 1 trace can be saved as Touchstone"},
        {"zero span", [](int16_t, WvSettingsRec& s, WvCurveRec&) { s.StopFreq = s.StartFreq + 0.05; },
         "Only frequency measurements can be saved as Touchstone"},
        {"magnitude display", [](int16_t, WvSettingsRec& s, WvCurveRec&) { s.TgDisplay = 0; },
         "Only Smith Chart measurements can be saved as Touchstone"},
        {"not calibrated", [](int16_t, WvSettingsRec& s, WvCurveRec&) { s.TgVectorReflCal = 2; },
         "Only calibrated reflection measurements can be saved as Touchstone"},
        {"magnitude alone", [](int16_t, WvSettingsRec&, WvCurveRec& c) { c.Hdr.MagPhase = 0; },
         "Only amplitude-phase measurements can be saved as Touchstone"},
        {"300 points", [this](int16_t, WvSettingsRec&, WvCurveRec& c) { SetSamples(c, 1, std::vector<int32_t>(300)); },
         "Trace 1 does not consist of 301 samples"},
    };
    const std::string path = dir + "/old.s1p";
    for (const Case& c : cases) {
        // A file is there before the save, so a refusal that had already emptied it or left a
        // temporary file beside it would show.
        Write(path, "old");
        const int16_t win = Smith();
        ASSERT_GT(win, 0);
        const int16_t idx = FirstIdx(win);
        c.spoil(win, gWvSettingsRecs[idx], gWvCurveRecs[idx]);
        Listen();
        // Throws away the messages from building the window, so that the list below holds just the
        // refusal.
        Shown();
        EXPECT_FALSE(TsSave(path, win)) << c.what;
        EXPECT_EQ(Shown(), Strings{c.message}) << c.what;
        EXPECT_EQ(Slurp(path), "old") << c.what;
        EXPECT_EQ(Names(dir), Strings{"old.s1p"}) << c.what;
        WinClose(win);
    }
}

}  // namespace

namespace {

TEST_F(TsTest, SimulatorsWideSmithSweep) {
    const int16_t win = Open("smith-wide");
    ASSERT_GT(win, 0);
    const std::string path = dir + "/wide.s1p";
    ASSERT_TRUE(TsSave(path, win));
    const Strings lines = Lines(Slurp(path));
    ASSERT_EQ(lines.size(), 307u);
    EXPECT_EQ(lines[5].substr(0, 13), "1.00000E+006 ");
    EXPECT_EQ(lines[305].substr(0, 13), "3.00000E+009 ");
    // These are the simulator's own samples, unlike those of Smith(), which replaces them. The
    // checker's ok also proves that no point is dashed.
    EXPECT_EQ(Tool({"touchstone", path}), "ok 301\n");
}

}  // namespace
