/*
 * Qt events on the graph pass through an event filter to the handlers below, most of which do
 * nothing while the project is busy or the window number is invalid. A left press picks a drag by
 * hit tests in a fixed order and stores it as the state in the form's slot of gMfWvMouse; moves
 * act on that state and a left release ends it. A move with no button held runs the same tests in
 * Hover, so the pointer shows what a press would take. Sweep hits and sweep drags come from the
 * mfwv_sweep functions, which read and write the same state.
 */
#include "windows/forms/mfwv_mouse.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <vector>

#include "decode/stgrec.h"
#include "frame/bracket.h"
#include "frame/captions.h"
#include "frame/imglst.h"
#include "frame/proj.h"
#include "orvgen.h"
#include "orvwav.h"
#include "platform/picturebox.h"
#include "platform/vbkeys.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/mfwv_sweep.h"
#include "windows/markers/wvmarkers.h"
#include "windows/markers/wvmrkr.h"
#include "windows/registry.h"
#include "windows/render/wvrlib.h"
#include "windows/render/wvsweep.h"
#include "windows/scale/sclzoom.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/tables/wvtsc.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvlimits.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"
#include "windows/winhooks.h"
#include "windows/winplace.h"
#include "windows/winview.h"
#include "windows/winviewcmds.h"

// Slot 0 is a spare that MfWvMouseOf hands out for a null form or a pool index outside 1 to
// kWvWinMax, so callers need no null check.
MfWvMouseRec gMfWvMouse[kWvWinMax + 1];
int16_t gMouseButton = 0;

namespace {

// The order is fixed: mfwv_sweep.cpp writes a literal 3 for kSweep and compares with 0 for idle,
// and a finished sweep drag leaves 4.
enum : int16_t { kIdle = 0, kZoom, kMarker, kSweep, kDragDone, kDisplay, kUpper, kLower };
// The tests use a strict less-than, so a distance of 4 pixels still hits and 5 does not.
constexpr int32_t kHitDist = 5;
constexpr int16_t kCheckOn = 2;

OrvDcRect Dc(const GnlRect& r) { return {r.left, r.top, r.right, r.bottom}; }

bool Smith(const WvWindowRec& w) { return WvWvGetTgSub(w.ActWv) == kWvTgSmith; }

bool ShowsCurves(const WvWindowRec& w) { return GraphShowsCurves(w); }

bool InPlot(const WvWindowRec& w, int32_t x, int32_t y) { return GraphInPlot(w, x, y); }

bool In(const GnlRect& r, int32_t x, int32_t y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// The pixel of a y value of the active sweep, clamped into the curve area.
int32_t LinePix(const WvWindowRec& w, double y) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    const int32_t p = WvYvalYcoor(y, gWvSweepRecs[w.ActWv], w.RcCurves, gWvCurveRecs[idx].YDivs);
    // A level outside the visible range counts as lying on the nearest edge, so it can still be
    // grabbed there. With a curve area from 20 to 420, a level at pixel 500 is treated as 420.
    return std::clamp(p, w.RcCurves.top, w.RcCurves.bottom);
}

// The active sweep and its curve are checked before the predicate runs, because the predicates
// index the sweep records by ActWv and LinePix indexes the curve records, both without a check of
// their own.
bool LineHit(int16_t win, int32_t x, int32_t y, bool (*on)(const WvWindowRec&), double (*level)(const WvSweepRec&)) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w || w->ActWv <= 0 || WvGetCvIdx(w->ActWv) < 0 || !InPlot(*w, x, y) || !on(*w)) return false;
    return std::abs(LinePix(*w, level(gWvSweepRecs[w->ActWv])) - y) < kHitDist;
}

double YvalAt(const WvWindowRec& w, int32_t y) {
    WvSweepImg si;
    WvSweepToImg(gWvSweepRecs[w.ActWv], si);
    const OrvDcRect r = Dc(w.RcCurves);
    return WvYcoorYval(y, &si, &r, WvGetDivs(w.WinNo, false));
}

PictureBox* GraphOf(int16_t win) {
    const int16_t p = WinGetPoolIndex(win);
    return p >= 1 && p <= kWvWinMax && gWvForms[p] ? gWvForms[p]->PbGraph : nullptr;
}

void SetPointer(MfWv* form, Qt::CursorShape shape) { form->PbGraph->setCursor(shape); }

void ZoomPointer(MfWv* form) {
    const QPixmap pic = ImgLstPicture("ZOOM_CURSOR");
    if (pic.isNull()) form->PbGraph->setCursor(Qt::CrossCursor);
    else form->PbGraph->setCursor(QCursor(pic));
}

// The corners are clamped into the curve area but not sorted: a drag to the left gives right <
// left. GraphZoomBoxValid takes absolute sizes and GraphZoomToBox swaps corners, so both accept
// that.
GnlRect ZoomBoxRect(const WvWindowRec& w, const MfWvMouseRec& m) {
    GnlRect r;
    r.left = std::clamp(m.ZoomAnchor[0], w.RcCurves.left, w.RcCurves.right);
    r.right = std::clamp(m.ZoomCorner[0], w.RcCurves.left, w.RcCurves.right);
    r.top = std::clamp(m.ZoomAnchor[1], w.RcCurves.top, w.RcCurves.bottom);
    r.bottom = std::clamp(m.ZoomCorner[1], w.RcCurves.top, w.RcCurves.bottom);
    return r;
}

// Inverts the pixels of the outline, so a second call with the same corners removes it. A box
// without width is skipped, which is how EraseZoomBox marks that nothing is on screen. The pointer
// changes to the zoom picture once the box is large enough for a release to zoom.
void DrawZoomBox(MfWv* form, const WvWindowRec& w, MfWvMouseRec& m) {
    if (m.GraphMouseState != kZoom) return;
    const GnlRect r = ZoomBoxRect(w, m);
    if (r.left == r.right) return;
    PictureBox* box = form->PbGraph;
    const int mode = box->DrawMode(), style = box->DrawStyle();
    box->SetDrawMode(ORVDC_R2_NOT);
    box->SetDrawStyle(ORVDC_PEN_DOT);
    OrvDc* dc = box->Dc();
    const int32_t xs[5] = {r.left, r.right, r.right, r.left, r.left};
    const int32_t ys[5] = {r.top, r.top, r.bottom, r.bottom, r.top};
    // Each edge without its end point, so that the corners are inverted once.
    for (int i = 0; i < 4; ++i) {
        dc->MoveTo(dc, xs[i], ys[i]);
        dc->LineTo(dc, xs[i + 1], ys[i + 1]);
    }
    box->SetDrawMode(mode);
    box->SetDrawStyle(style);
    box->update();
    if (GraphZoomBoxValid(r)) ZoomPointer(form);
    else form->PbGraph->unsetCursor();
}

// Must run before the corner changes, since it draws the old outline again to invert it back.
// Setting the corner's x to the anchor's leaves zero width, so a repeated erase draws nothing.
void EraseZoomBox(MfWv* form, const WvWindowRec& w, MfWvMouseRec& m) {
    DrawZoomBox(form, w, m);
    m.ZoomCorner[0] = m.ZoomAnchor[0];
}

// Takes the first hit in the order of a press: text block, marker, upper threshold, lower
// threshold, display line, sweep. Where a marker crosses a threshold, the pointer shows the
// marker, and a press would drag it.
void Hover(MfWv* form, int16_t win, int32_t x, int32_t y) {
    if (GraphHitTextBlock(win, x, y)) {
        SetPointer(form, Qt::CrossCursor);
        StatPutHelp("");
        return;
    }
    if (const int16_t n = GraphHitMarker(win, x, y)) {
        SetPointer(form, Qt::SizeHorCursor);
        StatPutHelp(LangStr1Arg(17028, std::to_string(n)));
        return;
    }
    const int32_t ids[3] = {17096, 17097, 17086};
    bool (*const hits[3])(int16_t, int32_t, int32_t) = {GraphHitUpperThreshold, GraphHitLowerThreshold,
                                                         GraphHitDisplayLine};
    for (int i = 0; i < 3; ++i)
        if (hits[i](win, x, y)) {
            SetPointer(form, Qt::SizeVerCursor);
            StatPutHelp(LangStr(ids[i]));
            return;
        }
    if (WinGetPoolIndex(win) <= 0) return;
    if (GraphHoverSweep(form, win, x, y)) return;
    form->PbGraph->unsetCursor();
    StatPutHelp("");
}

// The pixel is clamped first, so a line cannot be dragged out of the visible range. The display
// line needs just its value, while a threshold is kept both as a value and as a level from
// WvYvalLvl, and the two must change together.
void DragLine(int16_t win, int32_t y, int16_t which) {
    WvWindowRec* w = WvWinRecOf(win);
    if (!w || w->ActWv <= 0) return;
    const int16_t idx = WvGetCvIdx(w->ActWv);
    if (idx < 0) return;
    y = std::clamp(y, w->RcCurves.top, w->RcCurves.bottom);
    const double v = YvalAt(*w, y);
    WvSweepRec& s = gWvSweepRecs[w->ActWv];
    if (which == kDisplay) {
        s.DispLevel = v;
    } else {
        WvCurveRec& c = gWvCurveRecs[idx];
        WvCurveImg ci;
        WvRegCvToImg(c, ci);
        const int32_t lvl = WvYvalLvl(v, &ci, 0);
        if (which == kUpper) {
            s.UppThrY = v;
            s.UppThrLvl = lvl;
        } else {
            s.LowThrY = v;
            s.LowThrLvl = lvl;
        }
        // The verdict is computed from the sweep record, so the new threshold must already be
        // stored there.
        c.Verdict = WvVerdict(gWvSettingsRecs[idx], c, s);
    }
    WvTscWinBuild(win);
    WinRedraw(win, true);
}

// Changes x in place to the clamped pixel, which is why MfWvMouseMove passes a fresh copy for each
// marker. If WvXvalToPnt reports no point, the marker keeps its place.
void MoveMarker(int16_t win, int16_t m, int32_t& x) {
    WvWindowRec* w = WvWinRecOf(win);
    if (!w || w->ActWv <= 0) return;
    x = std::clamp(x, w->RcCurves.left, w->RcCurves.right);
    WvSweepImg si;
    WvSweepToImg(gWvSweepRecs[w->ActWv], si);
    const OrvDcRect g = Dc(w->RcGrid);
    double snapped = 0;
    if (WvXvalToPnt(WvXcoorXval(x, &si, &g, WvGetDivs(win, true)), win, true, snapped)) WvMrkrSetX(win, m, snapped);
    if (PictureBox* box = GraphOf(win)) box->update();
}

// Press chain of windows that show curves; the first that applies sets the state.
void StartDrag(MfWv* form, int16_t win, MfWvMouseRec& m, int32_t x, int32_t y) {
    // Used without a null test, because MfWvMouseDown has already checked the record.
    WvWindowRec& w = *WvWinRecOf(win);
    if (const int16_t n = GraphHitMarker(win, x, y)) {
        w.Markers[n].Dragging = kWvTrue;
        m.GraphMouseState = kMarker;
        SetPointer(form, Qt::SizeHorCursor);
        return;
    }
    const int16_t states[3] = {kUpper, kLower, kDisplay};
    bool (*const hits[3])(int16_t, int32_t, int32_t) = {GraphHitUpperThreshold, GraphHitLowerThreshold,
                                                         GraphHitDisplayLine};
    for (int i = 0; i < 3; ++i)
        if (hits[i](win, x, y)) {
            m.GraphMouseState = states[i];
            SetPointer(form, Qt::SizeVerCursor);
            form->PbGraph->update();
            return;
        }
    // The drag runs to its end inside this call, so the state it leaves must not be overwritten by
    // a zoom box.
    if (GraphStartSweepDrag(form, win, x, y)) return;
    if (InPlot(w, x, y)) {
        // Equal corners make a box of zero width, so the first erase in MfWvMouseMove draws
        // nothing.
        m.ZoomAnchor[0] = m.ZoomCorner[0] = x;
        m.ZoomAnchor[1] = m.ZoomCorner[1] = y;
        m.GraphMouseState = kZoom;
    }
}

int16_t VbButton(Qt::MouseButton b) {
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}

// A mask of the buttons held during a move, whereas VbButton gives the single one that changed.
// Left and right together give 1 + 2 = 3.
int16_t VbButtons(Qt::MouseButtons b) {
    return int16_t((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
}

// Event positions are single-precision values rounded half to even.
int32_t Pix(double v) { return int32_t(std::nearbyint(float(v))); }

// The form owns the filter as its QObject parent. Every path returns false, so the graph still
// gets the event after the handler has run.
class GraphEvents : public QObject {
public:
    explicit GraphEvents(MfWv* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* ev) override {
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(ev);
            const int32_t x = Pix(me->position().x()), y = Pix(me->position().y());
            const int16_t shift = VbShiftState(me->modifiers());
            if (ev->type() == QEvent::MouseButtonPress)
                MfWvMouseDown(form_, VbButton(me->button()), shift, x, y);
            else if (ev->type() == QEvent::MouseButtonRelease)
                MfWvMouseUp(form_, VbButton(me->button()), shift, x, y);
            else
                MfWvMouseMove(form_, VbButtons(me->buttons()), shift, x, y);
            return false;
        }
        // Qt sends the second press of a double click as this event instead of a press, so
        // MfWvMouseDown does not run for it.
        case QEvent::MouseButtonDblClick: MfWvDblClick(form_); return false;
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(ev);
            if (const int16_t k = VbKeyCode(ke); k >= 37 && k <= 40 && form_->WinNo != 0)
                WinKeyMoveMarker(form_->WinNo, k, VbShiftState(ke->modifiers()));
            return false;
        }
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(ev);
            MfWvKeyUp(form_, VbKeyCode(ke), VbShiftState(ke->modifiers()));
            return false;
        }
        default: return false;
        }
    }

private:
    MfWv* form_;
};

}  // namespace

// Without tracking, Qt reports moves just while a button is held and Hover would not run. Click
// focus lets the graph receive keys after a click. Call it once per form: a second filter would
// handle the events twice.
void MfWvMouseInstall(MfWv* form) {
    form->PbGraph->setMouseTracking(true);
    form->PbGraph->setFocusPolicy(Qt::ClickFocus);
    form->PbGraph->installEventFilter(new GraphEvents(form));
}

MfWvMouseRec& MfWvMouseOf(const MfWv* form) {
    const int16_t p = form && form->PoolIndex >= 1 && form->PoolIndex <= kWvWinMax ? form->PoolIndex : 0;
    return gMfWvMouse[p];
}

void MfWvMouseReset(MfWv* form) {
    MfWvMouseRec& m = MfWvMouseOf(form);
    m = MfWvMouseRec{};
}

// A block counts only while its view is switched on, and the marker table also needs at least one
// marker. WinFromPoint must name this window for the point as well.
bool GraphHitTextBlock(int16_t win, int32_t x, int32_t y) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return false;
    const bool in = (WinGetViewTrace(win) && In(w->RcTable, x, y)) ||
                    (WinGetViewStatus(win) && In(w->RcStatTable, x, y)) ||
                    (WinGetViewCursors(win) && WvMrkrCount(*w) > 0 && In(w->RcMrkTable, x, y));
    return in && WinFromPoint(win, QPoint(x, y), 0) == win;
}

// Returns the number of the nearest marker, or 0. A later marker must be strictly nearer, so a tie
// goes to the lower number: with x 102, markers 1 at 100 and 2 at 104 are both 2 away and 1 is
// taken.
int16_t GraphHitMarker(int16_t win, int32_t x, int32_t y) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w || !WinGetViewCursors(win) || Smith(*w) || !InPlot(*w, x, y)) return 0;
    int16_t best = 0;
    int32_t dist = kHitDist;
    for (int16_t m = 1; m <= kWvMarkers; ++m) {
        const WvMarkerRec& mk = w->Markers[m];
        if (!mk.Drawn || mk.Type == 0 || mk.Type == 5) continue;
        const int32_t d = std::abs(mk.Xpix - x);
        if (d < dist) {
            dist = d;
            best = m;
        }
    }
    return best;
}

bool GraphHitDisplayLine(int16_t win, int32_t x, int32_t y) {
    return LineHit(
        win, x, y, [](const WvWindowRec& w) { return WinGetViewDisplay(w.WinNo); },
        [](const WvSweepRec& s) { return s.DispLevel; });
}

bool GraphHitUpperThreshold(int16_t win, int32_t x, int32_t y) {
    return LineHit(
        win, x, y, [](const WvWindowRec& w) { return !Smith(w) && gWvSweepRecs[w.ActWv].UppThrCheck == kCheckOn; },
        [](const WvSweepRec& s) { return s.UppThrY; });
}

bool GraphHitLowerThreshold(int16_t win, int32_t x, int32_t y) {
    return LineHit(
        win, x, y, [](const WvWindowRec& w) { return !Smith(w) && gWvSweepRecs[w.ActWv].LowThrCheck == kCheckOn; },
        [](const WvSweepRec& s) { return s.LowThrY; });
}

// Both sides need 10 pixels and one of them 20, so 10 by 20 passes and 19 by 19 does not. A click
// with a slight movement therefore does not zoom.
bool GraphZoomBoxValid(const GnlRect& r) {
    const int32_t dx = std::abs(r.right - r.left), dy = std::abs(r.bottom - r.top);
    return dx >= 10 && dy >= 10 && (dx >= 20 || dy >= 20);
}

// A box without positive sides returns false and leaves the outputs untouched, so the caller must
// fill them first and pass sorted corners. When the factor stays the same, they hold the current
// factor and centre.
bool GraphSmithZoomOf(const WvWindowRec& w, const GnlRect& b, uint8_t& factor, double& centreX, double& centreY) {
    const GnlRect& s = w.RcSquare;
    const double u = w.SmithZoomed == 2 ? w.SmithZoom : 1;
    const double bw = b.right - b.left, bh = b.bottom - b.top;
    if (bw <= 0 || bh <= 0) return false;
    const double r = (double(s.bottom - s.top) / bh) / 2 + double(s.right - s.left) / bw;
    // The step is a byte: a ratio beyond it is limited to 255 (the factor
    // is clamped to 8 anyway).
    const double n = std::nearbyint(std::clamp(r, 0.0, 255.0));
    // Halves round to even, so an n of 3 becomes 4 while an n of 4 stays 4. In an unzoomed square
    // of 400 pixels, a box of 200 by 200 gives r = 1 + 2 = 3 and so the factor 4.
    const double m = std::nearbyint(n + 0.5);
    const double t = std::clamp(m * u, 1.0, 8.0);
    factor = uint8_t(t);
    centreX = w.SmithPanX;
    centreY = w.SmithPanY;
    if (t == u) return false;
    // A box spanning the square on one axis leaves no room on either side:
    // its centre is the square's.
    const double sx = (b.left - s.left) + (s.right - b.right), sy = (b.top - s.top) + (s.bottom - b.bottom);
    // The centre is the gap before the box as a share of both gaps: a box at the left edge gives
    // 0, at the right edge 1. The vertical share is turned over, so the top edge gives 1.
    double h = sx != 0 ? (b.left - s.left) / sx : 0.5;
    double v = sy != 0 ? 1 - (b.top - s.top) / sy : 0.5;
    // A factor falling back to 1 keeps the current centre: the fold would
    // divide by (t - 1) / t = 0.
    if (u > 1 && t == 1) return true;
    if (u > 1) {
        // The box was drawn on a chart already zoomed by u, so its offset from the middle shrinks
        // by u and the current centre is converted to the new factor t. From u 2 to t 4 with
        // SmithPanX 1, k and e are both 1/3, and a box in the middle (h 0.5) gives 0.833.
        const double k = ((u - 1) / u) * 0.5 / ((t - 1) / t);
        const double e = (w.SmithPanX - 0.5) * k / 0.5, f = (w.SmithPanY - 0.5) * k / 0.5;
        h = (h - 0.5) / u + e + 0.5;
        v = (v - 0.5) / u + f + 0.5;
    }
    centreX = h;
    centreY = v;
    return true;
}

void GraphZoomToBox(int16_t win, GnlRect b) {
    WvWindowRec* w = WvWinRecOf(win);
    if (!w) return;
    // GraphSmithZoomOf needs this order, since it treats a negative side as no box.
    if (b.left > b.right) std::swap(b.left, b.right);
    if (b.top > b.bottom) std::swap(b.top, b.bottom);
    // Nothing may return between here and StatCmdEnd, or the bracket stays open.
    StatCmdBegin();
    const int16_t nx = WvGetDivs(win, true), ny = WvGetDivs(win, false);
    const OrvDcRect g = Dc(w->RcGrid);
    std::vector<SclZoomEntry> entries;
    for (int16_t s = w->FirstWv; s > 0 && entries.size() < size_t(kWvSweepsPerWin); s = gWvSweepRecs[s].NextWv) {
        const WvSweepRec& sw = gWvSweepRecs[s];
        WvSweepImg si;
        WvSweepToImg(sw, si);
        SclZoomEntry e;
        // The same pixels are converted for each sweep with its own scale. The new scale per
        // division is the box's share of the grid: 100 pixels of a 500 pixel grid turn an XDiv of
        // 10 into 2. The y reference is taken at the middle of the box.
        e.XStart = WvXcoorXval(b.left, &si, &g, nx);
        e.XDiv = double(b.right - b.left) / (w->RcGrid.right - w->RcGrid.left) * sw.XDiv;
        e.YRef = WvYcoorYval(int32_t(std::nearbyint(b.top + (b.bottom - b.top) / 2.0)), &si, &g, ny);
        e.YDiv = double(b.bottom - b.top) / (w->RcGrid.bottom - w->RcGrid.top) * sw.YDiv;
        e.Fitted = 0;
        entries.push_back(e);
    }
    if (!entries.empty()) {
        if (Smith(*w)) {
            // GraphSmithZoomOf also reads the stored factor only when SmithZoomed is 2 and
            // otherwise counts from 1.
            if (w->SmithZoomed != 2) w->SmithZoom = 1;
            uint8_t t = w->SmithZoom;
            double h = w->SmithPanX, v = w->SmithPanY;
            // The result can be ignored, because t, h and v start as the current zoom and remain
            // usable when it is false.
            GraphSmithZoomOf(*w, b, t, h, v);
            // The vertical centre is passed before the horizontal one, the reverse of
            // GraphSmithZoomOf.
            SclSetSmithZoom(win, true, t, v, h);
        } else {
            SclZoomRect(win, entries, true);
        }
    }
    StatCmdEnd();
}

// The popup comes before the empty test, so a window without sweeps still gets it. State 4 from a
// finished sweep drag is cleared here, or the idle test after it would refuse the new press.
void MfWvMouseDown(MfWv* form, int16_t button, int16_t, int32_t x, int32_t y) {
    const int16_t win = form ? form->WinNo : 0;
    if (!ProjIsIdle() || !WinValidNo(win)) return;
    if (button == 2 && gWinWvPopupHook) gWinWvPopupHook(win);
    if (WvWinIsEmpty(win)) return;
    MfWvMouseRec& m = MfWvMouseOf(form);
    if (m.GraphMouseState == kDragDone) m.GraphMouseState = kIdle;
    if (button != 1 || m.GraphMouseState != kIdle) return;
    m.PressPoint[0] = x;
    m.PressPoint[1] = y;
    if (GraphHitTextBlock(win, x, y)) {
        GraphSelectBlockSweep(form, win, x, y);
        return;
    }
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return;
    if (ShowsCurves(*w)) StartDrag(form, win, m, x, y);
    else GraphStartBlockSweepDrag(form, win, x, y);
}

void MfWvMouseMove(MfWv* form, int16_t buttons, int16_t, int32_t x, int32_t y) {
    const int16_t win = form ? form->WinNo : 0;
    if (!ProjIsIdle() || !WinValidNo(win) || WinGetPoolIndex(win) <= 0) return;
    if (buttons == 0) {
        Hover(form, win, x, y);
        return;
    }
    MfWvMouseRec& m = MfWvMouseOf(form);
    WvWindowRec* w = WvWinRecOf(win);
    if (!w) return;
    // States 3 and 4 fall to the default, since MfWvSweepDrag follows the sweep itself.
    switch (m.GraphMouseState) {
    case kZoom:
        EraseZoomBox(form, *w, m);
        m.ZoomCorner[0] = x;
        m.ZoomCorner[1] = y;
        DrawZoomBox(form, *w, m);
        break;
    case kMarker:
        for (int16_t n = 1; n <= kWvMarkers; ++n) {
            int32_t px = x;
            if (w->Markers[n].Dragging) MoveMarker(win, n, px);
        }
        break;
    case kDisplay:
    case kUpper:
    case kLower: DragLine(win, y, m.GraphMouseState); break;
    default: break;
    }
}

void MfWvMouseUp(MfWv* form, int16_t button, int16_t, int32_t x, int32_t y) {
    // Stored ahead of the checks for MfWvDblClick. The double click event comes before its own
    // release, so it finds the button of the first click here.
    gMouseButton = button;
    const int16_t win = form ? form->WinNo : 0;
    if (!ProjIsIdle() || !WinValidNo(win) || button != 1) return;
    MfWvMouseRec& m = MfWvMouseOf(form);
    WvWindowRec* w = WvWinRecOf(win);
    if (w && m.GraphMouseState == kZoom) {
        // Read before the erase, which collapses the box. The state must still be kZoom during the
        // erase, as DrawZoomBox does nothing otherwise, and the pointer is reset after it because
        // drawing may have set the zoom picture.
        const GnlRect r = ZoomBoxRect(*w, m);
        EraseZoomBox(form, *w, m);
        form->PbGraph->unsetCursor();
        m.GraphMouseState = kIdle;
        if (GraphZoomBoxValid(r)) GraphZoomToBox(win, r);
    } else if (w && m.GraphMouseState == kMarker) {
        for (int16_t n = 1; n <= kWvMarkers; ++n) w->Markers[n].Dragging = 0;
    }
    m.GraphMouseState = kIdle;
    Hover(form, win, x, y);
}

// The shift state must match exactly: key 46 works with no modifier, and keys 188 and 190 with
// Shift alone and in a window that shows curves.
void MfWvKeyUp(MfWv* form, int16_t key, int16_t shift) {
    const int16_t win = form ? form->WinNo : 0;
    if (!ProjIsIdle() || !WinValidNo(win)) return;
    const WvWindowRec* w = WvWinRecOf(win);
    if (key == 46 && shift == 0) {
        WvCmdDelWv(true);
    } else if ((key == 188 || key == 190) && shift == 1 && w && ShowsCurves(*w)) {
        if (key == 188) WinCmdZoomOut();
        else WinCmdZoomIn();
    }
}

// No position is passed in, so the point comes from where the cursor is now. A hit on the marker
// table ends here even if its hook is not set; the settings dialog does not open instead.
void MfWvDblClick(MfWv* form) {
    const int16_t win = form ? form->WinNo : 0;
    if (!WinHoldsSweeps(win) || gMouseButton != 1 || !ProjIsIdle()) return;
    const WvWindowRec* w = WvWinRecOf(win);
    const QPoint p = form->PbGraph->mapFromGlobal(QCursor::pos());
    if (w && WvMrkrCount(*w) > 0 && WinGetViewCursors(win) && In(w->RcMrkTable, p.x(), p.y())) {
        if (gWvMarkInputOpenHook) gWvMarkInputOpenHook();
        return;
    }
    if (gWvSetDlgOpenHook) gWvSetDlgOpenHook();
}
