/*
 * Chooses which windows go on the preview page and lays pictures out in a grid. Opening the page
 * adds the active window first, then others up to the stored layout's count for their kind. The
 * default arrangement tries each number of rows, keeps the one covering the most paper, sorts the
 * pictures by their preview positions and places them for good. Grid positions are worked out in
 * page inches and then converted to preview pixels.
 */
#include "export/prvarrange.h"

#include <algorithm>

#include "export/prtpage.h"
#include "export/prtpicts.h"
#include "export/prvdraw.h"
#include "windows/registry.h"
#include "windows/winsel.h"

namespace {

// The new picture takes the index gPrtPictCount, which PrvAddPict then raises; on a full page the
// window is silently left out.
void AddWindow(int16_t win) {
    const int16_t k = gPrtPictCount;
    if (k >= kPrtPicts) return;
    gPrtPicts[k] = PrtPictRec{};
    gPrtPicts[k].Win = win;
    PrvAddPict(k);
}

}  // namespace

void PrvInitPage() {
    gPrtPictCount = 0;
    gPrvCurrent = 0;
    const int16_t active = WinGetActive();
    if (active == 0) return;
    AddWindow(active);
    if (PrtLayoutCount(WinGetKind(active)) > 0) {
        PrvFillKind(2);
        PrvFillKind(1);
    }
    PrtSortPicts();
    // PrvAddPict made the last added picture current, so the choice is made anew once the sort is
    // done.
    gPrvCurrent = PrtTopPict();
}

void PrvFillKind(int16_t kind) {
    WinBuildSelList(kind, true);
    const int16_t active = WinGetActive();
    int16_t m = PrtLayoutCount(kind);
    // The active window already fills one place of its kind: a layout count of 3 leaves room for 2
    // more.
    if (WinGetKind(active) == kind) --m;
    PrtSelListOldestFirst();
    for (int16_t k = 1; k <= gWinSelList[0] && m > 0; ++k) {
        const int16_t win = gWinSelList[k];
        if (win == active) continue;
        AddWindow(win);
        --m;
    }
}

// Shares 4% of the paper among the gaps of each direction and takes the smaller result. On 8 by 11
// paper with c = 3 and k = 2 that is min(0.32 / 2, 0.44 / 1) = 0.16. The max keeps a single column
// or row from dividing by zero.
float PrvGridGap(int16_t c, int16_t k) {
    return std::min(0.04f * PrtPaperSize(true) / float(std::max(c - 1, 1)),
                    0.04f * PrtPaperSize(false) / float(std::max(k - 1, 1)));
}

void PrvArrangeGrid(int16_t k) {
    const int16_t n = gPrtPictCount;
    if (n <= 0 || k <= 0) return;
    const float m = PrtDefaultMargin();
    // Rounded up, so a partly filled last column counts: 5 pictures at 2 per column need 3
    // columns.
    const int16_t c = int16_t((n + k - 1) / k);
    const float g = PrvGridGap(c, k);
    const float W = PrtPaperSize(true), H = PrtPaperSize(false);
    const float cw = (W - 2 * m - float(c - 1) * g) / float(c);
    const float ch = (H - 2 * m - float(k - 1) * g) / float(k);
    for (int16_t i = 0; i < n; ++i) {
        PrtRectF& r = gPrtPicts[i].Page;
        const float a = PrtPictAspect(i);
        r.Left = m + (cw + g) * float(i / k);
        r.Top = m + (ch + g) * float(i % k);
        r.Width = cw;
        // The picture fills the cell's width first; if that makes it too tall, the height decides,
        // so the aspect (width by height) holds either way.
        r.Height = cw / a;
        if (r.Height > ch) {
            r.Height = ch;
            r.Width = ch * a;
        }
        PrvPlacePict(i);
    }
}

// Swaps until the order fits a column-by-column grid, starting over after each swap. Inside a
// column neighbours compare by top, from a column's end to the next one's start by left, and
// pictures k apart, which share a row, also by left. k must be at least 1.
void PrvSortByPosition(int16_t k) {
    const int16_t n = gPrtPictCount;
    for (bool again = true; again;) {
        again = false;
        for (int16_t b = 0; b + 1 < n && !again; ++b) {
            const PrtPictRec& p = gPrtPicts[b];
            const PrtPictRec& q = gPrtPicts[b + 1];
            if (b % k == k - 1) {
                if (q.PvLeft < p.PvLeft) {
                    PrvSwapPicts(b, int16_t(b + 1));
                    again = true;
                }
            } else if (q.PvTop < p.PvTop) {
                PrvSwapPicts(b, int16_t(b + 1));
                again = true;
            } else if (b + k < n && gPrtPicts[b + k].PvLeft < p.PvLeft) {
                PrvSwapPicts(b, int16_t(b + k));
                again = true;
            }
        }
    }
    // The current picture gets the top key and the others count up from 0, so the keys stay within
    // 0 to n - 1: with n = 4 and picture 1 current they become 0, 3, 1, 2.
    int16_t key = 0;
    for (int16_t i = 0; i < n; ++i)
        if (i != gPrvCurrent) gPrtPicts[i].OrderKey = key++;
    if (gPrvCurrent >= 0 && gPrvCurrent < n) gPrtPicts[gPrvCurrent].OrderKey = int16_t(n - 1);
}

void PrvDefaultArrange() {
    const int16_t n = gPrtPictCount;
    if (n <= 0) return;
    // Each trial grid overwrites the preview rectangles, but the sort needs the positions the user
    // left, so they are put back before it.
    PrtPixRect saved[kPrtPicts];
    for (int16_t i = 0; i < n; ++i) saved[i] = PrvRectOf(i);
    int16_t best = 1;
    float bestArea = 0;
    for (int16_t k = 1; k <= n; ++k) {
        PrvArrangeGrid(k);
        float covered = 0;
        for (int16_t i = 0; i < n; ++i) covered += gPrtPicts[i].Page.Width * gPrtPicts[i].Page.Height;
        // A strict comparison keeps the smaller k when two grids cover the same area.
        if (covered > bestArea) {
            bestArea = covered;
            best = k;
        }
    }
    for (int16_t i = 0; i < n; ++i) PrvSetRect(i, saved[i]);
    PrvSortByPosition(best);
    PrvArrangeGrid(best);
    PrvRedrawAll();
}
