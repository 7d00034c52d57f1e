/*
 * Finds the sweep under a graph point and makes it active, describes it in the status help or
 * starts its drag. Plots with curves go through GraphHitSweep, which measures distances in pixels
 * and hands Smith charts to GraphHitSmithSweep; other displays use GraphHitBlockSweep, which knows
 * just the active sweep. Hovering and pressing share these tests, so the pointer agrees with what
 * a press does. Records are first converted to the library's image structures, since its pixel
 * functions work on those. A drag reads the window's active sweep, so the sweep that was hit must
 * be active before it starts.
 */
#include "windows/forms/mfwv_sweep.h"

#include <QCursor>
#include <algorithm>
#include <cmath>

#include "decode/stgrec.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/frmhooks.h"
#include "frame/imglst.h"
#include "orvgen.h"
#include "orvwav.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/mfwv_drag.h"
#include "windows/forms/mfwv_mouse.h"
#include "windows/markers/wvmarkers.h"
#include "windows/registry.h"
#include "windows/render/wvsweep.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvalloc.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

namespace {

// Marks a sample that has no pixel. Test for it before clamping or interpolating, or it would pass
// for a point on the bottom edge.
constexpr int32_t kInvalidPix = 0x7FFFFFFF;
constexpr int32_t kNear = 10;  // squared pixels: a curve within 3 px
constexpr uint8_t kTgMagnitude = 0, kTgPhase = 2, kTgGroupDelay = 4;

bool In(const GnlRect& r, int32_t x, int32_t y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

OrvDcRect Dc(const GnlRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// One candidate sweep in the library's terms, with its pixel conversions.
struct Curve {
    // The sweep and curve images are refilled for each candidate, while the grid, the divisions
    // and the top and bottom limits are set once per hit test.
    WvSweepImg sweep;
    WvCurveImg curve;
    OrvDcRect grid;
    int16_t nx = 0, ny = 0, wrap = 0;
    int32_t top = 0, bottom = 0;

    int32_t X(int32_t s) const { return WvSmpXcoor(s, &sweep, &curve, 0, &grid, nx); }
    int32_t Y(int32_t s, int16_t slot) const { return WvSmpYcoor(s, slot, &sweep, &curve, 0, &grid, ny, wrap); }
    // For the segment walk: clamped into the curve area unless invalid.
    int32_t Yc(int32_t s, int16_t slot) const {
        const int32_t y = Y(s, slot);
        return y == kInvalidPix ? y : std::clamp(y, top, bottom);
    }
    int32_t Count(int16_t slot) const { return curve.Slots[0][slot].SmpBuf ? curve.Slots[0][slot].Count : 0; }
};

bool Valid(int32_t p) { return p != kInvalidPix; }

// Needs x0 and x1 to differ, which InBandSegment ensures. For x 5 between 0 and 10 and y from 20
// to 40 it gives 30.
int32_t Lerp(int32_t x, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    return int32_t(std::nearbyint(double(x - x0) / (x1 - x0) * (y1 - y0) + y0));
}

// The min/max band over the segment between samples p and q (p left of q).
bool InBandSegment(const Curve& c, int16_t hi, int32_t p, int32_t q, int32_t x, int32_t y) {
    // Slot 0 holds the lower edge of the band and slot hi the upper one. Pixels grow downwards, so
    // a point inside has y at most b and at least a.
    const int32_t y0p = c.Y(p, 0), y0q = c.Y(q, 0), ylp = c.Y(p, hi), ylq = c.Y(q, hi);
    if (!Valid(y0p) || !Valid(y0q) || !Valid(ylp) || !Valid(ylq)) return false;
    const int32_t xp = c.X(p), xq = c.X(q);
    int32_t b, a;
    if (xp < xq) {
        b = Lerp(x, xp, xq, y0p, y0q);
        a = Lerp(x, xp, xq, ylp, ylq);
    } else {
        // Both samples share a pixel column, so there is nothing to interpolate and the band spans
        // the full height of the two.
        b = std::max(y0p, y0q);
        a = std::min(ylp, ylq);
    }
    return b >= y && y >= a;
}

enum class Hit { None, Better, Exact };

// The band test of a trace with min and max slots near sample s.
Hit BandTest(const Curve& c, int32_t s, int16_t n, int32_t x, int32_t y, int32_t& best) {
    const int32_t count = c.Count(0);
    if (n <= 1 || s < 0 || s >= count) return Hit::None;
    const int16_t hi = int16_t(n - 1);
    const int32_t xs = c.X(s);
    // Squared horizontal distance, in the same unit as best, so that band hits and segment hits
    // compete with each other.
    const int32_t a = int32_t(std::nearbyint(double(xs - x) * (xs - x)));
    Hit hit = Hit::None;
    if (a < best) {
        const int32_t y0 = c.Y(s, 0), yl = c.Y(s, hi);
        if (Valid(y0) && Valid(yl) && y0 >= y && y >= yl) {
            best = a;
            if (a == 0) return Hit::Exact;
            hit = Hit::Better;
        }
    }
    // A point between two columns is tested against the band on its own side of the sample, and
    // lying inside it counts as a direct hit.
    if (x < xs && s > 0 && InBandSegment(c, hi, s - 1, s, x, y)) return Hit::Exact;
    if (xs < x && s < count - 1 && InBandSegment(c, hi, s, s + 1, x, y)) return Hit::Exact;
    return hit;
}

// The walk along the segments of one slot from sample s both ways.
Hit SegmentWalk(const Curve& c, int16_t slot, int32_t s, int32_t x, int32_t y, int32_t& best) {
    const int32_t count = c.Count(slot);
    Hit hit = Hit::None;
    // A distance must be strictly smaller to win, so on a tie the sweep tested earlier keeps the
    // hit. True comes back just for distance 0, which ends the search.
    const auto take = [&](int32_t d) {
        if (d >= best) return false;
        best = d;
        hit = Hit::Better;
        return d == 0;
    };
    int32_t xc = c.X(s);
    // best is squared but is compared here with plain pixels. At 10 the walk goes on up to 9
    // pixels away although 3 is the limit for a hit, so it may stop late but does not miss a
    // nearer segment.
    for (int32_t k = s; xc - x < best && k + 1 < count; ++k) {
        const int32_t xn = c.X(k + 1);
        if (take(WvDistance(x, y, xc, c.Yc(k, slot), xn, c.Yc(k + 1, slot)))) return Hit::Exact;
        xc = xn;
    }
    xc = c.X(s);
    for (int32_t k = s; x - xc < best && k - 1 >= 0; --k) {
        const int32_t xp = c.X(k - 1);
        if (take(WvDistance(x, y, xp, c.Yc(k - 1, slot), xc, c.Yc(k, slot)))) return Hit::Exact;
        xc = xp;
    }
    return hit;
}

// The slots the hit test walks by the tracking-generator display.
void WalkedSlots(uint8_t tg, int16_t& first, int16_t& last) {
    // Displays not named here walk slots 0 to 2, and the caller skips those without samples.
    first = 0;
    last = 2;
    if (tg == kTgMagnitude || tg == kTgGroupDelay) last = 0;
    else if (tg == kTgPhase) first = last = 1;
}

std::string LabelOf(int16_t wv) {
    const int16_t idx = WvGetCvIdx(wv);
    return idx >= 0 ? gWvCurveRecs[idx].Label : std::string();
}

bool OnSmith(int16_t wv, const WvWindowRec& w, int32_t x, int32_t y) {
    const int16_t idx = WvGetCvIdx(wv);
    if (idx < 0) return false;
    WvCurveImg c;
    WvRegCvToImg(gWvCurveRecs[idx], c);
    WvWindowImg g;
    WvWindowToImg(w, g);
    const OrvDcPoint p{x, y};
    return WvCvOnSmithChart(&p, &c, &g, &c.Slots[0][0].SmpBuf, &c.Slots[0][1].SmpBuf) != 0;
}

// State 3, the pointer and help of a sweep drag, then the drag itself.
void RunSweepDrag(MfWv* form, int16_t win, int16_t wv) {
    // Set before the drag starts, so that MfWvMouseMove leaves the state alone. The size pointer
    // remains when the drag picture is missing.
    MfWvMouseOf(form).GraphMouseState = 3;
    form->PbGraph->setCursor(Qt::SizeVerCursor);
    StatPutHelp(LangStr1Arg(17029, LabelOf(wv)));
    const QPixmap pic = ImgLstPicture("DRAG_CURSOR");
    if (!pic.isNull()) form->PbGraph->setCursor(QCursor(pic));
    MfWvSweepDrag(form, win);
}

}  // namespace

bool GraphShowsCurves(const WvWindowRec& w) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    return WvIsTraceMode(w.Mode, w.Sub, idx >= 0 ? WvGetTgSub(gWvSettingsRecs[idx]) : kWvTgNone);
}

// Leaves a margin of 3 pixels at the sides and 8 above, but none below. With left 50 and right
// 450, x from 47 to 452 is inside.
bool GraphInPlot(const WvWindowRec& w, int32_t x, int32_t y) {
    return x >= w.RcCurves.left - 3 && x < w.RcCurves.right + 3 && y >= w.RcCurves.top - 8 && y < w.RcCurves.bottom;
}

int16_t GraphHitSweep(int16_t win, int32_t x, int32_t y) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w || WvWinIsEmpty(win) || !GraphInPlot(*w, x, y)) return 0;
    if (WvWvGetTgSub(w->ActWv) == kWvTgSmith) return GraphHitSmithSweep(win, x, y);
    if (w->ActWv <= 0 || WvGetCvIdx(w->ActWv) < 0) return 0;
    // The active sweep first, then the others from the last to the first.
    int16_t chain[kWvSweepsPerWin] = {}, n = 0;
    for (int16_t s = w->FirstWv; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv) chain[n++] = s;
    int16_t order[kWvSweepsPerWin] = {w->ActWv}, m = 1;
    for (int16_t i = int16_t(n - 1); i >= 0; --i)
        if (chain[i] != w->ActWv && m < kWvSweepsPerWin) order[m++] = chain[i];
    Curve c;
    c.grid = Dc(w->RcGrid);
    c.nx = WvGetDivs(win, true);
    c.ny = WvGetDivs(win, false);
    c.top = w->RcCurves.top;
    c.bottom = w->RcCurves.bottom;
    WvSweepToImg(gWvSweepRecs[w->ActWv], c.sweep);
    // The x value is read on the active sweep's scale and then used for all candidates; WvXvalSmp
    // turns it into a sample of each curve.
    const double xv = WvXcoorXval(x, &c.sweep, &c.grid, c.nx);
    int32_t best = kNear;
    int16_t result = 0;
    for (int16_t i = 0; i < m; ++i) {
        const int16_t wv = order[i];
        const int16_t idx = WvGetCvIdx(wv);
        if (idx < 0) continue;
        WvSweepToImg(gWvSweepRecs[wv], c.sweep);
        WvRegCvToImg(gWvCurveRecs[idx], c.curve);
        const WvSettingsRec& st = gWvSettingsRecs[idx];
        c.wrap = st.PhaseWrap;
        int32_t s = WvXvalSmp(xv, &c.curve, 0);
        const int16_t nSlots = WvCurves(&c.curve, 0, -1);
        Hit hit = BandTest(c, s, nSlots, x, y, best);
        if (hit == Hit::Exact) return wv;
        if (hit == Hit::Better) result = wv;
        const int32_t count = c.Count(0);
        if (count <= 0) continue;
        // BandTest rejects a sample outside the curve, but the walk starts from the nearest end,
        // so the last segment can be hit from just beyond it.
        s = std::clamp(s, 0, count - 1);
        int16_t first, last;
        WalkedSlots(WvGetTgSub(st), first, last);
        for (int16_t k = first; k <= last; ++k) {
            if (c.Count(k) <= 0) continue;
            // A slot may hold fewer samples than slot 0, so the start is limited once more.
            hit = SegmentWalk(c, k, std::min(s, c.Count(k) - 1), x, y, best);
            if (hit == Hit::Exact) return wv;
            if (hit == Hit::Better) result = wv;
        }
    }
    // best starts at 10 and falls only with a hit, so 10 here means that no curve was within 3
    // pixels.
    return best > 9 ? 0 : result;
}

// The library answers yes or no without a distance, so the first sweep on the point wins: the
// active one, then the rest in chain order.
int16_t GraphHitSmithSweep(int16_t win, int32_t x, int32_t y) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w || WvWinIsEmpty(win) || !GraphInPlot(*w, x, y) || WinGetPoolIndex(win) <= 0) return 0;
    const int16_t a = w->ActWv;
    if (a > 0 && OnSmith(a, *w, x, y)) return a;
    if (w->FirstWv <= 0 || WvWvGetTgSub(w->FirstWv) != kWvTgSmith) return 0;
    int16_t n = 0;
    for (int16_t s = w->FirstWv; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++n)
        if (s != a && OnSmith(s, *w, x, y)) return s;
    return 0;
}

int16_t GraphHitBlockSweep(int16_t win, int32_t x, int32_t y) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w || WvWinIsEmpty(win) || !GraphInPlot(*w, x, y) || WinGetPoolIndex(win) <= 0 || w->ActWv <= 0) return 0;
    const GnlRect& area = WvIsConstWin(w->ActWv) ? w->RcSquare : w->RcGrid;
    return In(area, x, y) ? w->ActWv : 0;
}

void GraphSelectBlockSweep(MfWv* form, int16_t win, int32_t x, int32_t y) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w || MfWvMouseOf(form).GraphMouseState != 0) return;
    // Hidden blocks are null and are not counted in k, and the layout rules in the loop depend on
    // how many are shown.
    const GnlRect* blocks[3] = {WinGetViewTrace(win) ? &w->RcTable : nullptr,
                                WinGetViewStatus(win) ? &w->RcStatTable : nullptr,
                                WinGetViewCursors(win) && WvMrkrCount(*w) > 0 ? &w->RcMrkTable : nullptr};
    int16_t k = 0;
    int32_t dx = -1, dy = -1, right = 0, height = 0;
    for (const GnlRect* r : blocks) {
        if (!r) continue;
        ++k;
        if (In(*r, x, y)) {
            dx = x - r->left;
            dy = y - r->top;
        }
        right = r->right;
        height = r->bottom - r->top;
    }
    if (dx < 0) return;
    const int16_t count = WvCount(win);
    int16_t p = 1;
    for (int16_t s = w->FirstWv; s > 0 && p <= kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++p) {
        const int16_t next = gWvSweepRecs[s].NextWv;
        int32_t limit = right;
        if ((k > 1 || p % 2 == 1) && next > 0) limit = gWvSweepRecs[next].Rc3g[0] - WvScaleX(*w, 4);
        // The first sweep whose column ends to the right of the point is taken. With four sweeps
        // in a single block, a point at the lower left passes sweep 1 by its height and sweep 2
        // likewise, then stops at 3.
        if (dx >= limit) continue;
        // One block of three or four sweeps shows them as two rows of two.
        if ((count == 3 || count == 4) && k == 1 && p <= 2 && dy >= int32_t(std::nearbyint(height / 2.0))) continue;
        const QCursor before = form->PbGraph->cursor();
        form->PbGraph->setCursor(Qt::BusyCursor);
        WvSetActive(s);
        form->PbGraph->setCursor(before);
        return;
    }
}

bool GraphStartSweepDrag(MfWv* form, int16_t win, int32_t x, int32_t y) {
    const int16_t s = GraphHitSweep(win, x, y);
    if (s <= 0) return false;
    // The drag is given just the window and takes its active sweep, so this must come first. The
    // refresh shows the change before the drag takes over.
    WvSetActive(s);
    FrmRefresh();
    RunSweepDrag(form, win, s);
    return true;
}

// Nothing needs activating here, because the block test can return only the active sweep.
bool GraphStartBlockSweepDrag(MfWv* form, int16_t win, int32_t x, int32_t y) {
    const int16_t s = GraphHitBlockSweep(win, x, y);
    if (s <= 0) return false;
    RunSweepDrag(form, win, s);
    return true;
}

void GraphShiftPreviewReset(int16_t wv) { WvDragRef(wv, 0, false); }

// False means that no sweep was hit and the pointer is unchanged, so Hover resets it. The size
// pointer marks the active sweep and the cross another one that a press would make active.
bool GraphHoverSweep(MfWv* form, int16_t win, int32_t x, int32_t y) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return false;
    if (!GraphShowsCurves(*w)) {
        const int16_t s = GraphHitBlockSweep(win, x, y);
        if (s <= 0) return false;
        form->PbGraph->setCursor(Qt::SizeVerCursor);
        StatPutHelp(LangStr1Arg(17029, LabelOf(s)));
        return true;
    }
    const int16_t s = GraphHitSweep(win, x, y);
    if (s <= 0) return false;
    const bool active = s == w->ActWv;
    form->PbGraph->setCursor(active ? Qt::SizeVerCursor : Qt::CrossCursor);
    StatPutHelp(LangStr1Arg(active ? 17029 : 17030, LabelOf(s)));
    return true;
}
