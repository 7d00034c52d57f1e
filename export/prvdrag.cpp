/*
 * Turns mouse and key input into selecting, moving and resizing pictures on the preview page.
 * Mouse moves and arrow keys both end in PvDragStep, which limits the step, changes the current
 * picture's preview rectangle and shifts an inverted frame. The page rectangle in inches stays
 * untouched until PvEndDrag converts the result and repaints, which is what lets PvCancelDrag go
 * back to it. gPvDrag carries the drag from one event to the next, and its OutlinePending flag
 * must match what is on the screen, because drawing the frame a second time removes it.
 */
#include "export/prvdrag.h"

#include <Qt>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "export/prtpicts.h"
#include "export/prvdraw.h"
#include "frame/msg.h"
#include "platform/eventloop.h"
#include "platform/picturebox.h"
#include "windows/markers/wvmarkers.h"
#include "windows/registry.h"
#include "windows/winsel.h"

PvDragRec gPvDrag;
void (*gPvShowPosition)() = nullptr;
void (*gPvShowPictFlags)() = nullptr;
void (*gPvSetPointer)(int16_t) = nullptr;

namespace {

// gPrvCurrent is 0 on an empty page as well, so the index alone does not tell whether there is a
// current picture.
bool HasCurrent() { return gPrtPictCount > 0 && gPrvCurrent >= 0 && gPrvCurrent < gPrtPictCount; }

void ShowPosition() {
    if (gPvShowPosition) gPvShowPosition();
}

void SetPointer(int16_t pointer) {
    gPvDrag.Pointer = pointer;
    if (gPvSetPointer) gPvSetPointer(pointer);
}

bool Inside(const PrtPixRect& r, const PrtPixRect& a) {
    return r.Left >= a.Left && r.Top >= a.Top && r.Left + r.Width <= a.Left + a.Width &&
           r.Top + r.Height <= a.Top + a.Height;
}

bool OnPage(int16_t win) {
    for (int16_t k = 0; k < gPrtPictCount; ++k)
        if (gPrtPicts[k].Win == win) return true;
    return false;
}

}  // namespace

// Every handle zone is 5 pixels deep, centred on the edge pixel. With Left = 100 and Width = 50
// the left zone is x 98 to 102 and the right one 147 to 151. Top is tested before bottom and left
// before right.
int16_t PvHitTest(int16_t i, int32_t x, int32_t y) {
    if (i < 0 || i >= gPrtPictCount) return 0;
    const PrtPixRect r = PrvRectOf(i);
    if (!PrvHitRect(x, y, r)) return 0;
    const bool top = y <= r.Top + 2, bottom = y >= r.Top + r.Height - 3;
    const bool left = x <= r.Left + 2, right = x >= r.Left + r.Width - 3;
    if (top) return left ? 8 : right ? 2 : 1;
    if (bottom) return left ? 6 : right ? 4 : 5;
    return left ? 7 : right ? 3 : 9;
}

int16_t PvHandlePointer(int16_t state) {
    switch (state) {
    case 1: case 5: return 1;
    case 2: case 6: return 2;
    case 3: case 7: return 3;
    case 4: case 8: return 4;
    case 9: return 5;
    default: return 0;
    }
}

// The current picture wins even where another one covers it, so its handles stay reachable; after
// it the highest OrderKey, the one drawn last, comes first.
int16_t PvPickPict(int32_t x, int32_t y) {
    if (gPrtPictCount <= 0) return -1;
    if (HasCurrent() && PrvHitRect(x, y, PrvRectOf(gPrvCurrent))) return gPrvCurrent;
    for (int16_t r = int16_t(gPrtPictCount - 1); r >= 0; --r)
        for (int16_t i = 0; i < gPrtPictCount; ++i)
            if (gPrtPicts[i].OrderKey == r && i != gPrvCurrent && PrvHitRect(x, y, PrvRectOf(i))) return i;
    return -1;
}

void PvSelectPict(int16_t j) {
    if (j < 0 || j >= gPrtPictCount) return;
    // Handles are drawn inverting, so this second drawing takes them off the old current picture.
    // It has to happen while gPrvCurrent still names that one.
    if (HasCurrent()) PrvDrawSelection(true, PrvRectOf(gPrvCurrent));
    // One above the range 0 to count - 1 puts the picture on top. PrvRedraw visits only keys below
    // the count, so the sort must come before any drawing.
    gPrtPicts[j].OrderKey = gPrtPictCount;
    PrtSortPicts();
    gPrvCurrent = j;
    bool overlaps = false;
    for (int16_t k = 0; k < gPrtPictCount && !overlaps; ++k)
        overlaps = k != j && PrvOverlaps(PrvRectOf(j), PrvRectOf(k));
    // An overlapped picture has to be painted again to come to the front, and PrvRedraw then draws
    // the handles itself; drawing them here too would remove them. Without overlap the handles are
    // enough.
    if (overlaps) {
        gPrtPicts[j].Redraw = 1;
        PrvRedraw();
    } else {
        PrvDrawSelection(true, PrvRectOf(j));
    }
    if (gPvShowPictFlags) gPvShowPictFlags();
}

// Wraps at both ends for steps of 1 and -1; a longer step can pass the count, and PvSelectPict
// then ignores it.
void PvSelectNext(int16_t step) {
    if (gPrtPictCount < 2) return;
    int16_t j = int16_t(gPrvCurrent + step);
    if (j == gPrtPictCount) j = 0;
    if (j < 0) j = int16_t(gPrtPictCount - 1);
    PvSelectPict(j);
}

void PvDrawDragFrame(int16_t, const PrtPixRect& r) {
    if (!gPrvBox) return;
    OrvDc* dc = gPrvBox->Dc();
    // Inverting the pixels makes a second call with the same rectangle restore the page. Copy mode
    // and the box's own pen are set again afterwards for the drawing that follows.
    dc->SetRop2(dc, ORVDC_R2_NOT);
    dc->SetPen(dc, 0x000000, 1, ORVDC_PEN_DOT);
    const int32_t right = r.Left + r.Width - 1, bottom = r.Top + r.Height - 1;
    dc->MoveTo(dc, r.Left, r.Top);
    dc->LineTo(dc, right, r.Top);
    dc->LineTo(dc, right, bottom);
    dc->LineTo(dc, r.Left, bottom);
    dc->LineTo(dc, r.Left, r.Top);
    dc->SetRop2(dc, ORVDC_R2_COPYPEN);
    dc->SetPen(dc, gPrvBox->ForeColor(), gPrvBox->DrawWidth(), gPrvBox->DrawStyle());
    gPrvBox->update();
}

// Shortens a step so that the edges moved by the current state stop at the printable area. If the
// right edge is at 190 and the area ends at 200, dx = 15 becomes 10 and the result is true. The
// two directions are limited independently.
bool PvClampDrag(int32_t& dx, int32_t& dy) {
    if (!HasCurrent()) return false;
    const PrtPixRect r = PrvRectOf(gPrvCurrent), a = PrvMarginRect();
    const int16_t s = gPvDrag.State;
    bool limited = false;
    if (dx > 0 && (s == 2 || s == 3 || s == 4 || s == 9) && r.Left + r.Width + dx > a.Left + a.Width) {
        dx = a.Left + a.Width - (r.Left + r.Width);
        limited = true;
    }
    if (dx < 0 && (s == 6 || s == 7 || s == 8 || s == 9) && r.Left + dx < a.Left) {
        dx = a.Left - r.Left;
        limited = true;
    }
    if (dy > 0 && (s == 4 || s == 5 || s == 6 || s == 9) && r.Top + r.Height + dy > a.Top + a.Height) {
        dy = a.Top + a.Height - (r.Top + r.Height);
        limited = true;
    }
    if (dy < 0 && (s == 1 || s == 2 || s == 8 || s == 9) && r.Top + dy < a.Top) {
        dy = a.Top - r.Top;
        limited = true;
    }
    return limited;
}

// Moving the left or top edge changes position and size by opposite amounts, so the opposite edge
// stays where it is. Screen pictures also keep their aspect, which makes one edge's drag change
// the other dimension too.
void PvResizeRect(int32_t dx, int32_t dy) {
    if (!HasCurrent()) return;
    PrtPixRect r = PrvRectOf(gPrvCurrent);
    int32_t &l = r.Left, &t = r.Top, &w = r.Width, &h = r.Height;
    if (!PrvIsScreen(gPrvCurrent)) {
        switch (gPvDrag.State) {
        case 1: t += dy; h -= dy; break;
        case 3: w += dx; break;
        case 5: h += dy; break;
        case 7: l += dx; w -= dx; break;
        case 2: t += dy; h -= dy; w += dx; break;
        case 4: h += dy; w += dx; break;
        case 6: l += dx; h += dy; w -= dx; break;
        case 8: t += dy; l += dx; h -= dy; w -= dx; break;
        default: break;
        }
    } else {
        const float a = PrtPictAspect(gPrvCurrent);
        // mul turns a height change into a width change and div does the reverse, both cutting
        // toward zero: at a = 1.5, mul(1) is 1 and div(1) is 0.
        auto mul = [a](int32_t v) { return int32_t(int16_t(float(v) * a)); };
        auto div = [a](int32_t v) { return int32_t(int16_t(float(v) / a)); };
        // At a corner of a screen picture the larger movement leads and the other is ignored. With
        // a = 1.5, state 4, dx = 6 and dy = 2, the width grows by 6 and the height by 6 / 1.5 = 4.
        // On a tie dy leads.
        const bool dxWins = std::abs(dy) < std::abs(dx);
        switch (gPvDrag.State) {
        case 1: t += dy; h -= dy; w -= mul(dy); break;
        case 3: w += dx; h += div(dx); break;
        case 5: h += dy; w += mul(dy); break;
        case 7: l += dx; w -= dx; h -= div(dx); break;
        case 2:
            if (dxWins) { t -= div(dx); h += div(dx); w += dx; }
            else { t += dy; w -= mul(dy); h -= dy; }
            break;
        case 4:
            if (!dxWins) { w += mul(dy); h += dy; }
            else { h += div(dx); w += dx; }
            break;
        case 6:
            if (dxWins) { l += dx; h -= div(dx); w -= dx; }
            else { l -= mul(dy); w += mul(dy); h += dy; }
            break;
        case 8:
            if (dxWins) { h -= div(dx); t += div(dx); l += dx; w -= dx; }
            else { t += dy; w -= mul(dy); l += mul(dy); h -= dy; }
            break;
        default: break;
        }
    }
    w = std::max(w, 8);
    h = std::max(h, 8);
    // PvClampDrag limits only the edges being dragged, while the aspect rule can push another edge
    // out of the printable area. Such a step is dropped whole and the old rectangle stays.
    if (Inside(r, PrvMarginRect())) PrvSetRect(gPrvCurrent, r);
}

bool PvDragStep(int32_t dx, int32_t dy) {
    if (gPvDrag.State == 0 || !HasCurrent()) return false;
    // The old frame has to be inverted away before the rectangle changes, since its place is read
    // from that rectangle.
    if (!gPvDrag.OutlinePending) PvDrawDragFrame(gPvDrag.State, PrvRectOf(gPrvCurrent));
    const bool limited = PvClampDrag(dx, dy);
    if (gPvDrag.State == kPvMove) {
        PrtPixRect r = PrvRectOf(gPrvCurrent);
        r.Left += dx;
        r.Top += dy;
        PrvSetRect(gPrvCurrent, r);
    } else {
        PvResizeRect(dx, dy);
    }
    PvDrawDragFrame(gPvDrag.State, PrvRectOf(gPrvCurrent));
    gPvDrag.OutlinePending = false;
    ShowPosition();
    return limited;
}

// Leaves gPvDrag.State alone; callers reset it afterwards.
void PvEndDrag() {
    if (!HasCurrent()) return;
    PrtPictRec& p = gPrtPicts[gPrvCurrent];
    // The page rectangle from before the drag tells where the picture is still painted, so it is
    // kept for erasing.
    const PrtRectF old = p.Page;
    PrvPreviewToPage(PrvRectOf(gPrvCurrent), p.Page);
    // The frame must go before the repaint; inverting it afterwards would leave a new frame on the
    // fresh picture.
    if (!gPvDrag.OutlinePending) {
        PvDrawDragFrame(gPvDrag.State, PrvRectOf(gPrvCurrent));
        gPvDrag.OutlinePending = true;
    }
    if (PrvRectsDiffer(p.Page, old)) {
        PrvErasePict(gPrvCurrent, old);
        PrvRedraw();
    }
}

void PvCancelDrag() {
    if (gPvDrag.State == 0 || !HasCurrent()) return;
    if (!gPvDrag.OutlinePending) {
        PvDrawDragFrame(gPvDrag.State, PrvRectOf(gPrvCurrent));
        gPvDrag.OutlinePending = true;
    }
    // Page still holds the rectangle from before the drag, so placing the picture anew undoes all
    // steps.
    PrvPlacePict(gPrvCurrent);
    gPvDrag.State = 0;
    SetPointer(0);
    gPvDrag.NewKeyOp = true;
    ShowPosition();
}

void PvInsertPicts() {
    if (gPrtPictCount >= kPrtPicts) {
        MsgShow1Arg(13120, std::to_string(kPrtPicts));
        return;
    }
    WinBuildSelList(3, true);
    PrtSelListOldestFirst();
    // With a single window in the list there is nothing to choose, so it is inserted without
    // asking.
    if (gWinSelList[0] >= 2) {
        // Preselects the first listed window that is not yet on the page, or none if all are
        // there. This is only a suggestion: a window already on the page can be inserted again.
        gWinSelPreselect = 0;
        for (int16_t k = 1; k <= gWinSelList[0]; ++k)
            if (!OnPage(gWinSelList[k])) {
                gWinSelPreselect = gWinSelList[k];
                break;
            }
        gWinSelKind = 2;
        // A nonzero result empties the list, so the loop below inserts nothing.
        if (FmWinSelShow() != 0) gWinSelList[0] = 0;
        DoEvents();
    }
    bool left = false;
    for (int16_t k = 1; k <= gWinSelList[0]; ++k) {
        // The page can fill up in the middle of the list; the message waits until the pictures
        // that did fit are drawn.
        if (gPrtPictCount >= kPrtPicts) {
            left = true;
            break;
        }
        const int16_t i = gPrtPictCount;
        gPrtPicts[i] = PrtPictRec{};
        gPrtPicts[i].Win = gWinSelList[k];
        PrvAddPict(i);
    }
    PrtSortPicts();
    PrvRedrawAll();
    if (left) MsgShow1Arg(13120, std::to_string(kPrtPicts));
}

void PvDeletePict() {
    if (!HasCurrent()) return;
    const int16_t c = gPrvCurrent;
    // Erasing comes first, while the record still exists, and marks the pictures underneath for
    // repainting. Their Redraw flags move along with the records below.
    PrvErasePict(c, gPrtPicts[c].Page);
    --gPrtPictCount;
    if (gPrtPictCount == 0) {
        gPrvCurrent = 0;
        return;
    }
    // The count is already lowered, so k + 1 reaches exactly the former last record. Deleting
    // picture 1 of 4 copies 2 to 1 and 3 to 2, then clears slot 3.
    for (int16_t k = c; k < gPrtPictCount; ++k) gPrtPicts[k] = gPrtPicts[k + 1];
    gPrtPicts[gPrtPictCount] = PrtPictRec{};
    PrtSortPicts();
    gPrvCurrent = PrtTopPict();
    PrvRedraw();
}

void PvStoreLayout() {
    // Takes in a drag that has not ended yet, whose result exists only in the preview rectangle.
    if (HasCurrent()) PrvPreviewToPage(PrvRectOf(gPrvCurrent), gPrtPicts[gPrvCurrent].Page);
    for (int16_t k = 0; k < gPrtPictCount; ++k) {
        const PrtPictRec& p = gPrtPicts[k];
        PrtLayoutRec& e = gPrtLayouts[k];
        e.Type = WinGetKind(p.Win);
        e.Left = p.Page.Left;
        e.Top = p.Page.Top;
        e.Width = p.Page.Width;
        e.Height = p.Page.Height;
        e.Border = p.Border;
        e.Title = p.Title;
        e.Order = p.OrderKey;
    }
    // Entries beyond the page's pictures are reset, or those of an earlier, fuller page would
    // remain in the layout.
    for (int16_t k = gPrtPictCount; k < kPrtPicts; ++k) {
        PrtLayoutRec& e = gPrtLayouts[k];
        e.Type = 0;
        e.Left = e.Top = e.Width = e.Height = -1;
    }
}

void PvMouseDown(int32_t x, int32_t y) {
    const int16_t p = PvPickPict(x, y);
    if (p >= 0 && p != gPrvCurrent) PvSelectPict(p);
    // A press beside all pictures passes index -1, which gives state 0 and so starts no drag.
    gPvDrag.State = PvHitTest(p, x, y);
    SetPointer(PvHandlePointer(gPvDrag.State));
    if (gPvDrag.State != 0) {
        gPvDrag.AnchorX = x;
        gPvDrag.AnchorY = y;
        gPvDrag.OutlinePending = true;
    }
}

void PvMouseMove(int32_t x, int32_t y, bool button) {
    if (!button || gPvDrag.State == 0) {
        if (!button) SetPointer(PvHandlePointer(PvHitTest(PvPickPict(x, y), x, y)));
        return;
    }
    // The step counts from the last pointer position. PvDragStep takes copies, so its limiting
    // does not reach dx and dy here, and the anchor ends at x, y either way.
    const int32_t dx = x - gPvDrag.AnchorX, dy = y - gPvDrag.AnchorY;
    if (PvDragStep(dx, dy)) {
        gPvDrag.AnchorX = x;
        gPvDrag.AnchorY = y;
    } else {
        gPvDrag.AnchorX += dx;
        gPvDrag.AnchorY += dy;
    }
}

void PvMouseUp() {
    if (gPvDrag.State != 0) PvEndDrag();
    gPvDrag.State = 0;
}

// Ctrl changes the selection, Alt moves the picture and Shift resizes it, one pixel for each key
// event. An arrow without a modifier is left to the caller.
bool PvArrowKey(int key, bool shift, bool ctrl, bool alt) {
    if (gPrtPictCount <= 0) return false;
    int32_t dx = 0, dy = 0;
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
    if (ctrl) {
        PvSelectNext(int16_t(sign));
        return true;
    }
    if (!shift && !alt) return false;
    int16_t& s = gPvDrag.State;
    if (alt) {
        s = kPvMove;
    } else if (horizontal) {
        // While an edge of the other direction or a corner is being dragged, the key is used up
        // without effect.
        if (s != 0 && s != 3 && s != 7 && s != kPvMove) return true;
        // The edge last moved keeps moving until Shift is released.
        if (key == Qt::Key_Left && s != 3) s = 7;
        if (key == Qt::Key_Right && s != 7) s = 3;
    } else {
        if (s != 0 && s != 1 && s != 5 && s != kPvMove) return true;
        if (key == Qt::Key_Up && s != 5) s = 1;
        if (key == Qt::Key_Down && s != 1) s = 5;
    }
    (horizontal ? dx : dy) = sign;
    // Only the first key of a drag finds no frame on the page; later ones must let PvDragStep
    // remove the frame it drew before.
    if (gPvDrag.NewKeyOp) {
        gPvDrag.OutlinePending = true;
        gPvDrag.NewKeyOp = false;
    }
    if (s != 0 && !PvDragStep(dx, dy)) {
        gPvDrag.AnchorX += dx;
        gPvDrag.AnchorY += dy;
    }
    return true;
}

// Shift ends the edge states and Alt the move. Corner states are never set by keys, so releasing a
// modifier leaves them running.
void PvModifierUp(bool shift) {
    const int16_t s = gPvDrag.State;
    const bool ends = shift ? (s == 1 || s == 3 || s == 5 || s == 7) : s == kPvMove;
    if (!ends) return;
    PvEndDrag();
    gPvDrag.State = 0;
    gPvDrag.NewKeyOp = true;
}
