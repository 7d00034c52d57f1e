/*
 * Draws a trace window's graph into a page picture: a gWinPage layout hook fills the rectangle,
 * then WvGraphToPbError draws into it; without form, picture or hook nothing happens.
 */
#include "windows/trace/wvprint.h"

#include <cmath>

#include "frame/gnl.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/render/wvdraw.h"
#include "windows/winkind.h"

void WvPrintPict(int16_t win, int16_t page, PictureBox* box) {
    if (!box || !WvWinForm(win) || !gWinPage.printLayout) return;
    GnlRect r;
    gWinPage.printLayout(box, gWinPage.printWidth(), gWinPage.printHeight(page), page, r);
    WvGraphToPbError(win, box, r, true);
}

void WvPreviewPict(int16_t win, int16_t page, PictureBox* target) {
    MfWv* form = WvWinForm(win);
    if (!form || !target || !gWinPage.previewLayout) return;
    const int32_t w = form->PbGraph->width();
    const float aspect = gWinPage.aspect(page);
    // Aspect is width over height: 800 at 2.0 gives 400; zero or less gives a square page.
    const int32_t h = aspect > 0 ? static_cast<int16_t>(std::lrint(w / aspect)) : w;
    GnlRect r;
    gWinPage.previewLayout(target, w, h, page, r);
    WvGraphToPbError(win, target, r, false);
}
