// Sample buffers of the curve kinds: slot addressing, allocation with full
// undo, locking, the validity test and the program's message hook.
#include <cmath>

#include "arith_internal.h"

namespace {

// The program's message box; the library has no GUI of its own.
WvMessageHook gWvMessageHook = nullptr;

}  // namespace

// The result is 0 to 3 for any input, so it can index Slots without a further check.
int16_t WvKindIndex(int16_t kind) { return kind >= 1 && kind <= 3 ? kind : 0; }

WvCurveSlotRec* WvKindSlots(WvCurveImg* curve, int16_t kind) {
    return curve->Slots[WvKindIndex(kind)];
}

const WvCurveSlotRec* WvKindSlots(const WvCurveImg* curve, int16_t kind) {
    return curve->Slots[WvKindIndex(kind)];
}

// Testing the raw kind is enough here, because WvKindIndex maps no other number to 1.
WvCurveHdrRec* WvKindHdr(WvCurveImg* curve, int16_t kind) {
    return kind == 1 ? &curve->HdrMem : &curve->Hdr;
}

const WvCurveHdrRec* WvKindHdr(const WvCurveImg* curve, int16_t kind) {
    return kind == 1 ? &curve->HdrMem : &curve->Hdr;
}

void WvSlotFree(WvCurveSlotRec* slot) {
    GenElemsFree(&slot->SmpBuf);
    GenElemsFree(&slot->PosBuf);
    slot->Count = 0;
}

// Takes 64 bits so that the caller's sum can pass the int32 range before it is limited: 0x7FFFFFFE
// + 5 comes back as 0x7FFFFFFE.
int32_t WvLvlSaturate(int64_t v) {
    if (v > int64_t(kWvInvalid) - 1) return kWvInvalid - 1;
    if (v < INT32_MIN) return INT32_MIN;
    // Both range tests come first, so v fits an int32 here. INT32_MIN + 1 and + 2 are marker codes
    // and both become INT32_MIN + 3.
    if (v == kWvNoValue || v == kWvBeyond) return kWvBeyond + 1;
    return static_cast<int32_t>(v);
}

// Halves go up: 2.5 gives 3 and -2.5 gives -2. Truncation also makes -1.7 into -1.
int32_t WvRound(double v) {
    if (std::isnan(v)) return 0;
    const double t = std::trunc(v + 0.5);
    // Converting a double outside the int32 range is undefined, so the limits are applied before
    // the cast.
    if (t >= 2147483647.0) return INT32_MAX;
    if (t <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(t);
}

int32_t WvClampPixel(double v) {
    // NaN needs its own test: it fails both comparisons and would otherwise reach the cast.
    if (std::isnan(v) || v > 32767.0) return 32767;
    if (v < -32767.0) return -32767;
    return static_cast<int32_t>(v);
}

// Each view with non-null Data holds a lock until WvViewUnlock. The view keeps its own copy of the
// handle for that call.
WvView WvViewLock(GenElems handle, int32_t count) {
    WvView view{handle, nullptr, 0};
    if (handle == 0) return view;
    const int32_t capacity = GenElemsSize(&view.Handle) / 4;
    view.Data = static_cast<int32_t*>(GenElemsLock(&view.Handle));
    if (!view.Data) return view;
    // A count of 10 on a 24-byte block gives Len 6. A negative count gives Len 0, but the array is
    // still locked.
    view.Len = count < 0 ? 0 : (count < capacity ? count : capacity);
    return view;
}

// Clearing Data makes a second call, or a call on an empty view, do nothing.
void WvViewUnlock(WvView* view) {
    if (view->Data) GenElemsUnlock(&view->Handle);
    view->Data = nullptr;
    view->Len = 0;
}

void WvShowMessage(const char* text, const char* caption) {
    if (gWvMessageHook) gWvMessageHook(text, caption);
}

void WvSetMessageHook(WvMessageHook hook) { gWvMessageHook = hook; }

// Valid is -1, not 1, so callers must compare with 0.
int16_t WvLvlValid(int32_t sample) { return WvIsReserved(sample) ? 0 : -1; }

namespace {

// What one call did to one array, so that a failure can undo it.
struct WvStep {
    GenElems* Handle;
    int32_t** Locked;  // the caller's reference the array was locked into
};

}  // namespace

// Sizes each slot's arrays to its Count and locks those the caller passed a reference for. Slot 0
// gets samples even when samples0 is null, just without a lock. On success the locks stay held
// until WvSmpsUnlock.
int16_t WvSmpsAllocAndLock(WvCurveImg* curve, int16_t kind, int32_t** positions0,
                           int32_t** samples0, int32_t** positions1, int32_t** samples1,
                           int32_t** positions2, int32_t** samples2) {
    if (!curve) return -1;
    WvCurveSlotRec* slots = WvKindSlots(curve, kind);
    int32_t** positions[3] = {positions0, positions1, positions2};
    int32_t** samples[3] = {samples0, samples1, samples2};
    // Three slots with two arrays each give at most six steps.
    WvStep done[6];
    int steps = 0;
    auto arrayStep = [&](GenElems* handle, int32_t count, int32_t** into) -> bool {
        if (GenElemsAlloc(handle, count, 4, 0) != 0) return false;
        // Recorded before the lock is tried, so a failed lock still gets the array freed.
        done[steps++] = {handle, nullptr};
        if (into) {
            void* p = GenElemsLock(handle);
            if (!p) return false;
            *into = static_cast<int32_t*>(p);
            done[steps - 1].Locked = into;
        }
        return true;
    };
    bool ok = true;
    for (int s = 0; s < 3 && ok; ++s) {
        WvCurveSlotRec* slot = &slots[s];
        if (s > 0 && !samples[s]) {
            // No samples wanted for this slot: it is not in use, and the
            // slots after it are left as they are.
            WvSlotFree(slot);
            break;
        }
        ok = arrayStep(&slot->SmpBuf, slot->Count, samples[s]);
        if (ok) {
            if (positions[s])
                ok = arrayStep(&slot->PosBuf, slot->Count, positions[s]);
            else
                GenElemsFree(&slot->PosBuf);
        }
    }
    if (ok) return 0;
    // Undone newest first, unlocking before freeing. The caller's pointer is cleared so that it
    // does not point into a freed block.
    while (steps > 0) {
        WvStep& step = done[--steps];
        if (step.Locked) {
            GenElemsUnlock(step.Handle);
            *step.Locked = nullptr;
        }
        GenElemsFree(step.Handle);
    }
    // A slot left without an array must not go on claiming samples.
    for (int s = 0; s < 3; ++s)
        if (slots[s].SmpBuf == 0) slots[s].Count = 0;
    return -1;
}

// Pass null for the same references as in WvSmpsAllocAndLock. Just their being null or not is
// looked at; the caller's pointers are not cleared.
void WvSmpsUnlock(WvCurveImg* curve, int16_t kind, int32_t** positions0, int32_t** samples0,
                  int32_t** positions1, int32_t** samples1, int32_t** positions2,
                  int32_t** samples2) {
    if (!curve) return;
    WvCurveSlotRec* slots = WvKindSlots(curve, kind);
    int32_t** positions[3] = {positions0, positions1, positions2};
    int32_t** samples[3] = {samples0, samples1, samples2};
    for (int s = 0; s < 3; ++s) {
        if (samples[s]) GenElemsUnlock(&slots[s].SmpBuf);
        if (positions[s]) GenElemsUnlock(&slots[s].PosBuf);
    }
}

void WvSmpsFree(WvCurveImg* curve, int16_t kind) {
    if (!curve) return;
    WvCurveSlotRec* slots = WvKindSlots(curve, kind);
    for (int s = 0; s < 3; ++s) WvSlotFree(&slots[s]);
}
