#include "windows/scale/wvcurves.h"

WvCvRec gWvCurveRecs[kWvSweepMax];
