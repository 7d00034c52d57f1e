#include "windows/scale/wvcurveimg.h"

#include <cstring>

#include "decode/stgrec.h"
#include "orvwav.h"

namespace {

// One field from one form into the other. The image is packed to 4 bytes, so
// its doubles may be misaligned: fields travel by pointer and memcpy, never
// through a reference to the packed member.
template <class To, class From>
void CopyField(To* to, const From* from) {
    From value;
    std::memcpy(&value, from, sizeof value);
    const To converted = static_cast<To>(value);
    std::memcpy(to, &converted, sizeof converted);
}

// The fields the record and the image share, in one list for both ways:
// f(record field, image field), both as pointers.
template <class Rec, class Img, class F>
void SharedFields(Rec& c, Img& img, F f) {
    f(&c.Points, &img.Points);
    f(&c.X0, &img.XStart);  // the image's x start is the x of point 0
    f(&c.XStep, &img.XStep);
    f(&c.YInvalid, &img.NoValue);
    f(&c.Date, &img.Date);
    f(&c.XDivs, &img.XDivs);
    f(&c.YDivs, &img.YDivs);
    f(&c.LvlMaxValid, &img.MaxValid);
    f(&c.LvlMinValid, &img.MinValid);
    f(&c.LvlMax, &img.MaxAll);
    f(&c.LvlMin, &img.MinAll);
    for (int k = 0; k < kWvCurveKinds; ++k)
        for (int s = 0; s < kWvCurveSlots; ++s) f(&c.Slots[k][s], &img.Slots[k][s]);
    f(&c.Hdr, &img.Hdr);
    f(&c.HdrMem, &img.HdrMem);
    f(&c.InstrRef, &img.RefSnap);
    f(&c.InstrRefMem, &img.RefSnapMem);
}

}  // namespace

void WvRegCvToImg(const WvCurveRec& c, WvCurveImg& img) {
    img = WvCurveImg{};
    SharedFields(c, img, [](const auto* from, auto* to) { CopyField(to, from); });
}

void WvRegCvFromImg(WvCurveRec& c, const WvCurveImg& img) {
    SharedFields(c, img, [](auto* to, const auto* from) { CopyField(to, from); });
}

double WvPntXval(int32_t point, const WvCurveRec& curve) {
    WvCurveImg img;
    WvRegCvToImg(curve, img);
    return WvPntXval(point, &img);
}

int32_t WvXvalPnt(double x, const WvCurveRec& curve) {
    WvCurveImg img;
    WvRegCvToImg(curve, img);
    return WvXvalPnt(x, &img);
}

double WvLvlYval(int32_t level, const WvCurveRec& curve, int16_t kind, int16_t wrap) {
    WvCurveImg img;
    WvRegCvToImg(curve, img);
    return WvLvlYval(level, &img, kind, wrap);
}

double WvCLvlYval(int32_t level, const WvCurveRec& curve, const WvSettingsRec& settings,
                  const WvResultRec& result) {
    WvCurveImg img;
    WvRegCvToImg(curve, img);
    WvSettingsImg stg;
    StgRecToImg(settings, stg);
    return WvCLvlYval(level, &img, &stg, result.TvLumUnit);
}

void WvLvlMinMax(const WvSettingsRec& settings, WvCurveRec& curve, int16_t kind) {
    WvCurveImg img;
    WvRegCvToImg(curve, img);
    WvSettingsImg stg;
    StgRecToImg(settings, stg);
    WvLvlMinMax(&stg, &img, kind);
    WvRegCvFromImg(curve, img);
}
