// The print preview dialog driven as a user drives it: synthesized mouse and
// key input on the page, its buttons and check boxes, and what Close and
// Cancel leave behind.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "export/fmpreview.h"
#include "export/prtpicts.h"
#include "export/prvdrag.h"
#include "export/prvdraw.h"
#include "platform/eventloop.h"
#include "print_fixture.h"
#include "windows/dialogs/fmwinsel.h"
#include "windows/registry.h"

namespace {

// A printer of 8.5 x 11 in at 600 ppi with a quarter inch it cannot print
// on each side.
const PrtCapsRec kLetter{true, 600, 600, 5100, 6600, (8.5 - 0.5) * 25.4, (11 - 0.5) * 25.4};

// Runs every test on the kLetter printer with half-inch margins. A test prepares its windows and
// layout first, then passes Preview a function that works on the open dialog; checks placed after
// Preview see what the closed dialog left behind.
class FmPreviewTest : public PrintTest {
protected:
    // The base SetUp runs first, because the PDF path is built from dir. The margins of 0.5 in are
    // wider than the 0.25 in that kLetter cannot print on.
    void SetUp() override {
        PrintTest::SetUp();
        setenv("ORVISTA_PRINT_PDF", (dir + "/preview.pdf").c_str(), 1);
        gPrtCapsOverride = &kLetter;
        gPageLeft = gPageTop = gPageRight = gPageBottom = 0.5f;
    }
    void TearDown() override {
        unsetenv("ORVISTA_PRINT_PDF");
        PrintTest::TearDown();
    }
    // Opens the preview; inside, test runs on the shown dialog, then Close
    // (or whatever test pressed) ends it.
    void Preview(const std::function<void(FmPreview*)>& test) {
        // Answer has to be given its handler before PrvOpenCmd opens the dialog. If no dialog came
        // up, none of the checks in test would run, and without ran the test would pass all the
        // same.
        bool ran = false;
        Answer([&](QDialog* d) {
            auto* f = dynamic_cast<FmPreview*>(d);
            ASSERT_NE(f, nullptr) << d->objectName().toStdString();
            ran = true;
            test(f);
            // A failed ASSERT inside test returns from that function alone, so the dialog can
            // still be open here and has to be closed.
            if (f->isVisible()) f->BtClose->click();
        });
        PrvOpenCmd();
        EXPECT_TRUE(ran);
    }
    // The last pixel inside the rectangle, moved by dx and dy: Left 40 and Width 120 give x = 40 +
    // 120 - 1 = 159.
    static QPoint Corner(const PrtPixRect& r, int dx = 0, int dy = 0) {
        return {r.Left + r.Width - 1 + dx, r.Top + r.Height - 1 + dy};
    }
    static QPoint Middle(const PrtPixRect& r) { return {r.Left + r.Width / 2, r.Top + r.Height / 2}; }
    // A mouse drag on the page with the button held through the moves.
    static void Drag(FmPreview* f, QPoint from, QPoint to, bool release = true) {
        QTest::mousePress(f->PbPreview, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(f->PbPreview, (from + to) / 2);
        QTest::mouseMove(f->PbPreview, to);
        // With release false the button stays down, so that a test can act in the middle of the
        // drag.
        if (release) QTest::mouseRelease(f->PbPreview, Qt::LeftButton, Qt::NoModifier, to);
    }
};

// Compares whole pixels without tolerance, so a picture put back one pixel off counts as
// different.
bool Same(const PrtPixRect& a, const PrtPixRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

}  // namespace

TEST_F(FmPreviewTest, WithoutLayoutThePageHoldsTheActiveWindowAcrossTheMargins) {
    Trace();
    // Two windows are open and the second is made active; the count of 1 below shows that the
    // other one stays out of the preview.
    const int16_t active = Trace();
    WinSetActive(active);
    Preview([&](FmPreview* f) {
        EXPECT_EQ(f->windowTitle(), "Print Preview");
        ASSERT_EQ(gPrtPictCount, 1);
        EXPECT_EQ(gPrtPicts[0].Win, active);
        const float m = PrtDefaultMargin();
        EXPECT_FLOAT_EQ(gPrtPicts[0].Page.Left, m);
        EXPECT_NEAR(gPrtPicts[0].Page.Width, PrtPaperSize(true) - 2 * m, 1e-4);
        const PrtPixRect r = PrvRectOf(0);
        // The labels show where the picture stands on the preview.
        PrtRectF shown;
        PrvPreviewToPage(r, shown);
        // The picture lies on whole preview pixels, so its place read back from them can differ a
        // little from the margin; two pixels' worth is allowed.
        EXPECT_NEAR(shown.Left, m, 2 * PrvPxToInch(1, true));
        EXPECT_EQ(f->LbPosVal[0]->text().toStdString(), PrvPosText(shown.Left));
        EXPECT_EQ(f->LbPosVal[2]->text().toStdString(), PrvPosText(shown.Left + shown.Width));
        EXPECT_NE(f->PbPreview->Image().pixel(Middle(r)), qRgb(255, 255, 255)) << "the window is drawn";
        EXPECT_TRUE(f->BtDel->isEnabled());
    });
    EXPECT_EQ(gPrtLayouts[0].Type, 1) << "Close stores the page";
    EXPECT_NEAR(gPrtLayouts[0].Width, PrtPaperSize(true) - 2 * PrtDefaultMargin(), 0.02);
    EXPECT_EQ(gPrtLayouts[1].Type, 0);
}

TEST_F(FmPreviewTest, DraggingAScreenCornerKeepsItsAspect) {
    WinSetActive(Screen("Ref\t-10 dBm\r\n"));
    Preview([&](FmPreview* f) {
        ASSERT_EQ(gPrtPictCount, 1);
        // Room to grow: make the picture small first.
        PrvSetRect(0, {40, 40, 120, int32_t(120 / PrtPictAspect(0))});
        // PrvSetRect is given preview pixels. The page rectangle is set from them here, so that
        // both agree before the drag begins.
        PrvPreviewToPage(PrvRectOf(0), gPrtPicts[0].Page);
        PrvRedrawAll();
        const PrtPixRect r0 = PrvRectOf(0);
        // 30 pixels right against 4 down: the width must grow by the full 30 and the height follow
        // from the aspect. Led by the 4, the width would grow by just 4 times the aspect.
        Drag(f, Corner(r0), Corner(r0, 30, 4));
        const PrtPixRect r = PrvRectOf(0);
        EXPECT_EQ(r.Width, r0.Width + 30) << "the larger movement decides";
        EXPECT_NEAR(float(r.Width) / float(r.Height), PrtPictAspect(0), 0.02f);
        EXPECT_NEAR(gPrtPicts[0].Page.Width / gPrtPicts[0].Page.Height, PrtPictAspect(0), 0.02f);
        EXPECT_EQ(gPvDrag.State, 0);
    });
}

TEST_F(FmPreviewTest, ShiftArrowsMoveOneEdgeUntilShiftIsReleased) {
    WinSetActive(Trace());
    Preview([&](FmPreview* f) {
        PrvSetRect(0, {40, 40, 120, 90});
        PrvPreviewToPage(PrvRectOf(0), gPrtPicts[0].Page);
        const PrtRectF page0 = gPrtPicts[0].Page;
        QTest::keyPress(f, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyPress(f, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(PrvRectOf(0).Width, 122);
        // The first arrow chose the right edge, and while Shift is held Left moves that same edge:
        // 120 + 1 + 1 - 1 = 121, with Left still at 40.
        QTest::keyPress(f, Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_EQ(PrvRectOf(0).Width, 121) << "the right edge comes back";
        EXPECT_EQ(PrvRectOf(0).Left, 40);
        EXPECT_FLOAT_EQ(gPrtPicts[0].Page.Width, page0.Width) << "not stored while Shift is held";
        // Releasing Shift ends the resize, and now the 121 pixels are turned into the page width.
        QTest::keyRelease(f, Qt::Key_Shift, Qt::NoModifier);
        EXPECT_EQ(gPvDrag.State, 0);
        EXPECT_NEAR(gPrtPicts[0].Page.Width, PrvPxToInch(121, true), 1e-4);
        // Alt moves the whole picture; its release stores the place.
        QTest::keyPress(f, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(PrvRectOf(0).Top, 41);
        QTest::keyRelease(f, Qt::Key_Alt, Qt::NoModifier);
        EXPECT_NEAR(gPrtPicts[0].Page.Top, PrvPxToInch(41, false), 1e-4);
    });
}

TEST_F(FmPreviewTest, EscapePutsADraggedPictureBack) {
    WinSetActive(Trace());
    Preview([&](FmPreview* f) {
        const PrtPixRect r0 = PrvRectOf(0);
        const PrtRectF page0 = gPrtPicts[0].Page;
        // Halving the picture gives it room to move by 25 and 30 pixels.
        PrvSetRect(0, {r0.Left, r0.Top, r0.Width / 2, r0.Height / 2});
        PrvPreviewToPage(PrvRectOf(0), gPrtPicts[0].Page);
        const PrtPixRect small = PrvRectOf(0);
        // The button is still held when Escape arrives, so the key meets a drag in progress.
        Drag(f, Middle(small), Middle(small) + QPoint(25, 30), false);
        EXPECT_EQ(PrvRectOf(0).Left, small.Left + 25);
        QTest::keyClick(f, Qt::Key_Escape);
        EXPECT_TRUE(f->isVisible()) << "Esc is swallowed";
        EXPECT_TRUE(Same(PrvRectOf(0), small));
        // The late release lies at the dragged position and must not bring the cancelled move
        // back.
        QTest::mouseRelease(f->PbPreview, Qt::LeftButton, Qt::NoModifier, Middle(small) + QPoint(25, 30));
        EXPECT_TRUE(Same(PrvRectOf(0), small));
        // Escape goes back to the start of the drag, not to the size the preview opened with: the
        // page width is still the halved one.
        EXPECT_LT(gPrtPicts[0].Page.Width, page0.Width);
    });
}

TEST_F(FmPreviewTest, InsertingPastTenAddsWhatFitsAndSaysSo) {
    std::vector<int16_t> wins;
    for (int k = 0; k < 10; ++k) wins.push_back(Trace(200, 150));
    WinSetActive(wins.back());
    // Nine pictures in the layout leave one free place of the ten.
    Layout({1, 1, 1, 1, 1, 1, 1, 1, 1});
    Preview([&](FmPreview* f) {
        ASSERT_EQ(gPrtPictCount, 9);
        Answer([](QDialog* d) {
            auto* sel = dynamic_cast<FmWinSel*>(d);
            ASSERT_NE(sel, nullptr);
            // Three rows are chosen for one free place, so 9 + 1 = 10 pictures result and two
            // choices are dropped.
            for (int row = 0; row < 3; ++row) sel->List()->item(row)->setSelected(true);
            sel->BtOk->click();
        });
        f->BtAdd->click();
        EXPECT_EQ(gPrtPictCount, 10);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().text, "Maximum number of windows (10) for preview selected.");
        // Full: the next Insert only says so.
        const size_t before = seen.size();
        QTest::keyClick(f, Qt::Key_Insert);
        EXPECT_EQ(gPrtPictCount, 10);
        // Exactly one more dialog, the message itself, shows that the window selection did not
        // open.
        ASSERT_EQ(seen.size(), before + 1);
        EXPECT_EQ(seen.back().name, "FmMsg");
        // Delete takes the current picture away.
        QTest::keyClick(f, Qt::Key_Delete);
        EXPECT_EQ(gPrtPictCount, 9);
    });
}

TEST_F(FmPreviewTest, CancelRestoresTheDefaultsAndCloseKeepsThem) {
    WinSetActive(Trace());
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "Close" : "Cancel");
        // Both passes start from the same values, so one click on each box must turn 1, 0, 0 into
        // 0, 1, 1.
        gPrtBorder = 1;
        gPrtTitle = 0;
        gPrvBw = 0;
        // Blank layouts make the preview start from the active window, and let the Type check
        // below tell a page stored by this pass from an older one.
        for (PrtLayoutRec& e : gPrtLayouts) e = PrtLayoutRec{};
        Preview([&](FmPreview* f) {
            f->ChOutline->click();
            f->ChTitle->click();
            f->ChBw->click();
            // The clicks reach the open preview at once, whichever button ends it; the defaults
            // are compared after the dialog is gone.
            EXPECT_EQ(gPrtPicts[0].Border, 0);
            EXPECT_EQ(gPrtPicts[0].Title, 1);
            EXPECT_EQ(gPrtBw, 1);
            (close ? f->BtClose : f->BtCancel)->click();
        });
        EXPECT_EQ(gPrtBorder, close ? 0 : 1);
        EXPECT_EQ(gPrtTitle, close ? 1 : 0);
        EXPECT_EQ(gPrvBw, close ? 1 : 0);
        EXPECT_EQ(gPrtLayouts[0].Type, close ? 1 : 0);
        if (close) {
            EXPECT_EQ(gPrtLayouts[0].Border, 0);
            EXPECT_EQ(gPrtLayouts[0].Title, 1);
        }
    }
}

TEST_F(FmPreviewTest, AClickWherePicturesOverlapSelectsTheFrontOne) {
    const int16_t a = Trace(), b = Trace();
    WinSetActive(a);
    Layout({1, 1});
    // As left, top, width and height, the first covers 1 to 5 across and 1 to 4 down, the second 3
    // to 7 and 2.5 to 5.5. They share 3 to 5 by 2.5 to 4, and the higher order key puts the second
    // in front.
    const PrtRectF rects[] = {{1, 1, 4, 3}, {3, 2.5f, 4, 3}};
    for (int16_t k = 0; k < 2; ++k) LayoutRect(k, rects[k], k);
    (void)b;
    Preview([&](FmPreview* f) {
        ASSERT_EQ(gPrtPictCount, 2);
        const PrtPixRect r0 = PrvRectOf(0), r1 = PrvRectOf(1);
        // Ten pixels inside the second picture's upper left corner is still within the shared
        // area; the same distance inside the first one's corner is clear of the second.
        const QPoint both = {r1.Left + 10, r1.Top + 10};
        const QPoint onlyFirst = {r0.Left + 10, r0.Top + 10};
        ASSERT_EQ(gPrvCurrent, 1) << "the front picture is current at the start";
        QTest::mouseClick(f->PbPreview, Qt::LeftButton, Qt::NoModifier, both);
        EXPECT_EQ(gPrvCurrent, 1);
        QTest::mouseClick(f->PbPreview, Qt::LeftButton, Qt::NoModifier, onlyFirst);
        EXPECT_EQ(gPrvCurrent, 0);
        EXPECT_EQ(gPrtPicts[0].OrderKey, 1) << "a selected picture comes to the front";
        // The same point that chose picture 1 before now chooses picture 0, since the click in
        // between brought that one to the front.
        QTest::mouseClick(f->PbPreview, Qt::LeftButton, Qt::NoModifier, both);
        EXPECT_EQ(gPrvCurrent, 0);
        QTest::keyClick(f, Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(gPrvCurrent, 1) << "Ctrl+arrow steps through the pictures";
    });
}

TEST_F(FmPreviewTest, TheFormKeepsItsControlsInsideWhenResized) {
    WinSetActive(Trace());
    Preview([&](FmPreview* f) {
        const QSize least = f->minimumSize();
        // Were the minimum width zero, the last check of this test would hold for any form.
        EXPECT_GT(least.width(), 0);
        f->resize(900, 800);
        // Lets the pending resize be handled before the positions are read.
        DoEvents();
        // Qt's bottom() is the last row inside the button, so adding 1 gives its lower edge; 12
        // pixels remain below it.
        EXPECT_EQ(f->BtHelp->geometry().bottom() + 1 + 12, f->height());
        EXPECT_LE(f->BtPrint->geometry().right(), f->width());
        EXPECT_LT(f->PbPreview->geometry().right(), f->BtPrint->x());
        EXPECT_LE(f->PbPreview->geometry().bottom(), f->FrPos->y());
        EXPECT_NEAR(float(f->PbPreview->width()) / float(f->PbPreview->height()),
                    PrtPaperSize(true) / PrtPaperSize(false), 0.01f);
        // gPrvWidth counts 15 to the pixel, so a form 900 pixels wide gives 13500.
        EXPECT_EQ(gPrvWidth, float(f->width() * 15));
        // Smaller than the controls need is refused.
        f->resize(50, 50);
        DoEvents();
        EXPECT_GE(f->width(), least.width());
    });
}
