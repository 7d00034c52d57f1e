// The screen window's form and its palette dialog: the palette applied at
// once and put back by Cancel, the eleventh description line refused, the
// main window's help topic after the last window closes.
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/mfmain.h"
#include "frame/descbox.h"
#include "frame/settings.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "screen_fixture.h"
#include "windows/forms/fmpalette.h"
#include "windows/winviewcmds.h"

// Each handler is handed to Answer before ScColorDlg is called, because it has to press the
// buttons while the dialog is open. The first round ends with Cancel and the second with Close,
// which keeps the palette.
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
        // Taken inside the dialog, since Cancel on the next line puts the colours back and nothing
        // would be left to see afterwards.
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
    // The box separates lines with "\n", the stored description with "\r\n".
    EXPECT_EQ(gWinDescr[win], "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    box->setPlainText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11");
    // The eleventh line is not cut off on its own: the box shows the ten lines it held before.
    EXPECT_EQ(box->toPlainText(), "1\n2\n3\n4\n5\n6\n7\n8\n9\n10");

    EXPECT_EQ(gMfMain->property("helpId").toInt(), 16950);
    WinSetModified(false, win);
    WinClose(win);
    DoEvents();
    EXPECT_EQ(WinCount(0), 0);
    EXPECT_EQ(gMfMain->property("helpId").toInt(), 12300);
}

TEST_F(ScreenTest, ColourKindsSetRecordAndDefaultsAndReleaseFreesByKind) {
    const int16_t win = OpenBareScreen();
    ASSERT_NE(win, 0);
    ScScreenRec& r = Rec(win);
    // Makes pen 2 the one that carries the text; its colour kind is 2 + 3 = 5, used further down.
    r.TxPen = 2;
    struct Case {
        int16_t kind;
        int32_t ScScreenRec::*field;
        int32_t IniScreenRec::*def;
        bool text;  // the text colour follows
    } cases[] = {
        {0, &ScScreenRec::ColBg, &IniScreenRec::colBg, false},
        {1, &ScScreenRec::ColFg, &IniScreenRec::colFg, true},
        {2, &ScScreenRec::ColMg, &IniScreenRec::colMg, false},
        {3, &ScScreenRec::ColTx, &IniScreenRec::colTx, true},
    };
    int32_t colour = 0x102030;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Both text colours start from 7, which no case sets, so a change can only come from the
        // call below. The colour itself grows by one per case, 0x102031 to 0x102034, so a value
        // left by an earlier kind cannot pass.
        r.ColTx = gIniScreen.colTx = 7;
        ScSetColor(uint32_t(++colour), win, c.kind, false);
        EXPECT_EQ(r.*c.field, colour);
        EXPECT_EQ(gIniScreen.*c.def, colour);
        // Checks both directions: the text colour must follow for kinds 1 and 3 and must stay 7
        // for kinds 0 and 2.
        EXPECT_EQ(r.ColTx == colour, c.text);
        EXPECT_EQ(ScGetColor(win, c.kind), uint32_t(colour));
    }
    // Pens 1 to 4 are kinds 4 to 7; only the text pen (2) carries the text.
    r.ColTx = 7;
    ScSetColor(0x111111, win, 4, false);
    EXPECT_EQ(r.ColPn[0], 0x111111);
    EXPECT_EQ(r.ColTx, 7);
    ScSetColor(0x222222, win, 5, false);
    EXPECT_EQ(r.ColPn[1], 0x222222);
    EXPECT_EQ(r.ColTx, 0x222222);
    // Kind 8 is one past the last pen and reads as 0.
    EXPECT_EQ(ScGetColor(win, 8), 0u);

    // A record without an instrument screen frees only its picture.
    auto block = [] {
        GenElems h = 0;
        GenElemsAlloc(&h, 16, 1, 0);
        return h;
    };
    r.Img[0].Data = block();
    r.Aux1 = block();
    r.InstrImage = 0;
    ScRecFree(win);
    EXPECT_EQ(r.Img[0].Data, 0u);
    // Aux1 keeps its handle through this call; the second call, with InstrImage set, is the one
    // that frees it.
    EXPECT_NE(r.Aux1, 0u);
    r.InstrImage = 1;
    // The first call set this handle to 0, so the picture needs a new block before it can be seen
    // to be freed again.
    r.Img[0].Data = block();
    r.Aux2 = block();
    ScRecFree(win);
    EXPECT_EQ(r.Img[0].Data, 0u);
    EXPECT_EQ(r.Aux1, 0u);
    EXPECT_EQ(r.Aux2, 0u);
}
