#include "app/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cmath>
#include <initializer_list>
#include <unordered_map>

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

QPixmap PicRenderNew(const std::string& name, int pixels) {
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

// Every list row, toolbar button and menu item asks for its picture again;
// the drawings are built into the program and never change, so each is
// drawn once per pixel size. QPixmap is shared on copy.
QPixmap PicRender(const std::string& name, int pixels) {
    static auto* drawn = new std::unordered_map<std::string, QPixmap>;  // lives as long as the program
    const std::string key = name + '@' + std::to_string(pixels);
    const auto it = drawn->find(key);
    if (it != drawn->end()) return it->second;
    QPixmap pm = PicRenderNew(name, pixels);
    drawn->emplace(key, pm);
    return pm;
}

QIcon PicIconAt(const std::string& name, std::initializer_list<int> sizes) {
    static auto* made = new std::unordered_map<std::string, QIcon>;
    const std::string key = name + '#' + std::to_string(sizes.size());
    const auto it = made->find(key);
    if (it != made->end()) return it->second;
    QIcon icon;
    for (int size : sizes) {
        const QPixmap pm = PicRender(name, size);
        if (pm.isNull()) {
            icon = QIcon();
            break;
        }
        icon.addPixmap(pm);
    }
    made->emplace(key, icon);
    return icon;
}

}  // namespace

QPixmap PicPixmap(const std::string& name, int size) {
    const qreal scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    static auto* scaled = new std::unordered_map<std::string, QPixmap>;
    const std::string key = name + '@' + std::to_string(size) + 'x' + std::to_string(scale);
    const auto it = scaled->find(key);
    if (it != scaled->end()) return it->second;
    QPixmap pm = PicRender(name, static_cast<int>(std::lround(size * scale)));
    if (!pm.isNull()) {
        pm = pm.copy();
        pm.setDevicePixelRatio(scale);
    }
    scaled->emplace(key, pm);
    return pm;
}

QIcon PicIcon(const std::string& name) { return PicIconAt(name, {16, 24, 32, 48, 64}); }

QIcon PicProgramIcon() { return PicIconAt("orvista", {16, 24, 32, 48, 64, 128, 256}); }
