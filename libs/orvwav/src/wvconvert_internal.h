// Conversions used inside the trace library only. Not exported.
#pragma once

#include "orvwav.h"

// Point of sample index `sample` of slot 0 of the kind.
int32_t WvSmpPnt(int32_t sample, const WvCurveImg* curve, int16_t kind);
double WvSmpXval(int32_t sample, const WvCurveImg* curve, int16_t kind);
// Sample `sample` of the slot, 0x80000001 outside the slot.
int32_t WvSmpLvl(int32_t sample, int16_t slot, const WvCurveImg* curve, int16_t kind);
// The pixel row for a distance d from the plot's middle (rect's y range).
int32_t WvYPixel(double d, const OrvDcRect* rect);
// The y value at the top edge of a plot of ydivs divisions.
double WvYvalTop(const WvSweepImg* sweep, int16_t ydivs);
// Display value of a sample by the level classes of the header's ScaleCode.
double WvLvlYvalHdr(int32_t level, const WvCurveHdrRec* h, double noValue, int16_t wrap);
