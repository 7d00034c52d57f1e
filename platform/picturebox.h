// The picture box: a widget with a persistent picture (what was drawn stays
// and is repainted from it), the properties the program draws with (fore,
// back and fill colour, fill style, draw width, style and mode, font), the
// device context over its picture, and text measuring. The scale is pixels.
//
// The device context always carries the box's current pen (fore colour, draw
// width and style), raster mode (draw mode), brush (fill colour and style),
// font and text colour; drawing through it needs no further set-up.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>

#include "orvdc.h"

// True when the design font name is drawn with a font installed here (the
// design's Windows fonts count as installed when their stand-in is).
bool PlatFontInstalled(const std::string& name);

class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    // The persistent picture and the device context that draws into it. The
    // picture is handed out with the context's texts finished, so that it
    // can be changed, replaced, copied or painted.
    QImage& Image();
    const QImage& Image() const;
    OrvDc* Dc() { return dc_; }

    // Colours are 0x00BBGGRR.
    OrvColor ForeColor() const { return fore_; }
    void SetForeColor(OrvColor c);
    OrvColor BackColor() const { return back_; }
    // Sets the back colour and clears the picture to it, as the window
    // system's picture boxes do.
    void SetBackColor(OrvColor c);
    OrvColor FillColor() const { return fill_; }
    void SetFillColor(OrvColor c);
    // 0 solid, 1 transparent (the default).
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int style);
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int width);
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
    int DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(int style);
    // Raster mode 1..16 (13 copy, 7 exclusive-or).
    int DrawMode() const { return drawMode_; }
    void SetDrawMode(int mode);

    const std::string& FontName() const { return fontName_; }
    // False (and the old font kept) when no such font is installed.
    bool SetFontName(const std::string& name);
    // The effective size: the asked size snapped to the whole pixel height
    // it is drawn with at 96 pixels per inch.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float points);
    bool FontBold() const { return bold_; }
    void SetFontBold(bool on);
    bool FontItalic() const { return italic_; }
    void SetFontItalic(bool on);

    // Inner size in pixels (the picture's size).
    int ScaleWidth() const { return image_.width(); }
    int ScaleHeight() const { return image_.height(); }
    // Sets the inner size; the picture keeps what fits.
    void SetInnerSize(int width, int height);

    // Text extent in the current font (Windows-1252 text); the height of an
    // empty text is one line.
    double TextWidth(const std::string& text);
    double TextHeight(const std::string& text);

    // Removes the picture: everything drawn is cleared to the back colour.
    void ClearPicture();

protected:
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    void Resized(int width, int height);

    QImage image_;
    OrvDc* dc_ = nullptr;
    OrvColor fore_ = 0x000000, back_ = 0xFFFFFF, fill_ = 0x000000;
    int fillStyle_ = 1, drawWidth_ = 1, drawStyle_ = 0, drawMode_ = ORVDC_R2_COPYPEN;
    std::string fontName_ = "MS Sans Serif";
    float fontSize_ = 8.25f;
    bool bold_ = false, italic_ = false;
    bool sizing_ = false;
};
