// The instrument status panel's arithmetic (heights, fonts, head cells, the
// panel switched off), the window that keeps its picture's aspect when it
// is widened but not in a cascade, the window grown taller than the client
// area, and the window painted as one picture.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "frame/descbox.h"
#include "frame/dialogs.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "app/menus.h"
#include "app/mfmain.h"
#include "screen_fixture.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/instrstat.h"
#include "windows/winviewcmds.h"

namespace {

QString Lines(int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QString("Item %1\t: %1 Hz ").arg(i);
    return l.join('\n');
}

int32_t LineHeight(int16_t win) { return int32_t(std::lround(ScFormOf(win)->PbGraph->TextHeight(""))); }

}  // namespace

TEST_F(ScreenTest, StatusPanelArithmetic) {
    struct Size {
        int32_t width, points;
    } sizes[] = {{336, 9}, {168, 4}, {10, 1}, {500, 13}, {0, 1}};
    for (const Size& s : sizes) EXPECT_EQ(InstrStatFontSize(s.width), s.points) << s.width;

    const int16_t win = OpenBareScreen(Lines(12));
    ASSERT_NE(win, 0);
    MfSc* f = Form(win);
    EXPECT_EQ(InstrStatHeight(win), 0);  // the view is off
    const QRect textBefore = f->TbStatus->geometry();
    InstrStatFonts(win, 500);
    InstrStatLayout(win);
    EXPECT_EQ(f->TbStatus->geometry(), textBefore);
    PictureBox target;
    PbSetSize(&target, 50, 50);
    const QImage blank = target.Image().copy();
    EXPECT_EQ(InstrStatRender(win, &target, 0), 0);
    EXPECT_EQ(target.Image(), blank);

    WinShowStatus(true, win);
    DoEvents();
    FrmSetClientSize(f, 500, f->height());
    DoEvents();
    ASSERT_EQ(f->width(), 500);
    EXPECT_TRUE(f->TbStatus->isVisible());
    EXPECT_EQ(f->TbStatus->font().pointSize(), 13);  // laid out for 500 pixels
    EXPECT_TRUE(f->PbGraph->FontBold());
    EXPECT_EQ(f->PbGraph->FontName(), "Arial");
    const int32_t th = LineHeight(win);
    EXPECT_EQ(InstrStatLines(win), 12);
    EXPECT_EQ(InstrStatHeight(win), th * 13 + 4);
    EXPECT_EQ(f->TbStatus->height(), th * 12);
    EXPECT_EQ(f->TbStatus->geometry().bottom(), f->height() - 2);  // just above the bottom row
    EXPECT_EQ(f->LnStatus->y(), f->height() - 1 - th * 12 - 1);
    // Cells 6..100, 100..400 and 400..494; date and time may reach into the
    // middle one when their text needs it.
    EXPECT_EQ(f->TbStatHead[0]->x(), 6);
    EXPECT_GE(f->TbStatHead[0]->width(), 94);
    EXPECT_EQ(f->TbStatHead[1]->x(), 100);
    EXPECT_EQ(f->TbStatHead[1]->width(), 300);
    EXPECT_EQ(f->TbStatHead[2]->geometry().right() + 1, 494);
    EXPECT_GE(f->TbStatHead[2]->width(), 94);
    for (QLabel* head : f->TbStatHead) {
        EXPECT_EQ(head->height(), th);
        EXPECT_LE(head->sizeHint().width(), head->width());
    }
    EXPECT_EQ(f->TbStatHead[1]->text(), "INSTRUMENT STATUS");

    // A picture from a file has no settings text: the head row and the line.
    f->TbStatus->setPlainText(QString());
    EXPECT_EQ(InstrStatLines(win), 0);
    EXPECT_EQ(InstrStatHeight(win), th + 4);
    // Trace windows have no panel.
    const int16_t trace = OpenTrace(Settings(1), Curve());
    gWinReg[trace].ViewStatus = -1;
    EXPECT_EQ(InstrStatHeight(trace), 0);
}

TEST_F(ScreenTest, WideningKeepsTheAspectButACascadeDoesNot) {
    const int16_t win = OpenBareScreen(Lines(3));
    ASSERT_NE(win, 0);
    MfSc* f = Form(win);
    WinShowStatus(true, win);
    WinShowDescr(true, win);
    DoEvents();
    const float aspect = ScGetAspect(win);
    EXPECT_FLOAT_EQ(aspect, 336.0f / 256.0f);
    for (int width : {500, 420}) {
        SCOPED_TRACE(width);
        FrmSetClientSize(f, width, f->height());
        DoEvents();
        EXPECT_EQ(f->width(), width);
        const int panes = DescrHeight(win) + InstrStatHeight(win);
        EXPECT_EQ(f->height(), int(std::lround(width / aspect)) + panes);
        EXPECT_NEAR(f->PbGraph->height(), width / aspect, 1.0);
    }
    const QSize before = f->size();
    gWinArrangeCode = 0;
    FrmSetClientSize(f, 600, before.height());
    DoEvents();
    gWinArrangeCode = -1;
    EXPECT_EQ(f->size(), QSize(600, before.height()));
}

// Display Screen and View Status Information through their menu items,
// as the operator chooses them; the screen window they leave active.
namespace {
void ScreenWithStatusByMenu(int16_t& win) {
    MnInit();
    gStarted = 1;
    MnRefresh();
    QAction* display = MnAction(kMnInstrDispSc);
    ASSERT_TRUE(display && display->isEnabled());
    display->trigger();
    DoEvents();
    win = WinGetActive();
    ASSERT_EQ(WinGetKind(win), kWinScreen);
    MnRefresh();
    QAction* status = MnAction(kMnViewStatus);
    ASSERT_TRUE(status && status->isEnabled());
    status->trigger();
    DoEvents();
}
}  // namespace

// The instrument's screen with its status panel on, widened by the operator:
// the picture keeps its aspect and the panel's font grows with the width,
// so the window ends below the client area. Its last status row is inside
// the panel and can be scrolled into view.
TEST_F(ScreenTest, AWindowTallerThanTheClientAreaScrollsIntoView) {
    Connect("png");
    int16_t win = 0;
    ASSERT_NO_FATAL_FAILURE(ScreenWithStatusByMenu(win));
    MfSc* f = Form(win);
    ASSERT_TRUE(f->TbStatus->isVisible());
    ASSERT_GT(InstrStatLines(win), 20);
    QMdiArea* area = gMfMain->MdiClient;
    QMdiSubWindow* sub = MdiChildOf(f);
    ASSERT_NE(sub, nullptr);
    sub->resize(sub->width() + 200, sub->height());
    DoEvents();
    ASSERT_GT(sub->geometry().bottom(), area->viewport()->height()) << "the window did not grow past the area";

    QTextCursor end(f->TbStatus->document());
    end.movePosition(QTextCursor::End);
    EXPECT_LE(f->TbStatus->cursorRect(end).bottom(), f->TbStatus->viewport()->height())
        << "the last status row lies below the panel";

    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    DoEvents();
    const int lastRow = f->TbStatus->mapTo(area->viewport(), QPoint(0, f->TbStatus->height() - 1)).y();
    EXPECT_GE(lastRow, 0);
    EXPECT_LT(lastRow, area->viewport()->height()) << "the last status row stays out of view";
}

TEST_F(ScreenTest, WindowPaintedAsOnePictureWithPanelAndDescription) {
    const int16_t win = OpenBareScreen("Span\t: 1 MHz\nRBW\t: 3 kHz");
    ASSERT_NE(win, 0);
    MfSc* f = Form(win);
    WinShowStatus(true, win);
    DoEvents();
    PictureBox box;
    ScRenderBitmap(win, &box);
    const int gh = f->PbGraph->height(), w = f->PbGraph->width();
    ASSERT_EQ(box.ScaleWidth(), w);
    ASSERT_EQ(box.ScaleHeight(), gh + InstrStatHeight(win));
    const uint32_t fore = WinGetTextColor(win), back = WinGetBackColor(win);
    ASSERT_NE(fore, back);
    // The values start at 151/336 of the width whatever the labels.
    const int th = LineHeight(win), valueX = int(std::lround(w / 336.0 * 151));
    auto inked = [&](int x0, int x1) {
        for (int y = gh + th + 1; y < gh + 2 * th + 1; ++y)
            for (int x = x0; x < x1; ++x)
                if (PixelAt(box.Image(), x, y) == fore) return true;
        return false;
    };
    EXPECT_TRUE(inked(6, 6 + th * 2));
    EXPECT_FALSE(inked(6 + th * 3, valueX - 1));
    EXPECT_TRUE(inked(valueX, valueX + th));
    // The head row, one pixel, a row per line.
    const int s = InstrStatRender(win, &box, fore);
    EXPECT_EQ(s, th * 3 + 1);
    // No description: no line below the panel.
    for (int x = 0; x < w; ++x)
        if (PixelAt(box.Image(), x, gh + s) != back) ADD_FAILURE() << "inked at " << x;

    WinShowDescr(true, win);
    DoEvents();
    PictureBox withDescr;
    ScRenderBitmap(win, &withDescr);
    ASSERT_EQ(withDescr.ScaleHeight(), gh + InstrStatHeight(win) + DescrHeight(win));
    for (int x = 0; x < w; ++x) ASSERT_EQ(PixelAt(withDescr.Image(), x, gh + s), fore) << x;
}

// The instrument's screen with its status panel on, maximised by the
// operator: the picture takes the whole window and no part of the panel is
// drawn over it; restored, the panel comes back below the picture.
TEST_F(ScreenTest, AMaximisedScreenShowsNoPanelOverItsPicture) {
    Connect("png");
    int16_t win = 0;
    ASSERT_NO_FATAL_FAILURE(ScreenWithStatusByMenu(win));
    MfSc* f = Form(win);
    ASSERT_TRUE(f->TbStatus->isVisible());
    QMdiSubWindow* sub = MdiChildOf(f);
    ASSERT_NE(sub, nullptr);
    const QWidget* panel[] = {f->TbStatHead[0], f->TbStatHead[1], f->TbStatHead[2], f->TbStatus, f->LnStatus};
    auto overlaps = [&](const char* when) {
        const QRect picture = f->PbGraph->geometry() & f->rect();
        ASSERT_FALSE(picture.isEmpty()) << when;
        for (const QWidget* part : panel)
            if (part->isVisible()) {
                EXPECT_FALSE(part->geometry().intersects(picture))
                    << when << ": " << part->objectName().toStdString() << " over the picture";
            }
    };
    overlaps("normal");

    sub->setWindowState(sub->windowState() | Qt::WindowMaximized);
    DoEvents();
    ASSERT_TRUE(WinIsMaximized(win));
    EXPECT_EQ(f->PbGraph->geometry(), f->rect()) << "the picture does not fill the maximised window";
    overlaps("maximised");

    sub->setWindowState(sub->windowState() & ~Qt::WindowMaximized);
    DoEvents();
    ASSERT_FALSE(WinIsMaximized(win));
    EXPECT_TRUE(f->TbStatus->isVisible()) << "the panel did not come back";
    overlaps("restored");
}
