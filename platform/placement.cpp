#include "platform/placement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// v rounded into lo..hi (lo <= hi), without ever converting a value an int
// cannot hold.
int RoundInto(double v, int lo, int hi) {
    return static_cast<int>(std::lround(std::clamp(Finite(v), static_cast<double>(lo), static_cast<double>(hi))));
}

// How often and how far apart the frame is looked for: two seconds for the
// window manager to frame the window.
constexpr int kFrameLooks = 40;
constexpr int kFrameLookMs = 50;

// True when there is nothing more to wait for: the window is gone, not in
// its normal state, or its frame was known and the window now fits.
bool FitFrame(QWidget* w) {
    if (!w || !w->isVisible()) return true;
    if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return true;
    const QRect g = w->geometry(), f = w->frameGeometry();
    const QMargins frame(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    if (frame.isNull()) return false;
    const QRect placed = PlaceOnScreen(QRectF(g), frame);
    if (placed != g) w->setGeometry(placed);
    return true;
}

void FitFrameLater(QPointer<QWidget> w, int looks) {
    QTimer::singleShot(kFrameLookMs, [w, looks] {
        if (!FitFrame(w) && looks > 1) FitFrameLater(w, looks - 1);
    });
}

}  // namespace

QRect PlaceInArea(const QRectF& rect, const QRect& area, const QMargins& frame) {
    if (area.isEmpty()) {
        const int w = RoundInto(rect.width(), 1, QWIDGETSIZE_MAX), h = RoundInto(rect.height(), 1, QWIDGETSIZE_MAX);
        return {RoundInto(rect.left(), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                RoundInto(rect.top(), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), w, h};
    }
    const int maxW = std::max(1, area.width() - frame.left() - frame.right());
    const int maxH = std::max(1, area.height() - frame.top() - frame.bottom());
    const int w = RoundInto(rect.width(), 1, maxW), h = RoundInto(rect.height(), 1, maxH);
    const int minX = area.left() + frame.left(), minY = area.top() + frame.top();
    const int x = RoundInto(rect.left(), minX, std::max(minX, minX + maxW - w));
    const int y = RoundInto(rect.top(), minY, std::max(minY, minY + maxH - h));
    return {x, y, w, h};
}

QRect PlaceOnScreen(const QRectF& rect, const QMargins& frame) {
    const double cx = Finite(rect.left()) + Finite(rect.width()) / 2;
    const double cy = Finite(rect.top()) + Finite(rect.height()) / 2;
    const QScreen* screen = nullptr;
    if (std::abs(cx) < QWIDGETSIZE_MAX && std::abs(cy) < QWIDGETSIZE_MAX)
        screen = QGuiApplication::screenAt(QPoint(static_cast<int>(cx), static_cast<int>(cy)));
    if (!screen) screen = QGuiApplication::primaryScreen();
    return PlaceInArea(rect, screen ? screen->availableGeometry() : QRect(), frame);
}

void PlaceFrameOnScreen(QWidget* window) {
    if (!FitFrame(window)) FitFrameLater(window, kFrameLooks);
}
