#include "export/zqsblocks.h"

#include <cstring>

namespace {

// One field of the header at its offset, in both directions.
struct HdrCodec {
    uint8_t* b;
    bool out;  // record to block
    template <typename T>
    void F(int32_t at, T& v) {
        if (out) std::memcpy(b + at, &v, sizeof(T));
        else std::memcpy(&v, b + at, sizeof(T));
    }
};

template <typename H>
void Walk(HdrCodec c, H& h) {
    // Copies by value: the record is packed and its doubles may be unaligned,
    // so no reference is bound to a field.
#define f(at, field)                 \
    do {                             \
        auto v = h.field;            \
        c.F(at, v);                  \
        if (!c.out) h.field = v;     \
    } while (0)
    f(0, DispRef);
    f(4, DispScale);
    f(8, RefUnit);
    f(12, LevelOffset);
    f(16, Aux1);
    f(18, Aux2);
    f(20, Aux3);
    f(24, Aux4);
    f(28, DispKind);
    f(30, SweepPos);
    f(32, Aux5);
    f(33, Detector);
    f(34, Aux6);
    f(36, Aux7);
    f(40, RefLevel);
    f(48, RefDbm);
    f(56, ScaleCode);
    f(57, Impedance);
    for (int i = 0; i < 10; ++i) f(58 + i, Reserved1[i]);
    f(68, Aux8);
    f(69, Version);
    f(70, MagPhase);
    f(72, Aux9);
    f(74, Aux10);
    f(76, DataUnit);
    f(77, SmithZoom);
    f(78, SmithZoomFactor);
    f(80, SmithCentreX);
    f(82, SmithCentreY);
    f(84, Aux11);
    f(85, PhaseWrap);
    f(86, Reserved2[0]);
    f(87, Reserved2[1]);
    f(88, PhaseRange);
#undef f
}

}  // namespace

void ZqsHdrToBlock(const WvCurveHdrRec& h, uint8_t (&b)[kZqsHdrBytes]) {
    std::memset(b, 0, sizeof b);
    WvCurveHdrRec copy = h;
    Walk(HdrCodec{b, true}, copy);
}

void ZqsHdrFromBlock(WvCurveHdrRec& h, const uint8_t (&b)[kZqsHdrBytes]) {
    uint8_t tmp[kZqsHdrBytes];
    std::memcpy(tmp, b, sizeof tmp);
    Walk(HdrCodec{tmp, false}, h);
}
