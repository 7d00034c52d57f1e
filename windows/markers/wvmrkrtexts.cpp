/*
 * Answers marker readouts from texts kept per window pool slot, so an unchanged marker costs a key
 * and a short search. WvMrkrReadoutTextsKept hashes the inputs through Key, looks for an entry
 * with that key and calls WvMrkrReadoutTexts on a miss. Whatever WvMrkrReadoutTexts reads has to
 * be part of Key, otherwise a stale text comes back. An open batch shares the sweep part of the
 * keys between calls, so sweep data must not change until it ends.
 */
#include "windows/markers/wvmrkrtexts.h"

#include <vector>

#include "decode/units.h"
#include "frame/captions.h"
#include "frame/settings.h"
#include "windows/markers/wvmarkers.h"
#include "windows/markers/wvmrkr.h"
#include "windows/markers/wvmrkrread.h"
#include "windows/render/wvkeyhash.h"
#include "windows/trace/wvpools.h"
#include "windows/winview.h"

int32_t gWvMrkrTextsHits = 0;

namespace {

struct Texts {
    uint64_t key = 0;
    // Kept when false too, so a readout that shows nothing is also answered without being worked
    // out again.
    bool shown = false;
    std::string xText, xUnit, value, unit, next, nextUnit;
};
// A window's readouts: a few per marker and sweep. Past this many the
// oldest are of no more use (the markers have moved on), so all go.
constexpr size_t kKeptMax = 96;
std::vector<Texts> gWvMrkrKept[kWvWinMax + 1];

// While a batch is open the sweeps' keys are worked out once each.
int32_t gBatchDepth = 0;
std::vector<std::pair<int16_t, uint64_t>> gBatchSweeps;

uint64_t SweepKey(int16_t wv) {
    if (gBatchDepth > 0)
        for (const auto& [s, key] : gBatchSweeps)
            if (s == wv) return key;
    WvKeyHash k;
    WvKeySweep(k, wv);
    if (gBatchDepth > 0) gBatchSweeps.emplace_back(wv, k.h);
    return k.h;
}

void Marker(WvKeyHash& k, const WvWindowRec& w, int16_t m) {
    if (m < 1 || m > kWvMarkers) return;
    k.Double(w.Markers[m].Xval);
    k.Double(w.Markers[m].ReadoutX);
}

// Everything the readout of marker m on sweep wv is made from.
uint64_t Key(const WvWindowRec& w, int16_t wv, int16_t m) {
    WvKeyHash k;
    k.Word(uint64_t(uint16_t(wv)) << 16 | uint16_t(m));
    k.Word(uint64_t(uint16_t(w.WinNo)) << 8 | (WinGetViewCursors(w.WinNo) ? 1u : 0u));
    for (int16_t i = 1; i <= kWvMarkers; ++i) k.Word(uint64_t(uint32_t(WvMrkrGetType(w, i))));
    Marker(k, w, m);
    // Marker 1 and the reference marker are in the key because delta readouts subtract their x; a
    // move of either has to miss.
    Marker(k, w, 1);
    Marker(k, w, WvMrkrFindRef(w));
    k.Raw(w.MrkFormat);
    k.Raw(w.Z0);
    k.Word(SweepKey(wv));
    // The number and unit texts: separators, sensor, instrument family.
    k.Str(IniDecimalSep());
    k.Str(IniTimeSep());
    k.Str(gStgSensorModel);
    if (gLangFamilyName) k.Str(gLangFamilyName());
    return k.h;
}

}  // namespace

bool WvMrkrReadoutTextsKept(WvWindowRec& w, int16_t wv, int16_t m, std::string& xText, std::string& xUnit,
                            std::string& value, std::string& unit, std::string& next, std::string& nextUnit) {
    // A window outside the pool has no slot to keep texts in, so they are worked out directly.
    if (w.PoolIdx < 1 || w.PoolIdx > kWvWinMax || wv <= 0)
        return WvMrkrReadoutTexts(w, wv, m, xText, xUnit, value, unit, next, nextUnit);
    const uint64_t key = Key(w, wv, m);
    std::vector<Texts>& kept = gWvMrkrKept[w.PoolIdx];
    const auto give = [&](const Texts& t) {
        xText = t.xText;
        xUnit = t.xUnit;
        value = t.value;
        unit = t.unit;
        next = t.next;
        nextUnit = t.nextUnit;
        return t.shown;
    };
    for (const Texts& t : kept) {
        if (t.key != key) continue;
        ++gWvMrkrTextsHits;
        return give(t);
    }
    Texts t;
    t.key = key;
    t.shown = WvMrkrReadoutTexts(w, wv, m, t.xText, t.xUnit, t.value, t.unit, t.next, t.nextUnit);
    // Has to come before the push: t is moved from there, and its strings are unspecified
    // afterwards.
    const bool shown = give(t);
    if (kept.size() >= kKeptMax) kept.clear();
    kept.push_back(std::move(t));
    return shown;
}

void WvMrkrTextsBatchBegin() { ++gBatchDepth; }

void WvMrkrTextsBatchEnd() {
    // Only the outermost end drops the shared sweep keys; an end without a begin is ignored.
    if (gBatchDepth > 0 && --gBatchDepth == 0) gBatchSweeps.clear();
}

void WvMrkrTextsDrop(int16_t poolIdx) {
    if (poolIdx >= 1 && poolIdx <= kWvWinMax) gWvMrkrKept[poolIdx].clear();
}

void WvMrkrTextsClear() {
    for (std::vector<Texts>& kept : gWvMrkrKept) kept.clear();
}
