// Limit lines as 301-point sample arrays on a sweep's grid, and the pass/fail
// verdicts of limit lines, thresholds and the VSWR limit.
#include <algorithm>

#include "convert_util.h"

namespace {

constexpr int32_t kGridPoints = 301;
constexpr uint8_t kVerdictNone = 0;
constexpr uint8_t kVerdictFail = 1;
constexpr uint8_t kVerdictPass = 2;
constexpr int16_t kCheckOn = 2;

// The samples of a slot, locked for the lifetime of the view. A slot's count
// is only believed as far as its block reaches.
class SlotSamples {
public:
    explicit SlotSamples(OrvHandle handle) : handle_(handle) {
        if (handle_ == 0) return;
        data_ = static_cast<const int32_t*>(GenElemsLock(&handle_));
        capacity_ = data_ ? GenElemsSize(&handle_) / static_cast<int32_t>(sizeof(int32_t)) : 0;
    }
    ~SlotSamples() {
        if (data_) GenElemsUnlock(&handle_);
    }
    SlotSamples(const SlotSamples&) = delete;
    SlotSamples& operator=(const SlotSamples&) = delete;
    const int32_t* data() const { return data_; }
    int32_t Usable(int32_t count) const { return std::clamp(count, 0, capacity_); }

private:
    GenElems handle_;
    const int32_t* data_ = nullptr;
    int32_t capacity_ = 0;
};

// The line's value at x: linear within the last segment that contains x, so
// that at a vertical step the later point applies; 0 when none does.
double LineValueAt(const LimitLineRec& line, double x) {
    double value = 0.0;
    for (int k = 1; k < line.Count; ++k) {
        const GenXYRec& p0 = line.Points[k - 1];
        const GenXYRec& p1 = line.Points[k];
        if (x < p0.X || x > p1.X) continue;
        const double t = p0.X == p1.X ? 1.0 : (x - p0.X) / (p1.X - p0.X);
        value = p0.Y + (p1.Y - p0.Y) * t;
    }
    return value;
}

void FillInsideLine(double xStart, double xStop, double refLevel, double refLevelDbm,
                    uint8_t refUnit, const LimitLineRec& line, int32_t* samples) {
    // A count beyond the record's points is a corrupt line: nothing of it is
    // trusted, the array keeps its "not reached" values.
    if (line.Count < 1 || line.Count > LIMIT_LINE_MAX_POINTS) return;
    double shift;
    if (line.XScaling == 0)
        shift = 0.0;
    else if (line.XScaling == 1)
        shift = xStart + (xStop - xStart) / 2.0;
    else
        return;
    const double first = line.Points[0].X;
    const double last = line.Points[line.Count - 1].X;
    const bool relativeOnAbsolute = line.YUnit == kUnitDb && refUnit != kUnitDb;
    for (int32_t i = 0; i < kGridPoints; ++i) {
        const double x = xStart + i * (xStop - xStart) / 300.0 - shift;
        if (x < first || x > last) continue;
        const double y = LineValueAt(line, x);
        samples[i] = relativeOnAbsolute
                         ? ConvertUnitToDetectorData(y + refLevel, kUnitDb, refLevelDbm, refUnit, 0)
                         : ConvertUnitToDetectorData(y, kUnitDb, refLevelDbm, line.YUnit, 0);
    }
}

}  // namespace

int16_t FillLimitLineTrace(double xStart, double xStop, double refLevel, double refLevelDbm,
                           int16_t lower, uint8_t refUnit, const LimitLineRec* line,
                           WvCurveSlotRec* slot) {
    if (!slot) return 0;
    if (GenElemsAlloc(&slot->SmpBuf, kGridPoints, 4, 0) != 0) return 0;
    auto* samples = static_cast<int32_t*>(GenElemsLock(&slot->SmpBuf));
    if (!samples) return 0;
    if (line) {
        std::fill_n(samples, kGridPoints, lower != 0 ? DETECTOR_DATA_BEYOND : DETECTOR_DATA_INVALID);
        FillInsideLine(xStart, xStop, refLevel, refLevelDbm, refUnit, *line, samples);
    } else {
        std::fill_n(samples, kGridPoints, DETECTOR_DATA_NO_VALUE);
    }
    slot->Count = kGridPoints;
    slot->AllValid = 0;
    GenElemsUnlock(&slot->SmpBuf);
    return 0;
}

uint8_t LimitLineResult(const WvSettingsImg* settings, const WvCurveImg* curve,
                        const WvSweepImg* sweep) {
    if (!settings || !curve || !sweep) return kVerdictNone;
    const WvCurveSlotRec* traces = curve->Slots[0];
    if (curve->Hdr.SweepPos != traces[0].Count) return kVerdictNone;  // sweep not complete

    int n = 0;
    for (int k = 0; k < WV_CURVE_SLOTS; ++k)
        if (traces[k].SmpBuf != 0) ++n;
    uint8_t verdict = n > 0 ? kVerdictPass : kVerdictNone;
    if (n >= 2 && curve->Hdr.MagPhase == -1) n = 1;  // slot 1 is the phase of slot 0

    // Phase view of a tracking-generator sweep: the phase samples of slot 1
    // stand in for slot 0, optionally folded into (-180, 180] degrees.
    const bool phaseView = settings->MeasMode == 2 && settings->TgDisplay == 2;
    const bool wrap = phaseView && settings->PhaseWrap != 0;

    const WvCurveSlotRec& lowerSlot = curve->Slots[2][0];
    const WvCurveSlotRec& upperSlot = curve->Slots[3][0];
    const bool lowerLine = sweep->LowerLineCheck == kCheckOn && lowerSlot.SmpBuf != 0;
    const bool upperLine = sweep->UpperLineCheck == kCheckOn && upperSlot.SmpBuf != 0;
    const bool lowerThr = sweep->LowerThresholdCheck == kCheckOn;
    const bool upperThr = sweep->UpperThresholdCheck == kCheckOn;
    if (!lowerLine && !upperLine && !lowerThr && !upperThr) return kVerdictNone;

    const SlotSamples lowerArr(lowerLine ? lowerSlot.SmpBuf : 0);
    const SlotSamples upperArr(upperLine ? upperSlot.SmpBuf : 0);
    // An array that is there but cannot be read decides nothing.
    if ((lowerLine && !lowerArr.data()) || (upperLine && !upperArr.data())) return kVerdictNone;
    // A limit array is compared only where it has points.
    const int32_t lowerCount = lowerArr.Usable(lowerSlot.Count);
    const int32_t upperCount = upperArr.Usable(upperSlot.Count);

    for (int k = 0; k < n && verdict != kVerdictFail; ++k) {
        const WvCurveSlotRec& slot = traces[k];
        int32_t count = slot.Count;
        OrvHandle handle = slot.SmpBuf;
        if (k == 0 && phaseView) {
            handle = traces[1].SmpBuf;
            count = std::min(count, traces[1].Count);  // never beyond the phase samples
        }
        if (handle == 0) continue;
        const SlotSamples trace(handle);
        const int32_t* s = trace.data();
        if (!s) return kVerdictNone;
        count = trace.Usable(count);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t raw = s[i];
            if (raw == DETECTOR_DATA_NO_VALUE) continue;
            int32_t v = raw;
            // Reserved values keep their meaning: only phases are folded.
            if (wrap && raw != DETECTOR_DATA_INVALID && raw != DETECTOR_DATA_BEYOND)
                DetectorDataWrap(&raw, &v);
            if ((i < lowerCount && v < lowerArr.data()[i]) ||
                (i < upperCount && v > upperArr.data()[i]) ||
                (lowerThr && v < sweep->LowerThreshold) ||
                (upperThr && v > sweep->UpperThreshold)) {
                verdict = kVerdictFail;
                break;
            }
        }
    }
    return verdict;
}

uint8_t VSWRLimitResult(const WvCurveImg* curve, const WvSweepImg* sweep) {
    if (!curve || !sweep) return kVerdictNone;
    const WvCurveSlotRec& slot = curve->Slots[0][0];
    if (curve->Hdr.MagPhase != -1 || slot.SmpBuf == 0) return kVerdictNone;
    if (sweep->VswrCheck != kCheckOn) return kVerdictNone;

    const SlotSamples trace(slot.SmpBuf);
    const int32_t* s = trace.data();
    if (!s) return kVerdictNone;
    const int32_t count = trace.Usable(slot.Count);
    for (int32_t i = 0; i < count; ++i) {
        // Invalid samples and reflections of 1 or more give 1e33 and fail.
        const double vswr =
            ConvertDetectorDataToUnit(s[i], kUnitDbm, curve->Hdr.RefDbm, kUnitVswr, curve->Hdr.Impedance);
        if (vswr > sweep->VswrLimit) return kVerdictFail;
    }
    return kVerdictPass;
}
