// Calendar fields of a day serial. Internal to orvgen.
#pragma once

#include <time.h>

#include "orvgen.h"

// Second, minute, hour, day, month (0-based), year since 1900, weekday and
// day of the year of a day serial; the time is rounded to the second with a
// millisecond of tolerance. The exact inverse of CDTTD. False for a serial
// outside the years 100 to 9999 (or not a number); fields is then untouched.
bool GenDateSplit(double date, tm* fields);
