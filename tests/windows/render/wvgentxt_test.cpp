// The layout arithmetic of the result tables and of the header and footer,
// worked out by hand with a test font of fixed character width and height:
// the alignment codes, the end of the font shrink on a narrow plot, the grid
// box's rectangle, the header and footer sizes and the column spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/captions.h"
#include "frame/pbdraw.h"
#include "metrics_fixture.h"
#include "platform/picturebox.h"
#include "windows/tables/wvgentxt.h"
#include "windows/tables/wvhdcols.h"
#include "windows/tables/wvhdft.h"
#include "render_fixture.h"
#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"
#include "windows/trace/wvrecs.h"

using namespace rt;

namespace {

// Each test takes a fresh window from Window(), swaps in a TestFont so that widths and heights are
// plain integers, and compares drawn positions with sums done by hand. The plot's left edge 40 and
// top edge 30 therefore turn up in most expected values.
class PanelLayout : public RenderTest {
protected:
    // A window whose graph takes a plot of 600 x 400 pixels at (40, 30).
    int16_t Window() {
        // EXPECT_GT and not ASSERT_GT: the fatal form returns without a value, which a function
        // returning int16_t cannot do.
        const int16_t win = NewWindow(Sim("13", "analyzer"));
        EXPECT_GT(win, 0);
        WvWindowRec& w = Win(win);
        w.RcGrid = w.RcCurves = GnlRect{40, 30, 640, 430};
        return win;
    }
    // Finds the first drawn text that equals the argument in full, blanks included, or null when
    // there is none. The pointer points into the log, so it must not outlive it.
    static const TextLog::Text* Exact(const TextLog& log, const std::string& text) {
        for (const auto& t : log.texts)
            if (t.text == text) return &t;
        return nullptr;
    }
};

// Four rows: two numbers with their units, a state and the no-value text.
void FourRows(PictureBox* box, const WvWindowRec& w, WvTextTableRec& t) {
    // Clearing the record first lets a test refill the same table. That matters because layout
    // moves "LOCKED" from RowValue to RowStatus, so a used table is no longer the input it was.
    t = WvTextTableRec{};
    WvGenTxtInit(box, w, t, 0);
    const char* values[] = {"12.5", "3.25", "LOCKED", "- - -"};
    const char* units[] = {" dB", " Hz", "", ""};
    // Rows count from 1 and the arrays from 0, hence r - 1. The label of row r is r letters long,
    // so "L" to "LLLL" can be told apart in the log and the widest label is four characters.
    for (int16_t r = 1; r <= 4; ++r) {
        WvGenTxtAddRow(t, r);
        t.RowLabel[r] = std::string(size_t(r), 'L');
        t.RowValue[r] = values[r - 1];
        t.RowUnit[r] = units[r - 1];
    }
}

}  // namespace

TEST_F(PanelLayout, AlignmentCodesPlaceValuesAndUnits) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    // The font ignores the size asked for: a text is 7 pixels times its character count, and a
    // line is 13 high.
    TestFont font(box, [](float) { return 7; }, [](float) { return 13; });
    // Row 4 spells out the no-value text, so the loaded language has to hold the same string for
    // that row to be recognised.
    ASSERT_EQ(LangStr(15983), "- - -");
    // Codes 3 and 5 align values at the left, 6 and 8 at the right, and 10 at the decimal
    // separator. Within the first two pairs, the first code puts units in a column of their own
    // and the second puts each unit behind its value.
    for (const int16_t code : {3, 5, 6, 8, 10}) {
        SCOPED_TRACE(code);
        WvTextTableRec t;
        FourRows(box, w, t);
        TextLog log(box);
        WvGenTxtPaint(box, w, t, code);
        const auto* a = Exact(log, "12.5");
        const auto* b = Exact(log, "3.25");
        const auto* locked = Exact(log, "LOCKED");
        const auto* none = Exact(log, "- - -");
        const auto* dB = Exact(log, " dB");
        const auto* hz = Exact(log, " Hz");
        ASSERT_TRUE(a && b && locked && none && dB && hz);
        EXPECT_EQ(Exact(log, "L")->x, 40 + 28) << "labels one gap of four blanks in";
        EXPECT_EQ(t.RowStatus[3], "LOCKED") << "not a number: moved out of the value";
        // "12" is the widest integer part, 2 x 7 = 14, and ".25" the widest decimal part, 3 x 7 =
        // 21. "LOCKED" at 42 pixels must not widen either of them.
        EXPECT_EQ(t.ValLeftW, 14);
        EXPECT_EQ(t.ValRightW, 21);
        // The value was already moved to RowStatus by the paint; running the layout on the same
        // record again must not overwrite it with the now changed value.
        WvGenTxtLayout(box, w, t, code);
        EXPECT_EQ(t.RowStatus[3], "LOCKED") << "a second layout keeps the state";
        switch (code) {
        case 3:
        case 5:
            EXPECT_EQ(a->x, b->x);
            EXPECT_EQ(a->x, locked->x);
            EXPECT_EQ(a->x, none->x);
            if (code == 3) {
                EXPECT_EQ(dB->x, hz->x) << "units left-aligned in their column";
            } else {
                // Six characters: four of "12.5" and two blanks, so 42 pixels. "3.25" is also four
                // long, which gives the same distance for the second row.
                EXPECT_EQ(dB->x, a->x + 6 * 7) << "after the value and two blanks";
                EXPECT_EQ(hz->x, b->x + 6 * 7);
            }
            break;
        case 6:
        case 8:
            // Right edges are start plus width: four characters are 28 pixels, "LOCKED" is 6 x 7 =
            // 42 and "- - -" is 5 x 7 = 35.
            EXPECT_EQ(a->x + 28, b->x + 28) << "numbers end together";
            EXPECT_EQ(a->x + 28, locked->x + 42);
            EXPECT_EQ(a->x + 28, none->x + 35);
            if (code == 6) {
                EXPECT_EQ(dB->x, hz->x);
            } else {
                EXPECT_EQ(hz->x, b->x + 6 * 7);
            }
            break;
        case 10: {
            const int32_t xP = a->x + 14;  // after "12"
            // "3.25" has one digit before the separator, so it starts 7 pixels left of it, where
            // "12.5" starts 14 left.
            EXPECT_EQ(b->x + 7, xP) << "3.25 on the same separator";
            EXPECT_EQ(locked->x + 42, xP) << "a state ends at the separator";
            EXPECT_EQ(none->x, a->x) << "the no-value text starts with the integer parts";
            EXPECT_EQ(dB->x + 21, hz->x + 21) << "units right-aligned";
            break;
        }
        default: break;
        }
        // The separator line below the (no) header rows: in the text colour
        // across the graph.
        EXPECT_GE(CountIn(box, box->ForeColor(), 40, 44, 640, 44), 595);
    }
}

TEST_F(PanelLayout, ClockOnlyBeforeMarkedValues) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    TestFont font(box, [](float) { return 7; }, [](float) { return 13; });
    // Text and clock get different colours, so counting ColText pixels finds the clock alone and
    // not the white digits around it.
    w.ColText = 0xFF00FF;
    box->SetForeColor(0xFFFFFF);
    for (const int16_t mark : {0, 1}) {
        SCOPED_TRACE(mark);
        // Both passes paint on the same picture, so it is blackened first; otherwise pixels of one
        // pass would be counted in the next.
        PbFillRect(box, GnlRect{40, 30, 640, 430}, 0x000000);
        WvTextTableRec t;
        FourRows(box, w, t);
        WvGenTxtSetMark(t, 2, mark);
        WvGenTxtPaint(box, w, t, 10);
        // "3.25" of row 2 starts at 482; the clock of size 8 stands three
        // blanks and its size before it, at row 2.5 x 13 + 13 / 4 - 1 below
        // the graph's top.
        const int clock = CountIn(box, w.ColText, 450, 62, 464, 76);
        // The clock spans about 482 - 21 - 8 = 453 to 461 across, and the counted box from 450 to
        // 464 adds three pixels on each side. Only more than 5 pixels are asked for, as the exact
        // shape is not under test.
        if (mark) {
            EXPECT_GT(clock, 5);
        } else {
            EXPECT_EQ(clock, 0);
        }
        EXPECT_EQ(CountIn(box, w.ColText, 40, 30, 640, 60), 0) << "none on the unmarked first row";
    }
}

TEST_F(PanelLayout, HeaderLinesStayWhenRowsAreFewer) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    TestFont font(box, [](float) { return 7; }, [](float) { return 13; });
    box->SetForeColor(0xFFFFFF);
    PbFillRect(box, GnlRect{40, 30, 640, 430}, 0x000000);
    WvTextTableRec t;
    // Three header lines are announced but only row 1 is added. The separator must follow the
    // announced number, not the number of rows present.
    WvGenTxtInit(box, w, t, 3);
    WvGenTxtAddRow(t, 1);
    t.RowLabel[1] = "L";
    WvGenTxtPaint(box, w, t, 10);
    // Line 4 tops at 30 + 3 x 13 + 7; the separator half a line lower.
    EXPECT_EQ(CountIn(box, 0xFFFFFF, 40, 82, 639, 82), 600);
    EXPECT_EQ(CountIn(box, 0xFFFFFF, 40, 70, 639, 80), 0) << "no line where header rows 2 and 3 would be";
}

TEST_F(PanelLayout, ResultPanelShrinksUntilItFitsAndStopsWhereTheFontCannot) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    TestFont font(
        box, [](float s) { return std::max(1, int(std::lround(s * 0.6))); },
        [](float s) { return std::max(1, int(std::lround(s * 1.3))); });
    struct Case {
        int32_t width;
        bool fits;
    } cases[] = {{600, true}, {300, true}, {60, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        // Both rectangles are narrowed together, just as Window() sets them equal.
        w.RcGrid.right = w.RcCurves.right = w.RcGrid.left + k.width;
        WvTextTableRec t;
        FourRows(box, w, t);
        // Eighty characters need at least 80 pixels even at the minimum width of 1, so the 60
        // pixel plot cannot hold them at any size and the shrink has to end by itself.
        const std::string label(k.fits ? 30 : 80, 'L');
        t.RowLabel[1] = label;
        const float before = box->FontSize();
        WvGenTxtPaint(box, w, t, 10);
        EXPECT_EQ(box->FontSize(), before) << "the font is restored";
        // The paint above has used up the table, so the rows and the long label are set again
        // before the layout is measured on its own.
        FourRows(box, w, t);
        t.RowLabel[1] = label;
        // Unlike the paint, the layout leaves the box at the size it settled on. The gap and label
        // widths below are measured at that size, and the test puts the old font back itself.
        const WvGenTxtCols c = WvGenTxtLayout(box, w, t, 10);
        const int32_t g = 4 * font.W(" ");
        if (k.fits) {
            EXPECT_LT(w.RcGrid.left + g + font.W(label), c.xP - t.ValLeftW) << "labels end before the values";
            EXPECT_LE(c.xU + t.UnitColW - g, w.RcGrid.right) << "units end inside the plot";
            // 400 / 40 is size 10. There the gap and label alone take 24 + 180 = 204 of the 300
            // pixels, too much to leave room for values, units and their gaps.
            if (k.width == 300) { EXPECT_LT(box->FontSize(), 400 / 40.0f) << "made smaller to fit"; }
        } else {
            EXPECT_FALSE(PbShrinkFont(box)) << "ended at a font that cannot shrink";
        }
        // Without this the next case would begin with the shrunk font and take it for its own
        // starting size.
        PbSetFont(box, "Arial", before);
    }
}

TEST_F(PanelLayout, GridBoxRectangleOnTheGrid) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    WvCurveRec& curve = gWvCurveRecs[WvGetCvIdx(w.ActWv)];
    curve.XDivs = curve.YDivs = 10;
    // Rows 40 and columns 60 pixels. A table 150 wide takes 3 columns,
    // margins (10 - 3) / 2 + 0.1 columns; row position 1, 3 rows tall.
    struct Case {
        int32_t width;
        int16_t pos, tall;
        GnlRect want;
    } cases[] = {
        {150, 1, 3, {256, 274, 424, 386}},
        {300, 1, 2, {166, 314, 514, 386}},
        {0, 2, 1, {316, 314, 364, 346}},
    };
    box->SetForeColor(0xFFFFFF);
    // Expected edges for the first case: margins of 3.6 x 60 = 216 give 40 + 216 = 256 and 640 -
    // 216 = 424. Rows count from the bottom, inset by a tenth: 430 - 1.1 x 40 = 386 and 430 - 3.9
    // x 40 = 274. Width 300 is exactly 5 columns yet takes 6, and width 0 still takes one.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        // Green differs from the box's background, so a cleared pixel inside and an untouched one
        // outside can be told apart.
        PbFillRect(box, GnlRect{40, 30, 640, 430}, 0x00FF00);
        GnlRect r;
        WvGenTxtCellRect(box, w, r, k.width, k.pos, k.tall);
        EXPECT_EQ(r.left, k.want.left);
        EXPECT_EQ(r.top, k.want.top);
        EXPECT_EQ(r.right, k.want.right);
        EXPECT_EQ(r.bottom, k.want.bottom);
        if (r.right > r.left) {
            EXPECT_EQ(Pixel(box, (r.left + r.right) / 2, (r.top + r.bottom) / 2), box->BackColor()) << "cleared";
            EXPECT_EQ(Pixel(box, r.left - 2, r.top), 0x00FF00u) << "nothing outside";
        }
    }
}

TEST_F(PanelLayout, GridBoxShrinksOnceToAWholeSize) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    TestFont font(box, [](float s) { return std::max(1, int(std::lround(s))); }, [](float) { return 13; });
    WvTextTableRec t;
    FourRows(box, w, t);
    PbSetFont(box, "Arial", 20);
    const float size = box->FontSize();
    const int32_t wide = WvGenTxtWidth(box, t);
    // " " + widest label + widest unit + integer and decimal parts: 1 + 4 +
    // 3 + 6 + 3 characters ("LOCKED" has no decimal part).
    EXPECT_EQ(wide, 17 * font.cw(size));
    // The room offered equals the width exactly, the limit case that must not shrink the font.
    EXPECT_EQ(WvGenTxtFit(box, w, wide, t), wide) << "fits: no change";
    EXPECT_EQ(box->FontSize(), size);
    // Half the room forces a smaller size. The width is measured afresh afterwards, since it
    // depends on the font now set in the box.
    WvGenTxtFit(box, w, wide / 2, t);
    EXPECT_LT(box->FontSize(), size);
    EXPECT_LE(WvGenTxtWidth(box, t), wide / 2) << "measured again at the new size";
}

TEST_F(PanelLayout, HeaderAndFooterHeights) {
    const int16_t win = Window();
    PictureBox* box = Graph(win);
    struct Case {
        int32_t th, header, footer;
    } cases[] = {{13, 50, 26}, {10, 41, 20}, {16, 59, 32}};
    // The expected heights agree with three text lines plus 11 pixels for the header, 3 x 13 + 11
    // = 50, and with two text lines for the footer, 2 x 13 = 26.
    for (const Case& k : cases) {
        TestFont font(box, [](float) { return 7; }, [h = k.th](float) { return h; });
        EXPECT_EQ(WvHdFtHeaderHeight(box), k.header) << k.th;
        EXPECT_EQ(WvHdFtFooterHeight(box), k.footer) << k.th;
    }
}

TEST_F(PanelLayout, HeaderColumnsSpreadOverThePlot) {
    const int16_t win = Window();
    WvWindowRec& w = Win(win);
    PictureBox* box = Graph(win);
    TestFont font(box, [](float) { return 7; }, [](float) { return 13; });
    const int32_t labelSep = font.W(LangStr(17032));
    ASSERT_EQ(labelSep, 14);
    // One cell "Ref Level: -20.0 dBm": label 63, value 21 + 14, unit 21, then
    // three blanks, ": " and the dot room 2 x R(13 / 4).
    const int32_t one = 63 + 35 + 21 + 21 + 14 + 6;
    // Fills one cell of a column, leaving its other rows empty.
    auto set = [](WvHdFtColRec& c, int16_t row) {
        c.CellLabel[row] = "Ref Level";
        c.CellValue[row] = "-20.0";
        c.CellUnit[row] = "dBm";
    };
    // The header columns are globals, so texts left by an earlier test would add to the widths
    // measured here.
    for (auto& c : gWvHdrCols) c = WvHdFtColRec{};
    // Each column in use adds its width and a gap of 10, and one gap is taken off at the end. No
    // column gives -10, one gives 160 and two give 330.
    EXPECT_EQ(WvHdFtHeaderWidth(box, w), -10) << "all empty";
    set(gWvHdrCols[2], 2);
    EXPECT_EQ(WvHdFtHeaderWidth(box, w), one) << "one column";
    EXPECT_EQ(gWvHdrCols[2].HfColX, 40) << "an empty column takes no room";
    EXPECT_EQ(gWvHdrCols[2].HfLabelX, 40 + 6 + 7);
    // From the left edge: dot room 6, blank 7, label 63, blank 7, then 21 for "-20" and 14 for the
    // label separator, which makes 158. The remaining ".0", blank and unit take 42 and end the
    // column at 200.
    EXPECT_EQ(gWvHdrCols[2].HfPointX, 40 + 6 + 7 + 63 + 7 + 21 + 14);
    set(gWvHdrCols[4], 1);
    EXPECT_EQ(WvHdFtHeaderWidth(box, w), 2 * one + 10);
    // Two columns use 320 of 600 pixels, so the second starts at 40 + 160 + 280 = 480 and ends
    // exactly at the right edge.
    EXPECT_EQ(gWvHdrCols[4].HfColX, 40 + one + (600 - 2 * one)) << "the rest of the plot between them";
    EXPECT_EQ(gWvHdrCols[4].HfColX + one, 640);
    // The plot is now 160 wide, room for one column only. The spare width would be negative, so
    // the gap falls back to its minimum and the second column starts at 210.
    w.RcGrid.right = w.RcGrid.left + one;
    WvHdFtHeaderWidth(box, w);
    EXPECT_EQ(gWvHdrCols[4].HfColX, 40 + one + 10) << "too narrow: ten pixels apart";
}

TEST_F(PanelLayout, ScopeBarTimeBase) {
    const int32_t want[] = {100, 200, 500, 1000, 2000, 5000};
    for (uint8_t code = 0; code < 6; ++code) EXPECT_EQ(WvHdFtScopeBase(code), want[code]) << int(code);
    // Codes past the last known one, up to the largest a byte can hold, give 1.
    for (const uint8_t code : {6, 7, 255}) EXPECT_EQ(WvHdFtScopeBase(code), 1) << int(code);
}
