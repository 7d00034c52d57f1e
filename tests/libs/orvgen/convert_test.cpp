// Level conversions between samples, units and references. Expected values
// are worked out by hand from the conversion formulas (dB relative to the
// reference x 58054.90123374351 counts; unit offsets per impedance column).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "orvgen.h"

namespace {

// The largest int32 marks a sample that carries no value, so a level that is merely too high has
// to stop one count lower, at 0x7FFFFFFE.
constexpr int32_t kInvalid = 0x7FFFFFFF;

// Compares with a relative tolerance of 1e-12, except for two values. Around 1e33, the marker for
// "no value", that tolerance would be 1e21 wide and would accept a wrong number near the marker.
// Zero is compared exactly because a relative tolerance has no width there.
void ExpectClose(double expected, double actual) {
    if (expected == 1e33 || expected == 0.0)
        EXPECT_EQ(expected, actual);
    else
        EXPECT_NEAR(expected, actual, std::fabs(expected) * 1e-12);
}

// The scale of s follows dataUnit: 58054.9 counts per dB for 22 and 25, 1000 per volt for 1, 2^31
// per millisecond for 7 and 2^23 per full turn for 11. With data unit 22, ref is the dBm level of
// sample 0.
struct ToUnitCase {
    int32_t s;
    uint8_t dataUnit;
    double ref;
    uint8_t unit;
    uint8_t impedance;
    double expected;
};

// Absolute units start from ref + s / 58054.9 dBm and add an offset from the impedance. For volts
// that is 10 lg(R / 1000): sample 0 at -20 dBm gives -20 - 13.0103 = -33.0103 dBV at 50 ohm, and
// -20 - 11.2494 = -31.2494 dBV, or 0.0274 V, at 75 ohm. Reflection units go through rho = 10^(dB /
// 20) without ref: -20 dB is rho 0.1 and VSWR 1.1 / 0.9 = 1.2222.
TEST(ConvertDetectorDataToUnit, EveryUnitAndImpedanceColumn) {
    const ToUnitCase cases[] = {
        {0, 22, -20.0, 22, 0, -20.0},
        {0, 22, -20.0, 24, 0, 86.98970004336019},
        {0, 22, -20.0, 1, 0, 0.022360679774997897},   // 10^(-33.0103/20) V, 50 ohm
        {0, 22, -20.0, 1, 1, 0.027386127875258306},   // 75 ohm
        {0, 22, -20.0, 1, 2, 0.027386127875258306},   // 75 ohm (preselector)
        {0, 22, -20.0, 1, 3, 0.022360679774997897},   // unknown column: 50 ohm
        {int32_t(0x80000001), 22, 0.0, 22, 0, -2147483647 / 58054.90123374351},  // not tested here
        {580549, 22, -10.0, 4, 0, 0.0009999999510670197},  // +10 dB of -10 dBm: 1 mW
        {0, 22, -10.0, 23, 0, 36.98970004336019},
        {0, 22, -10.0, 23, 1, 38.750612633917},
        {0, 22, -10.0, 24, 2, 98.750612633917},
        {0, 22, -10.0, 28, 1, 98.750612633917},
        {0, 22, -10.0, 29, 0, 96.98970004336019},
        {0, 22, -10.0, 31, 1, 0.08660254037844387},
        {0, 22, -30.0, 34, 0, -30.0},
        {-1161098, 22, 5.0, 25, 0, -19.999999574973522},  // reference not added
        {0, 22, 5.0, 26, 0, 1e33},                        // reflection 1: no VSWR
        {-1161098, 22, 5.0, 26, 0, 1.2222222343044402},   // -20 dB
        {-1161098, 22, 5.0, 35, 0, 0.10000000489329829},
        {1161098, 22, 5.0, 35, 0, 1.0},                   // rho above 1 is 1
        {0, 22, -30.0, 36, 0, 1.326291192432461e-07},     // W/m2 = V^2 / 120 pi
        {0, 22, -30.0, 36, 1, 1.9894367886486922e-07},
        {0, 22, -30.0, 2, 0, 0.0},                        // unit without a conversion
        {1500, 1, 0.0, 1, 0, 1.5},                        // 1 count = 1 mV
        {1500, 1, 0.0, 33, 0, 209.99580008399832},        // IRE = mV / 7.143
        {1500, 1, 0.0, 22, 0, 1e33},                      // volts data in dBm: none
        {2147483, 7, 0.0, 7, 0, 9.999996987171471e-07},   // int32 range spans 1 ms
        {4194304, 11, 0.0, 11, 0, 180.0},
        {-8388608, 11, 0.0, 11, 0, -360.0},
    };
    for (const auto& c : cases) {
        // Units and columns are cast to int because a uint8_t streams as a character, which would
        // leave control codes in the failure message.
        SCOPED_TRACE(testing::Message() << "s=" << c.s << " data unit " << int(c.dataUnit) << " unit "
                                        << int(c.unit) << " imp " << int(c.impedance));
        ExpectClose(c.expected, ConvertDetectorDataToUnit(c.s, c.dataUnit, c.ref, c.unit, c.impedance));
    }
}

// The marker has to be recognised before any scaling. Read as volts data it would otherwise become
// a plausible 2147483.647. Pairs with no conversion between them are included, since they must
// give the same 1e33.
TEST(ConvertDetectorDataToUnit, InvalidSampleIsNoValueForEveryDataUnit) {
    for (uint8_t dataUnit : {1, 7, 11, 22, 25})
        for (uint8_t unit : {1, 4, 22, 25, 26, 33, 35})
            EXPECT_EQ(1e33, ConvertDetectorDataToUnit(kInvalid, dataUnit, -10.0, unit, 0));
}

// Mirror of ToUnitCase: value is given in unit and expected is in counts below or above ref, so an
// absolute level first becomes dBm and then has ref subtracted.
struct ToSampleCase {
    double value;
    uint8_t dataUnit;
    double ref;
    uint8_t unit;
    uint8_t impedance;
    int32_t expected;
};

TEST(ConvertUnitToDetectorData, EveryUnitTruncatesTowardZero) {
    const ToSampleCase cases[] = {
        {-20.0, 22, -10.0, 22, 0, -580549},  // -580549.0123... truncated
        {0.1, 22, -10.0, 1, 0, 174762},      // -20 dBV = -6.99 dBm, 3.01 dB above -10
        {0.1, 22, -10.0, 1, 1, 72533},       // 75 ohm column
        {0.0, 22, -10.0, 1, 0, 0},           // non-positive linear value
        {-1.0, 22, 0.0, 4, 0, 0},
        {0.001, 22, 0.0, 4, 0, 0},           // 1 mW at 0 dBm
        {180.0, 22, 0.0, 11, 0, 4194304},
        {360.0, 25, 0.0, 11, 0, 8388608},
        {46.98970004336019, 22, -10.0, 23, 0, 580549},
        {100.0, 22, -10.0, 24, 1, 72533},
        {60.0, 22, 0.0, 28, 0, -2727982},
        {60.0, 22, 0.0, 29, 2, -2830212},
        {-3.0, 22, -10.0, 25, 0, -174164},   // dB: the reference is not subtracted
        {1.2222222222222223, 22, -10.0, 26, 0, -1161098},
        {1.0, 22, -10.0, 26, 0, -11960505},  // VSWR floor 1.0000000001
        {0.1, 22, -10.0, 35, 0, -1161098},
        {0.0, 22, -10.0, 35, 0, -11610980},  // rho floor 1e-10
        {1e-6, 22, -30.0, 36, 0, 509351},
        {0.0, 22, -30.0, 36, 0, 0},
        {-20.0, 22, -10.0, 34, 0, -580549},
        {1234.5, 22, 0.0, 2, 0, 71668775},   // other units: the value as dB
        {1.5, 1, 0.0, 1, 0, 1500},
        {209.9958, 1, 0.0, 33, 0, 1499},     // 1499.99999... truncated
        {1e-7, 7, 0.0, 7, 0, 214748},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value=" << c.value << " unit " << int(c.unit) << " imp "
                                        << int(c.impedance));
        // Exact equality is deliberate: a change from truncating to rounding moves some results by
        // a single count, which a tolerance would hide.
        EXPECT_EQ(c.expected, ConvertUnitToDetectorData(c.value, c.dataUnit, c.ref, c.unit, c.impedance));
    }
}

// Counterpart of the invalid sample test above. The 1e33 check has to come before the range limit,
// because a value that large would otherwise saturate to 0x7FFFFFFE and read back as a real, very
// high level.
TEST(ConvertUnitToDetectorData, NoValueIsInvalidSample) {
    for (uint8_t dataUnit : {1, 7, 22, 25})
        for (uint8_t unit : {1, 4, 22, 26, 35, 36})
            EXPECT_EQ(kInvalid, ConvertUnitToDetectorData(1e33, dataUnit, 0.0, unit, 0));
}

// Converting a double outside the int32 range to an integer is undefined in C++, so limits must
// apply while the result is still a double. The top limit leaves 0x7FFFFFFF free for invalid
// samples, and the bottom one is INT32_MIN.
TEST(ConvertUnitToDetectorData, OutOfRangeSaturatesInsteadOfWrapping) {
    // 0.5 s is 1.07e12 counts; 40000 dB above the reference is 2.3e9 counts.
    EXPECT_EQ(0x7FFFFFFE, ConvertUnitToDetectorData(0.5, 7, 0.0, 7, 0));
    // Unit 7 uses the time scale even though the data unit is 22, so this gives the same 1.07e12
    // counts as the line before.
    EXPECT_EQ(0x7FFFFFFE, ConvertUnitToDetectorData(0.5, 22, 0.0, 7, 0));
    EXPECT_EQ(INT32_MIN, ConvertUnitToDetectorData(-0.5, 7, 0.0, 7, 0));
    EXPECT_EQ(0x7FFFFFFE, ConvertUnitToDetectorData(40000.0, 22, 0.0, 22, 0));
    EXPECT_EQ(INT32_MIN, ConvertUnitToDetectorData(-40000.0, 22, 0.0, 22, 0));
    EXPECT_EQ(0x7FFFFFFE, ConvertUnitToDetectorData(3e6, 1, 0.0, 1, 0));
    EXPECT_EQ(0x7FFFFFFE, ConvertUnitToDetectorData(1e300, 22, 0.0, 11, 0));
    // Just below the range, truncation would land on the reserved 0x80000002.
    EXPECT_EQ(INT32_MIN, ConvertUnitToDetectorData(-2147483.6465, 1, 0.0, 1, 0));
    // One count above the reserved value: -2147483645.5 truncates to -2147483645, or 0x80000003,
    // which is still an ordinary sample and must not be pulled down to INT32_MIN.
    EXPECT_EQ(-2147483645, ConvertUnitToDetectorData(-2147483.6455, 1, 0.0, 1, 0));
    // A NaN level has no sample.
    EXPECT_EQ(kInvalid, ConvertUnitToDetectorData(std::nan(""), 22, 0.0, 22, 0));
}

// No sample is involved, so there is no data unit and no reference. Each side has its own
// impedance column because the two offsets are applied separately.
struct RefLevelCase {
    double value;
    uint8_t fromUnit, fromImp, toUnit, toImp;
    double expected;
};

// Conversion runs in two steps, from the source unit to dBm and from there to the target. For 60
// in unit 29 at 50 ohm, subtracting 106.9897 and adding 108.7506 for 75 ohm gives 61.7609.
// Non-positive linear levels skip the logarithm and use 1e-10 as the dBm figure itself, so 0 V
// comes out as about 106.99 dBuV. The VSWR floor gives rho 5e-10, hence -186.02 dB.
TEST(ConvertRefLevelUnitToUnit, EveryUnitWithItsFloors) {
    const RefLevelCase cases[] = {
        {-20.0, 22, 0, 22, 1, -20.0},            // dBm row is 0 in both columns
        {0.1, 1, 0, 22, 0, -6.9897000433601875}, // 20 lg 0.1 + 13.0103
        {0.0, 1, 0, 22, 0, 1e-10},               // intermediate 1e-10 dBm, not lg(1e-10)
        {0.0, 1, 0, 24, 0, 106.98970004346019},
        {-20.0, 22, 0, 1, 1, 0.027386127875258306},
        {10.0, 22, 0, 4, 0, 0.01},
        {1.0, 4, 0, 22, 0, 30.0},
        {0.0, 4, 0, 22, 0, 1e-10},
        {1e-6, 36, 0, 22, 0, -21.226388855942602},
        {0.0, 36, 1, 22, 0, 1e-10},
        {60.0, 24, 1, 23, 1, 0.0},               // dBuV -> dBmV: -60 dB
        {60.0, 29, 0, 28, 2, 61.76091259055681},
        {2.0, 26, 0, 22, 0, -9.54242509439325},  // VSWR 2 = return loss 9.54 dB
        {1.0, 26, 0, 22, 0, -186.02059919894887},// VSWR floor 1.000000001
        {0.5, 35, 0, 22, 0, -6.020599913279624},
        {0.0, 35, 0, 22, 0, -200.0},             // rho floor 1e-10
        {-20.0, 22, 0, 26, 0, 1.2222222222222223},
        {-20.0, 22, 0, 35, 0, 0.1},
        {6.0, 22, 0, 35, 0, 1.0},
        {-20.0, 22, 0, 36, 1, 1.989436788648692e-06},
        {-20.0, 34, 0, 31, 2, 0.027386127875258306},
        {5.0, 2, 0, 22, 0, 5.0},
        {1e33, 1, 0, 22, 0, 1e33},
        {0.25, 1, 0, 1, 0, 0.25},                // same unit, same column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " from " << int(c.fromUnit) << "/" << int(c.fromImp)
                                        << " to " << int(c.toUnit) << "/" << int(c.toImp));
        ExpectClose(c.expected, ConvertRefLevelUnitToUnit(c.value, c.fromUnit, c.fromImp, c.toUnit, c.toImp));
    }
}

// VSWR is (1 + rho) / (1 - rho). At 0 dB rho is 1 and the divisor is zero, and above 0 dB it would
// turn negative, so both cases give the no-value marker. Source units 22 and 25 behave alike here.
TEST(ConvertRefLevelUnitToUnit, ReturnLossOfZeroOrMoreHasNoVswr) {
    EXPECT_EQ(1e33, ConvertRefLevelUnitToUnit(0.0, 22, 0, 26, 0));
    EXPECT_EQ(1e33, ConvertRefLevelUnitToUnit(3.0, 25, 0, 26, 0));
}

// For two dBm levels the result is value - oldRef + newRef: -20 + 10 + 5 = -5. The other rows keep
// both references at 0 and so test the unit change alone. A VSWR source passes through as a plain
// number, which is why 3.0 stays 3.0 in dB.
TEST(ConvertToUnit, MovesLevelBetweenUnitsAndReferences) {
    struct Case {
        double value;
        uint8_t fromUnit, fromImp;
        double oldRef;
        uint8_t toUnit, toImp;
        double newRef, expected;
    } const cases[] = {
        {-20.0, 22, 0, -10.0, 22, 0, 5.0, -5.0},
        {0.1, 1, 0, 0.0, 24, 1, 0.0, 101.76091259055681},
        {0.001, 4, 0, 0.0, 22, 0, 0.0, 0.0},
        {46.98970004336019, 23, 0, 0.0, 1, 0, 0.0, 0.22360679774997896},
        {-20.0, 22, 0, 0.0, 4, 0, 0.0, 1e-05},
        {-20.0, 22, 0, 0.0, 36, 0, 0.0, 1.3262911924324613e-06},
        {3.0, 26, 0, 0.0, 25, 0, 0.0, 3.0},
        {10.0, 36, 0, 0.0, 22, 0, 0.0, 0.0},  // W/m2 has no source conversion here
        {100.0, 29, 1, 0.0, 31, 1, 0.0, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " from " << int(c.fromUnit) << " to " << int(c.toUnit));
        ExpectClose(c.expected,
                    ConvertToUnit(c.value, c.fromUnit, c.fromImp, c.oldRef, c.toUnit, c.toImp, c.newRef));
    }
}

// "Floored" in the test name means a lower limit of 1e-10, not rounding down. Units 22, 25, 26 and
// 35 round up to the next whole number, volts and watts keep positive values, and unit 2 passes
// through.
TEST(RoundRefLevel, LogUnitsCeilLinearUnitsFloored) {
    // Rounding is toward plus infinity, so a negative level moves toward zero: -12.3 becomes -12,
    // not -13.
    EXPECT_EQ(-12.0, RoundRefLevel(-12.3, 22));
    EXPECT_EQ(4.0, RoundRefLevel(3.2, 25));
    EXPECT_EQ(2.0, RoundRefLevel(1.5, 26));
    EXPECT_EQ(1.0, RoundRefLevel(0.3, 35));
    // The limit keeps a linear level positive, so that its logarithm exists.
    EXPECT_EQ(1e-10, RoundRefLevel(-1.0, 4));
    EXPECT_EQ(1e-10, RoundRefLevel(0.0, 1));
    EXPECT_EQ(0.0316, RoundRefLevel(0.0316, 1));  // positive linear levels unchanged
    EXPECT_EQ(3.5, RoundRefLevel(3.5, 2));
}

// The factor depends on the unit. Linear units use the plain ratio to the base, dBm and dBuV use
// 20 lg of the ratio and ignore no base, while dB uses 10 lg: 10 % is 20 dB down in the first log
// family but 10 dB down in the second.
TEST(Percentages, BothDirectionsByUnitFamily) {
    ExpectClose(50.0, ConvertUnitToPercentage(0.5, 1.0, 1));
    ExpectClose(25.0, ConvertUnitToPercentage(0.25, 1.0, 4));
    ExpectClose(10.0, ConvertUnitToPercentage(-40.0, -20.0, 22));  // 100 x 10^(-20/20)
    ExpectClose(50.118723362727231, ConvertUnitToPercentage(-3.0, 0.0, 25));  // 100 x 10^(-0.3)
    // VSWR has no percentage: this direction reports 0, whereas the reverse direction reports
    // 1e33.
    EXPECT_EQ(0.0, ConvertUnitToPercentage(1.0, 1.0, 26));

    ExpectClose(0.5, ConvertPercentageToUnit(50.0, 1.0, 31));
    ExpectClose(-40.0, ConvertPercentageToUnit(10.0, -20.0, 24));
    ExpectClose(-10.0, ConvertPercentageToUnit(10.0, 0.0, 25));
    // A percentage of zero or less has no logarithm, so the result is a fixed -1000, whatever the
    // base.
    EXPECT_EQ(-1000.0, ConvertPercentageToUnit(0.0, -20.0, 22));
    EXPECT_EQ(-1000.0, ConvertPercentageToUnit(-5.0, 0.0, 25));
    EXPECT_EQ(1e33, ConvertPercentageToUnit(50.0, 1.0, 26));
    EXPECT_EQ(1e33, ConvertPercentageToUnit(50.0, 1.0, 40));

    // -20 dB: 100 x 10^(-20/10) = 1 % of the power.
    ExpectClose(1.0000000978659687, ConvertDetectorDataToPercentage(-1161098, 0.0, -10.0, 25, 0));
    // Absolute unit: the sample as dBm (-30), then against a -20 dBm base.
    ExpectClose(31.622776601683793, ConvertDetectorDataToPercentage(0, -20.0, -30.0, 22, 0));

    // For dB the -10 reference plays no part; subtracting it would give 0 counts here.
    EXPECT_EQ(-580549, ConvertPercentageToDetectorData(10.0, 0.0, -10.0, 25, 0));  // -10 dB
    // 10 % of a -20 dBm base = -40 dBm, 30 dB below a -10 dBm reference.
    EXPECT_EQ(-1741647, ConvertPercentageToDetectorData(10.0, -20.0, -10.0, 22, 0));
}

// The second argument is an offset in dB, applied as a factor 10^(offset / 10) to watts: 3 dB
// turns 1 mW into 1.995 mW. In dBm it is simply added, and in dB the third argument is then
// subtracted as the reference: 0 + 3 - 10 = -7.
TEST(CalcPWRSAbsValue, SensorWattsToReadingsAndBack) {
    EXPECT_EQ(-120.0, CalcPWRSAbsValue(0.0, 0.0, 0.0, 22));  // floor 1e-15 W
    ExpectClose(0.001 * 1.9952623149688795, CalcPWRSAbsValue(0.001, 3.0, 0.0, 4));
    ExpectClose(3.0, CalcPWRSAbsValue(-0.001, 3.0, 0.0, 22));  // |watts|
    ExpectClose(-7.0, CalcPWRSAbsValue(0.001, 3.0, 10.0, 25));

    // The inverse removes the offset again. The sign of a negative input is lost on the way, so
    // the 3.0 dBm obtained from -0.001 W comes back as +0.001 W.
    ExpectClose(0.001, CalcPWRSAbsValueDob(0.001 * 1.9952623149688795, 3.0, 0.0, 4));
    ExpectClose(0.001, CalcPWRSAbsValueDob(3.0, 3.0, 0.0, 22));
    ExpectClose(0.001, CalcPWRSAbsValueDob(-7.0, 3.0, 10.0, 25));
}

// A full turn is 2^23 = 8388608 counts, and results lie above -180 and up to 180 degrees. One
// count past the half turn changes sign: 4194305 - 8388608 = -4194303. INT32_MIN is exactly -256
// turns and so folds to 0.
TEST(Phase, WrapFoldsIntoHalfOpenRange) {
    const struct {
        int32_t in, out;
    } cases[] = {
        {4194304, 4194304},     // exactly 180 degrees stays
        {-4194304, 4194304},    // -180 becomes 180
        {4194305, -4194303},
        {8388608 * 3 + 5, 5},
        {-8388608 * 2 - 7, -7},
        {INT32_MAX, -1},  // 2^31 - 1 is 256 turns less one count
        {INT32_MIN, 0},
    };
    for (const auto& c : cases) {
        int32_t out = 0;
        DetectorDataWrap(&c.in, &out);
        EXPECT_EQ(c.out, out) << c.in;
    }
}

// Unwrapping adds or removes whole turns until the sample is nearest to prev. In the far row the
// samples are 4000000000 counts apart; taking off 477 turns leaves -1366016, so out is
// -2001366016. In the last row 512 turns would land one count above INT32_MAX, hence the
// saturation.
TEST(Phase, UnwrapStaysWithinHalfTurnOfPrevious) {
    const struct {
        int32_t prev, sample, out;
    } cases[] = {
        {0, 8000000, -388608},
        {0, 4194304, 4194304},     // both ends included
        {0, -4194304, -4194304},
        {0, -4194305, 4194303},
        {100, 100 + 3 * 8388608, 100},
        {-2000000000, 2000000000, -2000000000 + (4000000000LL - 477 * 8388608LL)},
        {INT32_MAX, INT32_MIN, INT32_MAX},  // 2^32 - 1 apart: saturated, no wrap
    };
    for (const auto& c : cases) {
        int32_t out = 0;
        DetectorDataUnwrap(&c.prev, &c.sample, &out);
        EXPECT_EQ(c.out, out) << c.prev << " " << c.sample;
        // Widening to 64 bits first keeps the subtraction from overflowing when a wrong result
        // lies far from prev.
        EXPECT_LE(std::llabs(int64_t(out) - c.prev), 4194304) << c.prev << " " << c.sample;
    }
}

TEST(Phase, DegreeWrapInPlaceAndFarValues) {
    const struct {
        double in, out;
    } cases[] = {{180.0, 180.0}, {-180.0, 180.0}, {190.0, -170.0}, {-540.0, 180.0},
                 {725.0, 5.0},   {0.0, 0.0}};
    for (const auto& c : cases) {
        double v = c.in;
        PhaseDegreeWrap(&v, &v);  // in and out may be the same variable
        EXPECT_NEAR(c.out, v, 1e-9) << c.in;
        // The tolerance above would accept a result slightly beyond 180, so the range limits are
        // checked separately without one.
        EXPECT_GT(v, -180.0);
        EXPECT_LE(v, 180.0);
    }
    // Far beyond the range, where steps of 360 no longer change the value.
    const double far = 1e20;
    // Near 1e20 neighbouring doubles are 16384 apart, so a loop subtracting 360 would never end.
    // The remainder from fmod is exact, which allows the comparison below to be exact too.
    const double r = std::fmod(far, 360.0);
    double v = 0.0;
    PhaseDegreeWrap(&far, &v);
    EXPECT_EQ(r > 180.0 ? r - 360.0 : r, v);
}

}  // namespace
