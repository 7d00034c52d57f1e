// The simplest forms of the trace-window drawing until the rendering
// arrives: a window shows its background, its grid divisions, its y scales
// and x step and sets up its scroll bars; its picture is the graph as it is. Weak, so that the real definitions take their
// place.
#include "app/descbox.h"
#include "app/pbdraw.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/registry.h"
#include "windows/render/wvdraw.h"
#include "windows/scale/scl.h"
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
    grid.top += 30;
    grid.right -= 40;
    grid.bottom -= 50;
    w->RcCurves = w->RcGrid = grid;
    // The y scale columns stand left of the grid, the x step below it.
    SclLayoutYLabels(pb, *w);
    if (w->RcYScales.right > grid.left) w->RcCurves.left = w->RcGrid.left = grid.left = w->RcYScales.right;
    PbFillRect(pb, w->RcPict, w->ColBg);
    if (grid.right > grid.left && grid.bottom > grid.top) {
        pb->SetForeColor(w->ColGrid);
        const int16_t nx = WvGetDivs(win, true), ny = WvGetDivs(win, false);
        for (int i = 0; i <= nx; ++i)
            PbDrawVLine(pb, grid, grid.left + (grid.right - grid.left) * i / nx);
        for (int i = 0; i <= ny; ++i)
            PbDrawHLine(pb, grid, grid.top + (grid.bottom - grid.top) * i / ny);
    }
    SclDrawYLabels(pb, *w);
    if (WvWinGetActWv(win) > 0)
        PbTextOutColor(pb, grid.left, SclGetXAxisBottom(*w), SclXDivAxisText(WvWinGetActWv(win)), w->ColText);
    SclSetupHsX(form->HsX, *w);
    SclSetupVsY(form->VsY, *w);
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

#include "windows/render/fmwvcolor.h"

ORV_RENDER_DEFAULT int16_t FmWvColorShow(int16_t) { return 1; }
