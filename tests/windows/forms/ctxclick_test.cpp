// One right click, one context menu: a right button pressed and released
// through the main window, as the window system delivers it (with the
// context-menu event Qt makes of the press), on each kind of window, on
// the toolbar, the status bar and the empty client area, whatever is done
// with the menu that opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <string>
#include <vector>

#include "app/ctxmenus.h"
#include "app/mfmain.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/mfwv.h"
#include "windows/images/imgfiles.h"
#include "windows/registry.h"
#include "windows/screen_fixture.h"
#include "windows/trace/wvpools.h"
#include "windows/winviewcmds.h"

namespace {

std::vector<std::string> gMenus;  // object names of the menus opened, in order
std::string gChoice;              // item to choose; empty: Escape

// Opens the menu for real and closes it with Escape, or chooses the item.
void ExecAndClose(QMenu* menu) {
    gMenus.push_back(menu->objectName().toStdString());
    QAction* chosen = gChoice.empty() ? nullptr : CtxAction(gChoice.c_str());
    if (chosen && menu->actions().contains(chosen)) {
        if (chosen->isEnabled())
            chosen->trigger();
        else
            gMenus.push_back(gChoice + " is disabled");
        return;
    }
    QTimer::singleShot(0, menu, [menu] { QTest::keyClick(menu, Qt::Key_Escape); });
    menu->exec(QCursor::pos());
}

// A 24-bit BMP of 60 x 40 pixels, one colour, bottom-up rows.
void WriteBmp(const std::string& path) {
    const int w = 60, h = 40, row = w * 3;
    std::string f;
    auto le16 = [&](uint32_t v) { f += char(v & 0xFF), f += char(v >> 8 & 0xFF); };
    auto le32 = [&](uint32_t v) { le16(v & 0xFFFF), le16(v >> 16); };
    f += "BM";
    le32(54 + row * h), le32(0), le32(54);
    le32(40), le32(w), le32(h), le16(1), le16(24), le32(0), le32(row * h), le32(2835), le32(2835), le32(0), le32(0);
    for (int i = 0; i < w * h; ++i) f += "\x40\xA0\x20";
    std::ofstream(path, std::ios::binary) << f;
}

class CtxClick : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        saved = gCtxExec;
        gCtxExec = ExecAndClose;
        gMfMain->activateWindow();
        DoEvents();
    }
    void TearDown() override {
        gCtxExec = saved;
        ScreenTest::TearDown();
    }
    // Right button pressed and released at the point of the widget, through
    // the main window.
    static void RightClick(QWidget* on, QPoint at) {
        QWindow* window = gMfMain->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint p = on->mapTo(gMfMain, at);
        QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, p);
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, p);
        DoEvents();
    }
    void (*saved)(QMenu*) = nullptr;
};

}  // namespace

TEST_F(CtxClick, OneRightClickOpensOneMenuEverywhere) {
    const int16_t trace = OpenTrace(Settings(1), Curve());
    const int16_t screen = OpenBareScreen("Screen line");
    const std::string bmp = dir + "/shot.bmp";
    WriteBmp(bmp);
    ASSERT_TRUE(ImgFileLoadBmp(bmp));
    const int16_t picture = WinGetActive();
    ASSERT_TRUE(ScIsPicture(picture));
    WinCmdArrange(2);  // side by side, each graph in view
    DoEvents();
    MfMain* m = gMfMain;
    QWidget* traceGraph = WvWinForm(trace)->PbGraph;
    QWidget* screenGraph = ScFormOf(screen)->PbGraph;
    QWidget* pictureGraph = ScFormOf(picture)->PbGraph;
    const QPoint toolbarGap(m->PbToolbar->width() - 8, m->PbToolbar->height() / 2);

    struct Case {
        const char* where;
        QWidget* on;
        QPoint at;
        const char* menu;
        const char* choice;  // "" Escape
    } const cases[] = {
        {"trace graph", traceGraph, traceGraph->rect().center(), "WvMn", ""},
        {"trace graph, a choice", traceGraph, traceGraph->rect().center(), "WvMn", "WvMnViewGrid"},
        {"trace graph, a dialog", traceGraph, traceGraph->rect().center(), "WvMn", "WvMnOptionsTitle"},
        {"screen graph", screenGraph, screenGraph->rect().center(), "ScMn", ""},
        {"screen graph, a choice", screenGraph, screenGraph->rect().center(), "ScMn", "ScMnViewStatus"},
        {"screen graph, a dialog", screenGraph, screenGraph->rect().center(), "ScMn", "ScMnOptionsColor"},
        {"picture graph", pictureGraph, QPoint(10, 10), "ScMn", ""},
        {"picture graph, a dialog", pictureGraph, QPoint(10, 10), "ScMn", "ScMnOptionsColor"},
        {"toolbar", m->PbToolbar, toolbarGap, "TbMn", ""},
        {"status bar panel", m->Panel[0], m->Panel[0]->rect().center(), "SbMn", ""},
        {"status bar", m->PbStatusBar, QPoint(1, m->PbStatusBar->height() / 2), "SbMn", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(c.on->isVisible());
        gMenus.clear();
        gChoice = c.choice;
        // A dialog a choice opens is closed again.
        Answer([](QDialog* d) { d->reject(); });
        seen.clear();
        RightClick(c.on, c.at);
        answers.clear();
        EXPECT_EQ(gMenus, std::vector<std::string>{c.menu});
        if (std::string(c.choice).find("Options") != std::string::npos) {
            EXPECT_EQ(seen.size(), 1u) << "the dialog of " << c.choice;
        }
    }
    gChoice.clear();
}

TEST_F(CtxClick, TheEmptyClientAreaOpensItsOwnMenuOnce) {
    gMenus.clear();
    QWidget* area = gMfMain->MdiClient->viewport();
    RightClick(area, area->rect().center());
    EXPECT_EQ(gMenus, std::vector<std::string>{"ClMn"});
}
