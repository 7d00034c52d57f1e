// The curve records of the sweeps: record n-1 belongs to sweep slot n, as do
// settings record and result record n-1. The windows read here the axis
// description of a sweep's data and the origin tag, date and label of its
// curve; the sample buffers and the preparation of the record from the
// instrument settings belong to the curve module, which brings the complete
// record.
#pragma once

#include <cstdint>
#include <string>

#include "orvgen.h"
#include "windows/trace/wvrecs.h"
#include "wvsettings.h"

struct WvCvRec {
    int16_t Idx = 0;
    int16_t WvNo = 0;
    std::string Label;
    int16_t Tag = 0;         // origin: 0 instrument, 200 dataset, 253 import, 255 window file
    double Date = 0;         // day serial of the measurement
    uint8_t YUnit = 0;
    double YRes = 0.1;
    int16_t YResExp = 0;
    int16_t YDivs = 10;
    std::string XUnit;
    int32_t Points = 0;
    double X0 = 0;           // x of point 0; point p lies at X0 + p x XStep
    double XStep = 0;
    int16_t XResExp = 0;
    int16_t XDivs = 10;
    int16_t Verdict = 0;     // 0 not decided, 1 FAIL, 2 PASS
};

extern WvCvRec gWvCurveRecs[kWvSweepMax];

// The library form of a curve for the point and pixel conversions.
void WvCvToImg(const WvCvRec& cv, WvCurveRec& img);
// A complete duplicate of a curve and its settings; 0 or an error code.
int16_t WvRegCvCopy(const WvCvRec& src, const WvSettingsRec& srcStg, WvCvRec& dst, WvSettingsRec& dstStg);
// Frees the curve's sample buffers and its result buffer.
void WvRegCvFree(WvCvRec& cv);
// The x extent of the window's curves: lowest start, highest end.
double WvRegWinXStart(int16_t win);
double WvRegWinXEnd(int16_t win);
