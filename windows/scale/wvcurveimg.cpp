#include "windows/scale/wvcurveimg.h"

#include "decode/stgrec.h"
#include "orvwav.h"

void WvRegCvToImg(const WvCurveRec& c, WvCurveImg& img) {
    img = WvCurveImg{};
    img.Points = c.Points;
    img.XStart = c.X0;
    img.XStep = c.XStep;
    img.NoValue = c.YInvalid;
    img.Date = c.Date;
    img.XDivs = c.XDivs;
    img.YDivs = c.YDivs;
    img.MaxValid = c.LvlMaxValid;
    img.MinValid = c.LvlMinValid;
    img.MaxAll = c.LvlMax;
    img.MinAll = c.LvlMin;
    for (int k = 0; k < kWvCurveKinds; ++k)
        for (int s = 0; s < kWvCurveSlots; ++s) img.Slots[k][s] = c.Slots[k][s];
    img.Hdr = c.Hdr;
    img.HdrMem = c.HdrMem;
    img.RefSnap = c.InstrRef;
    img.RefSnapMem = c.InstrRefMem;
}

void WvRegCvFromImg(WvCurveRec& c, const WvCurveImg& img) {
    c.Points = img.Points;
    c.X0 = img.XStart;
    c.XStep = img.XStep;
    c.YInvalid = img.NoValue;
    c.Date = img.Date;
    c.XDivs = img.XDivs;
    c.YDivs = img.YDivs;
    c.LvlMaxValid = img.MaxValid;
    c.LvlMinValid = img.MinValid;
    c.LvlMax = img.MaxAll;
    c.LvlMin = img.MinAll;
    for (int k = 0; k < kWvCurveKinds; ++k)
        for (int s = 0; s < kWvCurveSlots; ++s) c.Slots[k][s] = img.Slots[k][s];
    c.Hdr = img.Hdr;
    c.HdrMem = img.HdrMem;
    c.InstrRef = img.RefSnap;
    c.InstrRefMem = img.RefSnapMem;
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
