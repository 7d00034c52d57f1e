// The result texts of every measurement mode against the English language
// library: label, value and unit of the lines the Parts list, and the colour
// a state asks for.
#include "decode/mettext.h"

#include <gtest/gtest.h>

#include <functional>

#include "decode/metmodes.h"
#include "orvgen.h"
#include "platform/locale.h"

namespace {

// One table row: the mode, a step that adjusts the two records, the item asked for and the three
// texts MetResultText must hand back.
struct Line {
    const char* name;
    int8_t mode;
    // Runs after the mode and Valid are filled in, so a row can override them, as the invalid rows
    // do with r.Valid = 0. An empty function is skipped.
    std::function<void(WvSettingsRec&, WvResultRec&)> setup;
    // -1 asks for the mode's single result; VectorVoltmeter uses 0 for the magnitude and 1 for the
    // phase.
    int32_t item;
    const char* label;
    const char* value;
    const char* unit;
};

// Pins the process-wide state the texts depend on, so the expected strings don't vary with the
// machine's separators or with a hook an earlier test set.
class MetText : public ::testing::Test {
protected:
    void SetUp() override {
        LocSettingsRec loc;
        loc.decimalSep = ".";
        loc.thousandSep = ",";
        LocSetOverride(loc);
        gMetActiveNdb = nullptr;
    }
    void TearDown() override {
        LocClearOverride();
        gMetActiveNdb = nullptr;
    }

    void Check(const Line* lines, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const Line& c = lines[i];
            // Both records are made anew for each row, so nothing a setup step writes reaches the
            // next row.
            WvSettingsRec s{};
            s.MeasMode = c.mode;
            WvResultRec r;
            r.Valid = 1;
            if (c.setup) c.setup(s, r);
            // Recognisable seeds: an output that the call leaves untouched shows up as "?" or
            // "caller" in the comparison.
            std::string label = "?", value = "?", unit = "caller";
            MetResultText(r, s, label, value, unit, c.item);
            EXPECT_EQ(label, c.label) << c.name;
            EXPECT_EQ(value, c.value) << c.name;
            EXPECT_EQ(unit, c.unit) << c.name;
        }
    }
};

// Stands in for an active window's own bandwidth settings. Returning true makes its values count
// in place of those in the settings record.
bool NdbOff3(bool& on, double& level) {
    on = false;
    level = -3;
    return true;
}

TEST_F(MetText, SingleResultModes) {
    // Some rows convert: 10 m of electrical length is 10 / 0.3048 = 32.81 ft, and a sensor reading
    // of 0.001 W is 0 dBm, which the offset of 1.5 lifts to 1.50. In "el length span" the stop
    // frequency differs from the zero start frequency, and with a span the length gives way to
    // dashes.
    const Line lines[] = {
        {"analyzer bw", 1, [](auto& s, auto& r) { s.NdbDownOn = 1; s.NdbDownValue = -6; r.Unit = 10; r.Value = 1234567; },
         -1, "BW(6.0)", "1.23457", "MHz"},
        {"analyzer ndb off", 1, [](auto& s, auto& r) { s.NdbDownValue = -3; r.Unit = 10; r.Value = 1e6; },
         -1, "BW(3.0)", "--.-", "Hz"},
        {"cable loss", 2, [](auto& s, auto& r) { s.TgDisplay = 1; r.Unit = 25; r.Value = -3.456; },
         -1, "Cable Loss", "-3.46", "dB"},
        {"el length m", 2, [](auto& s, auto& r) { s.TgDisplay = 2; s.DistUnit = 27; r.Unit = 27; r.Value = 12.3456; },
         -1, "El. Length", "12.346", "m"},
        {"el length ft", 2, [](auto& s, auto& r) { s.TgDisplay = 3; s.DistUnit = 30; r.Unit = 27; r.Value = 10; },
         -1, "El. Length", "32.81", "ft"},
        {"el length span", 2, [](auto& s, auto& r) { s.TgDisplay = 2; s.StopFreq = 1e6; r.Value = 10; },
         -1, "El. Length", "- - -", ""},
        {"group delay", 2, [](auto& s, auto& r) { s.TgDisplay = 4; }, -1, "", "- - -", ""},
        {"power sensor none", 3, [](auto& s, auto& r) { r.Valid = 0; r.Unit = 22; }, -1, "Power", "--.--", "dBm"},
        {"power sensor dBm", 3, [](auto& s, auto& r) { r.Unit = 22; r.Value = 0.001; r.RefOffset = 1.5; },
         -1, "Power", "1.50", "dBm"},
        {"channel power max", 4, [](auto& s, auto& r) { r.Unit = 22; r.LevelKind = 2; r.Value = -20.126; },
         -1, "Max Power", "-20.13", "dBm"},
        {"channel power dBuV", 4, [](auto& s, auto& r) { r.Unit = 24; r.LevelKind = 2; r.Value = 60; },
         -1, "Max Level", "60.00", "dBuV"},
        {"channel power level", 11, [](auto& s, auto& r) { r.Unit = 29; r.Value = 40; },
         -1, "Level", "40.00", "dBuV/m"},
        {"channel power invalid", 4, [](auto& s, auto& r) { r.Valid = 0; r.Unit = 22; r.Value = 5; },
         -1, "Power", "--.-", "dBm"},
        {"obw", 7, [](auto& s, auto& r) { r.Unit = 10; r.Value = 1.5e6; }, -1, "OBW", "1.5", "MHz"},
        {"receiver", 8, [](auto& s, auto& r) { r.Unit = 22; r.Scale = 0; r.Value = -47.126; },
         -1, "Level", "-47.13", "dBm"},
        {"receiver percent", 8,
         [](auto& s, auto& r) { r.Unit = 1; r.Scale = 3; r.RefLevel = -10; r.RefOffset = 0;
                                // The level is 6.0206 dB below the -10 dBm reference and is stored
                                // in volts, unit 1. As a voltage ratio that is 10^(-6.0206 / 20) =
                                // 0.5, hence "50.0" percent.
                                r.Value = ConvertDetectorDataToUnit(0, 22, -16.0206, 1, 0); },
         -1, "Level", "50.0", "%"},
        {"cn c/no", 10, [](auto& s, auto& r) { s.CnUnit = 1; s.CnNoiseBw = 1; r.CnMainSel = 1; r.Unit = 25; r.Value = 75.5; },
         -1, "C/No:(1 Hz)", "75.50", "dB"},
        {"cn invalid", 10, [](auto& s, auto& r) { s.CnNoiseBw = 4e6; r.CnMainSel = 1; r.Valid = 0; r.Unit = 25; },
         -1, "C/N:(4 MHz)", "--.-", "dB"},
        {"cn ref", 10, [](auto& s, auto& r) { r.CnMainSel = 0; r.Unit = 22; r.Value = -30; },
         -1, "C/N Ref", "-30.00", "dBm"},
        {"tdma", 5, [](auto& s, auto& r) { r.Unit = 22; r.Value = -1; }, -1, "Power", "-1.00", "dBm"},
    };
    Check(lines, std::size(lines));
}

TEST_F(MetText, ActiveWindowDecidesNdbDown) {
    // The record says on at -6 dB, the hook says off at -3 dB, and the text follows the hook:
    // "BW(3.0)" with dashes, although a value of 1 MHz is present.
    gMetActiveNdb = NdbOff3;
    const Line lines[] = {
        {"window off", 1, [](auto& s, auto& r) { s.NdbDownOn = 1; s.NdbDownValue = -6; r.Unit = 10; r.Value = 1e6; },
         -1, "BW(3.0)", "--.-", "Hz"},
    };
    Check(lines, std::size(lines));
}

TEST_F(MetText, VectorVoltmeter) {
    auto vvm = [](uint8_t scale, uint8_t refUnit) {
        // Captures by value, because the returned function runs inside Check, long after scale and
        // refUnit have gone out of scope.
        return [=](WvSettingsRec& s, WvResultRec& r) {
            s.TgDisplay = 5;
            s.ScaleCode = scale;
            s.RefUnit = refUnit;
            // The magnitude is an integer with about 58054.9 steps per dB, so -6.0206 dB becomes
            // -349525. The fraction lost in the cast is far below the printed digits.
            r.VvMagnitude = static_cast<int32_t>(-6.0206 * 58054.90123374351);
            r.Value = -12.34;
        };
    };
    // All magnitude rows share one reading, a linear ratio of 0.5: 500 in thousandths, and (1 +
    // 0.5) / (1 - 0.5) = 3 as VSWR. A span, an item other than 0 or 1, and the huge value 1e33
    // each give dashes.
    const Line lines[] = {
        {"magnitude dB", 2, vvm(0, 25), 0, "", "-6.02", "dB"},
        {"magnitude rho", 2, vvm(14, 25), 0, "", "0.500000", "rho"},
        {"magnitude mrho", 2, vvm(18, 25), 0, "", "500.000", "mrho"},
        {"magnitude vswr", 2, vvm(5, 25), 0, "", "3.000", "(VSWR)"},
        {"phase", 2, vvm(0, 25), 1, "", "-12.3", "\xB0"},
        {"other item", 2, vvm(0, 25), 2, "", "- - -", ""},
        {"span", 2, [vvm](auto& s, auto& r) { vvm(0, 25)(s, r); s.StopFreq = 1e6; }, 0, "", "- - -", ""},
        {"phase none", 2, [vvm](auto& s, auto& r) { vvm(0, 25)(s, r); r.Value = 1e33; }, 1, "", "- - -", ""},
    };
    Check(lines, std::size(lines));
}

TEST_F(MetText, ColourVariantHandsBackTheStateColour) {
    WvSettingsRec s{};
    s.MeasMode = -2;
    WvResultRec r;
    r.TvVisionDetState = 2;
    std::string label, value, unit;
    // An arbitrary colour that no state uses here, so a change by the call can be told from the
    // caller's own colour.
    uint32_t colour = 0x123456;
    MetResultTextColor(r, s, label, value, unit, 8, colour);
    EXPECT_EQ(value, "UNLOCKED");
    EXPECT_EQ(colour, 255u);
    // Set again because the first call overwrote it with 255. Item 1 has no state colour in this
    // setup, so the caller's colour must come back.
    colour = 0x123456;
    MetResultTextColor(r, s, label, value, unit, 1, colour);
    EXPECT_EQ(colour, 0x123456u);
    EXPECT_EQ(MetTextColorGet(), 0x123456u);
}

TEST_F(MetText, DecimalCommaLocale) {
    LocSettingsRec loc;
    loc.decimalSep = ",";
    loc.thousandSep = ".";
    // Replaces the override made in SetUp; TearDown clears it as usual.
    LocSetOverride(loc);
    // The comma must reach composed texts and exponents too. In "1k5" the k takes the place of the
    // decimal sign, so 1500 reads the same under both locales.
    const Line lines[] = {
        {"channel power", 4, [](auto&, auto& r) { r.Unit = 22; r.Value = -20.126; }, -1, "Power", "-20,13", "dBm"},
        {"mer", -1, [](auto&, auto& r) { r.DtvMerState = 2; r.DtvMerDb = 38.456; r.DtvMerPctState = 3; r.DtvMerPct = 1.234; },
         10, "Modulation Error Ratio", "> 38,46 dB   < 1,23 %", ""},
        {"per", -1, [](auto&, auto& r) { r.DtvStandard = 3; r.DtvPerValid = 1; r.DtvPer = 0.00002; r.DtvPerCount1 = 1500;
                                         r.DtvPerCount2 = 100000; },
         13, "Packet Error Ratio", "2,0E-5   (1k5/100k)", ""},
        {"nicam ber", -2, [](auto&, auto& r) { r.TvNicamBerValid = 1; r.TvNicamBer = 0.000032; }, 19, "NICAM BER", "3,2E-5", ""},
    };
    Check(lines, std::size(lines));
}

}  // namespace
