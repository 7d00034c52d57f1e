// The axis values of one curve: rounding to its resolution, the smallest and
// largest y step, the x extent, and the coarsest x step the curve needs.
#pragma once

#include <cstdint>

struct WvCurveRec;

double SclRoundLvl(double value, const WvCurveRec& curve);
double SclGetYDivMin(const WvCurveRec& curve);
double SclRoundRange(double value, const WvCurveRec& curve);
double SclGetYDivMax(const WvCurveRec& curve);
double SclCvXStepRounded(const WvCurveRec& curve);
double SclCvRoundXDiv(double value, const WvCurveRec& curve);
int32_t SclCvPtsPerDiv(const WvCurveRec& curve);
int32_t SclCvPtsPerDivMax(const WvCurveRec& curve);
double SclCvXDivMax(const WvCurveRec& curve);
// The smaller (larger) of the curve's left edge and its first (last) point.
double WvRegCvXStart(const WvCurveRec& curve);
double WvRegCvXEnd(const WvCurveRec& curve);
