#include "libs/orvwav/wav_fixture.h"

#include <cstring>

namespace wvt {

int32_t Db(double db) { return static_cast<int32_t>(db * kCountsPerDb); }

Curve::Curve(int32_t points, double xStart, double xStep) {
    rec.Points = points;
    rec.XStart = xStart;
    rec.XStep = xStep;
    rec.NoValue = 1e33;
    for (WvCurveHdrRec* h : {&rec.Hdr, &rec.HdrMem}) {
        h->ScaleCode = 0;
        h->RefUnit = 22;
        h->DataUnit = 22;
    }
}

Curve::~Curve() {
    for (auto& kind : rec.Slots)
        for (WvCurveSlotRec& slot : kind) {
            GenElemsFree(&slot.SmpBuf);
            GenElemsFree(&slot.PosBuf);
        }
}

GenElems Array(const std::vector<int32_t>& values) {
    GenElems h = 0;
    GenElemsAlloc(&h, static_cast<int32_t>(values.size()), 4, 0);
    if (auto* p = static_cast<int32_t*>(GenElemsLock(&h))) {
        if (!values.empty()) std::memcpy(p, values.data(), values.size() * 4);
        GenElemsUnlock(&h);
    }
    return h;
}

std::vector<int32_t> Read(GenElems handle, int32_t count) {
    std::vector<int32_t> out;
    auto* p = static_cast<int32_t*>(GenElemsLock(&handle));
    if (!p) return out;
    out.assign(p, p + count);
    GenElemsUnlock(&handle);
    return out;
}

void Curve::Set(int kind, int slot, const std::vector<int32_t>& samples,
                const std::vector<int32_t>& positions) {
    WvCurveSlotRec& s = Slot(kind, slot);
    GenElemsFree(&s.SmpBuf);
    GenElemsFree(&s.PosBuf);
    s.SmpBuf = Array(samples);
    if (!positions.empty()) s.PosBuf = Array(positions);
    s.Count = static_cast<int32_t>(samples.size());
}

std::vector<int32_t> Curve::Get(int kind, int slot) const {
    const WvCurveSlotRec& s = rec.Slots[kind][slot];
    if (s.SmpBuf == 0) return {};
    return Read(s.SmpBuf, s.Count);
}

Block::Block(const std::vector<uint8_t>& bytes) {
    GenElemsAlloc(&handle, static_cast<int32_t>(bytes.size()), 1, 0);
    GenVbStrToGlobal(handle, 0, bytes.data(), static_cast<int32_t>(bytes.size()));
}

Block::~Block() { GenElemsFree(&handle); }

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

WvSettingsImg Settings() {
    WvSettingsImg s{};
    s.StartFreq = 1e6;
    s.StopFreq = 4e6;
    s.RefUnit = 22;
    s.ScaleCode = 0;
    s.RefLevel = -12.3;
    s.RefOffset = 0.0;
    s.TransducerOffset = 0.0;
    s.Impedance = 0;
    s.MeasMode = 1;
    s.PhaseRange = 45.0;
    return s;
}

}  // namespace wvt
