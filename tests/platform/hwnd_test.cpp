/*
 * Checks that a handle leads to its widget while the widget lives, and to null once it is deleted
 * or when the handle never belonged to one.
 */
#include "platform/hwnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>

TEST(Hwnd, AHandleLeadsBackToItsWidgetOnlyWhileItLives) {
    if (!QCoreApplication::instance()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    auto* w = new QWidget;
    const intptr_t hwnd = HwndOf(w);
    EXPECT_NE(hwnd, 0);
    EXPECT_EQ(HwndWidget(hwnd), w);
    delete w;
    EXPECT_EQ(HwndWidget(hwnd), nullptr);
    EXPECT_EQ(HwndWidget(0), nullptr);
    EXPECT_EQ(HwndOf(nullptr), 0);
    // A valid address that is no widget: HwndWidget has to recognise that it never gave out this
    // value.
    int notAWidget = 0;
    EXPECT_EQ(HwndWidget(reinterpret_cast<intptr_t>(&notAWidget)), nullptr);
}
