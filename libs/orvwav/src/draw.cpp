// Curve drawing: the curves of one kind of a sweep as a polyline with gaps,
// a band between two or three curves, channel-scan bars or the Smith chart,
// with the sweep's trace math.
#include <algorithm>

#include "draw_internal.h"
#include "draw_path.h"
#include "orvwav.h"

namespace {

// The same codes as kWvNoValue and kWvInvalid in arith_internal.h, which is not included here.
// WvLvlValid rejects both, so either one makes a gap.
constexpr int32_t kNoValueSample = static_cast<int32_t>(0x80000001u);
constexpr int32_t kInvalidSample = 0x7FFFFFFF;

int16_t KindIndex(int16_t kind) { return (kind == 1 || kind == 2 || kind == 3) ? kind : 0; }

// Trace math: memory minus trace (2) or trace minus memory (3), for the
// trace kind only.
bool WvMathActive(const WvSweepImg* sweep, int16_t kind) {
    return KindIndex(kind) == 0 && (sweep->TraceMath == 2 || sweep->TraceMath == 3);
}

// Sample i of an array of count samples; points beyond the samples have no
// value.
int32_t SampleAt(const int32_t* p, int32_t count, int64_t i) {
    // A null p covers a memory array that is absent or could not be locked.
    return (p && i >= 0 && i < count) ? p[i] : kNoValueSample;
}

// The level drawn for trace sample t with memory sample m. A difference with
// an operand that has no display value has none either.
int32_t MathLevel(WvCurveImg* curve, const WvSweepImg* sweep, int32_t t, int32_t m) {
    // The subtraction is done on display values and the result is turned back into a level, so
    // that it passes through the same y mapping as a plain sample. With yt = -20 and ym = -30,
    // mode 3 gives 10 and mode 2 gives -10.
    const double yt = WvLvlYval(t, curve, 0, 0);
    const double ym = WvLvlYval(m, curve, 0, 0);
    if (yt == curve->NoValue || ym == curve->NoValue) return kInvalidSample;
    return WvYvalLvl(sweep->TraceMath == 2 ? ym - yt : yt - ym, curve, 0);
}

bool Valid(int32_t level) { return WvLvlValid(level) != 0; }

}  // namespace

bool WvVisiblePoints(WvCurveImg* curve, const WvSweepImg* sweep, int16_t xdivs, int32_t* first,
                     int32_t* last) {
    // 64-bit indices let the steps beyond the edges below go past the int32 range before they are
    // clamped.
    int64_t f = WvXvalPnt(sweep->XLeft, curve);
    if (WvPntXval(static_cast<int32_t>(f), curve) > sweep->XLeft) --f;
    int64_t l;
    // With XRescale at -1 the right edge is not used and the range runs to the last point.
    if (sweep->XRescale == -1) {
        l = int64_t(curve->Points) - 1;
    } else {
        const double right = sweep->XLeft + xdivs * sweep->XDiv;
        l = WvXvalPnt(right, curve);
        if (WvPntXval(static_cast<int32_t>(l), curve) < right) ++l;
    }
    f = std::max<int64_t>(f, 0);
    l = std::min<int64_t>(l, int64_t(curve->Points) - 1);
    // A curve wholly outside the range ends here, as does one with no points, where l is -1. first
    // and last are then left unset.
    if (f > l) return false;
    *first = static_cast<int32_t>(f);
    *last = static_cast<int32_t>(l);
    return true;
}

// Draws in one of three ways: along the positions array, as channel-scan marks, or as a polyline
// with one sample per point. The early returns before the pen scope leave the context untouched.
void WvCvDrawTrace(OrvDc* dc, WvCurveImg* curve, WvSettingsImg* settings, WvSweepImg* sweep,
                   int16_t kind, GenElems* samples, int32_t count, GenElems* memSamples,
                   int32_t memCount, GenElems* positions, const OrvDcRect* rect, int16_t xdivs,
                   int16_t ydivs, OrvColor colour) {
    const int16_t k = KindIndex(kind);
    // The trace takes its wrap flag from the settings and kind 1 from its own header; kinds 2 and
    // 3 are not wrapped.
    const uint8_t wrap =
        settings->MeasMode == 2 && settings->TgDisplay == 2 &&
                ((k == 0 && settings->PhaseWrap != 0) || (k == 1 && curve->HdrMem.PhaseWrap != 0))
            ? 1
            : 0;
    if (!(ydivs * sweep->YDiv > 0)) return;
    int32_t first, last;
    if (!WvVisiblePoints(curve, sweep, xdivs, &first, &last)) return;

    auto xPixel = [&](int32_t point) {
        return WvXvalXcoor(WvPntXval(point, curve), sweep, rect, xdivs);
    };
    auto yPixel = [&](int32_t level) {
        return WvLvlYcoor(level, sweep, curve, kind, rect, ydivs, wrap);
    };

    // Declared before the locks, so the context is restored on every return below, after the
    // arrays are unlocked.
    WvPenScope pen(dc, colour);
    const bool withPositions = positions && *positions;

    if (withPositions) {
        // Samples at the points the positions name; levels between them are
        // interpolated by the level lookup, which reads slot 0 of the kind.
        WvLockedSamples pos(positions);
        if (!pos.p) return;
        WvGapPath path(dc, colour);
        // The line starts at the first visible point even when no position lies there; its level
        // comes from the lookup.
        int32_t level = WvPntLvl(first, 0, curve, kind);
        path.Start(xPixel(first), yPixel(level), Valid(level));
        for (int32_t j = 0, n = pos.Within(count); j < n; ++j) {
            // Positions must ascend. Those up to first are already covered by the start point.
            if (pos.p[j] <= first) continue;
            // A position past the range is pulled back to its end. With last = 100 and positions
            // 90 and 130, the line goes to 90, then to 100, and stops.
            const int32_t point = pos.p[j] > last ? last : pos.p[j];
            level = WvPntLvl(point, 0, curve, kind);
            path.Next(xPixel(point), yPixel(level), Valid(level));
            if (point == last) break;
        }
        path.Finish();
        return;
    }

    WvLockedSamples smp(samples);
    if (!smp.p) return;
    const bool math = WvMathActive(sweep, kind);
    // Without trace math the memory is not locked, and the null handle makes the unlock do
    // nothing.
    WvLockedSamples mem(math ? memSamples : nullptr);
    auto levelAt = [&](int32_t i) {
        const int32_t t = SampleAt(smp.p, smp.Within(count), i);
        return math ? MathLevel(curve, sweep, t, SampleAt(mem.p, mem.Within(memCount), i)) : t;
    };

    if (settings->MeasMode == 9 && (k == 0 || k == 1)) {
        // Channel scans: one bar per channel.
        if (sweep->ScanStyle == 0) {
            // A bar rises from the bottom of the plot to the level, with a cross stroke on top. As
            // a line leaves out its last pixel, the stroke covers x - 3 to x + 2.
            for (int32_t i = first; i <= last; ++i) {
                const int32_t level = levelAt(i);
                if (!Valid(level)) continue;
                const int32_t x = xPixel(i), y = yPixel(level);
                dc->MoveTo(dc, x, rect->bottom);
                dc->LineTo(dc, x, y);
                dc->MoveTo(dc, x - 3, y);
                dc->LineTo(dc, x + 3, y);
            }
        } else if (sweep->ScanStyle == 1) {
            // Unlike WvGapPath, this line runs across invalid channels: with 4 and 6 valid and 5
            // invalid, 4 is joined straight to 6.
            bool started = false;
            for (int32_t i = first; i <= last; ++i) {
                const int32_t level = levelAt(i);
                if (!Valid(level)) continue;
                const int32_t x = xPixel(i), y = yPixel(level);
                if (!started) {
                    dc->MoveTo(dc, x, y);
                    // Makes a lone valid channel visible, since MoveTo paints nothing.
                    dc->SetPixel(dc, x, y, colour);
                    started = true;
                } else {
                    dc->LineTo(dc, x, y);
                }
            }
        }
        // Other ScanStyle values draw nothing, rather than falling through to the polyline.
        return;
    }

    WvGapPath path(dc, colour);
    int32_t level = levelAt(first);
    path.Start(xPixel(first), yPixel(level), Valid(level));
    for (int32_t i = first + 1; i <= last; ++i) {
        level = levelAt(i);
        path.Next(xPixel(i), yPixel(level), Valid(level));
    }
    path.Finish();
}

// Fills the band one step at a time, with a quadrilateral between neighbouring points. Both curves
// must be valid at both points, so an invalid sample in either one opens a gap.
void WvCvsDrawArea(OrvDc* dc, WvCurveImg* curve, int16_t kind, GenElems* samplesA,
                   int32_t countA, GenElems* samplesB, int32_t countB, GenElems* memA,
                   int32_t memCountA, GenElems* memB, int32_t memCountB, GenElems* positions,
                   WvSweepImg* sweep, const OrvDcRect* rect, int16_t xdivs, int16_t ydivs,
                   OrvColor colour) {
    if (!(ydivs * sweep->YDiv > 0)) return;
    int32_t first, last;
    if (!WvVisiblePoints(curve, sweep, xdivs, &first, &last)) return;
    if (positions && *positions) return;

    WvPenScope pen(dc, colour);
    // Chosen after the pen scope saved the context, so the old brush comes back with it.
    dc->SetBrush(dc, colour, ORVDC_BRUSH_SOLID);
    dc->SetPolyFillMode(dc, ORVDC_FILL_ALTERNATE);

    WvLockedSamples a(samplesA), b(samplesB);
    if (!a.p || !b.p) return;
    const bool math = WvMathActive(sweep, kind);
    WvLockedSamples ma(math ? memA : nullptr), mb(math ? memB : nullptr);

    auto level = [&](const int32_t* p, int32_t n, const int32_t* m, int32_t mn, int32_t i) {
        const int32_t t = SampleAt(p, n, i);
        return math ? MathLevel(curve, sweep, t, SampleAt(m, mn, i)) : t;
    };

    int32_t px = 0, pya = 0, pyb = 0;
    // True when both curves were valid at the previous point; px, pya and pyb hold its pixels.
    bool pboth = false;
    for (int32_t i = first; i <= last; ++i) {
        const int32_t la = level(a.p, a.Within(countA), ma.p, ma.Within(memCountA), i);
        const int32_t lb = level(b.p, b.Within(countB), mb.p, mb.Within(memCountB), i);
        const bool both = Valid(la) && Valid(lb);
        const int32_t x = WvXvalXcoor(WvPntXval(i, curve), sweep, rect, xdivs);
        const int32_t ya = WvLvlYcoor(la, sweep, curve, kind, rect, ydivs, 0);
        const int32_t yb = WvLvlYcoor(lb, sweep, curve, kind, rect, ydivs, 0);
        // The first point has no neighbour to span to, so it gets a vertical stroke, or one pixel
        // where the curves meet.
        if (i == first) {
            if (both) {
                if (ya != yb) {
                    dc->MoveTo(dc, x, ya);
                    dc->LineTo(dc, x, yb);
                }
                dc->SetPixel(dc, x, yb, colour);
            }
        } else {
            // After a gap the point stands in for its own predecessor. Then x equals px and a
            // vertical stroke restarts the band, instead of a quadrilateral reaching back to an
            // invalid point.
            if (!pboth) {
                px = x;
                pya = ya;
                pyb = yb;
            }
            if (both) {
                if (x == px) {
                    if (ya == yb && pya == pyb) {
                        dc->SetPixel(dc, x, ya, colour);
                    } else {
                        // Several points can share a pixel column, so the stroke takes in the
                        // previous point's span. With ya = 200, yb = 150, pya = 190 and pyb = 140
                        // it runs from 200 to 140, and the end pixel is set separately.
                        const int32_t yEnd = std::min(yb, pyb);
                        dc->MoveTo(dc, x, std::max(ya, pya));
                        dc->LineTo(dc, x, yEnd);
                        dc->SetPixel(dc, x, yEnd, colour);
                    }
                } else {
                    // The corners go down one side and back along the other. Where the curves
                    // cross between the points, the shape becomes two triangles.
                    const OrvDcPoint quad[4] = {{px, pya}, {px, pyb}, {x, yb}, {x, ya}};
                    dc->Polygon(dc, quad, 4);
                }
            }
        }
        // Pixels of invalid points are stored too, but with pboth false the next point replaces
        // them before use.
        px = x;
        pya = ya;
        pyb = yb;
        pboth = both;
    }
}

// Chooses the form by mode and number of curves: the Smith chart, a single line, or a band with
// lines drawn over it.
void WvCvsDraw(OrvDc* dc, WvCurveImg* curve, WvSettingsImg* settings, WvSweepImg* sweep,
               int16_t kind, WvWindowImg* window, int16_t xdivs, int16_t ydivs,
               OrvColor colour) {
    if (!dc || !curve || !settings || !sweep || !window) return;
    if (curve->Points <= 0) return;
    const int16_t n = WvCurves(curve, kind, -1);
    const int16_t k = KindIndex(kind);
    WvCurveSlotRec* slots = curve->Slots[k];
    // Trace math takes its memory samples from kind 1, whatever kind is drawn.
    WvCurveSlotRec* mem = curve->Slots[1];

    if (settings->MeasMode == 2 && settings->TgDisplay == 3) {
        WvCvDrawSmith(dc, curve, window, &slots[0].SmpBuf, &slots[1].SmpBuf, colour);
        return;
    }
    const OrvDcRect* rect = &window->PlotRect;
    const bool math = WvMathActive(sweep, kind);

    // Draws slot s against memory slot m. The level lookup reads slot 0 of
    // the kind, so a secondary slot (and its memory) stands in slot 0 while
    // it is drawn.
    auto drawSlot = [&](int s, int m) {
        // Both handles are saved before either is changed, because for kind 1 slots and mem are
        // the same row. They must be put back before leaving, or two slots would name one array.
        const GenElems saved0 = slots[0].SmpBuf;
        const GenElems savedMem0 = mem[0].SmpBuf;
        // Just the handle is exchanged, while slot 0 keeps its own Count, so the smaller one
        // limits the drawing: 500 and 400 give 400.
        const int32_t count = std::min(slots[0].Count, slots[s].Count);
        const int32_t memCount = mem[m].Count;
        if (s != 0) slots[0].SmpBuf = slots[s].SmpBuf;
        if (math && m != 0) mem[0].SmpBuf = mem[m].SmpBuf;
        WvCvDrawTrace(dc, curve, settings, sweep, kind, &slots[0].SmpBuf, count,
                      &mem[0].SmpBuf, memCount, &slots[0].PosBuf, rect, xdivs, ydivs,
                      colour);
        mem[0].SmpBuf = savedMem0;
        slots[0].SmpBuf = saved0;
    };

    if (n == 1) {
        // Magnitude/phase traces keep the phase in slot 1, so the phase display draws that slot.
        const bool phase = settings->MeasMode == 2 && settings->TgDisplay == 2 && (k == 0 || k == 1);
        drawSlot(phase ? 1 : 0, 0);
        return;
    }
    if (n < 2) return;
    // The band reaches to the outermost slot: slot 1 for two curves, slot 2 for three.
    const int second = n == 2 ? 1 : 2;
    WvCvsDrawArea(dc, curve, kind, &slots[0].SmpBuf, slots[0].Count, &slots[second].SmpBuf,
                  slots[second].Count, &mem[0].SmpBuf, mem[0].Count, &mem[second].SmpBuf,
                  mem[second].Count, &slots[0].PosBuf, sweep, rect, xdivs, ydivs, colour);
    // Slot 0 gets no line of its own and shows as the edge of the band. With three curves, slots 1
    // and 2 are drawn over it, under trace math each against the memory slot of the same number.
    for (int s = 1; s <= second; ++s) drawSlot(s, math ? s : 0);
}
