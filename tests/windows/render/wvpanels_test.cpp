// The result tables, header and footer as a window draws them for the
// simulator's sweeps: which rows the TV tables show by sound standard, the
// shoulder box's standard in the unit column, the 3GPP panel's labels and
// colours, the digital TV heading, and the header and footer cells of the
// power sensor, CSO and analog TV scope windows with the scope bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/captions.h"
#include "metrics_fixture.h"
#include "platform/picturebox.h"
#include "windows/tables/wvhdcols.h"
#include "render_fixture.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/scale/sclscroll.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvrecs.h"

using namespace rt;

namespace {

// The tests change the settings, result or window records, repaint and look the captions up among
// the logged texts, so a row is judged by its text, place and colour instead of by pixels.
class Panels : public RenderTest {
protected:
    // Settings and results lie in pools under the same index, that of the active sweep. The
    // references point to the live records, so a change made through them shows in the next Draw.
    static WvSettingsRec& StgOf(WvWindowRec& w) { return gWvSettingsRecs[WvGetCvIdx(w.ActWv)]; }
    static WvResultRec& ResOf(WvWindowRec& w) { return gWvResultRecs[WvGetCvIdx(w.ActWv)]; }
    // The texts of one repaint; graphOnly: those on the graph, where the
    // result tables stand (not the header, footer or right-hand tables).
    std::vector<TextLog::Text> Draw(int16_t win, bool graphOnly = true) {
        // The log has to exist before the drawing starts, since it gathers the texts while WvDraw
        // runs.
        TextLog log(Graph(win));
        // EXPECT and not ASSERT, because a function that returns a value cannot use gtest's fatal
        // checks.
        EXPECT_TRUE(WvDraw(win, false));
        if (!graphOnly) return log.texts;
        const GnlRect& g = Win(win).RcGrid;
        std::vector<TextLog::Text> on;
        // A text belongs to the graph by its starting point alone; one that starts inside and runs
        // past the right edge still counts.
        for (const auto& t : log.texts)
            if (t.x >= g.left && t.x < g.right && t.y >= g.top && t.y <= g.bottom) on.push_back(t);
        return on;
    }
    // Matches the whole text, not a part of it. The pointer leads into the caller's vector, so
    // with a temporary list it is good for a comparison with nullptr and nothing more.
    static const TextLog::Text* Exact(const std::vector<TextLog::Text>& texts, const std::string& text) {
        for (const auto& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    // The texts drawn on the line of that text.
    static std::vector<TextLog::Text> LineOf(const std::vector<TextLog::Text>& texts, const std::string& text) {
        std::vector<TextLog::Text> line;
        // The result includes the label itself, so its values start at index 1 when they are drawn
        // after it. A label that was not drawn gives an empty list, which is why callers check the
        // size before they index.
        const TextLog::Text* t = Exact(texts, text);
        if (!t) return line;
        for (const auto& u : texts)
            if (u.y == t->y && u.x >= t->x) line.push_back(u);
        return line;
    }
};

}  // namespace

TEST_F(Panels, TvTablesShowTheRowsOfTheirSoundStandard) {
    // Captions are given by their language number, so the test holds in any language. With sound
    // standard 15 nothing is expected to show: even 16093, which standards 0 and 14 have in the
    // carrier table, must be gone.
    struct Case {
        const char* state;
        uint8_t sound;
        std::vector<int32_t> shown, hidden;
    } cases[] = {
        {"tvcarrier", 0, {16093, 17116, 17117, 17221}, {17119}},
        {"tvcarrier", 14, {16093, 17119, 17124}, {17116, 17118}},
        {"tvcarrier", 15, {}, {16093, 16252, 17119}},
        {"atv", 0, {17223, 17224}, {17222}},
        {"atv", 7, {17222}, {17223}},
        {"atv", 15, {}, {17223, 17222, 16252}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.state) + " " + std::to_string(k.sound));
        const int16_t win = NewWindow(Sim("63", k.state));
        ASSERT_GT(win, 0);
        WvWindowRec& w = Win(win);
        // Set after the window has loaded its sweep and before the drawing, so it replaces the
        // standard that the simulator sent.
        StgOf(w).SoundStd = k.sound;
        const auto texts = Draw(win);
        for (const int32_t id : k.shown) EXPECT_NE(Exact(texts, LangStr(id)), nullptr) << LangStr(id);
        for (const int32_t id : k.hidden) EXPECT_EQ(Exact(texts, LangStr(id)), nullptr) << LangStr(id);
        // Each case opens a window of its own; closing it here keeps them from piling up over the
        // six cases.
        WinClose(win);
    }
}

TEST_F(Panels, AnalogListStatesInTheWindowsColours) {
    const int16_t win = NewWindow(Sim("63", "atv"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    // An odd colour that no default is likely to have, so a match shows that the text took it from
    // the window record.
    w.ColPass = 0x112233;
    const auto texts = Draw(win);
    const TextLog::Text* locked = Exact(texts, LangStr(16117));
    ASSERT_NE(locked, nullptr) << "LOCKED";
    EXPECT_EQ(locked->colour, 0x112233u) << "green of the result text as the window's pass colour";
    const TextLog::Text* present = Exact(texts, LangStr(16124));
    ASSERT_NE(present, nullptr) << "PRESENT";
    EXPECT_EQ(present->colour, 0x112233u);
}

TEST_F(Panels, ShoulderBoxShowsTheStandardInTheUnitColumn) {
    const int16_t win = NewWindow(Sim("63", "shoulder"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    gWinReg[win].ViewResult = -1;
    TestFont font(Graph(win), [](float) { return 7; }, [](float) { return 13; });
    struct Case {
        uint8_t standard;
        int32_t text;
    } cases[] = {{1, 17103}, {3, 17103}, {0, 17102}};
    // Standards 1 and 3 share one text and 0 has another; 0 comes last, and the check after the
    // loop builds on that.
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.standard));
        ResOf(w).ShStandard = k.standard;
        const auto texts = Draw(win);
        const auto row = LineOf(texts, LangStr(17099));
        ASSERT_EQ(row.size(), 2u) << "the label and the standard, no value";
        EXPECT_EQ(row[1].text, LangStr(k.text));
        // The right end of the standard's text: three characters starting at x = 200 would end at
        // 200 + 7 * 3 = 221. The units of the other rows have to end at the same x, so the column
        // is aligned to the right.
        const int32_t end = row[1].x + 7 * int32_t(row[1].text.size());
        for (const int32_t id : {17053, 17100, 17101}) {
            const auto other = LineOf(texts, LangStr(id));
            // These rows hold label, value and unit, one text more than the row of the standard.
            ASSERT_EQ(other.size(), 3u) << LangStr(id);
            EXPECT_EQ(other[2].x + 7 * int32_t(other[2].text.size()), end) << "units end together: " << other[2].text;
            EXPECT_LT(other[1].x, row[1].x) << "values stand left of the unit column";
        }
    }
    // The standard is still 0, whose text 17102 was on the graph in the last pass, so its absence
    // now comes from the view switch alone.
    gWinReg[win].ViewResult = 0;
    EXPECT_EQ(Exact(Draw(win), LangStr(17102)), nullptr) << "result table view off";
}

TEST_F(Panels, VisionModulationLabelsEndInASeparator) {
    const int16_t win = NewWindow(Sim("63", "visionmod"));
    ASSERT_GT(win, 0);
    gWinReg[win].ViewResult = -1;
    const auto texts = Draw(win);
    // The label and the separator have to be one drawn text; a label without it, or a separator
    // drawn apart, does not match.
    for (const int32_t id : {16205, 16206, 16207})
        EXPECT_NE(Exact(texts, LangStr(id) + LangStr(17076)), nullptr) << LangStr(id);
}

TEST_F(Panels, ThreeGppPanelLabelsAndColours) {
    const int16_t win = NewWindow(Sim("13", "3gpp"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    // Two different odd colours, so the pass and fail texts cannot be mistaken for each other or
    // for a default.
    w.ColPass = 0x010203;
    w.ColFail = 0x040506;
    {
        const auto texts = Draw(win);
        const TextLog::Text* sync = Exact(texts, LangStr(16278));
        ASSERT_NE(sync, nullptr) << "SYNC OK";
        EXPECT_EQ(sync->colour, 0x010203u);
        EXPECT_NE(Exact(texts, "123 / 5"), nullptr) << "the scrambling codes";
        EXPECT_NE(Exact(texts, LangStr(17043)), nullptr) << "Center Frequency";
        EXPECT_NE(Exact(texts, LangStr(16271)), nullptr) << "absolute P-CCPCH power";
        const auto slotLine = LineOf(texts, LangStr(16262));
        ASSERT_GE(slotLine.size(), 2u);
        // The slot number serves as the sample of the foreground colour, with which the EVM value
        // is compared below.
        const TextLog::Text* slot = &slotLine[1];
        EXPECT_EQ(slot->text, "7");
        const auto evm = LineOf(texts, LangStr(16268));
        ASSERT_GE(evm.size(), 2u);
        EXPECT_EQ(evm[1].colour, slot->colour) << "result rows in the foreground, not the result colour";
        EXPECT_NE(evm[1].colour, w.ColWarn);
    }
    WvSettingsRec& s = StgOf(w);
    // Three independent changes share one repaint: channel mode swaps the centre frequency for the
    // channel, display 2 brings in three other labels, and sync code 1 turns the sync text into
    // the failed one.
    s.ChanMode = 1;
    s.G3Display = 2;
    ResOf(w).G3SyncCode = 1;
    const auto texts = Draw(win);
    EXPECT_NE(Exact(texts, LangStr(16052)), nullptr) << "Channel";
    EXPECT_EQ(Exact(texts, LangStr(17043)), nullptr);
    for (const int32_t id : {16340, 16341, 16342}) EXPECT_NE(Exact(texts, LangStr(id)), nullptr) << LangStr(id);
    const TextLog::Text* fail = Exact(texts, LangStr(16279));
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(fail->colour, 0x040506u);
}

TEST_F(Panels, DigitalTvHeadingOnTheFirstLine) {
    const int16_t win = NewWindow(Sim("63", "dtvlist"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    TestFont font(Graph(win), [](float) { return 7; }, [](float) { return 13; });
    const auto texts = Draw(win);
    const TextLog::Text* heading = nullptr;
    for (const auto& t : texts)
        if (t.text.rfind(LangStr(17141), 0) == 0) heading = &t;
    ASSERT_NE(heading, nullptr) << "the standard's heading";
    // 28 pixels are four characters of the 7-pixel test font.
    EXPECT_EQ(heading->x, w.RcGrid.left + 28);
    const TextLog::Text* centre = Exact(texts, LangStr(17043));
    ASSERT_NE(centre, nullptr);
    EXPECT_LT(heading->y, centre->y) << "above the centre frequency";
    // The heading may change the picture's foreground colour, and what is drawn later depends on
    // what it leaves there.
    EXPECT_EQ(Graph(win)->ForeColor(), 0u) << "black after the heading";
}

// The header and footer cells are global tables that a drawing fills, so each group of checks has
// to follow the Draw of its own window. The first index is the column, the second the row within
// it.
TEST_F(Panels, HeaderAndFooterCellsOfTheModes) {
    {
        const int16_t win = NewWindow(Sim("13", "analyzer"));
        ASSERT_GT(win, 0);
        WvWindowRec& w = Win(win);
        Draw(win);
        EXPECT_EQ(gWvFtrCols[2].CellLabel[2], LangStr(15901));
        EXPECT_EQ(gWvFtrCols[3].CellLabel[2], LangStr(17044));
        EXPECT_EQ(gWvFtrCols[2].CellFmt[1], kHfFmtPoint);
        EXPECT_EQ(gWvHdrCols[4].CellLabel[1], LangStr(17098));
        EXPECT_EQ(gWvHdrCols[3].CellFmt[2], kHfFmtFollow);
        // Channel mode changes both the label of the cell and the format of the one above it, so
        // the two are checked together.
        StgOf(w).ChanMode = 1;
        Draw(win);
        EXPECT_EQ(gWvFtrCols[2].CellLabel[2], LangStr(16052)) << "channels shown";
        EXPECT_EQ(gWvFtrCols[2].CellFmt[1], kHfFmtFollow) << "the start follows its label";
        // The assignment replaces all the flags, not just this bit. The mark must appear at the
        // reference level and nowhere in the other cell checked.
        StgOf(w).Flags = 0x08;  // the reference level set at the instrument
        Draw(win);
        EXPECT_EQ(gWvHdrCols[2].CellMark[2], -1);
        EXPECT_EQ(gWvHdrCols[4].CellMark[1], 0);
        WinClose(win);
    }
    {
        const int16_t win = NewWindow(Sim("13", "powersensor"));
        ASSERT_GT(win, 0);
        WvWindowRec& w = Win(win);
        Draw(win);
        EXPECT_EQ(gWvHdrCols[2].CellLabel[2], "") << "an absolute unit has no reference";
        EXPECT_EQ(gWvHdrCols[2].CellLabel[3], LangStr(15980));
        EXPECT_EQ(gWvHdrCols[3].CellLabel[1], "") << "no detector column";
        EXPECT_EQ(gWvFtrCols[3].CellLabel[2], LangStr(17052));
        // A relative unit in place of the absolute one: the cell that was empty a moment ago has
        // to get its reference label.
        StgOf(w).PsUnit = 25;
        Draw(win);
        EXPECT_EQ(gWvHdrCols[2].CellLabel[2], LangStr(15975));
        WinClose(win);
    }
    {
        const int16_t win = NewWindow(Sim("63", "cso"));
        ASSERT_GT(win, 0);
        WvWindowRec& w = Win(win);
        ASSERT_EQ(w.Mode, -7);
        gWinReg[win].ViewCursors = 0;  // no marker table
        StgOf(w).CsoMeasOn = 1;
        Draw(win);
        EXPECT_EQ(gWvHdrCols[2].CellLabel[1], LangStr(17174));
        EXPECT_EQ(gWvFtrCols[3].CellLabel[2], LangStr(17190));
        // The cell tables outlast a drawing, so the empty label after switching off also shows
        // that the text of the previous drawing was cleared.
        StgOf(w).CsoMeasOn = 0;
        Draw(win);
        EXPECT_EQ(gWvHdrCols[2].CellLabel[1], "");
        EXPECT_EQ(gWvFtrCols[3].CellLabel[2], LangStr(17188));
        WinClose(win);
    }
}

TEST_F(Panels, AnalogScopeFooterAndBar) {
    const int16_t win = NewWindow(Sim("63", "atvscope"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    TestFont font(box, [](float) { return 7; }, [](float) { return 13; });
    // The footer lies outside the grid, so the filter for texts on the graph has to be off.
    const auto texts = Draw(win, false);
    // A reference into the global table, not a copy: its cells are those of the latest drawing, so
    // it is used before the window is drawn again.
    const WvHdFtColRec& trig = gWvFtrCols[2];
    ASSERT_EQ(trig.CellLabel[1], LangStr(16180));
    EXPECT_EQ(trig.CellFmt[1], kHfFmtCentred);
    const TextLog::Text* t = Exact(texts, LangStr(16180));
    ASSERT_NE(t, nullptr);
    const int16_t divs = WvGetDivs(win, true);
    const double plot = w.RcGrid.right - w.RcGrid.left;
    // With a plot 500 pixels wide, 10 divisions and the left edge at 50, this gives 500 * 5.3 / 10
    // + 50 = 315.
    const int32_t centre = int32_t(std::nearbyint(plot * 5.3 / divs + w.RcGrid.left));
    // Label, value and unit are centred as one string, so the width is taken over all three
    // joined.
    const int32_t len = 7 * int32_t((trig.CellLabel[1] + trig.CellValue[1] + trig.CellUnit[1]).size());
    EXPECT_NEAR(t->x + len / 2.0, centre, 1) << "centred 5.3 divisions in";
    EXPECT_EQ(gWvFtrCols[3].CellLabel[2], LangStr(16253));
    EXPECT_EQ(gWvFtrCols[3].CellFmt[2], kHfFmtEnd);
    // The bar: a line from 3.3 to 7.3 divisions, 1.5 text lines below the
    // x-axis labels, in the foreground colour.
    const int32_t y0 = int32_t(std::nearbyint(13 * 1.5 + SclGetXAxisBottom(w)));
    const int32_t x1 = int32_t(std::nearbyint(plot * 3.3 / divs + w.RcGrid.left));
    const int32_t x2 = int32_t(std::nearbyint(plot * 7.3 / divs + w.RcGrid.left));
    // The end point of the line is not counted, so x1 to x2 - 1 holds exactly x2 - x1 pixels, and
    // each of them must have the colour.
    EXPECT_EQ(CountIn(box, box->ForeColor(), x1, y0, x2 - 1, y0), x2 - x1);
    // Four rows above the bar, the bar's own and three below make the 8 pixels.
    EXPECT_EQ(CountIn(box, box->ForeColor(), x1, y0 - 4, x1, y0 + 3), 8) << "the left end mark";
    gWvSweepRecs[w.ActWv].ZoomDepth = 1;
    Draw(win);
    EXPECT_EQ(gWvFtrCols[3].CellLabel[2], "") << "no time base while zoomed";
}
