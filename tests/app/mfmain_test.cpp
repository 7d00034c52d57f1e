/*
 * Checks the main window from outside: drag and drop, toolbar lines, link status and the picture
 * list. Drops are built as Qt mime data and passed straight to the handlers, whose return value is
 * compared with the expected effect. The window, the link status and the drop payload are globals,
 * so each test sets the state it depends on before it looks.
 */
#include "app/mfmain.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "app/dde.h"
#include "frame/bracket.h"
#include "frame/dialogs.h"
#include "frame/imglst.h"
#include "frame_fixture.h"
#include "windows/registry.h"

namespace {
// Returns a raw pointer that the caller owns; the test wraps it in a unique_ptr at once.
QMimeData* Files(std::initializer_list<const char*> names) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const char* n : names) urls << QUrl::fromLocalFile(n);
    data->setUrls(urls);
    return data;
}
}  // namespace

TEST_F(FrameTest, DropsAreAcceptedForKnownFilesAndSweepsWhileIdle) {
    std::unique_ptr<QMimeData> cableOnly(Files({"/d/CABLE.ZQC"}));
    // One acceptable name in the list is enough: the cable file alone gives 0, the same file
    // beside a .csv gives 1.
    std::unique_ptr<QMimeData> withCsv(Files({"/d/CABLE.ZQC", "/d/sweep.csv"}));
    EXPECT_EQ(MfDragOverEffect(cableOnly.get(), 3, false), 0);
    EXPECT_EQ(MfDragOverEffect(withCsv.get(), 3, false), 1);  // copy only
    EXPECT_EQ(MfDragOverEffect(withCsv.get(), 3, true), 0);   // leaving

    DdRegisterFormats();
    QMimeData sweep;
    // The explicit length keeps the payload at exactly three bytes, which the drop must later
    // deliver unchanged.
    sweep.setData(QString::fromStdString(DdFormatName("ANALYZER")), QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(MfDragOverEffect(&sweep, 1, false), 1);
    QMimeData text;
    text.setText("hello");
    EXPECT_EQ(MfDragOverEffect(&text, 1, false), 0);

    // Between Begin and End the frame counts as busy, so the same data that gave 1 above now gives
    // 0.
    StatCmdBegin();
    EXPECT_EQ(MfDragOverEffect(withCsv.get(), 1, false), 0);
    EXPECT_EQ(MfDragOverEffect(&sweep, 1, false), 0);
    StatCmdEnd();

    EXPECT_EQ(MfDragDrop(&sweep), 1);
    EXPECT_EQ(gDdPayload, ByteBuf({1, 2, 3}));
    EXPECT_EQ(MfDragDrop(&text), 0);
}

TEST_F(FrameTest, ToolbarFrameLinesSpanTheWindow) {
    gMfMain->resize(640, 400);
    gMfMain->show();
    FrmMainResize();
    EXPECT_EQ(gMfMain->LnToolBarT->width(), gMfMain->width() + 20);
    EXPECT_EQ(gMfMain->LnToolBarB->width(), gMfMain->width() + 20);
}

TEST_F(FrameTest, ALinkOpenedWhileStartingKeepsTheStartingStatus) {
    struct Case {
        int16_t before;
        bool open;  // else the link closes
        int16_t after;
    };
    // Only opening from the starting status leaves it alone; the other three combinations end in
    // done.
    const Case cases[] = {
        {kDdeStatusStarting, true, kDdeStatusStarting},
        {5, true, kDdeStatusDone},
        {kDdeStatusStarting, false, kDdeStatusDone},
        {5, false, kDdeStatusDone},
    };
    for (const Case& c : cases) {
        DdeSetStatus(c.before);
        if (c.open)
            EXPECT_TRUE(MfLinkOpen());
        else
            MfLinkClose();
        EXPECT_EQ(DdeGetStatus(), c.after) << c.before << (c.open ? " open" : " close");
        EXPECT_EQ(gMfMain->DDEStatus->text().toInt(), c.after);
    }
}

TEST_F(FrameTest, ImageListHoldsAPictureForEveryKeyTheWindowsAskFor) {
    const char* const keys[] = {"OpenFolder", "LockedFile",  "PresetFile",  "RestrictedFile", "File",
                                "ClosedFolder", "Floppy",    "HardDrive",   "MyComputer",     "NetDrive",
                                "Cdrom",      "MDI_SCREEN",  "MDI_IMAGE",   "DRAG_CURSOR",    "ZOOM_CURSOR",
                                "MDI_CABLE_C", "MDI_LIMIT_C", "MDI_TRD_C",  "MDI_CT_C",       "MDI_ST_C", "lt"};
    // Equal size plus a successful lookup of each of the 21 distinct keys proves there are no
    // extra entries.
    EXPECT_EQ(gMfMain->ImgLst.size(), std::size(keys));
    for (const char* k : keys) {
        ASSERT_TRUE(gMfMain->ImgLst.count(k)) << k;
        // The size is independent of the pixel ratio: a 32 by 32 pixmap at ratio 2 still counts as
        // 16 by 16.
        EXPECT_EQ(gMfMain->ImgLst.at(k).deviceIndependentSize().toSize(), QSize(16, 16)) << k;
    }
    EXPECT_TRUE(ImgLstPicture("Folder").isNull());
}
