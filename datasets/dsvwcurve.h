// The curve of an edited instrument file in the viewer: a cable model or
// transducer table interpolated smoothly, a limit line piecewise linearly,
// on 301 grid points over the file's x range, in a one-sweep trace window
// whose settings are made up so that the trace-window drawing scales it.
#pragma once

#include <cstdint>

struct InstrFileRec;
struct WvCurveRec;
struct WvSettingsRec;

// Builds the curve of the open editor's kind and shows the viewer modally.
void DsVwShowCurve(const InstrFileRec& rec);
// win -1 allocates the viewer's window; the window used is in gDsVwWinNo.
bool DsVwCableCurve(const InstrFileRec& rec, int16_t win);
bool DsVwLimitCurve(const InstrFileRec& rec, int16_t win);
// The 301 grid values of a limit line (no points or a zero span: all 0).
void DsVwLimitValues(const InstrFileRec& rec, double (&values)[301]);
void DsVwCurveScale(WvCurveRec& curve, WvSettingsRec& settings, double ymin, double ymax);
// y per division for a range from a to b: 0.01 .. 10 on the 1-2-5 ladder.
double DsVwStepForSpan(double a, double b);
// ScaleCode of a limit line's curve by its y unit and range.
uint8_t DsVwLimitScaleCode(uint8_t yUnit, double ymin, double ymax);
