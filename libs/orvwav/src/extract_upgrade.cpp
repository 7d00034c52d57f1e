// Sample upgrades of old trace block versions, applied by the parser and, for
// sample arrays stored by older program versions, by the window-file reader.
// Reserved samples (invalid, no value, beyond the trace) are never touched:
// shifting or halving them would turn a marker into a plausible level.
#include "arith_internal.h"
#include "extract_internal.h"

namespace {

constexpr uint8_t kUnitDb = 25;
constexpr uint8_t kUnitDeg = 11;
// -140.494 dB: old blocks counted absolute levels from this floor.
constexpr int32_t kWvOldLevelFloor = -8156388;
// 1.761 dB, the 50/75 ohm ratio, for the 75-ohm impedance column.
constexpr int32_t kWv75OhmCorrection = 102229;

}  // namespace

void WvAddLevelOffset(GenElems* samples, int32_t offset, int32_t count, uint8_t unit,
                      uint8_t impedance) {
    if (!samples) return;
    const int64_t amount = unit == kUnitDb ? offset
                                           : int64_t(kWvOldLevelFloor) +
                                                 (impedance == 1 ? kWv75OhmCorrection : 0);
    WvView v = WvViewLock(*samples, count);
    for (int32_t i = 0; i < v.Len; ++i)
        if (!WvIsReserved(v.Data[i])) v.Data[i] = WvLvlSaturate(v.Data[i] + amount);
    WvViewUnlock(&v);
}

void WvPhaseHalveUnwrap(GenElems* samples, int32_t count) {
    if (!samples) return;
    const int32_t counts180 = ConvertUnitToDetectorData(180.0, kUnitDeg, 0.0, kUnitDeg, 0);
    const int32_t counts360 = ConvertUnitToDetectorData(360.0, kUnitDeg, 0.0, kUnitDeg, 0);
    WvView v = WvViewLock(*samples, count);
    bool havePrevious = false;
    int32_t previous = 0;
    for (int32_t i = 0; i < v.Len; ++i) {
        int32_t s = v.Data[i];
        if (WvIsReserved(s)) continue;
        s /= 2;
        if (s > counts180) s -= counts360;
        if (havePrevious) {
            DetectorDataUnwrap(&previous, &s, &s);
            s = WvLvlSaturate(s);
        }
        v.Data[i] = s;
        previous = s;
        havePrevious = true;
    }
    WvViewUnlock(&v);
}

void WvUpgradeCurveToTraceDobV4(GenElems* samples, int32_t offset, int32_t count, uint8_t unit,
                                uint8_t impedance) {
    WvAddLevelOffset(samples, offset, count, unit, impedance);
}

void WvUpgradeCurveToTraceDobV8(GenElems* samples, int32_t count) {
    WvPhaseHalveUnwrap(samples, count);
}
