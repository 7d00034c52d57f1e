/*
 * Places windows on the page, splits each picture's height into shares, and keeps the table in
 * drawing order. PrtAddPict expects the window already set in the entry; PrtAssignLayout then
 * finds a rectangle and a provisional order key, computes the shares and fits the picture to the
 * page. PrtSortPicts later turns the provisional keys into plain ranks. The shares must be current
 * before an aspect is asked for, since PrtPictAspect divides by the graph's share.
 */
#include "export/prtpicts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "export/prtjob.h"
#include "export/prvdraw.h"
#include "frame/descbox.h"
#include "frame/frmmain.h"
#include "platform/picturebox.h"
#include "windows/forms/instrstat.h"
#include "windows/registry.h"
#include "windows/winkind.h"
#include "windows/winsel.h"

namespace {

constexpr int16_t kKindScreen = 2;

// The title bar's height in pixels of the print picture box; a screen
// window's is half a trace window's.
float TitleHeight(int16_t i) {
    if (!gPrtPicts[i].Title) return 0;
    float t = 18;
    PictureBox* box = gFrmMain ? gFrmMain->PbPrint : nullptr;
    // The 18 pixels stay when there is no main window or the font is not accepted. A text height
    // of 16 gives 18 for a trace window and 9 for a screen window.
    if (box && box->SetFontName("System")) t = float(box->TextHeight("|") + 2);
    if (PrvIsScreen(i)) t /= 2;
    return t;
}

}  // namespace

bool PrvIsScreen(int16_t i) { return WinGetKind(gPrtPicts[i].Win) == kKindScreen; }

int16_t PrvKindCount(int16_t kind) {
    int16_t n = 0;
    for (int16_t k = 0; k < gPrtPictCount; ++k)
        if (WinGetKind(gPrtPicts[k].Win) == kind) ++n;
    return n;
}

void PrtPictFractions(int16_t i) {
    PrtPictRec& p = gPrtPicts[i];
    const float t = TitleHeight(i);
    const float h = float(WinGetGraphHeight(p.Win)), d = float(DescrHeight(p.Win)),
                s = float(InstrStatHeight(p.Win));
    // Heights of 20 for the title, 300 for the graph, 50 for the description and 30 for the status
    // total 400, giving shares of 0.05, 0.75, 0.125 and 0.075.
    const float total = s + d + h + t;
    if (total <= 0) {
        // Nothing measured (a window without form): the graph takes it all.
        p.TitleFrac = p.DescrFrac = p.StatusFrac = 0;
        p.GraphFrac = 1;
        return;
    }
    p.TitleFrac = t / total;
    p.GraphFrac = h / total;
    p.DescrFrac = d / total;
    p.StatusFrac = s / total;
}

float PrtPictAspect(int16_t i) {
    const PrtPictRec& p = gPrtPicts[i];
    // A window of graph height 0 has no graph fraction to divide by: it is
    // given a square picture rather than an infinite one.
    if (p.GraphFrac <= 0) return 1;
    // Recovers the full height from the graph's share: 300 / 0.75 = 400, so a graph 800 wide has
    // an aspect of 2.
    const int16_t full = int16_t(float(WinGetGraphHeight(p.Win)) / p.GraphFrac);
    const int32_t w = WinGetGraphWidth(p.Win);
    if (full <= 0 || w <= 0) return 1;
    return float(w) / float(full);
}

const bool kPrtWinPageHooks = [] {
    gWinPage.printLayout = PrtPictLayout;
    gWinPage.previewLayout = PrvPictLayout;
    gWinPage.printWidth = PrtPictWidth;
    gWinPage.printHeight = PrtPictHeight;
    gWinPage.aspect = PrtPictAspect;
    return true;
}();

void PrtDefaultRect(int16_t i, PrtRectF& rect) {
    const float m = PrtDefaultMargin();
    const float paperW = PrtPaperSize(true), paperH = PrtPaperSize(false);
    rect.Left = m;
    rect.Top = m;
    rect.Width = paperW - 2 * m;
    // Refreshes the shares the aspect depends on; they include the title bar, so the picture's
    // Title flag must be set before this function is called.
    PrtPictFractions(i);
    const float a = PrtPictAspect(i);
    rect.Height = rect.Width / a;
    // With 1-inch margins on 8.25 x 11.7 paper, an aspect of 0.5 asks for 6.25 x 12.5. Only 9.7
    // inches of height are free, so the picture becomes 4.85 x 9.7.
    if (paperH - 2 * m < rect.Height) {
        rect.Height = paperH - 2 * m;
        rect.Width = rect.Height * a;
    }
}

void PrtFitRect(PrtRectF& r, bool keepAspect, float aspect) {
    const PrtRectF a = PrtPrintableRect();
    if (keepAspect && aspect > 0 && r.Height != 0 && r.Width / r.Height != aspect) r.Height = r.Width / aspect;
    if (r.Width > a.Width) {
        // The height is scaled first because the ratio needs the old width. In a 6 x 8 area, 12 x
        // 20 becomes 6 x 10 here and 4.8 x 8 in the height step below.
        if (keepAspect) r.Height = a.Width / r.Width * r.Height;
        r.Width = a.Width;
    }
    if (r.Height > a.Height) {
        if (keepAspect) r.Width = a.Height / r.Height * r.Width;
        r.Height = a.Height;
    }
    r.Left = std::max(r.Left, a.Left);
    r.Top = std::max(r.Top, a.Top);
    // The size no longer exceeds the area, so pulling the picture back from the right or bottom
    // edge does not push it past the left or top one.
    if (float(r.Left + r.Width) > float(a.Left + a.Width)) r.Left = a.Left + a.Width - r.Width;
    if (float(r.Top + r.Height) > float(a.Top + a.Height)) r.Top = a.Top + a.Height - r.Height;
}

// Only screen windows keep their proportions; other pictures have width and height limited
// independently.
void PrtFitPict(int16_t i) { PrtFitRect(gPrtPicts[i].Page, PrvIsScreen(i), PrtPictAspect(i)); }

void PrtAssignLayout(int16_t i) {
    PrtPictRec& p = gPrtPicts[i];
    const int16_t c = gPrtPictCount;
    const int16_t kind = WinGetKind(p.Win);
    // Picture i is not yet counted in gPrtPictCount, so with two of its kind on the page n is 2
    // and the third entry of that type is used.
    const int16_t n = PrvKindCount(kind);
    PrtRectF rect;
    int16_t border = p.Border, title = p.Title, order = 0, index = -1;
    // An entry without a rectangle counts as none: the picture is placed as
    // one the layout does not describe.
    PrtGetLayout(n, kind, rect, border, title, order, index);
    int16_t key;
    if (!PrtRectIsUnset(rect)) {
        // Order 3 in entry index 2 gives 3 + 256 * 3 = 771. The entry part dominates as long as
        // Order stays below 256, and the key then stays below kPrtKeyNoLayout.
        key = int16_t(order + 256 * (index + 1));
    } else {
        border = gPrtBorder;
        title = gPrtTitle;
        key = kPrtKeyNoLayout;
        if (c > 0) {
            int16_t best = -1;
            for (int16_t k = c - 1; k >= 0; --k) {
                if (k == i || WinGetKind(gPrtPicts[k].Win) != kind) continue;
                // The topmost picture of the same kind lends its rectangle; on equal keys the
                // strict comparison keeps the one with the higher index.
                if (best < 0 || gPrtPicts[k].OrderKey > gPrtPicts[best].OrderKey) best = k;
            }
            if (best >= 0) rect = gPrtPicts[best].Page;
        }
        if (PrtRectIsUnset(rect)) {
            // Set ahead of the common assignment below because PrtDefaultRect measures the title
            // bar through this flag.
            p.Title = gPrtTitle;
            PrtDefaultRect(i, rect);
        }
        if (c > 0) {
            const PrtRectF& cur = gPrtPicts[gPrvCurrent].Page;
            rect.Left = cur.Left;
            rect.Top = cur.Top + cur.Height + 0.1f;
            const PrtRectF a = PrtPrintableRect();
            // The picture goes 0.1 inch below the current one, or is offset by 0.2 inch from its
            // corner if that runs off the area. With the current picture at top 1 and 4 high, a
            // height of 6 would end at 11.1, past a bottom of 10.7, so the top becomes 1.2.
            if (float(rect.Top + rect.Height) > float(a.Top + a.Height)) {
                rect.Left = cur.Left + 0.2f;
                rect.Top = cur.Top + 0.2f;
            }
        }
    }
    p.Page = rect;
    p.Border = border;
    p.Title = title;
    p.OrderKey = key;
    PrtPictFractions(i);
    PrtFitPict(i);
}

void PrtAddPict(int16_t i) {
    // Placement has to precede the two updates: it reads the count without picture i and takes
    // gPrvCurrent as the neighbour to place it by.
    PrtAssignLayout(i);
    ++gPrtPictCount;
    gPrvCurrent = i;
}

void PrvSwapPicts(int16_t i, int16_t j) {
    if (i == j) return;
    std::swap(gPrtPicts[i], gPrtPicts[j]);
    if (gPrvCurrent == i)
        gPrvCurrent = j;
    else if (gPrvCurrent == j)
        gPrvCurrent = i;
}

void PrtSortPicts() {
    const int16_t n = gPrtPictCount;
    bool swapped = n >= 2;
    while (swapped) {
        swapped = false;
        // Compares only the origin: group 0 is already on the page, higher groups follow the
        // layout entry, and pictures without an entry come last. The scan restarts after each
        // swap.
        for (int16_t i = 0; i < n && !swapped; ++i)
            for (int16_t j = int16_t(i + 1); j < n && !swapped; ++j)
                if (gPrtPicts[i].OrderKey / 256 > gPrtPicts[j].OrderKey / 256) {
                    PrvSwapPicts(i, j);
                    swapped = true;
                }
    }
    for (int16_t i = 0; i < n; ++i) {
        // Layout key 771 becomes 3 + 10 = 13, and a picture without an entry at position 4 becomes
        // 24. Existing ranks below 10 therefore stay underneath.
        int16_t& key = gPrtPicts[i].OrderKey;
        if (key >= kPrtKeyNoLayout)
            key = int16_t(20 + i);
        else if (key >= 256)
            key = int16_t(key % 256 + 10);
    }
    for (int16_t r = 0;; ++r) {
        int16_t pick = -1;
        for (int16_t i = 0; i < n; ++i)
            if (gPrtPicts[i].OrderKey >= r && (pick < 0 || gPrtPicts[i].OrderKey < gPrtPicts[pick].OrderKey))
                pick = i;
        if (pick < 0) break;
        const int16_t smallest = gPrtPicts[pick].OrderKey;
        // Raising the rest keeps a duplicate from falling below the next rank and being skipped.
        // Keys 0, 0 become 1, 1; the first is set to 0 and the second is picked next for rank 1.
        for (int16_t i = 0; i < n; ++i)
            if (gPrtPicts[i].OrderKey >= smallest) ++gPrtPicts[i].OrderKey;
        gPrtPicts[pick].OrderKey = r;
    }
}

int16_t PrtTopPict() {
    // Index 0 is also the answer for an empty page, so callers must check the count themselves.
    int16_t top = 0;
    for (int16_t i = 1; i < gPrtPictCount; ++i)
        if (gPrtPicts[i].OrderKey > gPrtPicts[top].OrderKey) top = i;
    return top;
}

void PrtSelListOldestFirst() {
    // Element 0 holds the number of entries and stays outside the sort; windows with equal Created
    // values keep their order in the list.
    std::stable_sort(gWinSelList + 1, gWinSelList + 1 + gWinSelList[0],
                     [](int16_t a, int16_t b) { return gWinReg[a].Created < gWinReg[b].Created; });
}
