#include "orvgen.h"

int32_t StinemanInterpolation([[maybe_unused]] double start, [[maybe_unused]] double stop, [[maybe_unused]] const StinemanCurveRec* curve, [[maybe_unused]] double* result) { return {}; }
