// The number formatting of the result texts: fixed decimals, significant
// digits with an automatic prefix, per-unit readouts and level texts, with the
// decimal separator of the locale and the unit spellings of the loaded
// language library. The rules are the program-wide value formatting rules
// (resolution exponent t: shown to 10^t; prefix exponent o: shown in units of
// 10^o); the results texts reach them only through these functions.
#pragma once

#include <cstdint>
#include <string>

constexpr uint8_t kMetNoScale = 41;  // ScaleCode "none"

// value / 10^o with o - t decimals; outUnit := prefix & unit (no prefix for
// the units that never take one, and for seconds above 1).
std::string MetFmtValText(double value, int16_t t, int16_t o, const std::string& unit,
                          std::string& outUnit);
// n significant digits, prefix from the value's engineering exponent.
std::string MetFmtValTextAuto(double value, int16_t n, const std::string& unit, std::string& outUnit);
// By unit: dB-like units whole, V/W 4 digits, Hz to 10 Hz above 1 kHz, ...
std::string MetFmtValTextByUnit(double value, std::string& unit);
// Level text; 1e33 gives "--.-" and an empty unit.
std::string MetFmtLvlText(double value, std::string& unit);
// Measurement readout by unit, range-checked; 1e33 gives "--.-" with the
// unit unchanged; a unit without a rule gives two empty texts.
std::string MetFmtMeasText(double value, std::string& unit, uint8_t scaleCode);
