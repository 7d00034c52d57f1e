#include "frame/pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <cmath>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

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

QIcon PicIconDrawn(const std::string& name, const std::vector<int>& sizes) {
    QIcon icon;
    for (int size : sizes) {
        const QPixmap pm = PicRender(name, size);
        if (pm.isNull()) return QIcon();
        icon.addPixmap(pm);
    }
    return icon;
}

// The toolbar and the menus make their icons while the program starts, but
// draw them only when they are shown: the icon is drawn at all its sizes on
// its first use, and then behaves exactly as if it had been drawn at once.
class PicIconEngine : public QIconEngine {
public:
    PicIconEngine(std::string name, std::vector<int> sizes) : name_(std::move(name)), sizes_(std::move(sizes)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Drawn().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Drawn().availableSizes(mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Drawn().pixmap(size / scale, scale, mode, state);
    }
    QIconEngine* clone() const override { return new PicIconEngine(*this); }
    QString key() const override { return QStringLiteral("orvista-picture"); }

private:
    const QIcon& Drawn() {
        if (!drawn_) {
            icon_ = PicIconDrawn(name_, sizes_);
            drawn_ = true;
        }
        return icon_;
    }

    std::string name_;
    std::vector<int> sizes_;
    QIcon icon_;
    bool drawn_ = false;
};

bool PicExists(const std::string& name) {
    PicInitResources();
    for (const QString& layer : QString::fromStdString(name).split('+'))
        if (!QFile::exists(QStringLiteral(":/icons/%1.svg").arg(layer))) return false;
    return true;
}

QIcon PicIconAt(const std::string& name, std::initializer_list<int> sizes) {
    static auto* made = new std::unordered_map<std::string, QIcon>;
    const std::string key = name + '#' + std::to_string(sizes.size());
    const auto it = made->find(key);
    if (it != made->end()) return it->second;
    const QIcon icon = PicExists(name) ? QIcon(new PicIconEngine(name, std::vector<int>(sizes))) : QIcon();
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

QIcon PicProgramIconSmall() { return PicIconAt("orvista", {16, 32}); }
