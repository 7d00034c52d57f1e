#include "app/mfmain.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QMimeData>
#include <QUrl>

#include "app/bracket.h"
#include "app/dialogs.h"
#include "frame_fixture.h"
#include "windows/registry.h"

namespace {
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
    std::unique_ptr<QMimeData> withCsv(Files({"/d/CABLE.ZQC", "/d/sweep.csv"}));
    EXPECT_EQ(MfDragOverEffect(cableOnly.get(), 3, false), 0);
    EXPECT_EQ(MfDragOverEffect(withCsv.get(), 3, false), 1);  // copy only
    EXPECT_EQ(MfDragOverEffect(withCsv.get(), 3, true), 0);   // leaving

    DdRegisterFormats();
    QMimeData sweep;
    sweep.setData(QString::fromStdString(DdFormatName("ANALYZER")), QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(MfDragOverEffect(&sweep, 1, false), 1);
    QMimeData text;
    text.setText("hello");
    EXPECT_EQ(MfDragOverEffect(&text, 1, false), 0);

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
