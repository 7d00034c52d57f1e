// Arithmetic over the sample arrays of curve slots: point-wise mean, extreme
// values of a slot and of a curve kind, division and offset.
#include <cmath>
#include <new>
#include <vector>

#include "arith_internal.h"

namespace {

// Copies the samples of a slot (at most its Count, never beyond the block);
// false when the array cannot be locked.
bool WvSlotSamples(const WvCurveSlotRec* slot, std::vector<int32_t>* out) {
    WvView v = WvViewLock(slot->SmpBuf, slot->Count);
    if (!v.Data) return false;
    out->assign(v.Data, v.Data + v.Len);
    WvViewUnlock(&v);
    return true;
}

// The marker value that wins when two samples are averaged.
int32_t WvAverageOf(int32_t a, int32_t b, bool* marker) {
    for (int32_t m : {kWvInvalid, kWvBeyond, kWvNoValue}) {
        if (a == m || b == m) {
            *marker = true;
            return m;
        }
    }
    return WvLvlSaturate((int64_t(a) + b) / 2);
}

struct WvExtremes {
    int32_t MaxValid, MinValid, MaxAll, MinAll;
    int16_t AllValid;
};

// Larger (or smaller) of the stored value and v; the no-value code means
// none so far and always gives way.
inline void WvRaise(int32_t* stored, int32_t v) {
    if (*stored == kWvNoValue || v > *stored) *stored = v;
}
inline void WvLower(int32_t* stored, int32_t v) {
    if (*stored == kWvNoValue || v < *stored) *stored = v;
}

// Extremes of one slot's samples; false when its array cannot be locked.
bool WvSlotExtremes(GenElems samples, int32_t count, bool wrap, WvExtremes* e) {
    WvView v = WvViewLock(samples, count);
    if (!v.Data) return false;
    *e = {kWvNoValue, kWvNoValue, kWvNoValue, kWvNoValue, -1};
    for (int32_t i = 0; i < v.Len; ++i) {
        int32_t s = v.Data[i];
        if (!WvIsReserved(s)) {
            if (wrap) DetectorDataWrap(&s, &s);
            WvRaise(&e->MaxValid, s);
            WvLower(&e->MinValid, s);
        } else {
            e->AllValid = 0;
        }
        if (s != kWvNoValue) {
            WvRaise(&e->MaxAll, s);
            WvLower(&e->MinAll, s);
        }
    }
    WvViewUnlock(&v);
    return true;
}

// Merges a stored extreme with a new one; none on either side never wins.
inline int32_t WvMergeMax(int32_t stored, int32_t v) {
    if (stored == kWvNoValue) return v;
    if (v == kWvNoValue) return stored;
    return v > stored ? v : stored;
}
inline int32_t WvMergeMin(int32_t stored, int32_t v) {
    if (stored == kWvNoValue) return v;
    if (v == kWvNoValue) return stored;
    return v < stored ? v : stored;
}

// Applies op to every valid sample of the first three slots.
template <typename Op>
void WvLvlsEach(WvCurveSlotRec* slots, int32_t slotCount, const char* caption, Op op) {
    for (int32_t e = 0; e < 3; ++e) {
        if (!slots || e >= slotCount) {
            WvShowMessage("SafeArrayPtrOfIndex error", caption);
            continue;
        }
        WvCurveSlotRec* slot = &slots[e];
        if (slot->SmpBuf == 0) continue;
        WvView v = WvViewLock(slot->SmpBuf, slot->Count);
        if (!v.Data) continue;
        for (int32_t i = 0; i < v.Len; ++i)
            if (!WvIsReserved(v.Data[i])) v.Data[i] = op(v.Data[i]);
        WvViewUnlock(&v);
    }
}

}  // namespace

int16_t WvCvsAverage(WvCurveSlotRec* a, WvCurveSlotRec* b, WvCurveSlotRec* out) {
    if (!a || !b || !out) return -3;
    // The inputs are read into copies first: out may share an array with an
    // input, and resizing it must not pull the block from under the reader.
    std::vector<int32_t> sa, sb;
    try {
        if (!WvSlotSamples(a, &sa) || !WvSlotSamples(b, &sb)) return -3;
    } catch (const std::bad_alloc&) {
        return -3;
    }
    const int32_t longer = sa.size() > sb.size() ? int32_t(sa.size()) : int32_t(sb.size());
    if (GenElemsAlloc(&out->SmpBuf, longer, 4, 0) != 0) return -3;
    if (a->PosBuf != 0 || b->PosBuf != 0) return -2;
    GenElemsFree(&out->PosBuf);
    const int32_t shorter = sa.size() < sb.size() ? int32_t(sa.size()) : int32_t(sb.size());
    WvView o = WvViewLock(out->SmpBuf, shorter);
    if (!o.Data || o.Len < shorter) {
        WvViewUnlock(&o);
        return -3;
    }
    bool marker = false;
    for (int32_t i = 0; i < shorter; ++i) o.Data[i] = WvAverageOf(sa[i], sb[i], &marker);
    WvViewUnlock(&o);
    out->Count = shorter;
    out->AllValid = marker ? 0 : -1;
    return marker ? -1 : 0;
}

void WvCvLvlMinMax(WvCurveSlotRec* slot, int32_t* maxValid, int32_t* minValid, int32_t* maxAll,
                   int32_t* minAll, int16_t* allValid, uint8_t wrap) {
    if (!slot) return;
    WvExtremes e;
    if (!WvSlotExtremes(slot->SmpBuf, slot->Count, wrap != 0, &e)) return;
    if (maxValid) *maxValid = e.MaxValid;
    if (minValid) *minValid = e.MinValid;
    if (maxAll) *maxAll = e.MaxAll;
    if (minAll) *minAll = e.MinAll;
    if (allValid) *allValid = e.AllValid;
}

void WvLvlMinMax(const WvSettingsImg* settings, WvCurveImg* curve, int16_t kind) {
    if (!settings || !curve) return;
    WvCurveSlotRec* slots = WvKindSlots(curve, kind);
    const int16_t n = WvCurves(curve, kind, -1);
    // The phase display scales by the phase, which magnitude/phase traces
    // keep in slot 1.
    const bool phase = settings->MeasMode == 2 && settings->TgDisplay == 2 &&
                       (WvKindIndex(kind) == 0 || kind == 1);
    const bool wrap = phase && (settings->PhaseWrap & 0xFF) != 0;
    // A kind without samples has no extremes: none, not those of an earlier fill.
    curve->MaxValid = curve->MinValid = curve->MaxAll = curve->MinAll = kWvNoValue;
    for (int16_t s = 0; s < n && s < 3; ++s) {
        const GenElems samples = phase && s == 0 ? slots[1].SmpBuf : slots[s].SmpBuf;
        WvExtremes e;
        if (!WvSlotExtremes(samples, slots[s].Count, wrap, &e)) continue;
        slots[s].AllValid = e.AllValid;
        curve->MaxValid = WvMergeMax(curve->MaxValid, e.MaxValid);
        curve->MinValid = WvMergeMin(curve->MinValid, e.MinValid);
        curve->MaxAll = WvMergeMax(curve->MaxAll, e.MaxAll);
        curve->MinAll = WvMergeMin(curve->MinAll, e.MinAll);
    }
}

void WvLvlsDiv(WvCurveSlotRec* slots, int32_t slotCount, int32_t divisor) {
    if (divisor < 2) return;
    WvLvlsEach(slots, slotCount, "WvLvlsDiv", [divisor](int32_t s) {
        return static_cast<int32_t>(std::trunc(double(s) / divisor));
    });
}

void WvLvlsAdd(WvCurveSlotRec* slots, int32_t slotCount, int32_t delta) {
    WvLvlsEach(slots, slotCount, "WvLvlsAdd",
               [delta](int32_t s) { return WvLvlSaturate(int64_t(s) + delta); });
}
