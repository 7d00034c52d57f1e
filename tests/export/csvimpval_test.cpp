// The value readers of the import: locale numbers, dates, and the small
// value forms of the sweep text read back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "export/csvimpval.h"
#include "platform/locale.h"

namespace {

// Builds the settings from nothing, so the results do not hang on the machine's own locale. With a
// decimal comma the list separator becomes a semicolon to keep the two apart.
LocSettingsRec Loc(const std::string& dec, const std::string& grp) {
    LocSettingsRec r;
    r.decimalSep = dec;
    r.thousandSep = grp;
    r.listSep = dec == "," ? ";" : ",";
    r.shortDateFormat = "M/d/yyyy";
    r.longTimeFormat = "h:mm:ss AP";
    return r;
}

// One text read as a 16-bit number under a given decimal separator. With ok false the call must
// throw, and value is not looked at.
struct LocaleIntCase {
    const char* dec;
    const char* text;
    bool ok;
    int32_t value;
};

TEST(CsvLocaleNumbers, RoundHalvesToEvenAndRefuseWhatIsNoNumberOrDoesNotFit) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Range is checked too, so 32767
    // passes and 32768 is refused instead of wrapping to a negative number.
    const LocaleIntCase cases[] = {
        {".", "2.5", true, 2},      {".", "3.5", true, 4},       {".", "-2.5", true, -2},
        {".", " 17 ", true, 17},    {".", "1,000", true, 1000},  {".", "+5", true, 5},
        {".", "32767", true, 32767}, {".", "32768", false, 0},   {".", "-32769", false, 0},
        {".", "abc", false, 0},     {".", "", false, 0},         {".", "12 dB", false, 0},
        {".", "1.5.5", false, 0},   {",", "1,5", true, 2},       {",", "2,5", true, 2},
        {",", "1.000", true, 1000}, {",", "7", true, 7},
    };
    for (const LocaleIntCase& c : cases) {
        // The thousand separator is the opposite of the decimal one. That is why 1.000 under a
        // decimal comma is one thousand, while 1,5 is one and a half and rounds to 2.
        LocSetOverride(Loc(c.dec, std::string(c.dec) == "," ? "." : ","));
        if (c.ok) EXPECT_EQ(CsvLocInt16(c.text), c.value) << c.dec << " " << c.text;
        else EXPECT_THROW(CsvLocInt16(c.text), CsvImportError) << c.dec << " " << c.text;
    }
    LocSetOverride(Loc(".", ","));
    EXPECT_EQ(CsvLocInt32("100000"), 100000);
    // The byte reader ends at 255 and throws above it, in the same way as the wider readers do at
    // their own limits.
    EXPECT_THROW(CsvLocByte("256"), CsvImportError);
    EXPECT_EQ(CsvLocByte("255"), 255);
    EXPECT_DOUBLE_EQ(CsvLocReal("0.25"), 0.25);
    EXPECT_DOUBLE_EQ(CsvLocReal("1E-3"), 0.001);
    EXPECT_THROW(CsvLocReal("x"), CsvImportError);
    EXPECT_EQ(CsvRoundInt32(30.48), 30);
    // The rounding step checks the range itself, so a real value that never was a text is refused
    // as well.
    EXPECT_THROW(CsvRoundInt16(40000), CsvImportError);
    // The override is global and these tests have no fixture to undo it, so it is cleared here for
    // the tests that follow.
    LocClearOverride();
}

TEST(CsvLocaleDates, DateAndTimeTextsGiveTheirDaySerialOthersAreRefused) {
    LocSetOverride(Loc(".", ","));
    double d = -1;
    // The format puts the month first, so this is 24 December. One reader takes both dates and
    // times and tries the text as either.
    ASSERT_TRUE(CsvDateFromText("12/24/2026", d));
    EXPECT_DOUBLE_EQ(d, 46380);  // days from 1899-12-30
    ASSERT_TRUE(CsvDateFromText("1:30:00 PM", d));
    // A time alone is a fraction of a day: half past one in the afternoon is 13.5 hours, so 13.5 /
    // 24 = 0.5625.
    EXPECT_DOUBLE_EQ(d, 13.5 / 24);
    // Preset to show that a refused text leaves the caller's value alone.
    d = 7;
    EXPECT_FALSE(CsvDateFromText("yesterday", d));
    EXPECT_EQ(d, 7);
    LocClearOverride();
}

TEST(CsvValueForms, OnOffAveragePeakLockAndSpectrumPosition) {
    EXPECT_EQ(CsvOnOffFromText("Off"), 0);
    // These readers give a small code for each known text and -1 for an unknown one, so callers
    // must test for -1 before they store the code.
    EXPECT_EQ(CsvOnOffFromText("On"), 1);
    EXPECT_EQ(CsvOnOffFromText("on"), -1) << "compared case-sensitively";
    EXPECT_EQ(CsvAvgPepFromText("AVG"), 0);
    EXPECT_EQ(CsvAvgPepFromText("PEP"), 1);
    EXPECT_EQ(CsvAvgPepFromText("RMS"), -1);
    EXPECT_EQ(CsvLockFromText("-"), 0);
    EXPECT_EQ(CsvLockFromText("Locked"), 1);
    EXPECT_EQ(CsvLockFromText("Unlocked"), 2);
    EXPECT_EQ(CsvLockFromText("locked"), -1);
    struct {
        const char* text;
        int16_t code;
        uint8_t valid;
    } const norm[] = {{"Normal", 0, 1}, {"Inverted", 1, 1}, {"-", 0, 0}, {"Upside", -1, 0}};
    for (const auto& c : norm) {
        uint8_t valid = 9;
        EXPECT_EQ(CsvNormInvFromText(c.text, valid), c.code) << c.text;
        EXPECT_EQ(valid, c.valid) << c.text;
    }
}

TEST(CsvValueForms, OptionalCarrierAndUnitValues) {
    uint8_t valid = 9;
    EXPECT_EQ(CsvOptValFromText("-", valid), 0);
    EXPECT_EQ(valid, 0);
    // The test sets no locale, yet the comma is read as a decimal sign. The dash stands for no
    // value, with a 0 that counts only together with valid.
    EXPECT_DOUBLE_EQ(CsvOptValFromText("2,5", valid), 2.5);
    EXPECT_EQ(valid, 1);

    uint8_t state = 7;
    EXPECT_DOUBLE_EQ(CsvCarrierValFromText("25000", state), 25000);
    // State 1 goes with a number, 2 with the missing carrier and 0 with the dash. The returned
    // value is 0 in the last two, so the state must be read with it.
    EXPECT_EQ(state, 1);
    EXPECT_EQ(CsvCarrierValFromText("CARRIER MISSING", state), 0);
    EXPECT_EQ(state, 2);
    state = 7;
    EXPECT_EQ(CsvCarrierValFromText("whatever", state), 0);
    EXPECT_EQ(state, 7) << "an unknown text leaves the state";
    EXPECT_EQ(CsvCarrierValFromText("-", state), 0);
    EXPECT_EQ(state, 0);

    uint8_t unit = 0, result = 0;
    valid = 9;
    EXPECT_DOUBLE_EQ(CsvUnitValFromText("-12.5 dBm", valid, unit, result), -12.5);
    EXPECT_EQ(valid, 1);
    // The unit comes back as its code, 22 for dBm, apart from the number in front of it.
    EXPECT_EQ(unit, 22);
    EXPECT_EQ(CsvUnitValFromText("- dBm", valid, unit, result), 0);
    EXPECT_EQ(valid, 0);
    // A dash before a known unit is not an error: result stays 0 and only valid says that there is
    // no value.
    EXPECT_EQ(result, 0);
    valid = 5;
    unit = 6;
    EXPECT_EQ(CsvUnitValFromText("3 furlongs", valid, unit, result), 0);
    // Result 4 reports the unknown unit. The number is dropped too: 0 is returned, not 3.
    EXPECT_EQ(result, 4);
    EXPECT_EQ(valid, 5) << "an unknown unit leaves valid and unit";
    EXPECT_EQ(unit, 6);
}

TEST(CsvValueForms, RatiosWithTheirCounts) {
    struct {
        // The value is taken from the text and not worked out from the counts: 12/100000 would be
        // 0.00012, but 0.0001 is expected.
        const char* text;
        bool ok;
        double value;
        uint8_t valid;
        int32_t a, b;
    } const cases[] = {
        {"0.0001 (12/100000)", true, 0.0001, 1, 12, 100000},
        {"-", true, 0, 0, 0, 0},
        {"0.0001 (12/100000 )", false, 0.0001, 0, 12, 0},
        {"0.0001 (12/100000) x", false, 0.0001, 0, 12, 0},
        {"0.0001 (12)", false, 0.0001, 0, 0, 0},
        {"(1/2)", false, 0, 0, 0, 0},
        {"5E-3 (x/2)", false, 0.005, 0, 0, 0},
    };
    for (const auto& c : cases) {
        double v = 9;
        uint8_t valid = 9;
        int32_t a = 9, b = 9;
        EXPECT_EQ(CsvRatioFromText(c.text, v, valid, a, b), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        EXPECT_EQ(valid, c.valid) << c.text;
        // The counts are compared for accepted texts only, so those listed with a refused text are
        // not checked.
        if (c.ok) {
            EXPECT_EQ(a, c.a) << c.text;
            EXPECT_EQ(b, c.b) << c.text;
        }
    }
}

TEST(CsvValueForms, QualifiedValuesWithSignAndSuffix) {
    struct {
        const char* text;
        double value;
        uint8_t kind, suffix;
    } const qual[] = {
        {">30 (Inrush)", 30, 2, 1}, {"<1.5", 1.5, 3, 0}, {"12", 12, 1, 0},
        {">", 0, 1, 0},             {"-", 0, 0, 0},      {"- (Inrush)", 0, 0, 1},
    };
    for (const auto& c : qual) {
        uint8_t kind = 9, suffix = 9;
        EXPECT_DOUBLE_EQ(CsvQualValFromText(c.text, kind, suffix), c.value) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
        EXPECT_EQ(suffix, c.suffix) << c.text;
    }
    struct {
        const char* text;
        double value;
        uint8_t kind;
    } const num[] = {{"<-5", -5, 3}, {"-5", -5, 1}, {"-", 0, 0}, {">1000", 1000, 2}};
    // The sign may follow the qualifier, as in <-5. A dash is taken for no value only when it
    // stands alone, so -5 remains a number.
    for (const auto& c : num) {
        uint8_t kind = 9;
        EXPECT_DOUBLE_EQ(CsvQualNumFromText(c.text, kind), c.value) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
    }
}

}  // namespace
