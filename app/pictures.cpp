#include "app/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cmath>
#include <initializer_list>

// The drawings live in the program's static library, where nothing else
// refers to them: they are registered here before their first use. Outside
// any namespace, as the registration function is a global one.
static void PicInitResources() {
    static bool done = false;
    if (done) return;
    done = true;
    Q_INIT_RESOURCE(pictures);
}

namespace {

QPixmap PicRender(const std::string& name, int pixels) {
    PicInitResources();
    QPixmap pm(pixels, pixels);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    for (const QString& layer : QString::fromStdString(name).split('+')) {
        QSvgRenderer drawing(QStringLiteral(":/icons/%1.svg").arg(layer));
        if (!drawing.isValid()) return QPixmap();
        drawing.render(&p, QRectF(0, 0, pixels, pixels));
    }
    return pm;
}

QIcon PicIconAt(const std::string& name, std::initializer_list<int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        const QPixmap pm = PicRender(name, size);
        if (pm.isNull()) return QIcon();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

QPixmap PicPixmap(const std::string& name, int size) {
    const qreal scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pm = PicRender(name, static_cast<int>(std::lround(size * scale)));
    if (!pm.isNull()) pm.setDevicePixelRatio(scale);
    return pm;
}

QIcon PicIcon(const std::string& name) { return PicIconAt(name, {16, 24, 32, 48, 64}); }

QIcon PicProgramIcon() { return PicIconAt("orvista", {16, 24, 32, 48, 64, 128, 256}); }
