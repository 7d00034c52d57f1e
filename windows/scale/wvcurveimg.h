// The curve record in the image form the libraries work on, both ways, and
// the trace library's curve conversions called with the record. The image
// takes the record's handles for the call; what the library allocated or
// freed in it comes back into the record with WvRegCvFromImg.
#pragma once

#include <cstdint>

#include "orvgen.h"
#include "windows/scale/wvcurves.h"

void WvRegCvToImg(const WvCurveRec& curve, WvCurveImg& img);
void WvRegCvFromImg(WvCurveRec& curve, const WvCurveImg& img);

double WvPntXval(int32_t point, const WvCurveRec& curve);
int32_t WvXvalPnt(double x, const WvCurveRec& curve);
double WvLvlYval(int32_t level, const WvCurveRec& curve, int16_t kind, int16_t wrap);
// The marker readout of a level; analog TV readings take the result's unit.
double WvCLvlYval(int32_t level, const WvCurveRec& curve, const WvSettingsRec& settings,
                  const WvResultRec& result);
// The level scan of one kind: AllValid of its slots and the level extremes.
void WvLvlMinMax(const WvSettingsRec& settings, WvCurveRec& curve, int16_t kind);
