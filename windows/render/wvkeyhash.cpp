/*
 * Feeds a sweep's records into a WvKeyHash, so that changed settings, texts or samples show up as
 * a changed key. WvKeySweep hashes the sweep and passes each of its records to WvKeyRecord, which
 * leaves the element blocks to Block.
 */
#include "windows/render/wvkeyhash.h"

#include <algorithm>

#include "windows/scale/wvcurves.h"
#include "windows/trace/wvpools.h"

void WvKeyHash::Block(const OrvHandle& handle) {
    auto* hd = const_cast<OrvHandle*>(&handle);
    const int32_t size = handle ? GenElemsSize(hd) : 0;
    // The size goes in even when it is 0, so an empty block still moves the hash on.
    Word(uint64_t(size));
    if (size <= 0) return;
    if (const void* p = GenElemsLock(hd)) Bytes(p, size_t(size));
    GenElemsUnlock(hd);
}

void WvKeyRecord(WvKeyHash& k, int16_t idx) {
    const WvCurveRec& c = gWvCurveRecs[idx];
    k.Raw(c);
    for (const std::string* s : {&c.Label, &c.YNote, &c.XUnit, &c.XNote, &c.Model, &c.Serial, &c.Operator, &c.Remark})
        k.Str(*s);
    for (const auto& kind : c.Slots)
        for (const WvCurveSlotRec& slot : kind) {
            k.Block(slot.PosBuf);
            k.Block(slot.SmpBuf);
        }
    k.Raw(gWvSettingsRecs[idx]);
    const WvResultRec& r = gWvResultRecs[idx];
    k.Raw(r);
    k.Block(OrvHandle(r.DtvBlock));
}

void WvKeySweep(WvKeyHash& k, int16_t wv) {
    const WvSweepRec& sw = gWvSweepRecs[wv];
    k.Raw(sw);
    for (const std::string* t : {&sw.Label, &sw.YText, &sw.XText, &sw.XUnit}) k.Str(*t);
    const int16_t last = WvLastRecIdx(wv);
    for (int16_t i = std::max<int16_t>(sw.RecFirst, 0); i <= last && i < kWvSweepMax; ++i) WvKeyRecord(k, i);
}
