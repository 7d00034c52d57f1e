// The instrument's screen fetched from the simulator into a screen window
// (Ctrl+I): in both picture forms, drawn with its margins, in colour and in
// black and white, printed in black and white without touching the window,
// with the settings of the fixture in its status panel; and the transfers
// that fail without leaving a window.
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/dde.h"
#include "decode/stgtext.h"
#include "export/prtpage.h"
#include "export/prtpicts.h"
#include "frame/pbdraw.h"
#include "frame/settings.h"
#include "link/connect.h"
#include "platform/cp1252.h"
#include "platform/picturebox.h"
#include "screen_fixture.h"

namespace {

constexpr uint32_t kNavy = 0x800000, kGreyTitle = 0x808080, kSoftkeys = 0xC0C0C0;

bool OnlyBlackGreyWhite(const QImage& image) {
    for (uint32_t c : ColoursOf(image))
        if (c != 0 && c != 0x808080 && c != 0xFFFFFF) return false;
    return true;
}

}  // namespace

TEST_F(ScreenTest, ScreenOfEitherFormOpensWithItsMarginsAndSettings) {
    Connect("png");
    const WvSettingsRec stg = SimSettings();
    WvSettingsRec copy = stg;
    const QString settings = Cp1252ToQ(StgSettingsText(copy)).replace("\r\n", "\n");
    QImage pictures[2];
    const char* forms[2] = {"png", "rle"};
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(forms[f]);
        ASSERT_EQ(sim.Ctl(std::string("screen ") + forms[f]), "ok");
        const int16_t win = Fetch();
        ASSERT_NE(win, 0);
        const ScScreenRec& r = Rec(win);
        EXPECT_EQ(r.ImgKind, kScInstrScreen);
        EXPECT_EQ(r.Img[0].Width, 320);
        EXPECT_EQ(r.Img[0].Height, 240);
        EXPECT_EQ(r.Img[0].Format, 6);
        EXPECT_EQ(r.Received, 1);
        EXPECT_EQ(r.InstrImage, 1);
        EXPECT_TRUE(WinIsModified(win));
        EXPECT_EQ(Form(win)->TbStatus->toPlainText(), settings);

        // The picture at its own size: 320 x 240 inside 8 pixels of the
        // background colour, which is the screen's own.
        const QImage& def = Form(win)->PbDefGraph->Image();
        ASSERT_EQ(def.width(), 336);
        ASSERT_EQ(def.height(), 256);
        EXPECT_EQ(uint32_t(r.ColBg), kNavy);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 336; ++x) {
                if (x < 8 || x >= 328 || y < 8 || y >= 248) {
                    ASSERT_EQ(PixelAt(def, x, y), kNavy) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(PixelAt(def, 8 + 150, 8 + 5), kGreyTitle);
        EXPECT_EQ(PixelAt(def, 8 + 300, 8 + 230), kSoftkeys);
        pictures[f] = def.copy();
        // The window shows the picture fitted to its graph box.
        const QImage& shown = Form(win)->PbGraph->Image();
        EXPECT_EQ(shown.size(), Form(win)->PbGraph->size());
        EXPECT_EQ(PixelAt(shown, (8 + 150) * shown.width() / 336, (8 + 5) * shown.height() / 256), kGreyTitle);
        EXPECT_EQ(PixelAt(shown, (8 + 300) * shown.width() / 336, (8 + 230) * shown.height() / 256), kSoftkeys);
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

TEST_F(ScreenTest, GraphBoxSizedWhileHiddenIsDrawnAtItsNewSize) {
    Connect("png");
    const int16_t win = Fetch();
    ASSERT_NE(win, 0);
    // A box resized while hidden hears of it only when shown again: the
    // picture must follow before it is drawn, not after.
    PictureBox* graph = Form(win)->PbGraph;
    graph->hide();
    graph->resize(168, 128);
    WinRedraw(win, false);
    const QImage& shown = graph->Image();
    ASSERT_EQ(shown.size(), QSize(168, 128));
    EXPECT_EQ(PixelAt(shown, 79, 10), kGreyTitle);  // the title bar, about half size
    EXPECT_EQ(PixelAt(shown, 150, 115), kSoftkeys);  // the softkeys
}

TEST_F(ScreenTest, BlackAndWhitePaletteLeavesBlackGreyAndWhite) {
    Connect("rle");
    const int16_t win = Fetch();
    ASSERT_NE(win, 0);
    ScSetPalette(kScPalBlackWhite, win, true);
    EXPECT_EQ(gIniScreen.palNr, kScPalBlackWhite);  // the default of new windows
    const QImage& def = Form(win)->PbDefGraph->Image();
    EXPECT_TRUE(OnlyBlackGreyWhite(def));
    EXPECT_TRUE(OnlyBlackGreyWhite(Form(win)->PbGraph->Image()));
    EXPECT_EQ(PixelAt(def, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(def, 8 + 100, 8 + 100), 0xFFFFFFu);  // the navy background
    EXPECT_EQ(ScGetBackColor(win), 0xFFFFFFu);
    // The next screen starts in black and white.
    const int16_t next = Fetch();
    ASSERT_NE(next, 0);
    EXPECT_EQ(Rec(next).PalNr, kScPalBlackWhite);
    EXPECT_TRUE(OnlyBlackGreyWhite(Form(next)->PbDefGraph->Image()));
}

TEST_F(ScreenTest, AutomationColourChoiceAndReuseOfTheActiveScreen) {
    Connect("png");
    const int16_t win = Fetch();
    ASSERT_NE(win, 0);
    WinSetActive(win);
    gDdeBusy = true;
    gDdeColor = 0;  // "ScreenBW"
    const int16_t count = WinCount(0);
    EXPECT_EQ(ScTransfer(), win);  // the active screen window takes the picture
    gDdeBusy = false;
    EXPECT_EQ(WinCount(0), count);
    EXPECT_EQ(Rec(win).PalNr, kScPalBlackWhite);
    EXPECT_TRUE(OnlyBlackGreyWhite(Form(win)->PbDefGraph->Image()));
    EXPECT_FALSE(gDdeSettings.empty());
    EXPECT_EQ(gDdeSettings.rfind("Instrument\t: ", 0), 0u) << gDdeSettings;
}

TEST_F(ScreenTest, BlackAndWhitePrintIs336WideAndLeavesTheWindowAlone) {
    Connect("png");
    const int16_t win = Fetch();
    ASSERT_NE(win, 0);
    const ScScreenRec before = Rec(win);
    const QImage shown = Form(win)->PbGraph->Image().copy();
    // Picture 1 of the page shows the window, as a print job sets it up.
    gPrtPicts[1] = PrtPictRec{};
    gPrtPicts[1].Win = win;
    PrtPictFractions(1);
    gPrtBw = 1;
    PictureBox page;
    ScPrint(win, 1, &page);
    gPrtBw = 0;
    EXPECT_EQ(PbWorkBox()->ScaleWidth(), 336);
    EXPECT_TRUE(OnlyBlackGreyWhite(page.Image()));
    EXPECT_GE(page.Image().width(), 336);  // the page picture holds the whole rendering
    const ScScreenRec& after = Rec(win);
    EXPECT_EQ(after.ColBg, before.ColBg);
    EXPECT_EQ(after.ColFg, before.ColFg);
    EXPECT_EQ(after.ColMg, before.ColMg);
    EXPECT_EQ(after.ColTx, before.ColTx);
    EXPECT_EQ(after.PalNr, before.PalNr);
    EXPECT_EQ(Form(win)->PbGraph->Image(), shown);
}

TEST_F(ScreenTest, FailedTransfersLeaveNoWindow) {
    Connect("png");
    struct Case {
        const char* control;
        const char* message;
    } cases[] = {
        {"refuse QP 2", "Communication error"},  // 13260
        {"refuse QP 4", ""},                     // the command error's own text
        {"screen plain", ""},                    // a picture of neither form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        ASSERT_EQ(sim.Ctl(c.control), "ok");
        Texts();
        EXPECT_EQ(Fetch(), 0);
        EXPECT_EQ(WinCount(kWinScreen), 0);
        const std::vector<std::string> shown = Texts();
        ASSERT_FALSE(shown.empty());
        EXPECT_NE(shown.back().find(c.message), std::string::npos) << shown.back();
        sim.Ctl("screen png");
    }
    gInstrConnected = false;
    EXPECT_EQ(ScTransfer(), -1);
}
