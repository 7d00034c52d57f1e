// The page model printing and the print preview share: up to ten pictures of
// measurement windows on one page, the stored page layout they are placed
// by, the page margins, and the paper geometry of the program's printer.
// Lengths on the page are inches from the paper's top-left corner.
#pragma once

#include <cstdint>

#include "windows/render/wvdraw.h"

constexpr int kPrtPicts = 10;

// A page rectangle; all four -1 is "unset".
struct PrtRectF {
    float Left = -1, Top = -1, Width = -1, Height = -1;
};

// One entry of the stored layout: the n-th entry of a Type describes the
// n-th picture of that window kind on a page.
struct PrtLayoutRec {
    int16_t Type = 0;  // 0 none, 1 trace window, 2 screen window
    float Left = -1, Top = -1, Width = -1, Height = -1;
    int16_t Title = 1;
    int16_t Border = 1;
    int16_t Order = 0;  // stacking rank, 0 drawn first
};

// One picture of the current page.
struct PrtPictRec {
    PrtRectF Page;                                      // inches
    int32_t PvLeft = 0, PvTop = 0, PvWidth = 0, PvHeight = 0;  // preview box pixels
    int16_t Win = 0;
    int16_t Border = 0;
    int16_t Title = 0;
    float TitleFrac = 0, GraphFrac = 0, DescrFrac = 0, StatusFrac = 0;  // add up to 1
    int16_t Redraw = 0;
    int16_t OrderKey = 0;  // ranks 0..n-1 after a sort; the highest is drawn last
};

struct PrtPixRect {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

extern float gPageLeft, gPageTop, gPageRight, gPageBottom;
extern int16_t gPrtPictCount;
extern PrtPictRec gPrtPicts[kPrtPicts];
extern int16_t gPrvCurrent;
extern PrtLayoutRec gPrtLayouts[kPrtPicts];
extern int16_t gPrtBorder, gPrtTitle;
extern float gPrvWidth, gPrvHeight;  // preview dialog in twips; 0 not known
extern int16_t gPrvMaximized;
extern PrtPixRect gPrtPictRect;      // printer pixels of the picture being printed

// Section [Print]: the page state from the settings read, and back before
// they are written (the settings hooks of the print group).
void PrtIniRead();
void PrtIniWrite();

// Margins never smaller than the printer prints, and at least 2 inches of
// paper between them wherever the paper allows.
void PrtFitMargins();
// While the program starts, asking the printer waits: PrtFitMargins only
// notes that a fit is due, and PrtFitMarginsDefer(false) fits then.
void PrtFitMarginsDefer(bool defer);

// The n-th (from 0) entry of that type; rect unset (and the other outputs
// untouched) when there is none.
void PrtGetLayout(int16_t n, int16_t type, PrtRectF& rect, int16_t& border, int16_t& title, int16_t& order,
                  int16_t& index);
int16_t PrtLayoutCount(int16_t type);

// Paper geometry; horizontal true for widths, false for heights.
float PrtPaperDefault(bool horizontal);
float PrtPixelsPerInch(bool horizontal);
float PrtPaperSize(bool horizontal);
float PrtMinMargin(bool horizontal);
PrtRectF PrtPaperRect();
PrtRectF PrtPrintableRect();
float PrtDefaultMargin();
bool PrtRectIsUnset(const PrtRectF& r);
void PrtRectUnset(PrtRectF& r);
