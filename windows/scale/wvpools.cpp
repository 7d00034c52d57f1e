/*
 * Holds the two static arrays, indexed in step with gWvCurveRecs.
 */
#include "windows/scale/wvpools.h"

WvSettingsRec gWvSettingsRecs[kWvRecs];
WvResultRec gWvResultRecs[kWvRecs];
