// Marker searches on the trace (kind 0): highest point, next lower peak,
// lowest point and the channel-scan maximum. Levels are compared as signed
// numbers, but a reserved sample (invalid, no value, beyond the trace) is no
// level: it is never a peak, a minimum or a reference.
#include "arith_internal.h"
#include "marker_internal.h"
#include "wvconvert_internal.h"

namespace {

constexpr uint8_t kUnitS = 7;
constexpr uint8_t kUnitDeg = 11;
constexpr int32_t kNoRef = 301;        // reference index of a search without one
constexpr int32_t kMiddle = 150;       // result of a search that found nothing
constexpr int32_t kLastPoint = 300;
// Beyond every level, for references and best-so-far values.
constexpr int64_t kBelowAll = INT64_MIN / 4;
constexpr int64_t kAboveAll = INT64_MAX / 4;

int32_t WvMax(int32_t a, int32_t b) { return a > b ? a : b; }

// The phase curve of a magnitude/phase trace in the phase display.
bool WvShowsPhase(const WvMarkerTrace* t) { return t->Shown == 1; }

// How far the trace must fall from a peak, or rise from a dip, in pass k. Levels use k dB, so 6 dB
// in the first pass; a phase uses k times 8 % of PhaseRange, which is 21.6 degrees for a range of
// 45 and k = 6.
int64_t WvSearchStep(const WvMarkerTrace* t, int k) {
    const WvSettingsImg* st = t->Settings;
    const uint8_t scale = st->ScaleCode;
    if (scale == 25 || WvShowsPhase(t))
        return int64_t(k) * ConvertUnitToDetectorData(0.08 * st->PhaseRange, kUnitDeg, 0.0,
                                                      kUnitDeg, 3);
    // The range test keeps the index inside the seven entries: scale 26 reads the first, 32 the
    // last.
    if (scale >= 26 && scale <= 32) {
        static const double kBase[] = {0.1e-9, 0.2e-9, 0.5e-9, 1e-9, 2e-9, 5e-9, 10e-9};
        return int64_t(k) * ConvertUnitToDetectorData(kBase[scale - 26], kUnitS, 0.0, kUnitS, 3);
    }
    return static_cast<int64_t>(k * kWvCountsPerDb);
}

// The level that a peak search started at index c is measured against.
int64_t WvRefLevel(const WvMarkerTrace* t, int32_t c, int64_t none, int64_t reserved) {
    // An index of 301 or more means a search without a reference. The caller picks the substitute
    // levels, and so decides which peaks or dips pass its comparison.
    if (c >= kNoRef) return none;
    int32_t r;
    return WvTraceLvl(t, c, &r) ? r : reserved;
}

}  // namespace

int32_t WvWrapLvl(const WvMarkerTrace* t, int32_t phase) {
    // Only the low byte of PhaseWrap decides.
    if (!WvIsReserved(phase) && (t->Settings->PhaseWrap & 0xFF) != 0)
        DetectorDataWrap(&phase, &phase);
    return phase;
}

bool WvTraceLvl(const WvMarkerTrace* t, int32_t i, int32_t* level) {
    // An index outside the array reads as no value, so the searches skip it like a gap.
    auto at = [i](const WvView& v) { return v.Data && i >= 0 && i < v.Len ? v.Data[i] : kWvNoValue; };
    const int32_t p = at(t->Primary);
    int32_t v;
    if (t->Shown >= 0) {
        // The one curve the window draws, with the trace math it draws.
        v = t->Math >= 2 && t->Math <= 4 ? WvMathLvl(t, i, p, kWvNoValue)
            : WvShowsPhase(t)            ? WvWrapLvl(t, p)
                                         : p;
    } else if (t->Settings->ScaleCode == 25) {
        // A phase scale over two columns reads the secondary one; a trace of
        // one column holds the phase in its only array.
        v = WvWrapLvl(t, t->Secondary.Data ? at(t->Secondary) : p);
    } else if (t->Math >= 2 && t->Math <= 4) {
        // Reached only by traces that are not magnitude/phase and not on a phase scale; both
        // columns go into the math.
        v = WvMathLvl(t, i, p, at(t->Secondary));
    } else {
        v = p;
    }
    *level = v;
    // The level is stored even when it is reserved, so callers have to go by the return value.
    return !WvIsReserved(v);
}

int32_t WvMathLvl(const WvMarkerTrace* t, int32_t i, int32_t p, int32_t s) {
    // The shown curve of a magnitude/phase trace against the same curve of
    // the memory.
    const int32_t m0 = WvPntLvl(i, t->Shown > 0 ? t->Shown : 0, t->Curve, 1);
    const int32_t m1 = WvPntLvl(i, 1, t->Curve, 1);
    int32_t a = kWvNoValue, b = kWvNoValue;
    auto diff = [t](int32_t trace, int32_t mem) {
        if (WvIsReserved(trace) || WvIsReserved(mem)) return kWvNoValue;
        // The difference is formed in 64 bits and then limited, as two 32-bit levels far apart
        // could overflow.
        return WvLvlSaturate(t->Math == 2 ? int64_t(mem) - trace : int64_t(trace) - mem);
    };
    // For any other Math value both differences stay without a value, and the result is
    // kWvInvalid.
    if (t->Math == 2 || t->Math == 3) {
        a = diff(p, m0);
        b = diff(s, m1);
    }
    if (WvIsReserved(a)) return kWvInvalid;
    // The second column counts only where the trace has one.
    if (!t->Secondary.Data) return a;
    if (WvIsReserved(b)) return kWvInvalid;
    // Auto Peak takes the larger of the two differences. Other detectors use the first, though a
    // reserved second one has already made the point invalid.
    return t->Detector == 2 ? WvMax(a, b) : a;
}

// Finds the highest peak below the level at c, first with a 6-step fall and then with smaller ones
// down to 1, so broad peaks win over ripple. With c = 301 the reference lies below every level, no
// peak can pass, and the search comes down to the highest sample at the end.
int32_t WvMrkrPeakSearch(const WvMarkerTrace* t, int32_t c, int32_t start, int32_t stop) {
    const int64_t ref = WvRefLevel(t, c, kBelowAll, kAboveAll);
    int32_t result = c;
    int32_t level;
    for (int k = 6; k >= 1; --k) {
        const int64_t v = WvSearchStep(t, k);
        int64_t best = kBelowAll, top = 0, low = 0;
        int32_t cand = 0;
        bool started = false, rising = false, accepted = false;
        for (int32_t i = start; i <= stop; ++i) {
            if (!WvTraceLvl(t, i, &level)) continue;
            const int64_t cur = level;
            // The first valid sample only sets the baseline, so a trace that falls from its start
            // has no peak there.
            if (!started) {
                top = low = cur;
                started = true;
                continue;
            }
            // A new high, or a rise of more than v out of a dip, starts a new candidate. With v =
            // 6 dB, a fall to 2, on to -10 and a rise to -3 starts one at -3, although that is
            // still below 2.
            if (cur > top || cur > low + v) {
                top = low = cur;
                cand = i;
                rising = true;
            } else if (cur < low) {
                low = cur;
            }
            // A candidate becomes a peak only once the trace has dropped more than v below it:
            // with levels 0, 10, 2 dB and v = 6 dB, the 2 confirms the 10. A rise still running at
            // stop is not confirmed.
            if (rising && cur < top - v) {
                low = cur;
                if (top < ref && top > best) {
                    best = top;
                    result = cand;
                    accepted = true;
                } else if (top == ref && cand > c) {
                    result = cand;
                    accepted = true;
                }
                top = cur;
                rising = false;
            }
        }
        // The first step size that yields a peak ends the search; finer ones are not tried.
        if (accepted) return result;
    }
    // No pass found a peak, so the highest sample in the range is taken, the leftmost of equals.
    // Without a single valid level the result stays c.
    int64_t best = kBelowAll;
    for (int32_t i = start; i <= stop; ++i) {
        if (WvTraceLvl(t, i, &level) && level > best) {
            best = level;
            result = i;
        }
    }
    return result;
}

// The peak search turned upside down: the lowest dip above the reference, confirmed by a rise of
// more than v. Here a search without a reference also gets one below every level, so each
// confirmed dip qualifies and the passes do take part.
int32_t WvMrkrMinSearch(const WvMarkerTrace* t, int32_t c, int32_t start, int32_t stop) {
    const int64_t ref = WvRefLevel(t, c, kBelowAll, kBelowAll);
    int32_t result = c;
    int32_t level;
    for (int k = 6; k >= 1; --k) {
        const int64_t v = WvSearchStep(t, k);
        int64_t best = kAboveAll, bottom = 0, high = 0;
        int32_t cand = 0;
        bool started = false, falling = false, accepted = false;
        for (int32_t i = start; i <= stop; ++i) {
            if (!WvTraceLvl(t, i, &level)) continue;
            const int64_t cur = level;
            if (!started) {
                bottom = high = cur;
                started = true;
                continue;
            }
            // A new low, or a fall of more than v from the last high, starts a new candidate.
            if (cur < bottom || cur < high - v) {
                bottom = high = cur;
                cand = i;
                falling = true;
            } else if (cur > high) {
                high = cur;
            }
            if (falling && cur > bottom + v) {
                high = cur;
                if (bottom > ref && bottom < best) {
                    best = bottom;
                    result = cand;
                    accepted = true;
                } else if (bottom == ref && cand > c) {
                    result = cand;
                    accepted = true;
                }
                bottom = cur;
                falling = false;
            }
        }
        if (accepted) return result;
    }
    // A trace that only falls has no confirmed dip; its last and lowest sample is found here.
    int64_t best = kAboveAll;
    for (int32_t i = start; i <= stop; ++i) {
        if (WvTraceLvl(t, i, &level) && level < best) {
            best = level;
            result = i;
        }
    }
    return result;
}

// Highest stored sample strictly below the one at c, without regard to peak shape, trace math or
// phase wrapping. For samples 5, 9, 7, 9 and c = 1 the result is index 2; the equal 9 is passed
// over. If nothing is lower, c is returned.
int32_t WvMrkrMaxBelow(const WvMarkerTrace* t, int32_t c, bool limited, int32_t start,
                       int32_t stop) {
    const WvView& values = t->Primary;
    auto at = [&values](int32_t i) {
        return values.Data && i >= 0 && i < values.Len ? values.Data[i] : kWvNoValue;
    };
    int64_t ref = kAboveAll;
    int32_t result = -1;
    // Without a reference every valid sample qualifies, and -1 tells the caller that there was
    // none.
    if (c <= kLastPoint) {
        result = c;
        const int32_t s = at(c);
        if (WvIsReserved(s)) return c;
        ref = s;
    }
    // An unlimited search covers the whole trace and drops the caller's range.
    if (!limited) {
        start = 0;
        stop = kLastPoint;
    }
    int64_t best = kBelowAll;
    for (int32_t i = start < 0 ? 0 : start; i <= stop && i < values.Len; ++i) {
        const int32_t s = at(i);
        if (!WvIsReserved(s) && s < ref && s > best) {
            best = s;
            result = i;
        }
    }
    return result;
}

bool WvMarkerTraceLock(WvMarkerTrace* t, const WvCurveImg* curve, const WvSettingsImg* settings,
                       uint8_t detector, uint8_t math) {
    *t = {};
    t->Curve = curve;
    t->Settings = settings;
    t->Detector = detector;
    t->Math = math;
    t->Shown = -1;
    // The record is already cleared and filled here, but nothing is locked yet.
    if (!curve || !settings) return false;
    const WvCurveSlotRec* slots = curve->Slots[0];
    if (curve->Hdr.MagPhase == -1) {
        // Magnitude and phase are two curves, not two values of one: the
        // search reads the one the window draws and its marker reads (the
        // magnitude also on the Smith chart, whose reflection grows with it).
        t->Shown = settings->MeasMode == 2 && settings->TgDisplay == 2 ? 1 : 0;
        t->Primary = WvViewLock(slots[t->Shown].SmpBuf, slots[t->Shown].Count);
        return t->Primary.Data != nullptr;
    }
    const bool second = slots[1].SmpBuf != 0;
    // With a second column, slot 1 becomes the primary and slot 0 the secondary, the reverse of
    // the slot order.
    t->Primary = WvViewLock(second ? slots[1].SmpBuf : slots[0].SmpBuf,
                            second ? slots[1].Count : slots[0].Count);
    if (second) t->Secondary = WvViewLock(slots[0].SmpBuf, slots[0].Count);
    return t->Primary.Data || t->Secondary.Data;
}

void WvMarkerTraceUnlock(WvMarkerTrace* t) {
    WvViewUnlock(&t->Primary);
    WvViewUnlock(&t->Secondary);
}

namespace {

enum class WvSearch { Peak, NextPeak, Minimum };

// Common path of the three exported searches: X values become sample indices, one index search
// runs, and its result is turned back into an X value. A null curve gives 0.0; a trace that cannot
// be locked gives the X of the middle point.
double WvMrkrSearch(WvSearch kind, const WvCurveImg* curve, const WvSettingsImg* settings,
                    uint8_t detector, uint8_t math, double currentX, int16_t limited,
                    double startX, double stopX) {
    if (!curve) return 0.0;
    WvMarkerTrace t;
    int32_t index = kMiddle;
    if (WvMarkerTraceLock(&t, curve, settings, detector, math)) {
        const int32_t start = WvXvalSmp(startX, curve, 0);
        int32_t stop = WvXvalSmp(stopX, curve, 0);
        // Nothing lies beyond the arrays: the scan ends at their end.
        const int32_t last = WvMax(t.Primary.Len, t.Secondary.Len) - 1;
        // A trace of 200 samples is scanned up to index 199 at most.
        if (stop > last) stop = last;
        // Only the next-peak search measures against the current marker; the others ignore
        // currentX.
        const int32_t c = kind == WvSearch::NextPeak ? WvXvalSmp(currentX, curve, 0) : kNoRef;
        // In MeasMode 9 both peak searches go by plain sample height. Only this search looks at
        // limited; the other two keep to start and stop whatever it says.
        if (settings->MeasMode == 9 && kind != WvSearch::Minimum)
            index = WvMrkrMaxBelow(&t, c, limited == -1, start, stop);
        else if (kind == WvSearch::Minimum)
            index = WvMrkrMinSearch(&t, c, start, stop);
        else
            index = WvMrkrPeakSearch(&t, c, start, stop);
        // Catches the -1 and 301 that the searches return when no sample was valid.
        if (index < 0 || index > kLastPoint) index = kMiddle;
    }
    // Runs after a failed lock as well, so the lock function needs no cleanup of its own.
    WvMarkerTraceUnlock(&t);
    return WvSmpXval(index, curve, 0);
}

}  // namespace

double WvMrkrPeak(const WvCurveImg* curve, const WvSettingsImg* settings, uint8_t detector,
                  uint8_t math, int16_t limited, double startX, double stopX) {
    return WvMrkrSearch(WvSearch::Peak, curve, settings, detector, math, 0.0, limited, startX,
                        stopX);
}

// The level at currentX is the reference, so calling again with the X returned steps down from
// peak to peak. When no lower peak is left, the normal search falls back to the highest sample in
// the range.
double WvMrkrNextPeak(const WvCurveImg* curve, const WvSettingsImg* settings, uint8_t detector,
                      uint8_t math, double currentX, int16_t limited, double startX,
                      double stopX) {
    return WvMrkrSearch(WvSearch::NextPeak, curve, settings, detector, math, currentX, limited,
                        startX, stopX);
}

// Takes no limited flag: the minimum search keeps to startX and stopX in every MeasMode.
double WvMrkrMinimum(const WvCurveImg* curve, const WvSettingsImg* settings, uint8_t detector,
                     uint8_t math, double startX, double stopX) {
    return WvMrkrSearch(WvSearch::Minimum, curve, settings, detector, math, 0.0, 0, startX, stopX);
}
