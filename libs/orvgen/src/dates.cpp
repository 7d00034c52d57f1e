// Day serials.
#include "orvgen.h"

double CDTTD(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
double GenStrToDateC(const char*, const char*) { return 0; }
double GenStrToDate(const char*, const char*) { return 0; }
double GenPngStrToDateC(const char*) { return 0; }
int32_t GenDateShortDate(double, char*, int32_t) { return 0; }
int32_t GenDateLongTime(double, char*, int32_t) { return 0; }
int32_t GenDate_HHMMSS(double, char*) { return 0; }
int32_t GenDate_YYYYMMDD(double, char*) { return 0; }
