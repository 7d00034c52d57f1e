// The toolbar clicked as an operator clicks it, with several windows open
// and one of them, not the first, active: the buttons that work on the
// active window work on that one, and every button leaves it active.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "app/menus.h"
#include "app/mfmain.h"
#include "export/prtpage.h"
#include "export/prtprinter.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/forms/mdichild.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/mfwv.h"
#include "windows/images/imgfiles.h"
#include "windows/registry.h"
#include "windows/screen_fixture.h"
#include "windows/trace/wvpools.h"
#include "windows/winkind.h"
#include "windows/winviewcmds.h"
#include "windows/wintitle.h"

namespace {

// A 24-bit BMP of w x h pixels in one colour (BGR), laid out by hand: file
// header, 40-byte info header, bottom-up rows padded to four bytes.
void WriteBmp(const std::string& path, int w, int h, uint8_t b, uint8_t g, uint8_t r) {
    const int row = (w * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + uint32_t(row * h);
    std::string f;
    auto le16 = [&](uint32_t v) { f += char(v & 0xFF), f += char(v >> 8 & 0xFF); };
    auto le32 = [&](uint32_t v) { le16(v & 0xFFFF), le16(v >> 16); };
    f += "BM";
    le32(size), le32(0), le32(54);
    le32(40), le32(uint32_t(w)), le32(uint32_t(h)), le16(1), le16(24), le32(0), le32(uint32_t(row * h));
    le32(2835), le32(2835), le32(0), le32(0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f += char(b), f += char(g), f += char(r);
        f.append(size_t(row - w * 3), '\0');
    }
    std::ofstream(path, std::ios::binary) << f;
}

class ToolbarActive : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        pdf = dir + "/pages.pdf";
        setenv("ORVISTA_PRINT_PDF", pdf.c_str(), 1);
        gPrtCapsOverride = nullptr;
        PrtPrinterReset();
        gPrtTitle = 1;  // pages carry the windows' captions
        gMfMain->activateWindow();
        DoEvents();
    }
    void TearDown() override {
        unsetenv("ORVISTA_PRINT_PDF");
        PrtPrinterReset();
        ScreenTest::TearDown();
    }

    // Window 1 a trace, 2 an instrument screen, 3 a picture file, 4 a trace
    // of another sweep.
    void OpenFour() {
        trace1 = OpenTrace(Settings(1), Curve());
        screen = OpenBareScreen("Screen line");
        const std::string bmp = dir + "/shot.bmp";
        WriteBmp(bmp, 120, 90, 0x20, 0x80, 0xE0);
        ASSERT_TRUE(ImgFileLoadBmp(bmp));
        picture = WinGetActive();
        trace4 = OpenTrace(Settings(1, 5e8, 3e9), Curve(8, 8, 5e8, 2.5e9 / 300));
        DoEvents();
        ASSERT_EQ(trace1, 1);
        ASSERT_EQ(screen, 2);
        ASSERT_EQ(picture, 3);
        ASSERT_EQ(trace4, 4);
        ASSERT_TRUE(ScIsPicture(picture));
        const char* const titles[] = {"", "First sweep", "Instrument screen", "Picture file", "Fourth sweep"};
        for (int16_t w = 1; w <= 4; ++w) {
            WinSetTitle(titles[w], w);
            WinRefreshCaption(w);
        }
        // Side by side, so that each caption bar can be clicked.
        WinCmdArrange(2);
        DoEvents();
    }
    static QMdiSubWindow* Sub(int16_t win) { return MdiChildOf(WinFormOf(win)); }
    // A click on the window's caption bar.
    static void Activate(int16_t win) {
        QMdiSubWindow* sub = Sub(win);
        ASSERT_NE(sub, nullptr);
        gMfMain->activateWindow();
        DoEvents();
        QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, QPoint(sub->width() / 2, 6));
        DoEvents();
        ASSERT_EQ(WinGetActive(), win);
    }
    static void Click(int16_t button) {
        QPushButton* b = gMfMain->Cm[button];
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        DoEvents();
    }
    // The window is still the active one, for the registry and on screen,
    // and has the keyboard focus.
    static void ExpectActive(int16_t win, int16_t button) {
        EXPECT_EQ(WinGetActive(), win) << "after button " << button;
        EXPECT_EQ(gMfMain->MdiClient->activeSubWindow(), Sub(win)) << "after button " << button;
        // The focus within the main window (the window system may not have
        // given the main window back its activation yet).
        QWidget* focus = gMfMain->focusWidget();
        EXPECT_TRUE(focus && Sub(win)->isAncestorOf(focus))
            << "after button " << button << ": focus on "
            << (focus ? focus->metaObject()->className() + (" " + focus->objectName().toStdString()) : "nothing");
    }
    static QImage PictureOf(int16_t win) {
        PictureBox box;
        WinPaintToPb(win, &box);
        return box.Image().copy();
    }

    int16_t trace1 = 0, screen = 0, picture = 0, trace4 = 0;
    std::string pdf;
};

// The x scale of the window's active sweep (units per division).
double XDivOf(int16_t win) { return gWvSweepRecs[WvWinRecOf(win)->ActWv].XDiv; }

}  // namespace

TEST_F(ToolbarActive, ButtonsOfTheActiveWindowWorkOnItForEveryKindOfWindow) {
    OpenFour();
    std::map<int16_t, QImage> pictures;
    for (int16_t w : {trace1, screen, picture, trace4}) pictures[w] = PictureOf(w);
    for (int16_t a : {trace1, screen, picture, trace4})
        for (int16_t b : {trace1, screen, picture, trace4})
            if (a < b) { ASSERT_NE(pictures[a], pictures[b]) << a << " " << b << ": the copies must tell them apart"; }
    for (int16_t a : {trace1, screen, picture, trace4})
        for (int16_t b : {trace1, screen, picture, trace4})
            if (a < b) { ASSERT_NE(WinGetCaption(a), WinGetCaption(b)); }

    for (int16_t target : {screen, picture, trace4}) {
        SCOPED_TRACE("active window " + std::to_string(target));
        Activate(target);

        QApplication::clipboard()->clear();
        Click(6);  // Copy Graphics
        const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        int16_t whose = 0;
        for (const auto& [w, p] : pictures)
            if (p.convertToFormat(QImage::Format_RGB32) == copied) whose = w;
        EXPECT_EQ(whose, target) << "the window whose picture was copied";
        ExpectActive(target, 6);

        gSaveAsSaves = true;
        gSavedWins.clear();
        Click(3);  // Save to File
        EXPECT_EQ(gSavedWins, std::vector<int16_t>{target});
        ExpectActive(target, 3);

        int16_t previewed = -1;
        Answer([&previewed](QDialog* d) {
            previewed = gPrtPictCount > 0 ? gPrtPicts[0].Win : 0;
            d->close();
        });
        Click(5);  // Print Preview
        EXPECT_EQ(previewed, target);
        ExpectActive(target, 5);

        std::filesystem::remove(pdf);
        Click(4);  // Print
        ASSERT_TRUE(std::filesystem::exists(pdf));
        const std::string text = ShellOutput("pdftotext -layout " + pdf + " -");
        for (int16_t w : {trace1, screen, picture, trace4})
            EXPECT_EQ(text.find(WinGetCaption(w)) != std::string::npos, w == target)
                << "printed " << WinGetCaption(w) << "\n" << text;
        ExpectActive(target, 4);

        if (WinGetKind(target) != kWinTrace) {
            for (int16_t b : {22, 23, 24}) EXPECT_FALSE(gMfMain->Cm[b]->isEnabled()) << b;
            continue;
        }
        const double other = XDivOf(trace1), unzoomed = XDivOf(target);
        Click(22);  // Zoom In
        const double in = XDivOf(target);
        EXPECT_LT(in, unzoomed);
        Click(24);  // Zoom Reset
        EXPECT_EQ(XDivOf(target), unzoomed);
        Click(22);
        Click(23);  // Zoom Out
        EXPECT_GT(XDivOf(target), in);
        EXPECT_EQ(XDivOf(trace1), other) << "window 1 is left alone";
        ExpectActive(target, 24);
    }
}

TEST_F(ToolbarActive, ButtonsThatOpenADialogLeaveTheActiveWindowActive) {
    Connect("png");
    MnRefresh();
    OpenFour();
    for (int16_t target : {screen, picture, trace4}) {
        SCOPED_TRACE("active window " + std::to_string(target));
        // Connect, Open, the control dialogs, the editors, Multiple Transfers,
        // each closed again without doing anything.
        for (int16_t b : {1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20}) {
            if (!gMfMain->Cm[b]->isEnabled()) continue;
            Activate(target);
            seen.clear();
            Answer([](QDialog* d) { d->reject(); });
            Click(b);
            EXPECT_FALSE(seen.empty()) << "button " << b << " opened no dialog";
            ExpectActive(target, b);
        }
        Activate(target);
        Click(25);  // Synchronize: no dialog
        ExpectActive(target, 25);
    }
}
