// The page of the print preview: page rectangles in inches mapped to pixels
// of the preview box and back, the margin frame, the pictures back to front
// with their outlines, the handles of the current picture, and redrawing of
// only what a change touched.
#pragma once

#include <cstdint>
#include <string>

#include "export/prtpage.h"

struct GnlRect;
class PictureBox;

// The preview box the page is drawn in (set by the preview dialog).
extern PictureBox* gPrvBox;
// Twips of the preview box per twip of paper; 0 while the box is not placed.
extern float gPrvScale;
constexpr uint32_t kPrvLightGrey = 0xC0C0C0;

int16_t PrvInchToPx(float inches, bool horizontal);
// 0 while the box is not placed.
float PrvPxToInch(int32_t pixels, bool horizontal);
PrtPixRect PrvBoxRect();
PrtPixRect PrvMarginRect();
void PrvClampRect(PrtPixRect& r);
void PrvPageToPreview(const PrtRectF& page, PrtPixRect& preview);
// page is left as it is while the box is not placed.
void PrvPreviewToPage(PrtPixRect preview, PrtRectF& page);
bool PrvHitRect(int32_t x, int32_t y, const PrtPixRect& r);
bool PrvOverlaps(const PrtPixRect& a, const PrtPixRect& b);
bool PrvRectsDiffer(const PrtRectF& a, const PrtRectF& b);
// "25.40mm" on a metric locale, else "1.000" and the inch sign.
std::string PrvPosText(float inches);

PrtPixRect PrvRectOf(int16_t i);
void PrvSetRect(int16_t i, const PrtPixRect& r);
// The preview rectangle of picture i from its page rectangle.
void PrvPlacePict(int16_t i);

void PrvClearPage();
void PrvDrawMargins();
void PrvDrawPict(int16_t i, PictureBox* work);
void PrvDrawOutline(int16_t i);
// Handles at the corners and edge midpoints, inverted: twice is none.
void PrvDrawSelection(bool show, const PrtPixRect& r);
void PrvDrawHandle(int32_t x, int32_t y);
void PrvErasePict(int16_t i, const PrtRectF& page);
void PrvMarkOverlaps(const PrtPixRect& r);
void PrvMarkAll();
void PrvRedraw();
void PrvRedrawAll();
void PrvAddPict(int16_t i);

// For the windows' preview routines: box sized for picture i with its
// title, description and status drawn in, and the rectangle left for the
// graph.
void PrvPictLayout(PictureBox* box, int32_t width, int32_t height, int16_t i, GnlRect& graphRect);
