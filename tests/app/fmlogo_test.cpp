#include "app/fmlogo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>

#include "app/fmlogodraw.h"
#include "app/mfmain.h"
#include "frame/dialogs.h"
#include "frame/proj.h"
#include "frame_fixture.h"
#include "platform/eventloop.h"

// The pixels the build stored are the drawing of this program's name and
// version, row for row.
TEST_F(FrameTest, SplashPictureIsTheDrawingOfThisVersion) {
    const QImage stored = FmLogoPicture().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = FmLogoDraw(ProjProductName(), ProjVersionText());
    ASSERT_EQ(stored.size(), QSize(432, 329));
    EXPECT_EQ(stored, drawn);
    EXPECT_EQ(gMfMain->ImLogo.toImage().convertToFormat(QImage::Format_RGB32), drawn);
}

// Put up ahead of its stay, the splash is on the screen and counts its
// 5 seconds from then; the stay loads it no second time.
TEST_F(FrameTest, SplashShownEarlyKeepsItsTimeAndEndsItsStayWithResultZero) {
    struct Case {
        bool timeUpBeforeStay;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        FmLogo logo;
        FmLogoShowEarly(logo);
        EXPECT_TRUE(logo.isVisible());
        EXPECT_TRUE(logo.TmLogo->isActive());
        EXPECT_EQ(logo.size(), gMfMain->ImLogo.size());
        EXPECT_EQ(gDlgDepth, 1);
        if (c.timeUpBeforeStay) {
            // A wait of the start let the timer through before the stay.
            logo.TmLogo->start(1);
            EvWaitFor([&logo] { return !logo.isVisible(); }, 2000);
        }
        bool closedByItself = false;
        Answer([&](QDialog* d) {
            auto* f = static_cast<FmLogo*>(d);
            if (!c.timeUpBeforeStay) f->TmLogo->start(1);  // the 5 s, now
            closedByItself = EvWaitFor([f] { return !f->isVisible(); }, 2000);
        });
        EXPECT_EQ(DlgShow(&logo), 0) << c.timeUpBeforeStay;
        EXPECT_TRUE(closedByItself) << c.timeUpBeforeStay;
        EXPECT_FALSE(logo.TmLogo->isActive());
        EXPECT_EQ(gDlgDepth, 0);
    }
}
