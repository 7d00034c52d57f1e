// The drawing context of picture boxes, graphics files and printing: the
// drawing interface of orvdc.h over a QImage, with the pixel rules of the
// window system the program was designed on (lines without their last pixel,
// cosmetic 1-pixel pens, alternate polygon fill, raster modes such as
// exclusive-or).
#pragma once

#include <QImage>

#include "orvdc.h"

// A context drawing into the image, which must outlive it. An image that is
// not 32 bits per pixel is converted to Format_RGB32 first.
OrvDc* QImageDcOpen(QImage* image);
void QImageDcClose(OrvDc* dc);

// The image a context draws into (nullptr for a context of another kind).
QImage* QImageDcImage(OrvDc* dc);

// Texts drawn in a row share one painter on the image, which ends at the
// next other drawing. Anyone who changes, replaces, copies or paints the
// image outside the context ends it first with this (QImageDcImage does).
void QImageDcEndText(OrvDc* dc);

// The family a design font name is drawn with on this system.
QString QImageDcFontFamily(const QString& name);
