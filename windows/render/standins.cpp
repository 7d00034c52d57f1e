// The simplest forms of the trace-window drawing until the rendering
// arrives: a window shows its background and its grid divisions, its picture
// is the graph as it is. Weak, so that the real definitions take their
// place.
#include "app/descbox.h"
#include "app/pbdraw.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/trace/wvpools.h"

#define ORV_RENDER_DEFAULT __attribute__((weak))

ORV_RENDER_DEFAULT bool WvDraw(int16_t win, bool) {
    if (win < 1 || !WinIsDrawn(win)) return false;
    WvWindowRec* w = WvWinRecOf(win);
    MfWv* form = w ? WvWinForm(win) : nullptr;
    if (!form) return false;
    PictureBox* pb = form->PbGraph;
    PbGetInnerRect(pb, w->RcPict);
    pb->SetBackColor(w->ColBg);
    WinRefreshCaption(win);
    GnlRect grid = w->RcPict;
    grid.left += 10;
    grid.top += 10;
    grid.right -= 10;
    grid.bottom -= 10;
    w->RcCurves = w->RcGrid = grid;
    PbFillRect(pb, w->RcPict, w->ColBg);
    if (grid.right > grid.left && grid.bottom > grid.top) {
        pb->SetForeColor(w->ColGrid);
        const int16_t nx = WvGetDivs(win, true), ny = WvGetDivs(win, false);
        for (int i = 0; i <= nx; ++i)
            PbDrawVLine(pb, grid, grid.left + (grid.right - grid.left) * i / nx);
        for (int i = 0; i <= ny; ++i)
            PbDrawHLine(pb, grid, grid.top + (grid.bottom - grid.top) * i / ny);
    }
    DescrUpdate(win);
    pb->update();
    pb->show();
    return true;
}

ORV_RENDER_DEFAULT void WvPaintToPb(int16_t win, PictureBox* box) {
    MfWv* form = WvWinRecOf(win) ? WvWinForm(win) : nullptr;
    if (!form || !box) return;
    PbSetSize(box, form->PbGraph->ScaleWidth(), form->PbGraph->ScaleHeight());
    box->SetBackColor(WinGetBackColor(win));
    PbCopyPicture(form->PbGraph, box, false);
}

ORV_RENDER_DEFAULT void WvGraphToPbError(int16_t, PictureBox*, const GnlRect&, bool) {}
