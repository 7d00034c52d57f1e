// The column model and the stacking of the right-hand tables with fixed
// metrics (6 pixels a character, 13 pixels a line): where each sweep's
// columns start, alone and beside other tables, and how high the tables are.
#include "windows/tables/wvhdft.h"
#include "windows/tables/wvtsc.h"
#include "tsc_fixture.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"

namespace {

class TscLayout : public TscTest {
protected:
    // A mode-1 window of n sweeps whose texts are given here, not made from
    // records: file names of the given lengths, a level and a range.
    void Make(int16_t n, std::vector<size_t> nameLengths = {}) {
        Window(1, 0, n);
        for (int16_t s = 1; s <= n; ++s) {
            gWvSweepRecs[s].RecCur = gWvSweepRecs[s].RecFirst = -1;
            gWvSweepRecs[s].RecCount = 0;
        }
        WvTscColumnsBuild(Win());
        ASSERT_EQ(Win().ResLines, 6);
        for (int16_t s = 1; s <= n; ++s) {
            const std::string sep = s % 2 == 1 ? ": " : "";
            const size_t len = size_t(s - 1) < nameLengths.size() ? nameLengths[size_t(s - 1)] : 6;
            WvTscColumns& t = gWvTscSlots[s].TraceText;
            t.Lead = {"", sep + std::string(len, 'F'), sep + "N", sep, sep, sep + "Pass", sep + "- - -"};
            t.Value = {"", "", "", "-20.5", "10", "", ""};
            t.Unit = {"", "", "", "dBm", "dB", "", ""};
            WvTscColumns& st = gWvTscSlots[s].StatusText;
            st.Lead.assign(size_t(Win().StatLines) + 1, sep);
            st.Value.assign(size_t(Win().StatLines) + 1, "");
            st.Unit.assign(size_t(Win().StatLines) + 1, "");
        }
    }
    static const int32_t* Cols(int16_t s) { return gWvSweepRecs[s].Rc3g; }
    static std::vector<int32_t> ColsOf(int16_t s) { return {Cols(s)[0], Cols(s)[1], Cols(s)[2], Cols(s)[3]}; }
    void Layout(GnlRect& running) {
        const WvTscMetrics m = FixedMetrics();
        running = GnlRect{};
        Win().TblWidth = 0;
        WvTscTraceLayoutM(m, Win(), running);
        if (Win().StatLines > 0) WvTscStatusLayoutM(m, Win(), running);
        WvTscMarkerLayoutM(m, Win(), running);
    }
};

// Labels "File Name" .. "Averaging": 54; file name ": FFFFFF": 48; value
// "-20.5": 18 left of the separator, 12 from it; unit "dBm": 18; blank 6,
// ": " 12; margins of 4.
TEST_F(TscLayout, SweepsAloneFillOneOrTwoBands) {
    Make(3);
    ASSERT_EQ(WvScaleX(Win(), 4), 4);
    ASSERT_EQ(WvScaleY(Win(), 2), 2);
    GnlRect running;
    struct Case {
        int16_t sweeps;
        std::vector<std::vector<int32_t>> cols;  // LabelX, LeadX, ValueX, UnitX by sweep
        int32_t width, height;
    };
    // One table 6 lines: 6 x 13 + 7 + 2 = 87; two bands 2 x 87 - 2.
    const std::vector<Case> cases = {
        {1, {{4, 64, 94, 112}}, 134, 87},
        {2, {{4, 64, 94, 112}, {138, 138, 156, 174}}, 196, 87},
        {3, {{4, 64, 94, 112}, {138, 138, 156, 174}, {4, 64, 94, 112}}, 196, 172},
    };
    for (const Case& c : cases) {
        Make(c.sweeps);
        Layout(running);
        for (int16_t s = 1; s <= c.sweeps; ++s) EXPECT_EQ(ColsOf(s), c.cols[size_t(s - 1)]) << c.sweeps << "/" << s;
        EXPECT_EQ(Win().TblWidth, c.width) << c.sweeps;
        EXPECT_EQ(Win().RcTable.top, 0);
        EXPECT_EQ(Win().RcTable.bottom, c.height) << c.sweeps;
        EXPECT_EQ(running.bottom, c.height);
    }
}

TEST_F(TscLayout, BandsShareTheWidthsOfTheirPositions) {
    // The third sweep's long file name widens the first's column too, and
    // so moves the second sweep right.
    Make(3, {6, 6, 16});
    GnlRect running;
    Layout(running);
    EXPECT_EQ(ColsOf(1), (std::vector<int32_t>{4, 64, 94, 112}));
    EXPECT_EQ(ColsOf(3), ColsOf(1));
    // 64 + 6 x 18 = 172 is the first band's widest: x = 176.
    EXPECT_EQ(ColsOf(2), (std::vector<int32_t>{180, 180, 198, 216}));
}

TEST_F(TscLayout, WithOtherTablesAllSweepsStandInOneBand) {
    Make(3);
    Views(true, true, false);
    const WvTscMetrics m = FixedMetrics();
    GnlRect running;
    Win().TblWidth = 0;
    WvTscTraceLayoutM(m, Win(), running);
    EXPECT_EQ(ColsOf(1), (std::vector<int32_t>{4, 64, 94, 112}));
    EXPECT_EQ(ColsOf(2), (std::vector<int32_t>{138, 138, 156, 174}));
    EXPECT_EQ(ColsOf(3), (std::vector<int32_t>{200, 200, 218, 236}));
    EXPECT_EQ(Win().TblWidth, 258);
    EXPECT_EQ(Win().RcTable.bottom, 87) << "one band";

    // The status table's labels ("External Reference", 108) push every
    // sweep's columns right; the trace table paints with the same columns.
    ASSERT_EQ(m.MaxWidth(Slot(1).Status.Labels, Win().StatLines), 108);
    WvTscStatusLayoutM(m, Win(), running);
    EXPECT_EQ(ColsOf(1), (std::vector<int32_t>{4, 118, 148, 166}));
    EXPECT_EQ(ColsOf(2), (std::vector<int32_t>{192, 192, 210, 228}));
    EXPECT_EQ(ColsOf(3), (std::vector<int32_t>{254, 254, 272, 290}));
    EXPECT_EQ(Win().TblWidth, 312);
    // Stacked below the trace table with the gap between tables.
    EXPECT_EQ(Win().RcStatTable.top, 87 + m.TableLeft(Win()));
    EXPECT_EQ(Win().RcStatTable.bottom - Win().RcStatTable.top, m.TableLineY(Win(), Win().StatLines));
}

TEST_F(TscLayout, TablesThatAreOffTakeNoRoom) {
    Make(2);
    Views(false, true, false);
    GnlRect running;
    Layout(running);
    EXPECT_EQ(Win().RcTable.top, 0);
    EXPECT_EQ(Win().RcTable.bottom, 0);
    // The status table is the first and sets the columns from the start.
    EXPECT_EQ(Win().RcStatTable.top, 0);
    EXPECT_EQ(Cols(1)[0], 4);
    EXPECT_EQ(Cols(1)[1], 4 + 108 + 6);
    Views(false, false, false);
    Layout(running);
    EXPECT_EQ(Win().TblWidth, 0);
    EXPECT_EQ(running.bottom, 0);
}

TEST_F(TscLayout, TextLinesInsideABand) {
    const WvTscMetrics m = FixedMetrics();
    EXPECT_EQ(m.HalfHeight(), 7);
    for (auto [line, y] : {std::pair{1, 7}, {2, 20}, {6, 72}}) EXPECT_EQ(m.LineY(int16_t(line)), y) << line;
    WvTscMetrics odd = m;
    odd.TextHeight = 14.5;  // whole pixels per line, half a line rounded to even
    EXPECT_EQ(odd.HalfHeight(), 8);
    EXPECT_EQ(odd.LineY(3), 36);
}

TEST_F(TscLayout, MarkerLinesCountCodesAndSmithChartReadings) {
    Window(12, 0, 2);
    for (int k = 0; k < 3; ++k) Res(1).G3Channels[k].Used = 1;
    for (int k = 0; k < 5; ++k) Res(2).G3Channels[k].Used = 1;
    EXPECT_EQ(WvTscMarkerLines(Win(), true), 5);

    Window(2, 0, 1);
    Stg(1).TgDisplay = 3;
    Win().Markers[1].Type = 1;
    Win().Markers[2].Type = 1;
    EXPECT_EQ(WvTscMarkerLines(Win(), true), 4);
    EXPECT_EQ(WvTscMarkerLines(Win(), false), 2);
    Win().Markers[3].Type = 2;
    EXPECT_EQ(WvTscMarkerLines(Win(), true), 5) << "a delta marker reads in one line";
    Stg(1).TgDisplay = 0;
    EXPECT_EQ(WvTscMarkerLines(Win(), true), 3);
}

TEST_F(TscLayout, MarkerTableStacksUnderTheOthersAndNeverMovesTheirColumnsLeft) {
    Make(2);
    Views(true, false, true);
    Win().Markers[1].Type = 1;
    Win().Markers[2].Type = 4;
    const WvTscMetrics m = FixedMetrics();
    GnlRect running;
    Win().TblWidth = 0;
    WvTscTraceLayoutM(m, Win(), running);
    const std::vector<int32_t> trace1 = ColsOf(1), trace2 = ColsOf(2);
    WvTscMarkerLayoutM(m, Win(), running);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(Cols(1)[i], trace1[size_t(i)]) << i;
        EXPECT_GE(Cols(2)[i], trace2[size_t(i)]) << i;
    }
    EXPECT_EQ(Win().RcMrkTable.top, Win().RcTable.bottom + m.TableLeft(Win()));
    EXPECT_EQ(Win().RcMrkTable.bottom - Win().RcMrkTable.top, m.TableLineY(Win(), 2));
    // The marker columns: label at the first sweep's label column, ": "
    // after the widest label "M5", the x value after it.
    EXPECT_EQ(Win().Tbl3gX1, Cols(1)[0]);
    EXPECT_EQ(Win().Tbl3gX2, Win().Tbl3gX1 + 12 + 6);
    EXPECT_EQ(Win().Tbl3gX3, Win().Tbl3gX2 + 12);
    EXPECT_GT(Win().Tbl3gX4, Win().Tbl3gX3);
    EXPECT_LE(Win().Tbl3gX4, Cols(1)[1]) << "the x readout ends before the level columns";
    // Marker view off: no room.
    Views(true, false, false);
    WvTscMarkerLayoutM(m, Win(), running);
    EXPECT_EQ(Win().RcMrkTable.bottom, 0);
}

}  // namespace

namespace {

TEST_F(TscLayout, PowerSensorColumnsStayWhereTheTemplatePutsThem) {
    Window(3, 0, 1);
    Res(1).Unit = 22;  // dBm: "-000.00"
    WvTscColumnsBuild(Win());
    GnlRect running;
    Layout(running);
    // Labels "File Name" 54; template 24 left of the separator, 18 from it.
    EXPECT_EQ(ColsOf(1), (std::vector<int32_t>{4, 64, 100, 124}));
    // Whatever the reading, the columns do not move.
    Res(1).Valid = 1;
    Res(1).Value = -3.25;
    Layout(running);
    EXPECT_EQ(ColsOf(1), (std::vector<int32_t>{4, 64, 100, 124}));
}

}  // namespace
