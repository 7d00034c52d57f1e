// Setting, snapping and stepping marker x values, and the n-dB-down band.
#include <algorithm>
#include <cmath>

#include "orvwav.h"
#include "platform/picturebox.h"
#include "windows/forms/mfwv.h"
#include "windows/markers/wvmarkers.h"
#include "windows/markers/wvmrkr.h"
#include "windows/markers/wvmrkrdraw.h"
#include "windows/registry.h"
#include "windows/render/wvrlib.h"
#include "windows/scale/sclxaxis.h"
#include "windows/scale/wvcurveimg.h"
#include "decode/stgrec.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvpools.h"

namespace {

// Pool indexes count from 1, so 0 and anything past kWvWinMax mean no form; callers have to expect
// null.
PictureBox* GraphOf(const WvWindowRec& w) {
    if (w.PoolIdx < 1 || w.PoolIdx > kWvWinMax) return nullptr;
    MfWv* f = gWvForms[w.PoolIdx];
    return f ? f->PbGraph : nullptr;
}

double Tol(int16_t win) { return std::pow(10.0, SclGetXExp(win, true)); }

// The band around the point into the result; true when it changed.
bool NdbInto(WvWindowRec& w, double x) {
    if ((w.Mode != 1 && w.Mode != 2) || !w.NdbOn) return false;
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0) return false;
    WvCurveImg c;
    WvRegCvToImg(gWvCurveRecs[idx], c);
    WvSettingsImg s;
    StgRecToImg(gWvSettingsRecs[idx], s);
    int16_t left = -1, right = -1, found = 0;
    double bw = 0;
    WvnDbDown(&c, &s, w.NdbLevel, int16_t(WvXvalSmp(x, &c, 0)), &left, &right, &bw, &found);
    WvResultRec& r = gWvResultRecs[idx];
    const uint8_t valid = found ? 1 : 0;
    // An identical band is reported as no change, which spares WvMrkrNdbDown(win, x) a window
    // redraw.
    if (r.Valid == valid && r.Value == bw && r.PointLeft == left && r.PointRight == right) return false;
    r.Valid = valid;
    r.Value = bw;
    r.PointLeft = left;
    r.PointRight = right;
    return true;
}

}  // namespace

void WvMrkrNdbDown(int16_t win, double x) {
    WvWindowRec* w = WvWinRecOf(win);
    if (w && NdbInto(*w, x)) WinRedraw(win, false);
}

// While the window is drawn: the band is drawn right after, so no redraw.
void WvMrkrNdbDown(WvWindowRec& w) { NdbInto(w, w.Markers[1].Xval); }

// x is clamped in place, so the caller gets back the value really stored. An x equal to the
// current one ends the call before the readouts or the band are touched.
void WvMrkrSetX(int16_t win, int16_t m, double& x) {
    WvWindowRec* w = WvWinRecOf(win);
    if (!w || m < 1 || m > kWvMarkers) return;
    // std::clamp needs an upper bound that is not below the lower one; the max covers a window
    // whose end lies before its start.
    x = std::clamp(x, WvRegWinXStart(win), std::max(WvRegWinXStart(win), WvRegWinXEnd(win)));
    if (x == w->Markers[m].Xval) return;
    w->Markers[m].Xval = x;
    WvMrkrValues(GraphOf(*w), *w, m, true);
    if (m == 1) WvMrkrNdbDown(win, x);
}

// Snaps x to the nearest curve point among the window's sweeps; on a tie the earlier sweep in the
// chain wins. With clamp set and an active sweep, only points inside the visible curve area, give
// or take tol, are accepted. out is written only when a point was found.
bool WvXvalToPnt(double x, int16_t win, bool clamp, double& out) {
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return false;
    const double tol = Tol(win);
    double lo = -1e300, hi = 1e300;
    if (clamp && w->ActWv > 0) {
        const int16_t nx = WvGetDivs(win, true);
        WvSweepImg si;
        WvSweepToImg(gWvSweepRecs[w->ActWv], si);
        const OrvDcRect g = {w->RcGrid.left, w->RcGrid.top, w->RcGrid.right, w->RcGrid.bottom};
        lo = WvXcoorXval(w->RcCurves.left, &si, &g, nx);
        hi = WvXcoorXval(w->RcCurves.right, &si, &g, nx);
        x = std::clamp(x, lo, std::max(lo, hi));
    }
    bool kept = false;
    int16_t n = 0;
    // The count bound ends the walk even if the NextWv links form a ring.
    for (int16_t s = w->FirstWv; s > 0 && n < kWvSweepsPerWin; s = gWvSweepRecs[s].NextWv, ++n) {
        const int16_t idx = WvGetCvIdx(s);
        if (idx < 0 || gWvCurveRecs[idx].Points <= 0) continue;
        const WvCurveRec& c = gWvCurveRecs[idx];
        const int32_t last = c.Points - 1;
        double cand;
        if (x >= WvPntXval(last, c) - tol) {
            cand = WvPntXval(last, c);
        } else if (x <= WvPntXval(0, c) + tol) {
            cand = WvPntXval(0, c);
        } else {
            int32_t p = WvXvalPnt(x, c);
            cand = WvPntXval(p, c);
            // The point found may sit just outside the visible range, so its neighbour towards the
            // inside is tried before the sweep is passed over.
            if (clamp && cand < lo - tol && p < last) cand = WvPntXval(++p, c);
            else if (clamp && cand > hi + tol && p > 0) cand = WvPntXval(--p, c);
        }
        if (clamp && (cand < lo - tol || cand > hi + tol)) continue;
        if (!kept || std::fabs(cand - x) < std::fabs(out - x)) out = cand;
        kept = true;
    }
    return kept;
}

void WvMrkrStep(int16_t win, int16_t m, int16_t step, bool skipInvalid) {
    WvWindowRec* w = WvWinRecOf(win);
    if (!w || m < 1 || m > kWvMarkers) return;
    const int32_t type = WvMrkrGetType(*w, m);
    const double xv = w->Markers[m].Xval;
    if (type == 0 || type == 5 || !WinGetViewCursors(win) || w->FirstWv <= 0 || xv == kWvXUnset || w->ActWv <= 0)
        return;
    const int16_t idx = WvGetCvIdx(w->ActWv);
    if (idx < 0 || gWvCurveRecs[idx].Points <= 0) return;
    const WvCurveRec& c = gWvCurveRecs[idx];
    const int32_t p = c.Points;
    const double tol = std::pow(10.0, c.XResExp);
    int32_t i;
    // -1 and p stand for a marker off either end, so one step inwards lands on the first or last
    // point: -1 + 1 = 0, or p - 1.
    if (xv < WvPntXval(0, c) - tol) i = -1;
    else if (xv > WvPntXval(p - 1, c) + tol) i = p;
    else i = std::clamp(WvXvalPnt(xv, c), 0, p - 1);
    const int32_t start = i;
    const double xi = i >= 0 && i < p ? WvPntXval(i, c) : xv;
    if (step < 1) {
        // A marker to the right of point i already moves left by going to i itself, so no step is
        // taken. With points at 10 and 20, x at 12 and i on the 10, left goes to 10 and right to
        // 20.
        if (i < 0 || i >= p || xv <= xi + tol) i = std::max(i + step, 0);
    } else {
        if (i < 0 || i >= p || xv >= xi - tol) i = std::min(i + step, p - 1);
    }
    if (skipInvalid && i >= 0 && i < p) {
        WvCurveImg ci;
        WvRegCvToImg(c, ci);
        auto valid = [&](int32_t q) { return WvLvlValid(WvPntLvl(q, 0, &ci, 0)) != 0; };
        const int32_t dir = step < 1 ? -1 : 1, end = step < 1 ? 0 : p - 1;
        while (!valid(i) && i != end) i += dir;
        // Nothing valid up to the end, so the search walks back towards the starting point. With 5
        // points, start 2, and 3 and 4 invalid, i runs 3, 4, 3, 2.
        if (!valid(i)) {
            const int32_t from = std::clamp(start, 0, p - 1);
            while (!valid(i) && i != from) i -= dir;
        }
    }
    // A step of 0 from past the last point leaves i at p, which is no point.
    if (i < 0 || i > p - 1) return;
    double x = WvPntXval(i, c);
    WvMrkrSetX(win, m, x);
    if (PictureBox* box = GraphOf(*w)) box->update();
}
