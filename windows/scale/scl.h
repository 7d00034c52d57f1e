// Axis scaling, labels and zoom of trace windows as the window commands use
// them. Setters answer 0 changed, 1 nothing changed, 2 refused (outside the
// limits); sweeps are named by their sweep number.
#pragma once

#include <cstdint>

#include "windows/scale/wvcurves.h"

class PictureBox;

// The finest (fine) or the display decimal exponent of the window's x values.
int16_t SclGetXExp(int16_t win, bool fine);
double SclGetXDivMin(int16_t win);
double SclGetXDivMax(int16_t win);
int16_t SclSetXDiv(double value, int16_t wv, bool redraw);
double SclClampXStart(double value, int16_t win);
int16_t SclSetXStart(double& value, int16_t wv, bool& redraw);
// 1 when the window already shows its full x span, else 0 after fitting.
int16_t SclFitX(int16_t win, bool redraw);
double SclGetYDivMin(const WvCvRec& cv);
double SclGetYDivMax(const WvCvRec& cv);
int16_t SclSetYDiv(double value, int16_t wv, bool redraw);
double SclGetCentreMin(int16_t wv);
double SclGetCentreMax(int16_t wv);
int16_t SclSetRef(double value, int16_t wv, bool redraw, bool allSweeps);
// value rounded to the curve's level resolution.
double SclRoundLvl(double value, const WvCvRec& cv);
// The y labels of one sweep for the centre value ref (a preview while a
// sweep is dragged).
void SclDrawYScale(PictureBox* box, WvWindowRec& win, WvSweepRec& sweep, double& ref);

bool SclCanZoomIn(int16_t win);
bool SclCanZoomOut(int16_t win);
bool SclIsZoomed(int16_t win);
void SclZoomIn(int16_t win, bool in);
void SclZoomOut(int16_t win, bool all);

bool SclGetAllYscales(int16_t win);
void SclCmdAllYscales();
