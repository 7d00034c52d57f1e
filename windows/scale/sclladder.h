// The step ladder of the trace-window axes and the rounding of axis values
// to the resolution of a curve. Ladders: 1 (and every other value) steps
// 1, 2, 5 times a power of ten; 2 steps 1, 2, 4; 3 whole-second time steps.
// Comparisons are tolerant at the decimal resolution 10^Exp. A value that is
// not finite comes back unchanged: it has no place on a ladder.
#pragma once

#include <cstdint>

double SclNiceDiv(double value, double limit, int16_t& ladder, int16_t& exp, int16_t& dbl);
double SclNextStep(double value, double limit, int16_t ladder, int16_t exp, int16_t& dbl);
double SclPrevStep(double value, double limit, int16_t ladder, int16_t exp, int16_t& dbl);
double SclLadderNext(double value, int16_t ladder, int16_t exp, int16_t dbl);
double SclTimeStepNext(double value);
