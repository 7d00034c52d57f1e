// Day serials: the days since 1899-12-30 00:00 with the time of day as the
// fraction, the date form of the whole system. The instrument and the
// program's texts give dates as runs of digits.
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "dates_split.h"

namespace {

// Serials of 0100-01-01 and of the end of 9999-12-31: the dates that the
// formatters write.
constexpr double kFirstSerial = -657434.0;
constexpr double kEndSerial = 2958466.0;

// The run of decimal digits at *p (an empty run reads 0), then exactly one
// character skipped unless the text ends. Digits beyond nine no longer change
// the value, so a long run cannot overflow.
int32_t DateField(const char*& p, bool skip = true) {
    int32_t v = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        if (digits++ < 9) v = v * 10 + (*p - '0');
        ++p;
    }
    if (skip && *p) ++p;
    return v;
}

int32_t DateYear(int32_t y) {
    if (y < 100) return y < 80 ? 2000 + y : 1900 + y;
    return y;
}

// Days since 1970-01-01 to the proleptic Gregorian calendar.
void DateCivil(int64_t z, int32_t* year, int32_t* month, int32_t* day) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    *day = int32_t(doy - (153 * mp + 2) / 5 + 1);
    *month = int32_t(mp < 10 ? mp + 3 : mp - 9);
    *year = int32_t(yoe + era * 400 + (*month <= 2));
}

}  // namespace

bool GenDateSplit(double date, tm* fields) {
    if (!(date >= kFirstSerial && date < kEndSerial)) return false;  // also NaN
    double whole = floor(date);
    int64_t d = int64_t(whole);
    int64_t s = int64_t((date - whole) * 86400.0 + 0.001);
    if (s >= 86400) {  // within a millisecond of midnight: the next day
        s -= 86400;
        ++d;
        if (double(d) >= kEndSerial) return false;
    }
    int32_t year, month, day;
    DateCivil(d - 25569, &year, &month, &day);
    memset(fields, 0, sizeof *fields);
    fields->tm_sec = int(s % 60);
    fields->tm_min = int(s % 3600 / 60);
    fields->tm_hour = int(s / 3600);
    fields->tm_mday = day;
    fields->tm_mon = month - 1;
    fields->tm_year = year - 1900;
    fields->tm_wday = int(((d % 7) + 7 + 6) % 7);  // 1899-12-30 was a Saturday
    fields->tm_yday = int(d - int64_t(CDTTD(1, 1, year, 0, 0, 0)));
    fields->tm_isdst = -1;
    return true;
}

double CDTTD(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute, int32_t second) {
    // 64-bit: any digits a text may hold stay in range. Divisions round down,
    // so that years before 1600 count right as well.
    auto fdiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    int64_t y = int64_t(year) - 1600;
    int64_t m;
    if (month <= 2) {
        m = int64_t(month) + 9;
        y -= 1;
    } else {
        m = int64_t(month) - 3;
    }
    int64_t days = day + fdiv(306 * m + 5, 10) - 1 + fdiv(1461 * y, 4) - (fdiv(y, 100) - fdiv(y, 400)) - 109511;
    return double(days) + (3600.0 * hour + 60.0 * minute + second) / 86400.0;
}

double GenStrToDateC(const char* dateText, const char* timeText) {
    const char* p = dateText ? dateText : "";
    int32_t year = DateYear(DateField(p));
    int32_t month = DateField(p);
    int32_t day = DateField(p);
    p = timeText ? timeText : "";
    int32_t hour = DateField(p);
    int32_t minute = DateField(p);
    int32_t second = DateField(p);
    return CDTTD(day, month, year, hour, minute, second);
}

double GenStrToDate(const char* dateText, const char* timeText) {
    return GenStrToDateC(dateText, timeText);
}

double GenPngStrToDateC(const char* text) {
    const char* p = text ? text : "";
    int32_t day = DateField(p);
    int32_t month = DateField(p);
    int32_t year = DateYear(DateField(p));
    int32_t hour = DateField(p);
    int32_t minute = DateField(p, false);
    int32_t second = 0;
    if (*p) {
        ++p;
        second = DateField(p);
    }
    return CDTTD(day, month, year, hour, minute, second);
}

namespace {

int32_t DateFormat(double date, char* text, int32_t textSize, const char* format) {
    if (!text || textSize <= 0) return 0;
    text[0] = 0;
    tm fields;
    if (!GenDateSplit(date, &fields)) return 0;
    size_t n = strftime(text, size_t(textSize), format, &fields);
    if (n == 0) text[0] = 0;
    return int32_t(n);
}

}  // namespace

int32_t GenDateShortDate(double date, char* text, int32_t textSize) {
    return DateFormat(date, text, textSize, "%x");
}

int32_t GenDateLongTime(double date, char* text, int32_t textSize) {
    return DateFormat(date, text, textSize, "%X");
}

int32_t GenDate_HHMMSS(double date, char* text) {
    if (!text) return 0;
    text[0] = 0;
    tm f;
    if (!GenDateSplit(date, &f)) return 0;
    return snprintf(text, 7, "%02d%02d%02d", f.tm_hour, f.tm_min, f.tm_sec);
}

int32_t GenDate_YYYYMMDD(double date, char* text) {
    if (!text) return 0;
    text[0] = 0;
    tm f;
    if (!GenDateSplit(date, &f)) return 0;
    return snprintf(text, 9, "%04d%02d%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday);
}
