/*
 * Paints with the drawing routines on small PictureBox surfaces and reads the pixels back. The
 * expected result is a character picture, a count of painted pixels, or a second box painted
 * through simpler calls; the last form is used where the outcome depends on the installed fonts.
 * Routines differ in what they leave behind in the box, such as pen colour, draw style and font,
 * so fresh boxes keep the cases apart and several tests check that state as well. The fixture
 * starts Qt before any box exists and pins the separators, on which decimal alignment depends.
 */
#include "frame/pbdraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/locale.h"
#include "platform/picturebox.h"
#include "qtapp_fixture.h"

namespace {

// Colours hold red in the low byte and blue in the high one, so 0x0000FF is red.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000;

class PbDraw : public ::testing::Test {
protected:
    void SetUp() override {
        NeedQtApp();
        LocSettingsRec rec;
        rec.decimalSep = ".";
        rec.thousandSep = ",";
        rec.timeSep = ":";
        LocSetOverride(rec);
    }
    void TearDown() override { LocClearOverride(); }

    // A white box with black pen in copy mode.
    std::unique_ptr<PictureBox> Box(int w, int h) {
        auto box = std::make_unique<PictureBox>();
        box->SetInnerSize(w, h);
        box->SetBackColor(kWhite);
        box->SetForeColor(kBlack);
        return box;
    }

    // Returns the colour in the same byte order as the constants above, so the two can be compared
    // directly.
    static uint32_t Px(PictureBox& box, int x, int y) {
        return box.Dc()->GetPixel(box.Dc(), x, y);
    }

    // The pixels of x0..x1 × y0..y1: "#" the fore colour, "." white, "?" else.
    static std::vector<std::string> Art(PictureBox& box, int x0, int y0, int x1, int y1) {
        std::vector<std::string> rows;
        for (int y = y0; y <= y1; ++y) {
            std::string row;
            for (int x = x0; x <= x1; ++x) {
                const uint32_t p = Px(box, x, y);
                // White is tested first, and the fore colour is the one the box has now, not the
                // one in force when the pixel was painted. A routine that changes the pen
                // therefore also changes what shows as "#".
                row += p == kWhite ? '.' : p == box.ForeColor() ? '#' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Both corners are included. A result of 0 against white means that nothing was painted in the
    // area.
    static int CountNot(PictureBox& box, uint32_t color, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += Px(box, x, y) != color;
        return n;
    }
};

TEST_F(PbDraw, AxisMarkerLinePointerAndLabel) {
    auto box = Box(130, 60);
    box->SetDrawStyle(ORVDC_PEN_DOT);  // the solid flag overrides it
    // Rectangles are given as left, top, right, bottom, so the top edge T used in the picture
    // below is 40.
    const GnlRect r = {20, 40, 120, 50};
    // With T = 40 and h = 3 the pointer fills rows T - h - 1 = 36 to T - 1 = 39, one pixel
    // narrower on each side per row, and the label's lowest row is T - h - 3 = 34. The letter is
    // centred on x = 100 and the digit occupies columns 105 to 109.
    PbDrawMrkr(box.get(), r, 100, 3, 2, false, 0, 1, true);
    EXPECT_EQ(Art(*box, 96, 28, 110, 43), (std::vector<std::string>{
                                              "..#...#...###..",  // 28: M and 2
                                              "..##.##..#...#.",
                                              "..#.#.#......#.",
                                              "..#.#.#.....#..",
                                              "..#...#....#...",
                                              "..#...#...#....",
                                              "..#...#..#####.",  // 34: the anchor row
                                              "...............",  // one free row
                                              ".#######.......",  // 36: pointer base
                                              "..#####........",
                                              "...###.........",
                                              "....#..........",  // 39: the tip
                                              "...............",  // 40: T
                                              "...............",
                                              "....#..........",  // 42: line from T + 2
                                              "....#..........",
                                          }));
    EXPECT_EQ(Px(*box, 100, 49), kBlack);
    EXPECT_EQ(Px(*box, 100, 50), kWhite);  // the end point is not painted
    EXPECT_EQ(box->DrawStyle(), ORVDC_PEN_SOLID);
}

TEST_F(PbDraw, AxisMarkerLabelsByTypeAndCode) {
    const GnlRect r = {10, 20, 60, 40};
    // ay is the label's lowest row, T - h - 3 = 15, by the same rule as in the test before; the
    // glyphs are seven rows high and so cover rows 9 to 15.
    const int x = 30, h = 2, ay = 20 - 2 - 3;
    // Pixels in the letter and in the digit columns of the label rows.
    auto label = [&](auto draw) {
        // A new box for each call keeps an earlier label from being counted.
        auto box = Box(70, 45);
        draw(box.get());
        return std::pair<int, int>(CountNot(*box, kWhite, x - 2, ay - 6, x + 2, ay),
                                   CountNot(*box, kWhite, x + 4, ay - 6, x + 10, ay));
    };
    using P = std::pair<int, int>;
    // Reduces the two counts to painted or not, so these cases check which glyphs appear and not
    // their shape.
    const auto some = [](P p) { return P(p.first > 0, p.second > 0); };
    // Trace windows.
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkr(b, r, x, h, 3, false, 0, 1, true); })), P(1, 1));
    // Type 3 shows the digit alone, type 4 nothing and type 5 the letter alone; marker 7 gets no
    // digit even with type 1.
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkr(b, r, x, h, 3, false, 0, 3, true); })), P(0, 1));
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkr(b, r, x, h, 3, false, 0, 4, true); })), P(0, 0));
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkr(b, r, x, h, 3, false, 0, 5, true); })), P(1, 0));
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkr(b, r, x, h, 7, false, 0, 1, true); })), P(1, 0));
    // Distance to fault: type 1 is the digit alone, type 4 the letter 0.
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkr(b, r, x, h, 3, false, 1, 1, true); })), P(0, 1));
    // With the seventh argument set to 1 the same types give other labels: type 3 now has both
    // glyphs and type 5 has none.
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkr(b, r, x, h, 3, false, 1, 3, true); })), P(1, 1));
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkr(b, r, x, h, 3, false, 1, 4, true); })), P(1, 0));
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkr(b, r, x, h, 3, false, 1, 5, true); })), P(0, 0));
    // Dataset viewer: code 133 has no digit, kind 7 no letter.
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkrInstr(b, r, x, h, 133, false, 0, true); })), P(1, 0));
    EXPECT_EQ(some(label([&](PictureBox* b) { PbDrawMrkrInstr(b, r, x, h, 134, false, 7, true); })), P(0, 1));

    // The letter 0 of a distance-to-fault reference marker.
    auto box = Box(70, 45);
    PbDrawMrkr(box.get(), r, x, h, 1, true, 1, 4, true);
    EXPECT_EQ(Art(*box, x - 2, ay - 6, x + 2, ay), (std::vector<std::string>{
                                                       ".###.", "#...#", "#...#", "#...#", "#...#", "#...#",
                                                       ".###.",
                                                   }));
}

TEST_F(PbDraw, NoLineFlagAndCallersDrawStyle) {
    const GnlRect r = {10, 20, 60, 50};
    auto box = Box(70, 55);
    PbDrawMrkr(box.get(), r, 30, 2, 1, true, 0, 3, true);
    // For h = 2 the pointer would start at row r.top - 3 = 17, while the label ends at row 15.
    // Everything from row 17 down must therefore stay white.
    EXPECT_EQ(CountNot(*box, kWhite, 0, r.top - 3, 69, 54), 0);  // neither line nor pointer

    // Without the solid flag the caller's dotted style draws the line.
    auto dotted = Box(70, 55);
    dotted->SetDrawStyle(ORVDC_PEN_DOT);
    PbDrawMrkr(dotted.get(), r, 30, -1, 1, false, 0, 3, false);
    // The line covers rows 22 to 49, which is 28 pixels. CountNot gives the gaps, so the
    // difference is the number of painted pixels, and a value strictly between 0 and 28 means a
    // broken line.
    const int painted = 50 - (r.top + 2) - CountNot(*dotted, kBlack, 30, r.top + 2, 30, 49);
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, 50 - (r.top + 2));
    // The style is solid afterwards even when the caller's own style was used, so a caller who
    // wants dots again has to set them again.
    EXPECT_EQ(dotted->DrawStyle(), ORVDC_PEN_SOLID);
}

TEST_F(PbDraw, ExclusiveOrMarkersEraseThemselves) {
    auto box = Box(120, 80);
    // The background is filled before the mode changes, since in exclusive-or mode the fill would
    // be mixed with the white already there.
    PbFillRect(box.get(), {0, 0, 119, 79}, 0x336699);
    // copy() makes a deep copy, so later painting cannot reach the saved image.
    const QImage before = box->Image().copy();
    box->SetDrawMode(ORVDC_R2_XORPEN);
    box->SetForeColor(kWhite);
    const GnlRect r = {10, 20, 100, 70};
    // Exclusive-or with the same colour twice restores each pixel, provided both passes paint the
    // same pixels. The check after the first pass makes sure that something was drawn at all.
    for (int pass = 0; pass < 2; ++pass) {
        PbDrawMrkr(box.get(), r, 40, 3, 6, false, 0, 2, true);
        PbDrawMrkrPt(box.get(), r, 60, 40, 2, 5, false, 1);
        if (pass == 0) {
            EXPECT_NE(box->Image(), before);
        }
    }
    EXPECT_EQ(box->Image(), before);
}

TEST_F(PbDraw, PointMarkersTestTheClipRectangle) {
    const GnlRect r = {10, 10, 60, 60};
    // The cross and the glyphs to its lower right.
    auto box = Box(70, 70);
    // The cross spans the centre plus and minus h, here 28 to 32. The label sits relative to its
    // anchor (36, 36) as on the axis markers: the letter within 2 columns of it, the digit between
    // 4 and 10 columns to its right.
    PbDrawMrkrPt(box.get(), r, 30, 30, 2, 1, false, 1);
    EXPECT_EQ(Art(*box, 28, 28, 32, 32), (std::vector<std::string>{
                                             "#...#", ".#.#.", "..#..", ".#.#.", "#...#",
                                         }));
    EXPECT_EQ(Px(*box, 33, 33), kWhite);  // its end points are not painted
    EXPECT_GT(CountNot(*box, kWhite, 34, 30, 38, 36), 0);   // M at anchor (36, 36)
    EXPECT_GT(CountNot(*box, kWhite, 40, 30, 46, 36), 0);   // digit 1

    // The cross would leave the rectangle: nothing at all.
    auto outside = Box(70, 70);
    // The cross would begin at 11 - 2 = 9, left of the rectangle's edge at 10. The label is
    // dropped with it, although it would have fitted.
    PbDrawMrkrPt(outside.get(), r, 11, 30, 2, 1, false, 1);
    EXPECT_EQ(CountNot(*outside, kWhite, 0, 0, 69, 69), 0);

    // Close to the right edge: the cross only.
    auto edge = Box(70, 70);
    // The cross ends at 55 + 2 = 57 and fits, but the letter would be centred on 55 + 6 = 61,
    // beyond the right edge at 60, so only the label is left out.
    PbDrawMrkrPtInstr(edge.get(), r, 55, 30, 2, 128, false, 0);
    EXPECT_GT(CountNot(*edge, kWhite, 53, 28, 58, 33), 0);
    EXPECT_EQ(CountNot(*edge, kWhite, 59, 0, 69, 69), 0);
    EXPECT_EQ(CountNot(*edge, kWhite, 0, 34, 69, 69), 0);

    // No cross, label only.
    auto label = Box(70, 70);
    // The label keeps its place when the cross is suppressed.
    PbDrawMrkrPt(label.get(), r, 30, 30, 2, 1, true, 2);
    EXPECT_EQ(CountNot(*label, kWhite, 28, 28, 32, 32), 0);
    EXPECT_GT(CountNot(*label, kWhite, 34, 30, 38, 36), 0);
}

TEST_F(PbDraw, LineWithEndMark) {
    const GnlRect r = {5, 10, 20, 30};
    auto box = Box(40, 40);
    // With R = 20 and h = 2 the triangle's tip stands at R + 1 = 21 and its widest column at R + 1
    // + h = 23, which is X. The L follows at X + 2 = 25 and its foot ends at X + 6 = 29. The
    // picture starts at column 18, so the line shows only its last two pixels, 18 and 19.
    PbDrawHLineMark(box.get(), r, 15, 2);
    EXPECT_EQ(Art(*box, 18, 10, 31, 20), (std::vector<std::string>{
                                             "..............",
                                             "..............",
                                             ".......#......",  // 12: the L from (X + 2, y - 3), X = 23
                                             ".....#.#......",
                                             "....##.#......",
                                             "##.###.#......",  // 15: line to R - 1, triangle tip at R + 1
                                             "....##.#......",
                                             ".....#.#......",
                                             ".......#####..",  // 18: the foot to X + 7, excluded
                                             "..............",
                                             "..............",
                                         }));

    // Above the rectangle: no line; no triangle for h < 0, the L at y = T.
    auto above = Box(40, 40);
    // The value 5 lies above the top edge at 10, so the L is centred on row 10 and covers rows 7
    // to 13. With h = -1, X is 20 + 1 - 1 = 20 and the upright stands in column 22.
    PbDrawHLineMark(above.get(), r, 5, -1);
    EXPECT_EQ(CountNot(*above, kWhite, 0, 0, 39, 6), 0);
    EXPECT_EQ(CountNot(*above, kWhite, 0, 0, 21, 39), 0);
    EXPECT_EQ(Art(*above, 22, 7, 27, 13), (std::vector<std::string>{
                                              "#.....", "#.....", "#.....", "#.....", "#.....", "#.....",
                                              "#####.",
                                          }));
}

TEST_F(PbDraw, FillRectChangesExactlyItsPixels) {
    auto box = Box(20, 20);
    // A wide blue pen is set on purpose: a fill that used it would spill over the edges or take
    // the wrong colour. Both settings must also survive the call.
    box->SetDrawWidth(3);
    box->SetForeColor(kBlue);
    PbFillRect(box.get(), {3, 4, 8, 6}, kRed);
    // Right and bottom belong to the area, so {3, 4, 8, 6} is 6 × 3 = 18 pixels.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(Px(*box, x, y), (x >= 3 && x <= 8 && y >= 4 && y <= 6) ? kRed : kWhite) << x << "," << y;
    EXPECT_EQ(box->ForeColor(), kBlue);
    EXPECT_EQ(box->DrawWidth(), 3);

    auto empty = Box(20, 20);
    // The right edge is left of the left edge, which counts as an empty rectangle; the edges are
    // not swapped.
    PbFillRect(empty.get(), {8, 4, 3, 6}, kRed);
    EXPECT_EQ(CountNot(*empty, kWhite, 0, 0, 19, 19), 0);

    auto outside = Box(20, 20);
    // The exact complement of PbFillRect: the rectangle with its edges stays white and the rest of
    // the surface is filled.
    PbFillOutside(outside.get(), {3, 4, 8, 6}, kRed);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(Px(*outside, x, y), (x >= 3 && x <= 8 && y >= 4 && y <= 6) ? kWhite : kRed);
}

TEST_F(PbDraw, CirclesAndDotsRestoreTheBox) {
    auto box = Box(40, 40);
    // Fill colour, fill style, draw style and font get values unlike those the dot needs, so that
    // a missing restore would show.
    box->SetFillColor(kBlue);
    box->SetFillStyle(1);
    box->SetDrawStyle(ORVDC_PEN_DASH);
    PbSetFont(box.get(), "Courier New", 10);
    PbFontRec before;
    PbGetFont(box.get(), before);

    PbDrawDot(box.get(), 20, 20, 4, kRed);
    // The disc of radius 4 is solid; the ring of radius 6 is dotted.
    for (int d = -4; d <= 4; ++d) {
        EXPECT_EQ(Px(*box, 20 + d, 20), kRed) << d;
        EXPECT_EQ(Px(*box, 20, 20 + d), kRed) << d;
    }
    // Column 25 is the gap between the disc, which ends at 24, and the ring at 26.
    EXPECT_EQ(Px(*box, 25, 20), kWhite);
    int ring = 0, ringPixels = 0;
    // Samples the ring at 120 points. At this radius neighbouring points can fall on one pixel, so
    // the two counters count samples and not distinct pixels. Some but not all of them being red
    // is what marks a dotted ring.
    for (int a = 0; a < 360; a += 3) {
        const int x = 20 + int(std::lround(6 * std::cos(a * M_PI / 180)));
        const int y = 20 + int(std::lround(6 * std::sin(a * M_PI / 180)));
        ++ringPixels;
        ring += Px(*box, x, y) == kRed;
    }
    EXPECT_GT(ring, 0);
    EXPECT_LT(ring, ringPixels);
    EXPECT_EQ(box->FillColor(), kBlue);
    EXPECT_EQ(box->FillStyle(), 1);
    EXPECT_EQ(box->DrawStyle(), ORVDC_PEN_DASH);
    PbFontRec after;
    PbGetFont(box.get(), after);
    EXPECT_EQ(after.FontName, before.FontName);
    EXPECT_EQ(after.FontSize, before.FontSize);

    auto filled = Box(40, 40);
    PbFillCircle(filled.get(), 10, 10, 3, kRed);
    EXPECT_EQ(Px(*filled, 10, 10), kRed);
    // The radius is inclusive: with centre 10 and radius 3 the columns 7 to 13 are painted and 14
    // is not.
    EXPECT_EQ(Px(*filled, 13, 10), kRed);
    EXPECT_EQ(Px(*filled, 7, 10), kRed);
    EXPECT_EQ(Px(*filled, 14, 10), kWhite);
    EXPECT_EQ(filled->FillStyle(), 1);
}

TEST_F(PbDraw, VerticalAndHorizontalLinesInsideTheRectangle) {
    const GnlRect r = {2, 3, 9, 8};
    auto box = Box(12, 12);
    PbDrawVLine(box.get(), r, 5);
    PbDrawHLine(box.get(), r, 6);
    // Column 10 is past the right edge at 9, and row 2 is above the top edge at 3. Such a line is
    // dropped, not moved to the edge.
    PbDrawVLine(box.get(), r, 10);  // outside: nothing
    PbDrawHLine(box.get(), r, 2);
    EXPECT_EQ(Art(*box, 0, 0, 11, 9), (std::vector<std::string>{
                                          "............",
                                          "............",
                                          "............",
                                          ".....#......",
                                          ".....#......",
                                          ".....#......",
                                          "..#######...",
                                          ".....#......",
                                          "............",  // 8: the end points are not painted
                                          "............",
                                      }));
}

TEST_F(PbDraw, ClockHands) {
    auto box = Box(20, 20);
    // The square starts at (2, 2) with side 10, which puts the centre at 2 + 10 / 2 = 7.
    PbDrawClock(box.get(), 2, 2, 10);
    // Hands from (7, 2) down to (7, 7) and on to (12, 7), end points excluded.
    for (int y = 2; y < 7; ++y) EXPECT_EQ(Px(*box, 7, y), kBlack) << y;
    for (int x = 7; x < 12; ++x) EXPECT_EQ(Px(*box, x, 7), kBlack) << x;
    EXPECT_GT(CountNot(*box, kWhite, 2, 2, 2, 11), 0);  // the dial's left edge
    EXPECT_EQ(CountNot(*box, kWhite, 12, 0, 19, 19), 0);  // the square's right edge is excluded
    // A point inside the dial away from the hands stays white, so the dial is drawn as an outline
    // and not filled.
    EXPECT_EQ(Px(*box, 5, 5), kWhite);
}

TEST_F(PbDraw, TextAlignedOnTheDecimalSeparator) {
    for (const char* sep : {".", ","}) {
        // Only the decimal separator is replaced in a copy of the current settings. After the loop
        // the comma stays in force for the rest of the test, which does no harm because the later
        // texts contain neither a comma nor a dot.
        LocSettingsRec rec = LocCurrent();
        rec.decimalSep = sep;
        LocSetOverride(rec);
        const std::string text = std::string("12") + sep + "345";
        auto aligned = Box(200, 30);
        auto plain = Box(200, 30);
        PbTextOutDec(aligned.get(), 100, 5, text);
        // The reference is plain text moved left by the width of "12", so the separator starts
        // exactly at x = 100 whatever font is in use.
        PbTextOut(plain.get(), 100 - PbTextWidth(plain.get(), "12"), 5, text);
        EXPECT_EQ(aligned->Image(), plain->Image()) << sep;
        EXPECT_GT(CountNot(*aligned, kWhite, 0, 0, 199, 29), 0);
    }
    auto ends = Box(200, 30);
    auto plain = Box(200, 30);
    // Without a separator the whole text counts as the left part and ends at x = 100, so a whole
    // number lines up with the integer digits of the others.
    PbTextOutDecColor(ends.get(), 100, 5, "12345", kRed);
    plain->SetForeColor(kRed);
    PbTextOut(plain.get(), 100 - PbTextWidth(plain.get(), "12345"), 5, "12345");
    EXPECT_EQ(ends->Image(), plain->Image());
    EXPECT_EQ(CountNot(*ends, kWhite, 100, 0, 199, 29), 0);
    // The colour variant leaves its colour set as the pen colour.
    EXPECT_EQ(ends->ForeColor(), kRed);

    auto time = Box(200, 30);
    plain = Box(200, 30);
    PbTextOutDec(time.get(), 100, 5, "12:34:56");
    // In a time the last separator is the one aligned, so "12:34" stands to the left of x = 100.
    PbTextOut(plain.get(), 100 - PbTextWidth(plain.get(), "12:34"), 5, "12:34:56");
    EXPECT_EQ(time->Image(), plain->Image());

    auto none = Box(50, 20);
    PbTextOutDec(none.get(), 10, 5, "");
    EXPECT_EQ(CountNot(*none, kWhite, 0, 0, 49, 19), 0);
}

TEST_F(PbDraw, NumberWidth) {
    auto box = Box(10, 10);
    const float zero = float(box->TextWidth("0"));
    // Each digit is counted with the width of "0", so the result does not change with the digits
    // shown.
    EXPECT_FLOAT_EQ(PbNumWidth(box.get(), "-12.5"),
                    3 * zero + float(box->TextWidth(".")) + float(box->TextWidth("-")));
    EXPECT_FLOAT_EQ(PbNumWidth(box.get(), "1234"), 4 * zero);
    // Only one point is counted with its own width. The second one is counted like a digit, which
    // makes 3 + 1 = 4 zeros plus one point.
    EXPECT_FLOAT_EQ(PbNumWidth(box.get(), "1.2.3"), 4 * zero + float(box->TextWidth(".")));
}

TEST_F(PbDraw, TextBoxUprightAndTurned) {
    const PbFontRec font = {"Arial", 10};
    const GnlRect r = {0, 40, 59, 99};
    auto box = Box(60, 100);
    // The text is centred vertically on the rectangle's top edge and not within the rectangle,
    // hence 40 - h / 2 in the reference below. Font and text colour stay set in the box
    // afterwards.
    PbDrawTextBox(box.get(), r, "Ab", 5, kWhite, kRed, font, false);
    PbFontRec set;
    PbGetFont(box.get(), set);
    EXPECT_EQ(set.FontName, "Arial");
    EXPECT_EQ(box->ForeColor(), kRed);
    const int h = int(std::lround(box->TextHeight("Ab")));
    auto ref = Box(60, 100);
    PbSetFontRec(ref.get(), font);
    ref->SetForeColor(kRed);
    PbTextOut(ref.get(), 5, int(std::lround(40 - h / 2.0)), "Ab");
    EXPECT_EQ(box->Image(), ref->Image());

    // Turned: the upright text rotated counter-clockwise, reading upwards,
    // its former top row at column x, its length centred on the top edge.
    auto turned = Box(60, 100);
    PbDrawTextBox(turned.get(), {0, 50, 59, 99}, "Ab", 5, kWhite, kRed, font, true);
    const int w = int(std::lround(turned->TextWidth("Ab")));
    // A box of exactly the text's size holds the upright glyphs, which then serve as the source
    // for the rotation.
    auto upright = Box(w, h);
    PbSetFontRec(upright.get(), font);
    upright->SetForeColor(kRed);
    PbTextOut(upright.get(), 0, 0, "Ab");
    const int b = int(std::lround(50 - w / 2.0));
    int set_ = 0;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const uint32_t p = Px(*upright, j, i);
            if (p != kWhite) {
                // Row i of the upright text becomes column 5 + i, and column j runs upwards from
                // the bottom. With w = 10, b is 45, so j = 0 lands on row 55 and j = 9 on row 46.
                EXPECT_EQ(Px(*turned, 5 + i, w + b - j), p);
                ++set_;
            }
        }
    // Guards against a reference without any painted pixel, with which the loop would compare
    // nothing.
    EXPECT_GT(set_, 0);
    // Nothing but the rotated text, and the fill below the top edge.
    EXPECT_EQ(CountNot(*turned, kWhite, 5 + h, 0, 59, 49), 0);
    // The box returned by PbWorkBox must be all white again after turned text has been drawn.
    EXPECT_EQ(CountNot(*PbWorkBox(), kWhite, 0, 0, PbWorkBox()->ScaleWidth() - 1, PbWorkBox()->ScaleHeight() - 1),
              0);
}

TEST_F(PbDraw, FramedBoxWithTitle) {
    auto box = Box(100, 60);
    const GnlRect r = {10, 20, 89, 50};
    PbDrawLabelLine(box.get(), r, kWhite, kBlue, kRed, " Trace ");
    const int tw = int(std::lround(box->TextWidth(" Trace ")));
    // The title is centred between the frame's edges. With a title 30 pixels wide this gives (89 -
    // 10 - 30) / 2 + 10 = 34.5, rounded to 35.
    const int left = int(std::lround((r.right - r.left - tw) / 2.0 + r.left));
    // The frame, interrupted by the title on the top edge.
    EXPECT_EQ(Px(*box, 10, 35), kBlue);
    EXPECT_EQ(Px(*box, 89, 35), kBlue);
    EXPECT_EQ(Px(*box, 50, 50), kBlue);
    EXPECT_EQ(Px(*box, 11, 20), kBlue);
    EXPECT_EQ(Px(*box, left - 1, 20), kBlue);
    // The title starts with a blank, so this pixel shows the interrupted frame and not part of a
    // letter.
    EXPECT_EQ(Px(*box, left + 1, 20), kWhite);
    EXPECT_EQ(Px(*box, left + tw + 1, 20), kBlue);
    // Red is counted over the whole box because the pixels of the letters depend on the font.
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) red += Px(*box, x, y) == kRed;
    EXPECT_GT(red, 0);
    EXPECT_EQ(box->ForeColor(), kRed);

    auto plain = Box(100, 60);
    PbDrawLabelLine(plain.get(), r, kWhite, kBlue, kRed, "");
    EXPECT_EQ(Px(*plain, 50, 20), kBlue);
    // Without a title the pen keeps the frame's colour; with one it ends up in the title's colour,
    // as checked above.
    EXPECT_EQ(plain->ForeColor(), kBlue);
}

TEST_F(PbDraw, PictureCopies) {
    auto src = Box(2, 2);
    // Two different colours in opposite corners make a mirrored copy show up.
    src->Dc()->SetPixel(src->Dc(), 0, 0, kRed);
    src->Dc()->SetPixel(src->Dc(), 1, 1, kBlue);
    auto dst = Box(4, 4);
    // With false the picture is copied pixel for pixel to the upper left corner and the rest of
    // the target stays as it was.
    PbCopyPicture(src.get(), dst.get(), false);
    EXPECT_EQ(Px(*dst, 0, 0), kRed);
    EXPECT_EQ(Px(*dst, 1, 1), kBlue);
    EXPECT_EQ(Px(*dst, 2, 2), kWhite);
    PbCopyPicture(src.get(), dst.get(), true);
    // With true the 2 × 2 source is stretched over the 4 × 4 target, so each source pixel becomes
    // a 2 × 2 block. Red and blue both show as "?" because the pen is black, so the next check
    // tells them apart.
    EXPECT_EQ(Art(*dst, 0, 0, 3, 3), (std::vector<std::string>{"??..", "??..", "..??", "..??"}));
    EXPECT_EQ(Px(*dst, 3, 3), kBlue);
}

TEST_F(PbDraw, SurfaceSizeAndClear) {
    auto box = Box(10, 10);
    PbSetSize(box.get(), 33, 17);
    GnlRect r;
    // The rectangle holds inclusive coordinates, so a width of 33 gives a right edge of 32 and the
    // result can be passed straight to PbFillRect.
    PbGetInnerRect(box.get(), r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 32);
    EXPECT_EQ(r.bottom, 16);
    PbFillRect(box.get(), r, kRed);
    PbClear(box.get());
    EXPECT_EQ(CountNot(*box, kWhite, 0, 0, 32, 16), 0);
}

TEST_F(PbDraw, FontsSmallFontsAndFitting) {
    auto box = Box(10, 10);
    PbSetDefFont(box.get());
    PbFontRec f;
    PbGetFont(box.get(), f);
    EXPECT_EQ(f.FontName, "MS Sans Serif");
    EXPECT_FLOAT_EQ(f.FontSize, 8.25f);

    // An unknown name keeps the old font; bold and italic go off.
    box->SetFontBold(true);
    // The size is applied although the name is not found.
    PbSetFont(box.get(), "No Such Font Anywhere", 12);
    PbGetFont(box.get(), f);
    EXPECT_EQ(f.FontName, "MS Sans Serif");
    EXPECT_FLOAT_EQ(f.FontSize, 12.0f);
    EXPECT_FALSE(box->FontBold());

    // A refused size returns -1 and leaves the font as it was.
    EXPECT_EQ(PbSetSmallFont(box.get(), 3), -1.0f);
    PbGetFont(box.get(), f);
    EXPECT_FLOAT_EQ(f.FontSize, 12.0f);
    EXPECT_FLOAT_EQ(PbSetSmallFont(box.get(), 2), 1.0f);
    EXPECT_EQ(box->FontName(), "Small Fonts");
    // At 96 dots per inch 7 points are 9.33 pixels, which become 9, and 9 × 72 / 96 is 6.75.
    EXPECT_FLOAT_EQ(box->FontSize(), 6.75f);  // 7 points are drawn 9 pixels high
}

TEST_F(PbDraw, FontSizeSteps) {
    auto box = Box(10, 10);
    PbSetFont(box.get(), "Arial", 9);
    // Sizes fall on whole pixels: 9 points are 12 pixels, and 9.1 would be 12.13 and land on 12
    // again. The call has to reach a size that really differs.
    EXPECT_TRUE(PbStepFontSize(box.get(), 0.1f));
    EXPECT_GT(box->FontSize(), 9.0f);
    PbSetFont(box.get(), "Arial", 9);
    EXPECT_TRUE(PbStepFontSize(box.get(), -0.1f));
    EXPECT_LT(box->FontSize(), 9.0f);
    PbSetFont(box.get(), "Arial", 0.75f);  // one pixel: nothing smaller
    EXPECT_FALSE(PbStepFontSize(box.get(), -0.1f));
    // A failed step leaves the old size in place.
    EXPECT_FLOAT_EQ(box->FontSize(), 0.75f);

    for (float height : {9.0f, 12.0f, 20.0f}) {
        PbSetFont(box.get(), "Arial", 20);
        PbFitFontHeight(box.get(), height);
        // The fitted height must stay strictly below the limit, not just reach it.
        EXPECT_LT(box->TextHeight(""), height) << height;
    }
    PbSetFont(box.get(), "Arial", 20);
    PbFitFontLines(box.get(), 40, 3);
    // Three lines share 40 pixels, about 13.33 each, and the limit for one line is 0.1 above that.
    EXPECT_LT(box->TextHeight(""), 40.0 / 3 + 0.1);

    PbFontRec rec = {"Arial", 24};
    EXPECT_TRUE(PbSetFontShrink(box.get(), rec));
    // The record is compared with the box and not with the values passed in, because the call
    // writes back the font that was actually set.
    EXPECT_EQ(rec.FontName, box->FontName());
    EXPECT_EQ(rec.FontSize, box->FontSize());
    PbFontRec copy;
    PbCopyFont(rec, copy);
    EXPECT_EQ(copy.FontName, rec.FontName);
    EXPECT_EQ(copy.FontSize, rec.FontSize);
}

}  // namespace
