// Display rows of the instrument's scales, old-scale rows, marker readings and
// reflection conversions. Rows are worked out by hand: row = (value in the
// scale's unit) x rows per unit, + 0.5, truncated toward zero.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "orvgen.h"

namespace {

constexpr int32_t kInvalid = 0x7FFFFFFF;
// Doubles as the lower clamp, so a point far below the scale and a point that cannot be drawn give
// the same row. The upper clamp is 32767.
constexpr double kNoRow = -32767.0;
constexpr double kNone = 1e33;

// displayRef is the level of the top line and sampleRef the level of sample 0; code selects the
// scale, and phasePerDiv matters for phase scales.
struct PixelCase {
    const char* what;
    int32_t s;
    uint8_t dataUnit;
    double displayRef, sampleRef;
    uint8_t unit, code;
    double phasePerDiv;
    double row;
};

// Row 0 is the bottom line and 180 the top, so 10 dB/div gives 1.8 rows per dB. Truncation after
// adding 0.5 is visible below the scale: -10 dB is -18 + 0.5 = -17.5, which becomes -17. The
// invalid marker needs its own check, as its count would otherwise clamp to the top, while
// 0x80000001 is about -36990 dB and reaches the lower clamp by plain arithmetic.
TEST(ConvertDetectorDataToPixel, RowsForEveryScaleClass) {
    const PixelCase cases[] = {
        {"reference on the top line", 0, 22, -10, -10, 22, 0, 0, 180},
        {"-100 dB on the bottom line", -5805490, 22, -10, -10, 22, 0, 0, 0},
        {"dB data keeps the display reference", 0, 25, -5, -5, 25, 0, 0, 198},  // (100 + 10) x 1.8
        {"level of a unit without offset: l = d, half-up toward zero", -580549, 22, 0, 0, 26, 0, 0, -17},
        {"2 dB/div", -174165, 22, 0, 0, 22, 2, 0, 153},  // (20 - 3) x 9 = 153
        {"percent of dBm", -348329, 22, -10, -10, 22, 3, 0, 90},  // 10^(-6/20) x 180 = 90.2
        {"percent of dB", -174165, 25, 0, 0, 25, 3, 0, 90},      // 10^(-3/10) x 180 = 90.2
        {"percent of W", -174165, 22, 0, 0, 4, 3, 0, 90},
        {"VSWR 1-6 at 20 dB return loss", -1161098, 25, 0, 0, 25, 5, 0, 8},  // 0.2222 x 36
        {"VSWR of a full reflection is the top row", 0, 25, 0, 0, 25, 5, 0, 180},
        {"rho 0-1 truncates without the half", -1161098, 25, 0, 0, 25, 17, 0, 18},
        {"rho 0-0.001", -5805490, 25, 0, 0, 25, 14, 0, 1},  // 1e-5 x 180000 = 1.8
        {"rho above 1 is the top row", 100, 25, 0, 0, 25, 17, 0, 180},
        {"volts, 10 divs, 0 mV is the middle", 0, 1, 0, 0, 1, 12, 0, 90},
        {"volts, 8 divs", 0, 1, 0, 0, 1, 11, 0, 44},  // 400 / 9.0909 = 44
        {"IRE scale", 100, 1, 0, 0, 33, 13, 0, 67},   // 528.58 / 7.9367 = 66.6
        {"volts data on a dB scale", 0, 1, 0, 0, 1, 0, 0, kNoRow},
        {"phase 0 degrees on a 45/div scale", 0, 11, 0, 180, 11, 25, 45, 88},  // 180 x 176/360 + .5
        {"phase without a span", 0, 11, 0, 180, 11, 25, 0, kNoRow},
        {"group delay 50 ns on 10 ns/div", 107374, 7, 0, 0, 7, 29, 0, 90},  // 50 x 1.8
        {"delay class for dB data", 0, 22, 0, 0, 22, 29, 0, kNoRow},
        {"Smith chart", 0, 25, 0, 0, 25, 10, 0, kNoRow},
        {"code beyond the table", 0, 22, 0, 0, 22, 41, 0, kNoRow},
        {"invalid sample", kInvalid, 22, 0, 0, 22, 0, 0, kNoRow},
        {"point without value lies below the bottom", int32_t(0x80000001), 22, 0, 0, 22, 0, 0, kNoRow},
        {"far above the top is clamped", 2000000000, 22, 0, 0, 22, 0, 0, 32767},
        {"far below the bottom is clamped", -2000000000, 22, 0, 0, 22, 0, 0, kNoRow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.row, ConvertDetectorDataToPixel(c.s, c.dataUnit, c.displayRef, c.sampleRef, c.unit, c.code,
                                                    c.phasePerDiv))
            << c.what;
}

// The last argument selects the kind of scale and the fourth is its factor. Kind 2 is linear with
// 2^24 counts per unit: 2 x 100 = 200 rows. Kind 3 takes 40 dB as 10^(40 / 20) = 100. Kinds 6 to 9
// and 24 draw VSWR - 1, so 0.2222 x 36 = 8.
TEST(ConvertDetectorDataToPixelOldFuction, OldScaleKinds) {
    EXPECT_DOUBLE_EQ(200.0, ConvertDetectorDataToPixelOldFuction(2 * 16777216, 0, 0, 100, 2));
    EXPECT_NEAR(100.0, ConvertDetectorDataToPixelOldFuction(2322196, 0, 0, 1, 3), 1e-4);
    EXPECT_NEAR(8.0, ConvertDetectorDataToPixelOldFuction(-1161098, 0, 0, 36, 6), 1e-5);
    // Kind 24 adds the third argument to the sample, so the 500 counts cancel and the row equals
    // that of kind 6.
    EXPECT_NEAR(8.0, ConvertDetectorDataToPixelOldFuction(-1161098 - 500, 0, 500, 36, 24), 1e-5);
    EXPECT_EQ(180.0, ConvertDetectorDataToPixelOldFuction(0, 0, 0, 36, 7));  // reflection 1
    EXPECT_NEAR(8.0, ConvertDetectorDataToPixelOldFuction(-1161098, 0, 0, 73, 8), 1e-5);   // 73 halves to 36
    // The halving drops the fraction toward zero for negative factors too: -73 becomes -36, not
    // -37.
    EXPECT_NEAR(-8.0, ConvertDetectorDataToPixelOldFuction(-1161098, 0, 0, -73, 9), 1e-5); // -36
    EXPECT_EQ(kNoRow, ConvertDetectorDataToPixelOldFuction(0, 0, 0, 36, 5));
    // Samples far apart: the difference does not wrap around 32 bits.
    EXPECT_DOUBLE_EQ(2.0 * (double(INT32_MAX) - INT32_MIN) / 16777216.0,
                     ConvertDetectorDataToPixelOldFuction(INT32_MAX, INT32_MIN, 0, 2, 2));
}

// a to f are the six sample arguments in call order. Which of them count depends on mode and
// scale, so the rows leave the others at 0.
struct ReadingCase {
    const char* what;
    uint8_t mode;
    int32_t a, b, c, d, e, f;
    uint8_t dataUnit;
    double base;
    uint8_t unit, code;
    uint8_t wrap;
    double expected;
};

// Mode 0 reads a for levels and c for phase, mode 1 reads b and mode 6 reads d. Mode 4 is second
// minus first, d - a or f - c, and either one being invalid gives no reading. Linear units
// subtract after conversion: in mode 5, -40 dBm and -50 dBm become 2.236 mV and 0.707 mV before
// the difference is taken.
TEST(ConvertDetectorDataToMarkerReading, ModesAndClasses) {
    const int32_t m10 = -580549;    // -10 dB
    const int32_t m20 = -1161098;   // -20 dB
    const ReadingCase cases[] = {
        {"delta level in dB", 4, 0, 0, 0, m10, 0, 0, 25, 0, 25, 0, 0, -10.0},
        {"delta with an invalid marker", 4, kInvalid, 0, 0, m10, 0, 0, 25, 0, 25, 0, 0, kNone},
        {"level in dB", 0, m20, 0, 0, 0, 0, 0, 25, 0, 25, 0, 0, -20.0},
        {"percent class", 0, m10, 0, 0, 0, 0, 0, 25, 0, 25, 3, 0, 10.0},
        {"VSWR class", 0, m20, 0, 0, 0, 0, 0, 25, 0, 25, 5, 0, 1.2222222222},
        {"rho class", 3, m20, 0, 0, 0, 0, 0, 25, 0, 25, 17, 0, 0.1},
        {"delta rho", 4, m20, 0, 0, m10, 0, 0, 25, 0, 25, 17, 0, 0.316227766 - 0.1},
        {"position 2 level", 6, kInvalid, 0, 0, m10, 0, 0, 25, 0, 25, 0, 0, -10.0},
        {"delay class reads time", 0, 2147483, 0, 0, 0, 0, 0, 25, 0, 25, 29, 0, 1e-6},
        {"delay class has no mode 3", 3, 2147483, 0, 0, 0, 0, 0, 25, 0, 25, 29, 0, kNone},
        {"scale without a reading", 0, 0, 0, 0, 0, 0, 0, 25, 0, 25, 10, 0, kNone},
        {"mode 1 in dB gives none", 1, 0, 0, 0, 0, 0, 0, 25, 0, 25, 0, 0, kNone},
        {"absolute level", 0, m10, 0, 0, 0, 0, 0, 22, 0, 22, 0, 0, -40.0},  // reference -30 dBm
        {"second trace", 1, 0, m20, 0, 0, 0, 0, 22, 0, 22, 0, 0, -50.0},
        {"mode 5 in dBm: e against a", 5, m10, 0, 0, 0, m20, 0, 22, 0, 22, 0, 0, -10.0},
        {"mode 5 in V: e against b", 5, 0, m20, 0, 0, m10, 0, 22, 0, 1, 0, 0,
         0.0022360679774997896 - 0.00070710678118654752},  // -40 dBm less -50 dBm, in V
        {"mode 6 in dBm gives none", 6, 0, 0, 0, 0, 0, 0, 22, 0, 22, 0, 0, kNone},
        {"volts", 0, 1500, 0, 0, 0, 0, 0, 1, 0, 1, 12, 0, 1.5},
        {"volts delta", 4, 1500, 0, 0, 500, 0, 0, 1, 0, 1, 12, 0, -1.0},
        {"time delta", 4, 2147483, 0, 0, 4294966, 0, 0, 7, 0, 7, 29, 0, 1e-6},
        {"phase, folded", 0, 0, 0, 6291456, 0, 0, 0, 11, 0, 11, 25, 1, -90.0},
        {"phase, not folded", 0, 0, 0, 6291456, 0, 0, 0, 11, 0, 11, 25, 0, 270.0},
        {"phase delta", 4, 0, 0, 2097152, 0, 0, 4194304, 11, 0, 11, 25, 0, 90.0},
        {"phase delta with an invalid second phase", 4, 0, 0, 2097152, 0, 0, kInvalid, 11, 0, 11, 25, 0, kNone},
    };
    for (const auto& c : cases) {
        // The fixed -30.0 is the sample reference. It raises or lowers dBm data, so -10 dB reads
        // -40 dBm, but does not enter readings of dB data.
        const double r = ConvertDetectorDataToMarkerReading(c.mode, c.a, c.b, c.c, c.d, c.e, c.f, c.dataUnit,
                                                            c.base, -30.0, c.unit, c.code, 0, nullptr, nullptr,
                                                            c.wrap);
        // A tolerance of 1e-6 is needed in the other branch because the samples are truncated
        // counts, for example -580549 for -10 dB, and some expected values are shortened.
        if (c.expected == kNone || c.expected == 0.0)
            EXPECT_EQ(c.expected, r) << c.what;
        else
            EXPECT_NEAR(c.expected, r, std::fabs(c.expected) * 1e-6) << c.what;
    }
}

// With both pointers given, the two outputs are set to 1e33. With one of them null the other is
// left alone, so callers cannot rely on it being cleared.
TEST(ConvertDetectorDataToMarkerReading, OutputsClearedOnlyWhenBothGiven) {
    double o1 = 5.0, o2 = 6.0;
    ConvertDetectorDataToMarkerReading(0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 25, 0, 0, &o1, &o2, 0);
    EXPECT_EQ(kNone, o1);
    EXPECT_EQ(kNone, o2);
    o1 = 5.0;
    ConvertDetectorDataToMarkerReading(0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 25, 0, 0, &o1, nullptr, 0);
    EXPECT_EQ(5.0, o1);
}

// With reflection rho at angle phi, the impedance is z0 x (1 - rho^2 + 2j rho sin phi) / (1 - 2
// rho cos phi + rho^2). At rho 0.1 and 0 degrees that is 50 x 0.99 / 0.81 = 61.1 ohm. A perfect
// open makes the divisor zero, and both parts are then reported as 1e16.
TEST(Reflection, ImpedanceAndAdmittance) {
    const double z0 = 50.0;
    double r = 0, x = 0;
    ConvertDetectorDataToImpedance(0, 25, 0, &r, &x, &z0);  // perfect open
    EXPECT_EQ(1e16, r);
    EXPECT_EQ(1e16, x);

    ConvertDetectorDataToImpedance(-1161098, 25, 0, &r, &x, &z0);  // rho 0.1
    EXPECT_NEAR(50.0 * 0.99 / 0.81, r, 1e-5);
    EXPECT_NEAR(0.0, x, 1e-12);

    ConvertDetectorDataToImpedance(-1161098, 25, 2097152, &r, &x, &z0);  // rho 0.1 at 90 degrees
    EXPECT_NEAR(50.0 * 0.99 / 1.01, r, 1e-5);
    EXPECT_NEAR(2.0 * 0.1 / 1.01 * 50.0, x, 1e-5);

    // +20 dB would be rho 10, which is limited to 1. At 180 degrees the numerator is then 0 and
    // the divisor 4, so the resistance is 0.
    ConvertDetectorDataToImpedance(1161098, 25, 4194304, &r, &x, &z0);  // above 1 limited: short
    EXPECT_NEAR(0.0, r, 1e-9);

    r = x = 7.0;
    ConvertDetectorDataToImpedance(-1161098, 1, 0, &r, &x, &z0);  // flag 1 writes nothing
    EXPECT_EQ(7.0, r);
    EXPECT_EQ(7.0, x);

    double g = 0, b = 0;
    // Admittance has the opposite sign in the cosine term, giving the divisor 1.21 at 0 degrees,
    // and divides by z0. Its imaginary part is negative where that of the impedance is positive.
    ConvertDetectorDataToAdmittance(-1161098, 25, 0, &g, &b, &z0);
    EXPECT_NEAR(0.99 / 1.21 / 50.0, g, 1e-9);
    EXPECT_NEAR(0.0, b, 1e-12);
    ConvertDetectorDataToAdmittance(-1161098, 25, 2097152, &g, &b, &z0);
    EXPECT_NEAR(-2.0 * 0.1 / 1.01 / 50.0, b, 1e-9);
    // A zero z0 cannot be divided by, so the conductance takes the same 1e16 limit as an open does
    // for impedance.
    const double zero = 0.0;
    ConvertDetectorDataToAdmittance(-1161098, 25, 0, &g, &b, &zero);
    EXPECT_EQ(1e16, g);
}

}  // namespace
