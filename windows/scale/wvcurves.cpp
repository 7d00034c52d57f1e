/*
 * Keeps the pool of curve records and manages the buffers they own. WvRegRecsInit clears a record,
 * WvRegCvInit sets its start values, WvRegCvFromBlocks fills it and WvRegCvCopy duplicates it. The
 * result buffer lives in gWvResultRecs and is found by the record's place in the pool, not by its
 * Idx field. WvRegSaveStg and WvRegRestoreStg move the instrument's display values between the
 * settings and a snapshot in the record, part of which also travels as a fixed byte block.
 */
#include "windows/scale/wvcurves.h"

#include <charconv>
#include <cstring>
#include <functional>

#include "decode/stgrec.h"
#include "decode/submode_texts.h"
#include "decode/units.h"
#include "frame/captions.h"
#include "frame/format.h"
#include "frame/operators.h"
#include "orvwav.h"
#include "platform/locale.h"
#include "windows/scale/wvcurveimg.h"
#include "windows/trace/wvpools.h"

WvCurveRec gWvCurveRecs[kWvSweepMax];

namespace {

constexpr int32_t kIdNotApplicable = 15983;  // "- - -"
constexpr int16_t kCmdBadBlock = 16, kCmdNoMemory = 23;

bool ValidIdx(int16_t idx) { return idx >= 0 && idx < kWvSweepMax; }

// The pool index of a record by its place, -1 for a record outside the pool.
int16_t PlaceOf(const WvCurveRec& c) {
    // std::less orders pointers from unrelated objects too, where a plain < would give no
    // dependable answer for a record outside the array.
    const std::less<const WvCurveRec*> before;
    if (before(&c, gWvCurveRecs) || !before(&c, gWvCurveRecs + kWvSweepMax)) return -1;
    return int16_t(&c - gWvCurveRecs);
}

// The result buffer belongs to the pool's record of the same place only: a
// record outside the pool (an undo copy) never frees or fills the buffer of
// the sweep whose index it carries, and a pool record owns its own whatever
// its index field still says.
GenElems* ResBufOf(const WvCurveRec& c) {
    const int16_t i = PlaceOf(c);
    return i >= 0 ? &gWvResultRecs[i].DtvBlock : nullptr;
}

// The value of a step text written with "."; 0 when it holds no number.
double StepValue(const std::string& text) {
    double v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && *b == ' ') ++b;
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand: "
    // +0.5" is read as 0.5.
    if (b < e && *b == '+') ++b;
    if (std::from_chars(b, e, v).ec != std::errc()) return 0;
    return v;
}

// Empty columns: the record's handles were given to another record or freed.
void ForgetSlots(WvCurveRec& c) {
    for (auto& kind : c.Slots)
        for (WvCurveSlotRec& s : kind) s = WvCurveSlotRec{0, -1, 0, 0};
}

}  // namespace

// ---- slots and the result buffer --------------------------------------------

int16_t WvRegSlotAlloc(WvCurveSlotRec& slot, int32_t count, bool dense) {
    // On success only the handles are set; Count and AllValid stay the caller's to fill. On
    // failure both buffers are freed, so a slot is not left with samples but no positions.
    if (GenElemsAlloc(&slot.SmpBuf, count, 4, 1) != 0) {
        WvRegSlotFree(slot);
        return -1;
    }
    if (dense) {
        // A dense column has no positions, and readers tell it by PosBuf being 0, so an older
        // position buffer has to go.
        GenElemsFree(&slot.PosBuf);
    } else if (GenElemsAlloc(&slot.PosBuf, count, 4, 1) != 0) {
        WvRegSlotFree(slot);
        return -1;
    }
    return 0;
}

// An empty source empties the destination. A PosBuf of 0 in the source makes the copy dense as
// well. Any failure leaves the destination freed, with Count 0 and AllValid -1.
int16_t WvRegSlotCopy(WvCurveSlotRec& src, WvCurveSlotRec& dst) {
    if (src.SmpBuf == 0) {
        WvRegSlotFree(dst);
        return 0;
    }
    if (WvRegSlotAlloc(dst, src.Count, src.PosBuf == 0) != 0) return -1;
    dst.Count = src.Count;
    dst.AllValid = src.AllValid;
    int16_t rc = GenElemsCopy(&src.SmpBuf, &dst.SmpBuf, src.Count, 4);
    if (rc == 0 && src.PosBuf != 0) rc = GenElemsCopy(&src.PosBuf, &dst.PosBuf, src.Count, 4);
    if (rc != 0) WvRegSlotFree(dst);
    return rc;
}

void WvRegSlotFree(WvCurveSlotRec& slot) {
    GenElemsFree(&slot.SmpBuf);
    GenElemsFree(&slot.PosBuf);
    slot.Count = 0;
    slot.AllValid = -1;
}

int16_t WvRegResAlloc(const WvCurveRec& curve) {
    GenElems* h = ResBufOf(curve);
    if (!h) return -1;
    if (GenElemsAlloc(h, kWvResBufBytes, 1, 1) != 0) {
        GenElemsFree(h);
        return -1;
    }
    return 0;
}

int16_t WvRegResCopy(const WvCurveRec& src, const WvCurveRec& dst) {
    GenElems* d = ResBufOf(dst);
    if (!d) return 0;  // an undo copy keeps no result buffer
    GenElems* s = ResBufOf(src);
    if (s == d) return 0;
    if (!s || *s == 0) {
        GenElemsFree(d);
        return 0;
    }
    if (WvRegResAlloc(dst) != 0) return -1;
    const int16_t rc = GenElemsCopy(s, d, kWvResBufBytes, 1);
    if (rc != 0) GenElemsFree(d);
    return rc;
}

void WvRegResFree(const WvCurveRec& curve) {
    if (GenElems* h = ResBufOf(curve)) GenElemsFree(h);
}

// ---- records -------------------------------------------------------------------

int16_t WvRegRecsInit(int16_t wvNo) {
    if (wvNo < 1 || wvNo > kWvSweepMax) return -1;
    const int16_t idx = int16_t(wvNo - 1);
    WvCurveRec& c = gWvCurveRecs[idx];
    // Whatever the record still holds is let go of before it is cleared.
    c.Idx = idx;
    WvRegCvFree(c);
    // Plain member-wise assignment overwrites the handles, which is why WvRegCvFree has to run
    // first.
    c = WvCurveRec{};
    WvSettingsRec& s = gWvSettingsRecs[idx];
    std::memset(&s, 0, sizeof s);
    StgUpgradeRec(s, 0);
    return idx;
}

// Sets start values only and does not touch Slots or free anything; sample buffers already in the
// record stay there.
void WvRegCvInit(WvCurveRec& c, int16_t wvNo, int16_t idx, int16_t tag) {
    c.Idx = idx;
    c.WvNo = wvNo;
    c.LastKind = 0;
    c.Label.clear();
    c.Tag = tag;
    c.Date = LocNowSerial();
    c.YRes = 0.1;
    c.YDiv = 1;
    c.YBottom = 0;
    c.YDivs = 10;
    c.YLadder = 1;
    c.Points = 0;
    c.XDiv = 0;
    c.XStart = 0;
    c.XDivs = 10;
    c.XLadder = 1;
    // With 0 here the next WvRegCvPrepare takes a new snapshot of the display values.
    c.StgSaved = 0;
    c.Model.clear();
    c.Serial.clear();
    c.Operator = MeasPersonGet();
    c.Remark = LangStr(kIdNotApplicable);
    c.Hdr.MagPhase = 0;
    c.HdrMem.MagPhase = 0;
    c.Hdr.Aux9 = 0;
    c.Hdr.Aux10 = 0;
    c.Hdr.SmithZoom = 0;
    c.Hdr.SmithZoomFactor = 2;
    c.Hdr.SmithCentreX = 80;
    c.Hdr.SmithCentreY = 54;
    c.Hdr.Aux11 = 0;
    if (ValidIdx(idx)) MetResultPrepare(gWvResultRecs[idx]);
}

// Runs the trace library on images of both records and translates its result: 1 becomes 16, 2
// becomes 23, and any other value is reported as 0.
int16_t WvRegCvFromBlocks(WvCurveRec& curve, WvSettingsRec& settings, int16_t kind, const GenElems* blocks,
                          int16_t count, uint8_t version) {
    GenElems handles[2] = {0, 0};
    for (int16_t i = 0; i < count && i < 2; ++i) handles[i] = blocks[i];
    curve.LastKind = kind;
    WvCurveImg img;
    WvRegCvToImg(curve, img);
    WvSettingsImg stg;
    StgRecToImg(settings, stg);
    const int16_t rc = WvExtractRegData(&img, &stg, handles, 2, count, kind, version);
    // Both images are copied back before rc is looked at, because the library may have allocated
    // or freed buffers in the image even when it reports an error; skipping this would leave old
    // handles in the record.
    WvRegCvFromImg(curve, img);
    StgRecFromImg(settings, stg);
    switch (rc) {
    case 1: return kCmdBadBlock;
    case 2: return kCmdNoMemory;
    default: return 0;
    }
}

// In MeasMode 3 SvRefUnit holds the sensor's unit, and neither the division count nor the header
// units are saved. WvRegRestoreStg picks its branch by the same field, so MeasMode must not change
// between the two calls.
void WvRegSaveStg(WvCurveRec& c, const WvSettingsRec& s) {
    if (s.MeasMode == 3) {
        c.SvRefUnit = s.PsUnit;  // the power sensor's display unit
    } else {
        c.SvYDivs = uint8_t(c.YDivs);
        c.SvRefUnit = s.RefUnit;
        c.InstrRef.RefUnit = c.Hdr.RefUnit;
        c.InstrRefMem.RefUnit = c.HdrMem.RefUnit;
    }
    // WvRegCvPrepare saves only while this is 0, so later display changes do not overwrite the
    // first snapshot.
    c.StgSaved = -1;
    c.SvMemShown = s.MemTraceOn;
    c.SvRefLevel = s.RefLevel;
    c.SvScale = s.ScaleCode;
    c.SvTraceMath = s.TraceMath;
    c.SvGdScale = s.TgGdScale;
    c.SvTgDisplay = s.TgDisplay;
    // The flag is cut to one byte, so -1 is kept as 255; the restore turns any non-zero byte back
    // into -1.
    c.SvPhaseWrap = uint8_t(s.PhaseWrap & 0xFF);
    c.SvPhaseDiv = s.PhaseRange;
    c.InstrRef.RefLevel = c.Hdr.RefLevel;
    c.InstrRef.ScaleCode = c.Hdr.ScaleCode;
    c.InstrRefMem.RefLevel = c.HdrMem.RefLevel;
    c.InstrRefMem.ScaleCode = c.HdrMem.ScaleCode;
    if (ValidIdx(c.Idx)) {
        const WvResultRec& r = gWvResultRecs[c.Idx];
        c.SvResValue = r.Value;
        c.SvResUnit = r.Unit;
        c.SvResScale = r.Scale;
        c.SvResLumUnit = r.TvLumUnit;
    }
}

// Writes the snapshot back without testing StgSaved, so the caller must know that one was taken.
// The snapshot itself stays and can be restored again.
void WvRegRestoreStg(WvCurveRec& c, WvSettingsRec& s) {
    if (s.MeasMode == 3) {
        s.PsUnit = c.SvRefUnit;
    } else {
        c.YDivs = c.SvYDivs;
        s.RefUnit = c.SvRefUnit;
        c.Hdr.RefUnit = c.InstrRef.RefUnit;
        c.HdrMem.RefUnit = c.InstrRefMem.RefUnit;
    }
    s.MemTraceOn = c.SvMemShown;
    s.RefLevel = c.SvRefLevel;
    s.ScaleCode = c.SvScale;
    s.TraceMath = uint8_t(c.SvTraceMath);
    s.TgGdScale = c.SvGdScale;
    s.TgDisplay = c.SvTgDisplay;
    s.PhaseWrap = c.SvPhaseWrap ? -1 : 0;
    s.PhaseRange = c.SvPhaseDiv;
    c.Hdr.RefLevel = c.InstrRef.RefLevel;
    c.Hdr.ScaleCode = c.InstrRef.ScaleCode;
    c.HdrMem.RefLevel = c.InstrRefMem.RefLevel;
    c.HdrMem.ScaleCode = c.InstrRefMem.ScaleCode;
    if (ValidIdx(c.Idx)) {
        WvResultRec& r = gWvResultRecs[c.Idx];
        r.Value = c.SvResValue;
        r.Unit = c.SvResUnit;
        r.Scale = c.SvResScale;
        r.TvLumUnit = c.SvResLumUnit;
    }
}

// The destination's old buffers are freed before anything is copied, so after a failure its former
// contents are gone. Copying a record onto itself returns at once and leaves dstStg as it is.
int16_t WvRegCvCopy(const WvCurveRec& src, const WvSettingsRec& srcStg, WvCurveRec& dst, WvSettingsRec& dstStg) {
    if (&src == &dst) return 0;
    WvRegCvFree(dst);
    // The destination stays the record of its own slot: a pool record's
    // index is its place, and the result buffer of that index its own.
    const int16_t place = PlaceOf(dst);
    const int16_t idx = place >= 0 ? place : dst.Idx, wvNo = dst.WvNo;
    dst = src;
    dst.Idx = idx;
    dst.WvNo = wvNo;
    if (&srcStg != &dstStg) std::memcpy(&dstStg, &srcStg, sizeof dstStg);
    // After the assignment both records hold the same handles. Without this step the slot copies
    // would allocate into, or free, the source's buffers.
    ForgetSlots(dst);
    auto& from = const_cast<WvCurveRec&>(src);
    for (int s = 0; s < kWvCurveSlots; ++s)
        for (int k = 0; k < kWvCurveKinds; ++k) {
            const int16_t rc = WvRegSlotCopy(from.Slots[k][s], dst.Slots[k][s]);
            if (rc != 0) {
                WvRegCvFree(dst);
                return rc;
            }
        }
    const int16_t rc = WvRegResCopy(src, dst);
    if (rc != 0) WvRegCvFree(dst);
    return rc;
}

void WvRegCvFree(WvCurveRec& c) {
    for (auto& kind : c.Slots)
        for (WvCurveSlotRec& s : kind) WvRegSlotFree(s);
    WvRegResFree(c);
}

// A mode missing from the lists gives an empty text. WvRegCvPrepare uses the result as the label
// of a curve that has none.
std::string WvRegMeasText(WvSettingsRec& s) {
    switch (s.MeasMode) {
    case 2: case 4: case 5: case 6: case 7: case 10: case -7: case -8:
        return StgMeasSubText(s, false);
    case 11:
        return s.IsoChanMeas ? StgMeasSubText(s, false) : StgMeasModeText(s);
    case 1: case 3: case 8: case 9: case 12: case -1: case -2: case -4: case -5: case -6: case -9:
        return StgMeasModeText(s);
    default:
        return "";
    }
}

namespace {

// A step from its number text: 0 stands for the text "1E0"; the exponent of
// the last non-zero digit, and the text's other exponent by fmtMode.
void SetStep(const std::string& text, double& step, int16_t& resExp, int16_t& fmtExp, int16_t fmtMode) {
    std::string t = text;
    step = StepValue(t);
    // An unreadable text also arrives here as 0, so "abc" gives step 1 just as "0" does. The text
    // is replaced together with the value so that the exponents match the step.
    if (step == 0) {
        t = "1E0";
        step = 1;
    }
    resExp = StrDigitExp(t, 2);
    fmtExp = StrDigitExp(t, fmtMode);
}

}  // namespace

void WvRegSetXStep(const std::string& text, WvCurveRec& c) { SetStep(text, c.XStep, c.XResExp, c.XFmtExp, 1); }

void WvRegSetYRes(const std::string& text, WvCurveRec& c) { SetStep(text, c.YRes, c.YResExp, c.YFmtExp, 0); }

bool WvRegHasMemCv(const WvCurveRec& c) { return c.Slots[1][0].Count != 0; }

bool WvRegMemCvShown(const WvCurveRec& c, const WvSettingsRec& s) {
    return WvRegHasMemCv(c) && s.MemTraceOn != 0;
}

// ---- the stored block of the saved display values ---------------------------

namespace {

// Little-endian whatever the machine: the window files fix the order.
template <class T>
void PutLe(uint8_t* block, int at, T v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    for (size_t i = 0; i < sizeof v; ++i) block[at + int(i)] = uint8_t(bits >> (8 * i));
}

template <class T>
T GetLe(const uint8_t* block, int at) {
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= uint64_t(block[at + int(i)]) << (8 * i);
    T v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

void WvRegSavedToBlock(const WvCurveRec& c, uint8_t (&b)[kWvSavedBlockBytes]) {
    // Bytes 13 and 19 belong to no field; clearing the block first gives them a fixed value.
    std::memset(b, 0, sizeof b);
    PutLe(b, 0, c.StgSaved);
    b[2] = c.SvMemShown;
    b[3] = c.SvRefUnit;
    PutLe(b, 4, c.SvRefLevel);
    b[12] = c.SvScale;
    PutLe(b, 14, c.SvTraceMath);
    b[16] = c.SvGdScale;
    b[17] = c.SvTgDisplay;
    b[18] = c.SvPhaseWrap;
    PutLe(b, 20, c.SvPhaseDiv);
}

// Reads the same offsets as WvRegSavedToBlock, so both must change together. SvYDivs, the SvRes
// values and the InstrRef levels are not in the block and keep what the record held.
void WvRegSavedFromBlock(WvCurveRec& c, const uint8_t (&b)[kWvSavedBlockBytes]) {
    c.StgSaved = GetLe<int16_t>(b, 0);
    c.SvMemShown = b[2];
    c.SvRefUnit = b[3];
    c.SvRefLevel = GetLe<double>(b, 4);
    c.SvScale = b[12];
    c.SvTraceMath = GetLe<int16_t>(b, 14);
    c.SvGdScale = b[16];
    c.SvTgDisplay = b[17];
    c.SvPhaseWrap = b[18];
    c.SvPhaseDiv = GetLe<double>(b, 20);
}
