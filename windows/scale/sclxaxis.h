// The common x axis of a trace window: how far it may start, end and
// stretch for the curves the window holds, the exponents of its resolution,
// and the points each sweep shows. Every sweep of a window carries the same
// XStart and XDiv; windows are named by number, sweeps by sweep number.
#pragma once

#include <cstdint>

double WvRegWinXStart(int16_t win);
double WvRegWinXEnd(int16_t win);
double WvRegWinXSpan(int16_t win);
// The finest (fine) or the display exponent of the window's x values.
int16_t SclGetXExp(int16_t win, bool fine);
double SclGetXDivMin(int16_t win);
double SclGetXDivMax(int16_t win);
double SclRoundXDiv(double value, int16_t win);
double SclRoundXStart(double value, int16_t win);
void SclGetXLimits(int16_t win, double& lo, double& hi);
double SclClampXStart(double value, int16_t win);
double SclWinXStartMax(int16_t win);

double SclGetXStartWv(int16_t wv);
double SclGetXSpan(int16_t wv);
double SclGetXEnd(int16_t wv);
int32_t SclFirstVisPnt(int16_t wv);
int32_t SclLastVisPnt(int16_t wv);
int32_t SclVisPntCount(int16_t wv);
// Every sweep shows all its points (a Smith chart: it is not zoomed).
bool SclIsFullX(int16_t win);
