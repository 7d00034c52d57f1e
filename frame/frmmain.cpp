/*
 * Holds the main window pointer and a widget that paints from a stored image.
 */
#include "frame/frmmain.h"

#include <QPainter>

FrmMainBase* gFrmMain = nullptr;

PbPicture::PbPicture(QWidget* parent, int width, int height) : QWidget(parent) {
    setFixedSize(width, height);
    image = QImage(width, height, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    setMouseTracking(true);
}

void PbPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image);
}

void PbPicture::resizeEvent(QResizeEvent*) {
    if (image.size() == size()) return;
    QImage bigger(size(), QImage::Format_RGB32);
    bigger.fill(palette().color(QPalette::Window));
    // Old content stays at the top left; a smaller size crops it. The temporary painter ends
    // before bigger is assigned.
    QPainter(&bigger).drawImage(0, 0, image);
    image = bigger;
}
