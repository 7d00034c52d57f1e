// The sweep text taken apart: lines, trace groups, sample rows and the
// constellation rows, from texts written by hand in the export's layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "csvimport_fixture.h"
#include "export/csvimprows.h"
#include "orvgen.h"
#include "windows/scale/wvcurves.h"
#include "windows/win_fixture.h"
#include "wvsettings.h"

namespace {

// The mark for a sample without a value. As a signed number it is -2147483647, one above the
// smallest int32_t.
constexpr int32_t kNoValue = int32_t(0x80000001u);
// Stored samples are whole counts: -1 dB becomes -58055 after rounding, so the tests below allow
// one count of difference.
constexpr double kCountsPerDb = 58054.90123374351;

// n TAB-separated fields, the first of each group of four a label.
std::string Line(size_t fields) {
    // Six fields give L v v v L v, with the second trace's label at index 4. With zero fields the
    // line is empty.
    std::string s;
    for (size_t i = 0; i < fields; ++i) s += (i ? "\t" : "") + std::string(i % 4 == 0 ? "L" : "v");
    return s;
}

TEST(CsvSplitTraces, TheFieldsOfLineOneGiveTheTraceCount) {
    const struct {
        size_t fields;
        // The steps are not even: 3 fields are one trace but 4 are two, 8 are still two but 9 are
        // three, and 11 are three but 12 are four. More than 16 fields are refused.
        int traces;  // 0: refused
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2},  {6, 2},  {8, 2},  {9, 3},
                 {10, 3}, {11, 3}, {12, 4}, {14, 4}, {16, 4}, {17, 0}, {20, 0}};
    for (const auto& c : cases) EXPECT_EQ(CsvTraceCount(c.fields), c.traces) << c.fields;
    // Whole texts as the export writes them: 4k - 2 fields for k sweeps.
    for (const auto& [fields, traces] : {std::pair{2, 1}, {6, 2}, {10, 3}, {14, 4}, {17, 0}}) {
        // The line is written twice because a text without a second line is refused whatever its
        // width.
        const std::string text = Line(size_t(fields)) + "\r\n" + Line(size_t(fields)) + "\r\n";
        std::vector<CsvTraceCols> t;
        EXPECT_EQ(CsvSplitTraces(CsvReadLines(text), '\t', t), traces > 0) << fields;
        // A refusal must also leave the list empty, which the case of 17 fields checks with its
        // count of 0.
        EXPECT_EQ(int(t.size()), traces) << fields;
    }
    std::vector<CsvTraceCols> t;
    EXPECT_FALSE(CsvSplitTraces(CsvReadLines("Trace Name\tA"), '\t', t)) << "no second line";
    EXPECT_FALSE(CsvSplitTraces(CsvReadLines("a\tb\t\t\tc\td\r\nd\te\t\t\tf\tg\r\nshort\tx\r\n"), '\t', t))
        << "a line without the second trace's label and value";
}

TEST(CsvSplitTraces, EachTraceTakesItsGroupOfFourFields) {
    // Fields 0 to 2 are the first trace's label, value and third text, field 3 is a spacer, and
    // the second trace starts at field 4. The line with Span has four empty fields in front to
    // show that positions count, not contents.
    const std::string text = "Trace Name;A;;;Trace Name;B\r\n"
                             "Date;1;;;Date;2\r\n"
                             ";;;;Span;9\r\n"
                             "\r\n"
                             "100;-1; ;;100;-2;5\r\n";
    std::vector<CsvTraceCols> t;
    ASSERT_TRUE(CsvSplitTraces(CsvReadLines(text), ';', t));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].value[0], "A");
    EXPECT_EQ(t[1].value[0], "B");
    EXPECT_EQ(t[0].label[2], "");
    EXPECT_EQ(t[1].label[2], "Span");
    // The third text is kept as it stands: a single blank stays a blank and is not trimmed to an
    // empty string.
    EXPECT_EQ(t[0].third[4], " ");
    EXPECT_EQ(t[1].third[4], "5");
    EXPECT_EQ(t[1].label[3], "") << "an empty line is empty for every trace";
    EXPECT_EQ(t[0].label.size(), 6u) << "the piece after the final CR LF is a line";
}

// A sweep text of one trace: a short header, the title line and n rows of
// x, value and third text; final: the last row ends with CR LF.
std::string Rows(int n, const std::string& third, bool final = true) {
    std::string s = "Trace Name\tA\r\nMeasurement Type\tAnalyzer\r\n\r\nFreq. [Hz]\tMagnitude [dBm]\t \r\n";
    for (int i = 0; i < n; ++i) {
        // Row i has x 1000 + i and the level -(i % 50), so levels repeat after 50 rows while x
        // goes on. Row 60, for example, is 1060 with -10.
        s += std::to_string(1000 + i) + "\t-" + std::to_string(i % 50) + "\t" + third;
        if (i + 1 < n || final) s += "\r\n";
    }
    return s;
}

// Hands on the first trace only. When the split fails it returns an empty record, so the test
// fails on its checks and not on an index into an empty list.
CsvTraceCols Cols(const std::string& text) {
    std::vector<CsvTraceCols> t;
    EXPECT_TRUE(CsvSplitTraces(CsvReadLines(text), '\t', t)) << text.substr(0, 80);
    return t.empty() ? CsvTraceCols{} : t[0];
}

// Copies the slot's counts out while the buffer is locked, so the result stays valid after the
// record is reset. A slot without a buffer gives an empty list, whatever its Count says.
std::vector<int32_t> Samples(WvCurveSlotRec& slot) {
    std::vector<int32_t> v(size_t(slot.Count));
    if (slot.SmpBuf == 0) return {};
    std::memcpy(v.data(), GenElemsLock(&slot.SmpBuf), v.size() * 4);
    GenElemsUnlock(&slot.SmpBuf);
    return v;
}

// Feeds hand-made texts to the row readers with the first pool record as the target. The tests
// share that record, so it is reset before and after each of them.
class CsvRowsTest : public WinTest {
protected:
    WvSettingsRec stg{};
    WvResultRec res;
    // Bound when the fixture is built, before SetUp runs. The pool must therefore keep its storage
    // in place when WvRegRecsInit resets it.
    WvCurveRec& curve = gWvCurveRecs[0];
    void SetUp() override {
        WinTest::SetUp();
        // The reset comes before the header field is set. Unit 22 is dBm and goes both into the
        // settings and into the curve, as the rows are read with both.
        WvRegRecsInit(1);
        stg.MeasMode = 1;
        stg.RefUnit = 22;
        curve.Hdr.DataUnit = 22;
    }
    // The samples the rows were stored in go with the record.
    void TearDown() override {
        WvRegRecsInit(1);
        WinTest::TearDown();
    }
};

TEST_F(CsvRowsTest, RowsBecomeSamplesAndTheRestHasNoValue) {
    // A full sweep, one row short, a full one without the last CR LF, a short one also without it,
    // and a text with titles but no rows.
    const struct {
        int rows;
        bool final;
    } cases[] = {{301, true}, {300, true}, {301, false}, {5, false}, {0, true}};
    for (const auto& c : cases) {
        // Each case must start from an empty record, or samples of the longer case before it could
        // pass for its own. The unit is set again after the reset.
        WvRegRecsInit(1);
        curve.Hdr.DataUnit = 22;
        ASSERT_TRUE(CsvReadSamples(Cols(Rows(c.rows, " ", c.final)), stg, curve, res)) << c.rows;
        // The curve has 301 points whatever the number of rows, even with none.
        EXPECT_EQ(curve.Points, 301);
        const std::vector<int32_t> s = Samples(curve.Slots[0][0]);
        ASSERT_EQ(s.size(), 301u);
        for (int i = 0; i < 301; ++i) {
            if (i < c.rows) {
                EXPECT_NEAR(s[i], -(i % 50) * kCountsPerDb, 1) << c.rows << " row " << i << " final " << c.final;
            } else {
                // With 5 rows, samples 5 to 300 must hold the mark. A zero there would read as a
                // level of 0 dB.
                EXPECT_EQ(s[i], kNoValue) << c.rows << " row " << i;
            }
        }
        if (c.rows > 0) {
            EXPECT_EQ(curve.Slots[0][1].SmpBuf, 0) << "single curves have one column";
        }
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CsvRowsTest, MoreThan301RowsAreRefusedWithTheirCount) {
    EXPECT_FALSE(CsvReadSamples(Cols(Rows(302, " ")), stg, curve, res));
    // The two blanks before the number are part of the expected message.
    EXPECT_EQ(Texts(), std::vector<std::string>{"File contains  302 samples instead of 301"});
}

TEST_F(CsvRowsTest, MagnitudeAndPhaseKeepThePhaseWhenTheFirstPointIsInvalid) {
    // The first row is blank in both value columns. It must not make the reader take the sweep for
    // one without phase.
    std::string text = "Trace Name\tA\r\nMeasurement Type\tTracking Gen\r\n\r\nFreq. [Hz]\tMagnitude [dB]\tPhase [deg]\r\n"
                       "1000\t \t \r\n"
                       "1001\t-3\t170\r\n"
                       "1002\t-4\t190\r\n"
                       "1003\t-5\t-170\r\n";
    // The case expects a second column and phases beyond 180 degrees, so MagPhase and PhaseWrap
    // are set along with mode and unit before the rows are read.
    stg.MeasMode = 2;
    stg.RefUnit = 25;
    stg.PhaseWrap = -1;
    curve.Hdr.DataUnit = 25;
    curve.Hdr.MagPhase = -1;
    ASSERT_TRUE(CsvReadSamples(Cols(text), stg, curve, res));
    const std::vector<int32_t> mag = Samples(curve.Slots[0][0]);
    const std::vector<int32_t> ph = Samples(curve.Slots[0][1]);
    ASSERT_EQ(ph.size(), 301u);
    EXPECT_EQ(mag[0], kNoValue);
    EXPECT_EQ(ph[0], kNoValue);
    EXPECT_NEAR(mag[1], -3 * kCountsPerDb, 1);
    // 2^23 counts per 360 degrees; 190 is taken as -170 and then unwrapped
    // next to 170, and so is the following -170.
    const double perDeg = 8388608.0 / 360;
    EXPECT_NEAR(ph[1], 170 * perDeg, 2);
    EXPECT_NEAR(ph[2], 190 * perDeg, 2);
    // -170 + 360 is 190, so this row lands on the same count as the one before it, about 4427321,
    // with no jump of a full turn.
    EXPECT_NEAR(ph[3], 190 * perDeg, 2);
    EXPECT_EQ(ph[4], kNoValue);
}

// 256 rows "k\t[64 hex digits]\t " from 255 down to 0; row k holds bytes k..k+31.
std::string ConstText(int rows, int digits = 64) {
    std::string s = "Trace Name\tA\r\nMeasurement Type\tDigital TV Receiver\r\n\r\n \tConstellation Diagram Data\t \r\n";
    static const char* hex = "0123456789ABCDEF";
    // Counts down from 255, so a text of 255 rows is the one that lacks row 0.
    for (int k = 255; k > 255 - rows; --k) {
        std::string h;
        for (int j = 0; j < 32; ++j) {
            // The mask wraps the pattern at the end: in row 255 byte 0 is FF and byte 1 is 00.
            const int b = (k + j) & 0xFF;
            h += hex[b >> 4];
            h += hex[b & 15];
        }
        // Cutting to fewer digits shortens every row alike. With 63 the last byte has only its
        // upper half.
        s += std::to_string(k) + "\t[" + h.substr(0, size_t(digits)) + "]\t \r\n";
    }
    return s;
}

TEST_F(CsvRowsTest, ConstellationRowsFillTheirBlockInAnyOrder) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(CsvConstBytes(Cols(ConstText(256)), bytes));
    ASSERT_EQ(bytes.size(), 8192u);
    // Takes rows 0, 51 and so on up to 255, so both ends of the block are covered. Row 255 stands
    // first in the text but must land at byte 8160.
    for (int k = 0; k < 256; k += 51)
        for (int j = 0; j < 32; j += 7) EXPECT_EQ(bytes[size_t(k * 32 + j)], (k + j) & 0xFF) << k << " " << j;
    // The same text goes through the reader that stores the block, and its copy must equal the
    // bytes already checked.
    ASSERT_TRUE(CsvReadConstellation(Cols(ConstText(256)), res));
    ASSERT_NE(res.DtvBlock, 0);
    std::vector<uint8_t> stored(8192);
    std::memcpy(stored.data(), GenElemsLock(&res.DtvBlock), 8192);
    GenElemsUnlock(&res.DtvBlock);
    EXPECT_EQ(stored, bytes);
    // The test frees the block itself: TearDown resets the pool records, and res is not one of
    // them.
    GenElemsFree(&res.DtvBlock);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CsvRowsTest, MalformedConstellationRowsAreRefused) {
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(CsvConstBytes(Cols(ConstText(255)), bytes)) << "255 rows";
    EXPECT_FALSE(CsvConstBytes(Cols(ConstText(256, 63)), bytes)) << "63 digits";
    std::string bad = ConstText(256);
    // The first bracket after a TAB belongs to row 255, so its first digit is the one replaced.
    // The title line has no bracket.
    bad.replace(bad.find("\t[") + 2, 1, "G");
    EXPECT_FALSE(CsvConstBytes(Cols(bad), bytes)) << "not a hex digit";
    std::string range = ConstText(256);
    // Index 256 would start at byte 8192, just behind the block, so it has to be refused.
    range.replace(range.find("\r\n255\t"), 6, "\r\n256\t");
    EXPECT_FALSE(CsvConstBytes(Cols(range), bytes)) << "row index 256";
    std::string open = ConstText(256);
    open.replace(open.find("]\t"), 1, " ");
    EXPECT_FALSE(CsvConstBytes(Cols(open), bytes)) << "no closing bracket";
    // 65 characters still hold 32 bytes.
    std::string long65 = ConstText(256);
    // Puts a 65th digit before the bracket of the first row. The extra digit is passed over,
    // whereas one too few is an error.
    long65.replace(long65.find("]\t"), 1, "0]");
    EXPECT_TRUE(CsvConstBytes(Cols(long65), bytes));
    // Without the final CR LF the last row still counts.
    std::string unterminated = ConstText(256);
    unterminated.erase(unterminated.size() - 2);
    EXPECT_TRUE(CsvConstBytes(Cols(unterminated), bytes));
    EXPECT_FALSE(CsvReadConstellation(Cols(ConstText(255)), res));
    // One message for all the refusals above: CsvConstBytes only returns false, and
    // CsvReadConstellation is the one that reports.
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error in sample data"});
}

}  // namespace
