// The setters every change of a trace window's scale goes through, the
// limits of each sweep's y axis, and View > All Yscales. A setter rounds its
// value to the resolution of the data, keeps it inside the limits (a value
// outside them only at the fine resolution is clamped) and answers 0 when
// something changed, 1 when nothing did, 2 when the value was refused.
#pragma once

#include <cstdint>

int16_t SclSetXDiv(double value, int16_t wv, bool redraw);
int16_t SclSetXStart(double& value, int16_t wv, bool& redraw);
// 1 when the window already shows its full x span, else 0 after fitting.
int16_t SclFitX(int16_t win, bool redraw);
int16_t SclSetYDiv(double value, int16_t wv, bool redraw);
// allSweeps: every sweep of the window moves by the same number of its own
// divisions.
int16_t SclSetRef(double value, int16_t wv, bool redraw, bool allSweeps);

double SclGetYSpan(int16_t wv);
// Divisions by which the y axes may still move up (or down).
double SclYScrollDivs(int16_t win, bool up);
double SclGetCentreMax(int16_t wv);
double SclGetCentreMin(int16_t wv);
double SclGetYMax(int16_t wv);
double SclGetYMin(int16_t wv);

bool SclGetAllYscales(int16_t win);
void SclSetAllYscales(int16_t win, bool flag);
void SclToggleAllYscales(int16_t win);
void SclCmdAllYscales();
