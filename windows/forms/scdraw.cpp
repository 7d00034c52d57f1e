// Drawing screen windows: an instrument screen through the image library
// with the record's palette (8 pixels of margin), a picture from a file as
// a stretched copy of the picture at its own size; the whole window as one
// picture; printing and the preview, which leave the record as it was.
#include <QPlainTextEdit>
#include <cmath>
#include <new>

#include "frame/bracket.h"
#include "frame/ddestate.h"
#include "frame/descbox.h"
#include "frame/msg.h"
#include "frame/pbdraw.h"
#include "platform/cp1252.h"
#include "platform/picturebox.h"
#include "windows/forms/instrstat.h"
#include "windows/forms/mfsc.h"
#include "windows/forms/screens.h"
#include "windows/render/wvdraw.h"
#include "windows/winkind.h"

namespace {

constexpr int32_t kMargin = 8;
constexpr int32_t kPrintWidth = 336;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kGrey = 0x808080;

// A box sized while it was hidden gets its resize event only when shown;
// its picture follows the box's size here, before anything is drawn.
void SyncSize(PictureBox* box) {
    if (box->ScaleWidth() != box->width() || box->ScaleHeight() != box->height())
        PbSetSize(box, box->width(), box->height());
}

// The instrument screen into box; colour false draws with the black-and-
// white palette without changing the record's. Each palette entry counts the
// picture's colours, so a draw that fills a second box from the same record
// passes paletteKept and the entries stay as the first box left them.
void ScDrawImage(PictureBox* box, int16_t win, bool& colour, bool paletteKept = false) {
    ScScreenRec* rec = ScRecOf(win);
    if (!rec || !box) return;
    if (gDdeBusy) {
        colour = gDdeColor != 0;
        rec->PalNr = colour ? kScPalColour : kScPalBlackWhite;
    }
    if (!paletteKept) {
        rec->ColBg = ImgGetPalette(rec, 0);
        rec->ColFg = ImgGetPalette(rec, 1);
        rec->ColTx = ImgGetPalette(rec, 5);
    }
    box->SetBackColor(colour ? ScGetBackColor(win) : kWhite);
    PbClear(box);
    const int32_t w = box->ScaleWidth(), h = box->ScaleHeight();
    ScScreenRec drawn = *rec;
    if (!colour) drawn.PalNr = kScPalBlackWhite;
    ImgOvToDC(box->Dc(), kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin, &drawn, rec->ImgIndex);
    box->update();
}

PbPosRec RectPos(const GnlRect& r) { return {r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1}; }

// An instrument screen for print or preview into rect of target.
void ScDrawToDc(int16_t win, PictureBox* target, const GnlRect& rect, bool print) {
    ScScreenRec* rec = ScRecOf(win);
    MfSc* f = ScFormOf(win);
    if (!rec || !f || !target) return;
    const ScScreenRec kept = *rec;
    rec->TargetLeft = rect.left;
    rec->TargetTop = rect.top;
    rec->TargetRight = rect.right;
    rec->TargetBottom = rect.bottom;
    const bool bw = (print ? gPrtBw : gPrvBw) != 0;
    if (bw) {
        rec->ColBg = int32_t(kWhite);
        rec->ColFg = rec->ColTx = int32_t(kBlack);
        if (rec->ColMg != -1) rec->ColMg = int32_t(kGrey);
    }
    SyncSize(f->PbDefGraph);
    const int32_t w = print ? kPrintWidth : f->PbDefGraph->ScaleWidth(), h = f->PbDefGraph->ScaleHeight();
    PictureBox* tmp = PbWorkBox();
    PbSetSize(tmp, w, h);
    bool colour = !bw;
    ScDrawImage(tmp, win, colour);
    PbCopyDib(target->Dc(), RectPos(rect), tmp->Dc(), tmp->Image(), {0, 0, tmp->ScaleWidth(), tmp->ScaleHeight()});
    target->update();
    PbClear(tmp);
    *rec = kept;
}

void ScPrintLayout(int32_t& width, int32_t& height, int16_t win, int16_t page) {
    MfSc* f = ScFormOf(win);
    if (!f) return;
    SyncSize(f->PbDefGraph);
    const int32_t graphW = f->PbGraph->ScaleWidth(), defH = f->PbDefGraph->ScaleHeight();
    width = std::max(graphW, f->PbDefGraph->ScaleWidth());
    height = int32_t(std::lround(width / gWinPage.aspect(page)));
    // A page picture is never drawn lower than the stored picture.
    if (height < defH) {
        width = int32_t(std::lround(double(graphW) * defH / height));
        height = defH;
    }
}

// The page picture's rectangle for the window, prepared in target.
GnlRect PageRect(int16_t win, int16_t page, PictureBox* target, bool print) {
    int32_t w = 0, h = 0;
    ScPrintLayout(w, h, win, page);
    GnlRect rect;
    if (print)
        gWinPage.printLayout(target, w, h, page, rect);
    else
        gWinPage.previewLayout(target, w, h, page, rect);
    return rect;
}

// A picture from a file for print or preview.
void ScDrawPicture(int16_t win, int16_t page, PictureBox* target, bool print) {
    MfSc* f = ScFormOf(win);
    if (!f || !target) return;
    const GnlRect rect = PageRect(win, page, target, print);
    PbCopyDib(target->Dc(), RectPos(rect), f->PbDefGraph->Dc(), f->PbDefGraph->Image(),
              {0, 0, WinGetDefGraphWidth(win), WinGetDefGraphHeight(win)});
    target->update();
}

void PrintOrPreview(int16_t win, int16_t page, PictureBox* target, bool print) {
    if (ScGetKind(win) == kScPictureFile)
        ScDrawPicture(win, page, target, print);
    else
        ScDrawToDc(win, target, PageRect(win, page, target, print), print);
}

bool DrawOnce(int16_t win) {
    WinStatusText(win, 10122);
    MfSc* f = ScForm(win);
    if (!f) return false;
    SyncSize(f->PbDefGraph);
    SyncSize(f->PbGraph);
    if (ScGetKind(win) == kScInstrScreen) {
        bool colour = true;
        ScDrawImage(f->PbDefGraph, win, colour);
        colour = true;
        ScDrawImage(f->PbGraph, win, colour, true);
    } else {
        ScSetColor(kWhite, win, 0, false);
        ScSetColor(kBlack, win, 3, false);
        ScSetColor(kBlack, win, 1, false);
        PbCopyPicture(f->PbDefGraph, f->PbGraph, true);
    }
    f->PbGraph->update();
    f->PbGraph->show();
    WinRefreshCaption(win);
    InstrStatUpdate(win);
    InstrStatColors(win);
    DescrUpdate(win);
    DescrSetColors(win);
    StatBusyEnd();
    return true;
}

}  // namespace

bool ScDraw(int16_t win) {
    if (!WinIsDrawn(win)) return false;
    int32_t error = 0;
    try {
        return DrawOnce(win);
    } catch (const std::bad_alloc&) {
        error = 7;
    } catch (...) {
        error = 5;
    }
    MsgProgramFailure("ScDraw", error);
    WinCloseNoMem(win);
    StatBusyEnd();
    return false;
}

float ScGetAspect(int16_t win) {
    MfSc* f = ScFormOf(win);
    if (!f || f->PbDefGraph->height() <= 0) return 1;
    return float(f->PbDefGraph->width()) / float(f->PbDefGraph->height());
}

void ScPrint(int16_t win, int16_t page, PictureBox* box) {
    if (gWinPage.printLayout) PrintOrPreview(win, page, box, true);
}

void ScPreview(int16_t win, int16_t page, PictureBox* target) {
    if (gWinPage.previewLayout) PrintOrPreview(win, page, target, false);
}

void ScRenderBitmap(int16_t win, PictureBox* target) {
    MfSc* f = ScFormOf(win);
    if (!f || !target) return;
    const uint32_t back = WinGetBackColor(win), fore = WinGetTextColor(win);
    SyncSize(f->PbDefGraph);
    const int32_t w = f->PbGraph->width(), gh = f->PbGraph->height();
    PbSetSize(target, w, DescrHeight(win) + gh + InstrStatHeight(win));
    target->SetBackColor(back);
    PbClear(target);
    PbCopyDib(target->Dc(), {0, 0, w, gh}, f->PbDefGraph->Dc(), f->PbDefGraph->Image(),
              {0, 0, f->PbDefGraph->ScaleWidth(), f->PbDefGraph->ScaleHeight()});
    const int32_t s = InstrStatRender(win, target, fore);
    if (gWinReg[win].ViewDescr) {
        const int32_t y = s + gh;
        target->SetDrawMode(ORVDC_R2_COPYPEN);
        target->SetDrawStyle(0);
        target->SetForeColor(fore);
        OrvDc* dc = target->Dc();
        dc->MoveTo(dc, 0, y);
        dc->LineTo(dc, w, y);
        const QFont font = f->font();
        target->SetFontName(Cp1252FromQ(font.family()));
        target->SetFontSize(float(font.pointSizeF()));
        target->SetFontBold(font.bold());
        target->SetForeColor(fore);
        const std::vector<std::string> lines = DescrGetLines(f->TbDescription);
        const double lineHeight = target->TextHeight("");
        for (int16_t i = 0; i < DescrLineCount(win) && size_t(i) < lines.size(); ++i)
            PbTextOut(target, 1, int32_t(std::lround(y + 1 + i * lineHeight)), lines[size_t(i)]);
    }
    target->update();
}
