/*
 * Checks the drawing context that paints into a QImage, pixel by pixel: lines, clipping, fills,
 * arcs, bitmaps, saved state and text. A Canvas pairs a white image with a context opened on it;
 * tests draw through the context's function pointers and then read the image back as text art or
 * as a set of painted pixels. Pen, brush, font and current position stay in the context between
 * calls, so they are set before the drawing that uses them. The text tests need a GUI application
 * object, which a global test environment makes before the first test. The last test lets the
 * trace library draw a whole curve through the same context.
 */
#include "platform/qimage_dc.h"
#include "platform/picturebox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Red is in the low byte here but in the high byte of a QRgb, so kRed reads back from the image as
// 0xFF0000.
constexpr OrvColor kRed = 0x0000FF;   // 0x00BBGGRR
constexpr OrvColor kBlue = 0xFF0000;
constexpr OrvColor kWhite = 0xFFFFFF;

// The context is opened on the address of the image member, so a Canvas must stay where it was
// made and is passed by pointer or used in place. The image is filled before the context opens,
// and the destructor closes the context while the image still exists.
struct Canvas {
    QImage image;
    OrvDc* dc;
    explicit Canvas(int w = 16, int h = 12, QRgb fill = 0xFFFFFFFF)
        : image(w, h, QImage::Format_RGB32) {
        image.fill(fill);
        dc = QImageDcOpen(&image);
    }
    ~Canvas() { QImageDcClose(dc); }

    // One character per pixel: '.' background (white), '#' red, 'o' blue,
    // '?' anything else.
    std::vector<std::string> Art() const {
        std::vector<std::string> rows;
        for (int y = 0; y < image.height(); ++y) {
            std::string row;
            for (int x = 0; x < image.width(); ++x) {
                // The mask drops the top byte, which carries no colour in this format.
                const QRgb p = image.pixel(x, y) & 0xFFFFFF;
                row += p == 0xFFFFFF ? '.' : p == 0xFF0000 ? '#' : p == 0x0000FF ? 'o' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Pixels count as painted when they are not white, so drawing in white does not show up here.
    std::set<std::pair<int, int>> Painted() const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) out.insert({x, y});
        return out;
    }
};

using Pixels = std::set<std::pair<int, int>>;

// A line includes its first pixel and leaves out its last, so a line to its own start paints
// nothing. From (0,0) to (4,2) the row rises by one half per column: 0.5 goes to 1 and 1.5 to 2,
// away from the start.
TEST(QImageDc, LinesPaintTheirStartAndNotTheirEndPixel) {
    struct Case {
        int x0, y0, x1, y1;
        Pixels expect;
    } cases[] = {
        {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        // Halves of the minor axis step away from the start.
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}}},
        {5, 5, 5, 5, {}},
    };
    for (const Case& c : cases) {
        Canvas cv;
        cv.dc->SetPen(cv.dc, kRed, 1, ORVDC_PEN_SOLID);
        cv.dc->MoveTo(cv.dc, c.x0, c.y0);
        cv.dc->LineTo(cv.dc, c.x1, c.y1);
        EXPECT_EQ(cv.Painted(), c.expect) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

// The corner (5,1) is left out as the end of the first line and painted as the start of the
// second. The end at (2,3) has no line after it and stays white.
TEST(QImageDc, PolylineCornersArePaintedOnceAndTheLastPixelIsLeftOut) {
    Canvas cv(8, 5);
    cv.dc->SetPen(cv.dc, kRed, 1, ORVDC_PEN_SOLID);
    cv.dc->MoveTo(cv.dc, 1, 1);
    cv.dc->LineTo(cv.dc, 5, 1);
    cv.dc->LineTo(cv.dc, 5, 3);
    cv.dc->LineTo(cv.dc, 2, 3);
    EXPECT_EQ(cv.Art(), (std::vector<std::string>{
                            "........",
                            ".#####..",
                            ".....#..",
                            "...###..",
                            "........",
                        }));
}

// The ends are 4,000,000,000 apart, which does not fit a signed 32-bit int, and stepping through
// so many pixels would take far too long. The twenty visible ones must still come out right.
TEST(QImageDc, FarAwayEndPointsOnlyWalkTheVisiblePart) {
    Canvas cv(20, 4);
    cv.dc->SetPen(cv.dc, kRed, 1, ORVDC_PEN_SOLID);
    cv.dc->MoveTo(cv.dc, -2000000000, 2);
    cv.dc->LineTo(cv.dc, 2000000000, 2);
    Pixels row;
    for (int x = 0; x < 20; ++x) row.insert({x, 2});
    EXPECT_EQ(cv.Painted(), row);
}

TEST(QImageDc, ClipRectangleExcludesItsRightAndBottomEdges) {
    Canvas cv(10, 6);
    const OrvDcRect clip{2, 1, 5, 3};
    cv.dc->SetClipRect(cv.dc, &clip);
    const OrvDcRect all{0, 0, 10, 6};
    cv.dc->FillRect(cv.dc, &all, kRed);
    // The clip from (2,1) to (5,3) keeps columns 2 to 4 and rows 1 and 2, six pixels of the whole
    // surface.
    EXPECT_EQ(cv.Painted(), (Pixels{{2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}, {4, 2}}));
    // A null rectangle lifts the clip; otherwise the pixel at (9,5) would not be painted.
    cv.dc->SetClipRect(cv.dc, nullptr);
    cv.dc->SetPixel(cv.dc, 9, 5, kRed);
    EXPECT_EQ(cv.dc->GetPixel(cv.dc, 9, 5), kRed);
    // Column 10 is one past the last of a surface 10 wide, and reading there gives the invalid
    // marker instead of a colour.
    EXPECT_EQ(cv.dc->GetPixel(cv.dc, 10, 5), ORVDC_CLR_INVALID);
}

TEST(QImageDc, RectangleFramesWithThePenAndFillsWithTheBrush) {
    Canvas cv(8, 6);
    cv.dc->SetPen(cv.dc, kRed, 1, ORVDC_PEN_SOLID);
    cv.dc->SetBrush(cv.dc, kBlue, ORVDC_BRUSH_SOLID);
    // The right and bottom values are exclusive, so the frame runs over columns 1 to 5 and rows 1
    // to 4 and the brush fills 3 by 2 pixels inside it.
    cv.dc->Rectangle(cv.dc, 1, 1, 6, 5);
    EXPECT_EQ(cv.Art(), (std::vector<std::string>{
                            "........",
                            ".#####..",
                            ".#ooo#..",
                            ".#ooo#..",
                            ".#####..",
                            "........",
                        }));
}

TEST(QImageDc, PolygonFillFollowsTheAlternateOrWindingRule) {
    // Two overlapping squares traced in the same direction: the overlap is
    // crossed twice, so alternate fill leaves it empty and winding fills it.
    const OrvDcPoint pts[] = {{0, 0}, {6, 0}, {6, 6}, {3, 6}, {3, 3}, {9, 3}, {9, 9}, {0, 9}, {0, 0}};
    for (int mode : {ORVDC_FILL_ALTERNATE, ORVDC_FILL_WINDING}) {
        Canvas cv(12, 12);
        // Without a pen just the fill is painted, so the pixels tested below cannot be part of an
        // outline.
        cv.dc->SetPen(cv.dc, kRed, 1, ORVDC_PEN_NULL);
        cv.dc->SetBrush(cv.dc, kBlue, ORVDC_BRUSH_SOLID);
        cv.dc->SetPolyFillMode(cv.dc, mode);
        cv.dc->Polygon(cv.dc, pts, 9);
        // (4,4) lies in the overlap and depends on the rule, while (1,1) is inside one square
        // alone and must be filled under both.
        const bool overlapFilled = (cv.image.pixel(4, 4) & 0xFFFFFF) == 0x0000FF;
        EXPECT_EQ(overlapFilled, mode == ORVDC_FILL_WINDING) << mode;
        EXPECT_EQ(cv.image.pixel(1, 1) & 0xFFFFFF, 0x0000FFu) << mode;
    }
}

TEST(QImageDc, PolygonWithoutPenFillsLeftAndTopButNotRightAndBottomEdges) {
    Canvas cv(12, 12);
    cv.dc->SetPen(cv.dc, 0, 1, ORVDC_PEN_NULL);
    cv.dc->SetBrush(cv.dc, kRed, ORVDC_BRUSH_SOLID);
    const OrvDcPoint sq[] = {{2, 2}, {7, 2}, {7, 6}, {2, 6}};
    cv.dc->Polygon(cv.dc, sq, 4);
    // Columns 2 to 6 and rows 2 to 5 make 20 pixels. Leaving out the right and bottom edges lets
    // neighbouring shapes share an edge without painting it twice.
    Pixels expect;
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 7; ++x) expect.insert({x, y});
    EXPECT_EQ(cv.Painted(), expect);
}

TEST(QImageDc, ExclusiveOrTwiceRestoresThePicture) {
    Canvas cv(24, 20);
    // A different colour in each pixel makes a wrong restore visible wherever it happens. The
    // largest value is 824782, which stays below the top byte.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) cv.image.setPixel(x, y, 0xFF000000u | uint32_t(x * 9973 + y * 31337));
    // A deep copy, so the drawing below cannot reach it.
    const QImage before = cv.image.copy();
    const OrvDcPoint tri[] = {{2, 2}, {20, 5}, {8, 17}};
    // Exclusive-or undoes itself when the second pass touches the same pixels equally often. Where
    // figures cross, a pixel is changed several times, which does no harm as long as both passes
    // do the same.
    auto draw = [&] {
        cv.dc->SetRop2(cv.dc, ORVDC_R2_XORPEN);
        cv.dc->SetPen(cv.dc, 0x00FFFF, 1, ORVDC_PEN_SOLID);
        cv.dc->SetBrush(cv.dc, 0x3070F0, ORVDC_BRUSH_NULL);
        cv.dc->MoveTo(cv.dc, 0, 19);
        cv.dc->LineTo(cv.dc, 23, 0);
        cv.dc->LineTo(cv.dc, 23, 19);
        cv.dc->Rectangle(cv.dc, 3, 3, 12, 9);
        cv.dc->Ellipse(cv.dc, 5, 4, 18, 15);
        // Both rays are the same point, which draws the whole outline.
        cv.dc->Arc(cv.dc, 1, 1, 10, 10, 10, 5, 10, 5);
        cv.dc->Polygon(cv.dc, tri, 3);
        // A wide pen is a case of its own: its strokes have to come out the same in both passes
        // too.
        cv.dc->SetPen(cv.dc, 0x80FF20, 3, ORVDC_PEN_SOLID);
        cv.dc->MoveTo(cv.dc, 1, 15);
        cv.dc->LineTo(cv.dc, 20, 12);
    };
    draw();
    EXPECT_NE(cv.image, before);
    // One pass of exclusive-or leaves destination xor pen.
    EXPECT_EQ(cv.image.pixel(0, 19) & 0xFFFFFF, (before.pixel(0, 19) ^ 0xFFFF00) & 0xFFFFFF);
    draw();
    EXPECT_EQ(cv.image, before);
}

// The box starts at (1,2) and its far edges are exclusive, so the outline must reach columns 1 to
// size and rows 2 to size + 1. Odd and even sizes are both tried, because an even one has no
// middle pixel to mirror about.
TEST(QImageDc, EllipseFillsItsBoxWithAClosedSymmetricOutline) {
    for (int size : {5, 8, 9, 16}) {
        Canvas cv(20, 20);
        cv.dc->SetPen(cv.dc, kRed, 1, ORVDC_PEN_SOLID);
        cv.dc->SetBrush(cv.dc, kBlue, ORVDC_BRUSH_NULL);
        cv.dc->Ellipse(cv.dc, 1, 2, 1 + size, 2 + size);
        const Pixels p = cv.Painted();
        // The starting values lie outside the canvas on the wrong side, so the first painted pixel
        // replaces them.
        int l = 99, t = 99, r = -1, b = -1;
        for (auto [x, y] : p) {
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
            // Mirroring turns column x into size + 1 - x: at size 5, column 1 pairs with 5 and 3
            // with itself. Rows turn into size + 3 - y, so 2 pairs with 6.
            EXPECT_TRUE(p.count({1 + size - 1 - (x - 1), y})) << size << " mirror x " << x << "," << y;
            EXPECT_TRUE(p.count({x, 2 + size - 1 - (y - 2)})) << size << " mirror y " << x << "," << y;
        }
        EXPECT_EQ(l, 1);
        EXPECT_EQ(r, size);
        EXPECT_EQ(t, 2);
        EXPECT_EQ(b, size + 1);
        // Closed: the centre cannot reach the border through unpainted pixels.
        std::set<std::pair<int, int>> seen;
        // A flood fill from the centre. It steps in four directions only, so an outline whose
        // pixels meet at their corners still holds it in.
        std::vector<std::pair<int, int>> todo{{1 + size / 2, 2 + size / 2}};
        bool escaped = false;
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            if (x < 0 || y < 0 || x >= 20 || y >= 20) continue;
            // The insert reports false for a pixel seen before, which keeps the fill from going
            // round for ever.
            if (p.count({x, y}) || !seen.insert({x, y}).second) continue;
            // Column 0 and row 0 lie outside the box at these sizes, so getting there means the
            // outline has a gap.
            if (x == 0 || y == 0) escaped = true;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.push_back({x + dx, y + dy});
        }
        EXPECT_FALSE(escaped) << size;
    }
}

TEST(QImageDc, HalfArcCoversOnlyItsSide) {
    Canvas cv(20, 20);
    cv.dc->SetPen(cv.dc, kRed, 1, ORVDC_PEN_SOLID);
    // Counter-clockwise from 12 o'clock to 6 o'clock: the left half.
    cv.dc->Arc(cv.dc, 2, 2, 13, 13, 7, 0, 7, 20);
    for (auto [x, y] : cv.Painted()) EXPECT_LE(x, 7) << x << "," << y;
    EXPECT_EQ(cv.image.pixel(2, 7) & 0xFFFFFF, 0xFF0000u);
}

TEST(QImageDc, ArcWithEqualRaysIsTheWholeOutline) {
    // The VSWR circle starts and ends on its right edge: all of it is drawn.
    Canvas arc(20, 20), ellipse(20, 20);
    // Both canvases get the same pen and no fill, so any difference comes from the outlines alone.
    for (Canvas* cv : {&arc, &ellipse}) {
        cv->dc->SetPen(cv->dc, kRed, 1, ORVDC_PEN_SOLID);
        cv->dc->SetBrush(cv->dc, kBlue, ORVDC_BRUSH_NULL);
    }
    arc.dc->Arc(arc.dc, 3, 4, 16, 15, 16, 9, 16, 9);
    ellipse.dc->Ellipse(ellipse.dc, 3, 4, 16, 15);
    // Without this check two empty pictures would also pass as equal.
    EXPECT_FALSE(arc.Painted().empty());
    EXPECT_EQ(arc.Painted(), ellipse.Painted());
}

TEST(QImageDc, DottedPenAlternatesThreeOnThreeOff) {
    Canvas cv(14, 3);
    cv.dc->SetPen(cv.dc, kRed, 1, ORVDC_PEN_DOT);
    cv.dc->MoveTo(cv.dc, 0, 1);
    cv.dc->LineTo(cv.dc, 14, 1);
    // Columns 0 to 2 are on and 3 to 5 off, and so on; the fifth dash starts at column 12 and is
    // cut to two pixels by the end at 14.
    EXPECT_EQ(cv.Art()[1], "###...###...##");
}

TEST(QImageDc, SaveAndRestoreBringThePenBack) {
    Canvas cv(6, 3);
    cv.dc->SetPen(cv.dc, kRed, 1, ORVDC_PEN_SOLID);
    cv.dc->SaveDc(cv.dc);
    cv.dc->SetPen(cv.dc, kBlue, 1, ORVDC_PEN_SOLID);
    // The blue pen is set after the save, so a restore that did nothing would give 'o' in the row
    // below.
    cv.dc->RestoreDc(cv.dc);
    cv.dc->MoveTo(cv.dc, 0, 1);
    cv.dc->LineTo(cv.dc, 3, 1);
    EXPECT_EQ(cv.Art()[1], "###...");
}

TEST(QImageDc, StretchedBitmapRepeatsEachSourcePixel) {
    // 2 x 2 source: red, blue / white, red (blue, green, red byte order).
    const uint8_t bits[] = {0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0};
    // A row holds two pixels of three bytes and is padded from 6 to 8, the stride given here; the
    // last two zeros of each row are that padding.
    const OrvDcBitmap bmp{2, 2, 8, bits};
    Canvas cv(6, 5);
    // Two source pixels stretched over four give blocks of 2 by 2. The white one lands at the
    // lower left, where it cannot be told from the background.
    cv.dc->StretchBits(cv.dc, 1, 1, 4, 4, &bmp, 0, 0, 2, 2);
    EXPECT_EQ(cv.Art(), (std::vector<std::string>{
                            "......",
                            ".##oo.",
                            ".##oo.",
                            "...##.",
                            "...##.",
                        }));
}

TEST(QImageDc, BitsReadGivesTheRectangleAndLeavesWhatLiesOutside) {
    Canvas cv(3, 2);
    cv.dc->SetPixel(cv.dc, 0, 0, kRed);
    cv.dc->SetPixel(cv.dc, 2, 1, kBlue);
    // From (1, 0), 3 x 2: the last column lies outside the surface.
    uint8_t bits[2 * 9];
    // Sevens mark the bytes that the call does not write.
    std::fill(std::begin(bits), std::end(bits), uint8_t(7));
    // Columns -1, 0 and 1 are read, so the first three bytes of each row belong to no pixel and
    // keep their sevens. The stride of 9 is exactly three pixels.
    cv.dc->GetBits(cv.dc, -1, 0, 3, 2, bits, 9);
    const uint8_t want[] = {7, 7, 7, 0, 0, 255, 255, 255, 255,  // outside, red, white
                            7, 7, 7, 255, 255, 255, 255, 255, 255};
    EXPECT_TRUE(std::equal(std::begin(bits), std::end(bits), std::begin(want)));
    cv.dc->GetBits(cv.dc, 1, 1, 2, 1, bits, 6);
    // The read covers (1,1) and (2,1), so the blue pixel begins at byte 3, after the white one.
    EXPECT_EQ(bits[3], 255);  // blue, green, red of the blue pixel
    EXPECT_EQ(bits[5], 0);
}

// Fonts need a GUI application object. It is made before the first test of
// this executable runs, so that tests wanting only an event loop find it.
class GuiApplicationEnv : public ::testing::Environment {
   public:
    void SetUp() override {
        // An application object that exists already is kept, as Qt allows just one at a time.
        if (QCoreApplication::instance()) return;
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
};
::testing::Environment* const kGuiApplicationEnv =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnv);

TEST(QImageDc, TextIsDrawnInsideItsExtent) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        GTEST_SKIP() << "another test made a non-GUI application object first";
    Canvas cv(80, 30);
    cv.dc->SetFont(cv.dc, "Arial", 10.0f, 0, 0);
    cv.dc->SetTextColor(cv.dc, kRed);
    int32_t w = 0, h = 0;
    cv.dc->TextExtent(cv.dc, "Hi", 2, &w, &h);
    // A loose lower bound, since the exact width depends on the fonts installed.
    EXPECT_GT(w, 5);
    EXPECT_GE(h, 12);
    cv.dc->TextOut(cv.dc, 10, 5, "Hi", 2);
    const Pixels p = cv.Painted();
    EXPECT_FALSE(p.empty());
    for (auto [x, y] : p) {
        // The text starts at (10,5), so its ink must lie within the measured width and height from
        // there. Callers lay out by the extent and would otherwise have ink cut off or
        // overlapping.
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 10 + w);
        EXPECT_GE(y, 5);
        EXPECT_LT(y, 5 + h);
    }
}

// Texts in a row share a painter; whatever comes between two texts sees the
// first one finished and is not changed by the second: a line drawn over a
// text, a copy taken of the picture, the picture replaced by a bigger one.
TEST(QImageDc, TextsInARowLeaveEarlierCopiesAndOtherDrawingAlone) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        GTEST_SKIP() << "another test made a non-GUI application object first";
    Canvas cv(80, 30);
    cv.dc->SetFont(cv.dc, "Arial", 10.0f, 0, 0);
    cv.dc->SetTextColor(cv.dc, kRed);
    cv.dc->SetPen(cv.dc, kBlue, 1, ORVDC_PEN_SOLID);
    cv.dc->TextOut(cv.dc, 2, 2, "Hi", 2);
    // Copying a QImage shares the pixels until one side is written. A painter kept open from the
    // first text could therefore write the second one into this copy as well.
    const QImage copy = *QImageDcImage(cv.dc);
    cv.dc->TextOut(cv.dc, 50, 2, "Hi", 2);
    cv.dc->MoveTo(cv.dc, 0, 8);
    cv.dc->LineTo(cv.dc, 45, 8);  // straight through the first text, just after a text
    // The line must be solid blue from column 0 to 44; a text finished too late would leave red on
    // top of it.
    for (int x = 0; x < 45; ++x) EXPECT_EQ(cv.image.pixel(x, 8) & 0xFFFFFF, 0x0000FFu) << x;
    int inCopy = 0, inImage = 0;
    // The first text starts at column 2 and the line stops at 44, so ink from column 45 on can
    // come just from the second text.
    for (int y = 0; y < 30; ++y)
        for (int x = 45; x < 80; ++x) {
            inCopy += (copy.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            inImage += (cv.image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        }
    EXPECT_EQ(inCopy, 0);
    EXPECT_GT(inImage, 0);
}

TEST(QImageDc, PictureBoxGrowsAndCopiesBetweenTexts) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        GTEST_SKIP() << "another test made a non-GUI application object first";
    PictureBox box;
    box.SetInnerSize(40, 20);
    box.SetBackColor(kWhite);
    box.SetForeColor(kRed);
    box.Dc()->TextOut(box.Dc(), 1, 1, "Hi", 2);
    // Taken before the box grows, this copy is the measure for what has to survive the change of
    // size.
    const QImage small = box.Image();
    box.SetInnerSize(120, 40);  // the picture is replaced while texts are being drawn
    box.Dc()->TextOut(box.Dc(), 80, 20, "Hi", 2);
    const QImage& big = box.Image();
    ASSERT_EQ(big.size(), QSize(120, 40));
    auto inked = [](const QImage& img, QRect r) {
        // The bottom and right of a QRect are its last pixels, not one past them, hence the
        // inclusive loops.
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    EXPECT_GT(inked(big, QRect(0, 0, 40, 20)), 0);     // the first text kept
    EXPECT_GT(inked(big, QRect(80, 20, 40, 20)), 0);   // the second drawn on the new picture
    // Equal ink in the old area shows that growing the box neither lost part of the first text nor
    // added to it, and that the copy stayed as it was.
    EXPECT_EQ(inked(small, QRect(0, 0, 40, 20)), inked(big, QRect(0, 0, 40, 20)));
}

// Without smoothing, at the small sizes of tables and scales, a decimal
// sign must not melt into the digit before or after it ("1.5" reading
// "15"): it stands in columns of its own, beside at least what the two
// sides show drawn alone, and the text's extent still holds all of it.
TEST(QImageDc, ADecimalSignKeepsAClearColumnOnEitherSide) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        GTEST_SKIP() << "another test made a non-GUI application object first";
    struct Drawn {
        // A run is a group of neighbouring columns with ink in them, so two signs that touch count
        // as one.
        int runs = 0, last = -1, width = 0;  // runs of inked columns, the last one, the extent
    };
    auto draw = [](const char* face, float size, bool bold, const std::string& text) {
        Canvas cv(80, 30);
        cv.dc->SetFont(cv.dc, face, size, bold ? 1 : 0, 0);
        cv.dc->SetTextColor(cv.dc, kRed);
        Drawn d;
        int32_t h = 0;
        cv.dc->TextExtent(cv.dc, text.c_str(), int32_t(text.size()), &d.width, &h);
        cv.dc->TextOut(cv.dc, 10, 5, text.c_str(), int32_t(text.size()));
        std::vector<bool> ink(80, false);
        for (auto [x, y] : cv.Painted()) ink[size_t(x)] = true;
        for (int x = 0; x < 80; ++x)
            if (ink[size_t(x)]) {
                // A run begins at an inked column whose left neighbour is empty, or at column 0.
                d.runs += x == 0 || !ink[size_t(x - 1)];
                d.last = x;
            }
        return d;
    };
    const struct {
        const char *text, *before, *after;
    } numbers[] = {{"1.0", "1", "0"}, {"-1.0", "-1", "0"}, {"1.5", "1", "5"}, {"21.13", "21", "13"},
                   {"4,7", "4", "7"}, {"0.25", "0", "25"}};
    for (const char* face : {"MS Sans Serif", "Arial"})
        for (float size : {6.0f, 6.75f, 7.5f, 8.25f, 9.0f, 9.75f, 10.5f})
            for (bool bold : {false, true})
                for (const auto& n : numbers) {
                    // The trace names the face, size, weight and text in a failure, which could
                    // not be told apart otherwise in this many combinations.
                    SCOPED_TRACE(std::string(face) + " " + std::to_string(size) + (bold ? " bold " : " ") + n.text);
                    const Drawn whole = draw(face, size, bold, n.text);
                    // The sign needs a run of its own beside those of the two sides. If "1" and
                    // "5" show one run each, "1.5" must show at least three; a point that melts
                    // into a digit gives two.
                    EXPECT_GE(whole.runs, draw(face, size, bold, n.before).runs + 1 + draw(face, size, bold, n.after).runs);
                    // The text starts at column 10, so its last inked column must come before 10
                    // plus the extent. Room made around the sign has to be counted in the width
                    // too.
                    EXPECT_LT(whole.last, 10 + whole.width);
                }
}

TEST(QImageDc, DesignFontsMapToTheirStandIns) {
    EXPECT_EQ(QImageDcFontFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(QImageDcFontFamily("courier new"), "Liberation Mono");
    EXPECT_EQ(QImageDcFontFamily("DejaVu Sans"), "DejaVu Sans");
}

}  // namespace

// ---- a curve of the trace library drawn on the raster context --------------

#include "orvgen.h"
#include "orvwav.h"

namespace {

// Runs the whole path from stored samples to pixels: a curve, its settings, its sweep and its
// window are filled by hand, and WvCvsDraw draws them on a Canvas.
TEST(QImageDcCurve, TraceDrawnByTheTraceLibraryMatchesPixelForPixel) {
    // 11 points 2 pixels apart; -D dB (0 <= D <= 5) lies at y = D.
    const double db[] = {-1, -1, -3, -3, 0, -2, -2, -2, -5, -5, -4};
    WvCurveImg curve{};
    curve.Points = 11;
    curve.XStep = 1.0;
    curve.NoValue = 1e33;
    curve.Hdr.RefUnit = 22;
    curve.Hdr.DataUnit = 22;
    WvCurveSlotRec& slot = curve.Slots[0][0];
    ASSERT_EQ(GenElemsAlloc(&slot.SmpBuf, 11, 4, 0), 0);
    // The buffer is reached by locking it and given back before drawing. The pointer must not be
    // used after the unlock.
    auto* s = static_cast<int32_t*>(GenElemsLock(&slot.SmpBuf));
    ASSERT_NE(s, nullptr);
    // Point 4 gets the largest 32-bit value instead of its entry in db, and the curve breaks
    // there: columns 7 to 9 stay white. The others are scaled and cut to whole numbers, so -1
    // becomes -58054.
    for (int i = 0; i < 11; ++i) s[i] = i == 4 ? 0x7FFFFFFF : int32_t(db[i] * 58054.90123374351);
    GenElemsUnlock(&slot.SmpBuf);
    slot.Count = 11;

    WvSettingsImg settings{};
    settings.MeasMode = 1;
    WvSweepImg sweep{};
    sweep.XDiv = 1.0;
    sweep.YMid = -5.5;
    sweep.YDiv = 1.0;
    sweep.TraceMath = 1;
    WvWindowImg window{};
    window.PlotRect = {0, 0, 20, 10};

    Canvas cv(22, 8);
    // Point 2 lies at x = 4 and, with -3 dB, at y = 3. The last point of each piece is painted as
    // well, at (6,3) and (20,4), although a line by itself leaves its end out.
    WvCvsDraw(cv.dc, &curve, &settings, &sweep, 0, &window, 10, 10, kRed);
    // The picture is already in the image, so the samples can go before it is compared.
    GenElemsFree(&slot.SmpBuf);
    EXPECT_EQ(cv.Art(), (std::vector<std::string>{
                            "......................",
                            "###...................",
                            "...#......#####.......",
                            "....###........#......",
                            "...............#...##.",
                            "................###...",
                            "......................",
                            "......................",
                        }));
}

}  // namespace
