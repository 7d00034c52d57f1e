// The repaint as a whole: nothing before the first content, the curve area of
// a tiny picture, a black-and-white print that leaves the window as it was,
// and the main window showing trace windows of three kinds, grabbed from its
// MDI area.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <cstdlib>

#include "app/mfmain.h"
#include "export/prtpage.h"
#include "frame/descbox.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "render_fixture.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winlayout.h"
#include "windows/winviewcmds.h"

using namespace rt;

namespace {

// The two black-and-white switches are globals. Resetting them here, before the windows are
// closed, keeps a test that stops at a failed assertion from passing its setting on to the next.
class Drawing : public RenderTest {
protected:
    void TearDown() override {
        gPrtBw = gPrvBw = 0;
        RenderTest::TearDown();
    }
};

// The same byte order as Pixel, but for pixels of any QImage, such as a grab of the MDI area.
uint32_t Bgr(QRgb p) { return uint32_t(qRed(p)) | (uint32_t(qGreen(p)) << 8) | (uint32_t(qBlue(p)) << 16); }

}  // namespace

TEST_F(Drawing, NothingIsPaintedBeforeTheFirstContent) {
    WinPlaceRec place;
    bool reuse = false;
    // The window is taken directly because NewWindow would mark it as drawn, and that mark is what
    // this test switches on by hand. Until then WvDraw returns false and leaves the draw counter
    // alone, as it does for window number 0.
    const int16_t win = WvWinGet(0, 1, 0, place, reuse, 0, 1);
    ASSERT_GT(win, 0);
    const int32_t before = gWvDrawCount;
    EXPECT_FALSE(WvDraw(win, true));
    EXPECT_FALSE(WvDraw(0, true));
    EXPECT_EQ(gWvDrawCount, before);
    WinSetDrawn(true, win);
    EXPECT_TRUE(WvDraw(win, true));
    EXPECT_EQ(gWvDrawCount, before + 1);
}

TEST_F(Drawing, ATinyPictureKeepsAnEvenCurveAreaOfTenPixels) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    WvWindowRec& w = Win(win);
    PictureBox box;
    // The sizes go from roomy to degenerate. The last two are smaller than ten pixels, so there
    // the curve area has to reach beyond the picture to keep its minimum.
    for (auto [width, height] : {std::pair{60, 40}, {21, 13}, {3, 2}, {1, 1}}) {
        box.SetInnerSize(width, height);
        // The right and bottom edges are inclusive: a picture 60 pixels wide ends at 59.
        w.RcPict = {0, 0, width - 1, height - 1};
        WvDrawWin(&box, w, true);
        const GnlRect& c = w.RcCurves;
        EXPECT_GE(c.right - c.left, 10) << width << "x" << height;
        EXPECT_GE(c.bottom - c.top, 10) << width << "x" << height;
        EXPECT_EQ((c.right - c.left) % 2, 0) << width << "x" << height;
        EXPECT_EQ((c.bottom - c.top) % 2, 0) << width << "x" << height;
    }
}

TEST_F(Drawing, BlackAndWhitePrintLeavesTheScreenColours) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    AddSweep(win, Sim("13", "analyzer"));
    WvWindowRec& w = Win(win);
    // A copy, while w refers to the live record, so comparing the two after each print shows
    // whatever the print left changed.
    const WvWindowRec winBefore = w;
    const uint32_t sweepColour = gWvSweepRecs[w.ActWv].Color;
    const QImage screen = Graph(win)->Image().copy();
    PictureBox page;
    page.SetInnerSize(700, 500);
    // Black and white goes first, so the colour pass also proves that the switch left nothing
    // behind in the colours.
    for (int16_t bw : {1, 0}) {
        gPrtBw = bw;
        WvGraphToPbError(win, &page, {0, 0, 699, 499}, true);
        int screenColours = 0, white = 0;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 700; ++x) {
                const uint32_t c = Bgr(page.Image().pixel(x, y));
                // The alternatives are joined by a logical or, so a pixel counts once even if two
                // of the colours are equal.
                screenColours += c == winBefore.ColBg || c == winBefore.ColGrid || c == sweepColour;
                white += c == 0xFFFFFF;
            }
        if (bw) {
            EXPECT_EQ(screenColours, 0) << "black, grey and white only";
            // More than 175000 of the 350000 pixels must be white, which a page with a coloured
            // background could not reach.
            EXPECT_GT(white, 700 * 500 / 2);
        } else {
            EXPECT_GT(screenColours, 700 * 500 / 2) << "in colour without the switch";
        }
        EXPECT_EQ(w.ColBg, winBefore.ColBg);
        EXPECT_EQ(w.ColGrid, winBefore.ColGrid);
        EXPECT_EQ(w.ColText, winBefore.ColText);
        EXPECT_EQ(gWvSweepRecs[w.ActWv].Color, sweepColour);
        EXPECT_EQ(w.RcPict.right, winBefore.RcPict.right);
        EXPECT_EQ(w.RcCurves.bottom, winBefore.RcCurves.bottom);
        EXPECT_EQ(w.Fonts[1].FontSize, winBefore.Fonts[1].FontSize);
        EXPECT_TRUE(Graph(win)->Image() == screen) << "the screen picture is untouched";
    }
}

// The main window with an analyzer, a Smith chart and a constellation window
// as the user sees them: each graph inside the MDI area in the default
// colours, each trace inside its curve area (outside it only the x mark
// below the grid).
TEST_F(Drawing, VisibleTraceWindowsInTheMainWindow) {
    // Braced initialisers are evaluated from left to right, so wins[0] is the analyzer window that
    // the lines below rely on.
    const int16_t wins[] = {NewWindow(Sim("13", "analyzer")), NewWindow(Sim("13", "tracking")),
                            NewWindow(Sim("63", "dtv"))};
    // Checked for the three windows before Win is used, since it dereferences the record.
    for (int16_t win : wins) ASSERT_GT(win, 0);
    for (int16_t win : wins) {
        WinInitViewResult(win, true);
        WinInitViewPassFail(win, 1);
    }
    gWvSweepRecs[Win(wins[0]).ActWv].LowLLCheck = 2;
    gWvCurveRecs[WvGetCvIdx(Win(wins[0]).ActWv)].Verdict = 2;
    WinArrange(1);
    // Events raised by the arranging are handled before the repaint, so that each graph is drawn
    // at its final size. The later pass comes before the grab for the same reason.
    DoEvents();
    for (int16_t win : wins) WvDraw(win, true);
    DoEvents();
    // For looking at the result: the variable gives the milliseconds the windows stay on screen.
    // Unset, there is no wait.
    if (const char* hold = std::getenv("ORVISTA_RENDER_HOLD_MS")) EvSleep(std::atoi(hold));
    const QImage mdi = gMfMain->MdiClient->grab().toImage();
    ASSERT_FALSE(mdi.isNull());
    for (int16_t win : wins) {
        SCOPED_TRACE(win);
        const WvWindowRec& w = Win(win);
        const PictureBox* g = Graph(win);
        // The graph's origin in MDI area coordinates; the pixel loop adds it to reach the same
        // point in the grabbed image. The containment check below keeps those reads inside the
        // image.
        const QPoint o = g->mapTo(gMfMain->MdiClient, QPoint(0, 0));
        ASSERT_TRUE(mdi.rect().contains(QRect(o, g->size())));
        const uint32_t trace = gWvSweepRecs[w.ActWv].Color;
        // The loop looks for this fixed value, so the counts mean something only if the sweep
        // really has the default colour.
        EXPECT_EQ(trace, 0x80FFFFu);
        int bg = 0, grid = 0, inside = 0, outside = 0;
        for (int y = 0; y < g->height(); ++y)
            for (int x = 0; x < g->width(); ++x) {
                const uint32_t c = Bgr(mdi.pixel(o.x() + x, o.y() + y));
                bg += c == 0xA00000;
                grid += c == 0xC08080;
                if (c != 0x80FFFF) continue;
                const bool in = x >= w.RcCurves.left && x <= w.RcCurves.right && y >= w.RcCurves.top &&
                                y <= w.RcCurves.bottom;
                // Exempts the eight rows right below the grid: with the grid's bottom at 300, rows
                // 301 to 308. A trace-coloured pixel there adds to neither count, while one
                // elsewhere outside the curve area adds to outside.
                const bool xMark = y > w.RcGrid.bottom && y <= w.RcGrid.bottom + 8;
                in ? ++inside : outside += !xMark;
            }
        EXPECT_GT(bg, g->width() * g->height() / 3);
        EXPECT_GT(grid, 100);
        EXPECT_GT(inside, 50);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(Drawing, PaintToPbAddsTheDescriptionBelowTheGraph) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    gWinDescr[win] = "First line\r\nSecond line";
    DescrSetText(win);
    WinShowDescr(true, win);
    DoEvents();
    const PictureBox* graph = Graph(win);
    const int gw = graph->ScaleWidth(), gh = graph->ScaleHeight();
    ASSERT_GT(DescrHeight(win), 0);
    PictureBox box;
    // Attached before the paint, so that the texts written to this box are recorded.
    TextLog log(&box);
    WvPaintToPb(win, &box);
    EXPECT_EQ(box.ScaleWidth(), gw);
    EXPECT_EQ(box.ScaleHeight(), gh + DescrHeight(win));
    const uint32_t text = Win(win).ColText;
    // One row of pixels from 0 to gw - 1: a count of gw means the line has no gap. The description
    // starts in the row after it.
    EXPECT_EQ(CountIn(&box, text, 0, gh, gw - 1, gh), gw) << "the line across";
    EXPECT_EQ(Bgr(box.Image().pixel(gw / 2, gh / 2)), Bgr(graph->Image().pixel(gw / 2, gh / 2))) << "the graph 1:1";
    // No text of the graph itself appears in the log, so the graph reaches the box as a picture
    // rather than as text drawn again.
    ASSERT_EQ(log.Texts(), (std::vector<std::string>{"First line", "Second line"}));
    EXPECT_EQ(log.texts[0].x, 1);
    EXPECT_EQ(log.texts[0].y, gh + 1);
    EXPECT_GT(log.texts[1].y, log.texts[0].y);
    WinShowDescr(false, win);
    DoEvents();
    TextLog none(&box);
    WvPaintToPb(win, &box);
    // The same gh as measured with the description shown: hiding it removes the strip below and
    // leaves the graph's height alone.
    EXPECT_EQ(box.ScaleHeight(), gh);
    EXPECT_TRUE(none.texts.empty());
}

TEST_F(Drawing, AxisTextsFollowTheirDefaultUnlessTheUserGaveOne) {
    const int16_t win = NewWindow(Sim("13", "analyzer"));
    ASSERT_GT(win, 0);
    WvSweepRec& s = gWvSweepRecs[Win(win).ActWv];
    WvUpdAxisTexts(Win(win));
    // Copies, because s refers to the live record and its texts are overwritten below.
    const std::string x = s.XText, y = s.YText;
    EXPECT_NE(x.find("/Div"), std::string::npos);
    EXPECT_EQ(y, "dBm");
    s.XText = "Frequency";
    s.XTextUser = -1;
    // The percent sign must come through the update unchanged, so a user text is not treated as a
    // format.
    s.YText = "Level %s";
    s.YTextUser = -1;
    WvUpdAxisTexts(Win(win));
    EXPECT_EQ(s.XText, "Frequency");
    EXPECT_EQ(s.YText, "Level %s");
    s.XText = x;  // a user text equal to the default is the default again
    WvUpdAxisTexts(Win(win));
    EXPECT_EQ(s.XTextUser, 0);
    EXPECT_NE(s.YTextUser, 0);
    // Clearing the flag is enough: the next update replaces the leftover user text with the
    // default.
    s.YTextUser = 0;
    WvUpdAxisTexts(Win(win));
    EXPECT_EQ(s.YText, "dBm");
}
