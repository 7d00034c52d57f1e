/*
 * Supplies the program's small pictures by key, either taken from the Qt style or painted by hand
 * on a 16 by 16 pixmap. ImgLstPicture walks a chain of key comparisons and builds the picture anew
 * at each call; nothing is cached. Style pictures pass through FromStyle, which also gives the
 * badge pictures their base, while the window pictures share one frame and differ in title colour
 * and content function. A QApplication must exist first, since pixmaps and the style depend on it.
 */
#include "app/imglst.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

constexpr int kSize = 16;

// A new QPixmap holds undefined pixels, so the fill must come before painting that covers only
// part of it.
QPixmap Blank() {
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    return pm;
}

QPixmap FromStyle(QStyle::StandardPixmap which) {
    QPixmap pm = QApplication::style()->standardIcon(which).pixmap(kSize, kSize);
    // The style may hand back a picture of another size than asked for, or none. Another size is
    // stretched onto the full square, and a null picture becomes a transparent square, so
    // FileWithBadge can paint on the result in both cases.
    if (pm.isNull() || pm.size() != QSize(kSize, kSize)) {
        QPixmap sized = Blank();
        if (!pm.isNull()) QPainter(&sized).drawPixmap(sized.rect(), pm);
        pm = sized;
    }
    return pm;
}

// A file picture with a small badge in its lower right corner.
QPixmap FileWithBadge(QColor badge, const char* mark) {
    QPixmap pm = FromStyle(QStyle::SP_FileIcon);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(badge);
    // The one-pixel pen adds half a pixel around the circle: 7.5 - 0.5 = 7 and 15.5 + 0.5 = 16, so
    // the badge just touches the picture's edges. The letter's rectangle below covers the same
    // square.
    p.drawEllipse(QRectF(7.5, 7.5, 8, 8));
    QFont f("Liberation Sans");
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(7, 7, 9, 9), Qt::AlignCenter, mark);
    return pm;
}

// A window icon: a small frame with a title bar and a drawing of its content.
QPixmap WindowIcon(QColor title, void (*content)(QPainter&)) {
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // With a one-pixel pen drawRect paints one pixel more than its width and height, so this frame
    // spans columns 0 to 15 and rows 1 to 14. The title bar fills rows 2 to 4, which leaves rows 5
    // to 13 for the content.
    p.drawRect(0, 1, 15, 13);
    p.fillRect(1, 2, 14, 3, title);
    content(p);
    return pm;
}

void ScreenContent(QPainter& p) {
    p.fillRect(3, 7, 10, 5, QColor(0x20, 0x40, 0x80));
    p.setPen(QColor(0xff, 0xff, 0x80));
    p.drawLine(4, 10, 11, 8);
}

void CableContent(QPainter& p) {
    p.setPen(QPen(QColor(0x60, 0x30, 0x00), 2));
    p.drawLine(2, 11, 13, 7);
}

void LimitContent(QPainter& p) {
    p.setPen(QColor(0xc0, 0x00, 0x00));
    p.drawPolyline(QPolygon({{2, 8}, {7, 8}, {7, 10}, {13, 10}}));
}

void TransducerContent(QPainter& p) {
    p.setPen(QColor(0x00, 0x00, 0xc0));
    p.drawPolyline(QPolygon({{2, 12}, {6, 9}, {10, 8}, {13, 7}}));
}

void ChannelContent(QPainter& p) {
    p.setPen(Qt::darkGray);
    // Gives three lines, at y = 7, 9 and 11.
    for (int y = 7; y <= 12; y += 2) p.drawLine(3, y, 12, y);
}

void StandardContent(QPainter& p) {
    p.setPen(Qt::darkGray);
    p.drawRect(3, 7, 9, 5);
    p.drawLine(7, 7, 7, 12);
}

QPixmap DragCursor() {
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{0, 0}, {0, 11}, {3, 8}, {6, 13}, {8, 12}, {5, 7}, {9, 7}}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(8, 9, 7, 6);
    return pm;
}

QPixmap ZoomCursor() {
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 1, 9, 9));
    p.drawLine(QPointF(9, 9), QPointF(14.5, 14.5));
    p.drawLine(QPointF(3.5, 5.5), QPointF(7.5, 5.5));
    p.drawLine(QPointF(5.5, 3.5), QPointF(5.5, 7.5));
    return pm;
}

// "lt": the small left-pointing triangle of list headers.
QPixmap LeftTriangle() {
    QPixmap pm = Blank();
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({{11, 3}, {11, 12}, {5, 7}}));
    return pm;
}

}  // namespace

// Built at the first call and kept until the program ends, so the reference stays valid. Each key
// has its branch in ImgLstPicture, and the two lists must be changed together.
const std::vector<std::string>& ImgLstKeys() {
    static const std::vector<std::string> keys = {
        "OpenFolder", "LockedFile", "PresetFile",  "RestrictedFile", "File",        "ClosedFolder", "Floppy",
        "HardDrive",  "MyComputer", "NetDrive",    "Cdrom",          "MDI_SCREEN",  "MDI_IMAGE",    "DRAG_CURSOR",
        "ZOOM_CURSOR", "MDI_CABLE_C", "MDI_LIMIT_C", "MDI_TRD_C",    "MDI_CT_C",    "MDI_ST_C",     "lt"};
    return keys;
}

QPixmap ImgLstPicture(const std::string& key) {
    if (key == "OpenFolder") return FromStyle(QStyle::SP_DirOpenIcon);
    if (key == "ClosedFolder") return FromStyle(QStyle::SP_DirClosedIcon);
    if (key == "File") return FromStyle(QStyle::SP_FileIcon);
    if (key == "LockedFile") return FileWithBadge(QColor(0xa0, 0x00, 0x00), "L");
    if (key == "PresetFile") return FileWithBadge(QColor(0x00, 0x80, 0x00), "P");
    if (key == "RestrictedFile") return FileWithBadge(QColor(0x80, 0x80, 0x80), "R");
    if (key == "Floppy") return FromStyle(QStyle::SP_DriveFDIcon);
    if (key == "HardDrive") return FromStyle(QStyle::SP_DriveHDIcon);
    if (key == "MyComputer") return FromStyle(QStyle::SP_ComputerIcon);
    if (key == "NetDrive") return FromStyle(QStyle::SP_DriveNetIcon);
    if (key == "Cdrom") return FromStyle(QStyle::SP_DriveCDIcon);
    if (key == "MDI_SCREEN") return WindowIcon(QColor(0x00, 0x00, 0x80), ScreenContent);
    if (key == "MDI_IMAGE") return WindowIcon(QColor(0x80, 0x00, 0x80), ScreenContent);
    if (key == "DRAG_CURSOR") return DragCursor();
    if (key == "ZOOM_CURSOR") return ZoomCursor();
    if (key == "MDI_CABLE_C") return WindowIcon(QColor(0x00, 0x60, 0x60), CableContent);
    if (key == "MDI_LIMIT_C") return WindowIcon(QColor(0x00, 0x60, 0x60), LimitContent);
    if (key == "MDI_TRD_C") return WindowIcon(QColor(0x00, 0x60, 0x60), TransducerContent);
    if (key == "MDI_CT_C") return WindowIcon(QColor(0x00, 0x60, 0x60), ChannelContent);
    if (key == "MDI_ST_C") return WindowIcon(QColor(0x00, 0x60, 0x60), StandardContent);
    if (key == "lt") return LeftTriangle();
    // An unknown key, or one in another letter case, gives a null pixmap and not a blank one, so a
    // caller can tell with isNull().
    return QPixmap();
}
