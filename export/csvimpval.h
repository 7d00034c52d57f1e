// The value readers of the CSV/TXT import: the locale number conversions
// whose failure aborts an import, date and time texts, and the text-to-code
// side of the small value forms the sweep text writes (on/off, average/peak,
// lock state, spectrum position, optional value, unit value, ratio and
// qualified values).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/csvval.h"

// Thrown by the locale conversions and by a missing word: the import stops
// and reports the file as unreadable.
struct CsvImportError : std::runtime_error {
    CsvImportError() : std::runtime_error("csv import") {}
};

// The text as a number in the user's locale (its decimal and grouping
// separators), rounded to the nearest integer with halves to the even
// neighbour; a non-number or a value outside the type throws.
int16_t CsvLocInt16(const std::string& text);
int32_t CsvLocInt32(const std::string& text);
uint8_t CsvLocByte(const std::string& text);
// The same as a 64-bit value without rounding.
double CsvLocReal(const std::string& text);
// A double rounded half to even into a 32-bit or 16-bit integer; throws when
// it does not fit.
int32_t CsvRoundInt32(double v);
int16_t CsvRoundInt16(double v);

// A date or time text in the locale's short date or long time form (or
// both, in that order): its day serial, the time as the fraction of the day.
bool CsvDateFromText(const std::string& text, double& serial);

// The text split at every space; word n (0-based), which must exist.
std::vector<std::string> CsvWords(const std::string& text);
std::string CsvWord(const std::string& text, size_t n);
