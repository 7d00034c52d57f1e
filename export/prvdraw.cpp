/*
 * Converts between page inches and preview pixels and paints the preview page. The page rectangle
 * of a picture is the lasting one; the preview rectangle is derived from it and limited to the
 * printable area. To change something, callers erase or mark pictures and then call PrvRedraw,
 * which paints the marked ones from the lowest OrderKey up and finally the selection handles. The
 * handles are drawn inverting, so each call toggles them and must use the same rectangle as the
 * one before. PrvPictLayout divides a picture into title, graph, status and description.
 */
#include "export/prvdraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "export/prtpicts.h"
#include "export/prttexts.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/descbox.h"
#include "frame/frmmain.h"
#include "frame/gnl.h"
#include "frame/pbdraw.h"
#include "frame/settings.h"
#include "platform/picturebox.h"
#include "windows/forms/instrstat.h"
#include "windows/registry.h"
#include "windows/winkind.h"
#include "windows/wintitle.h"
#include "windows/winview.h"

PictureBox* gPrvBox = nullptr;
// Preview size relative to 96 pixels per inch; 0 as long as no box has been placed.
float gPrvScale = 0;

namespace {

// Screen twips per pixel at the 96 pixels per inch the program lays out in.
constexpr int16_t kTwipsPerPx = 15;
constexpr uint32_t kBlack = 0x000000;

OrvDc* Dc() { return gPrvBox ? gPrvBox->Dc() : nullptr; }

void Line(OrvDc* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    dc->MoveTo(dc, x1, y1);
    dc->LineTo(dc, x2, y2);
}

// A closed outline through the four corners, every pixel once.
void Frame(OrvDc* dc, int32_t l, int32_t t, int32_t r, int32_t b) {
    dc->MoveTo(dc, l, t);
    dc->LineTo(dc, r, t);
    dc->LineTo(dc, r, b);
    dc->LineTo(dc, l, b);
    dc->LineTo(dc, l, t);
}

// A pixel is 15 twips and a twip 0.05 point, so 20 pixels make 15 points.
float PrvPixelsToPoints(float px) { return float(kTwipsPerPx) * 0.05f * px; }

// Starts with the size that fills the band less 2 pixels and shrinks in steps of 0.1 until the
// text is narrower than the width or the font cannot go smaller.
void PrvFitTitleFont(PictureBox* box, const std::string& text, int32_t band, int32_t width) {
    PbSetFont(box, "Arial", PrvPixelsToPoints(float(band - 2)));
    while (PbTextWidth(box, text) >= width && PbStepFontSize(box, -0.1f)) {
    }
}

// The band only sets the starting size. The two loops then grow or shrink the font until the given
// number of blanks just fits the width less 2 pixels, so callers must measure the line height
// afterwards.
void PrvFitTextFont(PictureBox* box, const std::string& font, int32_t width, int16_t chars, int32_t band,
                    int16_t lines) {
    PbSetFont(box, font, PrvPixelsToPoints(float(int16_t(band / std::max<int16_t>(lines, 1)))));
    const std::string blanks(size_t(std::max<int16_t>(chars, 0)), ' ');
    while (box->TextWidth(blanks) < width - 2 && PbStepFontSize(box, 0.1f)) {
    }
    while (box->TextWidth(blanks) > width - 2 && PbStepFontSize(box, -0.1f)) {
    }
}

void PrvDrawRule(PictureBox* box, int32_t left, int32_t right, int32_t y) {
    box->SetForeColor(kBlack);
    // The line stops short of its end point, hence right + 1 to include the last pixel.
    Line(box->Dc(), left, y, right + 1, y);
}

}  // namespace

// Comes to 96 pixels per inch times the scale, cut to whole pixels: 2 inches at scale 0.5 give 96.
int16_t PrvInchToPx(float inches, bool) {
    return int16_t(inches * 1440.0f / float(kTwipsPerPx) * gPrvScale);
}

float PrvPxToInch(int32_t pixels, bool) {
    if (gPrvScale <= 0) return 0;
    return float(pixels) * float(kTwipsPerPx) / (gPrvScale * 1440.0f);
}

PrtPixRect PrvBoxRect() {
    if (!gPrvBox) return {};
    return {0, 0, gPrvBox->ScaleWidth(), gPrvBox->ScaleHeight()};
}

PrtPixRect PrvMarginRect() {
    const PrtPixRect box = PrvBoxRect();
    return {PrvInchToPx(gPageLeft, true), PrvInchToPx(gPageTop, false),
            box.Width - PrvInchToPx(gPageRight + gPageLeft, true),
            box.Height - PrvInchToPx(gPageBottom + gPageTop, false)};
}

// Moves the rectangle in from the left and top first, then trims what sticks out at the right and
// bottom. For an area from 10 to 110, Left 0 with Width 50 becomes 10 and 50, while Left 90 with
// Width 50 becomes 90 and 20.
void PrvClampRect(PrtPixRect& r) {
    const PrtPixRect a = PrvMarginRect();
    r.Left = std::max(r.Left, a.Left);
    if (r.Left + r.Width > a.Left + a.Width) r.Width = a.Left + a.Width - r.Left;
    r.Top = std::max(r.Top, a.Top);
    if (r.Top + r.Height > a.Top + a.Height) r.Height = a.Top + a.Height - r.Top;
}

void PrvPageToPreview(const PrtRectF& page, PrtPixRect& preview) {
    preview = {PrvInchToPx(page.Left, true), PrvInchToPx(page.Top, false), PrvInchToPx(page.Width, true),
               PrvInchToPx(page.Height, false)};
    PrvClampRect(preview);
}

// The preview rectangle is a copy, so limiting it here leaves the caller's own unchanged.
void PrvPreviewToPage(PrtPixRect preview, PrtRectF& page) {
    // Without a placed box there is no scale: the page rectangle stays.
    if (gPrvScale <= 0) return;
    PrvClampRect(preview);
    page = {PrvPxToInch(preview.Left, true), PrvPxToInch(preview.Top, false), PrvPxToInch(preview.Width, true),
            PrvPxToInch(preview.Height, false)};
    PrtFitRect(page, false, 1);
}

// Accepts 2 pixels beyond the outermost pixels on every side, so the outer half of an edge handle
// can be grabbed too.
bool PrvHitRect(int32_t x, int32_t y, const PrtPixRect& r) {
    return r.Left - 2 <= x && x <= r.Left + r.Width + 1 && r.Top - 2 <= y && y <= r.Top + r.Height + 1;
}

bool PrvOverlaps(const PrtPixRect& a, const PrtPixRect& b) {
    // Right and bottom exclusive of (left + width - 1), as the rectangle
    // intersection of the window system takes them.
    const int32_t l = std::max(a.Left, b.Left), t = std::max(a.Top, b.Top);
    // Rectangles sharing just one column of pixels do not overlap: columns 0 to 9 and 9 to 18 give
    // l = 9 and r = 9.
    const int32_t r = std::min(a.Left + a.Width - 1, b.Left + b.Width - 1);
    const int32_t bt = std::min(a.Top + a.Height - 1, b.Top + b.Height - 1);
    return l < r && t < bt;
}

bool PrvRectsDiffer(const PrtRectF& a, const PrtRectF& b) {
    return a.Left != b.Left || a.Top != b.Top || a.Width != b.Width || a.Height != b.Height;
}

// Millimetres get two decimals and inches three, so 1.5 inches read 38.10 or 1.500 before the
// decimal separator from the settings replaces the point.
std::string PrvPosText(float inches) {
    char buf[64];
    std::string text;
    if (GnlIsMetric()) {
        std::snprintf(buf, sizeof buf, "%.2f", double(inches) * 25.4);
        text = buf;
    } else {
        std::snprintf(buf, sizeof buf, "%.3f", double(inches));
        text = buf;
    }
    const std::string sep = IniDecimalSep();
    const size_t dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, sep);
    return text + LangStr(GnlIsMetric() ? 16758 : 16759);
}

PrtPixRect PrvRectOf(int16_t i) {
    const PrtPictRec& p = gPrtPicts[i];
    return {p.PvLeft, p.PvTop, p.PvWidth, p.PvHeight};
}

void PrvSetRect(int16_t i, const PrtPixRect& r) {
    PrtPictRec& p = gPrtPicts[i];
    p.PvLeft = r.Left;
    p.PvTop = r.Top;
    p.PvWidth = r.Width;
    p.PvHeight = r.Height;
}

void PrvPlacePict(int16_t i) {
    PrtPixRect r;
    PrvPageToPreview(gPrtPicts[i].Page, r);
    PrvSetRect(i, r);
}

void PrvDrawMargins() {
    OrvDc* dc = Dc();
    if (!dc) return;
    const PrtPixRect a = PrvMarginRect();
    dc->SetRop2(dc, ORVDC_R2_COPYPEN);
    dc->SetPen(dc, kPrvLightGrey, 1, ORVDC_PEN_DASH);
    // Drawn one pixel outside the printable area, so a picture filling the area does not cover the
    // dashes.
    Frame(dc, a.Left - 1, a.Top - 1, a.Left + a.Width, a.Top + a.Height);
    dc->SetPen(dc, gPrvBox->ForeColor(), gPrvBox->DrawWidth(), gPrvBox->DrawStyle());
    gPrvBox->update();
}

void PrvClearPage() {
    if (!gPrvBox) return;
    gPrvBox->ClearPicture();
    PrvDrawMargins();
}

// The window is drawn into the work box at that box's size and then scaled into the preview
// rectangle. The outline comes last because the copy would paint over it.
void PrvDrawPict(int16_t i, PictureBox* work) {
    if (!gPrvBox || !work) return;
    WinPreviewDraw(gPrtPicts[i].Win, i, work);
    const PrtPixRect r = PrvRectOf(i);
    PbCopyDib(gPrvBox->Dc(), {r.Left, r.Top, r.Width, r.Height}, work->Dc(), work->Image(),
              {0, 0, work->ScaleWidth(), work->ScaleHeight()});
    PrvDrawOutline(i);
}

void PrvDrawOutline(int16_t i) {
    OrvDc* dc = Dc();
    if (!dc) return;
    const PrtPictRec& p = gPrtPicts[i];
    const PrtPixRect r = PrvRectOf(i);
    int32_t right = r.Left + r.Width - 1, bottom = r.Top + r.Height - 1;
    if (!p.Border) {
        // A grey outline as wide as the box would lie outside it.
        if (gPrvBox->ScaleWidth() <= r.Width) --right;
        if (gPrvBox->ScaleHeight() <= r.Height) --bottom;
    }
    dc->SetRop2(dc, ORVDC_R2_COPYPEN);
    dc->SetPen(dc, p.Border ? kBlack : kPrvLightGrey, 1, ORVDC_PEN_SOLID);
    Frame(dc, r.Left, r.Top, right, bottom);
    dc->SetPen(dc, gPrvBox->ForeColor(), gPrvBox->DrawWidth(), gPrvBox->DrawStyle());
    gPrvBox->update();
}

void PrvDrawHandle(int32_t x, int32_t y) {
    OrvDc* dc = Dc();
    if (!dc) return;
    // Seven rows of seven pixels, each touched once; in inverting mode a pixel drawn twice would
    // vanish again.
    for (int32_t k = y - 3; k <= y + 3; ++k) Line(dc, x - 3, k, x + 4, k);
}

void PrvDrawSelection(bool show, const PrtPixRect& r) {
    OrvDc* dc = Dc();
    if (!dc) return;
    const int32_t right = r.Left + r.Width - 1, bottom = r.Top + r.Height - 1;
    dc->SetPen(dc, kPrvLightGrey, 1, ORVDC_PEN_SOLID);
    if (show) {
        // This mode undoes itself when repeated with the same pen, so one call shows the handles
        // and the next removes them.
        dc->SetRop2(dc, ORVDC_R2_NOTXORPEN);
        const int32_t mx = int32_t(std::lround(r.Left + r.Width / 2.0)),
                      my = int32_t(std::lround(r.Top + r.Height / 2.0));
        const int32_t pts[8][2] = {{r.Left, r.Top},   {mx, r.Top},     {right, r.Top},  {right, my},
                                   {right, bottom},   {mx, bottom},    {r.Left, bottom}, {r.Left, my}};
        for (const auto& pt : pts) PrvDrawHandle(pt[0], pt[1]);
    }
    dc->SetRop2(dc, ORVDC_R2_COPYPEN);
    // The handles cross the grey outline of a borderless picture, so it is drawn again in copy
    // mode to stay whole.
    if (gPrvCurrent >= 0 && gPrvCurrent < gPrtPictCount && !gPrtPicts[gPrvCurrent].Border)
        PrvDrawOutline(gPrvCurrent);
    gPrvBox->SetForeColor(kBlack);
    gPrvBox->update();
}

// Marks everything connected to the rectangle through overlaps: if A touches B and B touches C, C
// is marked as well, since repainting B could cover it. Setting the flag before the recursion is
// what ends it.
void PrvMarkOverlaps(const PrtPixRect& r) {
    for (int16_t k = 0; k < gPrtPictCount; ++k) {
        if (gPrtPicts[k].Redraw || !PrvOverlaps(PrvRectOf(k), r)) continue;
        gPrtPicts[k].Redraw = 1;
        PrvMarkOverlaps(PrvRectOf(k));
    }
}

// The rectangle is a parameter because after a drag the record already holds the new place while
// the picture is still painted at the old one.
void PrvErasePict(int16_t i, const PrtRectF& page) {
    PrtPixRect r;
    PrvPageToPreview(page, r);
    // The handles reach 3 pixels beyond the rectangle, where the fill below does not get, so they
    // are toggled off first.
    PrvDrawSelection(true, r);
    if (OrvDc* dc = Dc()) {
        const OrvDcRect fill = {r.Left, r.Top, r.Left + r.Width, r.Top + r.Height};
        dc->FillRect(dc, &fill, gPrvBox->BackColor());
        gPrvBox->update();
    }
    gPrtPicts[i].Redraw = 1;
    PrvMarkOverlaps(r);
}

void PrvMarkAll() {
    for (int16_t k = 0; k < gPrtPictCount; ++k) gPrtPicts[k].Redraw = 1;
}

// Expects the current picture's handles to be off the page already, because the drawing at the end
// would otherwise remove them. A picture whose OrderKey is not within 0 to count - 1 is not
// painted.
void PrvRedraw() {
    if (gPrtPictCount <= 0) return;
    StatBusyLng(10118);
    PictureBox* work = gFrmMain ? gFrmMain->PbPrint : nullptr;
    for (int16_t r = 0; r < gPrtPictCount; ++r)
        for (int16_t i = 0; i < gPrtPictCount; ++i)
            if (gPrtPicts[i].OrderKey == r && gPrtPicts[i].Redraw) {
                PrvDrawPict(i, work);
                gPrtPicts[i].Redraw = 0;
            }
    if (gPrvCurrent >= 0 && gPrvCurrent < gPrtPictCount) PrvDrawSelection(true, PrvRectOf(gPrvCurrent));
    StatBusyEnd();
}

void PrvRedrawAll() {
    PrvClearPage();
    PrvMarkAll();
    PrvRedraw();
}

// Expects i to equal gPrtPictCount and the record's Win to be set. The layout is assigned before
// placing, which reads the page rectangle. The picture becomes current and is marked, but painting
// is left to the caller.
void PrvAddPict(int16_t i) {
    PrtAssignLayout(i);
    PrvPlacePict(i);
    ++gPrtPictCount;
    gPrvCurrent = i;
    gPrtPicts[i].Redraw = 1;
}

// Sizes the box, draws the texts and returns in r what is left for the graph. The title takes its
// band from the top, the description its lines from the bottom, and the status goes above the
// description, so the order of the blocks matters. An index out of range leaves the whole box.
void PrvPictLayout(PictureBox* box, int32_t width, int32_t height, int16_t i, GnlRect& r) {
    if (!box) return;
    PbSetSize(box, width, height);
    box->SetBackColor(0xFFFFFF);
    box->SetForeColor(kBlack);
    const int32_t ih = box->ScaleHeight();
    r = {0, 0, box->ScaleWidth() - 1, ih - 1};
    if (i < 0 || i >= kPrtPicts) return;
    const PrtPictRec& p = gPrtPicts[i];
    const int16_t win = p.Win;
    const int32_t tw = r.right - r.left;
    if (p.Title) {
        // A height of 600 and a TitleFrac of 0.05 give a band of 30 pixels.
        const int32_t tH = int16_t(float(ih) * p.TitleFrac);
        const std::string text = WinGetCaption(win);
        PrvFitTitleFont(box, text, tH, tw);
        box->SetForeColor(kBlack);
        PbTextOut(box, r.left + (tw - PbTextWidth(box, text)) / 2, r.top + 1, text);
        r.top += tH;
        PrvDrawRule(box, r.left, r.right, r.top - 1);
    }
    WinSelectForm(win);
    if (WinGetViewDescr(win)) {
        const int32_t dH = int32_t(float(ih) * p.DescrFrac);
        const int16_t n = DescrLineCount(win);
        PrvFitTextFont(box, "Courier New", tw, gWinReg[win].DescrLineLen, dH, n);
        const int32_t lineH = int32_t(std::lround(box->TextHeight("")));
        // Uses the measured line height, not the band. With bottom 599, 4 lines and 12 pixels each
        // it becomes 549: the rule is at 550 and the text fills 551 to 598.
        r.bottom = r.bottom - lineH * n - 2;
        PrvDrawRule(box, r.left, r.right, r.bottom + 1);
        const std::vector<std::string> lines = PrtDescrLines(win);
        for (int16_t k = 0; k < n && size_t(k) < lines.size(); ++k)
            PbTextOut(box, r.left + 1, r.bottom + 2 + k * lineH, lines[size_t(k)]);
    }
    if (WinGetKind(win) == 2 && WinGetViewStatus(win)) {
        const int32_t sH = int32_t(float(ih) * p.StatusFrac);
        const int16_t n = InstrStatLines(win);
        PrvFitTextFont(box, "Arial", tw, 100, sH, n);
        const int32_t lineH = int32_t(std::lround(box->TextHeight("")));
        // One line more than the rows, for the heading. From 549 with 3 rows of 10 pixels the
        // bottom becomes 507: heading at 508, rule at 518, rows from 519 to 548.
        r.bottom = r.bottom - lineH * (n + 1) - 2;
        const int32_t y = r.bottom + 1;
        box->SetForeColor(kBlack);
        const std::vector<std::string> heads = PrtStatusHeads(win);
        const std::string &h0 = heads[0], &h1 = heads[1], &h2 = heads[2];
        PbTextOut(box, r.left + 6, y, h0);
        PbTextOut(box, r.left + (tw - PbTextWidth(box, h1)) / 2, y, h1);
        PbTextOut(box, r.right - 6 - PbTextWidth(box, h2), y, h2);
        PrvDrawRule(box, r.left, r.right, r.bottom + lineH + 1);
        const std::vector<std::string> rows = PrtStatusRows(win);
        int32_t ry = r.bottom + lineH + 2;
        for (int16_t k = 0; k < n && size_t(k) < rows.size(); ++k, ry += lineH) {
            const std::string& row = rows[size_t(k)];
            const size_t tab = row.find('\t');
            // Without a TAB the position is npos and substr returns the whole row; otherwise the
            // rest after the first TAB starts at the middle.
            PbTextOut(box, r.left + 6, ry, row.substr(0, tab));
            if (tab != std::string::npos) PbTextOut(box, r.left + (r.right - r.left) / 2, ry, row.substr(tab + 1));
        }
    }
    // Texts may use up all the height; the graph still gets a rectangle whose bottom lies below
    // its top.
    if (r.top >= r.bottom) r.bottom = r.top + 2;
}
