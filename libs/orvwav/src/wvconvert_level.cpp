// Samples to display values by the trace's scale class and back, y pixels of
// samples (with trace math and the memory trace's own display scale), marker
// readouts and the Smith-chart placement of a reflection coefficient.
#include <cmath>

#include "arith_internal.h"
#include "wvconvert_internal.h"

namespace {

constexpr uint8_t kUnitS = 7;
constexpr uint8_t kUnitDeg = 11;
constexpr uint8_t kUnitDbm = 22;
constexpr uint8_t kUnitDb = 25;
constexpr uint8_t kUnitVswr = 26;
constexpr uint8_t kUnitRho = 35;

enum class WvClass { None, Level, Percent, Vswr, HeaderUnit, Phase, GroupDelay, Rho };

WvClass WvScaleClass(uint8_t scale) {
    switch (scale) {
    case 0: case 1: case 2: case 7: case 22: case 33: case 34:
        return WvClass::Level;
    case 3:
        return WvClass::Percent;
    case 5: case 6: case 8: case 9: case 23: case 24:
        return WvClass::Vswr;
    case 11: case 12: case 13:
        return WvClass::HeaderUnit;
    case 25:
        return WvClass::Phase;
    default:
        break;
    }
    if (scale >= 26 && scale <= 32) return WvClass::GroupDelay;
    if ((scale >= 14 && scale <= 21) || (scale >= 35 && scale <= 40)) return WvClass::Rho;
    return WvClass::None;  // 4, 10 and above 40
}

// The unit a level-class sample is shown in; 0 when it has none.
uint8_t WvLevelUnit(uint8_t refUnit) {
    switch (refUnit) {
    case 1: case 4: case 31: case 36:
        return kUnitDbm;  // linear units are scaled in dBm
    case 22: case 23: case 24: case 25: case 28: case 29:
        return refUnit;
    default:
        return 0;
    }
}

// The data unit and display unit a sample of the header's scale class is
// converted between; false for the classes without a plain unit (percent,
// none, or a level whose reference unit has no level form).
bool WvClassUnits(const WvCurveHdrRec* h, uint8_t& data, uint8_t& unit) {
    data = h->DataUnit;
    switch (WvScaleClass(h->ScaleCode)) {
    case WvClass::Level:
        unit = WvLevelUnit(h->RefUnit);
        return unit != 0;
    case WvClass::Vswr:
        unit = kUnitVswr;
        return true;
    case WvClass::HeaderUnit:
        unit = h->RefUnit;
        return true;
    case WvClass::Phase:
        data = unit = kUnitDeg;
        return true;
    case WvClass::GroupDelay:
        data = unit = kUnitS;
        return true;
    case WvClass::Rho:
        unit = kUnitRho;
        return true;
    default:
        return false;
    }
}

// The memory trace's row on the instrument's own 180-row display.
double WvLvlPixelY(int32_t level, int16_t wrap, const WvCurveImg* curve) {
    const WvCurveHdrRec* h = &curve->HdrMem;
    if (WvIsReserved(level)) return curve->NoValue;
    if (wrap) DetectorDataWrap(&level, &level);
    if (h->Version < 4)
        return ConvertDetectorDataToPixelOldFuction(level, h->DispRef, h->LevelOffset,
                                                    h->DispScale, h->DispKind);
    return ConvertDetectorDataToPixel(level, h->DataUnit, h->RefLevel, h->RefDbm, h->RefUnit,
                                      h->ScaleCode, h->PhaseRange);
}

int32_t WvLvlYcoorHdr(int32_t level, const WvSweepImg* sweep, const WvCurveImg* curve,
                      const WvCurveHdrRec* h, int16_t kind, const OrvDcRect* rect,
                      int16_t ydivs, int16_t wrap) {
    if (level == kWvBeyond) return kWvInvalid;
    if (level == kWvInvalid) return INT32_MIN;
    double d;
    if (kind == 1) {
        d = (double(rect->bottom) - rect->top) * (WvLvlPixelY(level, wrap, curve) - 90.0) / 180.0;
    } else {
        d = (double(rect->bottom) - rect->top) *
            (WvLvlYvalHdr(level, h, curve->NoValue, wrap) - sweep->YMid) / (ydivs * sweep->YDiv);
    }
    return WvYPixel(d, rect);
}

// A marker reading of the sweep's settings: mode 0 a level, mode 4 the
// reading of refLevel minus that of level. The samples count from the
// curve's own reference (RefDbm), as the curve and its axes do: for old
// blocks that is the settings' reference and transducer offsets, copied
// into the header by the parser, while newer blocks carry their own.
double WvMarkerReading(uint8_t mode, int32_t level, int32_t refLevel, const WvCurveImg* curve,
                       const WvSettingsImg* st, uint8_t atvUnit) {
    const uint8_t unit = st->MeasMode == -2 ? atvUnit : st->RefUnit;
    const bool phase = st->MeasMode == 2 && st->TgDisplay == 2;
    const uint8_t wrap = phase ? uint8_t(st->PhaseWrap & 0xFF) : 0;
    const int32_t a = phase ? 0 : level, c = phase ? level : 0;
    const int32_t d = phase ? 0 : refLevel, f = phase ? refLevel : 0;
    // The phase display reads the phase curve, whose samples are degrees
    // whatever the magnitude's data unit: as the curve is drawn.
    const uint8_t data = phase ? kUnitDeg : curve->Hdr.DataUnit;
    return ConvertDetectorDataToMarkerReading(mode, a, 0, c, d, 0, f, data,
                                              st->RefLevel, curve->Hdr.RefDbm,
                                              unit, st->ScaleCode, st->Impedance, nullptr,
                                              nullptr, wrap);
}

}  // namespace

double WvLvlYvalHdr(int32_t level, const WvCurveHdrRec* h, double noValue, int16_t wrap) {
    if (WvIsReserved(level)) return noValue;
    switch (WvScaleClass(h->ScaleCode)) {
    case WvClass::Percent:
        return ConvertDetectorDataToPercentage(level, h->RefLevel, h->RefDbm, h->RefUnit,
                                               h->Impedance);
    case WvClass::Phase: {
        double deg = ConvertDetectorDataToUnit(level, kUnitDeg, h->RefDbm, kUnitDeg, h->Impedance);
        if (wrap) PhaseDegreeWrap(&deg, &deg);
        return deg;
    }
    default:
        break;
    }
    uint8_t data, unit;
    if (!WvClassUnits(h, data, unit)) return noValue;
    return ConvertDetectorDataToUnit(level, data, h->RefDbm, unit, h->Impedance);
}

double WvLvlYval(int32_t level, const WvCurveImg* curve, int16_t kind, int16_t wrap) {
    if (!curve) return GEN_NO_VALUE;
    return WvLvlYvalHdr(level, WvKindHdr(curve, kind), curve->NoValue, wrap);
}

int32_t WvYvalLvl(double y, const WvCurveImg* curve, int16_t kind) {
    if (!curve) return kWvInvalid;
    const WvCurveHdrRec* h = WvKindHdr(curve, kind);
    if (WvScaleClass(h->ScaleCode) == WvClass::Percent)
        return ConvertPercentageToDetectorData(y, h->RefLevel, h->RefDbm, h->RefUnit,
                                               h->Impedance);
    uint8_t data, unit;
    if (!WvClassUnits(h, data, unit)) return kWvInvalid;
    return ConvertUnitToDetectorData(y, data, h->RefDbm, unit, h->Impedance);
}

int32_t WvDbmLvl(double dbm, const WvCurveImg* curve, int16_t kind) {
    if (!curve) return kWvInvalid;
    const WvCurveHdrRec* h = WvKindHdr(curve, kind);
    switch (h->ScaleCode) {
    case 0: case 1: case 2: case 3: case 7: case 22: case 33: case 34:
        return ConvertUnitToDetectorData(dbm, h->DataUnit, h->RefDbm, kUnitDbm, h->Impedance);
    default:
        return kWvInvalid;
    }
}

int32_t WvLvlYcoor(int32_t level, const WvSweepImg* sweep, const WvCurveImg* curve, int16_t kind,
                   const OrvDcRect* rect, int16_t ydivs, int16_t wrap) {
    if (!sweep || !curve || !rect) return kWvInvalid;
    return WvLvlYcoorHdr(level, sweep, curve, WvKindHdr(curve, kind), kind, rect, ydivs, wrap);
}

int32_t WvSmpYcoor(int32_t sample, int16_t slot, const WvSweepImg* sweep, const WvCurveImg* curve,
                   int16_t kind, const OrvDcRect* rect, int16_t ydivs, int16_t wrap) {
    if (!sweep || !curve || !rect) return kWvInvalid;
    int32_t v = WvSmpLvl(sample, slot, curve, kind);
    const bool math = sweep->TraceMath == 2 || sweep->TraceMath == 3;
    if (math) {
        const int32_t m = WvSmpLvl(sample, slot, curve, 1);
        if (WvIsReserved(v) || WvIsReserved(m)) return kWvInvalid;
        v = WvLvlSaturate(sweep->TraceMath == 2 ? int64_t(m) - v : int64_t(v) - m);
    }
    if (WvIsReserved(v)) return kWvInvalid;
    WvCurveHdrRec h = *WvKindHdr(curve, kind);
    // A difference of two levels is a plain dB value: no reference under it.
    if (math && WvKindIndex(kind) == 0) h.RefDbm = 0.0;
    return WvLvlYcoorHdr(v, sweep, curve, &h, kind, rect, ydivs, wrap);
}

double WvCLvlYval(int32_t level, const WvCurveImg* curve, const WvSettingsImg* settings,
                  uint8_t atvUnit) {
    if (!curve || !settings) return GEN_NO_VALUE;
    if (WvIsReserved(level)) return curve->NoValue;
    return WvMarkerReading(0, level, 0, curve, settings, atvUnit);
}

double WvDeltaLvlYval(int32_t level, int32_t refLevel, uint8_t* unit, const WvCurveImg* curve,
                      const WvSettingsImg* settings, uint8_t atvUnit) {
    if (!curve || !settings) return GEN_NO_VALUE;
    if (WvIsReserved(level) && WvIsReserved(refLevel)) return curve->NoValue;
    // A delta needs both levels: a marker value on either side has no
    // reading, but the readout's unit is still that of a delta.
    const double r = WvIsReserved(level) || WvIsReserved(refLevel)
                         ? curve->NoValue
                         : WvMarkerReading(4, level, refLevel, curve, settings, atvUnit);
    if (unit) {
        switch (*unit) {
        case 22: case 23: case 24: case 28: case 29:
            *unit = kUnitDb;  // a difference of absolute dB levels is a ratio
            break;
        default:
            break;
        }
    }
    return r;
}

double WvLvlAmplVal(int32_t level) {
    if (WvIsReserved(level)) return 0.0;
    const double v = ConvertDetectorDataToUnit(level, kUnitDb, 0.0, kUnitVswr, 0);
    return (v - 1.0) / (v + 1.0);
}

double WvLvlPhaseVal(int32_t level) {
    if (WvIsReserved(level)) return 0.0;
    return level * 45.0 / 1048576.0;  // 2^23 counts per 360 degrees
}

int64_t WvLvlsSmithChartCoords(double re, double im, const WvWindowImg* window) {
    if (!window) return 0;
    const OrvDcRect& r = window->SmithRect;
    const bool zoomed = window->SmithZoom == 2;
    const int64_t w = int64_t(r.right) - r.left, h = int64_t(r.bottom) - r.top;
    const int64_t bigW = zoomed ? w * window->SmithZoomFactor : w;
    const int64_t bigH = zoomed ? h * window->SmithZoomFactor : h;
    const int64_t hw = bigW / 2, hh = bigH / 2;
    double cx = double(r.left + hw), cy = double(r.top + hh);
    if (zoomed) {
        cx -= WvRound(double(bigW - w) * window->SmithPanX);
        cy -= WvRound(double(bigH - h) * (1.0 - window->SmithPanY));
    }
    const int32_t x = WvClampPixel(cx + WvRound(double(hw) * re));
    const int32_t y = WvClampPixel(cy - WvRound(double(hh) * im));
    return int64_t((uint64_t(uint32_t(y)) << 32) | uint32_t(x));
}
