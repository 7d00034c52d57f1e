// n-dB-down: the points left and right of a marker where the trace first
// crosses n dB from the marker's level, and the bandwidth between them.
#include "arith_internal.h"

namespace {

constexpr int32_t kLastPoint = 300;

// The slot whose samples the n-dB-down walk reads.
const WvCurveSlotRec* WvNdbSlot(const WvCurveImg* curve, const WvSettingsImg* st, int16_t kind) {
    const WvCurveSlotRec* slots = WvKindSlots(curve, kind);
    const int16_t k = WvKindIndex(kind);
    if (k == 0) {
        if (curve->Hdr.MagPhase == -1)
            return st->MeasMode == 2 && st->TgDisplay == 2 ? &slots[1] : &slots[0];
        return slots[1].SmpBuf != 0 ? &slots[1] : &slots[0];
    }
    if (k == 1) return curve->HdrMem.MagPhase == -1 || slots[1].SmpBuf != 0 ? &slots[1] : &slots[0];
    return &slots[0];
}

}  // namespace

void WvnDbDown(const WvCurveImg* curve, const WvSettingsImg* settings, double n, int16_t point,
               int16_t* left, int16_t* right, double* bandwidth, int16_t* found) {
    int32_t l = -1, r = -1;
    double bw = -1.0;
    int16_t f = 0;
    if (curve && settings) {
        const WvCurveSlotRec* slot = WvNdbSlot(curve, settings, 0);
        WvView s = WvViewLock(slot->SmpBuf, slot->Count);
        // A marker on a reserved sample has no level to measure from.
        if (s.Data && point >= 0 && point < s.Len && !WvIsReserved(s.Data[point])) {
            const int64_t threshold = int64_t(s.Data[point]) + static_cast<int64_t>(n * kWvCountsPerDb);
            auto beyond = [n, threshold](int32_t v) {
                return n < 0 ? v < threshold : v > threshold;
            };
            for (int32_t k = point - 1; k >= 0; --k) {
                if (beyond(s.Data[k])) {
                    l = k + 1;
                    break;
                }
            }
            const int32_t end = s.Len - 1 < kLastPoint ? s.Len - 1 : kLastPoint;
            for (int32_t k = point + 1; k <= end; ++k) {
                if (beyond(s.Data[k])) {
                    r = k - 1;
                    break;
                }
            }
            if (l >= 0 && r <= kLastPoint && r >= l) {
                bw = (r - l) * (settings->StopFreq - settings->StartFreq) / 300.0;
                f = 1;
            }
        }
        WvViewUnlock(&s);
    }
    if (left) *left = int16_t(l);
    if (right) *right = int16_t(r);
    if (bandwidth) *bandwidth = bw;
    if (found) *found = f;
}
