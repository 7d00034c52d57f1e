/*
 * Runs the channel table decoder on hand-built node lists and checks which channel, band and table
 * name reach the settings record. Table78 writes the newer node and Rec supplies a record with the
 * wanted measurement mode; the decoder takes both with a frequency and fills the Chan fields. The
 * mode decides whether the channel is looked up by frequency, by number or not at all. A lookup
 * that finds nothing still returns true, while a table pointing outside its node returns false.
 */
#include "decode/chtable.h"

#include <gtest/gtest.h>

#include "decode/stg_fixture.h"
#include "decode/stgrec.h"

namespace {

TEST(StgChannelFromFreq, RoundsHalvesToEvenAndStaysInTheBand) {
    struct {
        double freq;
        int16_t first;
        double firstFreq;
        int16_t count;
        double spacing;
        int16_t expected;
    } const cases[] = {
        {100.5e6, 5, 100e6, 10, 1e6, 5}, {101.5e6, 5, 100e6, 10, 1e6, 7}, {1e9, 3, 100e6, 1, 0, 3},
        {110e6, 5, 100e6, 10, 1e6, -1},  {99e6, 5, 100e6, 10, 1e6, -1},   {1e300, 5, 100e6, 10, 1e-300, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StgChannelFromFreq(c.freq, c.first, c.firstFreq, c.count, c.spacing), c.expected) << c.freq;
}

// A node-78 table: channel mode 1, rows as given.
struct Row {
    const char* band;
    int16_t first;
    double firstFreq;
    int16_t count;
    double spacing;
};
// n is stored as given and not tied to the rows passed, so a test can claim rows that do not
// exist. A row takes 36 bytes from byte 70 on: 16 for the name, then 2, 8, 2 and 8.
ByteBuf Table78(uint8_t bandFixed, int16_t n, std::initializer_list<Row> rows, int16_t wanted = 0) {
    StgNodes nodes;
    StgData& d = nodes[78];
    d.U8(0, 1).U8(1, 1).I16(2, wanted).U8(4, bandFixed).Txt(5, "EUROPE").Size(21).I16(68, n);
    int r = 0;
    for (const Row& row : rows) {
        int at = 70 + 36 * r++;
        d.Txt(at, row.band).Size(at + 16).I16(at + 16, row.first).F64(at + 18, row.firstFreq).I16(at + 26, row.count)
            .F64(at + 28, row.spacing);
    }
    return nodes.List();
}

WvSettingsRec Rec(int8_t mode) {
    WvSettingsRec r{};
    StgUpgradeRec(r, 0);
    r.MeasMode = mode;
    return r;
}

TEST(StgDecodeChanTable, ByFrequencySkipsRowsOffTheChannelGrid) {
    // Row 0 puts a channel 0.6 Hz off the centre; row 1 hits it.
    ByteBuf nodes = Table78(0, 2, {{"VHF", 2, 100e6 + 0.6, 5, 1e6}, {"UHF", 21, 99e6, 10, 1e6}});
    WvSettingsRec r = Rec(1);
    ASSERT_TRUE(StgDecodeChanTable(r, nodes, 101e6));
    EXPECT_EQ(r.ChanFound, 1);
    // 101 MHz is two steps above the 99 MHz of row 1, so 21 + 2.
    EXPECT_EQ(r.ChanNumber, 23);
    EXPECT_EQ(StgFixRTrim(r.ChanBandName), "UHF");
    EXPECT_EQ(StgFixRTrim(r.ChanTableName), "EUROPE");
    // Nothing matches: channel mode off.
    r = Rec(4);
    ASSERT_TRUE(StgDecodeChanTable(r, nodes, 5e9));
    EXPECT_EQ(r.ChanFound, 0);
    EXPECT_EQ(r.ChanMode, 0);
}

TEST(StgDecodeChanTable, BandFixedUsesItsRowWithoutTheGridTest) {
    // With bandFixed set, the word at 68 is a row index from 0 instead of a row count, so 1 picks
    // B. 2.4 steps round to 2, giving channel 12 although the frequency is 0.4 MHz off the grid.
    ByteBuf nodes = Table78(1, 1, {{"A", 1, 50e6, 5, 1e6}, {"B", 10, 100e6, 10, 1e6}});
    WvSettingsRec r = Rec(1);
    ASSERT_TRUE(StgDecodeChanTable(r, nodes, 102.4e6));
    EXPECT_EQ(r.ChanNumber, 12);
    EXPECT_EQ(StgFixRTrim(r.ChanBandName), "B");
}

TEST(StgDecodeChanTable, ScanKeepsTheTableNameOnly) {
    ByteBuf nodes = Table78(0, 1, {{"A", 1, 100e6, 5, 1e6}});
    WvSettingsRec r = Rec(9);
    ASSERT_TRUE(StgDecodeChanTable(r, nodes, 100e6));
    EXPECT_EQ(r.ChanMode, 1);
    EXPECT_EQ(r.ChanFound, 0);
    EXPECT_EQ(StgFixRTrim(r.ChanTableName), "EUROPE");
    // Mode 2 uses no channel table, so even the name stays blank.
    r = Rec(2);
    ASSERT_TRUE(StgDecodeChanTable(r, nodes, 100e6));
    EXPECT_EQ(r.ChanMode, 0);
    EXPECT_EQ(StgFixRTrim(r.ChanTableName), "");
}

TEST(StgDecodeChanTable, ByNumberTakesTheSetOfTheMeasurement) {
    // LOW covers channels 2 to 11 and HIGH 21 to 69. With CsoMeasOn 0 the reference channel 30
    // counts; channel 3 would have given LOW.
    ByteBuf nodes = Table78(0, 2, {{"LOW", 2, 48e6, 10, 8e6}, {"HIGH", 21, 471e6, 49, 8e6}}, 5);
    WvSettingsRec r = Rec(-7);
    r.CsoMeasOn = 0;
    r.CsoRefChan = 30;
    r.CsoMeasChan = 3;
    ASSERT_TRUE(StgDecodeChanTable(r, nodes, 0));
    EXPECT_EQ(r.ChanNumber, 30);
    EXPECT_EQ(StgFixRTrim(r.ChanBandName), "HIGH");
    r = Rec(-1);  // other receiver modes: the number the instrument gives
    ASSERT_TRUE(StgDecodeChanTable(r, nodes, 0));
    EXPECT_EQ(r.ChanNumber, 5);
    EXPECT_EQ(StgFixRTrim(r.ChanBandName), "LOW");
    r = Rec(-9);
    r.HumChan = 99;
    ASSERT_TRUE(StgDecodeChanTable(r, nodes, 0));
    EXPECT_EQ(r.ChanFound, 0);
    EXPECT_EQ(r.ChanMode, 0);
}

TEST(StgDecodeChanTable, RowsBeyondTheNodeAreBadData) {
    // 70 MHz is above the only real row (50 to 54 MHz), so the search has to move on to a row past
    // the end of the node.
    ByteBuf nodes = Table78(0, 500, {{"A", 1, 50e6, 5, 1e6}});
    WvSettingsRec r = Rec(1);
    EXPECT_FALSE(StgDecodeChanTable(r, nodes, 70e6));
    nodes = Table78(1, -3, {{"A", 1, 50e6, 5, 1e6}});
    EXPECT_FALSE(StgDecodeChanTable(r, nodes, 70e6));
}

TEST(StgDecodeChanTableOld, OlderLayoutAndModes) {
    // The rows start at 69 here but keep the inner offsets of node 78: 69 + 16 = 85 holds the
    // first channel. 202 MHz is two steps up, so 5 + 2 = 7.
    StgNodes nodes;
    nodes[60].U8(0, 1).U8(3, 0).Txt(4, "OLDTAB").Size(20).I16(67, 1).Txt(69, "BAND").Size(85).I16(85, 5)
        .F64(87, 200e6).I16(95, 4).F64(97, 1e6);
    WvSettingsRec r = Rec(8);
    ASSERT_TRUE(StgDecodeChanTableOld(r, nodes.List(), 202e6));
    EXPECT_EQ(r.ChanNumber, 7);
    EXPECT_EQ(StgFixRTrim(r.ChanTableName), "OLDTAB");
    r = Rec(6);
    ASSERT_TRUE(StgDecodeChanTableOld(r, nodes.List(), 202e6));
    EXPECT_EQ(r.ChanFound, 0);
    EXPECT_EQ(StgFixRTrim(r.ChanTableName), "");
}

}  // namespace
