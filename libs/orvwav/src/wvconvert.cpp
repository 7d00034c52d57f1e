// Trace points, sample indexes and x values, and x/y pixels of a plot.
#include <algorithm>
#include <cmath>

#include "arith_internal.h"
#include "wvconvert_internal.h"

// Converts between trace points, sample indexes, x values, levels and plot pixels. Points form an
// even grid from XStart in steps of XStep, and a sample index equals its point unless the slot has
// a PosBuf, which lists the point of each sample in ascending order. Drawing goes from sample to
// point to x value to pixel column, while the reverse functions find the point or sample under an
// x value. Buffers are read only through views locked for the call.
double WvPntXval(int32_t point, const WvCurveImg* curve) {
    if (!curve) return 0.0;
    return curve->XStart + point * curve->XStep;
}

// The result is not limited to curve->Points; WvPntLvl rejects points past the end.
int32_t WvXvalPnt(double x, const WvCurveImg* curve) {
    if (!curve || curve->XStep == 0.0) return 0;
    const double t = (x - curve->XStart) / curve->XStep;
    if (t > 2147483647.0) return INT32_MAX;
    // The negated test also catches NaN, which would pass a plain t < 0.0.
    if (!(t >= 0.0)) return 0;
    return WvRound(t);
}

int32_t WvPntLvl(int32_t point, int16_t slot, const WvCurveImg* curve, int16_t kind) {
    if (!curve || slot < 0 || slot > 2) return kWvNoValue;
    if (point < 0 || point >= curve->Points) return kWvNoValue;
    const WvCurveSlotRec* sl = &WvKindSlots(curve, kind)[slot];
    if (sl->SmpBuf == 0) return kWvNoValue;
    WvView s = WvViewLock(sl->SmpBuf, sl->Count);
    if (!s.Data) return kWvNoValue;
    int32_t result = kWvNoValue;
    if (sl->PosBuf == 0) {
        // A slot shorter than the trace (a 201-point block in a 301-point
        // window) has no sample at the points beyond its end.
        if (point < s.Len) result = s.Data[point];
    } else {
        // The sample view's length serves as the count here, so that an index found among the
        // positions also fits s.Data.
        WvView p = WvViewLock(sl->PosBuf, s.Len);
        if (p.Data) {
            int32_t i = 0;
            while (i < p.Len && p.Data[i] < point) ++i;
            if (i < p.Len) {
                if (p.Data[i] == point) {
                    result = s.Data[i];
                } else if (i > 0) {
                    // Between two samples the level is interpolated: positions 10 and 14 with
                    // levels 100 and 200 give f = 0.25 and 125 at point 11. A point before the
                    // first position or after the last keeps kWvNoValue.
                    const double f = (double(point) - p.Data[i - 1]) /
                                     (double(p.Data[i]) - p.Data[i - 1]);
                    const double v =
                        s.Data[i - 1] + double(WvRound(f * (double(s.Data[i]) - s.Data[i - 1])));
                    // Limited before the cast, because converting a double outside the int32_t
                    // range is undefined.
                    result = v >= 2147483647.0 ? INT32_MAX
                             : v <= -2147483648.0 ? INT32_MIN
                                                  : static_cast<int32_t>(v);
                }
            }
            WvViewUnlock(&p);
        }
    }
    WvViewUnlock(&s);
    return result;
}

int32_t WvXvalLvl(double x, int16_t slot, const WvCurveImg* curve, int16_t kind) {
    // WvXvalPnt turns everything left of the start into point 0, which would wrongly yield the
    // first point's level.
    if (!curve || x < WvPntXval(0, curve)) return kWvNoValue;
    return WvPntLvl(WvXvalPnt(x, curve), slot, curve, kind);
}

int32_t WvXvalSmp(double x, const WvCurveImg* curve, int16_t kind) {
    if (!curve || curve->XStep == 0.0) return 0;
    const double t = (x - curve->XStart) / curve->XStep;
    if (!(t > 0.0)) return 0;
    if (t >= 2147483647.0) return INT32_MAX;
    const WvCurveSlotRec* sl = &WvKindSlots(curve, kind)[0];
    if (sl->PosBuf == 0) return WvRound(t);
    // Truncated, not rounded, so that a sample lying after x is not picked. With positions 0, 5,
    // 10 and t = 7.9, p is 7 and the result is sample 1.
    const int32_t p = static_cast<int32_t>(t);
    WvView pos = WvViewLock(sl->PosBuf, sl->Count);
    int32_t result = 0;
    if (pos.Data && pos.Len > 0) {
        // The last sample at or before point p.
        int32_t i = 0;
        while (i < pos.Len && pos.Data[i] < p) ++i;
        if (i == pos.Len)
            result = pos.Len - 1;
        else
            result = pos.Data[i] > p ? (i > 0 ? i - 1 : 0) : i;
    }
    WvViewUnlock(&pos);
    return result;
}

// The curve must not be null. With a position list, an index outside it gives point 0; without
// one, the index comes back unchecked.
int32_t WvSmpPnt(int32_t sample, const WvCurveImg* curve, int16_t kind) {
    const WvCurveSlotRec* sl = &WvKindSlots(curve, kind)[0];
    if (sl->PosBuf == 0) return sample;
    WvView pos = WvViewLock(sl->PosBuf, sl->Count);
    const int32_t point = pos.Data && sample >= 0 && sample < pos.Len ? pos.Data[sample] : 0;
    WvViewUnlock(&pos);
    return point;
}

double WvSmpXval(int32_t sample, const WvCurveImg* curve, int16_t kind) {
    return WvPntXval(WvSmpPnt(sample, curve, kind), curve);
}

int32_t WvSmpLvl(int32_t sample, int16_t slot, const WvCurveImg* curve, int16_t kind) {
    if (slot < 0 || slot > 2) return kWvNoValue;
    const WvCurveSlotRec* sl = &WvKindSlots(curve, kind)[slot];
    if (sl->SmpBuf == 0 || sample < 0 || sample >= sl->Count) return kWvNoValue;
    WvView s = WvViewLock(sl->SmpBuf, sl->Count);
    // The view may hold fewer samples than Count, so its own length is tested too.
    const int32_t v = s.Data && sample < s.Len ? s.Data[sample] : kWvNoValue;
    WvViewUnlock(&s);
    return v;
}

int32_t WvXvalXcoor(double x, const WvSweepImg* sweep, const OrvDcRect* rect, int16_t xdivs) {
    if (!sweep || !rect) return 0;
    const double d = (double(rect->right) - rect->left) * (x - sweep->XLeft) /
                     (xdivs * sweep->XDiv);
    // NaN skips WvRound and goes straight to WvClampPixel.
    if (std::isnan(d)) return WvClampPixel(d);
    return WvClampPixel(double(rect->left) + WvRound(d));
}

double WvXcoorXval(int32_t px, const WvSweepImg* sweep, const OrvDcRect* rect, int16_t xdivs) {
    if (!sweep || !rect) return 0.0;
    return xdivs * ((double(px) - rect->left) / (double(rect->right) - rect->left)) *
               sweep->XDiv +
           sweep->XLeft;
}

int32_t WvPntXcoor(int32_t point, const WvSweepImg* sweep, const WvCurveImg* curve,
                   const OrvDcRect* rect, int16_t xdivs) {
    return WvXvalXcoor(WvPntXval(point, curve), sweep, rect, xdivs);
}

int32_t WvSmpXcoor(int32_t sample, const WvSweepImg* sweep, const WvCurveImg* curve,
                   int16_t kind, const OrvDcRect* rect, int16_t xdivs) {
    // Tested here because WvSmpPnt reads the curve without a check.
    if (!curve) return 0;
    return WvXvalXcoor(WvSmpXval(sample, curve, kind), sweep, rect, xdivs);
}

// Rows grow downwards, so a positive d lies above the middle: with rows 0 to 400, d = 50.7 gives
// 200 - 50 = 150. NaN ends up at 32767, like a distance too far below.
int32_t WvYPixel(double d, const OrvDcRect* rect) {
    if (d > 32767.0) return -32767;
    if (!(d >= -32767.0)) return 32767;
    const int64_t mid = (int64_t(rect->top) + rect->bottom) / 2;
    // A distance that is a whole number of pixels comes out of the division
    // a hair short of it at times (a line dropped on a row and converted
    // back); truncating that would move it one row towards the middle.
    const double whole = std::nearbyint(d);
    if (std::abs(d - whole) < 1e-9 * std::max(1.0, std::abs(d))) d = whole;
    return WvClampPixel(double(mid - static_cast<int64_t>(d)));
}

int32_t WvYvalYcoor(double y, const WvSweepImg* sweep, const OrvDcRect* rect, int16_t ydivs) {
    if (!sweep || !rect) return 0;
    // With rows 0 to 400, 10 divisions of 10 and YMid -50, y = -20 gives d = 120 and row 80.
    const double d = (double(rect->bottom) - rect->top) * (y - sweep->YMid) /
                     (ydivs * sweep->YDiv);
    return WvYPixel(d, rect);
}

double WvYvalTop(const WvSweepImg* sweep, int16_t ydivs) {
    return ydivs * sweep->YDiv / 2 + sweep->YMid;
}

double WvYcoorYval(int32_t py, const WvSweepImg* sweep, const OrvDcRect* rect, int16_t ydivs) {
    if (!sweep || !rect) return 0.0;
    const double top = WvYvalTop(sweep, ydivs);
    // Inverse of WvYvalYcoor, measured from the top edge: in the same plot the top is 0, and row
    // 80 gives 0 - 10 * 0.2 * 10 = -20.
    return top - ydivs * ((double(py) - rect->top) / (double(rect->bottom) - rect->top)) *
                     sweep->YDiv;
}
