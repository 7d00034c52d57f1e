/*
 * Renders the program's pictures and checks that they show something and that those meant to
 * differ do. The first two tests ask PicPixmap and PicIcon directly and need only an application;
 * the fixture tests read icons and pixmaps from the main window, its menus and the image list.
 * Drawn and At turn each picture into pixels, so the checks judge what a user would see and not
 * just that an icon object exists.
 */
#include "frame/pictures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>

#include "app/menus.h"
#include "app/mfmain.h"
#include "app/startup.h"
#include "app/toolbar.h"
#include "frame/imglst.h"
#include "frame_fixture.h"
#include "qtapp_fixture.h"

namespace {

// Something was drawn: a picture that is all transparent shows nothing.
bool Drawn(const QPixmap& pm) {
    if (pm.isNull()) return false;
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    // One pixel with alpha above 0 is enough, so the scan stops there; a null or fully transparent
    // picture gives false.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 0) return true;
    return false;
}

// The picture at a size as a button or menu of that size gets it.
QPixmap At(const QIcon& icon, int size) { return icon.pixmap(QSize(size, size)); }

TEST(Pictures, EveryDrawingOfTheResourcesRendersSmallAndLarge) {
    NeedQtApp();
    PicPixmap("file", 16);  // registers the resources
    const QStringList drawings = QDir(":/icons").entryList({"*.svg"});
    // Stops here on an empty listing, since the loop below would then pass without checking a
    // drawing.
    ASSERT_FALSE(drawings.isEmpty());
    for (const QString& file : drawings) {
        EXPECT_TRUE(QSvgRenderer(":/icons/" + file).isValid()) << file.toStdString();
        // PicPixmap takes the name without its suffix: "file.svg" is asked for as "file".
        const std::string name = QFileInfo(file).completeBaseName().toStdString();
        for (int size : {16, 32}) {
            const QPixmap pm = PicPixmap(name, size);
            // Sizes are compared in device independent pixels, so a 32 pixel pixmap with a pixel
            // ratio of 2 still counts as 16 x 16.
            EXPECT_EQ(pm.deviceIndependentSize().toSize(), QSize(size, size)) << name;
            EXPECT_TRUE(Drawn(pm)) << name << " at " << size;
        }
    }
}

TEST(Pictures, AMissingDrawingGivesNoPicture) {
    NeedQtApp();
    EXPECT_TRUE(PicPixmap("nothing", 16).isNull());
    EXPECT_TRUE(PicPixmap("file+nothing", 16).isNull());  // a missing badge too
    EXPECT_TRUE(PicIcon("nothing").isNull());
    EXPECT_FALSE(PicIcon("file+lock").isNull());
}

class PicturesFrame : public FrameTest {
protected:
    // The two answers are given before ProjStart, in the order in which the dialogs come up.
    void Start() {
        Answer(DefaultAnswer);                    // splash
        Answer([](QDialog* d) { d->close(); });  // connection dialog
        ASSERT_TRUE(ProjStart());
    }
};

TEST_F(PicturesFrame, EveryButtonShowsItsOwnPictureAtSmallAndLargeSizes) {
    Start();
    std::vector<QImage> seen;
    // Buttons count from 1 but seen counts from 0, so seen[other] belongs to button other + 1.
    for (int16_t b = 1; b <= 26; ++b) {
        const QIcon icon = gMfMain->Cm[b]->icon();
        ASSERT_FALSE(icon.isNull()) << b;
        for (int size : {16, 32}) {
            const QPixmap pm = At(icon, size);
            EXPECT_EQ(pm.size(), QSize(size, size)) << b;
            EXPECT_TRUE(Drawn(pm)) << b << " at " << size;
        }
        EXPECT_TRUE(Drawn(TbPicture(b))) << b;
        const QImage img = At(icon, 16).toImage();
        for (size_t other = 0; other < seen.size(); ++other)
            EXPECT_NE(img, seen[other]) << "buttons " << other + 1 << " and " << b << " look alike";
        seen.push_back(img);
    }
}

TEST_F(PicturesFrame, EveryMenuItemWithAPictureShowsIt) {
    Start();
    for (int n = 0; n < 25; ++n) EXPECT_TRUE(Drawn(gMfMain->PbMn[n]->pixmap())) << "PbMn " << n;
    int withPicture = 0;
    for (const MnItemDef& d : kMnItems) {
        // A negative picture number marks an item without a picture; withPicture proves at the end
        // that not every item was skipped.
        if (d.picture < 0) continue;
        ++withPicture;
        const QIcon icon = MnAction(d.item)->icon();
        EXPECT_TRUE(Drawn(At(icon, 16))) << d.name;
        EXPECT_TRUE(Drawn(At(icon, 32))) << d.name;
    }
    EXPECT_GT(withPicture, 0);
}

TEST_F(PicturesFrame, ConnectionIconsAreDrawnAndTellTheStatesApart) {
    const QPixmap on = gMfMain->ImConnect->pixmap();
    const QPixmap off = gMfMain->ImNoConnect->pixmap();
    EXPECT_TRUE(Drawn(on));
    EXPECT_TRUE(Drawn(off));
    EXPECT_EQ(on.deviceIndependentSize().toSize(), QSize(16, 16));
    EXPECT_NE(on.toImage(), off.toImage());
}

TEST_F(PicturesFrame, ImageListEntriesAreDrawnAndDistinct) {
    std::vector<std::pair<std::string, QImage>> seen;
    for (const std::string& key : ImgLstKeys()) {
        const QPixmap pm = ImgLstPicture(key);
        EXPECT_TRUE(Drawn(pm)) << key;
        for (const auto& [other, img] : seen) EXPECT_NE(pm.toImage(), img) << other << " and " << key;
        seen.emplace_back(key, pm.toImage());
    }
}

TEST_F(PicturesFrame, WindowsAndDialogsShowTheProgramIcon) {
    const QIcon program = QApplication::windowIcon();
    ASSERT_FALSE(program.isNull());
    EXPECT_TRUE(program.availableSizes().contains(QSize(256, 256)));  // desktop launchers
    EXPECT_TRUE(Drawn(gMfMain->windowIcon().pixmap(32)));
    // The dialog sets no icon of its own, so the one compared here is inherited.
    QDialog dialog(gMfMain);
    EXPECT_EQ(dialog.windowIcon().pixmap(32).toImage(), program.pixmap(32).toImage());
}

}  // namespace
