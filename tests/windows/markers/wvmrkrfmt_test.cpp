// The Smith chart value lines, the inductance or capacitance of a reactance
// and the trace-math names.
#include <gtest/gtest.h>

#include <cmath>

#include "windows/markers/wvmrkrfmt.h"

namespace {

struct FmtCase {
    uint8_t format;
    double a, b;
    const char* text;
    const char* unit;
};

TEST(WvMrkrFmt, ValueLinesOfTheFormats) {
    const FmtCase cases[] = {
        {kWvFmtImpedance, 50, 0, "50.0 - j0.00", "Ohm"},          // a zero reactance takes "- j"
        {kWvFmtImpedance, 0.5, -0.25, "500 - j250", "mOhm"},      // both below 1: thousandths
        {kWvFmtImpedance, 1500, 3, "inf", "Ohm"},
        {kWvFmtImpedance, 50, 12.5, "50.0 + j12.5", "Ohm"},
        {kWvFmtImpedance, 123, -4.56, "123 - j4.56", "Ohm"},
        {kWvFmtImpedance, 0.52, 100, "0.52 + j100", "Ohm"},
        {kWvFmtAdmittance, 0.02, 0.004, "20.0 + j4.00", "mS"},
        {kWvFmtNormZ, 0.5, -0.25, "0.50 - j0.25", " "},           // no scaling when normalised
        {kWvFmtNormY, 1200, 0, "inf", " "},
        {kWvFmtRho, 0.5, -0.25, "0.50 - j0.25", "rho"},
        {kWvFmtMagDb, -12.3, 45.6, "-12.3 dB  45.6", "\xb0"},
        {kWvFmtMagPct, 25.1, -130, "25.1 % -130.0", "\xb0"},
        {kWvFmtMagPct, 1000, 10, "--.- % 10.0", "\xb0"},
    };
    for (const FmtCase& c : cases) {
        std::string unit;
        EXPECT_EQ(WvFmtByFormat(c.format, c.a, c.b, unit), c.text) << int(c.format) << " " << c.a << " " << c.b;
        EXPECT_EQ(unit, c.unit) << c.text;
    }
}

TEST(WvMrkrFmt, InductanceAndCapacitanceOfAReactance) {
    EXPECT_NEAR(WvIndFromX(100e6, 62.8), 100e-9, 0.1e-9);
    EXPECT_NEAR(WvCapFromX(100e6, -15.9), 100e-12, 0.1e-12);
}

TEST(WvMrkrFmt, ImpedanceOfAMatchedLoadIsZ0) {
    // A reflection far below 1 (-100 dB) at any phase reads as Z0.
    double v[12];
    WvMrkrVecValues(0, 0, kWvFmtImpedance, 50, int32_t(-100 * 58054.90123374351), 0, v);
    EXPECT_NEAR(v[0], 50, 0.01);
    EXPECT_NEAR(v[1], 0, 0.01);
    WvMrkrVecValues(0, 0, kWvFmtNormZ, 50, int32_t(-100 * 58054.90123374351), 0, v);
    EXPECT_NEAR(v[0], 1, 1e-4);
    EXPECT_NEAR(v[2], 50, 0.01);  // R in ohm always comes along
}

TEST(WvMrkrFmt, TraceMathNames) {
    EXPECT_EQ(WvTraceMathText(2), "Mem - Trace");
    EXPECT_EQ(WvTraceMathText(3), "Trace - Mem");
    EXPECT_EQ(WvTraceMathText(1), "Off");
    EXPECT_EQ(WvTraceMathText(7), "Off");
    EXPECT_EQ(WvTraceMathFromText("Off"), 1);
    EXPECT_EQ(WvTraceMathFromText("Trace - Mem"), 3);
    EXPECT_EQ(WvTraceMathFromText("Mem - Trace"), 2);
    EXPECT_EQ(WvTraceMathFromText("anything"), 1);
}

}  // namespace
