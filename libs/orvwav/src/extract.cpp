// Trace blocks of the instrument into curves: the block header into the
// kind's WvCurveHdrRec, the samples into its slots. A block is checked
// against its length field and against the memory that really holds it
// before every section is read.
#include <stdio.h>

#include <cmath>

#include "arith_internal.h"
#include "extract_internal.h"

namespace {

constexpr uint8_t kUnitDbm = 22;
constexpr uint8_t kUnitDb = 25;
// A first detector value more than 5 dB below the second is kept in the
// main slot of old two-detector blocks.
constexpr int64_t kWvAutoPeakGap = 290275;

// The bytes of one block that the parser may still read.
struct WvBlockCursor {
    // The readers below take the address of At, and the parser counts on each read moving it on by
    // the width read, so the order of the calls is the byte layout of the block.
    const uint8_t* At;
    const uint8_t* End;
    // Compares the bytes left with the request instead of forming a pointer beyond End; a negative
    // request fails.
    bool Has(int64_t bytes) const { return bytes >= 0 && End - At >= bytes; }
    uint8_t U8() { return static_cast<uint8_t>(GetUnsigned1Byte(&At, End)); }
    uint16_t U16() { return GetUnsigned2Byte(&At, End); }
    int16_t S16() { return GetSigned2Byte(&At, End); }
    uint32_t U32() { return GetUnsigned4Byte(&At, End); }
    int32_t S32() { return GetSigned4Byte(&At, End); }
    double F64() { return GetDouble8Byte(&At, End); }
};

// A sample value; the block's no-value code becomes 0x80000001.
inline int32_t WvGetSample(WvBlockCursor* c, uint32_t noValue) {
    // Compared as raw bits before the change to signed, since the code comes from the block itself
    // as an unsigned 32-bit pattern.
    const uint32_t raw = c->U32();
    return raw == noValue ? kWvNoValue : static_cast<int32_t>(raw);
}

// The 14 date digits as the date and time texts of the day-serial parser.
double WvBlockDate(const uint8_t* digits) {
    char date[16], time[16];
    // A zero byte would end the C text early, so it counts as '0'. Digits 20240517134500 give
    // "2024 05 17" and "13 45 00", which fit the 16-byte buffers with their terminators.
    auto d = [digits](int i) { return digits[i] ? char(digits[i]) : '0'; };
    snprintf(date, sizeof date, "%c%c%c%c %c%c %c%c", d(0), d(1), d(2), d(3), d(4), d(5), d(6),
             d(7));
    snprintf(time, sizeof time, "%c%c %c%c %c%c", d(8), d(9), d(10), d(11), d(12), d(13));
    return GenStrToDateC(date, time);
}

// For failures after the allocation. The samples must be unlocked before this call; header fields
// already read keep their new values.
int16_t WvFailShort(WvCurveImg* curve, int16_t kind) {
    WvSmpsFree(curve, kind);
    return 1;
}

}  // namespace

// Reads front to back and stores each field as it comes, so a failure part way leaves a partly
// updated header. Result 1 stands for a short or unknown block, 2 for a failed allocation.
int16_t WvParseTraceBlock(WvCurveImg* curve, WvSettingsImg* settings, const uint8_t* buf,
                          int32_t len, int16_t kind, uint8_t version) {
    WvCurveHdrRec* h = WvKindHdr(curve, kind);
    WvCurveSlotRec* slots = WvKindSlots(curve, kind);
    h->Version = version;

    // The length field counts the bytes after it; neither it nor the block
    // may be shorter than what is read.
    if (len < 2) return 1;
    WvBlockCursor c{buf, buf + 2};
    const uint16_t dataLen = c.U16();
    if (dataLen > len - 2) return 1;
    // From here the limit is the stated length, not the buffer: with len 100 and a length field of
    // 60, the last 38 bytes stay unread.
    c.End = buf + 2 + dataLen;
    if (version >= 2) {
        if (dataLen == 0) return 1;
        // The version byte in the block replaces the caller's version and, through rv, decides
        // which later sections are expected.
        h->Version = c.U8();
    }
    const uint8_t rv = h->Version;

    if (!c.Has(14)) return 1;
    // Only the kind with index 0 sets the curve's date; for the others the 14 bytes are just
    // skipped.
    if (WvKindIndex(kind) == 0) curve->Date = WvBlockDate(c.At);
    c.At += 14;

    // The size is the sum of the reads up to Aux4: 1+4+4+1+4+1+1+2+1+4 = 23. A field added or
    // widened here must change it too.
    if (!c.Has(23)) return 1;
    h->Aux5 = c.U8();
    h->DispRef = c.S32();
    h->DispScale = c.S32();
    h->RefUnit = c.U8();
    h->LevelOffset = c.S32();
    h->Detector = c.U8();
    h->Aux1 = c.U8();
    h->Aux2 = c.S16();
    h->Aux3 = c.U8();
    h->Aux4 = c.S32();
    if (rv >= 2) {
        if (!c.Has(5)) return 1;
        h->Aux6 = c.U8();
        h->Aux7 = c.S32();
    }
    if (!c.Has(4)) return 1;
    h->DispKind = c.U8();
    h->SweepPos = c.U16();
    const uint8_t format = c.U8();

    // Bits 4 to 6 give the values per point: 0x00 and 0x20 one, 0x10 a phase/magnitude pair, 0x40
    // two detector values. A format of 0x14 thus has layout 0x10 and passes the test for 4 in the
    // low three bits.
    const uint8_t layout = format & 0x70;
    int values;
    if (layout == 0x00 || layout == 0x20) {
        values = 1;
        h->MagPhase = 0;
    } else if (layout == 0x10) {
        values = 2;
        h->MagPhase = -1;
    } else if (layout == 0x40) {
        values = 2;
        h->MagPhase = 0;
    } else {
        return 1;
    }
    if ((format & 0x07) != 4) return 1;

    if (!c.Has(6)) return 1;
    const uint32_t noValue = c.U32();
    const uint16_t points = c.U16();
    // The counts are set before the allocation, as that call is passed no sizes. Slot 1 gets a
    // count only with two values per point.
    slots[0].Count = points;
    slots[1].Count = values == 2 ? points : 0;
    slots[2].Count = 0;

    int32_t* s0 = nullptr;
    int32_t* s1 = nullptr;
    if (WvSmpsAllocAndLock(curve, kind, nullptr, &s0, nullptr, values == 2 ? &s1 : nullptr,
                           nullptr, nullptr) != 0) {
        WvSmpsFree(curve, kind);
        return 2;
    }
    // Must run before the samples are freed and before the upgrade steps below, which lock the
    // same handles again.
    auto unlock = [&]() {
        WvSmpsUnlock(curve, kind, nullptr, &s0, nullptr, values == 2 ? &s1 : nullptr, nullptr,
                     nullptr);
    };
    // 301 points with two values need 301 * 2 * 4 = 2408 bytes. The arrays exist by now, so a
    // short block has to unlock and free them.
    if (!c.Has(int64_t(points) * values * 4)) {
        unlock();
        return WvFailShort(curve, kind);
    }
    if (values == 1) {
        for (int32_t i = 0; i < points; ++i) s0[i] = WvGetSample(&c, noValue);
    } else if (layout == 0x10) {
        // The block stores the phase first, but the magnitude belongs in slot 0 and the phase in
        // slot 1.
        for (int32_t i = 0; i < points; ++i) {
            s1[i] = WvGetSample(&c, noValue);  // phase
            s0[i] = WvGetSample(&c, noValue);  // magnitude
        }
    } else {
        for (int32_t i = 0; i < points; ++i) {
            const int32_t first = WvGetSample(&c, noValue);
            const int32_t second = WvGetSample(&c, noValue);
            s1[i] = second;
            // From version 6 on the first value is taken as it is. Before that, with a second
            // value of 1000000, the first is kept only below 709725, else slot 0 repeats the
            // second. The 64-bit difference cannot overflow when the second is the no-value code
            // near INT32_MIN.
            s0[i] = rv >= 6 || first < int64_t(second) - kWvAutoPeakGap ? first : second;
        }
    }
    // The two values of a point are valid only together: one without a value clears the other as
    // well.
    if (values == 2) {
        for (int32_t i = 0; i < points; ++i)
            if (s0[i] == kWvNoValue || s1[i] == kWvNoValue) s0[i] = s1[i] = kWvNoValue;
    }
    unlock();

    if (rv >= 3) {
        if (!c.Has(1)) return WvFailShort(curve, kind);
        h->Aux8 = c.U8();
    }
    if (rv >= 4) {
        if (!c.Has(27)) return WvFailShort(curve, kind);
        h->RefLevel = c.F64();
        h->RefDbm = c.F64();
        const uint8_t scale = c.U8();
        // Scale code 10 stands for the scale of the current settings.
        h->ScaleCode = scale == 10 ? settings->ScaleCode : scale;
        const uint8_t impedance = c.U8();
        h->Impedance = settings->PreselConnected != 0 ? 2 : impedance;
        const uint8_t vswrOn = c.U8();
        const double vswrLimit = c.F64();
        // The limit bytes are read in every version from 4 on to keep the cursor in step, but only
        // version 4 hands them to the settings. A switched-off limit outside 1.0 to 5.0, such as
        // 0.0, becomes 2.0.
        if (rv == 4) {
            settings->VswrLimitOn = vswrOn;
            settings->VswrLimit = vswrLimit;
            if (vswrOn == 0 && (vswrLimit < 1.0 || vswrLimit > 5.0)) settings->VswrLimit = 2.0;
        }
        if (kind == 1) h->RefUnit = kUnitDbm;
        // The sum is taken as dBm and converted to the curve's unit, so RefUnit (forced to dBm for
        // kind 1) and Impedance must be final before this line.
        h->RefLevel = ConvertRefLevelUnitToUnit(h->RefLevel + h->RefDbm, kUnitDbm, h->Impedance,
                                                h->RefUnit, h->Impedance);
        if (rv < 8 && h->MagPhase == -1) WvPhaseHalveUnwrap(&slots[1].SmpBuf, points);
    } else if (kind != 1) {
        // Old blocks carry no reference of their own: the sweep's settings
        // give it, and the samples are moved onto the current level scale.
        h->RefLevel = RoundRefLevel(settings->RefLevel, settings->RefUnit);
        h->RefDbm = settings->RefOffset + settings->TransducerOffset;
        // Unit and impedance are replaced before the samples are shifted, because WvAddLevelOffset
        // chooses its shift by them: LevelOffset for dB, else a fixed floor.
        h->RefUnit = settings->RefUnit;
        h->ScaleCode = settings->ScaleCode;
        h->Impedance = settings->Impedance;
        WvAddLevelOffset(&slots[0].SmpBuf, h->LevelOffset, points, h->RefUnit, h->Impedance);
        if (values == 2)
            WvAddLevelOffset(&slots[1].SmpBuf, h->LevelOffset, points, h->RefUnit, h->Impedance);
    }
    if (rv >= 5) {
        if (!c.Has(4)) return WvFailShort(curve, kind);
        h->Aux10 = c.S16();
        h->Aux9 = c.S16();
    } else {
        h->Aux10 = h->Aux9 = 0;
    }
    if (rv >= 6) {
        if (!c.Has(9)) return WvFailShort(curve, kind);
        curve->XDivs = c.U8();
        curve->YDivs = c.U8();
        h->DataUnit = c.U8();
        h->SmithZoom = c.U8();
        h->SmithZoomFactor = c.U8();
        h->SmithCentreX = c.U16();
        h->SmithCentreY = c.U16();
    } else {
        // Defaults for blocks before version 6, so that no values of an earlier trace remain in
        // these fields.
        curve->XDivs = curve->YDivs = 10;
        h->DataUnit = settings->MeasMode == 2 || settings->MeasMode == 6 ? kUnitDb : kUnitDbm;
        h->SmithZoom = 0;
        h->SmithZoomFactor = 2;
        h->SmithCentreX = 80;
        h->SmithCentreY = 54;
    }
    if (rv >= 7) {
        if (!c.Has(1)) return WvFailShort(curve, kind);
        h->Aux11 = c.U8();
    } else {
        h->Aux11 = 0;
    }
    if (rv >= 8) {
        if (!c.Has(9)) return WvFailShort(curve, kind);
        h->PhaseWrap = c.U8();
        h->PhaseRange = c.F64();
    } else {
        h->PhaseWrap = 1;
        h->PhaseRange = 45.0;
    }

    // Copied last, after unit conversion and defaults, and only for a block read to its end. Kind
    // 1 has its own record; the other kinds share RefSnap.
    WvRefSnapRec* snap = kind == 1 ? &curve->RefSnapMem : &curve->RefSnap;
    snap->RefLevel = h->RefLevel;
    snap->RefUnit = h->RefUnit;
    snap->ScaleCode = h->ScaleCode;
    return 0;
}

// Parses up to three blocks one after another into the same kind, so a later block overwrites the
// header and samples of an earlier one. The first block that fails ends the loop with its result.
int16_t WvExtractRegData(WvCurveImg* curve, WvSettingsImg* settings, const GenElems* blocks,
                         int32_t blocksLen, int16_t blockCount, int16_t kind, uint8_t version) {
    if (blockCount <= 0 || blockCount > 3) return 1;
    if (!curve || !settings) return 2;
    WvCurveSlotRec* slots = WvKindSlots(curve, kind);
    // Freed before parsing, so that a second column of the previous trace does not outlive a new
    // trace with one value per point.
    WvSlotFree(&slots[1]);
    WvSlotFree(&slots[2]);

    int16_t result = 0;
    for (int16_t i = 0; i < blockCount; ++i) {
        if (!blocks || i >= blocksLen) return 2;
        GenElems handle = blocks[i];
        if (handle == 0) return 2;
        const int32_t size = GenElemsSize(&handle);
        if (size <= 0) return 2;
        const uint8_t* data = static_cast<const uint8_t*>(GenElemsLock(&handle));
        if (!data) return 2;
        result = WvParseTraceBlock(curve, settings, data, size, kind, version);
        // Unlocked before the result is tested, so a failed block does not stay locked.
        GenElemsUnlock(&handle);
        if (result != 0) return result;
    }

    // A second value column shorter or longer than the first is evened out
    // with points without a value.
    if (slots[1].Count != 0 && slots[1].Count != slots[0].Count) {
        const bool growFirst = slots[0].Count < slots[1].Count;
        WvCurveSlotRec* shorter = growFirst ? &slots[0] : &slots[1];
        const int32_t from = shorter->Count;
        const int32_t to = growFirst ? slots[1].Count : slots[0].Count;
        if (GenElemsAlloc(&shorter->SmpBuf, to, 4, 1) != 0) return 2;
        WvView v = WvViewLock(shorter->SmpBuf, to);
        if (!v.Data || v.Len < to) {
            WvViewUnlock(&v);
            return 2;
        }
        // Writes only from the old count on: growing 200 points to 301 fills indices 200 to 300.
        // Count is raised after that, so a failure above leaves it as it was.
        for (int32_t i = from < 0 ? 0 : from; i < to; ++i) v.Data[i] = kWvNoValue;
        WvViewUnlock(&v);
        shorter->Count = to;
    }
    return result;
}

// Counts the slots that own a sample handle. With mode -1 a magnitude/phase trace counts as one
// curve; a null curve gives 0.
int16_t WvCurves(const WvCurveImg* curve, int16_t kind, int16_t mode) {
    if (!curve) return 0;
    const WvCurveSlotRec* slots = WvKindSlots(curve, kind);
    int16_t n = 0;
    for (int s = 0; s < 3; ++s)
        if (slots[s].SmpBuf != 0) ++n;
    if (mode == -1 && WvKindHdr(curve, kind)->MagPhase == -1) return 1;
    return n;
}

// Square of the distance from point 0 to the segment between points 1 and 2, not the distance
// itself. If one end is invalid the segment shrinks to the other; if both are, the result is a
// fixed 1000.
int32_t WvDistance(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (y1 == kWvInvalid) {
        if (y2 == kWvInvalid) return 1000;
        x1 = x2;
        y1 = y2;
    } else if (y2 == kWvInvalid) {
        x2 = x1;
        y2 = y1;
    }
    auto sq = [](double dx, double dy) { return dx * dx + dy * dy; };
    const double a = sq(double(x0) - x1, double(y0) - y1);
    const double c = sq(double(x2) - x1, double(y2) - y1);
    double r;
    // Both ends coincide, and dividing by c below would fail.
    if (c < 0.1) {
        r = a;
    } else {
        const double b = sq(double(x0) - x2, double(y0) - y2);
        const double t = b - a + c;
        // u is the squared distance to the endless line. For (5,3) and the segment (0,0)-(10,0), a
        // = b = 34, c = 100, t = 100 and u = 34 - 25 = 9. The absolute value catches a slightly
        // negative rounding result.
        const double u = std::fabs(b - t * t / (4.0 * c));
        // Beyond an end the distance to that end counts: for (14,3) and the same segment a = 205,
        // b = 25, u = 9, and a - u = 196 exceeds 100, so the result is 25.
        r = a - u > c ? b : (b - u > c ? a : u);
    }
    return r >= 2147483647.0 ? INT32_MAX : static_cast<int32_t>(r);
}
