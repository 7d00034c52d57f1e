// Slot addressing, locked sample views and sample arithmetic shared by the
// extraction, conversion, arithmetic and marker modules. Not exported.
#pragma once

#include <stdint.h>

#include "orvwav.h"

constexpr int32_t kWvInvalid = DETECTOR_DATA_INVALID;   // 0x7FFFFFFF
constexpr int32_t kWvNoValue = DETECTOR_DATA_NO_VALUE;  // 0x80000001
constexpr int32_t kWvBeyond = DETECTOR_DATA_BEYOND;     // 0x80000002
// Counts of one dB in a DetectorData sample.
constexpr double kWvCountsPerDb = 58054.90123374351;

// Kinds 1, 2 and 3 are themselves; every other number is the trace, kind 0.
int16_t WvKindIndex(int16_t kind);
WvCurveSlotRec* WvKindSlots(WvCurveImg* curve, int16_t kind);
const WvCurveSlotRec* WvKindSlots(const WvCurveImg* curve, int16_t kind);
// HdrMem for kind 1, Hdr for the others.
WvCurveHdrRec* WvKindHdr(WvCurveImg* curve, int16_t kind);
const WvCurveHdrRec* WvKindHdr(const WvCurveImg* curve, int16_t kind);

// Frees both arrays of the slot and sets Count to 0.
void WvSlotFree(WvCurveSlotRec* slot);

// True for the three reserved samples (invalid, no value, beyond the trace).
inline bool WvIsReserved(int32_t s) {
    return s == kWvInvalid || s == kWvNoValue || s == kWvBeyond;
}

// A valid sample nearest to v: the int32 range without the reserved values
// (0x80000000 stays valid; 0x80000001/2 move up to 0x80000003, values above
// 0x7FFFFFFE down to it). Results of sample arithmetic pass through it so
// that a valid operand never turns into a marker value.
int32_t WvLvlSaturate(int64_t v);

// v + 0.5 truncated toward zero, saturated to the int32 range (NaN gives 0).
int32_t WvRound(double v);
// A pixel value clamped to -32767..32767 (NaN gives 32767).
int32_t WvClampPixel(double v);

// A locked array of 32-bit elements. Len is the number of elements the
// caller may use: the requested count, but never more than the block holds.
struct WvView {
    GenElems Handle;
    int32_t* Data;  // null: no array or not lockable
    int32_t Len;
};
// Locks handle (0 gives an empty view) and limits the view to count elements.
WvView WvViewLock(GenElems handle, int32_t count);
void WvViewUnlock(WvView* view);

// The message the arithmetic shows through the program's hook.
void WvShowMessage(const char* text, const char* caption);
