// The curve record of every sweep: its sample buffers (four curve kinds of
// three value columns each), the headers of the trace blocks they came from,
// the curve's own axis description and the instrument's display values as
// they were first shown. Record n-1 of the pool belongs to sweep slot n, like
// the settings and result records of the same index (windows/trace/wvpools.h).
//
// A record owns its 24 sample handles and the 8192-byte result buffer of its
// index. It cannot be assigned: a record is emptied only by WvRegRecsInit and
// duplicated only by WvRegCvCopy, both of which free what the destination
// held first, so no handle is ever lost or shared between two records. The
// trace library works on the image form (WvCurveImg, windows/scale/wvcurveimg.h).
#pragma once

#include <cstdint>
#include <string>

#include "decode/metrec.h"
#include "windows/trace/wvrecs.h"
#include "orvgen.h"
#include "wvsettings.h"

constexpr int16_t kWvCurveKinds = WV_CURVE_KINDS;  // 0 trace, 1 memory, 2 lower, 3 upper line
constexpr int16_t kWvCurveSlots = WV_CURVE_SLOTS;
// Bytes of the result buffer of each result record.
constexpr int32_t kWvResBufBytes = 8192;
// Bytes of the stored block of the saved display values.
constexpr int32_t kWvSavedBlockBytes = 28;

struct WvCurveRec {
    int16_t Idx = 0;          // own record index 0..399
    int16_t WvNo = 0;         // sweep number that owns the record
    int16_t LastKind = 0;     // curve kind of the last trace-block extraction
    std::string Label;
    int16_t Tag = 0;          // 0 instrument, 200 dataset, 253 CSV/TXT, 255 window file
    double Date = 0;          // day serial of the measurement
    uint8_t YUnit = 0;        // UnitCode of the y axis
    int32_t YRangeSteps = 0;  // y range in resolution steps (largest y per division)
    int32_t LvlMaxValid = 0;  // DetectorData of kind 0
    int32_t LvlMinValid = 0;
    int32_t LvlMax = 0;       // all stored levels but "no value"
    int32_t LvlMin = 0;
    double YInvalid = 0;      // y reported for an invalid sample
    std::string YNote;
    double YRes = 0;          // smallest y step shown
    int16_t YResExp = 0;      // exponent of YRes's last non-zero digit
    int16_t YFmtExp = 0;      // exponent of YRes's first non-zero digit
    double YDiv = 0;          // y per division proposed by the curve
    double YBottom = 0;       // y at the bottom edge the instrument showed
    double YRef = 0;          // y at the axis centre
    double YSpare1 = 0;
    double YSpare2 = 0;
    int16_t YDivs = 0;
    int16_t YLadder = 0;      // 2: steps 2, 4, 10; 3: time steps; else 2, 5, 10
    std::string XUnit;
    int32_t Points = 0;
    double X0 = 0;            // x of point 0; point p at X0 + p x XStep
    std::string XNote;
    double XStep = 0;
    int16_t XResExp = 0;      // exponent of XStep's last non-zero digit
    int16_t XFmtExp = 0;      // exponent for x texts
    double XDiv = 0;          // x per division proposed by the curve
    double XStart = 0;        // x at the left edge proposed by the curve
    double XSpare1 = 0;
    double XSpare2 = 0;
    int16_t XDivs = 0;
    int16_t XLadder = 0;
    WvCurveSlotRec Slots[kWvCurveKinds][kWvCurveSlots] = {};
    WvCurveHdrRec Hdr = {};     // kinds 0, 2 and 3
    WvCurveHdrRec HdrMem = {};  // kind 1
    // The instrument's display values, saved by the first preparation.
    int16_t StgSaved = 0;
    uint8_t SvMemShown = 0;
    uint8_t SvRefUnit = 0;
    double SvRefLevel = 0;
    uint8_t SvScale = 0;
    int16_t SvTraceMath = 0;
    uint8_t SvGdScale = 0;
    uint8_t SvTgDisplay = 0;
    uint8_t SvPhaseWrap = 0;
    double SvPhaseDiv = 0;
    double LvlOffset = 0;     // transducer plus reference offset, dB
    int16_t Verdict = 0;      // 0 "?", 1 FAIL, 2 PASS
    WvRefSnapRec InstrRef = {};     // kind 0 as the instrument sent it
    WvRefSnapRec InstrRefMem = {};  // kind 1
    double SvResValue = 0;
    uint8_t SvResUnit = 0;
    uint8_t SvResScale = 0;
    uint8_t SvResLumUnit = 0;
    uint8_t SvYDivs = 0;
    std::string Model;
    std::string Serial;
    std::string Operator;
    std::string Remark;

    WvCurveRec() = default;
    WvCurveRec(const WvCurveRec&) = delete;

private:
    friend int16_t WvRegRecsInit(int16_t wvNo);
    friend int16_t WvRegCvCopy(const WvCurveRec& src, const WvSettingsRec& srcStg, WvCurveRec& dst,
                               WvSettingsRec& dstStg);
    WvCurveRec& operator=(const WvCurveRec&) = default;
};

extern WvCurveRec gWvCurveRecs[kWvSweepMax];

// ---- slots and the result buffer: 0, -1 or the element arrays' error --------

int16_t WvRegSlotAlloc(WvCurveSlotRec& slot, int32_t count, bool dense);
int16_t WvRegSlotCopy(WvCurveSlotRec& src, WvCurveSlotRec& dst);
void WvRegSlotFree(WvCurveSlotRec& slot);
// The buffer of the result record with the curve's index.
int16_t WvRegResAlloc(const WvCurveRec& curve);
int16_t WvRegResCopy(const WvCurveRec& src, const WvCurveRec& dst);
void WvRegResFree(const WvCurveRec& curve);

// ---- records -------------------------------------------------------------------

// Clears curve and settings record wvNo-1 (the settings get their version-0
// defaults) and returns the index; -1 outside 1..400.
int16_t WvRegRecsInit(int16_t wvNo);
void WvRegCvInit(WvCurveRec& curve, int16_t wvNo, int16_t idx, int16_t tag);
// One block group of a received trace (up to two handles of trace blocks):
// 0, 16 (malformed or short block) or 23 (memory or bad handle).
int16_t WvRegCvFromBlocks(WvCurveRec& curve, WvSettingsRec& settings, int16_t kind, const GenElems* blocks,
                          int16_t count, uint8_t version);
// The y at the bottom of the instrument's display, by the curve header's
// scale and reference level.
double WvRegYBottom(const WvCurveRec& curve, const WvSettingsRec& settings);
void WvRegCvPrepare(WvCurveRec& curve, WvSettingsRec& settings);
void WvRegCvNormScale(WvSettingsRec& settings, WvCurveRec& curve);
void WvRegSaveStg(WvCurveRec& curve, const WvSettingsRec& settings);
void WvRegRestoreStg(WvCurveRec& curve, WvSettingsRec& settings);
// A duplicate with its own buffers; the destination keeps its sweep number
// and its index (a pool record's index is its place). Only pool records own
// a result buffer. 0 or the first failing copy's code (the destination is
// then freed).
int16_t WvRegCvCopy(const WvCurveRec& src, const WvSettingsRec& srcStg, WvCurveRec& dst, WvSettingsRec& dstStg);
// Frees the 12 slots and the result buffer.
void WvRegCvFree(WvCurveRec& curve);
std::string WvRegMeasText(WvSettingsRec& settings);
// Steps from a number text with "." ("1E0" stands in for 0).
void WvRegSetXStep(const std::string& text, WvCurveRec& curve);
void WvRegSetYRes(const std::string& text, WvCurveRec& curve);
bool WvRegHasMemCv(const WvCurveRec& curve);
bool WvRegMemCvShown(const WvCurveRec& curve, const WvSettingsRec& settings);

// The saved display values (StgSaved to SvPhaseDiv) as the 28-byte
// little-endian block of the window files.
void WvRegSavedToBlock(const WvCurveRec& curve, uint8_t (&block)[kWvSavedBlockBytes]);
void WvRegSavedFromBlock(WvCurveRec& curve, const uint8_t (&block)[kWvSavedBlockBytes]);
