/*
 * Keeps a widget's drawing in an image that outlives each repaint: callers draw into it through a
 * device context, and painting the widget only copies the image out. Setters store a property
 * brought into range, then push it into the context through ApplyPen, ApplyBrush or ApplyFont, so
 * fields and context agree. The context may still hold a painter open on the image from its last
 * text, so that text is ended before the image is cleared, copied, replaced or handed out.
 */
#include "platform/picturebox.h"

#include <QFontDatabase>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/cp1252.h"
#include "platform/qimage_dc.h"

namespace {

// Swaps the red and blue bytes: 0x112233 becomes 0x332211.
uint32_t ToRgb(OrvColor c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }

// Font heights are whole pixels at 96 pixels per inch.
float SnapPoints(float points) {
    // 10 points are 13.33 pixels, drawn as 13, so 9.75 comes back; 8.25 is exactly 11 pixels and
    // stays.
    const long px = std::max(1L, std::lround(double(points) * 96.0 / 72.0));
    return float(double(px) * 72.0 / 96.0);
}

}  // namespace

bool PlatFontInstalled(const std::string& name) {
    if (name.empty()) return false;
    // Asked at every font change of every repaint; the installed fonts do
    // not change while the program runs, and each answer costs a font
    // database lookup.
    static std::unordered_map<std::string, bool> known;
    const auto it = known.find(name);
    if (it != known.end()) return it->second;
    const bool installed = QFontDatabase::hasFamily(QImageDcFontFamily(Cp1252ToQ(name)));
    known.emplace(name, installed);
    return installed;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    image_ = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    image_.fill(QColor::fromRgb(ToRgb(back_)));
    dc_ = QImageDcOpen(&image_);
    // The context starts with a solid brush of its own, so the box's defaults must be pushed
    // before anyone draws.
    ApplyPen();
    ApplyBrush();
    ApplyFont();
    dc_->SetBkMode(dc_, ORVDC_BK_TRANSPARENT);
    dc_->SetBkColor(dc_, back_);
}

// Runs before image_ is destroyed, so a painter still open on it ends in time.
PictureBox::~PictureBox() { QImageDcClose(dc_); }

QImage& PictureBox::Image() {
    QImageDcEndText(dc_);
    return image_;
}

const QImage& PictureBox::Image() const {
    QImageDcEndText(dc_);
    return image_;
}

// A wide pen is drawn solid by the context, but drawStyle_ keeps the style asked for, so dashes
// return at width 1.
void PictureBox::ApplyPen() {
    dc_->SetPen(dc_, fore_, drawWidth_, drawStyle_);
    dc_->SetTextColor(dc_, fore_);
    dc_->SetRop2(dc_, drawMode_);
}

void PictureBox::ApplyBrush() {
    dc_->SetBrush(dc_, fill_, fillStyle_ == 0 ? ORVDC_BRUSH_SOLID : ORVDC_BRUSH_NULL);
}

void PictureBox::ApplyFont() {
    dc_->SetFont(dc_, fontName_.c_str(), fontSize_, bold_ ? 1 : 0, italic_ ? 1 : 0);
}

void PictureBox::SetForeColor(OrvColor c) {
    fore_ = c & 0xFFFFFFu;
    ApplyPen();
}

void PictureBox::SetBackColor(OrvColor c) {
    back_ = c & 0xFFFFFFu;
    dc_->SetBkColor(dc_, back_);
    QImageDcEndText(dc_);
    image_.fill(QColor::fromRgb(ToRgb(back_)));
    update();
}

void PictureBox::SetFillColor(OrvColor c) {
    fill_ = c & 0xFFFFFFu;
    ApplyBrush();
}

void PictureBox::SetFillStyle(int style) {
    fillStyle_ = style == 0 ? 0 : 1;
    ApplyBrush();
}

void PictureBox::SetDrawWidth(int width) {
    drawWidth_ = std::max(1, width);
    ApplyPen();
}

void PictureBox::SetDrawStyle(int style) {
    drawStyle_ = std::clamp(style, 0, 6);
    ApplyPen();
}

void PictureBox::SetDrawMode(int mode) {
    drawMode_ = std::clamp(mode, 1, 16);
    ApplyPen();
}

bool PictureBox::SetFontName(const std::string& name) {
    if (!PlatFontInstalled(name)) return false;
    fontName_ = name;
    ApplyFont();
    return true;
}

void PictureBox::SetFontSize(float points) {
    // Written this way round, the test also turns away NaN.
    if (!(points > 0)) return;
    fontSize_ = SnapPoints(std::min(points, 2048.0f));
    ApplyFont();
}

void PictureBox::SetFontBold(bool on) {
    bold_ = on;
    ApplyFont();
}

void PictureBox::SetFontItalic(bool on) {
    italic_ = on;
    ApplyFont();
}

void PictureBox::SetInnerSize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // A resize event delivered inside resize() is ignored, since Resized follows directly; one
    // arriving later finds the size unchanged and does nothing.
    sizing_ = true;
    resize(width, height);
    sizing_ = false;
    Resized(width, height);
}

void PictureBox::Resized(int width, int height) {
    if (width == image_.width() && height == image_.height()) return;
    QImageDcEndText(dc_);
    QImage grown(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    // Pixels cut off by shrinking are lost: from 100 wide to 50 and back, the right half shows the
    // back colour.
    grown.fill(QColor::fromRgb(ToRgb(back_)));
    {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = grown;  // the context draws through &image_, which stays the same object
    update();
}

double PictureBox::TextWidth(const std::string& text) {
    int32_t w = 0, h = 0;
    dc_->TextExtent(dc_, text.data(), int32_t(text.size()), &w, &h);
    return w;
}

double PictureBox::TextHeight(const std::string& text) {
    int32_t w = 0, h = 0;
    dc_->TextExtent(dc_, text.data(), int32_t(text.size()), &w, &h);
    return h;
}

void PictureBox::ClearPicture() {
    QImageDcEndText(dc_);
    image_.fill(QColor::fromRgb(ToRgb(back_)));
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QImageDcEndText(dc_);
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void PictureBox::resizeEvent(QResizeEvent* ev) {
    QWidget::resizeEvent(ev);
    if (!sizing_) Resized(ev->size().width(), ev->size().height());
}
