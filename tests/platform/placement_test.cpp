#include "platform/placement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <limits>

TEST(PlaceInArea, AnyRectangleEndsInsideTheArea) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double kNan = std::nan("");
    const QRect screen(0, 0, 800, 600);
    const QRect belowPanel(100, 40, 800, 600);  // a panel takes the top and left
    struct Case {
        QRectF wanted;
        QRect area;
        QMargins frame;
        QRect placed;
    };
    const Case cases[] = {
        {{10, 20, 400, 300}, screen, {}, {10, 20, 400, 300}},          // fits: untouched
        {{10.4, 19.6, 400.2, 299.5}, screen, {}, {10, 20, 400, 300}},  // rounded to pixels
        {{0, 0, 1e30, 1e30}, screen, {}, {0, 0, 800, 600}},
        {{-1e30, -1e30, 400, 300}, screen, {}, {0, 0, 400, 300}},
        {{1e30, 1e30, 400, 300}, screen, {}, {400, 300, 400, 300}},
        {{700, 500, 400, 300}, screen, {}, {400, 300, 400, 300}},  // moved back, not shrunk
        {{-50, 550, 2000, 100}, screen, {}, {0, 500, 800, 100}},
        {{kNan, kInf, 400, 300}, screen, {}, {0, 0, 400, 300}},
        {{10, 10, kNan, -kInf}, screen, {}, {10, 10, 1, 1}},
        {{10, 10, 0, -5}, screen, {}, {10, 10, 1, 1}},
        {{0, 0, 400, 300}, belowPanel, {}, {100, 40, 400, 300}},
        {{0, 0, 2000, 2000}, belowPanel, {}, {100, 40, 800, 600}},
        // The frame stays on the screen too: title bar above, borders around.
        {{0, 0, 2000, 2000}, screen, {4, 24, 4, 4}, {4, 24, 792, 572}},
        {{790, 590, 100, 100}, screen, {4, 24, 4, 4}, {696, 496, 100, 100}},
        // An area smaller than the frame leaves a window of one pixel.
        {{5, 5, 100, 100}, QRect(0, 0, 6, 6), {4, 4, 4, 4}, {4, 4, 1, 1}},
        // No area at all: only what a widget can be.
        {{-1e30, 5, 1e30, 0}, QRect(), {}, {-QWIDGETSIZE_MAX, 5, QWIDGETSIZE_MAX, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceInArea(c.wanted, c.area, c.frame), c.placed)
            << c.wanted.x() << "," << c.wanted.y() << " " << c.wanted.width() << "x" << c.wanted.height();
}

TEST(PlaceOnScreen, APlacementOffEveryScreenLandsOnThePrimaryOne) {
    ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect inside(avail.topLeft() + QPoint(10, 10), QSize(200, 100));
    EXPECT_EQ(PlaceOnScreen(inside), inside);
    EXPECT_EQ(PlaceOnScreen(QRectF(avail.right() + 5000, avail.bottom() + 5000, 200, 100)),
              QRect(avail.right() - 199, avail.bottom() - 99, 200, 100));
    EXPECT_EQ(PlaceOnScreen(QRectF(0, 0, 1e30, 1e30)), avail);
    EXPECT_EQ(PlaceOnScreen(QRectF(std::nan(""), 0, 200, 100)).size(), QSize(200, 100));
}
