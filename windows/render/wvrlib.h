// The trace library's curve drawing and pixel conversions called with the
// program's records: each call gets the library images of the records
// (nothing of them is copied back: these calls only draw and convert).
// Rectangles are the window's inclusive pixel rectangles.
#pragma once

#include <cstdint>

#include "frame/gnl.h"
#include "orvdc.h"

struct WvCurveRec;
struct WvSweepRec;
struct WvWindowRec;
struct WvSettingsRec;

void WvCvsDraw(OrvDc* dc, const WvCurveRec& curve, const WvSettingsRec& settings, const WvSweepRec& sweep,
               int16_t kind, const WvWindowRec& win, int16_t xdivs, int16_t ydivs, OrvColor colour);
void WvVSWRLimitDraw(OrvDc* dc, const WvSweepRec& sweep, const WvWindowRec& win, OrvColor colour);
int32_t WvXvalXcoor(double x, const WvSweepRec& sweep, const GnlRect& rect, int16_t xdivs);
int32_t WvYvalYcoor(double y, const WvSweepRec& sweep, const GnlRect& rect, int16_t ydivs);
int32_t WvSmpXcoor(int32_t sample, const WvSweepRec& sweep, const WvCurveRec& curve, int16_t kind,
                   const GnlRect& rect, int16_t xdivs);
// The pixel of a point of the unit reflection plane on the window's chart.
void WvLvlsSmithChartCoords(double re, double im, const WvWindowRec& win, int32_t& x, int32_t& y);
