/*
 * Checks the colour dialog and the walk that moves the focus from a colour button to a visible one
 * before it. Answers are queued before ColSelect, which handles its dialog inside the call.
 */
#include "windows/dialogs/colsel.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDialog>
#include <QPushButton>

#include "frame_fixture.h"

namespace {

class ColTest : public FrameTest {};

TEST_F(ColTest, CancelKeepsTheColourPassedIn) {
    int32_t colour = 0x00336699;
    Answer([](QDialog* d) { d->reject(); });
    EXPECT_EQ(ColSelect(colour), 0x00336699);
    EXPECT_EQ(colour, 0x00336699);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Select Color");
    // A chosen colour comes back as 0x00BBGGRR.
    Answer([](QDialog* d) {
        auto* dlg = qobject_cast<QColorDialog*>(d);
        ASSERT_NE(dlg, nullptr);
        // Red sits in the lowest byte: 0x00336699 has red 0x99, green 0x66 and blue 0x33.
        EXPECT_EQ(dlg->currentColor(), QColor(0x99, 0x66, 0x33));
        dlg->setCurrentColor(QColor(0x10, 0x20, 0x30));
        dlg->accept();
    });
    EXPECT_EQ(ColSelect(colour), 0x00302010);
    EXPECT_EQ(colour, 0x00302010);
}

TEST_F(ColTest, FocusStepsBackToAVisibleColourButton) {
    QDialog form;
    QPushButton* bt[4];
    for (int i = 0; i < 4; ++i) {
        bt[i] = new QPushButton(&form);
        bt[i]->setObjectName("BtColor");
        // All four buttons share one object name, so the Index property tells them apart.
        bt[i]->setProperty("Index", i);
    }
    bt[1]->hide();
    form.show();
    int16_t index = 2;
    ColFocusPrevBt(&form, index, 2, 3);
    EXPECT_EQ(index, 0);  // 1 is hidden
    index = 0;
    ColFocusPrevBt(&form, index, 0, 3);
    EXPECT_EQ(index, 3);  // wraps to the last
    index = 3;
    ColFocusPrevBt(&form, index, 1, 3);  // not the reference: stays
    EXPECT_EQ(index, 3);
    for (QPushButton* b : bt) b->hide();
    // With no visible button the walk must still stop instead of circling forever; just the lower
    // bound of the index is checked.
    index = 2;
    ColFocusPrevBt(&form, index, 2, 3);  // nothing visible: the walk ends
    EXPECT_GE(index, 0);
}

}  // namespace
