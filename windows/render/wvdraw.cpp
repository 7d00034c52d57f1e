/*
 * Paints a trace window, on its form or into another picture box, through one drawing routine.
 * WvDraw prepares the form's box, and WvDrawWin then either shows a kept picture or lets DrawAll
 * paint the layers from back to front. The window and sweep records are shared global state that
 * gets rewritten on the way, which is why the graph for print or preview saves them first and puts
 * them back. The axis texts must be current before the cache key is taken.
 */
#include "windows/render/wvdraw.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <cmath>
#include <new>
#include <vector>

#include "frame/bracket.h"
#include "frame/dblk.h"
#include "frame/descbox.h"
#include "frame/msg.h"
#include "frame/parse.h"
#include "frame/pbdraw.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/markers/wvmrkrdraw.h"
#include "windows/registry.h"
#include "windows/render/wvdrawcache.h"
#include "windows/render/wvgrid.h"
#include "windows/render/wvlayout.h"
#include "windows/render/wvlines.h"
#include "windows/render/wvpanels.h"
#include "windows/render/wvresult.h"
#include "windows/scale/sclaxistexts.h"
#include "windows/scale/scllabels.h"
#include "windows/scale/sclscroll.h"
#include "windows/tables/wvhdft.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"

int32_t gWvDrawCount = 0;

int16_t gPrvBw = 0, gPrtBw = 0;

namespace {

// The back colour for the picture rectangle: a page picture keeps what its
// layout put around the graph (a blank title bar, the description texts).
bool CoversBox(PictureBox* box, const WvWindowRec& w) {
    // RcPict names its last pixel, not the one after it: a box 100 wide is covered when right is
    // at least 99.
    const GnlRect& r = w.RcPict;
    return r.left <= 0 && r.top <= 0 && r.right >= box->ScaleWidth() - 1 && r.bottom >= box->ScaleHeight() - 1;
}

void SetBackInPict(PictureBox* box, const WvWindowRec& w) {
    const GnlRect& r = w.RcPict;
    const int32_t bw = box->ScaleWidth(), bh = box->ScaleHeight();
    if (CoversBox(box, w)) {
        box->SetBackColor(w.ColBg);
        return;
    }
    // Setting the back colour clears the whole box, so the old picture is copied first and the
    // parts around RcPict are put back from it.
    const QImage kept = box->Image().copy();
    box->SetBackColor(w.ColBg);
    // The strips above, below, left and right of RcPict. In a box of 100 by 80 with RcPict from
    // (10, 5) to (89, 69) they are 5 rows at the top, 10 rows at the bottom and 10 columns on
    // either side. A strip without width or height is skipped.
    const PbPosRec strips[] = {{0, 0, bw, r.top},
                               {0, r.bottom + 1, bw, bh - r.bottom - 1},
                               {0, r.top, r.left, r.bottom - r.top + 1},
                               {r.right + 1, r.top, bw - r.right - 1, r.bottom - r.top + 1}};
    for (const PbPosRec& p : strips)
        if (p.width > 0 && p.height > 0) PbCopyDib(box->Dc(), p, box->Dc(), kept, p);
}

// Error numbers of the failure report: out of memory, anything else.
constexpr int32_t kErrNoMemory = 7, kErrOther = 5;

// The black-and-white set: entries 0, 8 and 15 of the 16-colour palette.
constexpr uint32_t kBlack = 0x000000, kGrey = 0x808080, kWhite = 0xFFFFFF;

void DrawAll(PictureBox* box, WvWindowRec& w, bool fitLayout);

// Overwrites the live records, so the caller has to save them before and restore them after the
// drawing.
void BlackAndWhite(WvWindowRec& w) {
    bool sweepInGrid = false;
    for (int16_t s = w.FirstWv, n = 0; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++n) {
        // Compared before the sweep turns black, since the choice of the grid colour below needs
        // the sweep's old colour.
        sweepInGrid |= gWvSweepRecs[s].Color == w.ColGrid;
        gWvSweepRecs[s].Color = kBlack;
    }
    w.ColBg = kWhite;
    w.ColText = kBlack;
    w.ColIn = w.ColLowLL = w.ColUppLL = kGrey;
    w.ColC1 = w.ColC2 = w.ColNoVerdict = w.ColPass = w.ColFail = kBlack;
    w.ColDispLine = w.ColSearchLim = w.ColWarn = kBlack;
    w.ColSymbol = kGrey;
    // A grid that shared its colour with a sweep turns black as the sweep does; otherwise it is
    // grey and stays apart from the curves.
    w.ColGrid = sweepInGrid ? kBlack : kGrey;
}

}  // namespace

bool WvDraw(int16_t win, bool rebuild) {
    if (win < 1 || !WinIsDrawn(win)) return false;
    const int16_t p = WinGetPoolIndex(win);
    if (p <= 0) return false;
    int32_t error = 0;
    try {
        MfWv* form = WvWinForm(win);
        if (!form) return false;
        PictureBox* pb = form->PbGraph;
        WvWindowRec& w = gWvWinRecs[p];
        // The screen picture fills the box's inner area; WvDrawWin compares this rectangle with
        // the box to decide whether the picture may be kept.
        PbGetInnerRect(pb, w.RcPict);
        pb->SetBackColor(w.ColBg);
        WinRefreshCaption(win);
        WvDrawWin(pb, w, rebuild);
        SclSetupHsX(form->HsX, w);
        SclSetupVsY(form->VsY, w);
        DescrUpdate(win);
        pb->update();
        pb->show();
        ++gWvDrawCount;
        return true;
    } catch (const std::bad_alloc&) {
        error = kErrNoMemory;
    } catch (...) {
        error = kErrOther;
    }
    // Reached only after an exception. The window is closed here, so a caller that gets false must
    // not count on it still being there.
    MsgProgramFailure("WvDraw", error);
    WinCloseNoMem(win);
    StatBusyEnd();
    return false;
}

void WvDrawWin(PictureBox* box, WvWindowRec& w, bool fitLayout) {
    // A plain repaint of the whole box may show the picture the last one
    // drew from the very same inputs. Laying out again, and a picture that
    // keeps what lies around RcPict (a page), always draw.
    const bool keepable = !fitLayout && CoversBox(box, w);
    // Comes before the key: the sweeps are part of it, so a changed default text has to be in
    // their records when the key is taken.
    WvUpdAxisTexts(w);
    // The 0 is never looked up or stored, as both uses of the key ask for keepable too.
    const uint64_t key = keepable ? WvDrawKey(box, w) : 0;
    if (keepable && WvDrawCacheUse(box, w, key)) {
        // The header and footer cells are shared by all windows; whoever
        // reads them after a repaint expects this window's.
        WvHdFtHeaderBuild(w);
        WvHdFtFooterBuild(w);
        return;
    }
    // The text panels of a plain screen repaint come from their layer (its
    // drawing ends with the repaint, a failed one too).
    struct Panels {
        WvWindowRec& w;
        bool on;
        ~Panels() {
            if (on) WvPanelsEnd(w);
        }
    } panels{w, keepable};
    if (keepable) WvPanelsBegin(w, box);
    DrawAll(box, w, fitLayout);
    // Ended here so that the layer is closed before the picture is kept. The flag is then cleared,
    // or the destructor would end the layer a second time.
    if (keepable) WvPanelsEnd(w);
    panels.on = false;
    // The key is worked out again because the drawing may write into the records. If it did, the
    // two keys differ and this picture is not kept; a later repaint that changes nothing can keep
    // its own.
    if (keepable) WvDrawCacheKeep(box, w, key, WvDrawKey(box, w));
}

namespace {

void DrawAll(PictureBox* box, WvWindowRec& w, bool fitLayout) {
    SetBackInPict(box, w);
    WvHdFtHeaderBuild(w);
    WvHdFtFooterBuild(w);
    if (fitLayout) WvFitHdrFont(box, w);
    // RcPict filled with ColBg: the back colour has just cleared it and
    // nothing has been drawn since, so there is nothing to do.
    WvDrawGrid(box, w);
    // A window with mode 0 ends with its background and grid.
    if (w.Mode == 0) return;
    WvDrawCvs(box, w);
    SclDrawYLabels(box, w);
    WvTscHeaderDraw(box, w);
    WvHdFtFooterDraw(box, w);
    WvDrawXLines(box, w);
    WvTscTraceDraw(box, w, true);
    WvTscStatusDraw(box, w, true);
    WvTscMarkerDraw(box, w, true);
    WvDrawDispLineY(box, w);
    if (w.Mode == -2) WvDrawRefLines(box, w);
    WvDrawMeasLines(box, w);
    WvDrawSearchLines(box, w);
    WvDrawResBlock(box, w);
    WvDrawPassFail(box, w);
    WvMrkrsDraw(box, w, true);
}

}  // namespace

void WvPaintToPb(int16_t win, PictureBox* box) {
    MfWv* form = WvWinRecOf(win) ? WvWinForm(win) : nullptr;
    if (!form || !box) return;
    PictureBox* graph = form->PbGraph;
    const int32_t width = graph->ScaleWidth(), height = graph->ScaleHeight();
    PbSetSize(box, width, height + DescrHeight(win));
    uint32_t back = 0, text = 0;
    DescrGetColors(win, back, text);
    box->SetBackColor(back);
    PbClear(box);
    PbCopyPicture(graph, box, false);
    if (!gWinReg[win].ViewDescr) return;
    box->SetDrawMode(13);
    box->SetDrawStyle(0);
    box->SetForeColor(text);
    OrvDc* dc = box->Dc();
    dc->MoveTo(dc, 0, height);
    dc->LineTo(dc, width, height);
    const QFont f = form->font();
    box->SetFontName(f.family().toStdString());
    box->SetFontSize(float(f.pointSizeF()));
    box->SetForeColor(text);
    const std::vector<std::string> lines = DescrGetLines(form->TbDescription);
    const int16_t count = DescrLineCount(win);
    const double lineHeight = box->TextHeight("");
    for (int16_t i = 0; i < count && size_t(i) < lines.size(); ++i)
        PbTextOut(box, 1, int32_t(std::lround(height + 1 + i * lineHeight)), lines[size_t(i)]);
}

void WvGraphToPbError(int16_t win, PictureBox* box, const GnlRect& rect, bool forPrint) {
    WvWindowRec* w = WvWinRecOf(win);
    if (!w || !box) return;
    const WvWindowRec savedWin = *w;
    std::vector<WvSweepRec> savedSweeps;
    // The count bounds the walk, so it ends even on a chain that loops.
    for (int16_t s = w->FirstWv, n = 0; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++n)
        savedSweeps.push_back(gWvSweepRecs[s]);
    int32_t error = 0;
    try {
        w->RcPict = rect;
        if (forPrint ? gPrtBw : gPrvBw) BlackAndWhite(*w);
        // Asking for a new layout also means that WvDrawWin neither shows nor replaces the
        // window's kept screen picture.
        WvDrawWin(box, *w, true);
    } catch (const std::bad_alloc&) {
        error = kErrNoMemory;
    } catch (...) {
        error = kErrOther;
    }
    *w = savedWin;
    // Each copy returns to the slot its own WvNo names. This runs after a failure as well, and
    // before the failure is reported.
    for (const WvSweepRec& s : savedSweeps) gWvSweepRecs[s.WvNo] = s;
    if (error) MsgProgramFailure("WvGraphToPbError", error);
}

void WvUpdAxisTexts(WvWindowRec& w) {
    for (int16_t s = w.FirstWv, n = 0; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++n) {
        WvSweepRec& sw = gWvSweepRecs[s];
        // Once the user flag is cleared, the text follows later changes of the default again, even
        // if the user typed it.
        const std::string x = SclXDivAxisText(s);
        if (!sw.XTextUser)
            sw.XText = x;
        else if (x == sw.XText)
            sw.XTextUser = 0;
        const std::string y = SclGetYUnitText(s);
        if (!sw.YTextUser)
            sw.YText = y;
        else if (y == sw.YText)
            sw.YTextUser = 0;
    }
}

std::string WvTitleFill(const std::string& templ, const std::string& text) { return StrReplace(templ, "%s", text); }

int32_t WvTableLineY(PictureBox* box, const WvWindowRec& w, int16_t line) {
    return int32_t(std::lround(line * box->TextHeight("") + DblkHalfHeight(*box) + WvScaleY(w, 2)));
}

int32_t WvTableLeft(PictureBox* box, const WvWindowRec& w) {
    return DblkTextMargin(*box, int16_t(WvScaleY(w, 7)));
}
