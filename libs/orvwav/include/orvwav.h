/* liborvwav: trace block extraction, conversions, curve drawing, Smith chart,
 * curve arithmetic and marker searches. Records are in wvrec.h. */
#ifndef ORVWAV_H
#define ORVWAV_H

#include "orvabi.h"
#include "orvdc.h"
#include "wvrec.h"

/* ---- trace block extraction ------------------------------------------ */
/* WvExtractRegData: blocks holds blocksLen global-memory handles (element
 * arrays of bytes), of which the first blockCount (1..3) are parsed into the
 * curve kind; 0 done, 1 malformed or short block, 2 bad handle or no memory.
 * The upgrades touch at most the samples the handle's block really holds. */
#define ORVWAV_EXTRACT_FUNCTIONS(FN) \
    FN(int16_t, WvExtractRegData, (WvCurveImg* curve, WvSettingsImg* settings, const GenElems* blocks, int32_t blocksLen, int16_t blockCount, int16_t kind, uint8_t version), (curve, settings, blocks, blocksLen, blockCount, kind, version)) \
    FN(int16_t, WvCurves, (const WvCurveImg* curve, int16_t kind, int16_t mode), (curve, kind, mode)) \
    FN(int32_t, WvDistance, (int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2), (x0, y0, x1, y1, x2, y2)) \
    FN(void, WvUpgradeCurveToTraceDobV4, (GenElems* samples, int32_t offset, int32_t count, uint8_t unit, uint8_t impedance), (samples, offset, count, unit, impedance)) \
    FN(void, WvUpgradeCurveToTraceDobV8, (GenElems* samples, int32_t count), (samples, count))
/* ---- point, sample, level and pixel conversions ---------------------- */
/* Rectangles are the plot's pixels; pixel results are clamped to +-32767.
 * The marker readouts take the AtvUnit of the sweep's results record and
 * read the samples on the curve header's RefDbm; WvDeltaLvlYval gives the
 * reading of refLevel minus the reading of level. */
#define ORVWAV_CONVERT_FUNCTIONS(FN) \
    FN(double, WvPntXval, (int32_t point, const WvCurveImg* curve), (point, curve)) \
    FN(int32_t, WvXvalPnt, (double x, const WvCurveImg* curve), (x, curve)) \
    FN(int32_t, WvPntLvl, (int32_t point, int16_t slot, const WvCurveImg* curve, int16_t kind), (point, slot, curve, kind)) \
    FN(int32_t, WvXvalLvl, (double x, int16_t slot, const WvCurveImg* curve, int16_t kind), (x, slot, curve, kind)) \
    FN(int32_t, WvXvalSmp, (double x, const WvCurveImg* curve, int16_t kind), (x, curve, kind)) \
    FN(int32_t, WvXvalXcoor, (double x, const WvSweepImg* sweep, const OrvDcRect* rect, int16_t xdivs), (x, sweep, rect, xdivs)) \
    FN(double, WvXcoorXval, (int32_t px, const WvSweepImg* sweep, const OrvDcRect* rect, int16_t xdivs), (px, sweep, rect, xdivs)) \
    FN(int32_t, WvPntXcoor, (int32_t point, const WvSweepImg* sweep, const WvCurveImg* curve, const OrvDcRect* rect, int16_t xdivs), (point, sweep, curve, rect, xdivs)) \
    FN(int32_t, WvSmpXcoor, (int32_t sample, const WvSweepImg* sweep, const WvCurveImg* curve, int16_t kind, const OrvDcRect* rect, int16_t xdivs), (sample, sweep, curve, kind, rect, xdivs)) \
    FN(int32_t, WvYvalYcoor, (double y, const WvSweepImg* sweep, const OrvDcRect* rect, int16_t ydivs), (y, sweep, rect, ydivs)) \
    FN(double, WvYcoorYval, (int32_t py, const WvSweepImg* sweep, const OrvDcRect* rect, int16_t ydivs), (py, sweep, rect, ydivs)) \
    FN(double, WvLvlYval, (int32_t level, const WvCurveImg* curve, int16_t kind, int16_t wrap), (level, curve, kind, wrap)) \
    FN(int32_t, WvYvalLvl, (double y, const WvCurveImg* curve, int16_t kind), (y, curve, kind)) \
    FN(int32_t, WvDbmLvl, (double dbm, const WvCurveImg* curve, int16_t kind), (dbm, curve, kind)) \
    FN(int32_t, WvLvlYcoor, (int32_t level, const WvSweepImg* sweep, const WvCurveImg* curve, int16_t kind, const OrvDcRect* rect, int16_t ydivs, int16_t wrap), (level, sweep, curve, kind, rect, ydivs, wrap)) \
    FN(int32_t, WvSmpYcoor, (int32_t sample, int16_t slot, const WvSweepImg* sweep, const WvCurveImg* curve, int16_t kind, const OrvDcRect* rect, int16_t ydivs, int16_t wrap), (sample, slot, sweep, curve, kind, rect, ydivs, wrap)) \
    FN(double, WvCLvlYval, (int32_t level, const WvCurveImg* curve, const WvSettingsImg* settings, uint8_t atvUnit), (level, curve, settings, atvUnit)) \
    FN(double, WvDeltaLvlYval, (int32_t level, int32_t refLevel, uint8_t* unit, const WvCurveImg* curve, const WvSettingsImg* settings, uint8_t atvUnit), (level, refLevel, unit, curve, settings, atvUnit)) \
    FN(double, WvLvlAmplVal, (int32_t level), (level)) \
    FN(double, WvLvlPhaseVal, (int32_t level), (level)) \
    FN(int64_t, WvLvlsSmithChartCoords, (double re, double im, const WvWindowImg* window), (re, im, window))
/* ---- curve drawing ------------------------------------------------------ */
/* WvCvsDraw draws the curves of one kind (0 trace, 1 memory, 2 lower and
 * 3 upper limit line) of a sweep with a 1-pixel pen of the colour, inside the
 * window's plot rectangle: a curve, a band between two or three curves,
 * channel-scan bars or the Smith chart, with the sweep's trace math. The
 * records are read and left as they were; the context's state is restored. */
#define ORVWAV_DRAW_FUNCTIONS(FN) \
    FN(void, WvCvsDraw, (OrvDc* dc, WvCurveImg* curve, WvSettingsImg* settings, WvSweepImg* sweep, int16_t kind, WvWindowImg* window, int16_t xdivs, int16_t ydivs, OrvColor colour), (dc, curve, settings, sweep, kind, window, xdivs, ydivs, colour))
/* ---- Smith chart and VSWR limit --------------------------------------- */
/* WvCvOnSmithChart: 1 when the pixel position lies on the drawn curve whose
 * magnitudes and phases the two element arrays hold, else 0. The curve is
 * walked over its Points, but no further than the Count of the curve slot
 * that owns each array.
 * WvVSWRLimitDraw: the circle of the sweep's VSWR limit in the window's Smith
 * chart while the sweep's VSWR check is on (2). */
#define ORVWAV_SMITH_FUNCTIONS(FN) \
    FN(int16_t, WvCvOnSmithChart, (const OrvDcPoint* point, WvCurveImg* curve, WvWindowImg* window, GenElems* magnitude, GenElems* phase), (point, curve, window, magnitude, phase)) \
    FN(void, WvVSWRLimitDraw, (OrvDc* dc, WvSweepImg* sweep, WvWindowImg* window, OrvColor colour), (dc, sweep, window, colour))
/* ---- curve arithmetic and sample buffers ------------------------------ */
/* Slot arrays (WvLvlsDiv, WvLvlsAdd) are slotCount slots of which the first
 * three are used. Where an element cannot be reached the library reports
 * through the message hook (text, caption) that the program registers with
 * WvSetMessageHook; without a hook nothing is shown. Sums saturate inside
 * the valid range, so that no result becomes a reserved sample. */
typedef void (*WvMessageHook)(const char* text, const char* caption);
#define ORVWAV_ARITH_FUNCTIONS(FN) \
    FN(int16_t, WvLvlValid, (int32_t sample), (sample)) \
    FN(int16_t, WvSmpsAllocAndLock, (WvCurveImg* curve, int16_t kind, int32_t** positions0, int32_t** samples0, int32_t** positions1, int32_t** samples1, int32_t** positions2, int32_t** samples2), (curve, kind, positions0, samples0, positions1, samples1, positions2, samples2)) \
    FN(void, WvSmpsUnlock, (WvCurveImg* curve, int16_t kind, int32_t** positions0, int32_t** samples0, int32_t** positions1, int32_t** samples1, int32_t** positions2, int32_t** samples2), (curve, kind, positions0, samples0, positions1, samples1, positions2, samples2)) \
    FN(void, WvSmpsFree, (WvCurveImg* curve, int16_t kind), (curve, kind)) \
    FN(int16_t, WvCvsAverage, (WvCurveSlotRec* a, WvCurveSlotRec* b, WvCurveSlotRec* out), (a, b, out)) \
    FN(void, WvCvLvlMinMax, (WvCurveSlotRec* slot, int32_t* maxValid, int32_t* minValid, int32_t* maxAll, int32_t* minAll, int16_t* allValid, uint8_t wrap), (slot, maxValid, minValid, maxAll, minAll, allValid, wrap)) \
    FN(void, WvLvlMinMax, (const WvSettingsImg* settings, WvCurveImg* curve, int16_t kind), (settings, curve, kind)) \
    FN(void, WvLvlsDiv, (WvCurveSlotRec* slots, int32_t slotCount, int32_t divisor), (slots, slotCount, divisor)) \
    FN(void, WvLvlsAdd, (WvCurveSlotRec* slots, int32_t slotCount, int32_t delta), (slots, slotCount, delta)) \
    FN(void, WvSetMessageHook, (WvMessageHook hook), (hook))
/* ---- marker search and n-dB-down -------------------------------------- */
/* Results are x values of a trace sample; invalid and no-value samples are
 * never a peak or a minimum. */
#define ORVWAV_MARKER_FUNCTIONS(FN) \
    FN(double, WvMrkrPeak, (const WvCurveImg* curve, const WvSettingsImg* settings, uint8_t detector, uint8_t math, int16_t limited, double startX, double stopX), (curve, settings, detector, math, limited, startX, stopX)) \
    FN(double, WvMrkrNextPeak, (const WvCurveImg* curve, const WvSettingsImg* settings, uint8_t detector, uint8_t math, double currentX, int16_t limited, double startX, double stopX), (curve, settings, detector, math, currentX, limited, startX, stopX)) \
    FN(double, WvMrkrMinimum, (const WvCurveImg* curve, const WvSettingsImg* settings, uint8_t detector, uint8_t math, double startX, double stopX), (curve, settings, detector, math, startX, stopX)) \
    FN(void, WvnDbDown, (const WvCurveImg* curve, const WvSettingsImg* settings, double n, int16_t point, int16_t* left, int16_t* right, double* bandwidth, int16_t* found), (curve, settings, n, point, left, right, bandwidth, found))

#define ORVWAV_FUNCTIONS(FN) \
    ORVWAV_EXTRACT_FUNCTIONS(FN) \
    ORVWAV_CONVERT_FUNCTIONS(FN) \
    ORVWAV_DRAW_FUNCTIONS(FN) \
    ORVWAV_SMITH_FUNCTIONS(FN) \
    ORVWAV_ARITH_FUNCTIONS(FN) \
    ORVWAV_MARKER_FUNCTIONS(FN)

ORVWAV_FUNCTIONS(ORV_DECLARE_FN)

#endif
