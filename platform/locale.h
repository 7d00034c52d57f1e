// The user's regional settings: separators, date and time formats, measurement
// system and default printer, taken from the system locale (QLocale::system())
// and the print system. Tests replace them with LocSetOverride.
#pragma once

#include <string>

struct LocSettingsRec {
    std::string decimalSep;   // one character, Windows-1252
    std::string thousandSep;
    std::string listSep;
    std::string timeSep;
    std::string shortDateFormat;  // Qt date format pattern, e.g. "M/d/yyyy"
    std::string longTimeFormat;   // Qt time format pattern, e.g. "h:mm:ss AP"
    bool metric = true;
    std::string defaultPrinter;   // "" when there is none (set only by tests;
                                  // LocCurrent leaves it empty)
};

// The settings of the system locale (or the override).
LocSettingsRec LocCurrent();

std::string LocDecimalSep();
std::string LocThousandSep();
std::string LocListSep();
std::string LocTimeSep();
bool LocIsMetric();
std::string LocDefaultPrinter();

// A day serial (days since 1899-12-30 00:00, time as the fraction of the day)
// formatted with the short date or the long time format; Windows-1252. A
// serial outside the years 100..9999 (or NaN) gives an empty text.
std::string LocShortDate(double daySerial);
std::string LocLongTime(double daySerial);
// The present local date and time as a day serial.
double LocNowSerial();
// Tests and fuzz targets: LocNowSerial gives serial until LocClearNow.
void LocSetNow(double serial);
void LocClearNow();

// Tests: use rec instead of the system locale until LocClearOverride.
void LocSetOverride(const LocSettingsRec& rec);
void LocClearOverride();
