/*
 * Paints the splash picture in one pass, back to front: a vertical gradient, a curve with one
 * peak, then the product name and version centred above it.
 */
#include "app/fmlogodraw.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

QImage FmLogoDraw(const std::string& product, const std::string& version) {
    QImage pm(kFmLogoWidth, kFmLogoHeight, QImage::Format_RGB32);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0x10, 0x30, 0x60));
    g.setColorAt(1, QColor(0x02, 0x0a, 0x20));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(0xff, 0xff, 0x80), 2));
    QPainterPath trace;
    for (int x = 0; x <= pm.width(); x += 4) {
        const double t = x / static_cast<double>(pm.width());
        // A bell curve centred at 55% of the width, 120 pixels high. Near x = 236 it is almost
        // full height, so y is about 329 - 70 - 120 = 139, give or take the 6-pixel ripple; far
        // from the centre the curve stays near 259.
        const double peak = 120.0 * std::exp(-std::pow((t - 0.55) * 14.0, 2.0));
        const double y = pm.height() - 70 - peak - 6 * std::sin(x * 0.37);
        if (x == 0)
            trace.moveTo(x, y);
        else
            trace.lineTo(x, y);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPath(trace);
    p.setPen(Qt::white);
    QFont f("Liberation Sans");
    f.setPixelSize(48);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 30, pm.width(), 60), Qt::AlignCenter, QString::fromStdString(product));
    f.setPixelSize(14);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 90, pm.width(), 24), Qt::AlignCenter, QString::fromStdString("Version " + version));
    return pm;
}
