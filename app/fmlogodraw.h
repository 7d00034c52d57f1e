// The splash picture as the program draws it: a sweep over a dark screen with
// the product's name and version. Drawing it needs the fonts and a painter,
// which cost more than the whole rest of the way to the first window; so the
// build draws it once (app/fmlogobake.cpp) and the program shows those pixels
// (FmLogoPicture).
#pragma once

#include <QImage>
#include <string>

// 6480 x 4935 twips at 15 twips per pixel.
constexpr int kFmLogoWidth = 432;
constexpr int kFmLogoHeight = 329;

QImage FmLogoDraw(const std::string& product, const std::string& version);
