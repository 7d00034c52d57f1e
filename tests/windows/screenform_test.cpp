// The screen window's form and its palette dialog: the palette applied at
// once and put back by Cancel, the eleventh description line refused, the
// main window's help topic after the last window closes.
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/descbox.h"
#include "app/mfmain.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "screen_fixture.h"
#include "windows/forms/fmpalette.h"
#include "windows/winviewcmds.h"

TEST_F(ScreenTest, PaletteDialogAppliesAtOnceAndCancelPutsItBack) {
    Connect("png");
    const int16_t win = Fetch();
    ASSERT_NE(win, 0);
    WinSetActive(win);
    bool bwSeen = false;
    Answer([&](QDialog* d) {
        auto* f = dynamic_cast<FmPalette*>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->OpPalette[0]->isChecked());
        f->OpPalette[1]->click();
        bwSeen = Rec(win).PalNr == kScPalBlackWhite && ColoursOf(Form(win)->PbGraph->Image()).size() <= 3;
        f->BtCancel->click();
    });
    ScColorDlg();
    EXPECT_TRUE(bwSeen);
    EXPECT_EQ(Rec(win).PalNr, kScPalColour);
    EXPECT_GT(ColoursOf(Form(win)->PbGraph->Image()).size(), 3u);

    Answer([&](QDialog* d) {
        auto* f = dynamic_cast<FmPalette*>(d);
        ASSERT_NE(f, nullptr);
        f->OpPalette[1]->click();
        f->BtClose->click();
    });
    ScColorDlg();
    EXPECT_EQ(Rec(win).PalNr, kScPalBlackWhite);
}

TEST_F(ScreenTest, EleventhDescriptionLineIsRefusedAndTheLastCloseRestoresTheHelpTopic) {
    const int16_t win = OpenBareScreen();
    ASSERT_NE(win, 0);
    WinShowDescr(true, win);
    DoEvents();
    QPlainTextEdit* box = Form(win)->TbDescription;
    box->setPlainText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    EXPECT_EQ(gWinDescr[win], "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    box->setPlainText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11");
    EXPECT_EQ(box->toPlainText(), "1\n2\n3\n4\n5\n6\n7\n8\n9\n10");

    EXPECT_EQ(gMfMain->property("helpId").toInt(), 16950);
    WinSetModified(false, win);
    WinClose(win);
    DoEvents();
    EXPECT_EQ(WinCount(0), 0);
    EXPECT_EQ(gMfMain->property("helpId").toInt(), 12300);
}
