// The preview page without its dialog: pixels and inches, the handle under
// the pointer, drags held inside the printable area, the inverted handles
// and frame, and redrawing only what a change touched.
#include <gtest/gtest.h>

#include <cmath>

#include "export/prtpicts.h"
#include "export/prvdrag.h"
#include "export/prvdraw.h"
#include "platform/locale.h"
#include "print_fixture.h"

namespace {

class PrvPage : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        PreviewBox(300);  // 300 x 425 pixels; 1 inch is 36 pixels
        gPvDrag = PvDragRec{};
    }
    void TearDown() override {
        LocClearOverride();
        PrintTest::TearDown();
    }
    // Picture 0 of the page at that preview rectangle.
    void OnePicture(int16_t win, const PrtPixRect& r) {
        // AddPict gives the picture a place of its own and makes it the current one, so the
        // rectangle has to be set afterwards. Index 0 is right only while the page was empty
        // before.
        AddPict(win);
        PrvSetRect(0, r);
        gPrvCurrent = 0;
    }
};

bool operator==(const PrtPixRect& a, const PrtPixRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

}  // namespace

TEST_F(PrvPage, PixelsAndInchesMeetAtThePapersScale) {
    EXPECT_EQ(PrvInchToPx(1, true), 36);
    const PrtPixRect a = PrvMarginRect();
    // The scale is 300 / 8.25, or 36.36 pixels an inch, so 36 pixels are only 0.99 inch. The
    // margin rectangle fits edges rounded one by one: the right one is 7.25 inches, 263.6 pixels,
    // so 264 - 36 gives 228, where 6.25 inches alone would give 227.
    EXPECT_TRUE((a == PrtPixRect{36, 36, 228, 353})) << a.Left << " " << a.Top << " " << a.Width << " " << a.Height;
    EXPECT_NEAR(PrvPxToInch(36, true), 0.99f, 1e-4);

    // Before the box is placed there is no scale: nothing converts to an
    // infinite length, and a page rectangle stays as it is.
    gPrvScale = 0;
    EXPECT_EQ(PrvPxToInch(100, true), 0);
    PrtRectF page{1, 2, 3, 4};
    PrvPreviewToPage({10, 10, 50, 50}, page);
    EXPECT_FLOAT_EQ(page.Left, 1);
    EXPECT_FLOAT_EQ(page.Height, 4);
    OnePicture(Trace(), {40, 40, 100, 80});
    gPrtPicts[0].Page = {1.5f, 1.5f, 3, 2};
    PvStoreLayout();
    EXPECT_FLOAT_EQ(gPrtLayouts[0].Left, 1.5f);
    EXPECT_FLOAT_EQ(gPrtLayouts[0].Width, 3);
    EXPECT_EQ(gPrtLayouts[1].Type, 0);
    EXPECT_TRUE(PrtRectIsUnset({gPrtLayouts[1].Left, gPrtLayouts[1].Top, gPrtLayouts[1].Width, gPrtLayouts[1].Height}));
}

TEST_F(PrvPage, PositionsReadInTheLocalesUnit) {
    LocSettingsRec loc;
    loc.decimalSep = ".";
    loc.metric = true;
    LocSetOverride(loc);
    EXPECT_EQ(PrvPosText(1), "25.40mm");
    loc.decimalSep = ",";
    LocSetOverride(loc);
    EXPECT_EQ(PrvPosText(1), "25,40mm");
    loc.metric = false;
    LocSetOverride(loc);
    EXPECT_EQ(PrvPosText(1), "1,000\"");
}

TEST_F(PrvPage, TheHandleUnderThePointer) {
    OnePicture(Trace(), {50, 60, 100, 80});
    struct Case {
        int x, y;
        int16_t want;
    };
    // Handles count clockwise from 1 at the middle of the top edge to 8 at the top left corner; 9
    // is the inside and 0 is a miss. A handle reaches two pixels out: the last column is 50 + 100
    // - 1 = 149, so 151 still hits and 152 misses.
    const Case cases[] = {
        {47, 100, 0}, {48, 58, 8},  {100, 60, 1}, {149, 60, 2},  {149, 100, 3}, {151, 141, 4},
        {100, 139, 5}, {50, 139, 6}, {50, 100, 7}, {100, 100, 9}, {152, 100, 0}, {100, 142, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(PvHitTest(0, c.x, c.y), c.want) << c.x << "," << c.y;
    EXPECT_EQ(PvHitTest(1, 100, 100), 0) << "not a picture";
    EXPECT_EQ(PvHandlePointer(4), PvHandlePointer(8));
    EXPECT_EQ(PvHandlePointer(9), 5);
}

TEST_F(PrvPage, DragsStopAtThePrintableArea) {
    OnePicture(Trace(), {50, 60, 100, 80});  // margins at 36 .. 264 and 36 .. 389
    struct Case {
        int16_t state;
        int32_t dx, dy, wantDx, wantDy;
        bool limited;
    };
    // The picture spans 50 to 150 and 60 to 140, so the right edge can move 264 - 150 = 114, the
    // bottom 389 - 140 = 249, the left -14 and the top -24. A handle limits only the directions it
    // moves: the top handle, state 1, leaves dx at 500 and reports no limit.
    const Case cases[] = {
        {3, 200, 0, 114, 0, true},   {7, -30, 0, -14, 0, true}, {9, 5, -40, 5, -24, true},
        {5, 0, 10, 0, 10, false},    {1, 500, 0, 500, 0, false}, {4, 300, 300, 114, 249, true},
    };
    for (const Case& c : cases) {
        gPvDrag.State = c.state;
        int32_t dx = c.dx, dy = c.dy;
        EXPECT_EQ(PvClampDrag(dx, dy), c.limited) << c.state;
        EXPECT_EQ(dx, c.wantDx) << c.state;
        EXPECT_EQ(dy, c.wantDy) << c.state;
    }
}

TEST_F(PrvPage, ResizingATracePictureTakesAnyShapeInsideTheMargins) {
    OnePicture(Trace(), {50, 60, 100, 80});
    struct Case {
        int16_t state;
        int32_t dx, dy;
        PrtPixRect want;
    };
    // A top edge moved by 78 would leave a height of 2, which becomes 8. State 3 would put the
    // right edge at 350, past the margin at 264, and the whole change is refused, not cut short as
    // PvClampDrag does.
    const Case cases[] = {
        {4, 10, 5, {50, 60, 110, 85}},  {8, 5, 5, {55, 65, 95, 75}},   {2, 4, -3, {50, 57, 104, 83}},
        {6, -4, 3, {46, 60, 104, 83}},  {1, 0, 78, {50, 138, 100, 8}}, {3, 200, 0, {50, 60, 100, 80}},
        {7, -20, 0, {30, 60, 120, 80}},
    };
    for (const Case& c : cases) {
        PrvSetRect(0, {50, 60, 100, 80});
        gPvDrag.State = c.state;
        PvResizeRect(c.dx, c.dy);
        const PrtPixRect r = PrvRectOf(0);
        // For state 7 the table gives where the left edge would have gone, 30, outside the margin
        // at 36, so the result is compared with the start instead.
        if (c.state == 7) {
            EXPECT_TRUE((r == PrtPixRect{50, 60, 100, 80})) << "past the left margin: refused";
            continue;
        }
        EXPECT_TRUE(r == c.want) << c.state << ": " << r.Left << " " << r.Top << " " << r.Width << " " << r.Height;
    }
}

TEST_F(PrvPage, AScreenPictureKeepsItsAspectAndTheLargerMovementDecides) {
    OnePicture(Screen(), {50, 60, 100, 100});
    const float a = PrtPictAspect(0);
    // The start has to have the screen's aspect already, or the side that follows would jump by
    // more than the drag. The ratios get 0.03 of slack because both sides are whole pixels.
    PrvSetRect(0, {50, 60, 100, int32_t(100 / a)});
    gPvDrag.State = 4;
    const PrtPixRect r0 = PrvRectOf(0);
    PvResizeRect(10, 3);
    PrtPixRect r = PrvRectOf(0);
    EXPECT_EQ(r.Width, r0.Width + 10) << "dx is the larger";
    EXPECT_NEAR(float(r.Width) / float(r.Height), a, 0.03f);
    PrvSetRect(0, r0);
    PvResizeRect(2, 6);
    r = PrvRectOf(0);
    EXPECT_EQ(r.Height, r0.Height + 6) << "dy is the larger";
    EXPECT_NEAR(float(r.Width) / float(r.Height), a, 0.03f);
    EXPECT_EQ(r.Left, r0.Left);
    EXPECT_EQ(r.Top, r0.Top);
}

TEST_F(PrvPage, HandlesAndTheDragFrameDrawnTwiceAreGone) {
    OnePicture(Trace(), {50, 60, 100, 80});
    PrvRedrawAll();
    const QImage before = box->Image().copy();
    for (bool frame : {false, true}) {
        SCOPED_TRACE(frame ? "drag frame" : "handles");
        auto draw = [&] {
            if (frame)
                PvDrawDragFrame(9, PrvRectOf(0));
            else
                PrvDrawSelection(true, PrvRectOf(0));
        };
        // Drawing inverts pixels, so a second pass restores them. The first comparison proves that
        // something was drawn; without it a draw that does nothing would pass.
        draw();
        EXPECT_NE(box->Image(), before);
        draw();
        EXPECT_EQ(box->Image(), before);
    }
    // Without Border the grey outline stays where handles crossed it.
    gPrtPicts[0].Border = 0;
    PrvRedrawAll();
    const QImage grey = box->Image().copy();
    PrvDrawSelection(true, PrvRectOf(0));
    PrvDrawSelection(true, PrvRectOf(0));
    EXPECT_EQ(box->Image(), grey);
}

TEST_F(PrvPage, ErasingAPictureMarksEveryPictureInItsChainOfOverlaps) {
    const int16_t a = Trace(), b = Trace(), c = Trace();
    for (int16_t w : {a, b, c}) AddPict(w);
    // Picture 0 spans 1 to 3 inches, picture 1 spans 2.5 to 4.5 and picture 2 spans 4 to 6, so 0
    // and 2 are linked only through 1. Picture 2 has to be marked all the same, since redrawing 1
    // paints over the corner they share.
    const PrtRectF pages[] = {{1, 1, 2, 2}, {2.5f, 2.5f, 2, 2}, {4, 4, 2, 2}};
    for (int16_t i = 0; i < 3; ++i) {
        gPrtPicts[i].Page = pages[i];
        PrvPlacePict(i);
        gPrtPicts[i].Redraw = 0;
    }
    ASSERT_FALSE(PrvOverlaps(PrvRectOf(0), PrvRectOf(2)));
    PrvErasePict(0, gPrtPicts[0].Page);
    EXPECT_EQ(gPrtPicts[0].Redraw, 1);
    EXPECT_EQ(gPrtPicts[1].Redraw, 1);
    EXPECT_EQ(gPrtPicts[2].Redraw, 1);
}

TEST_F(PrvPage, MovingAPictureOffAnotherRedrawsTheCoveredOne) {
    const int16_t back = Trace(), front = Screen("Ref\t-10 dBm\r\n");
    AddPict(back);
    AddPict(front);
    gPrtPicts[0].Page = {1, 1, 4, 3};
    gPrtPicts[1].Page = {2, 2, 2, 2};
    gPrtPicts[0].OrderKey = 0;
    gPrtPicts[1].OrderKey = 1;
    for (int16_t i : {0, 1}) PrvPlacePict(i);
    gPrvCurrent = 1;
    PrvRedrawAll();
    const PrtPixRect old = PrvRectOf(1);
    // Drag the front picture down, clear of the back one.
    gPvDrag.State = kPvMove;
    gPvDrag.OutlinePending = true;
    PvDragStep(0, 150);
    PvEndDrag();
    gPvDrag.State = 0;
    // Copied before the full redraw, which paints the same box; otherwise the image would be
    // compared with itself.
    const QImage moved = box->Image().copy();
    EXPECT_NE(moved.pixel(old.Left + old.Width / 2, old.Top + old.Height / 2), qRgb(255, 255, 255))
        << "the back picture shows where the front one was";
    PrvRedrawAll();
    EXPECT_EQ(moved, box->Image()) << "the partial redraw gives the same page as a full one";
    EXPECT_GT(gPrtPicts[1].Page.Top, 2.5f);
}
