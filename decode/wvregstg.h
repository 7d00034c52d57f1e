// The instrument's x and y axis as a sweep's settings describe them: span
// and centre, the y resolution, step, unit and bottom of the display, and
// the x step, start and unit. The curve records are prepared from these
// (wvcurves.h); the settings and result texts read span, centre and y unit.
#pragma once

#include <cstdint>
#include <string>

#include "wvsettings.h"

// |stop - start|; 0 is a zero-span (time-domain) sweep.
double WvRegSpan(const WvSettingsRec& settings);
// |start + stop| / 2 plus the frequency offset.
double WvRegCenter(const WvSettingsRec& settings);
double WvRegYRes(const WvSettingsRec& settings);
double WvRegYPerDiv(const WvSettingsRec& settings);
uint8_t WvRegYUnitCode(const WvSettingsRec& settings);
double WvRegXPerDiv(const WvSettingsRec& settings, int16_t divs);
// x distance of two of the 301 trace points.
double WvRegXStepPnt(const WvSettingsRec& settings, int16_t divs);
double WvRegXStart(const WvSettingsRec& settings, int16_t divs);
std::string WvRegXUnitText(const WvSettingsRec& settings);
// "10" Hz, "7" s, "27" distance: compared with the x unit of limit-line files.
std::string WvRegXUnitCode(const WvSettingsRec& settings);
