// Internal parts of the curve and Smith-chart drawing, shared by draw.cpp
// and smith.cpp. Not exported.
#pragma once

#include "orvwav.h"

// The points to draw for the sweep's x range, one beyond each edge so that
// the curve reaches the clip border; false when none.
bool WvVisiblePoints(WvCurveImg* curve, const WvSweepImg* sweep, int16_t xdivs, int32_t* first,
                     int32_t* last);

// One slot: samples (count of them) at the points of the positions array, or
// sample i on point i; memory samples for trace math.
void WvCvDrawTrace(OrvDc* dc, WvCurveImg* curve, WvSettingsImg* settings, WvSweepImg* sweep,
                   int16_t kind, GenElems* samples, int32_t count, GenElems* memSamples,
                   int32_t memCount, GenElems* positions, const OrvDcRect* rect, int16_t xdivs,
                   int16_t ydivs, OrvColor colour);

// The band between slot 0 (samplesA) and a second slot (samplesB).
void WvCvsDrawArea(OrvDc* dc, WvCurveImg* curve, int16_t kind, GenElems* samplesA,
                   int32_t countA, GenElems* samplesB, int32_t countB, GenElems* memA,
                   int32_t memCountA, GenElems* memB, int32_t memCountB, GenElems* positions,
                   WvSweepImg* sweep, const OrvDcRect* rect, int16_t xdivs, int16_t ydivs,
                   OrvColor colour);

// A magnitude/phase curve in the window's Smith chart.
void WvCvDrawSmith(OrvDc* dc, WvCurveImg* curve, WvWindowImg* window, GenElems* magnitude,
                   GenElems* phase, OrvColor colour);

// 1 when min(a, b) < x < max(a, b), else 0.
int16_t WvStrictlyBetween(double x, double a, double b);
