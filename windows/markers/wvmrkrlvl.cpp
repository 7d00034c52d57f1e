/*
 * Turns a marker's x value into levels and pixels on the active sweep. WvMrkrPlace drives the
 * work: it stores a default x for a marker that has none, then either places the marker on the
 * Smith chart itself or finds its x pixel and lets WvMrkrSweepLvls read the levels that it
 * converts to y pixels. Curve data is reached through WvGetCvIdx, and a negative index ends the
 * work before a curve record is touched.
 */
#include "windows/markers/wvmrkrlvl.h"

#include <algorithm>
#include <cmath>

#include "decode/stgrec.h"
#include "orvgen.h"
#include "orvwav.h"
#include "windows/render/wvrlib.h"
#include "windows/scale/sclxaxis.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvimg.h"
#include "windows/trace/wvmodes.h"
#include "windows/trace/wvpools.h"

namespace {

constexpr int32_t kLvlMaxStart = int32_t(0x80000002u);

OrvDcRect Dc(const GnlRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

int16_t WvMrkrSlots(const WvWindowRec& win) {
    const int16_t idx = WvGetCvIdx(win.ActWv);
    if (idx < 0) return 0;
    WvCurveImg c;
    WvRegCvToImg(gWvCurveRecs[idx], c);
    return std::min<int16_t>(WvCurves(&c, 0, -1), 3);
}

// Slots are capped at three, the size of lvl. With trace math 2 or 3, lvl[k] is the largest
// difference over slots 0 to k: differences 5, 9, 7 come out as 5, 9, 9, so the last entry holds
// the overall maximum.
int16_t WvMrkrSweepLvls(int16_t wv, double x, int32_t (&lvl)[3]) {
    const int16_t idx = WvGetCvIdx(wv);
    if (idx < 0) return 0;
    WvCurveImg c;
    WvRegCvToImg(gWvCurveRecs[idx], c);
    const int16_t n = std::min<int16_t>(WvCurves(&c, 0, -1), 3);
    const int16_t math = gWvSweepRecs[wv].TraceMath;
    const bool phase = WvGetTgSub(gWvSettingsRecs[idx]) == 2;
    int32_t best = kLvlMaxStart;
    for (int16_t k = 0; k < n; ++k) {
        if (math == 2 || math == 3) {
            const double t = WvLvlYval(WvXvalLvl(x, k, &c, 0), &c, 0, 0);
            const double mem = WvLvlYval(WvXvalLvl(x, k, &c, 1), &c, 1, 0);
            // The subtraction is made on y values, and its result is turned back into a level so
            // that callers can treat it like a plain reading.
            const int32_t d = WvYvalLvl(math == 2 ? mem - t : t - mem, &c, 0);
            best = std::max(best, d);
            lvl[k] = best;
        } else {
            lvl[k] = WvXvalLvl(x, int16_t(phase ? k + 1 : k), &c, 0);
        }
    }
    return n;
}

double WvMrkrDefaultX(const WvWindowRec& w, int16_t m) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0) return kWvXUnset;
    const WvSweepRec& s = gWvSweepRecs[w.ActWv];
    const int16_t e = SclGetXExp(w.WinNo, true);
    const double tol = std::pow(10.0, e);
    double span = WvRegWinXEnd(w.WinNo) - s.XStart;
    const double shown = SclGetXSpan(w.ActWv);
    if (span > shown + tol) span = shown;
    // Before rounding, marker 3 on a span of 70 lands 3 * 70 / 7 = 30 from XStart.
    return GenMultiple(m * span / 7, tol) + s.XStart;
}

bool WvMrkrPlace(WvWindowRec& w, int16_t m, bool pending, WvMrkrPos& pos) {
    const int16_t idx = WvGetCvIdx(w.ActWv);
    if (idx < 0) return false;
    WvMarkerRec& mk = w.Markers[m];
    const WvSweepRec& s = gWvSweepRecs[w.ActWv];
    const WvSettingsRec& st = gWvSettingsRecs[idx];
    WvCurveImg c;
    WvRegCvToImg(gWvCurveRecs[idx], c);
    WvSweepImg si;
    WvSweepToImg(s, si);
    const OrvDcRect grid = Dc(w.RcGrid);
    const bool smith = WvGetTgSub(st) == kWvTgSmith;
    const int16_t nx = WvGetDivs(w.WinNo, true), ny = WvGetDivs(w.WinNo, false);
    // A pending marker that is out of range is unset and goes round again; the second pass gives
    // it the default x, and wasUnset then keeps it from being dropped once more.
    for (int pass = 0; pass < 2; ++pass) {
        const bool wasUnset = mk.Xval == kWvXUnset;
        if (wasUnset) mk.Xval = WvMrkrDefaultX(w, m);
        if (smith) {
            pos.lvl[0] = WvXvalLvl(mk.Xval, 0, &c, 0);
            pos.lvl[1] = WvXvalLvl(mk.Xval, 1, &c, 0);
            pos.count = 2;
            const double a = WvLvlAmplVal(pos.lvl[0]), p = WvLvlPhaseVal(pos.lvl[1]) * 2 * M_PI / 360;
            int32_t y = 0;
            WvLvlsSmithChartCoords(a * std::cos(p), a * std::sin(p), w, pos.xpix, y);
            pos.ypix[0] = y;
            pos.ypix[1] = mk.Ypix[1];
            if (pending && !wasUnset) {
                mk.Xval = kWvXUnset;
                continue;
            }
            return true;
        }
        pos.xpix = WvXvalXcoor(mk.Xval, &si, &grid, nx);
        if (pos.xpix >= w.RcCurves.left && pos.xpix <= w.RcCurves.right) break;
        if (pending && !wasUnset) {
            mk.Xval = kWvXUnset;
            continue;
        }
        break;
    }
    // A marker still outside the curve area is parked two pixels beyond its edge, however far off
    // it really is.
    if (pos.xpix < w.RcCurves.left) pos.xpix = w.RcCurves.left - 2;
    if (pos.xpix > w.RcCurves.right) pos.xpix = w.RcCurves.right + 2;
    pos.count = WvMrkrSweepLvls(w.ActWv, mk.Xval, pos.lvl);
    for (int16_t k = 0; k < pos.count; ++k)
        pos.ypix[k] = WvLvlValid(pos.lvl[k]) ? WvLvlYcoor(pos.lvl[k], &si, &c, 0, &grid, ny, st.PhaseWrap)
                                             : w.RcGrid.bottom + 1;
    return true;
}
